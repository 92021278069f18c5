#pragma once

#include "storage/MenuItemCodes.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>

class Preferences;
class Prompts;
class RecentLists;

// The "Options" dialog's switches, by the name of their check box: each stores its setting
// (1 checked, 0 cleared) the moment it changes.
struct OptionSwitch {
    const char* objectName;
    int16_t (*get)(Preferences&);
    bool (*set)(Preferences&, int16_t);
};
// The status items, fitting the table to the window, the splash screen and keeping the game at
// exit ("General"), the automatic saves ("AutoSave").
std::span<const OptionSwitch> OptionSwitches();

// The random range list: entry i (1..15) reads 10 to the power i, minus 1, with thousands
// separated ("9", "99", "999", "9,999" .. "999,999,999,999,999"); choosing it stores "RangeIndex" i.
inline constexpr int kRangeEntries = 15;
QString RangeLabel(int entry);
QStringList RangeLabels();

// The "Recent List" tab's three "Clear Now" buttons, in the order shown, with their lists.
struct RecentSection {
    RecentList list;
    const char* objectName;
};
std::span<const RecentSection> RecentSections();

// "Clear Now": asks the player, then empties the list, says so and rebuilds the recent submenus.
// False when the player said No (nothing changes).
bool ClearRecentList(RecentLists& recent, RecentList list, Prompts* prompts, const QString& title);
