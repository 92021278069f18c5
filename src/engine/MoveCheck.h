#pragma once

#include <QString>

class cEngine;
class cGames;
struct MoveRecord;

// Whether a move record read from a file is one the engine itself could have logged from the
// position on the table: the card lies where the record takes it from, with exactly the cards the
// record carries on it, and the move is one of the engine's own kinds obeying the game's rules
// (a drag that the pick-up and drop rules allow, a card or a completed run going to the
// foundations, a card turned from the stock, a deal onto the piles, a redeal), with the kind that
// says whether it uncovered a face-down card. An empty text when it is; otherwise what is wrong,
// as a clause for a message ("puts the 7 of a suit group on a foundation that needs a 4").
//
// `engine` must show the position the record starts from, dealt for `games`.
QString MoveRuleProblem(const cEngine& engine, const cGames& games, const MoveRecord& record);
