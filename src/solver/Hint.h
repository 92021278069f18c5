#pragma once

#include "solver/Solver.h"

#include <QObject>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class cEngine;
class cGames;

// What the player is told to do next.
struct SolverHint {
    enum class Kind {
        Winning, // the next move of a line of play that wins
        Best,    // no win was found: the move whose position the search's score likes best
        NoMoves, // the player has no action left at all
        None,    // no hint: the search was stopped, the game is won already (verdict Won), or
                 // the game is one the solver does not model
    };
    Kind kind = Kind::None;
    SolverMove move;
    SolveVerdict verdict = SolveVerdict::Unknown; // what the search said of the position
};
Q_DECLARE_METATYPE(SolverHint)

// The move to the position that the search's score likes best, found without a search (a kind
// of Best), NoMoves when the player has no action left, or None once the game is won.
SolverHint BestByScore(const SolverStart& start);
// The move to show when no win is known (a kind of Best): the first move of the line to the best
// position that a short search met (a few milliseconds), or else the score's choice. None when
// `stop` turned true.
SolverHint StandInHint(const SolverStart& start, const std::atomic<bool>* stop = nullptr);

// Finds hints for one game in play. It keeps the last winning line, so that a player who follows
// the hints gets each next one without a new search, and the last answer it searched for; any
// other position searches afresh. Not thread-safe: one search at a time.
class HintFinder {
public:
    // `searches` searches of a position at once (SolveTogether).
    explicit HintFinder(int searches = 1) : m_searches(searches) {}

    SolverHint Find(const SolverStart& start, const SolveBudget& budget);
    // The answer for the position with `key` when it is known without a search.
    bool Known(const SolverKey& key, SolverHint& hint) const;
    // Forgets what it knows (a new game: its positions could look like the old game's).
    void Reset();

private:
    SolverHint Search(const SolverStart& start, const SolveBudget& budget);

    int m_searches;

    std::vector<SolverKey> m_keys; // the position before each move of the line
    std::vector<SolverMove> m_line;
    bool m_haveLast = false;
    SolverKey m_lastKey{};
    SolverHint m_last;
};

// Looks for a hint on a thread of its own, so that the interface never waits on a search: Request
// copies the position off the engine (a fraction of a millisecond) and returns; `Ready` arrives later
// on this object's thread. Prepare starts the same search before anybody asks, while the player
// thinks, so that a request for that position finds its answer ready or on its way. A request for
// another position, Cancel, NewGame or the end of this object stops the search in progress at once,
// and a stopped search's answer never arrives.
// A player who asks is never kept waiting: when the search has not answered within the patience
// (PatienceTimer), a short search on a thread of its own finds a stand-in (StandInHint), which
// arrives as a Best hint a few milliseconds later, and the search's own answer follows when it
// comes, for the same request.
class HintSearch : public QObject {
    Q_OBJECT

public:
    // How long a request waits for the search before a stand-in is looked for.
    static constexpr int PatienceMs = 75;
    // How many searches of a position run at once, each ordering its moves its own way (see
    // SolveTogether): one more than the cores, two to four. The first of their answers comes within
    // 100 ms far more often than one search's does, even where they share the cores.
    static int Searches();

    explicit HintSearch(QObject* parent = nullptr);
    ~HintSearch() override;

    // Asks for a hint for the engine's position of the game loaded in `games`. False (and no
    // `Ready`) for a game or position the solver does not model.
    bool Request(const cGames& games, const cEngine& engine, bool autoPlay, int64_t budgetMs);
    // Works out the hint for the engine's position without delivering it; a request for the same
    // position later takes it over. False for a game or position the solver does not model.
    bool Prepare(const cGames& games, const cEngine& engine, bool autoPlay, int64_t budgetMs);
    void Cancel();
    // The game changed: stops the search and forgets what it knew.
    void NewGame();
    // An answer asked for is on its way.
    bool Busy() const { return m_wanted; }
    // A search is running, asked for or prepared.
    bool Searching() const { return m_running; }
    // Runs while a request waits for its search; at its end, PatienceOver.
    QTimer& PatienceTimer() { return m_patience; }
    // Looks for the stand-in for the position asked about, unless its answer came first.
    void PatienceOver();
    // Whether a request that the search has not answered yet gets a stand-in first.
    void SetPatient(bool on) { m_patient = on; }
    // Runs `searches` searches of a position at once from the next search on (Searches() unless
    // told).
    void SetSearches(int searches);

signals:
    void Ready(const SolverHint& hint);

private:
    bool Begin(const cGames& games, const cEngine& engine, bool autoPlay, int64_t budgetMs, bool wanted);
    // Sends `hint` as the answer to the current request, later, unless that request is gone by then.
    void Deliver(const SolverHint& hint);
    // Runs `f` later on this object's thread, unless the request numbered `request` is gone by then.
    template <typename F> void Post(uint64_t request, F&& f);
    // The current request waits for its search: its stand-in comes at the end of the patience, or
    // at once when it was found already.
    void Wait();
    void Stop();

    std::mutex m_finderMutex; // the worker holds it while it searches
    HintFinder m_finder;
    bool m_finderAutoPlay = true; // the option the finder's answers were found with
    std::thread m_worker;
    std::shared_ptr<std::atomic<bool>> m_stop;
    uint64_t m_request = 0;
    SolverKey m_current{};   // the position of the search running or the answer on its way
    bool m_running = false;  // the worker's search has not reported back
    bool m_wanted = false;   // the answer for m_current is to be delivered
    std::shared_ptr<const SolverStart> m_start; // the position of the search running
    QTimer m_patience;
    bool m_patient = true;
    std::thread m_standInWorker;
    bool m_lookingForStandIn = false;
    bool m_haveStandIn = false; // the stand-in for m_current was sent
    SolverHint m_standIn;
};
