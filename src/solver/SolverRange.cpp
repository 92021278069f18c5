/*
 * Solves a run of numbered deals on several threads and condenses the verdicts into counts and
 * times. Workers draw deal indexes from one atomic counter, solve each deal on an engine of their
 * own, and store the verdict with its done flag under one mutex. The calling thread walks the
 * indexes in order, waits for each flag and reports, so reports keep number order whichever deal
 * finishes first.
 */
#include "solver/SolverRange.h"

#include "engine/Engine.h"
#include "platform/Random.h"
#include "rules/GameTable.h"
#include "rules/Games.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

SolveResult SolveDeal(const QString& game, double number, const SolveBudget& budget, bool autoPlay,
                      bool* known, int searches) {
    // Built anew for each call, so concurrent workers share no engine, game table or random
    // generator.
    cGames games;
    RandomGenerator random;
    cEngine engine(games, random);
    SolverStart start;
    bool ok = LoadGameDefinition(games, game);
    if (ok) {
        engine.DealGame(number);
        ok = start.Load(games, engine, autoPlay);
    }
    // Written before the early return, so that a caller can tell a game that did not load from a
    // search that ended undecided.
    if (known) {
        *known = ok;
    }
    if (!ok) {
        return {};
    }
    return SolveTogether(start, budget, searches);
}

std::vector<DealVerdict> SolveRange(const QString& game, int64_t from, int64_t to, int jobs,
                                    const SolveBudget& budget,
                                    const std::function<void(const DealVerdict&)>& report) {
    if (to < from) {
        return {};
    }
    // Both ends count: 5 to 7 is 3 deals.
    const auto count = static_cast<size_t>(to - from + 1);
    std::vector<DealVerdict> verdicts(count);
    std::vector<char> done(count, 0);
    std::atomic<size_t> next{0};
    std::mutex mutex;
    std::condition_variable finished;

    const auto work = [&] {
        // The atomic increment hands out each index once. With 3 deals and 8 workers, at least
        // five draw an index past the end and leave at once.
        for (size_t i = next++; i < count; i = next++) {
            const int64_t number = from + static_cast<int64_t>(i);
            const SolveResult result = SolveDeal(game, static_cast<double>(number), budget);
            DealVerdict v;
            v.number = number;
            v.verdict = result.verdict;
            v.positions = result.positions;
            v.distinct = result.distinct;
            v.milliseconds = result.milliseconds;
            v.processorMilliseconds = result.processorMilliseconds;
            v.peakBytes = result.peakBytes;
            v.moves = result.moves.size();
            // Taken only after the search, so that searches overlap. Verdict and flag change under
            // the same lock, so a set flag means the verdict is complete.
            const std::lock_guard<std::mutex> lock(mutex);
            verdicts[i] = v;
            done[i] = 1;
            finished.notify_one();
        }
    };
    std::vector<std::thread> threads;
    // At least one worker must run, or the wait below would never end.
    const int workers = std::clamp(jobs, 1, 256);
    for (int t = 0; t < workers; ++t) {
        threads.emplace_back(work);
    }
    for (size_t i = 0; i < count; ++i) {
        DealVerdict v;
        {
            std::unique_lock<std::mutex> lock(mutex);
            finished.wait(lock, [&] { return done[i] != 0; });
            // Copied under the lock and reported outside it, so a slow report does not hold up the
            // workers.
            v = verdicts[i];
        }
        if (report) {
            report(v);
        }
    }
    // The workers use this function's locals by reference and must end before those go.
    for (std::thread& thread : threads) {
        thread.join();
    }
    return verdicts;
}

RangeSummary Summarize(const std::vector<DealVerdict>& verdicts, bool processorTime) {
    RangeSummary s;
    std::vector<double> times;
    for (const DealVerdict& v : verdicts) {
        ++s.deals;
        switch (v.verdict) {
        case SolveVerdict::Won:
            ++s.won;
            break;
        case SolveVerdict::Lost:
            ++s.lost;
            break;
        default:
            ++s.unknown;
            break;
        }
        times.push_back(v.Time(processorTime));
        s.peakBytes = std::max(s.peakBytes, v.peakBytes);
        s.positions += v.positions;
        s.distinct += v.distinct;
        s.totalMs += v.Time(processorTime);
    }
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        const size_t n = times.size();
        s.medianMs = n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
        // Nearest rank: the smallest time that at least 95% of the deals took at most.
        const size_t rank = (n * 95 + 99) / 100;
        // For 20 deals the rank is (1900 + 99) / 100 = 19, the second largest time; for 10 it is
        // 10, the largest.
        s.p95Ms = times[std::max<size_t>(rank, 1) - 1];
    }
    return s;
}
