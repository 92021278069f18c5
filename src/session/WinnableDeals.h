#pragma once

#include "rules/GameNumber.h"

#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

// "Winnable deals only": keeps one random game number ready that a judge (the solver, within its
// budget) has found winnable, so that a new random game seldom waits on a search. The search runs on
// a thread of its own while the player plays: each game started asks for the next number of its
// kind to be prepared. It draws up to `candidates` numbers, for up to `searchTime` in all (none: no
// limit), and keeps the first one judged winnable: in a game most of whose deals are lost, each
// one proven lost in a moment, it may take a hundred.
// A number asked for before one is ready (the first game of another kind, or after the range of
// numbers changed) waits for the search until `patience` has passed since it started; when it
// finds none in that time, the random game gets a plain random number.
class WinnableDeals {
public:
    // True when the deal of `game` numbered `number` is winnable. Called on the search thread; it
    // should return soon after `stop` turns true (its answer is then ignored).
    using Judge = std::function<bool(const QString& game, const GameNumber& number, bool autoPlay,
                                     const std::atomic<bool>& stop)>;

    WinnableDeals(Judge judge, int candidates, uint64_t seed,
                  std::chrono::milliseconds patience = std::chrono::milliseconds::zero(),
                  std::chrono::milliseconds searchTime = std::chrono::milliseconds::zero());
    ~WinnableDeals();
    WinnableDeals(const WinnableDeals&) = delete;
    WinnableDeals& operator=(const WinnableDeals&) = delete;

    // Starts preparing a number for this game, range of numbers and automatic-move setting, unless
    // one is ready or being prepared already. A search for anything else is stopped first.
    void Prepare(const QString& game, int rangeIndex, bool autoPlay);
    // The number ready for exactly this game, range and setting, handed out once; when none is
    // ready, the one the search finds within the patience (unless told not to wait), or nothing.
    // Either way the next one is being prepared when this returns.
    std::optional<GameNumber> Take(const QString& game, int rangeIndex, bool autoPlay, bool wait = true);
    // Stops the search in progress and forgets the number ready (the option was turned off).
    void Clear();
    // Waits for the search in progress to end.
    void Wait();
    // The clock the search's time is measured by (the steady clock unless a test sets one); set
    // before the first search.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    void SetClock(Clock clock) { m_clock = std::move(clock); }

private:
    struct Key {
        QString game;
        int rangeIndex = 0;
        bool autoPlay = false;
        bool operator==(const Key&) const = default;
    };
    void Stop();
    void Search(const Key& key, const std::shared_ptr<std::atomic<bool>>& stop);

    Judge m_judge;
    int m_candidates;
    std::chrono::milliseconds m_patience;
    std::chrono::milliseconds m_searchTime;
    Clock m_clock = [] {
        return std::chrono::steady_clock::now();
    };
    std::mt19937_64 m_random; // used by the search thread only; one search runs at a time

    std::mutex m_mutex;                 // guards m_ready, m_searching and m_searchStarted
    std::condition_variable m_searched; // a number was found, or a search ended
    std::optional<std::pair<Key, GameNumber>> m_ready;
    std::optional<Key> m_searching;
    std::chrono::steady_clock::time_point m_searchStarted;

    std::thread m_worker;
    std::shared_ptr<std::atomic<bool>> m_stop;
};
