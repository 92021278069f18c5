#pragma once

#include "SessionFixture.h"
#include "platform/Outside.h"
#include "session/AutoSaves.h"
#include "session/ScoreKeeper.h"
#include "session/ui/SessionWindows.h"
#include "stats/Score.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

struct RecordingSounds : SoundEvents {
    QStringList events;
    void PlayEvent(const QString& event) override { events << event; }
};

// The session's window side: the finish flow is run by the test's own handler.
struct FinishingView : SessionView {
    std::function<void()> onFinish;
    int finishes = 0;
    void ShowFinish() override {
        ++finishes;
        if (onFinish) {
            onFinish();
        }
    }
};

// A headless session with the real score store and automatic saves, and the context the storage
// windows are given.
struct SessionWindowsFixture : SessionFixture {
    cScore score{data, *dataFolders, *preferences, &prompts};
    ScoreKeeper keeper{score, play};
    AutoSaves saves{data, *dataFolders, *preferences, play, &prompts};
    RecordingSounds sounds;
    FinishingView view;
    QStringList calls; // what the context's callbacks were asked, in order
    SessionWindows context{data,    play, *preferences, *dataFolders, *recent, saves, &prompts,
                           &sounds, {},   {},           {},           {},      {}};

    SessionWindowsFixture() {
        play.SetScoreRecorder(&keeper);
        play.SetAutoSaver(&saves);
        play.SetView(&view);
        context.addFavorite = [this] {
            calls << QStringLiteral("AddFavorite ") + play.GameName();
        };
        context.showGameBrowser = [this](QWidget* owner) {
            calls << Owner(QStringLiteral("Select"), owner);
        };
        context.showGameStatistics = [this](QWidget* owner) {
            calls << Owner(QStringLiteral("GameStat"), owner);
        };
        context.showHighScore = [this](QWidget* owner) {
            calls << Owner(QStringLiteral("HighScore"), owner);
        };
    }

    static QString Owner(const QString& what, QWidget* owner) {
        return what + QLatin1Char(' ') + (owner ? owner->objectName() : QStringLiteral("none"));
    }

    QStringList AutoSaveNames(bool finished) {
        QStringList names;
        for (const QString& path : saves.ListAutoSaves(finished)) {
            names << QFileInfo(path).fileName();
        }
        names.sort();
        return names;
    }

    int32_t Records() {
        score.CloseScore();
        score.OpenScore(preferences->GetCurPlayer());
        return score.ScoreTop();
    }
};

// Acts on the first visible top-level window of type W as soon as a modal loop shows it; the
// watch ends with the test's scope.
template <typename W> class WhenShown {
public:
    explicit WhenShown(std::function<void(W*)> act) : m_act(std::move(act)) {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }
    bool Found() const { return m_found; }

private:
    void Poll() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<W*>(widget); window && window->isVisible()) {
                m_timer.stop();
                m_found = true;
                m_act(window);
                return;
            }
        }
    }

    QTimer m_timer;
    std::function<void(W*)> m_act;
    bool m_found = false;
};
