/*
 * Holds a solver position as one packed row of cards with pile lengths and face bits, and plays
 * moves on it by the rule tables of SolverGame. Load copies the engine's deal; from then on Apply
 * routes each action through MoveTop, which corrects the key term by term, shifts the cards with
 * Transfer and lets AutoMoves call it again for whatever follows by itself. The key is kept equal
 * to what RebuildKey would compute from scratch, so a step that changes a card's face, what it
 * lies on, a counter or m_orderMatters must change the key too. Pack and Unpack carry all of this
 * through a flat byte buffer.
 */
#include "solver/SolverPosition.h"

#include "engine/Engine.h"
#include "rules/Games.h"

#include <cstring>

namespace {

constexpr int kRunLength = 13;

// Shifted xors and odd multipliers can each be undone, so two different inputs never give the same
// output. The term tables and the counters both draw on this.
uint64_t Mix(uint64_t z) {
    z ^= z >> 30;
    z *= 0xBF58476D1CE4E5B9ULL;
    z ^= z >> 27;
    z *= 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return z;
}

constexpr uint64_t kCountersSalt = 0x3F84D5B5B5470917ULL;

// What a card may lie on besides a card: the bottom of a pile. Tableau piles and foundations have
// one bottom each for when their place matters and one they share for when it does not.
constexpr int kBottomTableau = SolverGame::MaxCards; // + pile
// Cards take 0 to 103, so the bottoms follow on from 104: tableau piles 104 to 121, the shared
// tableau bottom 122, foundations 123 to 130, their shared bottom 131, then reserve 132, stock 133
// and waste 134. The tables therefore need 135 entries.
constexpr int kBottomTableauAlike = kBottomTableau + SolverGame::MaxTableau;
constexpr int kBottomGoal = kBottomTableauAlike + 1; // + foundation
constexpr int kBottomGoalAlike = kBottomGoal + SolverGame::MaxGoal;
constexpr int kBottomReserve = kBottomGoalAlike + 1;
constexpr int kBottomStock = kBottomReserve + 1;
constexpr int kBottomWaste = kBottomStock + 1;
constexpr int kBeneathCount = kBottomWaste + 1;

// A card's term is a random number for the card and its face times a random number for what it
// lies on, in each of two independent lanes; the tables stay in the first-level cache.
struct TermTables {
    std::array<uint64_t, 2 * SolverGame::MaxCards> cardA{};
    std::array<uint64_t, 2 * SolverGame::MaxCards> cardB{};
    std::array<uint64_t, kBeneathCount> beneathA{};
    std::array<uint64_t, kBeneathCount> beneathB{};
    TermTables() {
        // The seed is fixed, so a position gets the same key in every run. Changing the seed or
        // the order of the draws changes every key.
        uint64_t seed = 0x6A09E667F3BCC908ULL;
        const auto next = [&] {
            seed += 0x9E3779B97F4A7C15ULL;
            return Mix(seed);
        };
        for (size_t i = 0; i < cardA.size(); ++i) {
            cardA[i] = next();
            cardB[i] = next();
        }
        for (size_t i = 0; i < beneathA.size(); ++i) {
            beneathA[i] = next();
            beneathB[i] = next();
        }
    }
};
const TermTables kTerms;

} // namespace

// Goes by the stored m_orderMatters and not by a fresh PileOrderMatters, because a term can be
// taken out only with the same bottom it was put in with. While order matters, a card at the
// bottom of tableau pile 3 lies on 107; otherwise it lies on 122 in whichever pile it is, and
// swapping two piles leaves the key unchanged.
int SolverPosition::Bottom(const SolverGame& game, int pile) const {
    switch (game.CellOf(pile)) {
    case Area::Home:
        return m_orderMatters ? kBottomTableau + pile : kBottomTableauAlike;
    case Area::Goal:
        return game.SpiderTag() || !game.GoalsAlike() ? kBottomGoal + (pile - game.GoalPile(0))
                                                      : kBottomGoalAlike;
    case Area::Res:
        return kBottomReserve;
    case Area::Stock:
        return kBottomStock;
    default:
        return kBottomWaste;
    }
}

int SolverPosition::Beneath(const SolverGame& game, int pile, int index) const {
    return index > 0 ? Card(pile, index - 1) : Bottom(game, pile);
}

// Sums wrap modulo 2^64, so subtracting a term undoes its addition exactly and the order of the
// changes is of no account. The caller must pass the face and the card beneath as they were when
// the term went in.
void SolverPosition::AddTerm(int card, int beneath, bool down, bool add) {
    // Each card has two neighbouring entries, face up first: card 5 uses entry 10 face up and 11
    // face down.
    const auto c = static_cast<size_t>(card * 2 + (down ? 1 : 0));
    const auto b = static_cast<size_t>(beneath);
    const uint64_t a = kTerms.cardA[c] * kTerms.beneathA[b];
    const uint64_t bb = kTerms.cardB[c] * kTerms.beneathB[b];
    if (add) {
        m_key.a += a;
        m_key.b += bb;
    } else {
        m_key.a -= a;
        m_key.b -= bb;
    }
}

// Both counters are cut to 16 bits first, so a negative one cannot spill into the other: one
// redeal and a stock number of 2 give 65538.
SolverKey SolverPosition::CountersTerm() const {
    const uint64_t counters =
        static_cast<uint64_t>(static_cast<uint16_t>(m_redealsComp)) << 16 | static_cast<uint16_t>(m_stockNum);
    return {Mix(kCountersSalt ^ counters), Mix(kCountersSalt + counters)};
}

void SolverPosition::RebuildKey(const SolverGame& game) {
    // Must come before the terms are added, since Bottom reads the flag.
    m_orderMatters = PileOrderMatters(game);
    m_key = CountersTerm();
    for (int pile = 0; pile < game.Piles(); ++pile) {
        for (int i = 0; i < Len(pile); ++i) {
            const int card = Card(pile, i);
            AddTerm(card, Beneath(game, pile, i), FaceDown(card), true);
        }
    }
}

// Only the lowest card of each tableau pile has a term that depends on the flag, so only those are
// exchanged. On entry m_orderMatters must still hold the old value, or the first loop would
// subtract terms that were never added.
void SolverPosition::RebuildBottoms(const SolverGame& game, bool orderMatters) {
    for (int pile = 0; pile < game.Tableau(); ++pile) {
        if (Len(pile) > 0) {
            AddTerm(Card(pile, 0), Bottom(game, pile), FaceDown(Card(pile, 0)), false);
        }
    }
    m_orderMatters = orderMatters;
    for (int pile = 0; pile < game.Tableau(); ++pile) {
        if (Len(pile) > 0) {
            AddTerm(Card(pile, 0), Bottom(game, pile), FaceDown(Card(pile, 0)), true);
        }
    }
}

// Lays the piles end to end in pile number order, the layout that Transfer and Unpack count on.
// After a false return the position is only partly filled and must not be used.
bool SolverPosition::Load(const SolverGame& game, const cEngine& engine, const cGames& games) {
    m_len.fill(0);
    m_down = {0, 0};
    int placed = 0;
    int next = 0;
    for (int pile = 0; pile < game.Piles(); ++pile) {
        m_start[static_cast<size_t>(pile)] = static_cast<uint8_t>(next);
        const int cell = game.CellOf(pile);
        const int index = game.IndexInCell(pile);
        const int top = engine.GetTop(cell, index);
        for (int pos = 0; pos <= top; ++pos) {
            const int card = engine.GetPicID(cell, index, pos);
            if (card < 0 || card >= game.Cards() || next >= game.Cards()) {
                return false; // a gap, or more cards than the game has
            }
            m_cards[static_cast<size_t>(next++)] = static_cast<uint8_t>(card);
            if (engine.Card(card).IsFaceDown()) {
                m_down[static_cast<size_t>(card >> 6)] |= uint64_t{1} << (card & 63);
            }
        }
        m_len[static_cast<size_t>(pile)] = static_cast<uint8_t>(top + 1);
        placed += top + 1;
    }
    if (placed != game.Cards()) {
        return false; // a card lies on a pile the solver does not know
    }
    m_redealsComp = engine.RedealsComp();
    m_stockNum = games.StockNum();

    // A complete run under other cards could leave at the same moment as another one.
    m_buriedRun = HasBuriedRun(game);
    // Comes after m_buriedRun is set, because PileOrderMatters reads that flag.
    RebuildKey(game);
    // The automatic moves are tried on a copy: if its key stays the same, none were waiting. The
    // position itself keeps the cards as dealt, since those moves belong to the player's first
    // action.
    SolverPosition settled = *this;
    settled.AutoMoves(game);
    m_settled = settled.Key() == m_key;
    return true;
}

// Needs a game where StuckKnown holds, as Places and Takers are filled only there. True means some
// card has to move and never can; false means only that this test found no such card.
bool SolverPosition::CardsStuck(const SolverGame& game) const {
    // A card that follows another but lies on none it follows must move some time, and the first
    // time it moves it goes on one of them, which must then be on top: the card lying on that one
    // has moved before. So a card can move at all only if one of the cards it goes on is free, or
    // waits in the stock, or has a card on it that can move; cards that follow nothing may always
    // be able to. What that leaves out never moves, and a card left out that must move is stuck.
    constexpr uint8_t kStock = 0xFF; // not dealt yet, or in the waste
    // The four marks lie above the highest card number, 103, so they can share an array with
    // cards.
    constexpr uint8_t kTop = 0xFE;
    constexpr uint8_t kHome = 0xFD; // in a complete run gone home
    constexpr uint8_t kBottom = 0xFC;
    std::array<uint8_t, SolverGame::MaxCards> above; // what lies on each card
    std::array<uint8_t, SolverGame::MaxCards> beneath;
    // Whatever is not found in the stock, the waste or the tableau below keeps this mark. Entries
    // of beneath are set for tableau cards alone and must be read for no others.
    above.fill(kHome);
    for (const int pile : {game.StockPile(), game.WastePile()}) {
        for (int i = 0; i < Len(pile); ++i) {
            above[static_cast<size_t>(Card(pile, i))] = kStock;
        }
    }
    std::array<uint8_t, SolverGame::MaxCards> tableau; // the cards of the tableau, pile by pile
    size_t cards = 0;
    for (int pile = 0; pile < game.Tableau(); ++pile) {
        const int len = Len(pile);
        uint8_t below = kBottom;
        for (int i = 0; i < len; ++i) {
            const auto card = static_cast<uint8_t>(Card(pile, i));
            above[card] = kTop;
            if (below != kBottom) {
                above[below] = card;
            }
            beneath[card] = below;
            tableau[cards++] = card;
            below = card;
        }
    }
    std::array<uint8_t, SolverGame::MaxCards> open; // cards found able to move, to pass on
    size_t opened = 0;
    std::array<bool, SolverGame::MaxCards> moves{};
    for (size_t k = 0; k < cards; ++k) {
        const uint8_t card = tableau[k];
        bool can = !game.Follower(card);
        for (const int8_t place : game.Places(card)) {
            if (place < 0 || can) {
                break;
            }
            // A place counts when it is still to come from the stock or waste, or has nothing on
            // it. One covered by another card has to wait for the loop below, and one gone home is
            // no place any more.
            const uint8_t on = above[static_cast<size_t>(place)];
            can = on == kStock || on == kTop;
        }
        if (can) {
            moves[card] = true;
            open[opened++] = card;
        }
    }
    // A card that can move frees the card it lies on for the cards that go there.
    while (opened > 0) {
        // Each card is marked in moves when it is pushed and so enters the list once at most,
        // which bounds the loop and keeps it within the array.
        const uint8_t under = beneath[open[--opened]];
        if (under == kBottom) {
            continue;
        }
        for (const int8_t taker : game.Takers(under)) {
            if (taker < 0) {
                break;
            }
            // Only a card in the tableau has a place to move from.
            const auto t = static_cast<size_t>(taker);
            if (!moves[t] && above[t] != kStock && above[t] != kHome) {
                moves[t] = true;
                open[opened++] = static_cast<uint8_t>(taker);
            }
        }
    }
    for (size_t k = 0; k < cards; ++k) {
        const uint8_t card = tableau[k];
        if (moves[card] || !game.Follower(card)) {
            continue;
        }
        // Lying on a card it follows, it need not move.
        bool resting = false;
        for (const int8_t place : game.Places(card)) {
            // A card at the bottom of its pile has kBottom beneath it, which equals no place, so a
            // follower there is not at rest and has to move.
            resting = resting || (place >= 0 && place == beneath[card]);
        }
        if (!resting) {
            return true;
        }
    }
    return false;
}

// Looks for thirteen linked cards, with the foundations' first rank uppermost, that have at least
// one card on them. A run at the very top of a pile does not count, so only piles of 14 cards or
// more are searched.
bool SolverPosition::HasBuriedRun(const SolverGame& game) const {
    if (!game.SpiderTag()) {
        return false;
    }
    for (int pile = 0; pile < game.Tableau(); ++pile) {
        for (int top = kRunLength - 1; top < Len(pile) - 1; ++top) {
            int links = 0;
            // Twelve links join thirteen cards. As top is at least 12, the lowest index read is 0.
            while (links < kRunLength - 1 &&
                   game.RunLink(Card(pile, top - links), Card(pile, top - links - 1))) {
                ++links;
            }
            if (links == kRunLength - 1 && game.Num(Card(pile, top)) == game.GoalBase()) {
                return true;
            }
        }
    }
    return false;
}

int SolverPosition::GoalCards(const SolverGame& game) const {
    int total = 0;
    for (int goal = 0; goal < game.Goals(); ++goal) {
        total += Len(game.GoalPile(goal));
    }
    return total;
}

// Decides whether two positions that differ only in the places of their tableau piles get
// different keys. It does so when the order in which runs leave can show on a shared foundation,
// when the foundations build differently, or while the stock has cards left to deal onto the
// piles. The last reason ends during play, which is why Apply asks again after each action.
bool SolverPosition::PileOrderMatters(const SolverGame& game) const {
    if (((m_buriedRun || game.RunsCanHide()) && game.RunsShareGoal()) ||
        (!game.SpiderTag() && !game.GoalsAlike())) {
        return true;
    }
    return game.DealsToPiles() && Len(game.StockPile()) > 0;
}

// --- Moving cards ------------------------------------------------------------------------------

void SolverPosition::SetFace(int card, bool down) {
    // Leaves the key alone: the caller exchanges the card's term around this call.
    const uint64_t bit = uint64_t{1} << (card & 63);
    if (down) {
        m_down[static_cast<size_t>(card >> 6)] |= bit;
    } else {
        m_down[static_cast<size_t>(card >> 6)] &= ~bit;
    }
}

// Moves the top `count` cards by shifting everything between the two piles, leaving faces and key
// untouched. With piles AB, C and D, moving one card from the first to the third turns ABCD into
// ACDB, and the later starts go from 2 and 3 to 1 and 2. The piles must differ, or the length of
// the shifted block would come out negative.
void SolverPosition::Transfer(int from, int count, int to) {
    std::array<uint8_t, SolverGame::MaxCards> moving{};
    const auto f = static_cast<size_t>(from);
    const auto t = static_cast<size_t>(to);
    const int fromEnd = m_start[f] + m_len[f];
    const int toEnd = m_start[t] + m_len[t];
    std::memcpy(moving.data(), &m_cards[static_cast<size_t>(fromEnd - count)], static_cast<size_t>(count));
    if (from < to) {
        std::memmove(&m_cards[static_cast<size_t>(fromEnd - count)], &m_cards[static_cast<size_t>(fromEnd)],
                     static_cast<size_t>(toEnd - fromEnd));
        std::memcpy(&m_cards[static_cast<size_t>(toEnd - count)], moving.data(), static_cast<size_t>(count));
        // The target's own start moves down as well: its new cards go in at its end, while the gap
        // closed before it.
        for (size_t p = f + 1; p <= t; ++p) {
            m_start[p] = static_cast<uint8_t>(m_start[p] - count);
        }
    } else {
        const int fromBase = fromEnd - count;
        std::memmove(&m_cards[static_cast<size_t>(toEnd + count)], &m_cards[static_cast<size_t>(toEnd)],
                     static_cast<size_t>(fromBase - toEnd));
        std::memcpy(&m_cards[static_cast<size_t>(toEnd)], moving.data(), static_cast<size_t>(count));
        for (size_t p = t + 1; p <= f; ++p) {
            m_start[p] = static_cast<uint8_t>(m_start[p] + count);
        }
    }
    m_len[f] = static_cast<uint8_t>(m_len[f] - count);
    m_len[t] = static_cast<uint8_t>(m_len[t] + count);
}

// Every key change is made before Transfer, while the indices still describe the old layout.
// `redeal` turns the cards face down and holds back the automatic moves; otherwise they come up
// and AutoMoves runs at once. `count` must be at least 1 and no more than the pile holds.
void SolverPosition::MoveTop(const SolverGame& game, int from, int count, int to, bool redeal) {
    const int base = Len(from) - count;
    if (game.IsTableau(from) && base > 0) {
        const int below = Card(from, base - 1);
        if (FaceDown(below)) {
            const int beneath = Beneath(game, from, base - 1);
            AddTerm(below, beneath, true, false);
            AddTerm(below, beneath, false, true);
            SetFace(below, false);
        }
    }
    // The group's first card changes what it lies on; every card of it may change its face.
    const int first = Card(from, base);
    AddTerm(first, Beneath(game, from, base), FaceDown(first), false);
    AddTerm(first, Len(to) > 0 ? Top(to) : Bottom(game, to), redeal, true);
    SetFace(first, redeal);
    // Cards above the first keep their neighbour beneath, so their terms change only if the face
    // does.
    for (int i = 1; i < count; ++i) {
        const int card = Card(from, base + i);
        if (FaceDown(card) != redeal) {
            const int beneath = Card(from, base + i - 1);
            AddTerm(card, beneath, !redeal, false);
            AddTerm(card, beneath, redeal, true);
            SetFace(card, redeal);
        }
    }
    Transfer(from, count, to);
    if (!redeal) {
        AutoMoves(game);
    }
}

// One pass is enough, because each card that goes home does so through MoveTop, which starts a new
// pass from there. The recursion ends since every such move takes a card to the foundations.
// Lengths are tested right before each use, as a nested pass may have emptied a later pile.
void SolverPosition::AutoMoves(const SolverGame& game) {
    if (game.SpiderTag()) {
        RemoveCompletedRuns(game);
        return;
    }
    if (!game.AutoPlay()) {
        return;
    }
    for (int pile = 0; pile < game.Tableau(); ++pile) {
        if (Len(pile) > 0) {
            AutoPlayCard(game, pile);
        }
    }
    for (int cell = 0; cell < game.Reserve(); ++cell) {
        if (Len(game.ReservePile(cell)) > 0) {
            AutoPlayCard(game, game.ReservePile(cell));
        }
    }
    if (Len(game.WastePile()) > 0) {
        AutoPlayCard(game, game.WastePile());
    }
    if (game.StockType() == 1 && Len(game.StockPile()) > 0) {
        AutoPlayCard(game, game.StockPile());
    }
}

// The rank on top is compared first, which rejects most piles without walking the links.
bool SolverPosition::CompleteRunOnTop(const SolverGame& game, int pile) const {
    const int top = Len(pile) - 1;
    if (top < kRunLength - 1 || game.Num(Card(pile, top)) != game.GoalBase()) {
        return false;
    }
    for (int i = top; i > top - (kRunLength - 1); --i) {
        if (!game.RunLink(Card(pile, i), Card(pile, i - 1))) {
            return false;
        }
    }
    return true;
}

void SolverPosition::RemoveCompletedRuns(const SolverGame& game) {
    for (int pile = 0; pile < game.Tableau(); ++pile) {
        if (!CompleteRunOnTop(game, pile)) {
            continue;
        }
        // Read before the first card leaves, because the top card changes with each one and the
        // whole run must go to the same foundation.
        const int goal = game.RunFoundation(Top(pile));
        // Each MoveTop scans all piles again, so another complete run elsewhere leaves between two
        // cards of this one. That makes pile order visible on a shared foundation.
        for (int k = 0; k < kRunLength && Len(pile) > 0; ++k) {
            MoveTop(game, pile, 1, game.GoalPile(goal));
        }
    }
}

// The lowest numbered foundation that takes the card gets it. The pile must not be empty.
bool SolverPosition::AutoPlayCard(const SolverGame& game, int pile) {
    const int card = Top(pile);
    for (int goal = 0; goal < game.GoalDrops(); ++goal) {
        const int goalPile = game.GoalPile(goal);
        const int height = Len(goalPile);
        if (game.GoalTakes(goal, height, height > 0 ? Top(goalPile) : SolverGame::EmptyTop, card)) {
            MoveTop(game, pile, 1, goalPile);
            return true;
        }
    }
    return false;
}

// Checks no rules: the move has to be one that GenerateMoves could offer for this position.
void SolverPosition::Apply(const SolverGame& game, const SolverMove& move) {
    switch (move.kind) {
    case SolverMove::Drag: {
        const int from = game.PileOf(move.sCell, move.sPile);
        const int to = game.PileOf(move.dCell, move.dPile);
        // sPos is the index of the lowest card taken, so position 4 in a pile of 7 moves 3 cards.
        MoveTop(game, from, Len(from) - move.sPos, to);
        break;
    }
    case SolverMove::Stock:
        if (game.StockMove() == 2) {
            for (int pile = 0; pile < game.Tableau(); ++pile) {
                // Tested for each pile, as the stock can run out within a row: 3 cards left for 7
                // piles reach only the first three. Automatic moves happen after each card dealt,
                // not after the row.
                if (Len(game.StockPile()) > 0) {
                    MoveTop(game, game.StockPile(), 1, pile);
                }
            }
        } else {
            MoveTop(game, game.StockPile(), 1, game.WastePile());
        }
        break;
    case SolverMove::Slot: {
        const SolverKey was = CountersTerm();
        ++m_redealsComp;
        const int count = Len(game.WastePile());
        // Taking the waste from its top turns it over, so the card that went onto it first ends up
        // on top of the stock and is dealt first again.
        for (int i = 0; i < count; ++i) {
            MoveTop(game, game.WastePile(), 1, game.StockPile(), true);
        }
        // With 2 redeals allowed, the second sets the stock number to 1, and GenerateMoves, which
        // asks for 2, offers no further one.
        if (m_redealsComp == game.Redeals()) {
            m_stockNum = 1;
        }
        const SolverKey now = CountersTerm();
        // The difference is added rather than the key set afresh, because the moves above have
        // changed it too.
        m_key.a += now.a - was.a;
        m_key.b += now.b - was.b;
        break;
    }
    default:
        break;
    }
    m_settled = true;
    // The flag can only be cleared here, never set. Runs that get covered during play are answered
    // for by RunsCanHide in PileOrderMatters.
    if (m_buriedRun) {
        m_buriedRun = HasBuriedRun(game);
    }
    // Asked last, once the stock and m_buriedRun are up to date. Until then the moves used the old
    // flag throughout, so the bottoms can be exchanged in one go.
    const bool orderMatters = PileOrderMatters(game);
    if (m_orderMatters != orderMatters) {
        RebuildBottoms(game, orderMatters);
    }
}

// --- Packed copies -------------------------------------------------------------------------------

size_t SolverPosition::PackedSize(const SolverGame& game) {
    // One byte per card and per pile, one bit per card for its face, four bytes for counters and
    // flags, then the key: 52 cards and 13 piles take 52 + 13 + 7 + 4 = 76 bytes plus the key.
    return static_cast<size_t>(game.Cards() + game.Piles() + (game.Cards() + 7) / 8 + 4) + sizeof(SolverKey);
}

// Writes exactly PackedSize bytes. Pile starts are left out, as they follow from the lengths.
void SolverPosition::Pack(const SolverGame& game, uint8_t* out) const {
    const auto cards = static_cast<size_t>(game.Cards());
    const auto piles = static_cast<size_t>(game.Piles());
    std::memcpy(out, m_cards.data(), cards);
    out += cards;
    std::memcpy(out, m_len.data(), piles);
    out += piles;
    const size_t downBytes = (cards + 7) / 8;
    for (size_t i = 0; i < downBytes; ++i) {
        // Byte 9 comes from the second word shifted by 8, the faces of cards 72 to 79.
        out[i] = static_cast<uint8_t>(m_down[i / 8] >> (8 * (i % 8)));
    }
    out += downBytes;
    const auto redeals = static_cast<uint16_t>(m_redealsComp);
    out[0] = static_cast<uint8_t>(redeals);
    out[1] = static_cast<uint8_t>(redeals >> 8);
    out[2] = static_cast<uint8_t>(m_stockNum);
    out[3] = static_cast<uint8_t>((m_buriedRun ? 1 : 0) | (m_orderMatters ? 2 : 0) | (m_settled ? 0 : 4));
    // Copied bytewise because the buffer need not be aligned for the key at this offset.
    std::memcpy(out + 4, &m_key, sizeof(SolverKey));
}

// The game must be the one the copy was packed with, since its card and pile counts give the
// offsets.
void SolverPosition::Unpack(const SolverGame& game, const uint8_t* in) {
    const auto cards = static_cast<size_t>(game.Cards());
    const auto piles = static_cast<size_t>(game.Piles());
    std::memcpy(m_cards.data(), in, cards);
    in += cards;
    std::memcpy(m_len.data(), in, piles);
    in += piles;
    int next = 0;
    for (size_t p = 0; p < piles; ++p) {
        m_start[p] = static_cast<uint8_t>(next);
        next += m_len[p];
    }
    const size_t downBytes = (cards + 7) / 8;
    // Cleared first, because the bytes are only or-ed in and old face bits would remain.
    m_down = {0, 0};
    for (size_t i = 0; i < downBytes; ++i) {
        m_down[i / 8] |= static_cast<uint64_t>(in[i]) << (8 * (i % 8));
    }
    in += downBytes;
    m_redealsComp = static_cast<int16_t>(in[0] | in[1] << 8);
    // Passing through int8_t brings the sign back: a stored 255 reads as -1.
    m_stockNum = static_cast<int16_t>(static_cast<int8_t>(in[2]));
    m_buriedRun = (in[3] & 1) != 0;
    m_orderMatters = (in[3] & 2) != 0;
    m_settled = (in[3] & 4) == 0;
    std::memcpy(&m_key, in + 4, sizeof(SolverKey));
}
