#pragma once

#include "rules/GameNumber.h"

#include <QString>

class RandomGenerator;

// The range of game numbers, set by the "RangeIndex" option n: random numbers are drawn from 1 to
// 10^n - 1, and a typed number is accepted when it lies strictly between 0 and 10^n - 1.
namespace NumberRange {

// The ranges the Options offer run from 1 (numbers up to 9) to 15 (up to 999,999,999,999,999).
inline constexpr int kLargestRangeIndex = 15;

// 10^n: the bound random numbers are drawn below. An index below 1 gives 0 (every random number is
// then 1); one above the largest range counts as the largest.
double Limit(int rangeIndex);

// A random number: the integer part of Limit * r, with 0 becoming 1. `r` lies in [0, 1).
GameNumber FromDraw(double r, int rangeIndex);
// Reseeds the generator from `seed` (the clock) and draws one number.
GameNumber Draw(RandomGenerator& random, int rangeIndex, double seed);

// The largest number offered to a player who types one, 10^n - 1. The chooser only knows the
// ranges the Options offer, so an index outside them counts as the nearest one.
double Largest(int rangeIndex);
// Largest() with thousands separated ("999,999"), in the regional form.
QString LargestText(int rangeIndex);
// "0 and 999,999": the range label of the number chooser.
QString RangeText(int rangeIndex);
// "Please enter a number between 0 and 999,999".
QString RefusalText(int rangeIndex);

// A typed game number is accepted when it is a plain decimal number (a game number ends up in file
// names and list entries) whose value, read in single precision, is above 0 and below Largest().
bool Accepts(const QString& typed, int rangeIndex);

} // namespace NumberRange
