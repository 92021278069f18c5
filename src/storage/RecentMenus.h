#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

class MenuIconControl;
class cFunc;

// Codes the recent submenus give their items; a click reports the code with the item.
inline constexpr int32_t kRecentlySavedCode = 200;
inline constexpr int32_t kRecentlyOpenedCode = 201;
inline constexpr int32_t kRecentlyPlayedCode = 202;
// Image position of an item that shows no icon.
inline constexpr int kNoMenuImage = -1;

// The three recent lists (0 games played, 1 files saved, 2 files opened) and their submenus
// "Recently Saved" (mFile(12)), "Recently Opened" (mFile(13)) and "Recently Played" (mFile(14)).
// Without a menu control (silkrow-tool, most tests) only the lists change.
class RecentLists {
public:
    explicit RecentLists(cFunc& func) : m_func(func) {}

    // The menu control and the image position of a game entry's icon ("Q1" in the menu images).
    void SetMenus(MenuIconControl* menus, int gameImage) {
        m_menus = menus;
        m_gameImage = gameImage;
    }

    // Enters Sval in recent list mType and rebuilds the submenus. This is what the rest of the
    // program calls.
    void AddRecent(int32_t mType, const QString& Sval);
    QStringList GetRecent(int32_t mType);
    void ClearRecent(int32_t mType);
    int16_t GetRecentCount(int32_t mType);

    void RefreshRecentMenus();
    // Fills each submenu from its list: one item per entry, newest first, skipping files that no
    // longer exist (they stay in the list, the file may come back); "None" when nothing is shown.
    void BuildRecentMenus();
    void ClearRecentMenus();

private:
    void BuildOne(int32_t mType, const QString& itemName, int32_t code);

    cFunc& m_func;
    MenuIconControl* m_menus = nullptr;
    int m_gameImage = kNoMenuImage;
};
