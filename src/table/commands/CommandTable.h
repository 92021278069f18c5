#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class MenuIconControl;

// The command set of the main window as data: every command key with its menu caption, shortcut
// and toolbar tip; the nine menus in their exact order; the toolbar's buttons and separators; the
// menu image list. A window builds its menu bar and toolbar from these tables, so the texts exist
// once.

// The picture of a command key (or of "FOLDER", "FILE", "Q1", "Recent", "Toolbar"); a null icon
// when there is none.
using IconLookup = std::function<QIcon(const QString& key)>;

// One command of DoAction.
struct CommandInfo {
    QString key;
    QString menu;     // the caption of the menu that holds it, without its access key ("File")
    QString caption;  // the menu item's caption, with its access-key ampersand
    QString shortcut; // portable text ("Ctrl+O", "Shift+F1"), empty when there is none
    QString toolTip;  // the toolbar button's tip, empty when there is no button
};

// Every command, in the order of the menus.
const QList<CommandInfo>& Commands();
// The command of a key (exact, case-sensitive), or nullptr.
const CommandInfo* FindCommand(const QString& key);

// One item of a menu's control array. Separators have the caption "-" and no key.
struct MenuItemSpec {
    int index = 0; // from 1
    QString caption;
    QString shortcut;
    QString key;
    bool hasIcon = false;
    bool hasButton = false;
    bool visible = true; // when the window is created
    bool enabled = true; // when the window is created

    bool IsSeparator() const { return caption == QStringLiteral("-"); }
    QKeySequence Shortcut() const { return QKeySequence(shortcut, QKeySequence::PortableText); }
};

struct MenuSpec {
    QString arrayName; // "mFile"
    QString caption;   // "&File"
    QList<MenuItemSpec> items;
};

// The nine menus, File to Help.
const QList<MenuSpec>& MainMenus();
// An item's name as the menu-icon control addresses it: "mFile(1)".
QString MenuItemName(const QString& arrayName, int index);
// The menu item that carries a command key (the first one for "Recent"), or nullptr.
const MenuItemSpec* FindMenuItem(const QString& key);
// The name ("mGame(9)") of the item that carries a key, empty when none does.
QString MenuItemNameOf(const QString& key);

// What follows the Help menu on the menu bar: the always-disabled spacer and the four status items.
struct StatusItemSpec {
    QString name;
    QString caption; // when the window is created
    bool enabled = true;
};
const QList<StatusItemSpec>& StatusItems();

// One entry of the toolbar, buttons and separators in display order.
struct ToolbarEntry {
    QString key;     // the command key, or "Sep1" .. "Sep12"
    QString toolTip; // empty for a separator
    int number = 0;  // the configurable button number 1..31; 0 for a separator
    bool twoState = false;
    bool IsSeparator() const { return number == 0; }
};
inline constexpr int kToolbarButtons = 31;
inline constexpr int kToolbarSeparators = 12;
const QList<ToolbarEntry>& ToolbarLayout();

// A configurable button: its key, its name in the Customize Toolbar dialog and whether it is shown
// on a fresh installation.
struct ToolbarButton {
    QString key;
    QString displayName;
    int16_t defaultVisible = 0;
};
// Button 1..31; an empty button for any other number.
ToolbarButton ToolbarButtonInfo(int number);
// The number of the button with this key, 0 when no configurable button has it.
int ToolbarButtonNumber(const QString& key);

// A separator and the buttons before it that it follows.
struct SeparatorGroup {
    QString separator; // "Sep1" ..
    QStringList buttons;
};
const QList<SeparatorGroup>& SeparatorGroups();

// The menu image list (ils_Menu): its keys in image order, positions counted from 0.
const QStringList& MenuImageKeys();
// The position of a key's image, or -1.
int MenuImagePos(const QString& key);

// The icon part of InitMenus: the menu-icon control shows, beside every item that has an icon,
// the image of the item's key from the menu image list (MenuImageKeys order).
void SetMenuIcons(MenuIconControl& control);
