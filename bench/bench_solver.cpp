// The solver's goals, measured on one core with the processor time of the searching thread:
// Spider with four suits wins at least 95% of deals 1-1,000 with a median under 250 ms in at most
// 64 MB; one and two suits win 99% with a median under 200 ms; every other game answers 99.5% of
// deals 1-200 won or lost within 10 s with a median under 20 ms; and the search looks at two
// million positions a second on Spider.
//
// Each game is one benchmark that solves its whole range once and reports the table's figures as
// counters. SILKROW_SOLVER_DEALS=N solves only the first N deals of every range (a quick look);
// SILKROW_SOLVER_BUDGET_MS=N gives each deal N ms instead of 10 s; --benchmark_filter picks games,
// e.g. --benchmark_filter='^Solve/Spider/'.
//
// The hint's goals, by the clock: a hint within 100 ms for 95% of requests during play, the asking
// thread never held up over 50 ms, by the asking or by the searches' work, and a search stopped at
// once when the game changes.
#include "BenchApp.h"
#include "engine/Engine.h"
#include "platform/Random.h"
#include "rules/GameTable.h"
#include "rules/Games.h"
#include "solver/Hint.h"
#include "solver/SolverRange.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// A whole number from the environment, or `fallback` when it is unset or not above zero.
int64_t EnvCount(const char* name, int64_t fallback) {
    const char* text = std::getenv(name);
    const int64_t n = text ? std::atoll(text) : 0;
    return n > 0 ? n : fallback;
}

int64_t DealsFor(const QString& game) {
    const bool spider = game == QLatin1String("Spider") || game == QLatin1String("Spider One Suit") ||
                        game == QLatin1String("Spider Two Suit");
    const int64_t deals = spider ? 1000 : 200;
    return std::min(deals, EnvCount("SILKROW_SOLVER_DEALS", deals));
}

SolveBudget OneCoreBudget() {
    SolveBudget budget;
    budget.milliseconds = EnvCount("SILKROW_SOLVER_BUDGET_MS", 10000);
    budget.processorTime = true;
    budget.bytes = size_t{64} << 20;
    return budget;
}

void SolveGameRange(benchmark::State& state, const QString& game) {
    const int64_t deals = DealsFor(game);
    RangeSummary s;
    for (auto _ : state) {
        const std::vector<DealVerdict> verdicts = SolveRange(game, 1, deals, 1, OneCoreBudget());
        s = Summarize(verdicts, true);
    }
    state.counters["deals"] = s.deals;
    state.counters["won%"] = s.Percent(s.won);
    state.counters["lost%"] = s.Percent(s.lost);
    state.counters["unknown%"] = s.Percent(s.unknown);
    state.counters["median_ms"] = s.medianMs;
    state.counters["p95_ms"] = s.p95Ms;
    state.counters["peak_MB"] = static_cast<double>(s.peakBytes) / (1024.0 * 1024.0);
    state.counters["positions/s"] = s.totalMs > 0 ? static_cast<double>(s.positions) / s.totalMs * 1000.0 : 0;
}

// The raw speed of the search on Spider: positions generated, made and looked up per second.
void SpiderPositionsPerSecond(benchmark::State& state) {
    SolveBudget budget = OneCoreBudget();
    budget.milliseconds = 0;
    budget.positions = 2000000;
    uint64_t positions = 0;
    for (auto _ : state) {
        const SolveResult r = SolveDeal(QStringLiteral("Spider"), 11, budget);
        positions += r.positions;
        benchmark::DoNotOptimize(r.verdict);
    }
    state.SetItemsProcessed(static_cast<int64_t>(positions));
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto at = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

double MsSince(std::chrono::steady_clock::time_point began) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
}

// A game dealt as the table deals it.
struct DealtGame {
    cGames games;
    RandomGenerator random;
    cEngine engine{games, random};
    explicit DealtGame(int number, const QString& game = QStringLiteral("Spider")) {
        LoadGameDefinition(games, game);
        engine.DealGame(number);
    }
};

// Hints asked during play: a player who plays well reaches the positions along a winning line; at
// every fifth of them (SILKROW_HINT_DEALS deals, 20 unless told) a hint is asked of a finder that
// knows nothing yet, with the table's budget and searches (SILKROW_HINT_SEARCHES at once, unless the
// table's count for this machine), and timed by the clock.
void HintLatency(benchmark::State& state) {
    const int64_t deals = EnvCount("SILKROW_HINT_DEALS", 20);
    // As many searches at once as the table runs on this machine, unless told.
    const auto searches = static_cast<int>(EnvCount("SILKROW_HINT_SEARCHES", HintSearch::Searches()));
    std::vector<double> times;
    int standIns = 0;
    int standInsKept = 0;
    std::vector<double> standInTimes;
    for (auto _ : state) {
        times.clear();
        standInTimes.clear();
        standIns = 0;
        standInsKept = 0;
        for (int number = 1; number <= deals; ++number) {
            DealtGame dealt(number);
            SolverStart start;
            if (!start.Load(dealt.games, dealt.engine, true)) {
                continue;
            }
            SolveBudget solve;
            solve.milliseconds = 10000;
            const SolveResult line = Solve(start, solve);
            SolverStart at = start;
            for (size_t i = 0; i < line.moves.size(); ++i) {
                if (i % 5 == 0) {
                    SolveBudget budget;
                    budget.milliseconds = 3000;
                    HintFinder finder(searches);
                    const auto began = std::chrono::steady_clock::now();
                    const SolverHint hint = finder.Find(at, budget);
                    times.push_back(MsSince(began));
                    // Slower than the patience, the table showed a stand-in first.
                    if (times.back() > HintSearch::PatienceMs) {
                        ++standIns;
                        const auto standInBegan = std::chrono::steady_clock::now();
                        const SolverHint standIn = StandInHint(at);
                        standInTimes.push_back(MsSince(standInBegan));
                        standInsKept += standIn.move == hint.move ? 1 : 0;
                    }
                }
                at.position.Apply(at.game, line.moves[i]);
            }
        }
    }
    const auto share = [&times](double ms) {
        const auto within = std::count_if(times.begin(), times.end(), [ms](double t) { return t <= ms; });
        return times.empty() ? 0 : 100.0 * static_cast<double>(within) / static_cast<double>(times.size());
    };
    state.counters["requests"] = static_cast<double>(times.size());
    state.counters["searches"] = searches;
    state.counters["within_100ms%"] = share(100);
    // Once a player has asked for a hint in a deal, the table starts the next search as each move
    // lands; a player who asks a second after the move waits only for what is left of it.
    state.counters["ahead_1s_within_100ms%"] = share(1100);
    // The requests whose search took longer than the table waits, how often its answer was the
    // stand-in shown while it searched, and the longest a stand-in took to find.
    state.counters["stand_in%"] = times.empty() ? 0 : 100.0 * standIns / static_cast<double>(times.size());
    state.counters["stand_in_kept%"] = standIns == 0 ? 0 : 100.0 * standInsKept / standIns;
    state.counters["stand_in_max_ms"] = standInTimes.empty() ? 0 : *std::max_element(standInTimes.begin(), standInTimes.end());
    state.counters["median_ms"] = Percentile(times, 0.5);
    state.counters["p95_ms"] = Percentile(times, 0.95);
}

// What the asking thread waits for: a request (the position copied off the engine and the search
// started) and a stop of a search under way, as when the player makes a move or deals anew. The
// worst of SILKROW_HINT_DEALS deals (20 unless told) each way.
void HintAskAndStop(benchmark::State& state) {
    const int64_t deals = EnvCount("SILKROW_HINT_DEALS", 20);
    double worstAsk = 0;
    double worstStop = 0;
    for (auto _ : state) {
        for (int number = 1; number <= deals; ++number) {
            DealtGame dealt(number);
            HintSearch search;
            auto began = std::chrono::steady_clock::now();
            search.Request(dealt.games, dealt.engine, true, 60000);
            worstAsk = std::max(worstAsk, MsSince(began));
            // Let the search get deep into its work before the game changes under it.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            began = std::chrono::steady_clock::now();
            search.NewGame();
            worstStop = std::max(worstStop, MsSince(began));
        }
    }
    state.counters["worst_ask_ms"] = worstAsk;
    state.counters["worst_stop_ms"] = worstStop;
}

// How late the interface thread's work gets while the hint's searches take their whole budget, as
// they do on Open Spider, where they find no win, with the stand-in's search running too: the
// longest a 5 ms timer's tick came past its time over three such requests.
void HintLeavesTheInterfaceFree(benchmark::State& state) {
    BenchApp<QCoreApplication>("bench_solver", false);
    constexpr int kTickMs = 5;
    double worstLate = 0;
    int64_t ticks = 0;
    for (auto _ : state) {
        for (int number = 1; number <= 3; ++number) {
            DealtGame dealt(number, QStringLiteral("Open Spider"));
            HintSearch search;
            QTimer tick;
            tick.setTimerType(Qt::PreciseTimer);
            tick.setInterval(kTickMs);
            auto last = std::chrono::steady_clock::now();
            QObject::connect(&tick, &QTimer::timeout, [&] {
                worstLate = std::max(worstLate, MsSince(last) - kTickMs);
                last = std::chrono::steady_clock::now();
                ++ticks;
            });
            search.Request(dealt.games, dealt.engine, true, 3000);
            last = std::chrono::steady_clock::now();
            tick.start();
            while (search.Busy()) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            }
        }
    }
    state.counters["searches"] = HintSearch::Searches();
    state.counters["ticks"] = static_cast<double>(ticks);
    state.counters["worst_tick_late_ms"] = worstLate;
}

const bool kRegistered = [] {
    benchmark::RegisterBenchmark("HintLatency", HintLatency)->Iterations(1)->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("HintAskAndStop", HintAskAndStop)->Iterations(1)->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("HintLeavesTheInterfaceFree", HintLeavesTheInterfaceFree)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("SpiderPositionsPerSecond", SpiderPositionsPerSecond)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime();
    for (const CatalogueEntry& entry : CatalogueGames()) {
        const QString game = QString::fromLatin1(entry.name);
        const std::string name = std::string("Solve/") + entry.name;
        benchmark::RegisterBenchmark(name.c_str(),
                                     [game](benchmark::State& state) { SolveGameRange(state, game); })
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    }
    return true;
}();

} // namespace
