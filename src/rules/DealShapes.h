#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

// The shaped deal patterns lay their cards on nine piles whatever the game's pile count.
namespace DealShape {

inline constexpr int Piles = 9;

// The cone (patterns 3 and 4): the highest Pos dealt on each pile, from `base` at the sides up to
// base + 4 (at most 7) in the middle.
inline int ConeHeight(int pile, int base) {
    static constexpr std::array<int, Piles> steps{0, 1, 2, 3, 4, 3, 2, 1, 0};
    return pile == 4 ? std::min(base + 4, 7) : base + steps[static_cast<size_t>(pile)];
}

// The V (patterns 14 and 15): the highest Pos dealt on each pile, from base + 4 at the sides down
// to `base` in the middle.
inline int VeeHeight(int pile, int base) {
    static constexpr std::array<int, Piles> steps{4, 3, 2, 1, 0, 1, 2, 3, 4};
    return base + steps[static_cast<size_t>(pile)];
}

} // namespace DealShape
