#pragma once

#include "session/ui/frmSelect.h"

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>

// Answers the game browser as the player would: chooses `game` under "All Games" and plays it, or
// cancels when no game is given. `inspect` sees the browser as it came up.
class BrowserAnswer {
public:
    QString game = QStringLiteral("Spider");
    std::function<void(frmSelect&)> inspect;
    int shown = 0;

    BrowserAnswer() {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }

private:
    void Poll() {
        auto* browser = qobject_cast<frmSelect*>(QApplication::activeModalWidget());
        if (!browser || !browser->isVisible() || browser == m_last) {
            return;
        }
        m_last = browser;
        ++shown;
        if (inspect) {
            inspect(*browser);
        }
        if (game.isEmpty()) {
            browser->Cancel();
            return;
        }
        browser->ClickCategory(BrowserCategory::All);
        browser->ChooseEntry(game);
        browser->Play();
    }

    QTimer m_timer;
    QPointer<frmSelect> m_last;
};
