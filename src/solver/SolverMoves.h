#pragma once

#include "solver/SolverGame.h"

#include <QString>
#include <vector>

class SolverPosition;

// Every action the engine accepts from the player in a position, each once. Actions that give
// the same position up to piles that nothing tells apart any more are offered once: the reserve's
// cells are alike, and so are the tableau piles once their place no longer matters (a pile moved
// whole onto an empty pile, a card put on one empty pile or another).
// `focused` leaves out moves that a good line of play hardly ever needs: a card taken off the card
// it would also lie on in a complete run, and a group that is no part of a complete run put on a
// card other than the one it would follow in such a run (an empty pile still takes it). A search
// that leaves moves out can no longer prove a deal lost. `everyPlace` offers the actions that only
// trade piles' places as well, so that an empty list means the player truly has no action left.
void GenerateMoves(const SolverGame& game, const SolverPosition& position, std::vector<SolverMove>& out,
                   bool focused = false, bool everyPlace = false);

// Whether `move` carries a whole tableau pile onto an empty one: the two piles only trade places.
// Where the stock still deals onto the piles that changes where its cards fall, so the searches
// keep such moves, but a hint that offers one shows the player nothing done.
bool OnlyTradesPlaces(const SolverGame& game, const SolverPosition& position, const SolverMove& move);

// The action as a command of `silkrow-tool play`: "move SCELL SPILE SPOS DCELL DPILE", "stock" or
// "slot".
QString PlayCommand(const SolverMove& move);
