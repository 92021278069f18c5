#pragma once

#include "stats/ScoreRecord.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <cstdint>

// The figures the statistics show beside the totals. A count of 0 games, or a total time of 0
// seconds, divides by 1. Per-game and per-hour figures are cut toward zero; the time per game and
// the percentages round halves to even.
namespace StatFigures {

int64_t MovesPerGame(const StatTotals& t);
int64_t ScorePerGame(const StatTotals& t);
// The average seconds of a game, as h:mm:ss.
QString TimePerGame(const StatTotals& t);
int64_t GamesPerHour(const StatTotals& t);
int64_t MovesPerHour(const StatTotals& t);
int64_t ScorePerHour(const StatTotals& t);
// Won in percent of played, rounded to hundredths and shown with up to two decimals ("33.33",
// "50", "12.5"), without the "%".
QString WinningPercentage(const StatTotals& t, const QLocale& locale = QLocale());
// The per-game list's figure, with its "%": the same hundredths.
QString GamePercentage(const StatTotals& t, const QLocale& locale = QLocale());
// The per-player list's figure, with its "%": the share is rounded to hundredths before it
// becomes a percentage, so it is always whole ("33%").
QString PlayerPercentage(const StatTotals& t);
// What the charts show of a total score: a negative sum shows as 0.
int32_t ChartScore(const StatTotals& t);

// The thirteen lines of the general summary, "Games Played : 3" to "Winning Percentage : 33.33%".
QStringList SummaryLines(const StatTotals& t, const QLocale& locale = QLocale());

} // namespace StatFigures
