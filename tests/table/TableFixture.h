#pragma once

#include "MotionLog.h"
#include "SessionFixture.h"
#include "platform/Outside.h"
#include "table/CardTable.h"
#include "table/KavCard.h"
#include "table/TableView.h"
#include "table/frmMain.h"
#include "table/outside/PictureLibrary.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <memory>

// Records the sound events asked for.
struct SoundLog : SoundEvents {
    QStringList events;
    void PlayEvent(const QString& event) override { events.append(event); }
};

// A main window over one program run's objects in a temporary home, with a game to play and a
// mouse that presses, drags and releases on the table as a player would.
struct TableFixture : SessionFixture {
    PictureLibrary pictures;
    SoundLog sounds;
    std::unique_ptr<frmMain> window;
    MotionLog motions;

    TableFixture() {
        window = std::make_unique<frmMain>(TableServices{data, games, engine, play, *settings, *preferences,
                                                         *dataFolders, *func, pictures, random, &sounds,
                                                         &prompts, nullptr, recent.get(), nullptr, nullptr});
        motions.table = window->Table();
        engine.SetView(&motions);
        window->resize(1300, 900);
        window->show();
        window->InitApplication();
        QCoreApplication::processEvents();
    }
    ~TableFixture() { window.reset(); }

    CardTable& Table() const { return *window->Table(); }
    QWidget* Viewport() const { return window->View()->viewport(); }
    KavCard* Item(int picId) const { return Table().Card(picId); }

    void Start(const char* game, double number) {
        QVERIFY(play.Play(QLatin1String(game), Number(number)));
        Table().CompleteAnimations();
    }

    // Where a card place lies, and the card's shown position, in table twips.
    QPointF Place(int cell, int pile, int pos) const {
        return QPointF(games.GetCordX(cell, pile, pos), games.GetCordY(cell, pile, pos));
    }
    // Where the engine last sent a card.
    QPointF PlaceOf(int picId) const { return motions.target.value(picId, QPointF(-1, -1)); }
    int Top(int pile) const { return engine.GetTopPicID(Area::Home, pile); }

    // A point of the viewport over the given table point.
    QPoint Pixel(QPointF twips) const { return window->View()->mapFromScene(twips); }
    // A point on the uncovered top part of a card.
    QPoint On(int picId) const { return Pixel(Item(picId)->pos() + QPointF(530, 150)); }

    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) const {
        QMouseEvent event(type, at, Viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(Viewport(), &event);
    }
    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton) const {
        Mouse(QEvent::MouseButtonPress, at, button, button);
    }
    void MoveTo(QPoint at, Qt::MouseButton button = Qt::LeftButton) const {
        Mouse(QEvent::MouseMove, at, Qt::NoButton, button);
    }
    void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton) const {
        Mouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    // Presses on `from`, drags in a few steps and releases on `to`.
    void Drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton) const {
        Press(from, button);
        for (int step = 1; step <= 4; ++step) {
            MoveTo(from + (to - from) * step / 4, button);
        }
        Release(to, button);
    }
};
