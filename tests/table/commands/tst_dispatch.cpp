/*
 * Sends command keys through CommandDispatcher::DoAction() and checks the effect on the game, the
 * preferences, the replay and the recorded calls to the outside. The dispatcher works in two
 * layers: it carries out a command's own part on the session objects, and then a handler
 * registered for the key does the window's part. The tests register recording handlers where that
 * second layer matters and leave them out where the session's state is enough. What they pin is
 * mostly order and conditions: a running replay stops first, a setting changes before its handler
 * runs, and some commands are refused without a game or moves.
 */
#include "Recorders.h"
#include "SessionFixture.h"
#include "session/ReplayController.h"
#include "table/commands/CommandDispatcher.h"
#include "table/commands/CommandTable.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

// A session with the dispatcher over it, and a handler registered for every command that records
// the key and whether a replay was still running when it ran.
struct DispatchFixture : SessionFixture {
    // The replay and the dispatcher are given these objects when they are built, and members are
    // built in the order of declaration, so the dispatcher comes after both.
    OutsideLog outside;
    ReplayController replay{engine, *preferences};
    CommandDispatcher dispatcher{
        CommandServices{&play, &engine, preferences.get(), &data, &outside, &replay}};
    QStringList handled;
    bool replayAtHandler = false;

    DispatchFixture() {
        data.SetOutside(&outside, &outside);
        engine.SetSounds(&outside);
    }
    void RecordAll() {
        for (const CommandInfo& command : Commands()) {
            // The key is copied into the handler because the handler outlives the loop. It also
            // holds the fixture's address, so the fixture must stay where it is. The flag stays
            // set once any handler has seen a running replay.
            dispatcher.SetHandler(command.key, [this, key = command.key] {
                handled << key;
                replayAtHandler = replayAtHandler || replay.IsRunning();
            });
        }
    }
};

} // namespace

// Each test builds a DispatchFixture of its own, so no game, preference or handler carries over
// from one to the next.
class TestDispatch : public QObject {
    Q_OBJECT
private slots:
    void everyCommandStopsTheReplayFirst_data();
    void everyCommandStopsTheReplayFirst();
    void unknownKeysDoNothing();
    void autoPlayToggle_data();
    void autoPlayToggle();
    void autoPlayOnPlaysAtOnce();
    void viewToolToggle_data();
    void viewToolToggle();
    void pauseToggles();
    void closeEndsTheGame();
    void conditions();
    void newGame();
    void undoAndRedoUseTheirSpeeds();
    void helpCommands();
};

void TestDispatch::everyCommandStopsTheReplayFirst_data() {
    QTest::addColumn<QString>("key");
    // The rows come from the command table itself, so a new command is tested without any change
    // here.
    for (const CommandInfo& command : Commands()) {
        QTest::newRow(qPrintable(command.key)) << command.key;
    }
}

void TestDispatch::everyCommandStopsTheReplayFirst() {
    QFETCH(QString, key);
    DispatchFixture f;
    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(3));
    // Two rows are dealt and one is taken back, which leaves moves on both sides of the current
    // position: a replay can run in either direction. A game with moves also meets the conditions
    // of MovesMan and AddFav, so their handlers run as well.
    f.DealRow();
    f.DealRow();
    int16_t speed = 0;
    f.engine.Undo(speed);
    f.RecordAll();
    f.replay.StartBackward();
    QVERIFY(f.replay.IsRunning());
    // Created after the replay has started, so it counts only what DoAction() causes. For Back
    // this is what tells a new backward replay from the old one running on.
    QSignalSpy stopped(&f.replay, &ReplayController::Stopped);

    f.dispatcher.DoAction(key);
    QCOMPARE(stopped.count(), 1);
    const bool startsReplay = key == QStringLiteral("Forward") || key == QStringLiteral("Back") ||
                              key == QStringLiteral("ReplayAll");
    QVERIFY2(startsReplay || !f.replayAtHandler, "the window's handler ran during the replay");
    // value(0) gives an empty string when no handler ran, so the test fails there instead of
    // reading outside the list.
    QCOMPARE(f.handled.value(0), key);
    // Only the replay commands leave a replay running: a new one, in their own direction.
    QCOMPARE(f.replay.ForwardRunning(),
             key == QStringLiteral("Forward") || key == QStringLiteral("ReplayAll"));
    QCOMPARE(f.replay.BackwardRunning(), key == QStringLiteral("Back"));
    QCOMPARE(f.replay.StopEnabled(), f.replay.IsRunning());
}

void TestDispatch::unknownKeysDoNothing() {
    DispatchFixture f;
    f.RecordAll();
    // Recent is the key of a menu item but not of a command, and keys are matched with their case,
    // so both registrations are refused.
    QVERIFY(!f.dispatcher.SetHandler(QStringLiteral("Recent"), [] {}));
    QVERIFY(!f.dispatcher.SetHandler(QStringLiteral("new"), [] {}));
    for (const char* key : {"Recent", "new", "", "Bogus"}) {
        f.replay.StartForward();
        f.dispatcher.DoAction(QString::fromUtf8(key));
        QVERIFY(!f.replay.IsRunning());
    }
    QVERIFY(f.handled.isEmpty());
    QCOMPARE(f.play.Game_Status(), GameStatus::None);
}

void TestDispatch::autoPlayToggle_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("after");
    QTest::newRow("on") << 1 << 0;
    QTest::newRow("off") << 0 << 1;
    // Only exactly 1 counts as on. Other values, 2 and -1 included, are treated as off, and the
    // toggle turns them into 1.
    QTest::newRow("any other value") << 2 << 1;
    QTest::newRow("negative") << -1 << 1;
}

void TestDispatch::autoPlayToggle() {
    QFETCH(int, stored);
    QFETCH(int, after);
    DispatchFixture f;
    f.RecordAll();
    f.preferences->SetAutoPlay(static_cast<int16_t>(stored));
    f.dispatcher.DoAction(QStringLiteral("AutoPlay"));
    QCOMPARE(f.preferences->GetAutoPlay(), int16_t(after));
    QCOMPARE(f.handled, QStringList({QStringLiteral("AutoPlay")}));
}

void TestDispatch::autoPlayOnPlaysAtOnce() {
    // A game that allows automatic play, dealt with it off: switching it on plays at once, and
    // switching it off again plays nothing.
    DispatchFixture f;
    f.preferences->SetAutoPlay(0);
    bool played = false;
    // Not every deal has a card that can be played automatically at the start, so deals are tried
    // until one does; the test fails if none of the 200 has.
    for (int number = 1; number <= 200 && !played; ++number) {
        f.play.Play(QStringLiteral("Spider Freecell"), SessionFixture::Number(number));
        QCOMPARE(f.engine.GetTransTop(), 0);
        f.dispatcher.DoAction(QStringLiteral("AutoPlay"));
        QCOMPARE(f.preferences->GetAutoPlay(), int16_t(1));
        played = f.engine.GetTransTop() > 0;
        if (played) {
            QVERIFY(f.engine.TotalGoalCards() > 0);
            QVERIFY(f.outside.sounds.contains(QStringLiteral("AutoPlay")));
            const int16_t top = f.engine.GetTransTop();
            f.dispatcher.DoAction(QStringLiteral("AutoPlay"));
            QCOMPARE(f.preferences->GetAutoPlay(), int16_t(0));
            QCOMPARE(f.engine.GetTransTop(), top);
        }
        // Autoplay must be off again before the next deal. Otherwise the toggle would switch it
        // off instead of on.
        f.preferences->SetAutoPlay(0);
    }
    QVERIFY(played);
}

void TestDispatch::viewToolToggle_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("after");
    QTest::newRow("shown") << 1 << 0;
    QTest::newRow("hidden") << 0 << 1;
    // The same rule as for autoplay: 5 is not 1, so it counts as hidden. The toolbar's button
    // settings differ, as there any value other than 0 means shown.
    QTest::newRow("any other value") << 5 << 1;
}

void TestDispatch::viewToolToggle() {
    QFETCH(int, stored);
    QFETCH(int, after);
    DispatchFixture f;
    f.preferences->SetShowToolbar(static_cast<int16_t>(stored));
    // Starts at a value the setting never takes here, so a handler that does not run is noticed
    // too.
    int layoutSawSetting = -1;
    f.dispatcher.SetHandler(QStringLiteral("ViewTool"),
                            [&] { layoutSawSetting = f.preferences->GetShowToolbar(); });
    f.dispatcher.DoAction(QStringLiteral("ViewTool"));
    QCOMPARE(f.preferences->GetShowToolbar(), int16_t(after));
    QCOMPARE(layoutSawSetting, after); // the table is laid out for the new setting
}

void TestDispatch::pauseToggles() {
    DispatchFixture f;
    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(11));
    f.dispatcher.DoAction(QStringLiteral("Pause"));
    QVERIFY(f.play.PauseStatus());
    QVERIFY(!f.play.ClockRunning());
    f.dispatcher.DoAction(QStringLiteral("Pause"));
    QVERIFY(!f.play.PauseStatus());
    QVERIFY(f.play.ClockRunning());
    QCOMPARE(f.outside.sounds.count(QStringLiteral("Pause")), 2);
}

void TestDispatch::closeEndsTheGame() {
    DispatchFixture f;
    // Nothing on the table: nothing to record.
    f.dispatcher.DoAction(QStringLiteral("Close"));
    QVERIFY(f.log.calls.isEmpty());
    QVERIFY(f.outside.sounds.isEmpty());

    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(12));
    f.DealRow();
    const QString file = f.Path(QStringLiteral("done.qx1"));
    QVERIFY(f.play.SaveGame(file));
    f.dispatcher.DoAction(QStringLiteral("Close"));
    // Closing a running game records it in this order: score, session, then autosave.
    QCOMPARE(f.log.calls, QStringList({QStringLiteral("AddScore 0"), QStringLiteral("AddSesGame 0"),
                                       QStringLiteral("AutoSave 0")}));
    QCOMPARE(f.play.Game_Status(), GameStatus::None);
    QCOMPARE(f.outside.sounds.count(QStringLiteral("Close")), 1);

    // A finished game being watched was recorded when it was won: closing it only clears it.
    QVERIFY(f.play.PlayFile(file, false));
    f.log.calls.clear();
    f.dispatcher.DoAction(QStringLiteral("Close"));
    QVERIFY(f.log.calls.isEmpty());
    QCOMPARE(f.play.Game_Status(), GameStatus::None);
    QCOMPARE(f.outside.sounds.count(QStringLiteral("Close")), 2);
}

void TestDispatch::conditions() {
    DispatchFixture f;
    f.RecordAll();
    // Neither command reaches its handler without a game. With a game on the table AddFav does,
    // but MovesMan also needs at least one move in the log.
    f.dispatcher.DoAction(QStringLiteral("MovesMan"));
    f.dispatcher.DoAction(QStringLiteral("AddFav"));
    QVERIFY(f.handled.isEmpty());

    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(13));
    f.dispatcher.DoAction(QStringLiteral("MovesMan")); // the log is still empty
    f.dispatcher.DoAction(QStringLiteral("AddFav"));
    QCOMPARE(f.handled, QStringList({QStringLiteral("AddFav")}));
    f.DealRow();
    f.dispatcher.DoAction(QStringLiteral("MovesMan"));
    QCOMPARE(f.handled.last(), QStringLiteral("MovesMan"));
}

void TestDispatch::newGame() {
    {
        // Before any game: no nameless deal; without a game browser, the first game of the catalogue.
        DispatchFixture f;
        QVERIFY(f.play.LastGName().isEmpty());
        f.dispatcher.DoAction(QStringLiteral("New"));
        QCOMPARE(f.play.GameName(), QStringLiteral("Spider"));
        QCOMPARE(f.play.Game_Status(), GameStatus::Playing);
        QVERIFY(f.prompts.asked.isEmpty());
    }
    {
        // With a Select handler registered, New asks for a game through it instead of taking the
        // first of the catalogue. This handler only records and chooses nothing, so no game is
        // dealt, yet the handler of New still runs afterwards.
        DispatchFixture f;
        f.RecordAll();
        f.dispatcher.DoAction(QStringLiteral("New"));
        QCOMPARE(f.handled, QStringList({QStringLiteral("Select"), QStringLiteral("New")}));
        QCOMPARE(f.play.Game_Status(), GameStatus::None);
    }
    {
        DispatchFixture f;
        f.play.Play(QStringLiteral("Scorpion"), SessionFixture::Number(77));
        f.dispatcher.DoAction(QStringLiteral("New"));
        QCOMPARE(f.play.GameName(), QStringLiteral("Scorpion"));
        QCOMPARE(f.log.calls.first(), QStringLiteral("AddScore 0")); // the running game ended first
        const GameNumber dealt = f.play.GameNo();
        f.DealRow();
        // Cleared so that the first call seen below comes from Restart. Restart ends the running
        // game as New does, but deals the same number again.
        f.log.calls.clear();
        f.dispatcher.DoAction(QStringLiteral("Restart"));
        QCOMPARE(f.play.GameNo(), dealt);
        QCOMPARE(f.play.Moves(), 0);
        QCOMPARE(f.log.calls.first(), QStringLiteral("AddScore 0"));
    }
}

void TestDispatch::undoAndRedoUseTheirSpeeds() {
    DispatchFixture f;
    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(14));
    f.DealRow();
    f.DealRow();
    f.preferences->SetUndoSpeed(9);
    f.preferences->SetUndoallSpeed(4);
    // Set after the two rows were dealt, so only the cards moved by the commands are recorded.
    f.engine.SetView(&f.outside);

    // Gives the speed of the first card a command moves, or -1 if it moves none. The two settings
    // differ, 9 and 4, so a mix-up between single and full undo shows.
    const auto firstSpeed = [&f](const char* key) {
        f.outside.speeds.clear();
        f.dispatcher.DoAction(QString::fromUtf8(key));
        return f.outside.speeds.value(0, -1);
    };
    QCOMPARE(firstSpeed("Undo"), 9); // one group of ten cards: the first at the command's speed
    QCOMPARE(f.outside.speeds.size(), 10);
    // Each dealt row is ten entries in the log, so the position goes from 20 to 10 with Undo, back
    // to 20 with Redo, to 0 with UndoAll and to 20 again with RedoAll.
    QCOMPARE(f.engine.GetTransID(), 10);
    QCOMPARE(firstSpeed("Redo"), 9);
    QCOMPARE(f.engine.GetTransID(), 20);
    QCOMPARE(firstSpeed("UndoAll"), 4);
    QCOMPARE(f.engine.GetTransID(), 0);
    QCOMPARE(firstSpeed("RedoAll"), 4);
    QCOMPARE(f.engine.GetTransID(), 20);
    QVERIFY(f.outside.sounds.contains(QStringLiteral("Undo")));
    // The recorder is destroyed before the inherited engine, so the engine must not keep it as its
    // view.
    f.engine.SetView(nullptr);
}

void TestDispatch::helpCommands() {
    DispatchFixture f;
    f.dispatcher.DoAction(QStringLiteral("Rules")); // no game: the contents
    f.play.Play(QStringLiteral("Scorpion"), SessionFixture::Number(1));
    f.dispatcher.DoAction(QStringLiteral("Rules"));
    f.dispatcher.DoAction(QStringLiteral("Contents"));
    const QString file = f.data.HelpFile();
    QCOMPARE(
        f.outside.help,
        QStringList(
            {QStringLiteral("contents ") + file,
             QStringLiteral("topic %1>popup %2").arg(file).arg(f.data.GetGameID(QStringLiteral("Scorpion"))),
             QStringLiteral("contents ") + file}));
    // The filter drops the sounds made by dealing the game. The first Rules has no game to explain
    // and sounds as Contents, which is why that name comes first.
    QCOMPARE(f.outside.sounds.filter(QRegularExpression(QStringLiteral("^(Rules|Contents)$"))),
             QStringList({QStringLiteral("Contents"), QStringLiteral("Rules"), QStringLiteral("Contents")}));
}

QTEST_GUILESS_MAIN(TestDispatch)
#include "tst_dispatch.moc"
