#pragma once

#include "solver/SolverGame.h"
#include "solver/SolverPosition.h"

#include <QString>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class cEngine;
class cGames;

// What a search may spend. It stops at the first limit reached, or as soon as `stop` turns true.
struct SolveBudget {
    int64_t milliseconds = 10000; // 0: no time limit
    uint64_t positions = 0;       // positions searched; 0: no limit
    size_t bytes = size_t{64} << 20;
    // The time limit counts the searching thread's processor time rather than the clock's: what a
    // search costs on one core, however busy the machine is.
    bool processorTime = false;
    const std::atomic<bool>* stop = nullptr;
    // Where set, the milliseconds used so far come from here rather than from the thread's or the
    // system's clock: a test's clock makes the stages' shares of the time the same on every run.
    std::function<double()> clock;
    // The order the searches try their moves in: 0 the score's own; any other seed adds what
    // ScoreJitter tells for it to every score, so that searches of one position with different
    // seeds go their own ways (SolveTogether).
    uint64_t seed = 0;
};

enum class SolveVerdict {
    Won,     // `moves` win the game, played from the position searched
    Lost,    // every position reachable was searched and none is won
    Unknown, // the budget ran out first, or the search was stopped
};

struct SolveResult {
    SolveVerdict verdict = SolveVerdict::Unknown;
    std::vector<SolverMove> moves;
    uint64_t positions = 0;           // positions searched: every position a move led to, met before or not
    uint64_t distinct = 0;            // positions met for the first time
    double milliseconds = 0;          // by the clock
    double processorMilliseconds = 0; // the searching thread's processor time
    size_t peakBytes = 0;             // the most memory the search held at once
    bool stopped = false;             // ended by the stop flag
};

QString VerdictName(SolveVerdict verdict);

// A game ready to be searched: its rules and the position to start from.
struct SolverStart {
    SolverGame game;
    SolverPosition position;
    // From the engine's position of the game loaded in `games`. False for a game or position
    // the solver does not model.
    bool Load(const cGames& games, const cEngine& engine, bool autoPlay);
};

// Searches for a win from `start`: best first by a score of the position (cards home, runs built,
// cards turned up, empty piles), every position met once through a table of position keys. The
// table and the store of positions waiting to be searched live within the budget's bytes; when
// they fill, the least promising waiting positions are dropped, and the verdict can then no longer
// be "lost". A "won" verdict is always a line of play found; "lost" only comes from a search that
// dropped nothing and so saw every reachable position.
SolveResult Solve(const SolverStart& start, const SolveBudget& budget);

// Searches `start` `searches` times at once, each on a thread of its own with the budget's time, an
// equal share of its memory and a seed of its own (the budget's, and the ones after it): where one
// order of the moves loses itself in a large region without a win, another often comes upon one
// soon. The first search that answers won or lost stops the others and gives the verdict and the
// line, but for a win within a few milliseconds: the others then have as long again, and the
// shortest line of those found is the answer. The counts of positions and the memory are those of
// all the searches together. Without an answer the verdict is unknown, and `stopped` tells that the
// budget's stop ended the searches. With one search it is Solve on the calling thread. The budget's
// clock, where set, is read from every search's thread.
SolveResult SolveTogether(const SolverStart& start, const SolveBudget& budget, int searches);

// `line`, a win from `start`, without its detours: a stretch that comes back to a position met
// before is left out, and one move that reaches a position further on takes the place of the moves
// between (a run moved twice on its way, a pile carried from one empty pile to another and on).
// The line stays as it is where that would not still win.
std::vector<SolverMove> ShortenLine(const SolverStart& start, std::vector<SolverMove> line);
// The first move of a line to the best position a short search among the moves that leave the
// stock alone (`expansions` positions searched, best first) met, or of a win it found. False when
// no such move leads anywhere new, or `stop` turned true.
bool LeadingMove(const SolverStart& start, uint64_t expansions, SolverMove& move,
                 const std::atomic<bool>* stop = nullptr);

// The search's score of a position; higher is closer to a win.
int32_t ScorePosition(const SolverGame& game, const SolverPosition& position);

// The length of the `run`-th restart (from 1) of a search that starts again and again, in units of
// its shortest run: 1, 1, 2, 1, 1, 2, 4, 1, 1, 2, 1, 1, 2, 4, 8, ... Every length comes back again
// and again, each twice as often as the one twice as long, so that whatever length a win needs,
// runs of that length come soon, and the search spends on them within a small factor of it.
uint64_t RestartLength(uint64_t run);

// What a run of a search with `seed` adds to the score of the position with `key`, so that each
// run orders the moves its own way: 0 for seed 0, else a number below kScoreJitterSpan, the same
// for the same key and seed. The span is a little over a card sent home's worth in the score, so
// that it reorders most moves and seldom puts one far behind ahead of a large gain.
constexpr int32_t kScoreJitterSpan = 120;
int32_t ScoreJitter(const SolverKey& key, uint64_t seed);
