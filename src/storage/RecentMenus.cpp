#include "storage/RecentMenus.h"

#include "platform/MenuIcons.h"
#include "storage/Lists.h"

#include <QFileInfo>

namespace {

struct RecentMenu {
    int32_t list;
    const char* itemName;
    int32_t code;
};

constexpr RecentMenu kRecentMenus[] = {
    {1, "mFile(12)", kRecentlySavedCode},
    {2, "mFile(13)", kRecentlyOpenedCode},
    {0, "mFile(14)", kRecentlyPlayedCode},
};

} // namespace

void RecentLists::AddRecent(int32_t mType, const QString& Sval) {
    m_func.AddtoMRU(mType, Sval);
    RefreshRecentMenus();
}

QStringList RecentLists::GetRecent(int32_t mType) {
    return m_func.GetMRU(mType);
}

void RecentLists::ClearRecent(int32_t mType) {
    m_func.ClearMRU(mType);
}

int16_t RecentLists::GetRecentCount(int32_t mType) {
    return m_func.GetMRUCount(mType);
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

void RecentLists::BuildOne(int32_t mType, const QString& itemName, int32_t code) {
    const int parent = m_menus->ItemId(itemName);
    const QStringList entries = m_func.GetMRU(mType);
    const int count = entries.first().toInt();
    int shown = 0;
    for (int i = 1; i <= count; ++i) {
        const QString& entry = entries[i];
        if (code != kRecentlyPlayedCode && !QFileInfo(entry).isFile()) {
            continue;
        }
        const QString key = QString::number(code) + entry;
        m_menus->AddItem(entry, key, QString(), code, parent, m_gameImage);
        m_menus->SetItemTag(key, entry);
        ++shown;
    }
    // A submenu whose files have all gone would open empty; it says "None" like an empty list.
    if (shown == 0) {
        m_menus->AddItem(QStringLiteral("None"), QString::number(code) + QStringLiteral("None"), QString(), 0,
                         parent, kNoMenuImage, false, false);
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
