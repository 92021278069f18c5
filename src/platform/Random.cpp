/*
 * Turns a double seed into a 64-bit state and steps it to draw floats; the order of the calls
 * decides each result.
 */
#include "platform/Random.h"

#include <bit>
#include <cmath>

namespace {

constexpr uint64_t kResetSalt = 0x6A09E667F3BCC909ULL;
constexpr uint64_t kReseedSalt = 0xBB67AE8584CAA73BULL;
constexpr uint64_t kStep = 0x9E3779B97F4A7C15ULL;

// Every step can be undone modulo 2^64 (the multipliers are odd), so different inputs never give
// the same output.
uint64_t Mix(uint64_t z) {
    z ^= z >> 30;
    z *= 0xBF58476D1CE4E5B9ULL;
    z ^= z >> 27;
    z *= 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return z;
}

uint64_t Key(double x) {
    if (std::isnan(x)) {
        return 0x7FF8000000000000ULL;
    }
    if (x == 0.0) {
        return 0;
    }
    return std::bit_cast<uint64_t>(x);
}

} // namespace

void RandomGenerator::Reset(double seed) {
    m_state = Mix(Key(seed) ^ kResetSalt);
}

void RandomGenerator::Reseed(double seed) {
    m_state = Mix(m_state ^ Mix(Key(seed) + kReseedSalt));
}

float RandomGenerator::Next() {
    m_state += kStep;
    const auto bits = static_cast<uint32_t>(Mix(m_state) >> 40);
    return static_cast<float>(bits) * 0x1p-24f;
}
