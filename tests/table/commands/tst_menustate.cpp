/*
 * Checks which menu items and toolbar buttons are enabled or ticked, first from hand-filled input
 * and then from a live session. The table-driven test fills a MenuStateInput from each data row,
 * passes it to UpdateMenuState and compares the keys found disabled with the expected ones. The
 * session test takes the same input from the running game, its log and its replay, and applies the
 * result to the actions of CommandActions. Both gather disabled keys in the order of one shared
 * list, so the expected strings have to keep that order too.
 */
#include "SessionFixture.h"
#include "session/ReplayController.h"
#include "table/commands/CommandActions.h"
#include "table/commands/CommandTable.h"
#include "table/commands/MenuState.h"

#include <QAction>
#include <QTest>

namespace {

// The items whose state the rules set.
const QStringList kRuled = {
    QStringLiteral("Restart"), QStringLiteral("Save"),      QStringLiteral("Pause"),
    QStringLiteral("Close"),   QStringLiteral("Undo"),      QStringLiteral("Redo"),
    QStringLiteral("UndoAll"), QStringLiteral("RedoAll"),   QStringLiteral("Forward"),
    QStringLiteral("Back"),    QStringLiteral("ReplayAll"), QStringLiteral("MovesMan"),
    QStringLiteral("AddFav"),  QStringLiteral("AddPend"),   QStringLiteral("History"),
    QStringLiteral("Hint"),    QStringLiteral("AutoPlay")};

// Splits on single spaces and drops empty parts, so an empty text gives an empty list. Literals
// joined over several source lines need a space at the seam, or two keys would fuse into one.
QStringList Keys(const char* text) {
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The result follows the order of kRuled, and QStringList comparison depends on order: "Redo
// RedoAll Forward" can match, the same keys in another order cannot.
QStringList DisabledItems(const MenuState& state) {
    QStringList keys;
    for (const QString& key : kRuled) {
        if (!state.Item(key).enabled) {
            keys << key;
        }
    }
    return keys;
}

// The same walk as DisabledItems, but over the real actions. The pointer is used unchecked, so
// each key in kRuled needs a menu action.
QStringList DisabledActions(const CommandActions& actions) {
    QStringList keys;
    for (const QString& key : kRuled) {
        if (!actions.MenuActionOf(key)->isEnabled()) {
            keys << key;
        }
    }
    return keys;
}

// The ruled items without AutoPlay. As AutoPlay comes last in kRuled, it can be appended to this
// list without breaking the order.
const char* const kNoGame =
    "Restart Save Pause Close Undo Redo UndoAll RedoAll Forward Back ReplayAll MovesMan "
    "AddFav AddPend History Hint";
// Leaves out AddFav and AddPend, which stand between MovesMan and History in kRuled. Hint and
// AutoPlay come after History, so they can be appended.
const char* const kLogWalk = "Undo Redo UndoAll RedoAll Forward Back ReplayAll MovesMan History";

} // namespace

class TestMenuState : public QObject {
    Q_OBJECT
private slots:
    void rules_data();
    void rules();
    void checks();
    void followsTheSession();
};

// Qt Test runs this before rules() and then calls rules() once per row. The values in a row must
// keep the order and types of the columns, because QFETCH reads them back by name and type.
void TestMenuState::rules_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("replay");
    QTest::addColumn<bool>("undo");
    QTest::addColumn<bool>("redo");
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("disAutoPlay");
    QTest::addColumn<QStringList>("disabled");
    QTest::newRow("no game") << 0 << false << false << false << false << false << Keys(kNoGame);
    // With status 0 the undo, redo and started flags change nothing: the expected list equals that
    // of the row before.
    QTest::newRow("no game, the last log kept")
        << 0 << false << true << true << true << false << Keys(kNoGame);
    // Without a started move even ReplayAll, MovesMan and History are off. In the playing rows
    // below, where started is true and no replay runs, they stay on and just one direction drops
    // out.
    QTest::newRow("new game") << 1 << false << false << false << false << false << Keys(kLogWalk);
    QTest::newRow("playing, moves to undo and redo")
        << 1 << false << true << true << true << false << QStringList();
    QTest::newRow("playing, at the last move")
        << 1 << false << true << false << true << false << Keys("Redo RedoAll Forward");
    QTest::newRow("playing, all undone")
        << 1 << false << false << true << true << false << Keys("Undo UndoAll Back");
    // Undo and redo are both possible here, so it is the running replay alone that takes away the
    // log commands and Hint.
    QTest::newRow("playing, replay running")
        << 1 << true << true << true << true << false << Keys(kLogWalk) + Keys("Hint");
    // Of the ruled items just Close, AddFav and AutoPlay stay enabled.
    QTest::newRow("finished game replaying") << 2 << true << true << true << true << false
                                             << Keys("Restart Save Pause Undo Redo UndoAll RedoAll Forward "
                                                     "Back ReplayAll MovesMan AddPend History Hint");
    // Stopping the replay gives back Redo, RedoAll, Forward, ReplayAll, MovesMan and History.
    // Undo, UndoAll and Back stay off because undo is false, not because of the status.
    QTest::newRow("finished game, replay stopped at the start")
        << 2 << false << false << true << true << false
        << Keys("Restart Save Pause Undo UndoAll Back AddPend Hint");
    QTest::newRow("game that forbids automatic play")
        << 1 << false << true << true << true << true << Keys("AutoPlay");
    // AutoPlay hangs on disAutoPlay and not on the status: the other rows without a game leave it
    // enabled.
    QTest::newRow("no game, last definition forbids automatic play")
        << 0 << false << false << false << false << true << Keys(kNoGame) + Keys("AutoPlay");
}

void TestMenuState::rules() {
    QFETCH(int, status);
    QFETCH(bool, replay);
    QFETCH(bool, undo);
    QFETCH(bool, redo);
    QFETCH(bool, started);
    QFETCH(bool, disAutoPlay);
    QFETCH(QStringList, disabled);
    MenuStateInput in;
    in.gameStatus = static_cast<GameStatus>(status);
    in.replayRunning = replay;
    // Stop has its own input field. Feeding it the replay flag lets the checks on Stop below
    // compare with the same column.
    in.stopEnabled = replay;
    in.undoPossible = undo;
    in.redoPossible = redo;
    in.moveStarted = started;
    in.disAutoPlay = disAutoPlay;
    const MenuState state = UpdateMenuState(in);

    QCOMPARE(DisabledItems(state), disabled);
    // Buttons follow their items; Close and Replay All have none.
    for (const QString& key : kRuled) {
        // A number of 0 marks a command without a toolbar button; such a key must have no entry in
        // the button map at all.
        if (ToolbarButtonNumber(key) != 0) {
            QVERIFY2(state.Button(key) == state.Item(key), qPrintable(key));
        } else {
            QVERIFY(!state.buttons.contains(key));
        }
    }
    QCOMPARE(state.Item(QStringLiteral("Stop")).enabled, replay);
    QCOMPARE(state.Button(QStringLiteral("Stop")).enabled, replay);
    // Everything else is always enabled.
    for (const CommandInfo& command : Commands()) {
        // Walks the full command table, so a newly added command fails here if it starts out
        // disabled without being listed in kRuled.
        if (!kRuled.contains(command.key) && command.key != QStringLiteral("Stop")) {
            QVERIFY2(state.Item(command.key).enabled, qPrintable(command.key));
            QVERIFY2(state.Button(command.key).enabled, qPrintable(command.key));
        }
    }
}

void TestMenuState::checks() {
    MenuStateInput in;
    in.gameStatus = GameStatus::Playing;
    in.disAutoPlay = true;
    // The value 2 shows that the tick means "not zero" rather than "equal to 1".
    for (const int16_t value : {int16_t(0), int16_t(1), int16_t(2)}) {
        in.autoPlay = value;
        in.showToolbar = value;
        const MenuState state = UpdateMenuState(in);
        // The tick follows the setting even where the game forbids automatic play.
        QVERIFY(!state.Item(QStringLiteral("AutoPlay")).enabled);
        QCOMPARE(state.Item(QStringLiteral("AutoPlay")).checked, value != 0);
        QCOMPARE(state.Button(QStringLiteral("AutoPlay")).checked, value != 0);
        QCOMPARE(state.Item(QStringLiteral("ViewTool")).checked, value != 0);
    }
    // The input still holds the values of the last loop pass, so Pause is ticked alongside the
    // other settings.
    in.paused = true;
    const MenuState paused = UpdateMenuState(in);
    QVERIFY(paused.Item(QStringLiteral("Pause")).checked);
    QVERIFY(paused.Button(QStringLiteral("Pause")).checked);
}

// The real session, log and replay through ReadMenuStateInput onto the window's actions.
void TestMenuState::followsTheSession() {
    SessionFixture f;
    ReplayController replay(f.engine, *f.preferences);
    CommandActions actions;
    // Reads the session afresh on each call and pushes the result to the actions. A change to the
    // game or preferences has to be followed by a call before the actions are compared.
    const auto refresh = [&] {
        actions.ApplyMenuState(
            UpdateMenuState(ReadMenuStateInput(f.play, f.engine, f.games, *f.preferences, &replay)));
    };
    // Stop must be off before any state has been applied. The pointer is kept, so the later checks
    // look at this same action as the state changes.
    QAction* stop = actions.MenuActionOf(QStringLiteral("Stop"));
    QVERIFY(!stop->isEnabled());
    refresh();
    QCOMPARE(DisabledActions(actions), Keys(kNoGame));
    QVERIFY(!actions.ToolbarAction(QStringLiteral("Undo"))->isEnabled());

    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(7));
    refresh();
    // Spider's own moves are automatic: its definition forbids automatic play to the foundations.
    QCOMPARE(DisabledActions(actions), Keys(kLogWalk) + Keys("AutoPlay"));
    QVERIFY(actions.MenuActionOf(QStringLiteral("AutoPlay"))->isChecked());
    QVERIFY(actions.ToolbarAction(QStringLiteral("AutoPlay"))->isChecked());

    // Two dealt rows and one undo leave one step in each direction, so no log command is disabled
    // and AutoPlay alone remains.
    f.DealRow();
    f.DealRow();
    int16_t speed = 0;
    f.engine.Undo(speed);
    refresh();
    QCOMPARE(DisabledActions(actions), Keys("AutoPlay"));

    f.play.PauseGame(true);
    f.preferences->SetShowToolbar(0);
    refresh();
    QVERIFY(actions.MenuActionOf(QStringLiteral("Pause"))->isChecked());
    QVERIFY(actions.ToolbarAction(QStringLiteral("Pause"))->isChecked());
    QVERIFY(!actions.MenuActionOf(QStringLiteral("ViewTool"))->isChecked());
    f.play.PauseGame(false);

    // Starting is enough to count as running. No tick has to pass before the log commands and Hint
    // go off and Stop comes on.
    replay.StartForward();
    refresh();
    QCOMPARE(DisabledActions(actions), Keys(kLogWalk) + Keys("Hint AutoPlay"));
    QVERIFY(stop->isEnabled());
    QVERIFY(actions.ToolbarAction(QStringLiteral("Stop"))->isEnabled());
    replay.StopReplay();
    refresh();
    QVERIFY(!stop->isEnabled());

    // A finished game: the table shows it, but it cannot be played.
    const QString file = f.Path(QStringLiteral("won.qx1"));
    // Saving the game in progress and opening it with PlayFile already leads to
    // GameStatus::Replaying, so no game has to be won for this part.
    QVERIFY(f.play.SaveGame(file));
    QVERIFY(f.play.PlayFile(file, false));
    QCOMPARE(f.play.Game_Status(), GameStatus::Replaying);
    replay.StartForward(); // what the window does when the session asks for the replay
    refresh();
    QCOMPARE(
        DisabledActions(actions),
        Keys("Restart Save Pause Undo Redo UndoAll RedoAll Forward Back ReplayAll MovesMan AddPend History "
             "Hint AutoPlay"));
    QVERIFY(actions.MenuActionOf(QStringLiteral("Close"))->isEnabled());
    QVERIFY(actions.MenuActionOf(QStringLiteral("AddFav"))->isEnabled());
    // Once its replay has stopped, the log can be walked by hand.
    replay.StopReplay();
    // Undo, UndoAll and Back remain off because the replay was stopped before a move was played:
    // the log stands at its start.
    refresh();
    QCOMPARE(DisabledActions(actions), Keys("Restart Save Pause Undo UndoAll Back AddPend Hint AutoPlay"));

    // Clearing the table keeps Spider's ban on automatic play, so AutoPlay is disabled here,
    // unlike before the first game.
    f.play.ClearArea();
    refresh();
    QCOMPARE(DisabledActions(actions), Keys(kNoGame) + Keys("AutoPlay"));
}

// QTEST_MAIN sets up a GUI application for the actions. The moc include has to follow the class,
// as its Q_OBJECT sits in a .cpp file.
QTEST_MAIN(TestMenuState)
#include "tst_menustate.moc"
