/*
 * Holds the fixed data behind the menus, the status items and the toolbar, and answers lookups in
 * it by key or number. Two hand-written tables, the menus and kButtons, feed the rest: the command
 * list, the separator groups and the image keys are derived from them and joined by the command
 * key. Each list is built at its first use and then stays unchanged, so pointers handed out into
 * it remain valid, and one list may use another while it is being built.
 */
#include "table/commands/CommandTable.h"

#include "platform/MenuIcons.h"

#include <QHash>

namespace {

QString L(const char* text) {
    return QString::fromUtf8(text);
}

// Item with icon and button, with icon only, with neither; a separator.
MenuItemSpec Both(int index, const char* caption, const char* shortcut, const char* key) {
    // The two flags say whether the item has an icon and a button. The toolbar is not built from
    // the button flag but from kButtons, so the keys made with Both and the 31 keys there have to
    // be kept equal by hand.
    return {index, L(caption), L(shortcut), L(key), true, true};
}
MenuItemSpec IconOnly(int index, const char* caption, const char* shortcut, const char* key) {
    return {index, L(caption), L(shortcut), L(key), true, false};
}
MenuItemSpec Plain(int index, const char* caption, const char* shortcut, const char* key) {
    return {index, L(caption), L(shortcut), L(key), false, false};
}
// A separator's key is empty, which is why the lookups by key turn an empty key away. Its index
// still gives it a name of its own, such as mFile(4).
MenuItemSpec Sep(int index) {
    return {index, QStringLiteral("-"), QString(), QString(), false, false};
}

// The index becomes part of the item's name, so renumbering an item changes the name it is found
// by. Keys need not be unique: "Recent" stands at 12, 13 and 14 of mFile.
QList<MenuSpec> BuildMenus() {
    // These two items are made ahead of the table because each differs in one field from what its
    // helper returns. CommandActions disables the toolbar's Stop button to match this one.
    MenuItemSpec stop = Both(6, "Sto&p", "", "Stop");
    stop.enabled = false;
    MenuItemSpec favSep = Sep(3);
    favSep.visible = false; // shown once favourites are listed below it
    return {
        {L("mFile"),
         L("&File"),
         {Both(1, "&New Game", "F2", "New"), Both(2, "&Select Game", "F3", "Select"),
          Both(3, "&Restart Game", "", "Restart"), Sep(4), Plain(5, "Select a Number", "", "SelNum"), Sep(6),
          Both(7, "Open Game", "Ctrl+O", "Open"), Both(8, "Save Game", "Ctrl+S", "Save"), Sep(9),
          Plain(10, "&Close Game", "", "Close"), Sep(11), IconOnly(12, "Recently Saved", "", "Recent"),
          IconOnly(13, "Recently Opened", "", "Recent"), IconOnly(14, "Recently Played", "", "Recent"),
          Sep(15), Plain(16, "E&xit", "", "Exit")}},
        {L("mGame"),
         L("&Game"),
         {Both(1, "&Undo", "Ctrl+Z", "Undo"), Both(2, "&Redo", "Ctrl+X", "Redo"), Sep(3),
          Both(4, "Autoplay", "F7", "AutoPlay"), Sep(5), Both(6, "U&ndo All", "Ctrl+C", "UndoAll"),
          Both(7, "R&edo All", "Ctrl+V", "RedoAll"), Sep(8), Both(9, "Pause Game", "F8", "Pause"), Sep(10),
          Plain(11, "View Toolbar", "", "ViewTool"), Sep(12), Both(13, "&Hint", "H", "Hint")}},
        {L("mReplay"),
         L("&Replay"),
         {Both(1, "&Forward", "Shift+F1", "Forward"), Both(2, "&Back", "Shift+F2", "Back"), Sep(3),
          Plain(4, "Replay &All", "", "ReplayAll"), Sep(5), stop, Sep(7),
          Both(8, "Moves Manager", "Ctrl+M", "MovesMan")}},
        {L("mFav"),
         L("Favorites"),
         {Both(1, "&Add to Favorites", "Ctrl+A", "AddFav"),
          Both(2, "&Organize Favorites", "Ctrl+F", "OrgFav"), favSep}},
        {L("mPend"),
         L("Pending List"),
         {Both(1, "Move to Pending List", "Ctrl+P", "AddPend"),
          Both(2, "Organize Pending List", "Ctrl+Y", "OrgPend"), Sep(3)}},
        {L("mStat"),
         L("Statistics"),
         {Both(1, "&High Scores", "F9", "HighScore"), Plain(2, "&Log Statistics", "", "LogStat"), Sep(3),
          Both(4, "&Game Statistics", "F4", "GameStat"), Sep(5),
          Plain(6, "&Session Statistics", "", "SessionStat")}},
        {L("mCust"),
         L("Customize"),
         {IconOnly(1, "Toolbar", "", "Toolbar"), Sep(2), Both(3, "Sounds", "", "Sounds"),
          Plain(4, "Animation", "", "Animation"), Sep(5), Both(6, "Background", "Ctrl+D", "Background"),
          Sep(7), Plain(8, "Card Deck", "", "Deck")}},
        {L("mTools"),
         L("&Tools"),
         {Both(1, "&Players", "Ctrl+L", "Players"), Both(2, "AutoSave", "", "AutoSave"), Sep(3),
          Both(4, "Hot Games ", "", "Hot"), Both(5, "&Game History", "Ctrl+H", "History"), Sep(6),
          Both(7, "Options", "", "Options")}},
        {L("mHelp"),
         L("&Help"),
         {Both(1, "Rules", "F1", "Rules"), Both(2, "Contents", "", "Contents"), Sep(3),
          Plain(4, "About...", "", "About")}},
    };
}

// One place on the toolbar. The tooltip goes to the toolbar and the command list, the display name
// to ToolbarButtonInfo, and the two may differ: "Open a Saved Game" and "Open Game". The key must
// match a menu item's key, or the tooltip never reaches the command list.
struct ButtonRow {
    const char* key;
    const char* toolTip;
    const char* displayName;
    int16_t defaultVisible;
};

// The configurable buttons in their fixed order; a null key marks where a separator stands.
constexpr ButtonRow kButtons[] = {
    {"New", "New Game", "New Game", 1},
    {"Select", "Select Game", "Select Game", 1},
    {"Restart", "Restart Game", "Restart Game", 1},
    {nullptr, nullptr, nullptr, 0},
    {"Open", "Open a Saved Game", "Open Game", 1},
    {"Save", "Save Game", "Save Game", 1},
    {nullptr, nullptr, nullptr, 0},
    {"UndoAll", "Undo All", "Undo All", 0},
    {"Undo", "Undo", "Undo", 1},
    {"Redo", "Redo", "Redo", 1},
    {"RedoAll", "Redo All", "Redo All", 0},
    {nullptr, nullptr, nullptr, 0},
    {"AutoPlay", "AutoPlay", "AutoPlay", 1},
    {nullptr, nullptr, nullptr, 0},
    {"Pause", "Pause Game", "PauseGame", 1},
    {nullptr, nullptr, nullptr, 0},
    {"Back", "Replay Back", "Replay Back", 1},
    {"Stop", "Replay Stop", "Replay Stop", 1},
    {"Forward", "Replay Forward", "Replay Forward", 1},
    {nullptr, nullptr, nullptr, 0},
    {"MovesMan", "Moves Manager", "Moves Manager", 1},
    {nullptr, nullptr, nullptr, 0},
    {"AddFav", "Add to Favorites", "Add to Favorites", 1},
    {"OrgFav", "Organize Favorites", "Organize Favorites", 0},
    {nullptr, nullptr, nullptr, 0},
    {"AddPend", "Move to Pending List", "Move to Pending List", 1},
    {"OrgPend", "Organize Pending List", "Organize Pending List", 0},
    {nullptr, nullptr, nullptr, 0},
    {"HighScore", "High Score", "High Score", 0},
    {"GameStat", "Game Statistics", "Game Statistics", 1},
    {nullptr, nullptr, nullptr, 0},
    {"Sounds", "Customize Sounds", "Customize Sounds", 0},
    {"Background", "Customize Background", "Customize Backgrounds", 1},
    {nullptr, nullptr, nullptr, 0},
    {"Players", "Players", "Players", 0},
    {"AutoSave", "AutoSave", "AutoSave", 0},
    {"Hot", "Hot Games", "Hot Games", 0},
    {"History", "Game History", "Game History", 0},
    {"Options", "Options", "Options", 1},
    {nullptr, nullptr, nullptr, 0},
    {"Rules", "Rules", "Rules", 1},
    {"Contents", "Help Contents", "Help Contents", 0},
    // Last, so that every other button keeps its number.
    {"Hint", "Hint", "Hint", 0},
};

QList<ToolbarEntry> BuildToolbar() {
    QList<ToolbarEntry> entries;
    // Buttons and separators are counted apart: Restart is 3, the separator after it is Sep1, and
    // Open is 4. A button row put in the middle shifts the number of every later button, and a
    // null row shifts the later Sep names.
    int number = 0;
    int separator = 0;
    for (const ButtonRow& row : kButtons) {
        if (row.key == nullptr) {
            entries.append({QStringLiteral("Sep%1").arg(++separator), QString(), 0, false});
        } else {
            const QString key = L(row.key);
            // The same two keys are checkable in the menu, so that button and menu item can show
            // the same state.
            const bool twoState = key == QStringLiteral("AutoPlay") || key == QStringLiteral("Pause");
            entries.append({key, L(row.toolTip), ++number, twoState});
        }
    }
    return entries;
}

// Leaving the separators out makes an entry's position plus 1 equal to the number BuildToolbar
// gives that button; the lookups by number rest on this.
QList<ToolbarButton> BuildButtons() {
    QList<ToolbarButton> buttons;
    for (const ButtonRow& row : kButtons) {
        if (row.key != nullptr) {
            buttons.append({L(row.key), L(row.displayName), row.defaultVisible});
        }
    }
    return buttons;
}

const QList<ToolbarButton>& Buttons() {
    static const QList<ToolbarButton> buttons = BuildButtons();
    return buttons;
}

QList<SeparatorGroup> BuildGroups() {
    QList<SeparatorGroup> groups;
    QStringList pending;
    // Buttons gather until a separator closes their group: Sep1 gets New, Select and Restart, Sep4
    // gets AutoPlay alone. A separator thus belongs to the buttons before it, not to those after
    // it.
    for (const ToolbarEntry& entry : ToolbarLayout()) {
        if (entry.IsSeparator()) {
            groups.append({entry.key, pending});
            pending.clear();
        } else {
            pending.append(entry.key);
        }
    }
    return groups; // the buttons after the last separator belong to no group
}

QList<CommandInfo> BuildCommands() {
    // Tooltips stand in the button table and the rest of a command in the menu table, so they are
    // joined here by key. A command without a button, such as Exit, gets an empty tooltip.
    QHash<QString, QString> tips;
    for (const ToolbarEntry& entry : ToolbarLayout()) {
        if (!entry.IsSeparator()) {
            tips.insert(entry.key, entry.toolTip);
        }
    }
    QList<CommandInfo> commands;
    for (const MenuSpec& menu : MainMenus()) {
        QString menuName = menu.caption;
        // Only the menu's name loses its mnemonic mark, "&File" becoming "File"; the item captions
        // below keep theirs.
        menuName.remove(QLatin1Char('&'));
        for (const MenuItemSpec& item : menu.items) {
            // "Recent" only opens its submenu; it is no command.
            if (item.IsSeparator() || item.key == QStringLiteral("Recent")) {
                continue;
            }
            commands.append({item.key, menuName, item.caption, item.shortcut, tips.value(item.key)});
        }
    }
    return commands;
}

// A key's position in this list is its image number. The five keys set here take 0 to 4 and the
// menus' keys follow in menu order, New at 5 and Open at 8, so moving an item with an icon can
// change the numbers of others.
QStringList BuildImageKeys() {
    QStringList keys = {QStringLiteral("FOLDER"), QStringLiteral("FILE"), QStringLiteral("Q1"),
                        QStringLiteral("Recent"), QStringLiteral("Toolbar")};
    for (const MenuSpec& menu : MainMenus()) {
        for (const MenuItemSpec& item : menu.items) {
            // The test for a key already listed gives repeated keys one image: the three "Recent"
            // items and "Toolbar" use the places set above.
            if ((item.hasIcon || item.hasButton) && !keys.contains(item.key)) {
                keys.append(item.key);
            }
        }
    }
    return keys;
}

} // namespace

// Building this list calls ToolbarLayout() and MainMenus(). Neither of them may come to depend on
// it, since entering a static again during its own initialization is undefined behaviour.
const QList<CommandInfo>& Commands() {
    static const QList<CommandInfo> commands = BuildCommands();
    return commands;
}

// The test for what counts as a command: null for an empty or unknown key, and for "Recent". The
// comparison is case-sensitive.
const CommandInfo* FindCommand(const QString& key) {
    for (const CommandInfo& command : Commands()) {
        if (command.key == key) {
            return &command;
        }
    }
    return nullptr;
}

const QList<MenuSpec>& MainMenus() {
    static const QList<MenuSpec> menus = BuildMenus();
    return menus;
}

// Gives "mFile(1)" for "mFile" and 1. CommandActions and SetMenuIcons both build their names here,
// so an icon reaches the item it is meant for.
QString MenuItemName(const QString& arrayName, int index) {
    return arrayName + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

const MenuItemSpec* FindMenuItem(const QString& key) {
    // Without this an empty key would match the first separator, mFile(4).
    if (key.isEmpty()) {
        return nullptr;
    }
    for (const MenuSpec& menu : MainMenus()) {
        for (const MenuItemSpec& item : menu.items) {
            if (item.key == key) {
                return &item;
            }
        }
    }
    return nullptr;
}

// The first item with the key wins, so "Recent" gives mFile(12) and never 13 or 14. An unknown key
// gives an empty string, which MenuActionOf turns into null.
QString MenuItemNameOf(const QString& key) {
    if (key.isEmpty()) {
        return QString();
    }
    for (const MenuSpec& menu : MainMenus()) {
        for (const MenuItemSpec& item : menu.items) {
            if (item.key == key) {
                return MenuItemName(menu.arrayName, item.index);
            }
        }
    }
    return QString();
}

// CommandActions keeps these names in the same hash as the menu items' names, so a name added here
// must differ from all of those.
const QList<StatusItemSpec>& StatusItems() {
    static const QList<StatusItemSpec> items = {
        {QStringLiteral("mmm"), QStringLiteral("     "), false},
        {QStringLiteral("mScore"), QString(), true},
        {QStringLiteral("mTime"), QString(), true},
        {QStringLiteral("mMoves"), QString(), true},
        {QStringLiteral("mCardsLeft"), QString(), true},
    };
    return items;
}

const QList<ToolbarEntry>& ToolbarLayout() {
    static const QList<ToolbarEntry> entries = BuildToolbar();
    return entries;
}

ToolbarButton ToolbarButtonInfo(int number) {
    // Numbers start at 1 and pass over separators, so 4 is Open; a number out of range gives an
    // empty entry. kToolbarButtons must not exceed the 31 buttons of the table, or at() would be
    // asked for an index past the end.
    if (number < 1 || number > kToolbarButtons) {
        return {};
    }
    return Buttons().at(number - 1);
}

// The reverse of ToolbarButtonInfo. As numbers start at 1, 0 is free to mean that no button has
// the key, which includes separator keys such as "Sep1".
int ToolbarButtonNumber(const QString& key) {
    for (int i = 0; i < Buttons().size(); ++i) {
        if (Buttons().at(i).key == key) {
            return i + 1;
        }
    }
    return 0;
}

const QList<SeparatorGroup>& SeparatorGroups() {
    static const QList<SeparatorGroup> groups = BuildGroups();
    return groups;
}

const QStringList& MenuImageKeys() {
    static const QStringList keys = BuildImageKeys();
    return keys;
}

// Gives -1 for a key without an image, such as "Exit".
int MenuImagePos(const QString& key) {
    return static_cast<int>(MenuImageKeys().indexOf(key));
}

void SetMenuIcons(MenuIconControl& control) {
    for (const MenuSpec& menu : MainMenus()) {
        // Walks the items themselves rather than looking names up by key, so each of the three
        // "Recent" items gets image 3 under its own name. BuildImageKeys lists the key of every
        // item with an icon, so the position is never -1 here.
        for (const MenuItemSpec& item : menu.items) {
            if (item.hasIcon) {
                control.SetItemIcon(MenuItemName(menu.arrayName, item.index), MenuImagePos(item.key));
            }
        }
    }
}
