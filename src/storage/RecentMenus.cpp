/*
 * Keeps the submenus of recent entries in step with the lists held by m_func. Adding an entry
 * updates the list first, then empties and refills the submenus from what the lists now hold.
 * Reads and clears pass straight to m_func, and the menu half does nothing until SetMenus has
 * supplied a control.
 */
#include "storage/RecentMenus.h"

#include "platform/MenuIcons.h"
#include "storage/Lists.h"

#include <QFileInfo>

namespace {

struct RecentMenu {
    RecentList list;
    const char* itemName;
    MenuItemCode code;
};

constexpr RecentMenu kRecentMenus[] = {
    {RecentList::Saved, "mFile(12)", MenuItemCode::RecentlySaved},
    {RecentList::Opened, "mFile(13)", MenuItemCode::RecentlyOpened},
    {RecentList::Played, "mFile(14)", MenuItemCode::RecentlyPlayed},
};

int32_t Index(RecentList list) {
    return static_cast<int32_t>(list);
}

} // namespace

void RecentLists::AddRecent(RecentList list, const QString& entry) {
    m_func.AddtoMRU(Index(list), entry);
    RefreshRecentMenus();
}

QStringList RecentLists::GetRecent(RecentList list) {
    return m_func.GetMRU(Index(list));
}

// The submenus keep their items until RefreshRecentMenus runs.
void RecentLists::ClearRecent(RecentList list) {
    m_func.ClearMRU(Index(list));
}

int16_t RecentLists::GetRecentCount(RecentList list) {
    return m_func.GetMRUCount(Index(list));
}

void RecentLists::RefreshRecentMenus() {
    ClearRecentMenus();
    BuildRecentMenus();
}

void RecentLists::BuildRecentMenus() {
    if (!m_menus) {
        return;
    }
    for (const RecentMenu& menu : kRecentMenus) {
        BuildOne(menu.list, QLatin1String(menu.itemName), menu.code);
    }
}

QString RecentCaption(const QString& entry) {
    if (entry.size() <= kRecentCaptionLength) {
        return entry;
    }
    // The file's name matters most: the path before it gives way first, then the name's middle.
    const QString ellipsis = QStringLiteral("\u2026");
    const QString name = QFileInfo(entry).fileName();
    // The 2 stands for the ellipsis and the slash: a 20-character name leaves 58 for the folders,
    // and 58 + 1 + 1 + 20 makes 80. A name over 70 characters leaves fewer than 8 and takes the
    // form below, 39 characters, the ellipsis and 40 more.
    const qsizetype folderRoom = kRecentCaptionLength - name.size() - 2;
    if (folderRoom >= 8) {
        return entry.left(folderRoom) + ellipsis + QLatin1Char('/') + name;
    }
    const qsizetype half = (kRecentCaptionLength - 1) / 2;
    return entry.left(half) + ellipsis + entry.right(kRecentCaptionLength - 1 - half);
}

void RecentLists::BuildOne(RecentList list, const QString& itemName, MenuItemCode code) {
    const int parent = m_menus->ItemId(itemName);
    const QStringList entries = m_func.GetMRU(Index(list));
    // Element 0 holds the count as text and the entries start at 1, so the list must have at least
    // that first element.
    const int count = entries.first().toInt();
    int shown = 0;
    for (int i = 1; i <= count; ++i) {
        const QString& entry = entries[i];
        if (code != MenuItemCode::RecentlyPlayed && !QFileInfo(entry).isFile()) {
            continue;
        }
        // The code in front keeps the keys apart when the same entry stands in two lists.
        const QString key = QString::number(CodeValue(code)) + entry;
        m_menus->AddItem(RecentCaption(entry), key, CodeValue(code), parent, m_gameImage);
        m_menus->SetItemTag(key, entry);
        ++shown;
    }
    // A submenu whose files have all gone would open empty; it says "None" like an empty list.
    if (shown == 0) {
        m_menus->AddItem(QStringLiteral("None"), QString::number(CodeValue(code)) + QStringLiteral("None"),
                         CodeValue(MenuItemCode::None), parent, kNoMenuImage);
    }
}

void RecentLists::ClearRecentMenus() {
    if (!m_menus) {
        return;
    }
    for (const RecentMenu& menu : kRecentMenus) {
        m_menus->RemoveChildren(m_menus->ItemKey(m_menus->ItemId(QLatin1String(menu.itemName))));
    }
}
