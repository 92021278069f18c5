#include "solver/Hint.h"

#include "solver/SolverMoves.h"

#include <limits>

SolverHint HintFinder::Find(const SolverStart& start, const SolveBudget& budget) {
    const SolverGame& game = start.game;
    const SolverKey key = start.position.Key();
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i] == key) {
            return {SolverHint::Kind::Winning, m_line[i], SolveVerdict::Won};
        }
    }
    std::vector<SolverMove> moves;
    GenerateMoves(game, start.position, moves, false, true);
    if (moves.empty()) {
        return {
            SolverHint::Kind::NoMoves, {}, start.position.Won(game) ? SolveVerdict::Won : SolveVerdict::Lost};
    }
    const SolveResult result = Solve(start, budget);
    if (result.stopped) {
        return {};
    }
    if (result.verdict == SolveVerdict::Won && !result.moves.empty()) {
        m_line = result.moves;
        m_keys.clear();
        SolverPosition position = start.position;
        for (const SolverMove& move : m_line) {
            m_keys.push_back(position.Key());
            position.Apply(game, move);
        }
        return {SolverHint::Kind::Winning, m_line.front(), SolveVerdict::Won};
    }
    // No win in the budget (or none at all): the move to the position that scores best.
    SolverHint hint{SolverHint::Kind::Best, moves.front(), result.verdict};
    int32_t best = std::numeric_limits<int32_t>::min();
    for (const SolverMove& move : moves) {
        SolverPosition next = start.position;
        next.Apply(game, move);
        const int32_t score = ScorePosition(game, next);
        if (score > best) {
            best = score;
            hint.move = move;
        }
    }
    return hint;
}

void HintFinder::Reset() {
    m_keys.clear();
    m_line.clear();
}

HintSearch::HintSearch(QObject* parent) : QObject(parent) {}

HintSearch::~HintSearch() {
    Stop();
}

void HintSearch::Stop() {
    if (m_stop) {
        m_stop->store(true);
    }
    if (m_worker.joinable()) {
        m_worker.join();
    }
    // An answer already on its way belongs to an older request and is dropped.
    ++m_request;
    m_busy = false;
}

bool HintSearch::Request(const cGames& games, const cEngine& engine, bool autoPlay, int64_t budgetMs) {
    Stop();
    auto start = std::make_shared<SolverStart>();
    if (!start->Load(games, engine, autoPlay)) {
        return false;
    }
    m_stop = std::make_shared<std::atomic<bool>>(false);
    const uint64_t request = m_request;
    m_busy = true;
    m_worker = std::thread([this, start, stop = m_stop, request, budgetMs] {
        SolveBudget budget;
        budget.milliseconds = budgetMs;
        budget.stop = stop.get();
        SolverHint hint;
        {
            const std::lock_guard<std::mutex> lock(m_finderMutex);
            hint = m_finder.Find(*start, budget);
        }
        if (stop->load()) {
            return;
        }
        QMetaObject::invokeMethod(
            this,
            [this, hint, request] {
                if (request != m_request) {
                    return;
                }
                m_busy = false;
                emit Ready(hint);
            },
            Qt::QueuedConnection);
    });
    return true;
}

void HintSearch::Cancel() {
    Stop();
}

void HintSearch::NewGame() {
    Stop();
    const std::lock_guard<std::mutex> lock(m_finderMutex);
    m_finder.Reset();
}
