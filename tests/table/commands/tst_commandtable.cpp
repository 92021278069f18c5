/*
 * Pins the contents of the command, menu, status, toolbar and menu image tables, and the rules
 * that tie them together. The expected values are written out here by hand, so a changed caption,
 * shortcut or position in a table fails until the matching row changes too. Command keys are the
 * link between the tables: a menu item, a toolbar entry and an image are all looked up by the same
 * key. Only the test of stored button settings needs a StorageFixture; the others read the tables
 * or work on a settings array in memory.
 */
#include "StorageFixture.h"
#include "table/commands/CommandTable.h"
#include "table/commands/MenuState.h"

#include <QTest>

// Qt Test runs the private slots in the order of declaration and calls a slot ending in _data
// first, to supply the rows for the test of the same name. A renamed test therefore needs its data
// slot renamed with it.
class TestCommandTable : public QObject {
    Q_OBJECT
private slots:
    void commands_data();
    void commands();
    void menus();
    void menuItems_data();
    void menuItems();
    void toolbarLayout();
    void toolbarButtons();
    void separatorGroups_data();
    void separatorGroups();
    void loadDefaultsAndSelectAll();
    void menuImages();
};

void TestCommandTable::commands_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("tip");
    // The key serves as the row's tag, and commands() reads it back from there instead of from a
    // column. The values must be streamed in the order in which the columns were added.
    const auto row = [](const char* key, const char* menu, const char* caption, const char* shortcut,
                        const char* tip) {
        QTest::newRow(key) << QString::fromUtf8(menu) << QString::fromUtf8(caption)
                           << QString::fromUtf8(shortcut) << QString::fromUtf8(tip);
    };
    row("New", "File", "&New Game", "F2", "New Game");
    row("Select", "File", "&Select Game", "F3", "Select Game");
    row("Restart", "File", "&Restart Game", "", "Restart Game");
    // An empty shortcut means the command has none. The 11 rows with an empty tip are the commands
    // that do not appear in toolbarLayout(), which leaves 42 - 11 = 31 toolbar buttons, the number
    // toolbarButtons() expects.
    row("SelNum", "File", "Select a Number", "", "");
    row("Open", "File", "Open Game", "Ctrl+O", "Open a Saved Game");
    row("Save", "File", "Save Game", "Ctrl+S", "Save Game");
    row("Close", "File", "&Close Game", "", "");
    row("Exit", "File", "E&xit", "", "");
    row("Undo", "Game", "&Undo", "Ctrl+Z", "Undo");
    row("Redo", "Game", "&Redo", "Ctrl+X", "Redo");
    row("AutoPlay", "Game", "Autoplay", "F7", "AutoPlay");
    row("UndoAll", "Game", "U&ndo All", "Ctrl+C", "Undo All");
    row("RedoAll", "Game", "R&edo All", "Ctrl+V", "Redo All");
    row("Pause", "Game", "Pause Game", "F8", "Pause Game");
    row("ViewTool", "Game", "View Toolbar", "", "");
    row("Hint", "Game", "&Hint", "H", "Hint");
    row("Forward", "Replay", "&Forward", "Shift+F1", "Replay Forward");
    row("Back", "Replay", "&Back", "Shift+F2", "Replay Back");
    row("ReplayAll", "Replay", "Replay &All", "", "");
    row("Stop", "Replay", "Sto&p", "", "Replay Stop");
    row("MovesMan", "Replay", "Moves Manager", "Ctrl+M", "Moves Manager");
    row("AddFav", "Favorites", "&Add to Favorites", "Ctrl+A", "Add to Favorites");
    row("OrgFav", "Favorites", "&Organize Favorites", "Ctrl+F", "Organize Favorites");
    row("AddPend", "Pending List", "Move to Pending List", "Ctrl+P", "Move to Pending List");
    row("OrgPend", "Pending List", "Organize Pending List", "Ctrl+Y", "Organize Pending List");
    row("HighScore", "Statistics", "&High Scores", "F9", "High Score");
    row("LogStat", "Statistics", "&Log Statistics", "", "");
    row("GameStat", "Statistics", "&Game Statistics", "F4", "Game Statistics");
    row("SessionStat", "Statistics", "&Session Statistics", "", "");
    row("Toolbar", "Customize", "Toolbar", "", "");
    row("Sounds", "Customize", "Sounds", "", "Customize Sounds");
    row("Animation", "Customize", "Animation", "", "");
    row("Background", "Customize", "Background", "Ctrl+D", "Customize Background");
    row("Deck", "Customize", "Card Deck", "", "");
    row("Players", "Tools", "&Players", "Ctrl+L", "Players");
    row("AutoSave", "Tools", "AutoSave", "", "AutoSave");
    // The caption ends in a space, and the comparison is exact, so the space has to stay as long
    // as the table has it.
    row("Hot", "Tools", "Hot Games ", "", "Hot Games");
    row("History", "Tools", "&Game History", "Ctrl+H", "Game History");
    row("Options", "Tools", "Options", "", "Options");
    row("Rules", "Help", "Rules", "F1", "Rules");
    row("Contents", "Help", "Contents", "", "Help Contents");
    row("About", "Help", "About...", "", "");
}

void TestCommandTable::commands() {
    QFETCH(QString, menu);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(QString, tip);
    const QString key = QString::fromUtf8(QTest::currentDataTag());
    const CommandInfo* command = FindCommand(key);
    // QVERIFY leaves the function when it fails, so the pointer is not dereferenced for an unknown
    // key.
    QVERIFY(command != nullptr);
    QCOMPARE(command->menu, menu);
    QCOMPARE(command->caption, caption);
    QCOMPARE(command->shortcut, shortcut);
    QCOMPARE(command->toolTip, tip);
    // The rows above number 42 as well, each with a different key, so together with this count
    // they cover the whole table: a command added without a row fails here.
    QCOMPARE(Commands().size(), 42);
    // Keys are exact: another case names no command, and "Recent" only opens its submenu.
    QVERIFY(FindCommand(key.toLower()) == nullptr || key.toLower() == key);
    QVERIFY(FindCommand(QStringLiteral("Recent")) == nullptr);
}

void TestCommandTable::menus() {
    QStringList names;
    QStringList captions;
    QList<int> sizes;
    for (const MenuSpec& menu : MainMenus()) {
        names << menu.arrayName;
        captions << menu.caption;
        sizes << static_cast<int>(menu.items.size());
        for (int i = 0; i < menu.items.size(); ++i) {
            const MenuItemSpec& item = menu.items.at(i);
            // Item numbers start at 1 and count separators too: the separator mFile(4) takes a
            // number, so SelNum is mFile(5). An empty key has to go with a separator and with
            // nothing else, because other lookups go by key.
            QCOMPARE(item.index, i + 1);
            QCOMPARE(item.key.isEmpty(), item.IsSeparator());
        }
    }
    QCOMPARE(names,
             QStringList({QStringLiteral("mFile"), QStringLiteral("mGame"), QStringLiteral("mReplay"),
                          QStringLiteral("mFav"), QStringLiteral("mPend"), QStringLiteral("mStat"),
                          QStringLiteral("mCust"), QStringLiteral("mTools"), QStringLiteral("mHelp")}));
    QCOMPARE(captions,
             QStringList({QStringLiteral("&File"), QStringLiteral("&Game"), QStringLiteral("&Replay"),
                          QStringLiteral("Favorites"), QStringLiteral("Pending List"),
                          QStringLiteral("Statistics"), QStringLiteral("Customize"), QStringLiteral("&Tools"),
                          QStringLiteral("&Help")}));
    // Items per menu in the order of the names above, separators included. Inserting an item also
    // shifts the numbers after it, and with them the names used in menuItems_data().
    QCOMPARE(sizes, QList<int>({16, 13, 8, 3, 3, 6, 8, 7, 4}));

    QStringList status;
    for (const StatusItemSpec& item : StatusItems()) {
        status << item.name;
    }
    QCOMPARE(status, QStringList({QStringLiteral("mmm"), QStringLiteral("mScore"), QStringLiteral("mTime"),
                                  QStringLiteral("mMoves"), QStringLiteral("mCardsLeft")}));
    QCOMPARE(StatusItems().first().caption, QStringLiteral("     "));
    QVERIFY(!StatusItems().first().enabled);
}

void TestCommandTable::menuItems_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<bool>("button");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    // The tag is the item's full name, array name plus number in brackets, and the key is a
    // column. Separators share the empty key, so a key alone could not tell mFile(4) from
    // mPend(3).
    const auto row = [](const char* name, const char* key, bool icon, bool button, bool visible,
                        bool enabled) {
        QTest::newRow(name) << QString::fromUtf8(key) << icon << button << visible << enabled;
    };
    row("mFile(1)", "New", true, true, true, true);
    row("mFile(4)", "", false, false, true, true);
    row("mFile(5)", "SelNum", false, false, true, true);
    row("mFile(10)", "Close", false, false, true, true);
    row("mFile(13)", "Recent", true, false, true, true);
    row("mFile(16)", "Exit", false, false, true, true);
    row("mGame(4)", "AutoPlay", true, true, true, true);
    row("mGame(11)", "ViewTool", false, false, true, true);
    row("mGame(13)", "Hint", true, true, true, true);
    row("mReplay(4)", "ReplayAll", false, false, true, true);
    // Stop is the one row here that starts disabled.
    row("mReplay(6)", "Stop", true, true, true, false);
    // Two separators that differ: the one in Favorites starts hidden, the one in the Pending List
    // starts visible.
    row("mFav(3)", "", false, false, false, true);
    row("mPend(3)", "", false, false, true, true);
    row("mStat(2)", "LogStat", false, false, true, true);
    row("mCust(1)", "Toolbar", true, false, true, true);
    row("mCust(8)", "Deck", false, false, true, true);
    row("mTools(4)", "Hot", true, true, true, true);
    row("mHelp(4)", "About", false, false, true, true);
}

void TestCommandTable::menuItems() {
    QFETCH(QString, key);
    QFETCH(bool, icon);
    QFETCH(bool, button);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    const QString name = QString::fromUtf8(QTest::currentDataTag());
    const MenuItemSpec* found = nullptr;
    for (const MenuSpec& menu : MainMenus()) {
        for (const MenuItemSpec& item : menu.items) {
            // Names are built from each item and compared, rather than taking the tag apart, so
            // the test also covers how MenuItemName() writes them.
            if (MenuItemName(menu.arrayName, item.index) == name) {
                found = &item;
            }
        }
    }
    QVERIFY(found != nullptr);
    QCOMPARE(found->key, key);
    QCOMPARE(found->hasIcon, icon);
    QCOMPARE(found->hasButton, button);
    QCOMPARE(found->visible, visible);
    QCOMPARE(found->enabled, enabled);
    // A button exists exactly for the items that say so.
    QCOMPARE(ToolbarButtonNumber(key) != 0, button);
}

void TestCommandTable::toolbarLayout() {
    QStringList keys;
    QStringList twoState;
    // Walks the toolbar from left to right, separators included. A tip is required on each button
    // and forbidden on each separator.
    for (const ToolbarEntry& entry : ToolbarLayout()) {
        keys << entry.key;
        if (entry.twoState) {
            twoState << entry.key;
        }
        QCOMPARE(entry.toolTip.isEmpty(), entry.IsSeparator());
    }
    QCOMPARE(
        keys.join(QLatin1Char(' ')),
        QStringLiteral("New Select Restart Sep1 Open Save Sep2 UndoAll Undo Redo RedoAll Sep3 AutoPlay Sep4 "
                       "Pause Sep5 Back Stop Forward Sep6 MovesMan Sep7 AddFav OrgFav Sep8 AddPend OrgPend "
                       "Sep9 HighScore GameStat Sep10 Sounds Background Sep11 Players AutoSave Hot History "
                       "Options Sep12 Rules Contents Hint"));
    QCOMPARE(twoState, QStringList({QStringLiteral("AutoPlay"), QStringLiteral("Pause")}));
    // These positions count from 0 and include separators, unlike button numbers. Pause, for
    // example, is at position 14 with four separators before it, which makes it button 14 - 4 + 1
    // = 11.
    QCOMPARE(ToolbarLayout().at(4).toolTip, QStringLiteral("Open a Saved Game"));
    QCOMPARE(ToolbarLayout().at(28).toolTip, QStringLiteral("High Score"));
}

void TestCommandTable::toolbarButtons() {
    QStringList shown;
    for (int n = 1; n <= kToolbarButtons; ++n) {
        const ToolbarButton button = ToolbarButtonInfo(n);
        // Number to key and key to number must be inverse to each other, since settings are stored
        // by number while menus and the toolbar go by key.
        QCOMPARE(ToolbarButtonNumber(button.key), n);
        if (button.defaultVisible == 1) {
            shown << button.key;
        } else {
            QCOMPARE(button.defaultVisible, int16_t(0));
        }
    }
    QCOMPARE(
        shown.join(QLatin1Char(' ')),
        QStringLiteral("New Select Restart Open Save Undo Redo AutoPlay Pause Back Stop Forward MovesMan "
                       "AddFav AddPend GameStat Background Options Rules"));
    // The names of the dialog differ in places from the tips.
    QCOMPARE(ToolbarButtonInfo(4).displayName, QStringLiteral("Open Game"));
    QCOMPARE(ToolbarButtonInfo(11).displayName, QStringLiteral("PauseGame"));
    QCOMPARE(ToolbarButtonInfo(23).displayName, QStringLiteral("Customize Backgrounds"));
    QCOMPARE(ToolbarButtonInfo(30).displayName, QStringLiteral("Help Contents"));
    QCOMPARE(ToolbarButtonInfo(31).key, QStringLiteral("Hint"));
    // Numbers run from 1 to 31; one below and one above give an entry with an empty key instead of
    // reading outside the table.
    QVERIFY(ToolbarButtonInfo(0).key.isEmpty());
    QVERIFY(ToolbarButtonInfo(32).key.isEmpty());
}

void TestCommandTable::separatorGroups_data() {
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("hiddenSeparators");
    const auto keys = [](const char* text) {
        return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    };
    QTest::newRow("all shown") << QStringList() << QStringList();
    // A separator belongs to the group of buttons on its left and disappears only when that whole
    // group is hidden. Open and Save lie between Sep1 and Sep2, so hiding both hides Sep2, while
    // hiding Open alone leaves it. Rules, Contents and Hint come after Sep12, the last separator,
    // so hiding them affects none.
    QTest::newRow("Open and Save hidden") << keys("Open Save") << keys("Sep2");
    QTest::newRow("one of two hidden") << keys("Open") << QStringList();
    QTest::newRow("last group hidden") << keys("Players AutoSave Hot History Options") << keys("Sep12");
    QTest::newRow("four of the last five hidden") << keys("Players AutoSave Hot History") << QStringList();
    QTest::newRow("help buttons have no separator") << keys("Rules Contents") << QStringList();
    QTest::newRow("single-button groups") << keys("AutoPlay Pause MovesMan") << keys("Sep4 Sep5 Sep7");
    QTest::newRow("undo group") << keys("UndoAll Undo Redo RedoAll") << keys("Sep3");
    QTest::newRow("first and replay groups")
        << keys("New Select Restart Back Stop Forward") << keys("Sep1 Sep6");
}

void TestCommandTable::separatorGroups() {
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, hiddenSeparators);
    ToolbarSettings settings;
    settings.fill(1);
    for (const QString& key : hidden) {
        // Button n is stored at index n - 1. The key must name a real button: for another one the
        // number is 0, and the index would wrap round to a huge value.
        settings[static_cast<size_t>(ToolbarButtonNumber(key) - 1)] = 0;
    }
    const QHash<QString, bool> shown = ApplyToolbar(settings);
    // Checked before the entries, because value() gives false for a missing key and an absent
    // entry would then pass as a hidden one.
    QCOMPARE(shown.size(), kToolbarButtons + kToolbarSeparators);
    for (const ToolbarEntry& entry : ToolbarLayout()) {
        const bool expectHidden = hidden.contains(entry.key) || hiddenSeparators.contains(entry.key);
        QVERIFY2(shown.value(entry.key) == !expectHidden, qPrintable(entry.key));
    }

    // Any stored value other than 0 shows a button.
    settings.fill(0);
    // With New as the only button shown, its group still counts as visible and keeps Sep1, while
    // the group of Open and Save is empty and loses Sep2.
    settings[0] = 2;
    const QHash<QString, bool> one = ApplyToolbar(settings);
    QVERIFY(one.value(QStringLiteral("New")));
    QVERIFY(one.value(QStringLiteral("Sep1")));
    QVERIFY(!one.value(QStringLiteral("Sep2")));
}

void TestCommandTable::loadDefaultsAndSelectAll() {
    StorageFixture f;
    ToolbarSettings defaults{};
    for (int n = 1; n <= kToolbarButtons; ++n) {
        defaults[static_cast<size_t>(n - 1)] = ToolbarButtonInfo(n).defaultVisible;
    }
    // Nothing has been stored yet, so reading must already fall back to the default of each
    // button.
    QCOMPARE(ReadToolbarSettings(*f.preferences), defaults);
    QVERIFY(LoadToolbarDefaults(*f.preferences)); // a fresh installation: nothing changes
    QCOMPARE(ReadToolbarSettings(*f.preferences), defaults);

    // All buttons are switched on before the defaults are loaded again, so that the second load
    // has values to change in both directions: UndoAll goes from 1 back to 0, and Rules, hidden
    // below, from 0 back to 1.
    QVERIFY(SelectAllToolbarButtons(*f.preferences));
    for (int n = 1; n <= kToolbarButtons; ++n) {
        QCOMPARE(GetToolbarButtonVisible(*f.preferences, n), int16_t(1));
    }
    const QHash<QString, bool> shown = ApplyToolbar(ReadToolbarSettings(*f.preferences));
    QCOMPARE(shown.keys(true).size(), kToolbarButtons + kToolbarSeparators);

    QVERIFY(SetToolbarButtonVisible(*f.preferences, QStringLiteral("Rules"), 0));
    QCOMPARE(GetToolbarButtonVisible(*f.preferences, 29), int16_t(0));
    QVERIFY(LoadToolbarDefaults(*f.preferences));
    QCOMPARE(ReadToolbarSettings(*f.preferences), defaults);
    // Button 0 does not exist and reads as hidden.
    QCOMPARE(GetToolbarButtonVisible(*f.preferences, 0), int16_t(0));
}

void TestCommandTable::menuImages() {
    const QStringList& keys = MenuImageKeys();
    QCOMPARE(keys.mid(0, 5),
             QStringList({QStringLiteral("FOLDER"), QStringLiteral("FILE"), QStringLiteral("Q1"),
                          QStringLiteral("Recent"), QStringLiteral("Toolbar")}));
    QStringList unique = keys;
    // removeDuplicates() returns how many entries it removed, so 0 means that each key has a
    // single position.
    QCOMPARE(unique.removeDuplicates(), 0);
    for (const MenuSpec& menu : MainMenus()) {
        for (const MenuItemSpec& item : menu.items) {
            // An item needs an image if it shows an icon in the menu or has a toolbar button.
            // Recent and Toolbar have an icon but no button. Items with neither, separators among
            // them, must give a negative position.
            QCOMPARE(MenuImagePos(item.key) >= 0, item.hasIcon || item.hasButton);
        }
    }
    // Positions count from 0, so New comes right after the five keys checked above. Case matters
    // here too, and an unknown key gives -1.
    QCOMPARE(MenuImagePos(QStringLiteral("New")), 5);
    QCOMPARE(MenuImagePos(QStringLiteral("new")), -1);
}

// Runs under a QCoreApplication without a GUI, so tests added here cannot create widgets. The
// class is declared in a source file, which is why the moc output is included below.
QTEST_GUILESS_MAIN(TestCommandTable)
#include "tst_commandtable.moc"
