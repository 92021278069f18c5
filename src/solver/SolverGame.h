#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class cEngine;
class cGames;

// One action of the player, as the table and `silkrow-tool play` know them: a card (with the cards
// lying on it) taken from a place and dropped on a pile, a press on the stock, or a click on the
// empty stock slot. Everything that follows by itself (complete runs leaving, cards playing to the
// foundations, uncovered cards turning) is part of the action.
struct SolverMove {
    enum Kind : uint8_t { Drag = 0, Stock = 1, Slot = 2 };
    uint8_t kind = Drag;
    uint8_t sCell = 0;
    uint8_t sPile = 0;
    uint8_t sPos = 0;
    uint8_t dCell = 0;
    uint8_t dPile = 0;

    uint32_t Pack() const {
        return uint32_t{kind} | uint32_t{sCell} << 2 | uint32_t{sPile} << 5 | uint32_t{sPos} << 10 |
               uint32_t{dCell} << 17 | uint32_t{dPile} << 20;
    }
    static SolverMove Unpack(uint32_t packed) {
        SolverMove m;
        m.kind = static_cast<uint8_t>(packed & 3u);
        m.sCell = static_cast<uint8_t>(packed >> 2 & 7u);
        m.sPile = static_cast<uint8_t>(packed >> 5 & 31u);
        m.sPos = static_cast<uint8_t>(packed >> 10 & 127u);
        m.dCell = static_cast<uint8_t>(packed >> 17 & 7u);
        m.dPile = static_cast<uint8_t>(packed >> 20 & 31u);
        return m;
    }
    bool operator==(const SolverMove&) const = default;
};

// A game as the solver plays it: how many piles each area has and every rule the engine applies,
// turned into tables by asking the engine's own rule predicates once for every pair of cards. The
// searches never look at cGames again, so they run on any thread.
class SolverGame {
public:
    static constexpr int MaxCards = 104;
    static constexpr int MaxTableau = 18;
    static constexpr int MaxGoal = 8;
    static constexpr int MaxReserve = 10;
    static constexpr int MaxPiles = MaxTableau + MaxGoal + MaxReserve + 2;
    static constexpr int EmptyTop = MaxCards; // the "top card" of an empty pile in the tables

    // The rules of the game loaded in `games` with the cards the engine dealt. `autoPlay` is the
    // player's option of automatic play to the foundations. False when the game lies outside what
    // the solver models (more piles or cards than the catalogue ever uses).
    bool Load(const cGames& games, const cEngine& engine, bool autoPlay);

    int Cards() const { return m_cards; }
    int Tableau() const { return m_tableau; }
    int Goals() const { return m_goals; }         // foundation piles that hold cards (runs may go past
    int GoalDrops() const { return m_goalDrops; } // the ones that take drops: GoalDrops <= Goals)
    int Reserve() const { return m_reserve; }
    int Piles() const { return m_piles; }

    // Pile numbers: the tableau first, then the foundations, the reserve, the stock and the waste.
    int GoalPile(int goal) const { return m_tableau + goal; }
    int ReservePile(int cell) const { return m_tableau + m_goals + cell; }
    int StockPile() const { return m_tableau + m_goals + m_reserve; }
    int WastePile() const { return StockPile() + 1; }
    bool IsTableau(int pile) const { return pile < m_tableau; }
    bool IsGoal(int pile) const { return pile >= m_tableau && pile < m_tableau + m_goals; }
    bool IsReserve(int pile) const { return pile >= ReservePile(0) && pile < StockPile(); }
    // The table's (cell, pile) of a pile number, and back (-1 for none).
    int CellOf(int pile) const;
    int IndexInCell(int pile) const;
    int PileOf(int cell, int index) const;

    // Card values.
    int Num(int card) const { return m_num[static_cast<size_t>(card)]; }
    int Suitpile(int card) const { return m_suitpile[static_cast<size_t>(card)]; }
    int Suit(int card) const { return m_suit[static_cast<size_t>(card)]; }

    // Rule tables. `top` is a card or EmptyTop.
    bool TableauTakes(int top, int card) const { return Bit(m_tableauTakes[static_cast<size_t>(top)], card); }
    bool GroupLink(int lower, int upper) const { return Bit(m_groupLink[static_cast<size_t>(lower)], upper); }
    bool RunLink(int above, int below) const { return Bit(m_runLink[static_cast<size_t>(above)], below); }
    bool GoalTakes(int goal, int height, int top, int card) const;
    int RunFoundation(int card) const { return m_runGoal[static_cast<size_t>(card)]; }
    // The cards that start an empty tableau pile / go on a given top card, as a bit set.
    const std::array<uint64_t, 2>& TableauTakers(int top) const {
        return m_tableauTakes[static_cast<size_t>(top)];
    }

    bool SpiderTag() const { return m_spider; }
    bool AutoPlay() const { return m_autoPlay; }
    bool MultiMove() const { return m_multiMove; }
    bool LimitedBySpace() const { return m_limited; }
    bool ReserveTakesDrops() const { return m_reserveTakes; }
    int GoalBase() const { return m_goalBase; }
    int StockType() const { return m_stockType; }
    int StockMove() const { return m_stockMove; }
    int Redeals() const { return m_redeals; }
    bool EmptyTakesAny() const { return m_emptyTakesAny; }
    // The stock deals onto the tableau piles, so piles differ by their place in the row.
    bool DealsToPiles() const { return m_stockType != 1 && m_stockMove == 2; }
    // Every foundation that takes drops builds by the same rule, so only their contents matter.
    bool GoalsAlike() const { return m_goalsAlike; }
    // A complete run may lie under other cards during play: some card may lie on a card of the
    // foundations' first rank (the tableau wraps from King to Ace, or a group may go on past it), so
    // that a run completes inside a group or gets covered.
    bool RunsCanHide() const { return m_runsCanHide; }
    // Two complete runs may go to the same foundation (a complete run goes to the foundation of the
    // card on its top), so the order they leave in shows there.
    bool RunsShareGoal() const { return m_runsShareGoal; }
    // The focused moves (GenerateMoves) are every move there is: no card lying on the card it
    // follows in a run can go anywhere else.
    bool FocusedIsWhole() const { return m_focusedIsWhole; }
    // Every card leaves the tableau in a complete run, a card that follows another lying on one
    // it follows, and in play goes only on such a card (a card following none may start an empty
    // pile). A position can then be stuck for good in a way a glance tells (SolverPosition::Stuck).
    bool StuckKnown() const { return m_stuckKnown; }
    // The cards `card` goes on in the tableau, -1 after the last (where StuckKnown holds).
    const std::array<int8_t, 4>& Places(int card) const { return m_places[static_cast<size_t>(card)]; }
    // Where StuckKnown holds and no two cards go on the same card: a move in the tableau never
    // leaves a position stuck that was not (the card moved lies on a card it follows, which no
    // other card wanted), so only the stock's deals and the first position need a look.
    bool OnlyDealsStick() const { return m_onlyDealsStick; }
    // The cards that go on `card`, -1 after the last (where StuckKnown holds).
    const std::array<int8_t, 4>& Takers(int card) const { return m_takers[static_cast<size_t>(card)]; }
    // `card` follows some card in a run.
    bool Follower(int card) const { return m_follower[static_cast<size_t>(card)]; }

private:
    void FindPlaces();
    static bool Bit(const std::array<uint64_t, 2>& set, int card) {
        return (set[static_cast<size_t>(card >> 6)] >> (card & 63) & 1u) != 0;
    }
    static void SetBit(std::array<uint64_t, 2>& set, int card) {
        set[static_cast<size_t>(card >> 6)] |= uint64_t{1} << (card & 63);
    }

    int m_cards = 0;
    int m_tableau = 0;
    int m_goals = 0;
    int m_goalDrops = 0;
    int m_reserve = 0;
    int m_piles = 0;
    std::array<uint8_t, MaxCards> m_num{};
    std::array<uint8_t, MaxCards> m_suit{};
    std::array<uint8_t, MaxCards> m_suitpile{};
    std::array<int8_t, MaxCards> m_runGoal{};
    std::array<std::array<uint64_t, 2>, MaxCards + 1> m_tableauTakes{};
    std::array<std::array<uint64_t, 2>, MaxCards> m_groupLink{};
    std::array<std::array<uint64_t, 2>, MaxCards> m_runLink{};
    // Per foundation that takes drops: what goes on each top card, and on the empty foundation.
    std::array<std::array<std::array<uint64_t, 2>, MaxCards + 1>, MaxGoal> m_goalTakes{};
    bool m_spider = false;
    bool m_autoPlay = false;
    bool m_multiMove = false;
    bool m_limited = false;
    bool m_reserveTakes = false;
    bool m_emptyTakesAny = false;
    bool m_goalsAlike = true;
    bool m_runsCanHide = false;
    bool m_runsShareGoal = false;
    bool m_focusedIsWhole = false;
    bool m_stuckKnown = false;
    bool m_onlyDealsStick = false;
    std::array<std::array<int8_t, 4>, MaxCards> m_places{};
    std::array<std::array<int8_t, 4>, MaxCards> m_takers{};
    std::array<bool, MaxCards> m_follower{};
    int m_goalBase = 0;
    int m_stockType = 0;
    int m_stockMove = 0;
    int m_redeals = -1;
};
