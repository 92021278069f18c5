/*
 * Keeps the tables behind the option check boxes and the clear buttons, builds the captions of the
 * random range list, and clears a recent list once the player agrees. The table functions return
 * spans over constant arrays that last as long as the program, so a caller may keep them. A switch
 * holds no state of its own: it reads and writes the Preferences object handed to it.
 */
#include "custom/Options.h"

#include "platform/Prompts.h"
#include "storage/Preferences.h"
#include "storage/RecentMenus.h"

#include <array>

namespace {

// The accessors as plain functions, so that the tables hold no member pointers.
template <int16_t (Preferences::*Getter)()> int16_t Get(Preferences& preferences) {
    return (preferences.*Getter)();
}
// Passes on the setter's own result, so the caller of a switch learns what the setter reported.
template <bool (Preferences::*Setter)(int16_t)> bool Set(Preferences& preferences, int16_t value) {
    return (preferences.*Setter)(value);
}

// The size is written out: a row added needs a higher count, and a row removed without lowering it
// would leave an entry of null pointers.
constexpr std::array<OptionSwitch, 10> kSwitches{{
    {"chkShowTime", Get<&Preferences::GetShowTime>, Set<&Preferences::SetShowTime>},
    {"chkShowScore", Get<&Preferences::GetShowScore>, Set<&Preferences::SetShowScore>},
    {"chkShowMoves", Get<&Preferences::GetShowMoves>, Set<&Preferences::SetShowMoves>},
    {"chkShowCardsLeft", Get<&Preferences::GetShowCardsLeft>, Set<&Preferences::SetShowCardsLeft>},
    {"chkFitTable", Get<&Preferences::GetFitTable>, Set<&Preferences::SetFitTable>},
    {"chkShowSplash", Get<&Preferences::GetShowSplash>, Set<&Preferences::SetShowSplash>},
    {"chkWinnableOnly", Get<&Preferences::GetWinnableOnly>, Set<&Preferences::SetWinnableOnly>},
    {"chkGameSave", Get<&Preferences::GetGameSave>, Set<&Preferences::SetGameSave>},
    {"chkEnableInc", Get<&Preferences::GetEnableInc>, Set<&Preferences::SetEnableInc>},
    {"chkEnableFin", Get<&Preferences::GetEnableFin>, Set<&Preferences::SetEnableFin>},
}};

constexpr std::array<RecentSection, 3> kRecent{{
    {RecentList::Saved, "cmdClearSaved"},
    {RecentList::Opened, "cmdClearOpened"},
    {RecentList::Played, "cmdClearPlayed"},
}};

} // namespace

std::span<const OptionSwitch> OptionSwitches() {
    return kSwitches;
}

QString RangeLabel(int entry) {
    if (entry < 1 || entry > kRangeEntries) {
        return QString();
    }
    const QString digits(entry, QLatin1Char('9'));
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: for entry 4, i =
        // 1 leaves 3, giving "9,999". Testing i > 0 keeps entry 3 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += QLatin1Char(',');
        }
        grouped += digits.at(i);
    }
    return grouped;
}

// Position 0 holds entry 1, so a list position is one less than its entry.
QStringList RangeLabels() {
    QStringList labels;
    for (int entry = 1; entry <= kRangeEntries; ++entry) {
        labels.append(RangeLabel(entry));
    }
    return labels;
}

std::span<const RecentSection> RecentSections() {
    return kRecent;
}

// A null `prompts` counts as No and returns before the list is touched, which is why the second
// message needs no test of its own.
bool ClearRecentList(RecentLists& recent, RecentList list, Prompts* prompts, const QString& title) {
    // A list is never emptied without the player's word.
    if (!prompts ||
        prompts->Message(QStringLiteral("Are you sure you want to clear this recent list ?"),
                         PromptIcon::Critical, PromptButtons::YesNo, title) != PromptAnswer::Yes) {
        return false;
    }
    recent.ClearRecent(list);
    prompts->Message(QStringLiteral("Successfully Cleared"), PromptIcon::Information, PromptButtons::Ok,
                     title);
    recent.RefreshRecentMenus();
    return true;
}
