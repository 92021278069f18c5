/*
 * Holds the items of the two date selectors and turns a chosen one into calendar days counted back
 * from a given day. LogDays gives a range with both ends included, while DateWiseDays gives one
 * day for each period to show. The spans and pointers handed out refer to constant tables, so they
 * stay valid while the program runs.
 */
#include "stats/StatPeriods.h"

#include <array>
#include <cstring>

namespace StatPeriods {
namespace {

// LogDays compares against the same key texts, so a new key needs a branch there too; without one
// it sets no limit on the days.
constexpr std::array<LogChoice, 7> kLogChoices{{
    {"t", "Show Today"},
    {"3d", "Last 3 Days"},
    {"7d", "Last 7 Days"},
    {"30d", "Last 30 Days"},
    {"3m", "Last 3 Months"},
    {"5m", "Last 5 Months"},
    {"", "Show All"},
}};

// The current period counts as one of those shown, so the number before it is one less than the
// text says: 4 for "Last 5 Days".
constexpr std::array<DateChoice, 6> kDateChoices{{
    {"5d", "Last 5 Days", "d", 4, "Day"},
    {"10d", "Last 10 Days", "d", 9, "Day"},
    {"30d", "Last 30 Days", "d", 29, "Day"},
    {"5m", "Last 5 Months", "m", 4, "Month"},
    {"10m", "Last 10 Months", "m", 9, "Month"},
    {"5y", "Last 5 Years", "yyyy", 4, "Year"},
}};

} // namespace

std::span<const LogChoice> LogChoices() {
    return kLogChoices;
}

std::optional<std::pair<int64_t, int64_t>> LogDays(const QString& key, const QDate& today) {
    const int64_t last = today.toJulianDay();
    const auto days = [last](int64_t before) {
        return std::make_optional(std::make_pair(last - before, last));
    };
    const auto months = [&today, last](int before) {
        // Only the year and month of the shifted date are used, so a shortened day does no harm:
        // 31 May less 3 months is the end of February, and the range starts on 1 February.
        const QDate first = today.addMonths(-before);
        return std::make_optional(std::make_pair(QDate(first.year(), first.month(), 1).toJulianDay(), last));
    };
    if (key == QLatin1String("t")) {
        return days(0);
    }
    if (key == QLatin1String("3d")) {
        return days(3);
    }
    if (key == QLatin1String("7d")) {
        return days(7);
    }
    if (key == QLatin1String("30d")) {
        return days(30);
    }
    if (key == QLatin1String("3m")) {
        return months(3);
    }
    if (key == QLatin1String("5m")) {
        return months(5);
    }
    return std::nullopt;
}

std::span<const DateChoice> DateChoices() {
    return kDateChoices;
}

// Null for an unknown key, so the result must be checked before use.
const DateChoice* FindDateChoice(const QString& key) {
    for (const DateChoice& choice : kDateChoices) {
        if (key == QLatin1String(choice.key)) {
            return &choice;
        }
    }
    return nullptr;
}

QList<QDate> DateWiseDays(const DateChoice& choice, const QDate& today) {
    QList<QDate> days;
    // Each date is shifted from today, not from the one before it, so a short month does not
    // affect the others: from 31 March, one month back is the end of February and two back is 31
    // January. Any unit besides "d" and "m" counts as years.
    for (int k = -choice.before; k <= 0; ++k) {
        if (std::strcmp(choice.unit, "d") == 0) {
            days.append(today.addDays(k));
        } else if (std::strcmp(choice.unit, "m") == 0) {
            days.append(today.addMonths(k));
        } else {
            days.append(today.addYears(k));
        }
    }
    return days;
}

} // namespace StatPeriods
