/*
 * Opens the statistics windows from menu items, toolbar buttons and the session's window
 * callbacks, and checks which window appears and which widget it belongs to. Opening one of these
 * windows holds the caller in a nested event loop, so a polling timer, started beforehand, has to
 * record and close it before the test can go on. A last test opens no window and compares the
 * running game reported to the statistics with the table's own state.
 */
#include "TableFixture.h"
#include "session/ui/SessionWindows.h"
#include "stats/Score.h"
#include "stats/ui/ScoreWindow.h"
#include "table/StatisticsWindows.h"
#include "table/commands/CommandActions.h"
#include "table/frmMain.h"

#include <QAction>
#include <QDialog>
#include <QTimer>

namespace {

// Closes every statistics window as soon as it is up (once it has read the records, for those
// that read them), noting its title and the window it is modal over.
class WindowWatch {
public:
    WindowWatch() {
        m_timer.setInterval(5);
        // The timer is a member, so the captured pointer is not used after the watch is gone.
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }
    // Filled in step with owners: the same index in both lists describes one closed window, in
    // opening order.
    QStringList titles;
    QList<QWidget*> owners;

private:
    void Poll() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) {
            return;
        }
        // A score window still reading is left open, and the next tick, 5 ms later, looks again.
        if (auto* reading = qobject_cast<ScoreWindow*>(dialog); reading && !reading->IsLoaded()) {
            return;
        }
        // Both notes are taken before the reject, which lets the opening call return and may end
        // the dialog's life.
        titles << dialog->windowTitle();
        owners << dialog->parentWidget();
        dialog->reject();
    }
    QTimer m_timer;
};

} // namespace

class TestStatisticsHooks : public QObject {
    Q_OBJECT
private slots:
    void menuItemsOpenTheirWindows_data();
    void menuItemsOpenTheirWindows();
    void toolbarAndFinishWindowButtons();
    void theSessionsGameInPlay();
};

void TestStatisticsHooks::menuItemsOpenTheirWindows_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("title");
    // An empty text expects the action to have no shortcut.
    QTest::addColumn<QString>("shortcut");
    QTest::newRow("High Scores") << QStringLiteral("mStat(1)") << QStringLiteral("High Score")
                                 << QStringLiteral("F9");
    QTest::newRow("Log Statistics") << QStringLiteral("mStat(2)") << QStringLiteral("Log Statistics")
                                    << QString();
    QTest::newRow("Game Statistics") << QStringLiteral("mStat(4)") << QStringLiteral("Game Statistics")
                                     << QStringLiteral("F4");
    QTest::newRow("Session Statistics")
        << QStringLiteral("mStat(6)") << QStringLiteral("Session Statistics") << QString();
}

void TestStatisticsHooks::menuItemsOpenTheirWindows() {
    QFETCH(QString, item);
    QFETCH(QString, title);
    QFETCH(QString, shortcut);
    TableFixture f;
    f.Start("Spider One Suit", 31);
    QAction* action = f.window->findChild<QAction*>(item);
    QVERIFY(action);
    QCOMPARE(action->shortcut().toString(), shortcut);
    // Drops the sounds made while the game started, so the key found below must come from opening
    // the window.
    f.sounds.events.clear();
    WindowWatch watch;
    action->trigger();
    QCOMPARE(watch.titles, QStringList{title});
    // first() needs an entry; the title check above has already left the test if nothing was
    // recorded.
    QCOMPARE(watch.owners.first(), f.window.get());
    // Each window plays its own sound when it has opened.
    const QString key = action->data().toString();
    QVERIFY2(f.sounds.events.contains(key), qPrintable(f.sounds.events.join(QLatin1Char(','))));
}

void TestStatisticsHooks::toolbarAndFinishWindowButtons() {
    TableFixture f;
    WindowWatch watch;
    f.window->Actions()->ToolbarAction(QStringLiteral("GameStat"))->trigger();
    f.window->Actions()->ToolbarAction(QStringLiteral("HighScore"))->trigger();
    QCOMPARE(watch.titles, QStringList({QStringLiteral("Game Statistics"), QStringLiteral("High Score")}));

    // The finish window's buttons open theirs over the window that asks.
    const SessionWindows& windows = f.window->Windows();
    QVERIFY(windows.showGameStatistics && windows.showHighScore);
    // Never shown itself, it serves only as the parent, so the watch does not count it.
    QDialog finish(f.window.get());
    windows.showHighScore(&finish);
    windows.showGameStatistics(&finish);
    // mid(2) skips the two toolbar entries, leaving indexes 2 and 3 for the callbacks.
    QCOMPARE(watch.titles.mid(2),
             QStringList({QStringLiteral("High Score"), QStringLiteral("Game Statistics")}));
    QCOMPARE(watch.owners.mid(2), QList<QWidget*>({&finish, &finish}));
}

void TestStatisticsHooks::theSessionsGameInPlay() {
    TableFixture f;
    auto* windows = f.window->findChild<StatisticsWindows*>(QStringLiteral("StatisticsWindows"));
    QVERIFY(windows);
    QVERIFY(!windows->Current().running);
    f.Start("Spider One Suit", 31);
    f.DealRow();
    f.play.Tick();
    // Taken after the last change to the game, so it can be compared with the live values below.
    const RunningGameInfo game = windows->Current();
    QVERIFY(game.running);
    QCOMPARE(game.game, QStringLiteral("Spider One Suit"));
    QCOMPARE(game.number, QStringLiteral("31"));
    // Without this, two empty names would pass the next comparison.
    QVERIFY(!game.player.isEmpty());
    QCOMPARE(game.player, f.preferences->GetCurPlayer());
    // QCOMPARE wants the same type on both sides, and the braces refuse a narrowing conversion.
    QCOMPARE(game.moves, int32_t{f.play.Moves()});
    QCOMPARE(game.score, int32_t{f.play.Score()});
    QCOMPARE(game.time, f.play.Time());
    QCOMPARE(game.started, f.play.Game_StartTime());
    const StatsContext context = windows->Context();
    QCOMPARE(context.currentGame, QStringLiteral("Spider One Suit"));
    QCOMPARE(context.running, windows);
    // Without the program's score store the window keeps one of its own over the same files.
    QCOMPARE(windows->Score().ScoreFile(QStringLiteral("Ann")),
             f.dataFolders->AppDir() + QStringLiteral("Ann.sre"));
}

QTEST_MAIN(TestStatisticsHooks)
#include "tst_statisticshooks.moc"
