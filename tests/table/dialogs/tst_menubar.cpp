/*
 * Builds a bare main window from the command tables and checks that its menu items and toolbar
 * buttons carry the right texts, states and icons and set off the right commands. A triggered
 * action emits its command key, and a dispatcher turns that key into a change in the fixture's
 * game, engine, replay or preferences. Items added at run time take another path: the menu-icon
 * control gives them an id, and the dispatcher gets the control and that id when one is clicked.
 * The fixture supplies Spider game 31 with 21 logged moves already played.
 */
#include "DialogFixture.h"
#include "storage/MenuItemCodes.h"
#include "table/commands/CommandActions.h"
#include "table/commands/CommandDispatcher.h"
#include "table/commands/CommandTable.h"
#include "table/icons/CommandIcons.h"
#include "table/outside/KavMenuIcon.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

namespace {

// A window built from the tables the way the main window builds itself.
struct Window {
    // Declared before actions, whose initializer takes its address. As the parent it also deletes
    // them, which is why nothing here does.
    QMainWindow window;
    // A child of the window, where the menu-icon control looks for the items by name.
    CommandActions& actions = *new CommandActions(IconLookup(&CommandIcon), &window);
    QToolBar* toolbar = nullptr;

    Window() {
        for (const CommandActions::Menu& spec : actions.Menus()) {
            QMenu* menu = window.menuBar()->addMenu(spec.title);
            menu->setObjectName(spec.arrayName);
            menu->addActions(spec.actions);
        }
        // Added after the menus, so the status actions come behind them in the bar's action list;
        // menusFromTheTables counts on this order.
        window.menuBar()->addActions(actions.StatusActions());
        toolbar = window.addToolBar(QStringLiteral("Toolbar1"));
        toolbar->addActions(actions.ToolbarActions());
        // The recent items are submenus.
        for (int i = 12; i <= 14; ++i) {
            // QAction::setMenu takes no ownership, so the window is made the submenu's parent and
            // deletes it.
            auto* submenu = new QMenu(&window);
            actions.MenuAction(MenuItemName(QStringLiteral("mFile"), i))->setMenu(submenu);
        }
    }
};

} // namespace

class TestMenuBar : public QObject {
    Q_OBJECT
private slots:
    void menusFromTheTables();
    void itemsAndButtonsRunTheirCommands();
    void runTimeItemsByCode();
};

void TestMenuBar::menusFromTheTables() {
    Window w;
    // Nine menus fill indices 0 to 8, so index 9 is the first of the five status actions.
    const QList<QAction*> bar = w.window.menuBar()->actions();
    QCOMPARE(bar.size(), 9 + 5);
    QCOMPARE(bar.first()->text(), QStringLiteral("&File"));
    QCOMPARE(bar.at(8)->text(), QStringLiteral("&Help"));
    QCOMPARE(bar.at(9)->objectName(), QStringLiteral("mmm"));
    QVERIFY(!bar.at(9)->isEnabled());

    QAction* undoAll = w.actions.MenuAction(QStringLiteral("mGame(6)"));
    QCOMPARE(undoAll->text(), QStringLiteral("U&ndo All"));
    QCOMPARE(undoAll->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    QCOMPARE(undoAll->data().toString(), QStringLiteral("UndoAll"));
    QVERIFY(!undoAll->icon().isNull());
    QVERIFY(w.actions.MenuAction(QStringLiteral("mGame(3)"))->isSeparator());
    QVERIFY(w.actions.MenuAction(QStringLiteral("mGame(11)"))->icon().isNull()); // View Toolbar: no icon
    QCOMPARE(w.actions.MenuAction(QStringLiteral("mReplay(1)"))->shortcut(),
             QKeySequence(Qt::SHIFT | Qt::Key_F1));
    QVERIFY(!w.actions.MenuAction(QStringLiteral("mReplay(6)"))->isEnabled());
    QVERIFY(!w.actions.MenuAction(QStringLiteral("mFav(3)"))->isVisible());

    // 31 buttons plus 12 separators, since a separator is an action too.
    QCOMPARE(w.toolbar->actions().size(), 43);
    QAction* open = w.actions.ToolbarAction(QStringLiteral("Open"));
    QCOMPARE(open->toolTip(), QStringLiteral("Open a Saved Game"));
    QVERIFY(w.actions.ToolbarAction(QStringLiteral("Sep1"))->isSeparator());
    QVERIFY(w.actions.ToolbarAction(QStringLiteral("AutoPlay"))->isCheckable());
    QVERIFY(w.actions.ToolbarAction(QStringLiteral("Pause"))->isCheckable());
    QVERIFY(!w.actions.ToolbarAction(QStringLiteral("Undo"))->isCheckable());

    // The menu-icon control puts the image of each item's key beside the items that have one.
    KavMenuIcon control;
    // Filled in the order of MenuImageKeys(), so an image has the same index as its key.
    QList<QIcon> images;
    for (const QString& key : MenuImageKeys()) {
        images << CommandIcon(key);
    }
    control.SetImageList(images);
    control.Attach(&w.window);
    QAction* selNum = w.actions.MenuAction(QStringLiteral("mFile(5)"));
    QAction* recent = w.actions.MenuAction(QStringLiteral("mFile(12)"));
    // Blanked first, so an icon found afterwards must have come from SetMenuIcons.
    recent->setIcon(QIcon());
    SetMenuIcons(control);
    QVERIFY(!recent->icon().isNull());
    QVERIFY(selNum->icon().isNull());
}

void TestMenuBar::itemsAndButtonsRunTheirCommands() {
    DialogFixture f;
    Window w;
    // The services are pointers to the fixture's objects, so the fixture is declared first and
    // destroyed last.
    CommandDispatcher dispatcher(
        CommandServices{&f.play, &f.engine, f.preferences.get(), &f.data, &f.sounds, &f.replay});
    QObject::connect(&w.actions, &CommandActions::Triggered, &w.window,
                     [&dispatcher](const QString& key) { dispatcher.DoAction(key); });

    w.actions.MenuAction(QStringLiteral("mGame(9)"))->trigger(); // Pause Game
    QVERIFY(f.play.PauseStatus());
    w.actions.ToolbarAction(QStringLiteral("Pause"))->trigger();
    QVERIFY(!f.play.PauseStatus());

    // Takes the engine from 21 back to 0. The redo that follows replays the first group, moves 1
    // to 10, and so stops at 10.
    w.actions.ToolbarAction(QStringLiteral("UndoAll"))->trigger();
    QCOMPARE(f.engine.GetTransID(), 0);
    w.actions.MenuAction(QStringLiteral("mGame(2)"))->trigger(); // Redo: one group
    QCOMPARE(f.engine.GetTransID(), 10);
    w.actions.ToolbarAction(QStringLiteral("Forward"))->trigger();
    QVERIFY(f.replay.ForwardRunning());
    // Stop starts out disabled and nothing in this test refreshes the menu state when the replay
    // begins, so it is enabled by hand.
    w.actions.MenuAction(QStringLiteral("mReplay(6)"))->setEnabled(true);
    w.actions.MenuAction(QStringLiteral("mReplay(6)"))->trigger(); // Stop
    QVERIFY(!f.replay.IsRunning());

    const int16_t autoPlay = f.preferences->GetAutoPlay();
    w.actions.MenuAction(QStringLiteral("mGame(4)"))->trigger();
    QCOMPARE(f.preferences->GetAutoPlay(), int16_t(autoPlay == 1 ? 0 : 1));

    w.actions.MenuAction(QStringLiteral("mFile(10)"))->trigger(); // Close Game
    QCOMPARE(f.play.Game_Status(), GameStatus::None);
}

void TestMenuBar::runTimeItemsByCode() {
    DialogFixture f;
    Window w;
    KavMenuIcon control;
    control.Attach(&w.window);
    CommandDispatcher dispatcher(
        CommandServices{&f.play, &f.engine, f.preferences.get(), &f.data, &f.sounds, &f.replay});
    // Saved while Spider 31 stands at move 21, so reopening the file can be told from the Scorpion
    // game started in between.
    const QString saved = f.Path(QStringLiteral("saved.qx0"));
    QVERIFY(f.play.SaveGame(saved));

    const int played = control.ItemId(QStringLiteral("mFile(14)"));
    const int opened = control.ItemId(QStringLiteral("mFile(13)"));
    QVERIFY(played != 0 && opened != 0);
    const auto add = [&](const QString& key, int32_t code, int parent, const QString& tag) {
        const int id = control.AddItem(key, key, code, parent, 0);
        control.SetItemTag(key, tag);
        return id;
    };
    const int none = add(QStringLiteral("None"), 0, played, QString());
    const int game = add(QStringLiteral("R2-1"), CodeValue(MenuItemCode::RecentlyPlayed), played,
                         QStringLiteral("Scorpion - 55"));
    const int file = add(QStringLiteral("R1-1"), CodeValue(MenuItemCode::RecentlyOpened), opened, saved);
    // Here the path is the item's key and the tag is empty, the reverse of the item above, whose
    // tag holds the path.
    const int pending = add(saved, CodeValue(MenuItemCode::PendingGame), opened, QString());

    dispatcher.ItemClick(control, none);
    QCOMPARE(f.play.GameName(), QStringLiteral("Spider"));
    QCOMPARE(f.play.GameNo().Display(), QStringLiteral("31"));

    // The tag "Scorpion - 55" supplies both the name and the number of the game to start.
    dispatcher.ItemClick(control, game);
    QCOMPARE(f.play.GameName(), QStringLiteral("Scorpion"));
    QCOMPARE(f.play.GameNo().Display(), QStringLiteral("55"));

    dispatcher.ItemClick(control, file);
    QCOMPARE(f.play.GameName(), QStringLiteral("Spider"));
    QCOMPARE(f.engine.GetTransID(), 21);
    QCOMPARE(f.recent->GetRecent(RecentList::Opened).value(1), saved); // entered in the recently opened list

    dispatcher.ItemClick(control, pending);
    QVERIFY(f.play.IsPending());
    // No item added here has this id, so the click must leave the pending game alone.
    dispatcher.ItemClick(control, 9999);
    QVERIFY(f.play.IsPending());
}

QTEST_MAIN(TestMenuBar)
#include "tst_menubar.moc"
