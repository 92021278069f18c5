#include "solver/Hint.h"

#include "solver/SolverMoves.h"

#include <algorithm>
#include <limits>

SolverHint HintFinder::Find(const SolverStart& start, const SolveBudget& budget) {
    const SolverKey key = start.position.Key();
    SolverHint known;
    if (Known(key, known)) {
        return known;
    }
    const SolverHint hint = Search(start, budget);
    if (hint.kind != SolverHint::Kind::None) {
        m_haveLast = true;
        m_lastKey = key;
        m_last = hint;
    }
    return hint;
}

bool HintFinder::Known(const SolverKey& key, SolverHint& hint) const {
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i] == key) {
            hint = {SolverHint::Kind::Winning, m_line[i], SolveVerdict::Won};
            return true;
        }
    }
    if (m_haveLast && m_lastKey == key) {
        hint = m_last;
        return true;
    }
    return false;
}

namespace {

// Where nothing is left to look for: a won game (None: the cards may still leave the foundations,
// but no hint is wanted) or no action at all (NoMoves). Otherwise None with an Unknown verdict,
// and every action the player has in `moves`.
SolverHint NothingToSeek(const SolverStart& start, std::vector<SolverMove>& moves) {
    if (start.position.Won(start.game)) {
        return {SolverHint::Kind::None, {}, SolveVerdict::Won};
    }
    GenerateMoves(start.game, start.position, moves, false, true);
    if (!moves.empty()) {
        return {};
    }
    return {SolverHint::Kind::NoMoves, {}, SolveVerdict::Lost};
}

bool Settled(const SolverHint& hint) {
    return hint.kind == SolverHint::Kind::NoMoves || hint.verdict == SolveVerdict::Won;
}

} // namespace

SolverHint BestByScore(const SolverStart& start) {
    const SolverGame& game = start.game;
    std::vector<SolverMove> moves;
    const SolverHint none = NothingToSeek(start, moves);
    if (Settled(none)) {
        return none;
    }
    // A move into a position known to be stuck comes last, whatever its score, and before it one
    // that only carries a pile to an empty one (followed again and again, such moves would walk
    // the pile round the empty piles).
    SolverHint hint{SolverHint::Kind::Best, moves.front(), SolveVerdict::Unknown};
    int64_t best = std::numeric_limits<int64_t>::min();
    for (const SolverMove& move : moves) {
        SolverPosition next = start.position;
        next.Apply(game, move);
        int64_t score = ScorePosition(game, next);
        if (next.Stuck(game)) {
            score -= int64_t{1} << 40;
        }
        if (OnlyTradesPlaces(game, start.position, move)) {
            score -= int64_t{1} << 39;
        }
        if (score > best) {
            best = score;
            hint.move = move;
        }
    }
    return hint;
}

SolverHint StandInHint(const SolverStart& start, const std::atomic<bool>* stop) {
    // Enough to see a few moves ahead: a few milliseconds on Spider.
    constexpr uint64_t kExpansions = 1000;
    std::vector<SolverMove> moves;
    const SolverHint none = NothingToSeek(start, moves);
    if (Settled(none)) {
        return none;
    }
    SolverMove move;
    if (LeadingMove(start, kExpansions, move, stop)) {
        return {SolverHint::Kind::Best, move, SolveVerdict::Unknown};
    }
    if (stop && stop->load()) {
        return {};
    }
    return BestByScore(start);
}

SolverHint HintFinder::Search(const SolverStart& start, const SolveBudget& budget) {
    // Won, or with no action left, there is nothing to search.
    std::vector<SolverMove> moves;
    const SolverHint none = NothingToSeek(start, moves);
    if (Settled(none)) {
        return none;
    }
    const SolveResult result = SolveTogether(start, budget, m_searches);
    if (result.stopped) {
        return {};
    }
    if (result.verdict == SolveVerdict::Won && !result.moves.empty()) {
        m_line = result.moves;
        m_keys.clear();
        SolverPosition position = start.position;
        for (const SolverMove& move : m_line) {
            m_keys.push_back(position.Key());
            position.Apply(start.game, move);
        }
        return {SolverHint::Kind::Winning, m_line.front(), SolveVerdict::Won};
    }
    // No win in the budget (or none at all): the move the table shows while a search runs.
    SolverHint standIn = StandInHint(start, budget.stop);
    if (standIn.kind == SolverHint::Kind::Best) {
        standIn.verdict = result.verdict;
    }
    return standIn;
}

void HintFinder::Reset() {
    m_keys.clear();
    m_line.clear();
    m_haveLast = false;
}

template <typename F> void HintSearch::Post(uint64_t request, F&& f) {
    QMetaObject::invokeMethod(
        this,
        [this, request, f = std::forward<F>(f)] {
            if (request == m_request) {
                f();
            }
        },
        Qt::QueuedConnection);
}

int HintSearch::Searches() {
    constexpr int kMostSearches = 4;
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()) + 1, 2, kMostSearches);
}

void HintSearch::SetSearches(int searches) {
    Stop();
    m_finder = HintFinder(searches);
}

HintSearch::HintSearch(QObject* parent) : QObject(parent), m_finder(Searches()), m_patience(this) {
    m_patience.setObjectName(QStringLiteral("tmrHintPatience"));
    m_patience.setSingleShot(true);
    m_patience.setInterval(PatienceMs);
    connect(&m_patience, &QTimer::timeout, this, &HintSearch::PatienceOver);
}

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
    if (m_standInWorker.joinable()) {
        m_standInWorker.join();
    }
    m_lookingForStandIn = false;
    // An answer already on its way belongs to an older request and is dropped.
    ++m_request;
    m_running = false;
    m_wanted = false;
    m_patience.stop();
    m_start.reset();
    m_haveStandIn = false;
}

bool HintSearch::Request(const cGames& games, const cEngine& engine, bool autoPlay, int64_t budgetMs) {
    return Begin(games, engine, autoPlay, budgetMs, true);
}

bool HintSearch::Prepare(const cGames& games, const cEngine& engine, bool autoPlay, int64_t budgetMs) {
    return Begin(games, engine, autoPlay, budgetMs, false);
}

bool HintSearch::Begin(const cGames& games, const cEngine& engine, bool autoPlay, int64_t budgetMs, bool wanted) {
    auto start = std::make_shared<SolverStart>();
    if (!start->Load(games, engine, autoPlay)) {
        Stop();
        return false;
    }
    const SolverKey key = start->position.Key();
    // The position's answer is being worked out, or is on its way, already.
    if ((m_running || m_wanted) && key == m_current && autoPlay == m_finderAutoPlay) {
        if (wanted && m_running) {
            m_wanted = true;
            Wait();
        }
        return true;
    }
    Stop();
    m_current = key;
    // The worker is gone, so the finder is free to look at.
    if (autoPlay != m_finderAutoPlay) {
        m_finder.Reset();
        m_finderAutoPlay = autoPlay;
    }
    SolverHint known;
    if (m_finder.Known(key, known)) {
        if (wanted) {
            Deliver(known);
        }
        return true;
    }
    m_stop = std::make_shared<std::atomic<bool>>(false);
    const uint64_t request = m_request;
    m_running = true;
    m_wanted = wanted;
    m_start = start;
    if (wanted) {
        Wait();
    }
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
        Post(request, [this, hint] {
            m_running = false;
            m_start.reset();
            m_patience.stop();
            m_haveStandIn = false;
            if (m_wanted) {
                m_wanted = false;
                emit Ready(hint);
            }
        });
    });
    return true;
}

void HintSearch::Deliver(const SolverHint& hint) {
    m_wanted = true;
    Post(m_request, [this, hint] {
        if (m_wanted) {
            m_wanted = false;
            emit Ready(hint);
        }
    });
}

void HintSearch::Wait() {
    if (m_haveStandIn) {
        // Asked again before the search answered: the stand-in again, at once.
        Post(m_request, [this, standIn = m_standIn] {
            if (m_running && m_wanted) {
                emit Ready(standIn);
            }
        });
    } else if (m_patient && !m_patience.isActive()) {
        m_patience.start();
    }
}

void HintSearch::PatienceOver() {
    m_patience.stop();
    if (!m_running || !m_wanted || !m_start || m_haveStandIn || m_lookingForStandIn) {
        return;
    }
    // A stand-in looked for before belongs to an answered request, and is done or nearly.
    if (m_standInWorker.joinable()) {
        m_standInWorker.join();
    }
    m_lookingForStandIn = true;
    const uint64_t request = m_request;
    m_standInWorker = std::thread([this, start = m_start, stop = m_stop, request] {
        const SolverHint standIn = StandInHint(*start, stop.get());
        if (stop->load()) {
            return;
        }
        Post(request, [this, standIn] {
            m_lookingForStandIn = false;
            // Without a move to offer, the search's answer is a moment away.
            if (!m_running || !m_wanted || m_haveStandIn || standIn.kind != SolverHint::Kind::Best) {
                return;
            }
            m_standIn = standIn;
            m_haveStandIn = true;
            emit Ready(standIn);
        });
    });
}

void HintSearch::Cancel() {
    Stop();
}

void HintSearch::NewGame() {
    Stop();
    m_finder.Reset();
}
