#include "solver/Solver.h"

#include "solver/KeyTable.h"
#include "solver/SolverMoves.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

QString VerdictName(SolveVerdict verdict) {
    switch (verdict) {
    case SolveVerdict::Won:
        return QStringLiteral("won");
    case SolveVerdict::Lost:
        return QStringLiteral("lost");
    default:
        return QStringLiteral("unknown");
    }
}

bool SolverStart::Load(const cGames& games, const cEngine& engine, bool autoPlay) {
    return game.Load(games, engine, autoPlay) && position.Load(game, engine, games);
}

namespace {

// Fixed-size records in chunks, so the store grows in small steps and never copies. A chunk stays
// under the size at which the allocator maps memory of its own for it, so the stores of the many
// short searches reuse memory rather than fault in fresh pages. A record given back keeps the
// number of the one given back before it, so taking them again costs no memory of its own.
class Slab {
public:
    explicit Slab(size_t recordSize) : m_recordSize(std::max(recordSize, sizeof(uint32_t))) {
        while (m_shift > 6 && (size_t{1} << m_shift) * m_recordSize > kChunkBytes) {
            --m_shift;
        }
    }

    uint32_t Take() {
        ++m_live;
        if (m_free != kNone) {
            const uint32_t id = m_free;
            std::memcpy(&m_free, At(id), sizeof(m_free));
            return id;
        }
        if (m_next == m_chunks.size() << m_shift) {
            m_chunks.push_back(std::make_unique_for_overwrite<uint8_t[]>(ChunkBytes()));
        }
        return static_cast<uint32_t>(m_next++);
    }
    void Give(uint32_t id) {
        std::memcpy(At(id), &m_free, sizeof(m_free));
        m_free = id;
        --m_live;
    }
    uint8_t* At(uint32_t id) {
        return &m_chunks[id >> m_shift][(id & ((uint32_t{1} << m_shift) - 1)) * m_recordSize];
    }
    size_t Bytes() const { return m_chunks.size() * ChunkBytes(); }
    // What the store holds once `more` records more are taken: the records given back are taken
    // first, and the store grows by whole chunks only past the records it ever handed out.
    size_t BytesWith(size_t more) const {
        const size_t reused = m_next - m_live;
        const size_t next = m_next + (more > reused ? more - reused : 0);
        const size_t perChunk = size_t{1} << m_shift;
        return std::max(m_chunks.size(), (next + perChunk - 1) >> m_shift) * ChunkBytes();
    }
    // Gives back every record, keeping the memory.
    void Clear() {
        m_next = 0;
        m_free = kNone;
        m_live = 0;
    }

private:
    static constexpr size_t kChunkBytes = size_t{64} << 10;
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    size_t ChunkBytes() const { return (size_t{1} << m_shift) * m_recordSize; }

    size_t m_recordSize;
    unsigned m_shift = 12; // records per chunk: a power of two
    std::vector<std::unique_ptr<uint8_t[]>> m_chunks;
    size_t m_next = 0;
    uint32_t m_free = kNone; // the record given back last
    size_t m_live = 0;
};

struct Waiting {
    int32_t score;
    uint32_t order; // later first among equal scores: the search goes deep before it goes wide
    uint32_t node;
    uint32_t slot;
};

bool operator<(const Waiting& a, const Waiting& b) {
    return a.score != b.score ? a.score < b.score : a.order < b.order;
}

// A node is one step of a line of play: the node it came from and the move made. It lives while
// something holds it: its position waiting or being searched, a node that came from it, a caller.
struct Node {
    uint32_t parent;
    uint32_t move;
    uint32_t holds;
};

constexpr uint32_t kNoParent = 0xFFFFFFFFu;

// Positions the complete search may look at in its first tries, before the search for wins gets
// its turn: a glance, then a probe.
constexpr uint64_t kGlancePositions = 2000;
constexpr uint64_t kProbePositions = 20000;
// Positions the search for wins may look at in its first turn.
constexpr uint64_t kFirstLookPositions = 150000;
// Positions the complete search may look at once the search for wins is over, before the search
// over every move: most lost deals of one deck are proven within them.
constexpr uint64_t kSecondProbePositions = 1000000;
// Positions best first among the moves that matter, deals included, may look at where the search
// for wins goes by rounds: the rounds deal only from the few best positions of each round, and
// some wins deal from another.
constexpr uint64_t kDealsAsMovesPositions = 3000000;
// The runs of depth first among the moves that matter, after its first, are as long as
// RestartLength tells in units of this many positions (about a tenth of a second).
constexpr uint64_t kRestartPositions = 400000;
// The same search's turn in two decks where the stock turns its cards onto a waste: rounds between
// presses that turn one card each are short, and most wins they miss it finds soon.
constexpr uint64_t kWasteLookPositions = 300000;

// The processor time this thread has used, where the system tells it; else the clock.
double ThreadMilliseconds() {
#if defined(__unix__) || defined(__APPLE__)
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0) {
        return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
    }
#endif
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What every search of one Solve call shares: the budget and its clocks, the table of keys, the
// counts for the result, and the memory held.
class SearchContext {
public:
    SearchContext(const SolverStart& start, const SolveBudget& limits)
        : game(start.game), budget(limits), keys(limits.bytes / 2), began(std::chrono::steady_clock::now()),
          beganCpu(ThreadMilliseconds()), beganClock(limits.clock ? limits.clock() : 0.0) {}

    // True once the budget, or the share of it given to the current stage, is spent; the clock is
    // read every so often.
    bool Spent() {
        if (spent || stageOver) {
            return true;
        }
        if (budget.positions != 0 && result.positions >= budget.positions) {
            spent = true;
        } else if (result.positions >= stagePositions) {
            stageOver = true;
        } else if ((++calls & 63) == 0) {
            if (budget.stop && budget.stop->load(std::memory_order_relaxed)) {
                result.stopped = true;
                spent = true;
            } else if (budget.milliseconds > 0) {
                const double used = Used();
                spent = used >= static_cast<double>(budget.milliseconds);
                stageOver = used >= stageEnd;
            }
        }
        return spent || stageOver;
    }
    // The whole budget is spent.
    bool Over() const { return spent; }
    // A part of the current stage ends at `fraction` of what is left of its time; the rest of the
    // stage goes on to where it was to end, which this returns for ResumeStage.
    double NarrowStage(double fraction) {
        const double end = stageEnd;
        const double used = Used();
        stageEnd = used + fraction * (end - used);
        return end;
    }
    void ResumeStage(double end) {
        stageOver = false;
        stageEnd = end;
    }

    // The next stage may use `share` of what is left of the time, and at most `positions` positions
    // (0: no limit of its own).
    void BeginStage(double share, uint64_t positions = 0) {
        stageOver = false;
        const double used = Used();
        stageEnd = budget.milliseconds > 0 ? used + share * (static_cast<double>(budget.milliseconds) - used)
                                           : std::numeric_limits<double>::infinity();
        stagePositions = positions == 0 ? std::numeric_limits<uint64_t>::max() : result.positions + positions;
    }

    // Milliseconds used on the budget's clock.
    double Used() const {
        if (budget.clock) {
            return budget.clock() - beganClock;
        }
        return budget.processorTime
                   ? ThreadMilliseconds() - beganCpu
                   : std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
                         .count();
    }

    void Held(size_t frontierBytes) { peak = std::max(peak, keys.Bytes() + frontierBytes); }
    // The waiting positions take more than the key table leaves them, at the size it may grow to.
    bool OverMemory(size_t frontierBytes) const {
        return std::max(keys.Bytes(), keys.MaxBytes()) + frontierBytes > budget.bytes;
    }

    SolveResult Finish() {
        result.milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
        result.processorMilliseconds = ThreadMilliseconds() - beganCpu;
        result.peakBytes = std::max(peak, keys.Bytes());
        return result;
    }

    const SolverGame& game;
    const SolveBudget& budget;
    KeyTable keys;
    SolveResult result;
    size_t peak = 0;
    bool spent = false;
    bool stageOver = false;
    double stageEnd = std::numeric_limits<double>::infinity();
    uint64_t stagePositions = std::numeric_limits<uint64_t>::max();
    uint64_t calls = 0;
    std::chrono::steady_clock::time_point began;
    double beganCpu;
    double beganClock;
};

// The positions met so far but not yet searched, best score first, and the line of play that led
// to each.
class Frontier {
public:
    explicit Frontier(const SolverGame& game)
        : m_game(game), m_nodes(sizeof(Node)), m_positions(SolverPosition::PackedSize(game)) {}

    // Empty again, keeping the memory for the next search.
    void Clear() {
        m_nodes.Clear();
        m_positions.Clear();
        m_waiting.clear();
        m_order = 0;
    }

    // A node held once, for its position; it holds its parent.
    uint32_t NewNode(uint32_t parent, uint32_t move) {
        const uint32_t node = m_nodes.Take();
        *At(node) = Node{parent, move, 1};
        if (parent != kNoParent) {
            ++At(parent)->holds;
        }
        return node;
    }
    void Hold(uint32_t node) { ++At(node)->holds; }
    // One hold fewer; a node nothing holds any more goes, and lets go of its parent.
    void Release(uint32_t node) {
        while (node != kNoParent) {
            Node* n = At(node);
            if (--n->holds != 0) {
                return;
            }
            const uint32_t parent = n->parent;
            m_nodes.Give(node);
            node = parent;
        }
    }

    void Push(const SolverPosition& position, uint32_t node, int32_t score) {
        const uint32_t slot = m_positions.Take();
        position.Pack(m_game, m_positions.At(slot));
        m_waiting.push_back({score, m_order++, node, slot});
        std::push_heap(m_waiting.begin(), m_waiting.end());
    }
    bool Empty() const { return m_waiting.empty(); }
    int32_t BestScore() const { return m_waiting.front().score; }
    uint32_t Pop(SolverPosition& position) {
        std::pop_heap(m_waiting.begin(), m_waiting.end());
        const Waiting next = m_waiting.back();
        m_waiting.pop_back();
        position.Unpack(m_game, m_positions.At(next.slot));
        m_positions.Give(next.slot);
        return next.node;
    }

    // The moves from the first node to `node`.
    std::vector<SolverMove> LineTo(uint32_t node) {
        std::vector<SolverMove> line;
        for (;;) {
            const Node& n = *At(node);
            if (n.parent == kNoParent) {
                break;
            }
            line.push_back(SolverMove::Unpack(n.move));
            node = n.parent;
        }
        std::reverse(line.begin(), line.end());
        return line;
    }

    size_t Bytes() const {
        return m_nodes.Bytes() + m_positions.Bytes() + m_waiting.capacity() * sizeof(Waiting);
    }
    // What the frontier holds once `more` positions more wait, as many nodes with them. The
    // stores keep the memory of what they let go, so each counts at least what it ever held.
    size_t BytesWith(size_t more) const {
        const size_t waiting = m_waiting.size() + more > m_waiting.capacity()
                                   ? std::max(m_waiting.size() + more, m_waiting.capacity() * 2)
                                   : m_waiting.capacity();
        return m_nodes.BytesWith(more) + m_positions.BytesWith(more) + waiting * sizeof(Waiting);
    }

    // The less promising half of the waiting positions goes.
    void DropHalf() {
        std::sort(m_waiting.begin(), m_waiting.end(),
                  [](const Waiting& a, const Waiting& b) { return b < a; });
        const size_t keep = m_waiting.size() / 2;
        for (size_t i = keep; i < m_waiting.size(); ++i) {
            m_positions.Give(m_waiting[i].slot);
            Release(m_waiting[i].node);
        }
        m_waiting.resize(keep);
        std::make_heap(m_waiting.begin(), m_waiting.end());
    }
    size_t WaitingCount() const { return m_waiting.size(); }

private:
    Node* At(uint32_t node) { return reinterpret_cast<Node*>(m_nodes.At(node)); }

    const SolverGame& m_game;
    Slab m_nodes;
    Slab m_positions;
    std::vector<Waiting> m_waiting;
    uint32_t m_order = 0;
};

// One step of best-first search: the positions that `current`'s moves lead to and that no search
// met before, scored. A win ends the step at once.
class Expander {
public:
    explicit Expander(SearchContext& context) : m_context(context) {}

    struct Child {
        size_t index;
        int32_t score;
    };

    // False when a move wins; `winning` is then that move.
    bool Expand(const SolverPosition& current, bool withDeals, bool focused, SolverMove& winning) {
        const SolverGame& game = m_context.game;
        GenerateMoves(game, current, m_moves, focused);
        if (!withDeals) {
            std::erase_if(m_moves, [](const SolverMove& m) { return m.kind == SolverMove::Stock; });
        }
        m_context.result.positions += m_moves.size();
        if (m_children.size() < m_moves.size()) {
            m_children.resize(m_moves.size());
        }
        for (size_t i = 0; i < m_moves.size(); ++i) {
            m_children[i] = current;
            m_children[i].Apply(game, m_moves[i]);
            m_context.keys.Prefetch(m_children[i].Key());
        }
        fresh.clear();
        for (size_t i = 0; i < m_moves.size(); ++i) {
            if (!m_context.keys.Insert(m_children[i].Key())) {
                continue;
            }
            ++m_context.result.distinct;
            if (m_children[i].Won(game)) {
                winning = m_moves[i];
                return false;
            }
            // Nothing that follows a stuck position can win: it needs no search.
            if ((m_moves[i].kind != SolverMove::Drag || !game.OnlyDealsStick()) &&
                m_children[i].Stuck(game)) {
                continue;
            }
            fresh.push_back({i, ScorePosition(game, m_children[i]) +
                                    ScoreJitter(m_children[i].Key(), m_context.budget.seed)});
        }
        return true;
    }
    // The best of `fresh`; the latest move among equals.
    size_t Best() const {
        size_t best = 0;
        for (size_t k = 1; k < fresh.size(); ++k) {
            if (fresh[k].score > fresh[best].score) {
                best = k;
            }
        }
        return best;
    }
    const SolverPosition& Position(const Child& child) const { return m_children[child.index]; }
    const SolverMove& Move(const Child& child) const { return m_moves[child.index]; }

    std::vector<Child> fresh;

private:
    SearchContext& m_context;
    std::vector<SolverMove> m_moves;
    std::vector<SolverPosition> m_children;
};

// How a search that found no win ended short of searching everything it could.
struct Shortfall {
    bool dropped = false;   // positions were dropped to stay within memory
    bool cut = false;       // it reached its number of positions to search
    bool exhausted = false; // it searched every position it could reach, none dropped
};

// The moves a best-first search tries: the focused ones (see GenerateMoves), which lead to most wins
// sooner, or every move, which also finds the wins that need a card taken off its run or a group
// put on a card it does not follow.
enum class Moves { Focused, Every };

// Best first from `start` until a win, the budget's end, `expansions` positions searched (0: no
// limit), or no position is left. Every new position is shown to `seen`. Returns true on a win,
// with the line in `line`; `shortfall` tells how it ended short of searching all it could.
template <typename Seen>
bool BestFirst(SearchContext& context, Frontier& frontier, const SolverPosition& start, bool withDeals,
               Moves moves, uint64_t expansions, std::vector<SolverMove>& line, Shortfall& shortfall,
               Seen&& seen) {
    Expander expander(context);
    // The position being searched. The best position it leads to is searched next without a trip
    // through the store, as long as nothing waiting scores higher.
    SolverPosition current = start;
    uint32_t currentNode = frontier.NewNode(kNoParent, 0);
    seen(current, currentNode, ScorePosition(context.game, current));
    for (uint64_t done = 0; expansions == 0 || done < expansions; ++done) {
        if (context.Spent()) {
            return false;
        }
        SolverMove winning;
        if (!expander.Expand(current, withDeals, moves == Moves::Focused, winning)) {
            line = frontier.LineTo(currentNode);
            line.push_back(winning);
            return true;
        }
        const std::vector<Expander::Child>& fresh = expander.fresh;
        // Room for what this step adds, the least promising half of the waiting positions going
        // first where there is none.
        if (context.OverMemory(frontier.BytesWith(fresh.size()))) {
            shortfall.dropped = true;
            if (frontier.WaitingCount() <= 1) {
                return false; // the lines held fill the memory: nothing is left to give up
            }
            frontier.DropHalf();
        }
        const size_t best = expander.Best();
        bool direct = false;
        const uint32_t parent = currentNode;
        for (size_t k = 0; k < fresh.size(); ++k) {
            const SolverPosition& child = expander.Position(fresh[k]);
            const uint32_t node = frontier.NewNode(parent, expander.Move(fresh[k]).Pack());
            seen(child, node, fresh[k].score);
            if (k == best && (frontier.Empty() || fresh[k].score >= frontier.BestScore())) {
                direct = true;
                currentNode = node;
            } else {
                frontier.Push(child, node, fresh[k].score);
            }
        }
        // The position searched is done with; its node lives on in the nodes that came from it.
        frontier.Release(parent);
        if (direct) {
            current = expander.Position(fresh[best]);
        }
        context.Held(frontier.Bytes());
        if (!direct) {
            if (frontier.Empty()) {
                shortfall.exhausted = !shortfall.dropped;
                return false;
            }
            currentNode = frontier.Pop(current);
        }
    }
    shortfall.cut = true;
    return false;
}

// Presses on the stock (a deal onto the piles, a card turned onto the waste) cannot be taken back,
// so they split play into rounds. Each round is searched best first for a while among the moves
// that leave the stock alone; the few best positions it met then press the stock, best first,
// each starting the next round. A round that leads nowhere gives way to the next candidate of the
// round before.
class RoundSearch {
public:
    // Every round searches with `frontier`, emptied first.
    RoundSearch(SearchContext& context, Frontier& frontier, uint64_t expansions, size_t candidates)
        : m_context(context), m_frontier(frontier), m_expansions(expansions), m_candidates(candidates) {}

    bool Round(const SolverPosition& start, std::vector<SolverMove>& line) {
        const SolverGame& game = m_context.game;
        const bool lastRound = start.Len(game.StockPile()) == 0;
        struct Candidate {
            int32_t score;
            std::vector<uint8_t> packed;
            uint32_t node;
        };
        std::vector<Candidate> candidates;
        std::vector<std::vector<SolverMove>> lines;
        {
            Frontier& frontier = m_frontier;
            frontier.Clear();
            Shortfall shortfall;
            const auto seen = [&](const SolverPosition& position, uint32_t node, int32_t score) {
                if (lastRound) {
                    return;
                }
                if (candidates.size() == m_candidates && score <= candidates.back().score) {
                    m_narrowed = true;
                    return;
                }
                // A candidate holds its node, for the line to it.
                Candidate c{score, std::vector<uint8_t>(SolverPosition::PackedSize(game)), node};
                position.Pack(game, c.packed.data());
                frontier.Hold(node);
                const auto at = std::find_if(candidates.begin(), candidates.end(),
                                             [&](const Candidate& other) { return other.score < score; });
                candidates.insert(at, std::move(c));
                if (candidates.size() > m_candidates) {
                    frontier.Release(candidates.back().node);
                    candidates.pop_back();
                    m_narrowed = true;
                }
            };
            if (BestFirst(m_context, frontier, start, false, Moves::Focused,
                          lastRound ? m_expansions * 4 : m_expansions, line, shortfall, seen)) {
                return true;
            }
            m_narrowed = m_narrowed || shortfall.dropped || shortfall.cut;
            for (const Candidate& c : candidates) {
                lines.push_back(frontier.LineTo(c.node));
            }
        }
        SolverMove deal;
        deal.kind = SolverMove::Stock;
        for (size_t k = 0; k < candidates.size() && !m_context.Spent(); ++k) {
            SolverPosition dealt;
            dealt.Unpack(game, candidates[k].packed.data());
            dealt.Apply(game, deal);
            ++m_context.result.positions;
            if (!m_context.keys.Insert(dealt.Key())) {
                continue;
            }
            ++m_context.result.distinct;
            if (dealt.Stuck(game)) {
                continue;
            }
            std::vector<SolverMove> rest;
            if (dealt.Won(game) || Round(dealt, rest)) {
                line = std::move(lines[k]);
                line.push_back(deal);
                line.insert(line.end(), rest.begin(), rest.end());
                return true;
            }
        }
        return false;
    }

    // Some round searched less than all it could or dealt from fewer positions than it met, so a
    // wider pass may find what this one missed.
    bool Narrowed() const { return m_narrowed; }

private:
    SearchContext& m_context;
    Frontier& m_frontier;
    uint64_t m_expansions;
    size_t m_candidates;
    bool m_narrowed = false;
};

// How far the passes of rounds have gone, so that a search that had to give way to another goes on
// with the pass it was in.
struct RoundsProgress {
    int pass = 0;
    bool done = false; // a pass left nothing out, or the widest pass is over
};

// Passes of rounds, each searching more positions per round and dealing from more of them, until a
// win, the end of the stage, or a pass that left nothing out.
bool Rounds(SearchContext& context, const SolverPosition& start, std::vector<SolverMove>& line,
            const std::function<void()>& fresh, RoundsProgress& progress) {
    Frontier frontier(context.game);
    while (!progress.done && !context.Spent()) {
        const int widen = std::min(progress.pass, 16);
        RoundSearch rounds(context, frontier, uint64_t{1000} << widen, static_cast<size_t>(1 + widen));
        if (rounds.Round(start, line)) {
            return true;
        }
        fresh();
        if (context.Spent()) {
            break; // cut short: the pass runs again on the next turn
        }
        progress.done = !rounds.Narrowed() || widen == 16;
        ++progress.pass;
    }
    return false;
}

// Depth first may run with the scores jittered by a seed of its own (0: none), and stop after a
// number of positions of its own (0: no limit but the budget's). `cut` tells that it stopped
// there or at the end of its turn, short of all it could reach.
struct DepthRun {
    uint64_t seed = 0;
    uint64_t positions = 0;
    bool cut = false;
};

// Depth first over every move, the most promising first, each position met once. Unless the budget
// ends it first, it sees every position reachable, so when it finds no win the deal is lost
// (`complete` tells). A key the full table gave up only means that its position may be searched
// again when met again: every position whose key went in was searched, or waits on the line being
// searched. What the table cannot bound then, a line going round in circles, the line's depth
// limit ends, and a search cut there is not complete. Over the focused moves it only looks for
// wins, and is never complete.
bool DepthFirst(SearchContext& context, const SolverPosition& start, Moves moves,
                std::vector<SolverMove>& line, bool& complete, DepthRun& run) {
    // The moves still to try of every position on the line, in one stack: a position's moves lie
    // above those of the positions before it, best last.
    struct Frame {
        SolverPosition position;
        SolverMove via;
        size_t next; // where the position's moves begin in `pending`
    };
    const SolverGame& game = context.game;
    Expander expander(context);
    std::vector<Frame> stack;
    std::vector<std::pair<int32_t, uint32_t>> pending; // score and move
    // The children's scores carry the budget's jitter already; a run's own differs from it.
    const uint64_t runSeed = run.seed == 0 ? 0 : run.seed ^ (context.budget.seed << 32);
    const auto enter = [&](const SolverPosition& position, const SolverMove& via) {
        SolverMove winning;
        if (!expander.Expand(position, true, moves == Moves::Focused, winning)) {
            line.clear();
            for (size_t i = 1; i < stack.size(); ++i) {
                line.push_back(stack[i].via);
            }
            if (!stack.empty()) {
                line.push_back(via);
            }
            line.push_back(winning);
            return true;
        }
        const size_t next = pending.size();
        for (const Expander::Child& child : expander.fresh) {
            pending.emplace_back(child.score + ScoreJitter(expander.Position(child).Key(), runSeed),
                                 expander.Move(child).Pack());
        }
        std::sort(pending.begin() + static_cast<std::ptrdiff_t>(next), pending.end());
        stack.push_back(Frame{position, via, next});
        return false;
    };
    complete = false;
    if (enter(start, SolverMove{})) {
        return true;
    }
    // The line being searched may use a quarter of the memory; a search that had to stop short of
    // a deeper position has not seen everything.
    constexpr size_t kFrameBytes = sizeof(Frame) + 128;
    const size_t deepest = std::max<size_t>(context.budget.bytes / 4 / kFrameBytes, 64);
    bool tooDeep = false;
    const uint64_t until =
        run.positions == 0 ? std::numeric_limits<uint64_t>::max() : context.result.positions + run.positions;
    while (!stack.empty()) {
        if (context.Spent() || context.result.positions >= until) {
            run.cut = true;
            return false;
        }
        Frame& top = stack.back();
        if (pending.size() == top.next) {
            stack.pop_back();
            continue;
        }
        const SolverMove move = SolverMove::Unpack(pending.back().second);
        pending.pop_back();
        if (stack.size() >= deepest) {
            tooDeep = true;
            continue;
        }
        SolverPosition child = top.position;
        child.Apply(game, move);
        if (enter(child, move)) {
            return true;
        }
        context.Held(stack.size() * kFrameBytes);
    }
    complete = !tooDeep && moves == Moves::Every;
    return false;
}

} // namespace

uint64_t RestartLength(uint64_t run) {
    // The sequence is made of copies of itself: the runs up to 2^k - 1 are those up to
    // 2^(k-1) - 1 twice over, then one of 2^(k-1).
    for (;;) {
        int k = 1;
        while ((uint64_t{1} << k) - 1 < run) {
            ++k;
        }
        if ((uint64_t{1} << k) - 1 == run) {
            return uint64_t{1} << (k - 1);
        }
        run -= (uint64_t{1} << (k - 1)) - 1;
    }
}

int32_t ScoreJitter(const SolverKey& key, uint64_t seed) {
    if (seed == 0) {
        return 0;
    }
    uint64_t h = (key.a ^ (seed * 0x9E3779B97F4A7C15ull)) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 29;
    return static_cast<int32_t>(h % static_cast<uint64_t>(kScoreJitterSpan));
}

SolveResult Solve(const SolverStart& start, const SolveBudget& budget) {
    SearchContext context(start, budget);
    const SolverGame& game = start.game;
    context.result.positions = 1;
    context.result.distinct = 1;
    if (start.position.Won(game)) {
        context.result.verdict = SolveVerdict::Won;
        return context.Finish();
    }
    // The searches look at the positions that moves lead to; the first one is looked at here.
    if (start.position.Stuck(game)) {
        context.result.verdict = SolveVerdict::Lost;
        return context.Finish();
    }
    const auto fresh = [&] {
        context.keys.Clear();
        context.keys.Insert(start.position.Key());
    };
    std::vector<SolverMove> line;
    bool won = false;
    bool complete = false;
    // Where the moves that matter are all the moves there are, a search for wins would only go over
    // the same space as the complete search in another order: the complete search has the whole
    // budget. Otherwise a glance of the complete search answers the smallest spaces first. Then a
    // search for wins: the rounds between presses on the stock where it has cards to give, else
    // best first among the moves that matter. A two-deck space is too large to search whole, so
    // that search has the rest of the budget (where the stock turns its cards onto a waste, after a
    // short turn of best first with the presses as moves). A smaller space gets short turns first,
    // a first look for wins, which finds most of them, and a probe of the complete search, which
    // answers the small spaces; then the search for wins has half of what is left (where it goes by rounds,
    // best first among the moves that matter, with the stock's deals as moves, has a short turn
    // before it: the rounds deal only from a round's best few positions, which misses the wins
    // that deal from another), depth first among the moves that matter has half of the rest (it
    // follows the most promising lines to their ends, where the searches best first go wide, and
    // finds wins they miss; half way through its turn it starts again and again, the moves ordered
    // another way each time), a second probe answers most of the spaces of middling size, best
    // first over every move has a quarter of the rest, and the complete search what remains. The
    // moves the search for wins leaves out are sometimes the only way to a win, which the complete
    // search, going deep along its first moves, seldom finds in a large space; best first over
    // every move finds most of those soon. Where the foundations take cards one at a time, the
    // focused moves miss many wins that the complete search finds at once (a card taken off its run
    // for a free cell or the foundation): there the probe comes before the first look, and best
    // first over every move takes the turn of the search for wins.
    const auto completeSearch = [&](uint64_t positions) {
        fresh();
        context.BeginStage(1.0, positions);
        DepthRun run;
        return DepthFirst(context, start.position, Moves::Every, line, complete, run);
    };
    // Depth first among the moves that matter, the stock's deals included: never complete. The
    // first run follows the score for half of the turn; then the search starts again and again,
    // each run ordering the moves its own way and as long as RestartLength tells: one order can
    // lose itself in a large region without a win, where another comes upon one soon. A run that
    // ends before it is cut short has seen every position these moves reach, as every other run
    // would.
    const auto lookDepthFirst = [&](double share) {
        context.BeginStage(share);
        const double end = context.NarrowStage(0.5);
        for (uint64_t seed = 0;; ++seed) {
            fresh();
            DepthRun run{seed, seed == 0 ? 0 : kRestartPositions * RestartLength(seed)};
            if (DepthFirst(context, start.position, Moves::Focused, line, complete, run)) {
                return true;
            }
            if (!run.cut || context.Over()) {
                return false;
            }
            if (seed == 0) {
                context.ResumeStage(end); // the first half is over: the restarts have the rest
            } else if (context.stageOver) {
                return false;
            }
        }
    };
    // Best first, the stock's presses among the moves. Over every move, where it runs out of
    // positions with none dropped, it has seen all there is to see, as the complete search would.
    const auto lookBestFirst = [&](Moves moves, double share, uint64_t positions) {
        fresh();
        context.BeginStage(share, positions);
        Frontier frontier(game);
        Shortfall shortfall;
        const bool found = BestFirst(context, frontier, start.position, true, moves, 0, line, shortfall,
                                     [](const SolverPosition&, uint32_t, int32_t) {});
        complete = !found && moves == Moves::Every && shortfall.exhausted;
        return found;
    };
    const bool byRounds = game.StockType() != 1 && start.position.Len(game.StockPile()) > 0;
    RoundsProgress rounds;
    const auto lookForWins = [&](double share, uint64_t positions) {
        if (!byRounds) {
            return lookBestFirst(Moves::Focused, share, positions);
        }
        fresh();
        context.BeginStage(share, positions);
        return Rounds(context, start.position, line, fresh, rounds);
    };
    const auto undecided = [&] { return !won && !complete && !context.Over(); };
    if (!game.FocusedIsWhole()) {
        const bool probeFirst = !game.SpiderTag();
        const bool large = game.Cards() > 52;
        won = completeSearch(probeFirst ? kProbePositions : kGlancePositions);
        if (undecided() && !large) {
            won = lookForWins(1.0, kFirstLookPositions);
            if (undecided() && !probeFirst) {
                won = completeSearch(kProbePositions);
            }
        }
        if (large) {
            if (undecided() && byRounds && !game.DealsToPiles()) {
                won = lookBestFirst(Moves::Focused, 1.0, kWasteLookPositions);
            }
            if (undecided()) {
                won = lookForWins(1.0, 0);
            }
        } else {
            if (undecided() && !probeFirst) {
                if (byRounds) {
                    won = lookBestFirst(Moves::Focused, 0.5, kDealsAsMovesPositions);
                }
                if (undecided()) {
                    won = lookForWins(0.5, 0);
                }
                if (undecided()) {
                    won = lookDepthFirst(0.5);
                }
                if (undecided()) {
                    won = completeSearch(kSecondProbePositions);
                }
            }
            if (undecided()) {
                won = lookBestFirst(Moves::Every, 0.25, 0);
            }
        }
    }
    if (undecided()) {
        won = completeSearch(0);
    }
    if (won) {
        context.result.verdict = SolveVerdict::Won;
        context.result.moves = ShortenLine(start, std::move(line));
    } else if (complete) {
        context.result.verdict = SolveVerdict::Lost;
    }
    return context.Finish();
}

namespace {

struct KeyHash {
    size_t operator()(const SolverKey& key) const { return static_cast<size_t>(key.a); }
};

} // namespace

std::vector<SolverMove> ShortenLine(const SolverStart& start, std::vector<SolverMove> line) {
    const SolverGame& game = start.game;
    const size_t bytes = SolverPosition::PackedSize(game);
    // Where a shortcut lands, the rest of the line goes on from there, so the position must be the
    // same one pile for pile, not only up to piles trading places: its packed form says so.
    const auto pack = [&](const SolverPosition& position) {
        std::vector<uint8_t> out(bytes);
        position.Pack(game, out.data());
        return out;
    };
    for (bool shorter = true; shorter;) {
        shorter = false;
        std::vector<SolverPosition> positions{start.position};
        positions.reserve(line.size() + 1);
        for (const SolverMove& move : line) {
            SolverPosition next = positions.back();
            next.Apply(game, move);
            positions.push_back(next);
        }
        // The last place in the line of each position met.
        std::unordered_map<SolverKey, size_t, KeyHash> last;
        for (size_t k = 0; k < positions.size(); ++k) {
            last[positions[k].Key()] = k;
        }
        const auto laterSame = [&](const SolverPosition& position, size_t after) -> size_t {
            const auto found = last.find(position.Key());
            if (found == last.end() || found->second <= after ||
                pack(positions[found->second]) != pack(position)) {
                return 0;
            }
            return found->second;
        };
        std::vector<SolverMove> kept;
        std::vector<SolverMove> moves;
        for (size_t i = 0; i < line.size();) {
            // A loop back to this position is left out.
            if (const size_t again = laterSame(positions[i], i)) {
                i = again;
                shorter = true;
                continue;
            }
            // One move to a position further on than the next stands for every move between.
            size_t reach = i + 1;
            SolverMove through = line[i];
            GenerateMoves(game, positions[i], moves, false, true);
            for (const SolverMove& move : moves) {
                SolverPosition next = positions[i];
                next.Apply(game, move);
                if (const size_t to = laterSame(next, reach)) {
                    reach = to;
                    through = move;
                }
            }
            shorter = shorter || reach > i + 1;
            kept.push_back(through);
            i = reach;
        }
        // The shorter line must still win; otherwise (which would be a fault here) the line stays.
        SolverPosition check = start.position;
        for (const SolverMove& move : kept) {
            check.Apply(game, move);
        }
        if (!shorter || !check.Won(game)) {
            break;
        }
        line = std::move(kept);
    }
    return line;
}

SolveResult SolveTogether(const SolverStart& start, const SolveBudget& budget, int searches) {
    if (searches <= 1) {
        return Solve(start, budget);
    }
    // The searches stop on `halt`; this thread passes the budget's stop on to it while it waits.
    std::atomic<bool> halt{false};
    std::mutex mutex;
    std::condition_variable ended;
    int running = searches;
    std::optional<SolveResult> answer;
    SolveResult first; // the first seed's result, for a search that found no answer
    uint64_t positions = 0;
    uint64_t distinct = 0;
    size_t peakBytes = 0;
    double processor = 0;
    const auto began = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return budget.clock
                   ? budget.clock()
                   : std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
                         .count();
    };
    // A win found within a few milliseconds comes from a small space, where the other searches are
    // seldom far behind, and one order of the moves may shuffle runs about for a hundred moves that
    // another does without: the others get as long again as the first took, and the shortest line
    // is the answer. A loss is the same whoever proves it; a win found later is not waited for.
    constexpr double kShortAnswerMs = 5;
    std::optional<double> answeredAt;
    const auto search = [&](int k) {
        SolveBudget own = budget;
        own.seed = budget.seed + static_cast<uint64_t>(k);
        own.stop = &halt;
        own.bytes = budget.bytes / static_cast<size_t>(searches);
        SolveResult result = Solve(start, own);
        const std::lock_guard<std::mutex> lock(mutex);
        positions += result.positions;
        distinct += result.distinct;
        peakBytes += result.peakBytes;
        processor += result.processorMilliseconds;
        const bool answers = !result.stopped && result.verdict != SolveVerdict::Unknown;
        if (answers && !answer) {
            answer = std::move(result);
            answeredAt = elapsed();
            if (answer->verdict != SolveVerdict::Won || *answeredAt >= kShortAnswerMs) {
                halt = true;
            }
        } else if (answers && result.verdict == SolveVerdict::Won && answer->verdict == SolveVerdict::Won &&
                   result.moves.size() < answer->moves.size()) {
            answer = std::move(result);
        } else if (k == 0) {
            first = std::move(result);
        }
        --running;
        ended.notify_all();
    };
    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(searches));
    for (int k = 0; k < searches; ++k) {
        threads.emplace_back(search, k);
    }
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (running > 0) {
            ended.wait_for(lock, std::chrono::milliseconds(1));
            if (budget.stop && budget.stop->load()) {
                halt = true;
            }
            if (answeredAt && elapsed() - *answeredAt > *answeredAt) {
                halt = true;
            }
        }
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    SolveResult result = answer ? std::move(*answer) : std::move(first);
    result.stopped = !answer && budget.stop && budget.stop->load();
    result.positions = positions;
    result.distinct = distinct;
    result.peakBytes = peakBytes;
    result.processorMilliseconds = processor;
    result.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    return result;
}

bool LeadingMove(const SolverStart& start, uint64_t expansions, SolverMove& move, const std::atomic<bool>* stop) {
    SolveBudget budget;
    budget.milliseconds = 0;
    budget.bytes = size_t{4} << 20;
    budget.stop = stop;
    SearchContext context(start, budget);
    context.keys.Insert(start.position.Key());
    const SolverGame& game = start.game;
    Frontier frontier(game);
    uint32_t bestNode = kNoParent;
    int32_t bestScore = std::numeric_limits<int32_t>::min();
    std::vector<SolverMove> line;
    Shortfall shortfall;
    const bool won = BestFirst(context, frontier, start.position, false, Moves::Focused, expansions, line,
                               shortfall, [&](const SolverPosition&, uint32_t node, int32_t score) {
                                   if (score <= bestScore) {
                                       return;
                                   }
                                   // A line that starts by carrying a pile to an empty one shows the player
                                   // nothing done first.
                                   const std::vector<SolverMove> to = frontier.LineTo(node);
                                   if (!to.empty() && OnlyTradesPlaces(game, start.position, to.front())) {
                                       return;
                                   }
                                   // The best position so far holds its node, for the line to it.
                                   frontier.Hold(node);
                                   if (bestNode != kNoParent) {
                                       frontier.Release(bestNode);
                                   }
                                   bestNode = node;
                                   bestScore = score;
                               });
    if (context.result.stopped) {
        return false;
    }
    if (!won && bestNode != kNoParent) {
        line = frontier.LineTo(bestNode);
    }
    if (line.empty()) {
        return false;
    }
    move = line.front();
    return true;
}

int32_t ScorePosition(const SolverGame& game, const SolverPosition& position) {
    // Cards home count most; then cards lying on the card they follow in a complete run, cards on
    // a card they may be built on, cards still face down (against), empty piles and free cells.
    int empty = 0;
    int down = 0;
    int natural = 0;
    int built = 0;
    for (int pile = 0; pile < game.Tableau(); ++pile) {
        const int len = position.Len(pile);
        if (len == 0) {
            ++empty;
            continue;
        }
        int below = position.Card(pile, 0);
        bool belowDown = position.FaceDown(below);
        down += belowDown ? 1 : 0;
        for (int i = 1; i < len; ++i) {
            const int above = position.Card(pile, i);
            const bool aboveDown = position.FaceDown(above);
            if (aboveDown) {
                ++down;
            } else if (!belowDown) {
                if (game.RunLink(above, below)) {
                    ++natural;
                } else if (game.TableauTakes(below, above)) {
                    ++built;
                }
            }
            below = above;
            belowDown = aboveDown;
        }
    }
    // A face-up stock gives its cards one at a time, from the top: they count as still hidden.
    if (game.StockType() == 1) {
        down += position.Len(game.StockPile());
    }
    int freeCells = 0;
    for (int cell = 0; cell < game.Reserve(); ++cell) {
        freeCells += position.Len(game.ReservePile(cell)) == 0 ? 1 : 0;
    }
    return 100 * position.GoalCards(game) + 20 * natural + 5 * built - 30 * down + 40 * empty +
           15 * freeCells;
}
