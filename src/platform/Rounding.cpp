/*
 * Rounds a double to the nearest integer, ties to even, and clamps wide integers to 16 bits.
 */
#include "platform/Rounding.h"

#include <cmath>
#include <limits>

int64_t RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    auto result = static_cast<int64_t>(floor);
    // -2.5 has floor -3 and fraction 0.5; -3 % 2 is -1, not 0, so the result is -2.
    if (fraction > 0.5 || (fraction == 0.5 && result % 2 != 0)) {
        ++result;
    }
    return result;
}

int16_t SaturateInt16(int64_t value) {
    if (value > std::numeric_limits<int16_t>::max()) {
        return std::numeric_limits<int16_t>::max();
    }
    if (value < std::numeric_limits<int16_t>::min()) {
        return std::numeric_limits<int16_t>::min();
    }
    return static_cast<int16_t>(value);
}
