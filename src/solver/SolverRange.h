#pragma once

#include "solver/Solver.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// Solving deals by game name and number, one or a range of them on several threads.

// Deals the game as a new game starts and solves it, with `searches` searches at once
// (SolveTogether). `known` is false for an unknown game name or a game the solver cannot model (the
// result is then an empty "unknown").
SolveResult SolveDeal(const QString& game, double number, const SolveBudget& budget, bool autoPlay = true,
                      bool* known = nullptr, int searches = 1);

struct DealVerdict {
    int64_t number = 0;
    SolveVerdict verdict = SolveVerdict::Unknown;
    uint64_t positions = 0;
    uint64_t distinct = 0;
    double milliseconds = 0;          // by the clock
    double processorMilliseconds = 0; // the searching thread's processor time
    size_t peakBytes = 0;
    size_t moves = 0;
    double Time(bool processorTime) const { return processorTime ? processorMilliseconds : milliseconds; }
};

// Solves deals `from` .. `to` of the game on `jobs` threads, each deal within `budget`. `report`
// is called on the calling thread for every deal, in the order of the numbers.
std::vector<DealVerdict> SolveRange(const QString& game, int64_t from, int64_t to, int jobs,
                                    const SolveBudget& budget,
                                    const std::function<void(const DealVerdict&)>& report = {});

struct RangeSummary {
    int deals = 0;
    int won = 0;
    int lost = 0;
    int unknown = 0;
    double medianMs = 0;
    double p95Ms = 0;
    size_t peakBytes = 0;   // the most any one search held
    uint64_t positions = 0; // over all deals
    uint64_t distinct = 0;
    double totalMs = 0; // search time summed over all deals
    double Percent(int count) const { return deals > 0 ? 100.0 * count / deals : 0; }
};
// Times by the clock, or by processor time.
RangeSummary Summarize(const std::vector<DealVerdict>& verdicts, bool processorTime = false);
