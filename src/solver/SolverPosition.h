#pragma once

#include "solver/SolverGame.h"

#include <array>
#include <cstddef>
#include <cstdint>

class cEngine;
class cGames;

// A 128-bit position key. Two keys are equal only when the positions are, unless two independent
// 64-bit hashes collide at once.
struct SolverKey {
    uint64_t a = 0;
    uint64_t b = 0;
    bool operator==(const SolverKey&) const = default;
};

// A position in a compact form: the cards of every pile packed one after another in pile order,
// the face-down cards as a bit set, and the redeals made. It keeps its key up to date as cards
// move. Moves are made exactly as the engine makes them, automatic moves included, so that every
// line of play the solver finds is one the engine plays the same way.
class SolverPosition {
public:
    // The engine's position. False when a card lies where the solver has no pile for it.
    bool Load(const SolverGame& game, const cEngine& engine, const cGames& games);

    int Len(int pile) const { return m_len[static_cast<size_t>(pile)]; }
    int Card(int pile, int index) const {
        return m_cards[static_cast<size_t>(m_start[static_cast<size_t>(pile)] + index)];
    }
    int Top(int pile) const { return Card(pile, Len(pile) - 1); }
    bool FaceDown(int card) const {
        return (m_down[static_cast<size_t>(card >> 6)] >> (card & 63) & 1u) != 0;
    }
    int RedealsComp() const { return m_redealsComp; }
    int StockNum() const { return m_stockNum; }
    int GoalCards(const SolverGame& game) const;
    bool Won(const SolverGame& game) const { return GoalCards(game) == game.Cards(); }
    // No play from here can win, as some card that must move never can (a card that lies on none
    // it follows must go on one, and the card lying on that one must go first; cards that only
    // wait on each other never go). Only where the game's StuckKnown holds; false tells nothing.
    bool Stuck(const SolverGame& game) const { return game.StuckKnown() && CardsStuck(game); }

    // Whether a pile's order on the table still matters. It does while the stock deals onto the
    // piles, and where a complete run may lie buried in the tableau and runs share foundations (two
    // runs could then leave at once, in the order of their piles, onto one foundation). Otherwise
    // piles that trade places make the same position.
    bool PileOrderMatters(const SolverGame& game) const;

    // Makes a move that the move generator offered (see SolverMoves), with all that follows.
    void Apply(const SolverGame& game, const SolverMove& move);

    // False while moves that need no decision wait to be made: a freshly dealt position, where
    // they wait for the player's first move, whatever it is.
    bool Settled() const { return m_settled; }

    SolverKey Key() const { return m_key; }

    // A copy in as few bytes as the game needs, for the searches' node stores.
    static size_t PackedSize(const SolverGame& game);
    void Pack(const SolverGame& game, uint8_t* out) const;
    void Unpack(const SolverGame& game, const uint8_t* in);

private:
    void SetFace(int card, bool down);
    // The engine's MoveCard for `count` cards off the top of `from`: the uncovered card turns, the
    // cards go face up (face down for a redeal), and unless it is a redeal the automatic moves run.
    void MoveTop(const SolverGame& game, int from, int count, int to, bool redeal = false);
    void Transfer(int from, int count, int to);
    void AutoMoves(const SolverGame& game);
    void RemoveCompletedRuns(const SolverGame& game);
    bool CompleteRunOnTop(const SolverGame& game, int pile) const;
    bool AutoPlayCard(const SolverGame& game, int pile);

    // The key sums a term for every card: the card, its face and what it lies on (the card beneath,
    // or the bottom of its pile, which names the pile only where the pile's place matters). The
    // cards' links make the piles; a move changes the links of one card and the faces of a few.
    int Beneath(const SolverGame& game, int pile, int index) const;
    int Bottom(const SolverGame& game, int pile) const;
    void AddTerm(int card, int beneath, bool down, bool add);
    void RebuildKey(const SolverGame& game);
    void RebuildBottoms(const SolverGame& game, bool orderMatters);
    SolverKey CountersTerm() const;

    std::array<uint8_t, SolverGame::MaxCards> m_cards{};
    std::array<uint8_t, SolverGame::MaxPiles> m_start{};
    std::array<uint8_t, SolverGame::MaxPiles> m_len{};
    std::array<uint64_t, 2> m_down{};
    int16_t m_redealsComp = 0;
    int16_t m_stockNum = 0;
    bool HasBuriedRun(const SolverGame& game) const;
    bool CardsStuck(const SolverGame& game) const;

    bool m_orderMatters = true;
    bool m_buriedRun = false;
    bool m_settled = true;
    SolverKey m_key;
};
