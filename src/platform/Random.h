#pragma once

#include <cstdint>

// The program's one pseudo-random generator. The deal shuffles with it, so a game number names the
// same deal only as long as this arithmetic stays exactly as written here: every saved game is a
// game number plus a move log, replayed on a fresh deal. Never change a constant or a step.
//
// State: one unsigned 64-bit integer s; all arithmetic is modulo 2^64, so the results are the
// same with every compiler and on every machine.
//
//   Mix(z):    z ^= z >> 30; z *= 0xBF58476D1CE4E5B9;
//              z ^= z >> 27; z *= 0x94D049BB133111EB;
//              z ^= z >> 31
//   Key(x):    the IEEE-754 binary64 bit pattern of x; -0 counts as +0 and every NaN as
//              0x7FF8000000000000, so equal numbers always give equal keys.
//
//   Reset(x):  s = Mix(Key(x) ^ 0x6A09E667F3BCC909)
//              The state follows from x alone; nothing drawn before matters any more.
//   Reseed(x): s = Mix(s ^ Mix(Key(x) + 0xBB67AE8584CAA73B))
//              The state follows from x and the current state, so reseeding with the same number
//              before every draw (as the shuffle does) still gives draws that differ.
//   Next():    s += 0x9E3779B97F4A7C15; r = (Mix(s) >> 40) * 2^-24
//              r is a single-precision value with 24 random bits, 0 <= r < 1, exactly
//              representable, so r * m is exact in double precision for any m below 2^29.
class RandomGenerator {
public:
    void Reset(double seed);
    void Reseed(double seed);
    float Next();

    // The raw state, for tests that pin the arithmetic.
    uint64_t State() const { return m_state; }

private:
    uint64_t m_state = 0;
};
