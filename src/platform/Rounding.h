#pragma once

#include <cstdint>

// Every place where the game turns a fractional value into a whole number (card positions, the
// shuffle's pick, score and percentage) rounds halves to the even neighbour, so that results are
// the same on every machine whatever the floating-point rounding mode is.
int64_t RoundHalfEven(double value);

// Narrows a value to a 16-bit field, saturating instead of wrapping so that an out-of-range
// layout value can never turn into a far-away coordinate.
int16_t SaturateInt16(int64_t value);
