/*
 * Turns a range index into the bound for random numbers and into the limit and texts for typed
 * ones. Both sides rest on Limit(), but the typed side first brings the index into 1 to 15, so its
 * largest number is at least 9.
 */
#include "select/NumberRange.h"

#include "platform/Random.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace NumberRange {

namespace {

int ChooserIndex(int rangeIndex) {
    return std::clamp(rangeIndex, 1, kLargestRangeIndex);
}

} // namespace

double Limit(int rangeIndex) {
    if (rangeIndex < 1) {
        return 0;
    }
    return std::pow(10.0, std::min(rangeIndex, kLargestRangeIndex));
}

GameNumber FromDraw(double r, int rangeIndex) {
    const double number = std::floor(Limit(rangeIndex) * r);
    // With index 3 the bound is 1000: r = 0.5 gives 500, and r = 0.0004 gives 0, which becomes 1.
    return GameNumber::FromNumber(number < 1 ? 1 : number);
}

GameNumber Draw(RandomGenerator& random, int rangeIndex, double seed) {
    random.Reseed(seed);
    return FromDraw(static_cast<double>(random.Next()), rangeIndex);
}

double Largest(int rangeIndex) {
    return Limit(ChooserIndex(rangeIndex)) - 1;
}

QString LargestText(int rangeIndex) {
    QLocale locale;
    // Clearing OmitGroupSeparator keeps the thousands separated even where the default locale
    // leaves them out.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(static_cast<qlonglong>(Largest(rangeIndex)));
}

QString RangeText(int rangeIndex) {
    return QStringLiteral("0 and ") + LargestText(rangeIndex);
}

QString RefusalText(int rangeIndex) {
    return QStringLiteral("Please enter a number between ") + RangeText(rangeIndex);
}

bool Accepts(const QString& typed, int rangeIndex) {
    const std::optional<GameNumber> number = GameNumber::FromText(typed);
    if (!number) {
        return false;
    }
    const auto value = static_cast<float>(number->Value());
    // Both ends are excluded: with index 1 the largest is 9, so 8 is accepted and 9 is not.
    return value > 0.0F && value < static_cast<float>(Largest(rangeIndex));
}

} // namespace NumberRange
