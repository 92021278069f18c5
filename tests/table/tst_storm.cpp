#include "LongRun.h"
#include "TableFixture.h"
#include "table/CardDrag.h"
#include "table/commands/CommandActions.h"

#include <QAction>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <memory>
#include <random>

namespace {

// Events per storm: a short one in every test pass, a long one on demand (SILKROW_LONG=1).
int StormEvents() {
    return LongRun() ? 100000 : 5000;
}

// The commands a player may fire at any moment that open no window of their own.
const char* const kCommands[] = {"New",      "Restart", "Close", "Undo",     "Redo",     "UndoAll",
                                 "RedoAll",  "Save",    "Open",  "AddPend",  "AutoPlay", "Pause",
                                 "ViewTool", "Forward", "Back",  "ReplayAll"};

// Keys pressed on the table; the program's shortcuts among them.
const std::pair<int, Qt::KeyboardModifiers> kKeys[] = {
    {Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_X, Qt::ControlModifier}, {Qt::Key_C, Qt::ControlModifier},
    {Qt::Key_V, Qt::ControlModifier}, {Qt::Key_F2, Qt::NoModifier},     {Qt::Key_F7, Qt::NoModifier},
    {Qt::Key_F8, Qt::NoModifier},     {Qt::Key_F1, Qt::ShiftModifier},  {Qt::Key_F2, Qt::ShiftModifier},
    {Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_Space, Qt::NoModifier},  {Qt::Key_Return, Qt::NoModifier},
    {Qt::Key_Left, Qt::NoModifier},   {Qt::Key_A, Qt::NoModifier},      {Qt::Key_Delete, Qt::NoModifier}};

// Closes whatever modal window a command or a win opens, so that the storm goes on.
class ModalCloser {
public:
    ModalCloser() {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++closed;
                dialog->reject();
            }
        });
        m_timer.start();
    }
    int closed = 0;

private:
    QTimer m_timer;
};

// Every card object at exactly one place of the matrix, and that place holding it.
QString MatrixFault(const cEngine& e) {
    std::vector<int> seen(static_cast<size_t>(e.TotalCards()), 0);
    for (int cell = 0; cell < Area::Count; ++cell) {
        for (int pile = 0; pile < cEngine::MaxPiles; ++pile) {
            for (int pos = 0; pos <= e.GetTop(cell, pile); ++pos) {
                const int picId = e.GetPicID(cell, pile, pos);
                const CardObject& c = e.Card(picId);
                if (picId < 0 || picId >= e.TotalCards() || c.Cell() != cell || c.Pile() != pile ||
                    c.Pos() != pos) {
                    return QStringLiteral("place %1 %2 %3 holds %4").arg(cell).arg(pile).arg(pos).arg(picId);
                }
                ++seen[static_cast<size_t>(picId)];
            }
        }
    }
    for (size_t picId = 0; picId < seen.size(); ++picId) {
        if (seen[picId] != 1) {
            return QStringLiteral("card %1 lies in %2 places").arg(picId).arg(seen[picId]);
        }
    }
    return {};
}

struct Position {
    std::vector<std::array<int, 4>> cards;
    int transId = 0;
    bool operator==(const Position&) const = default;
};

Position PositionOf(const cEngine& e) {
    Position p;
    for (int picId = 0; picId < e.TotalCards(); ++picId) {
        const CardObject& c = e.Card(picId);
        p.cards.push_back({c.Cell(), c.Pile(), c.Pos(), c.FaceMode()});
    }
    p.transId = e.GetTransID();
    return p;
}

class Storm {
public:
    explicit Storm(unsigned seed) : m_rng(seed) { Open(); }

    int closes = 0;
    int closesWhileAnimating = 0;
    QString last;
    int checks = 0;
    int moved = 0;

    // One random event; an empty text, or what went wrong.
    QString Step(int step) {
        TableFixture& f = *m_f;
        const int roll = Pick(0, 999);
        QString what;
        const int before = f.engine.GetTransTop();
        if (roll < 350) {
            what = QStringLiteral("drag");
            Drag();
        } else if (roll < 450) {
            what = QStringLiteral("click");
            const QPoint at(Pick(-10, f.Viewport()->width() + 10), Pick(-10, f.Viewport()->height() + 10));
            f.Press(at, Pick(0, 3) == 0 ? Qt::RightButton : Qt::LeftButton);
            f.Release(at);
        } else if (roll < 500) {
            what = QStringLiteral("a press left held");
            f.Press(f.On(Pick(0, f.engine.TotalCards() - 1)));
            f.MoveTo(QPoint(Pick(0, f.Viewport()->width()), Pick(0, f.Viewport()->height())));
        } else if (roll < 650) {
            const char* key = kCommands[Pick(0, static_cast<int>(std::size(kCommands)) - 1)];
            what = QStringLiteral("command ") + QLatin1String(key);
            if (QAction* action = f.window->Actions()->MenuActionOf(QLatin1String(key))) {
                action->trigger();
            }
        } else if (roll < 750) {
            const auto& [key, modifiers] = kKeys[Pick(0, static_cast<int>(std::size(kKeys)) - 1)];
            what = QStringLiteral("key %1").arg(key);
            QTest::keyClick(f.window->View()->viewport(), static_cast<Qt::Key>(key), modifiers);
        } else if (roll < 850) {
            what = QStringLiteral("animation frame");
            f.Table().StepFrame();
        } else if (roll < 900) {
            what = QStringLiteral("clock tick");
            f.play.Tick();
        } else if (roll < 970) {
            what = QStringLiteral("events");
            QCoreApplication::processEvents();
        } else if (roll < 997) {
            what = QStringLiteral("undo then redo");
            const QString fault = UndoThenRedo();
            if (!fault.isEmpty()) {
                return what + QStringLiteral(": ") + fault;
            }
        } else {
            // Half the closes come while a deal is still being laid out.
            if (Pick(0, 1) == 0) {
                f.window->Actions()->MenuActionOf(QStringLiteral("New"))->trigger();
            }
            const bool animating = f.Table().Animating();
            closesWhileAnimating += animating ? 1 : 0;
            what = animating ? QStringLiteral("close while animating") : QStringLiteral("close");
            f.window->close();
            if (!f.window->IsShutDown()) {
                return what + QStringLiteral(": the window did not shut down");
            }
            ++closes;
            Open();
            return {};
        }
        last = what + QStringLiteral(" status %1 paused %2 animating %3 dragging %4 log %5/%6")
                          .arg(int(f.play.Game_Status()))
                          .arg(f.play.PauseStatus())
                          .arg(f.Table().Animating())
                          .arg(f.window->Drag()->Dragging())
                          .arg(f.engine.GetTransID())
                          .arg(f.engine.GetTransTop());
        moved += f.engine.GetTransTop() != before ? 1 : 0;
        // With no game on the table (one closed, or won) there are no places to check.
        QString fault = f.play.Game_Status() == GameStatus::None ? QString() : MatrixFault(f.engine);
        if (fault.isEmpty() && step % 97 == 0) {
            fault = ShownWhereTheEngineHasThem();
        }
        return fault.isEmpty() ? QString() : what + QStringLiteral(": ") + fault;
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_rng); }

    void Open() {
        m_f.reset();
        m_f = std::make_unique<TableFixture>();
        m_f->Start(Pick(0, 1) == 0   ? "Spider"
                   : Pick(0, 1) == 0 ? "Klondike Spider"
                                     : "Scorpion",
                   Pick(1, 999999));
    }

    // A press on a card, a few steps of dragging and a release: on another card, on an empty
    // place, or anywhere.
    void Drag() {
        TableFixture& f = *m_f;
        const int total = f.engine.TotalCards();
        const QPoint from = f.On(Pick(0, total - 1));
        QPoint to;
        switch (Pick(0, 3)) {
        case 0:
            to = f.On(Pick(0, total - 1));
            break;
        case 3: {
            // Aimed: from a tableau pile's top card (or one a little below it) onto another's top.
            const int piles = std::max<int>(1, f.games.Piles(Area::Home));
            const int pile = Pick(0, piles - 1);
            const int top = f.engine.GetTop(Area::Home, pile);
            const int onto = f.engine.GetTopPicID(Area::Home, Pick(0, piles - 1));
            if (top >= 0 && onto >= 0) {
                f.Drag(f.On(f.engine.GetPicID(Area::Home, pile, std::max(0, top - Pick(0, 3)))), f.On(onto));
                return;
            }
            to = f.On(Pick(0, total - 1));
            break;
        }
        case 1:
            to = f.Pixel(f.Place(Pick(0, 4), Pick(0, 9), 0) + QPointF(530, 150));
            break;
        default:
            to = QPoint(Pick(0, f.Viewport()->width()), Pick(0, f.Viewport()->height()));
            break;
        }
        f.Drag(from, to);
    }

    // A press still held is let go (where it is) before the table is compared with the engine.
    void LetGo() {
        TableFixture& f = *m_f;
        if (f.window->Drag()->Dragging()) {
            f.Release(QPoint(Pick(0, f.Viewport()->width()), Pick(0, f.Viewport()->height())));
        }
    }

    // Undo followed by redo gives back the position it started from, faces and log included.
    QString UndoThenRedo() {
        TableFixture& f = *m_f;
        LetGo();
        f.Table().CompleteAnimations();
        const Position here = PositionOf(f.engine);
        QAction* undo = f.window->Actions()->MenuActionOf(QStringLiteral("Undo"));
        QAction* redo = f.window->Actions()->MenuActionOf(QStringLiteral("Redo"));
        undo->trigger();
        f.Table().CompleteAnimations();
        if (PositionOf(f.engine).transId == here.transId) {
            return {}; // nothing to undo (or not now)
        }
        redo->trigger();
        f.Table().CompleteAnimations();
        ++checks;
        return PositionOf(f.engine) == here ? QString()
                                            : QStringLiteral("redo did not return to the position");
    }

    // Once every motion is played, each card of the game is shown, once, where the engine last
    // sent it.
    QString ShownWhereTheEngineHasThem() {
        TableFixture& f = *m_f;
        LetGo();
        if (f.play.Game_Status() == GameStatus::None) {
            return {};
        }
        f.Table().CompleteAnimations();
        for (int picId = 0; picId < f.engine.TotalCards(); ++picId) {
            const KavCard* card = f.Item(picId);
            if (!card || !card->isVisible()) {
                return QStringLiteral("card %1 is not shown").arg(picId);
            }
            if (card->pos() != f.PlaceOf(picId)) {
                return QStringLiteral("card %1 is shown at %2,%3, not where the engine sent it")
                    .arg(picId)
                    .arg(card->pos().x())
                    .arg(card->pos().y());
            }
        }
        for (int picId = f.engine.TotalCards(); picId < f.Table().CardCount(); ++picId) {
            if (f.Item(picId) && f.Item(picId)->isVisible()) {
                return QStringLiteral("card %1 of no game is shown").arg(picId);
            }
        }
        return {};
    }

    std::mt19937 m_rng;
    std::unique_ptr<TableFixture> m_f;
};

} // namespace

// Random clicks, drags, keys, commands, animation frames and clock ticks on the table, closing
// the window now and then (also while cards are moving): nothing crashes, every card lies in one
// place and is shown there, and undo followed by redo returns to the same position.
class TestStorm : public QObject {
    Q_OBJECT
public:
    TestStorm() { AllowLongRun(); }

private slots:
    void storm();
};

void TestStorm::storm() {
    ModalCloser closer;
    const unsigned seed = 20240602;
    Storm storm(seed);
    const int events = StormEvents();
    for (int step = 1; step <= events; ++step) {
        const QString fault = storm.Step(step);
        if (qEnvironmentVariableIsSet("SILKROW_STORM_TRACE")) {
            qInfo("%d %s", step, qPrintable(storm.last));
        }
        QVERIFY2(fault.isEmpty(),
                 qPrintable(QStringLiteral("seed %1, event %2, %3").arg(seed).arg(step).arg(fault)));
    }
    qInfo("%d events, %d closes (%d while cards moved), %d undo-redo checks, %d events that changed the log, "
          "%d dialogs closed",
          events, storm.closes, storm.closesWhileAnimating, storm.checks, storm.moved, closer.closed);
    // The storm played: cards moved, undo and redo were compared, the window went and came back.
    QVERIFY(storm.moved > events / 200);
    QVERIFY(storm.checks > 10);
    QVERIFY(storm.closesWhileAnimating > 0);
}

QTEST_MAIN(TestStorm)
#include "tst_storm.moc"
