#include "session/GamePlay.h"
#include "session/WinnableDeals.h"
#include "solver/SolverRange.h"
#include "table/HintController.h"
#include "table/commands/CommandDispatcher.h"
#include "table/frmMain.h"

#include <chrono>
#include <random>

namespace {

// What "Winnable deals only" spends on a deal before it tries another, and how many it tries, for how
// long in all, before the next random game falls back to a plain random number. Most deals of
// every game are answered well within the time, and a lost one often in a moment (nine in ten of
// Scorpion's deals are lost: it takes a few dozen tries now and then); the search runs while the
// player plays the game before.
constexpr int64_t kWinnableBudgetMs = 2000;
constexpr int kWinnableCandidates = 500;
constexpr std::chrono::milliseconds kWinnableSearchTime{16000};
// How long from its start a search may hold up a random game that finds no number ready: the first
// game of another kind, or the first after the range of numbers changed. Most games' first
// candidate is answered far sooner; where nine deals in ten are lost, four searches in five end
// within it.
constexpr std::chrono::milliseconds kWinnablePatience{3000};

bool SolverFindsWin(const QString& game, const GameNumber& number, bool autoPlay,
                    const std::atomic<bool>& stop) {
    SolveBudget budget;
    budget.milliseconds = kWinnableBudgetMs;
    budget.stop = &stop;
    return SolveDeal(game, number.Value(), budget, autoPlay).verdict == SolveVerdict::Won;
}

} // namespace

// The Hint command: the solver's next move, outlined on the table; and the solver's choice of
// winnable deals for random games.
void frmMain::RegisterHint() {
    m_hint = new HintController(m_s.play, m_s.engine, m_s.games, *m_table, m_s.prompts, this);
    m_dispatcher->SetHandler(QStringLiteral("Hint"), [this] { m_hint->RequestHint(); });

    m_winnable = std::make_unique<WinnableDeals>(&SolverFindsWin, kWinnableCandidates, std::random_device{}(),
                                                 kWinnablePatience, kWinnableSearchTime);
    m_s.play.SetWinnableDeals(m_winnable.get());
}
