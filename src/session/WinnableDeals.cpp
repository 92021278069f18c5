/*
 * Searches on a worker thread for a game number the judge accepts, keeping at most one ready for
 * the current game, range and autoplay option. Take hands that number out and has Prepare start
 * the search for the next. The mutex guards the ready number and the key being searched. The
 * worker draws from m_random without the lock, which works because Stop joins the old thread
 * before Prepare starts another.
 */
#include "session/WinnableDeals.h"

#include "select/NumberRange.h"

#include <algorithm>
#include <cmath>
#include <utility>

WinnableDeals::WinnableDeals(Judge judge, int candidates, uint64_t seed, std::chrono::milliseconds patience,
                             std::chrono::milliseconds searchTime)
    : m_judge(std::move(judge)), m_candidates(candidates), m_patience(patience), m_searchTime(searchTime),
      m_random(seed) {}

WinnableDeals::~WinnableDeals() {
    Stop();
}

void WinnableDeals::Prepare(const QString& game, int rangeIndex, bool autoPlay) {
    const Key key{game, rangeIndex, autoPlay};
    {
        std::lock_guard lock(m_mutex);
        if ((m_ready && m_ready->first == key) || m_searching == key) {
            return;
        }
    }
    // Called without the lock held: Stop joins the worker, which needs the mutex to finish, so
    // holding it here would deadlock.
    Stop();
    std::lock_guard lock(m_mutex);
    m_ready.reset();
    m_searching = key;
    m_searchStarted = std::chrono::steady_clock::now();
    // Each search has its own flag, shared with its thread, so starting a new search never clears
    // an earlier request to stop.
    m_stop = std::make_shared<std::atomic<bool>>(false);
    m_worker = std::thread([this, key, stop = m_stop] { Search(key, stop); });
}

std::optional<GameNumber> WinnableDeals::Take(const QString& game, int rangeIndex, bool autoPlay, bool wait) {
    const Key key{game, rangeIndex, autoPlay};
    Prepare(game, rangeIndex, autoPlay);
    std::optional<GameNumber> number;
    {
        std::unique_lock lock(m_mutex);
        // The patience counts from the search's start: a search that has run that long already
        // (a game whose deals are seldom answered in time) holds up no later game.
        const auto deadline = m_searchStarted + (wait ? m_patience : std::chrono::milliseconds::zero());
        // Also wakes when the search ends with nothing found. With a patience of 300 ms and a
        // search begun 200 ms ago, this waits at most 100 ms more; without `wait` the deadline has
        // already passed, so the condition is checked without blocking.
        m_searched.wait_until(lock, deadline,
                              [&] { return (m_ready && m_ready->first == key) || m_searching != key; });
        if (m_ready && m_ready->first == key) {
            number = m_ready->second;
            m_ready.reset();
        }
    }
    // Replaces the number just taken, so that it is not handed out twice. A search still running
    // for the same key is left to go on.
    Prepare(game, rangeIndex, autoPlay);
    return number;
}

void WinnableDeals::Clear() {
    Stop();
    std::lock_guard lock(m_mutex);
    m_ready.reset();
}

void WinnableDeals::Wait() {
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

void WinnableDeals::Stop() {
    if (m_stop) {
        m_stop->store(true);
    }
    Wait();
    std::lock_guard lock(m_mutex);
    m_searching.reset();
}

void WinnableDeals::Search(const Key& key, const std::shared_ptr<std::atomic<bool>>& stop) {
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    const auto start = m_clock();
    const auto timeLeft = [&] {
        // A search time of zero means no time limit; the number of candidates still bounds the
        // loop.
        return m_searchTime == std::chrono::milliseconds::zero() || m_clock() - start < m_searchTime;
    };
    for (int i = 0; i < m_candidates && !stop->load() && timeLeft(); ++i) {
        // Some libraries' distributions can round up to 1, which would give a number out of range.
        const double r = std::min(draw(m_random), std::nextafter(1.0, 0.0));
        const GameNumber number = NumberRange::FromDraw(r, key.rangeIndex);
        // The flag is read again because a stop may have been requested while the judge was
        // working; that answer is then dropped.
        if (m_judge(key.game, number, key.autoPlay, *stop) && !stop->load()) {
            std::lock_guard lock(m_mutex);
            m_ready.emplace(key, number);
            break;
        }
    }
    {
        std::lock_guard lock(m_mutex);
        // A stopped search leaves the key to Stop, which clears it after joining.
        if (!stop->load()) {
            m_searching.reset();
        }
    }
    m_searched.notify_all();
}
