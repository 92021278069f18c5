#pragma once

#include <cstdint>
#include <vector>

class cGames;

// How a game's deal lays out its tableau, worked out from the definition alone. The engine deals by
// this plan and the rules pages describe it, so the two can never tell different stories.

// One card of the tableau deal: the next stock card goes to (pile, pos).
struct TableauStep {
    int16_t pile = 0;
    int16_t pos = 0;
    bool faceDown = false;
    bool operator==(const TableauStep&) const = default;
};

struct TableauDeal {
    // In dealing order; the deal stops at the first step the stock has no card for.
    std::vector<TableauStep> steps;
    // Afterwards every pile's top card is turned face up.
    bool turnTopsUp = false;
    // Instead of steps: every stock card goes face up onto a pile picked at random by the deal's
    // generator, so the piles' heights depend on the game number.
    bool randomPiles = false;
};

// As many piles of an area as a deal ever uses.
inline constexpr int kMaxDealPiles = 21;

// The tableau deal of the game loaded in `games`, by its deal pattern (`HomeType`). The shaped
// patterns (the cone and the V) lay their cards on nine piles; a definition with fewer piles gets
// the part of the shape that lies on its own piles, so no card is ever dealt to a pile the game
// does not have.
TableauDeal PlanTableauDeal(const cGames& games);

// What the whole deal puts where, in numbers: the help's summary of the deal.
struct DealPlan {
    struct Pile {
        int cards = 0;
        int faceDown = 0;
        bool operator==(const Pile&) const = default;
    };
    // One entry per tableau pile; empty when the piles' heights are left to chance.
    std::vector<Pile> piles;
    bool randomPiles = false;
    int tableauCards = 0;
    int foundationCards = 0; // placed on the foundations before anything else is dealt
    int reserveCards = 0;
    int stockCards = 0;
};
DealPlan PlanDeal(const cGames& games);
