#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>

// The calendar periods of the log's date filter and of the date-wise statistics, counted from
// "today" as the caller's clock gives it.
namespace StatPeriods {

// An item of the log's date selector.
struct LogChoice {
    const char* key; // empty for "Show All"
    const char* text;
};
// "Show Today", "Last 3 Days", ..., "Show All", in the selector's order.
std::span<const LogChoice> LogChoices();

// The first and the last calendar day a log period shows, as Julian day numbers: "t" today only,
// "3d", "7d", "30d" today and that many days before it, "3m", "5m" the current calendar month and
// that many months before it. A record dated after today is in no period. Nothing for "Show All"
// (an empty key) or an unknown key: every record is shown.
std::optional<std::pair<int64_t, int64_t>> LogDays(const QString& key, const QDate& today);

// An item of the date-wise selector: key, text, the unit of its periods ("d", "m", "yyyy"), how
// many periods before the current one it shows, and the heading of its first column.
struct DateChoice {
    const char* key;
    const char* text;
    const char* unit;
    int before;
    const char* heading;
};
// "Last 5 Days" to "Last 5 Years", in the selector's order.
std::span<const DateChoice> DateChoices();
const DateChoice* FindDateChoice(const QString& key);

// The days whose periods a date-wise choice shows, oldest first and today last: today shifted
// back by `before` units up to 0 (a month or a year back keeps the day of the month where the
// month has it).
QList<QDate> DateWiseDays(const DateChoice& choice, const QDate& today);

} // namespace StatPeriods
