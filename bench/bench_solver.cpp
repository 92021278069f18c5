// The solver's goals, measured on one core with the processor time of the searching thread:
// Spider with four suits wins at least 95% of deals 1-1,000 with a median under 250 ms in at most
// 64 MB; one and two suits win 99% with a median under 200 ms; every other game answers 99.5% of
// deals 1-200 won or lost within 10 s with a median under 20 ms; and the search looks at two
// million positions a second on Spider.
//
// Each game is one benchmark that solves its whole range once and reports the table's figures as
// counters. SILKROW_SOLVER_DEALS=N solves only the first N deals of every range (a quick look);
// --benchmark_filter picks games, e.g. --benchmark_filter='Solve/Spider$'.
#include "rules/GameTable.h"
#include "solver/SolverRange.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>

namespace {

int64_t DealsFor(const QString& game) {
    const bool spider = game == QLatin1String("Spider") || game == QLatin1String("Spider One Suit") ||
                        game == QLatin1String("Spider Two Suit");
    int64_t deals = spider ? 1000 : 200;
    if (const char* cap = std::getenv("SILKROW_SOLVER_DEALS")) {
        const int64_t n = std::atoll(cap);
        if (n > 0 && n < deals) {
            deals = n;
        }
    }
    return deals;
}

SolveBudget OneCoreBudget() {
    SolveBudget budget;
    budget.milliseconds = 10000;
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

const bool kRegistered = [] {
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
