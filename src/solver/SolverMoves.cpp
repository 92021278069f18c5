#include "solver/SolverMoves.h"

#include "engine/Engine.h"
#include "solver/SolverPosition.h"

#include <array>
#include <bit>

namespace {

SolverMove Drag(const SolverGame& game, int from, int pos, int to) {
    SolverMove m;
    m.kind = SolverMove::Drag;
    m.sCell = static_cast<uint8_t>(game.CellOf(from));
    m.sPile = static_cast<uint8_t>(game.IndexInCell(from));
    m.sPos = static_cast<uint8_t>(pos);
    m.dCell = static_cast<uint8_t>(game.CellOf(to));
    m.dPile = static_cast<uint8_t>(game.IndexInCell(to));
    return m;
}

} // namespace

void GenerateMoves(const SolverGame& game, const SolverPosition& position, std::vector<SolverMove>& out,
                   bool focused, bool everyPlace) {
    out.clear();
    const int tableau = game.Tableau();
    const bool orderMatters = everyPlace || position.PileOrderMatters(game);

    // The empty tableau piles, and the piles whose top card takes each card, one bit per pile,
    // from the cards each top takes: a few bits to set rather than every pile to ask for every card.
    static_assert(SolverGame::MaxTableau <= 32);
    std::array<uint32_t, SolverGame::MaxCards> takenBy{};
    uint32_t emptyPiles = 0;
    for (int pile = 0; pile < tableau; ++pile) {
        if (position.Len(pile) == 0) {
            emptyPiles |= 1u << pile;
            continue;
        }
        const std::array<uint64_t, 2>& takers = game.TableauTakers(position.Top(pile));
        for (size_t word = 0; word < takers.size(); ++word) {
            for (uint64_t bits = takers[word]; bits != 0; bits &= bits - 1) {
                takenBy[word * 64 + static_cast<size_t>(std::countr_zero(bits))] |= 1u << pile;
            }
        }
    }
    const int emptyTableau = std::popcount(emptyPiles);
    const int firstEmpty = emptyPiles != 0 ? std::countr_zero(emptyPiles) : -1;
    int emptyReserve = 0;
    int firstFreeCell = -1;
    for (int cell = 0; cell < game.Reserve(); ++cell) {
        if (position.Len(game.ReservePile(cell)) == 0) {
            ++emptyReserve;
            if (firstFreeCell < 0) {
                firstFreeCell = game.ReservePile(cell);
            }
        }
    }
    const int groupLimit =
        game.LimitedBySpace() ? cEngine::MultiMoveLimitFor(emptyTableau, emptyReserve) : 1 << 20;

    // Where the card at (from, pos) may go, with the cards lying on it.
    // `mixed`: the cards lying on it do not all follow one another as in a complete run.
    const auto targets = [&](int from, int pos, bool mixed) {
        const int card = position.Card(from, pos);
        if (focused && game.IsTableau(from) && pos > 0) {
            const int beneath = position.Card(from, pos - 1);
            if (!position.FaceDown(beneath) && game.RunLink(card, beneath)) {
                return;
            }
        }
        const bool single = pos == position.Len(from) - 1;
        const bool fromTableau = game.IsTableau(from);
        uint32_t places = takenBy[static_cast<size_t>(card)];
        if (game.TableauTakes(SolverGame::EmptyTop, card)) {
            places |= emptyPiles;
        }
        if (fromTableau) {
            places &= ~(1u << from);
        }
        for (; places != 0; places &= places - 1) {
            const int to = std::countr_zero(places);
            if (position.Len(to) == 0) {
                // A pile moved whole onto an empty pile, or a card put on a second empty pile,
                // gives a position that differs only in the piles' places.
                if (!orderMatters && (to != firstEmpty || (fromTableau && pos == 0 && position.Settled()))) {
                    continue;
                }
            } else if (focused && mixed && !game.RunLink(card, position.Top(to))) {
                // A mixed group moved onto a card it does not follow as in a complete run only
                // shuffles cards that will have to be split again.
                continue;
            }
            out.push_back(Drag(game, from, pos, to));
        }
        if (!single) {
            return;
        }
        // A card going from one free cell to another changes nothing, unless the moves that need
        // no decision still wait for the player's first move: then it is the move that makes them.
        if (firstFreeCell >= 0 && game.ReserveTakesDrops() &&
            (!game.IsReserve(from) || !position.Settled() || everyPlace)) {
            out.push_back(Drag(game, from, pos, firstFreeCell));
        }
        if (!game.SpiderTag()) {
            for (int goal = 0; goal < game.GoalDrops(); ++goal) {
                const int to = game.GoalPile(goal);
                const int height = position.Len(to);
                if (to != from &&
                    game.GoalTakes(goal, height, height > 0 ? position.Top(to) : SolverGame::EmptyTop,
                                   card)) {
                    out.push_back(Drag(game, from, pos, to));
                }
            }
        }
    };

    for (int pile = 0; pile < tableau; ++pile) {
        const int len = position.Len(pile);
        if (len == 0) {
            continue;
        }
        // The top card comes away whatever its face; a card lower down brings the cards on it
        // when it is face up and they form a group the game lets move together.
        targets(pile, len - 1, false);
        if (!game.MultiMove()) {
            continue;
        }
        bool mixed = false;
        for (int pos = len - 2; pos >= 0; --pos) {
            const int lower = position.Card(pile, pos);
            const int upper = position.Card(pile, pos + 1);
            if (!game.GroupLink(lower, upper) || len - 1 - pos > groupLimit) {
                break;
            }
            mixed = mixed || !game.RunLink(upper, lower);
            if (!position.FaceDown(lower)) {
                targets(pile, pos, mixed);
            }
        }
    }
    for (int goal = 0; goal < game.Goals(); ++goal) {
        const int pile = game.GoalPile(goal);
        if (position.Len(pile) > 0) {
            targets(pile, position.Len(pile) - 1, false);
        }
    }
    for (int cell = 0; cell < game.Reserve(); ++cell) {
        const int pile = game.ReservePile(cell);
        if (position.Len(pile) > 0) {
            targets(pile, position.Len(pile) - 1, false);
        }
    }
    const int waste = game.WastePile();
    if (position.Len(waste) > 0) {
        targets(waste, position.Len(waste) - 1, false);
    }
    const int stock = game.StockPile();
    if (position.Len(stock) > 0) {
        if (game.StockType() == 1) {
            targets(stock, position.Len(stock) - 1, false);
        } else {
            SolverMove m;
            m.kind = SolverMove::Stock;
            out.push_back(m);
        }
    } else if (position.Len(waste) > 0 && position.StockNum() == 2 &&
               (game.Redeals() == -1 || position.RedealsComp() < game.Redeals())) {
        // A redeal of an empty waste would change nothing but the count of redeals left.
        SolverMove m;
        m.kind = SolverMove::Slot;
        out.push_back(m);
    }
}

QString PlayCommand(const SolverMove& move) {
    switch (move.kind) {
    case SolverMove::Stock:
        return QStringLiteral("stock");
    case SolverMove::Slot:
        return QStringLiteral("slot");
    default:
        return QStringLiteral("move %1 %2 %3 %4 %5")
            .arg(move.sCell)
            .arg(move.sPile)
            .arg(move.sPos)
            .arg(move.dCell)
            .arg(move.dPile);
    }
}

bool OnlyTradesPlaces(const SolverGame& game, const SolverPosition& position, const SolverMove& move) {
    if (move.kind != SolverMove::Drag || move.sPos != 0) {
        return false;
    }
    const int from = game.PileOf(move.sCell, move.sPile);
    const int to = game.PileOf(move.dCell, move.dPile);
    return game.IsTableau(from) && game.IsTableau(to) && position.Len(to) == 0;
}
