/*
 * Derives averages, hourly rates and winning percentages from one set of totals and formats those
 * shown as text. Games and Seconds supply the divisors and keep them from being zero. The
 * percentages with decimals are worked out in whole hundredths first and turned into text last, so
 * the rounding happens once. SummaryLines puts the totals and most of the derived figures together
 * as labelled lines.
 */
#include "stats/StatFigures.h"

#include "platform/Rounding.h"
#include "stats/TimeText.h"

namespace StatFigures {
namespace {

int64_t Games(const StatTotals& t) {
    return t.Played == 0 ? 1 : t.Played;
}

int64_t Seconds(const StatTotals& t) {
    // With no time recorded, 5 moves count as made in one second: 5 * 3600 / 1 = 18000 per hour.
    return t.Time == 0 ? 1 : t.Time;
}

// Exact in whole numbers: the quotient cut toward zero, as a whole-number division does.
int64_t PerHour(int64_t value, const StatTotals& t) {
    // Multiplying first keeps the precision: 7 moves in 11 seconds give 25200 / 11 = 2290, while 7
    // / 11 would already be 0. The product is 64 bits wide through the type of value.
    return value * 3600 / Seconds(t);
}

QString Hundredths(int64_t hundredths, const QLocale& locale) {
    // 3333 gives "33.33", 1250 gives "12.50" and then "12.5", 5000 gives "50.00" and then "50". At
    // most two zeros are removed, so those before the point, as in "100", stay. The point goes
    // only when no decimals are left, and by its own length, as the locale sets it.
    QString text = locale.toString(static_cast<double>(hundredths) / 100.0, 'f', 2);
    const QString point = locale.decimalPoint();
    if (text.endsWith(QLatin1Char('0'))) {
        text.chop(1);
        if (text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
        }
    }
    if (text.endsWith(point)) {
        text.chop(point.size());
    }
    return text;
}

int64_t PercentHundredths(const StatTotals& t) {
    // 1 won of 3 gives 3333.33, so 3333; 1 of 32 gives 312.5, which rounds to the even 312 and
    // shows as 3.12.
    return RoundHalfEven(static_cast<double>(t.Won) * 10000.0 / static_cast<double>(Games(t)));
}

} // namespace

int64_t MovesPerGame(const StatTotals& t) {
    return t.Moves / Games(t);
}

int64_t ScorePerGame(const StatTotals& t) {
    return t.Score / Games(t);
}

QString TimePerGame(const StatTotals& t) {
    // 125 seconds over 2 games are 62.5, rounded to the even 62 and shown as 0:01:02.
    const int64_t seconds = RoundHalfEven(static_cast<double>(t.Time) / static_cast<double>(Games(t)));
    return TimeToString(static_cast<int32_t>(seconds));
}

int64_t GamesPerHour(const StatTotals& t) {
    return PerHour(t.Played, t);
}

int64_t MovesPerHour(const StatTotals& t) {
    return PerHour(t.Moves, t);
}

int64_t ScorePerHour(const StatTotals& t) {
    return PerHour(t.Score, t);
}

QString WinningPercentage(const StatTotals& t, const QLocale& locale) {
    return Hundredths(PercentHundredths(t), locale);
}

QString GamePercentage(const StatTotals& t, const QLocale& locale) {
    return Hundredths(PercentHundredths(t), locale) + QLatin1Char('%');
}

QString PlayerPercentage(const StatTotals& t) {
    // 2 won of 3 give 67%, and 1 of 8 gives 12.5, rounded to the even 12%.
    const int64_t share = RoundHalfEven(static_cast<double>(t.Won) * 100.0 / static_cast<double>(Games(t)));
    return QString::number(share) + QLatin1Char('%');
}

int32_t ChartScore(const StatTotals& t) {
    return t.Score < 0 ? 0 : t.Score;
}

// Only the percentage follows the locale; the other numbers are written without digit grouping.
// The "%" is added here because WinningPercentage leaves it out.
QStringList SummaryLines(const StatTotals& t, const QLocale& locale) {
    return {
        QStringLiteral("Games Played : ") + QString::number(t.Played),
        QStringLiteral("Games Won : ") + QString::number(t.Won),
        QStringLiteral("Games Lost : ") + QString::number(t.Lost),
        QStringLiteral("Total Moves : ") + QString::number(t.Moves),
        QStringLiteral("Total Score : ") + QString::number(t.Score),
        QStringLiteral("Total Time : ") + TimeToString(t.Time),
        QStringLiteral("Moves Per Game : ") + QString::number(MovesPerGame(t)),
        QStringLiteral("Score Per Game : ") + QString::number(ScorePerGame(t)),
        QStringLiteral("Time Per Game : ") + TimePerGame(t),
        QStringLiteral("Games Per Hour : ") + QString::number(GamesPerHour(t)),
        QStringLiteral("Moves Per Hour : ") + QString::number(MovesPerHour(t)),
        QStringLiteral("Score Per Hour : ") + QString::number(ScorePerHour(t)),
        QStringLiteral("Winning Percentage : ") + WinningPercentage(t, locale) + QLatin1Char('%'),
    };
}

} // namespace StatFigures
