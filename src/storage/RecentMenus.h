#pragma once

#include "storage/MenuItemCodes.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class MenuIconControl;
class cFunc;

// Image position of an item that shows no icon.
inline constexpr int kNoMenuImage = -1;

// The three recent lists and their submenus
// "Recently Saved" (mFile(12)), "Recently Opened" (mFile(13)) and "Recently Played" (mFile(14)).
// Without a menu control (silkrow-tool, most tests) only the lists change.
// A recent entry as its menu item shows it: whole up to kRecentCaptionLength characters; a longer
// path keeps its file's name and gives up the middle of its folders (a long name, its own middle),
// so that the submenu does not stretch across the screen.
constexpr qsizetype kRecentCaptionLength = 80;
QString RecentCaption(const QString& entry);

class RecentLists {
public:
    explicit RecentLists(cFunc& func) : m_func(func) {}

    // The menu control and the image position of a game entry's icon ("Q1" in the menu images).
    void SetMenus(MenuIconControl* menus, int gameImage) {
        m_menus = menus;
        m_gameImage = gameImage;
    }

    // Enters the entry in the list and rebuilds the submenus. This is what the rest of the
    // program calls.
    void AddRecent(RecentList list, const QString& entry);
    QStringList GetRecent(RecentList list);
    void ClearRecent(RecentList list);
    int16_t GetRecentCount(RecentList list);

    void RefreshRecentMenus();
    // Fills each submenu from its list: one item per entry, newest first, skipping files that no
    // longer exist (they stay in the list, the file may come back); "None" when nothing is shown.
    void BuildRecentMenus();
    void ClearRecentMenus();

private:
    void BuildOne(RecentList list, const QString& itemName, MenuItemCode code);

    cFunc& m_func;
    MenuIconControl* m_menus = nullptr;
    int m_gameImage = kNoMenuImage;
};
