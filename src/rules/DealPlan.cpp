#include "rules/DealPlan.h"

#include "rules/Cards.h"
#include "rules/Games.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kRanks = 13;
// The cone and the V are shaped for nine piles.
constexpr int kShapePiles = 9;

// The cone (patterns 3 and 4): the highest Pos dealt on each pile, from `base` at the sides up to
// base + 4 (at most 7) in the middle.
int ConeHeight(int pile, int base) {
    static constexpr std::array<int, kShapePiles> steps{0, 1, 2, 3, 4, 3, 2, 1, 0};
    return pile == 4 ? std::min(base + 4, 7) : base + steps[static_cast<size_t>(pile)];
}

// The V (patterns 14 and 15): the highest Pos dealt on each pile, from base + 4 at the sides down
// to `base` in the middle.
int VeeHeight(int pile, int base) {
    static constexpr std::array<int, kShapePiles> steps{4, 3, 2, 1, 0, 1, 2, 3, 4};
    return base + steps[static_cast<size_t>(pile)];
}

class Planner {
public:
    explicit Planner(TableauDeal& deal) : m_deal(deal) {}
    void Deal(int pile, int pos, bool faceDown) {
        m_deal.steps.push_back({static_cast<int16_t>(pile), static_cast<int16_t>(pos), faceDown});
    }

private:
    TableauDeal& m_deal;
};

} // namespace

TableauDeal PlanTableauDeal(const cGames& g) {
    TableauDeal deal;
    Planner plan(deal);
    const int piles = std::clamp<int>(g.Piles(Area::Home), 0, kMaxDealPiles);
    const int cards = g.Cards(Area::Home);
    const int open = g.CardsOpen();
    const int pattern = g.HomeType();
    // Card c of a row-by-row deal goes to pile c mod P at Pos c div P.
    const auto rowByRow = [&](auto faceDown) {
        for (int c = 0; c < cards && piles > 0; ++c) {
            plan.Deal(c % piles, c / piles, faceDown(c / piles, c % piles, c));
        }
    };
    const int shapePiles = std::min(piles, kShapePiles);
    switch (pattern) {
    case 1:
        for (int row = 0; row < piles; ++row) {
            for (int pile = row; pile < piles; ++pile) {
                plan.Deal(pile, row, open > 0 && pile != row);
            }
        }
        deal.turnTopsUp = open > 0;
        break;
    case 3:
    case 4: {
        const int base = g.StockMove() != 0 ? 1 : 3;
        for (int pile = 0; pile < shapePiles; ++pile) {
            const int height = ConeHeight(pile, base);
            for (int pos = 0; pos <= height; ++pos) {
                plan.Deal(pile, pos, pattern == 4 && pos != height);
            }
        }
        break;
    }
    case 5:
        deal.randomPiles = piles > 0;
        break;
    case 6:
        rowByRow([](int row, int pile, int) { return row < 3 && pile < 4; });
        break;
    case 7:
        for (int row = 0; row < piles; ++row) {
            for (int pile = 0; pile < piles - row; ++pile) {
                plan.Deal(pile, row, false);
            }
        }
        break;
    case 8:
        rowByRow([](int row, int, int) { return row % 2 == 0; });
        break;
    case 9:
        rowByRow([](int, int pile, int) { return pile % 2 != 0; });
        deal.turnTopsUp = true;
        break;
    case 11:
        rowByRow([](int, int pile, int) { return pile != 4; });
        deal.turnTopsUp = true;
        break;
    case 13:
        rowByRow([](int, int pile, int) { return pile != 0 && pile != 4 && pile != 8; });
        deal.turnTopsUp = true;
        break;
    case 14:
    case 15: {
        const int base = g.StockMove() != 0 ? 0 : 3;
        for (int pile = 0; pile < shapePiles; ++pile) {
            for (int pos = 0; pos <= VeeHeight(pile, base); ++pos) {
                plan.Deal(pile, pos, pattern == 15);
            }
        }
        deal.turnTopsUp = pattern == 15;
        break;
    }
    default:
        // Patterns the catalogue does not use deal like the common one, 0.
        rowByRow([&](int, int, int c) { return open > 0 && c < cards - open; });
        break;
    }
    return deal;
}

DealPlan PlanDeal(const cGames& g) {
    DealPlan plan;
    const int total = g.TotalCards();
    if (g.GoalType() == 0 && g.Cards(Area::Goal) > 0) {
        plan.foundationCards = std::min<int>(g.Cards(Area::Goal), total / kRanks);
    }
    int stock = total - plan.foundationCards;
    if (g.Piles(Area::Res) > 0 && g.Cards(Area::Res) > 0) {
        plan.reserveCards = std::min<int>(g.Cards(Area::Res), stock);
        stock -= plan.reserveCards;
    }
    const TableauDeal tableau = PlanTableauDeal(g);
    if (tableau.randomPiles) {
        plan.randomPiles = true;
        plan.tableauCards = stock;
        return plan;
    }
    // The deal runs until the stock has no card left for the next step.
    const auto dealt = static_cast<size_t>(std::clamp<int>(stock, 0, static_cast<int>(tableau.steps.size())));
    std::vector<std::vector<bool>> piles(
        static_cast<size_t>(std::clamp<int>(g.Piles(Area::Home), 0, kMaxDealPiles)));
    for (size_t i = 0; i < dealt; ++i) {
        const TableauStep& step = tableau.steps[i];
        piles[static_cast<size_t>(step.pile)].push_back(step.faceDown);
    }
    if (tableau.turnTopsUp) {
        for (auto& pile : piles) {
            if (!pile.empty()) {
                pile.back() = false;
            }
        }
    }
    for (const auto& pile : piles) {
        plan.piles.push_back(
            {static_cast<int>(pile.size()), static_cast<int>(std::count(pile.begin(), pile.end(), true))});
    }
    plan.tableauCards = static_cast<int>(dealt);
    plan.stockCards = stock - plan.tableauCards;
    return plan;
}
