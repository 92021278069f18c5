#include "EngineDriver.h"
#include "solver/Hint.h"
#include "solver/SolverMoves.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <limits>
#include <random>

namespace {

SolveBudget Positions(uint64_t positions) {
    SolveBudget budget;
    budget.milliseconds = 0;
    budget.positions = positions;
    return budget;
}

// Whether any drag or press the engine accepts changes the position.
bool EngineHasAMove(DealtGame& g) {
    cEngine& e = g.engine;
    const std::string before = g.Snapshot();
    const int mark = e.GetTransID();
    for (int cell = 0; cell < Area::Count; ++cell) {
        for (int pile = 0; pile < cEngine::MaxPiles; ++pile) {
            for (int pos = 0; pos <= e.GetTop(cell, pile); ++pos) {
                const int picId = e.GetPicID(cell, pile, pos);
                for (const int dCell : {int{Area::Home}, int{Area::Res}, int{Area::Goal}}) {
                    for (int dPile = 0; dPile < g.games.Piles(dCell); ++dPile) {
                        if (e.PickCard(picId, cell, pile, pos) &&
                            g.Drop(picId, cell, pile, pos, dCell, dPile)) {
                            const bool changed = g.Snapshot() != before;
                            e.MoveTo(mark);
                            if (changed) {
                                return true;
                            }
                        }
                    }
                }
            }
        }
    }
    SolverMove press;
    press.kind = SolverMove::Stock;
    SolverMove slot;
    slot.kind = SolverMove::Slot;
    for (const SolverMove& m : {press, slot}) {
        if (g.Play(m)) {
            e.MoveTo(mark);
            return true;
        }
    }
    return false;
}

} // namespace

class TestHint : public QObject {
    Q_OBJECT

private slots:
    void followingTheHintsWins();
    void noMovesOnlyWhenTheEngineHasNone();
    void bestMoveWhenTheBudgetEndsFirst();
    void searchAnswersOffTheInterfaceThread();
    void cancelledSearchNeverAnswers();
    void preparedHintIsReadyWhenAsked();
    void askingAfterAMoveAnswersTheNewPosition();
    void slowSearchSendsAStandInFirst();
    void scoresChoiceAvoidsStuckPositions();
    void bestMovesDoNotOnlyTradePlaces();
};

// The first hint searches; every later one, for the position the hint led to, comes from the line
// found and needs no budget at all. Played through the engine, the hints win.
void TestHint::followingTheHintsWins() {
    DealtGame g(QStringLiteral("Spider One Suit"), 2);
    HintFinder finder;
    SolverStart start;
    QVERIFY(g.Start(start));
    SolverHint hint = finder.Find(start, Positions(2000000));
    QCOMPARE(hint.kind, SolverHint::Kind::Winning);
    int moves = 0;
    while (!g.Won()) {
        QVERIFY2(g.Play(hint.move), qPrintable(PlayCommand(hint.move)));
        ++moves;
        if (g.Won()) {
            break;
        }
        QVERIFY(g.Start(start));
        hint = finder.Find(start, Positions(1));
        QCOMPARE(hint.kind, SolverHint::Kind::Winning);
        QVERIFY(moves < 2000);
    }
    // Once won there is no hint, though the engine would let a King leave its foundation.
    QVERIFY(g.Start(start));
    for (const SolverHint& done :
         {finder.Find(start, Positions(1000)), BestByScore(start), StandInHint(start)}) {
        QCOMPARE(done.kind, SolverHint::Kind::None);
        QCOMPARE(done.verdict, SolveVerdict::Won);
    }
    QVERIFY(EngineHasAMove(g));
    // A new game forgets the line: the same tiny budget no longer knows a winning move.
    finder.Reset();
    DealtGame again(QStringLiteral("Spider One Suit"), 2);
    QVERIFY(again.Start(start));
    QCOMPARE(finder.Find(start, Positions(1)).kind, SolverHint::Kind::Best);
}

// Random play in small games until the solver offers nothing: the hint is then "no moves", and
// the engine indeed refuses every action. Before that point the hint is never "no moves".
void TestHint::noMovesOnlyWhenTheEngineHasNone() {
    int ends = 0;
    for (int number = 1; number <= 40 && ends < 3; ++number) {
        DealtGame g(QStringLiteral("Beacon"), number);
        std::mt19937 random(static_cast<unsigned>(number));
        HintFinder finder;
        SolverStart start;
        QVERIFY(g.Start(start));
        std::vector<SolverMove> moves;
        for (int step = 0; step < 300; ++step) {
            GenerateMoves(start.game, start.position, moves, false, true);
            const SolverHint hint = finder.Find(start, Positions(50));
            if (moves.empty()) {
                QCOMPARE(hint.kind, SolverHint::Kind::NoMoves);
                QVERIFY(!EngineHasAMove(g));
                ++ends;
                break;
            }
            QVERIFY(hint.kind != SolverHint::Kind::NoMoves);
            // Played on the table and in the solver's own copy of the position alike.
            const SolverMove& move = moves[random() % moves.size()];
            QVERIFY(g.Play(move));
            start.position.Apply(start.game, move);
            if (g.Won()) {
                break;
            }
        }
    }
    QVERIFY2(ends > 0, "no deal ran out of moves");
}

// Without a win in the budget, the hint is the stand-in the table shows while a search runs: the
// first move of the line to the best position a short search met, which the engine accepts. The
// score's own choice is the move to the position it likes best.
void TestHint::bestMoveWhenTheBudgetEndsFirst() {
    DealtGame g(QStringLiteral("Spider"), 11);
    SolverStart start;
    QVERIFY(g.Start(start));
    HintFinder finder;
    const SolverHint hint = finder.Find(start, Positions(100));
    QCOMPARE(hint.kind, SolverHint::Kind::Best);
    QCOMPARE(hint.verdict, SolveVerdict::Unknown);
    const SolverHint standIn = StandInHint(start);
    QCOMPARE(standIn.kind, SolverHint::Kind::Best);
    QCOMPARE(PlayCommand(hint.move), PlayCommand(standIn.move));

    std::vector<SolverMove> moves;
    GenerateMoves(start.game, start.position, moves, false, true);
    int32_t best = std::numeric_limits<int32_t>::min();
    for (const SolverMove& m : moves) {
        SolverPosition next = start.position;
        next.Apply(start.game, m);
        best = std::max(best, ScorePosition(start.game, next));
    }
    SolverPosition next = start.position;
    next.Apply(start.game, BestByScore(start).move);
    QCOMPARE(ScorePosition(start.game, next), best);
    // A stop before the short search ends leaves no stand-in.
    const std::atomic<bool> stopped{true};
    QCOMPARE(StandInHint(start, &stopped).kind, SolverHint::Kind::None);
    QVERIFY(g.Play(hint.move));
}

void TestHint::searchAnswersOffTheInterfaceThread() {
    DealtGame g(QStringLiteral("Spider One Suit"), 2);
    HintSearch search;
    search.SetPatient(false);
    QSignalSpy ready(&search, &HintSearch::Ready);
    QVERIFY(search.Request(g.games, g.engine, true, 60000));
    QVERIFY(search.Busy());
    QVERIFY(ready.wait(120000));
    QVERIFY(!search.Busy());
    const auto hint = ready.first().first().value<SolverHint>();
    QCOMPARE(hint.kind, SolverHint::Kind::Winning);
    QVERIFY(g.Play(hint.move));
}

// A search cancelled, or replaced by a new game, stops and its answer is never delivered.
void TestHint::cancelledSearchNeverAnswers() {
    DealtGame g(QStringLiteral("Spider"), 11);
    HintSearch search;
    QSignalSpy ready(&search, &HintSearch::Ready);
    QVERIFY(search.Request(g.games, g.engine, true, 600000));
    search.Cancel();
    QVERIFY(!search.Busy());
    QCoreApplication::processEvents();
    QCOMPARE(ready.count(), 0);

    QVERIFY(search.Request(g.games, g.engine, true, 600000));
    search.NewGame();
    QCoreApplication::processEvents();
    QCOMPARE(ready.count(), 0);
}

// A search started ahead of the asking says nothing by itself; asked for afterwards, its answer
// comes without a second search, and asked for while it runs, it arrives once.
void TestHint::preparedHintIsReadyWhenAsked() {
    DealtGame g(QStringLiteral("Spider One Suit"), 2);
    HintSearch search;
    search.SetPatient(false);
    QSignalSpy ready(&search, &HintSearch::Ready);
    QVERIFY(search.Prepare(g.games, g.engine, true, 600000));
    QVERIFY(search.Searching());
    QVERIFY(!search.Busy());
    QTRY_VERIFY_WITH_TIMEOUT(!search.Searching(), 600000);
    QCoreApplication::processEvents();
    QCOMPARE(ready.count(), 0);

    QVERIFY(search.Request(g.games, g.engine, true, 600000));
    QVERIFY(!search.Searching());
    QVERIFY(search.Busy());
    QVERIFY(ready.wait(5000));
    const auto hint = ready.first().first().value<SolverHint>();
    QCOMPARE(hint.kind, SolverHint::Kind::Winning);

    // Preparing the same position again starts nothing; neither does a request while one runs.
    QVERIFY(search.Prepare(g.games, g.engine, true, 600000));
    QVERIFY(!search.Searching());
    ready.clear();
    DealtGame fresh(QStringLiteral("Spider One Suit"), 3);
    search.NewGame();
    QVERIFY(search.Prepare(fresh.games, fresh.engine, true, 600000));
    QVERIFY(search.Request(fresh.games, fresh.engine, true, 600000));
    QVERIFY(search.Searching());
    QVERIFY(ready.wait(600000));
    QCoreApplication::processEvents();
    QCOMPARE(ready.count(), 1);
    QVERIFY(fresh.Play(ready.first().first().value<SolverHint>().move));
}

// The player moves while the search for the old position runs, then asks: the answer is the one
// for the new position, as a search from scratch would give it.
void TestHint::askingAfterAMoveAnswersTheNewPosition() {
    DealtGame g(QStringLiteral("Spider One Suit"), 4);
    HintSearch search;
    search.SetPatient(false);
    search.SetSearches(1); // one search, whose answer is the one a search from scratch gives
    QSignalSpy ready(&search, &HintSearch::Ready);
    QVERIFY(search.Prepare(g.games, g.engine, true, 600000));
    SolverStart start;
    QVERIFY(g.Start(start));
    std::vector<SolverMove> moves;
    GenerateMoves(start.game, start.position, moves, false, true);
    QVERIFY(!moves.empty());
    QVERIFY(g.Play(moves.back()));
    QVERIFY(search.Request(g.games, g.engine, true, 600000));
    QVERIFY(ready.wait(600000));
    QCOMPARE(ready.count(), 1);
    const auto hint = ready.first().first().value<SolverHint>();

    QVERIFY(g.Start(start));
    HintFinder finder;
    SolveBudget budget;
    budget.milliseconds = 0;
    const SolverHint expected = finder.Find(start, budget);
    QCOMPARE(hint.kind, expected.kind);
    QCOMPARE(PlayCommand(hint.move), PlayCommand(expected.move));
}

// A request the search has not answered within the patience gets a stand-in a moment later, and
// the search's own answer after it; asked again meanwhile, the stand-in comes again without a new
// look. Only a request waits: a search prepared ahead runs no patience, and neither does an answer
// already known. A search stopped takes its stand-in with it.
void TestHint::slowSearchSendsAStandInFirst() {
    // Open Spider's searches take their whole budget: the stand-in comes first.
    DealtGame g(QStringLiteral("Open Spider"), 3);
    SolverStart start;
    QVERIFY(g.Start(start));
    const SolverHint standIn = StandInHint(start);
    QCOMPARE(standIn.kind, SolverHint::Kind::Best);

    HintSearch search;
    QSignalSpy ready(&search, &HintSearch::Ready);
    QVERIFY(search.Prepare(g.games, g.engine, true, 3000));
    QVERIFY(!search.PatienceTimer().isActive());
    QVERIFY(search.Request(g.games, g.engine, true, 3000));
    QVERIFY(search.PatienceTimer().isActive());
    QCOMPARE(search.PatienceTimer().interval(), HintSearch::PatienceMs);
    QVERIFY(search.PatienceTimer().isSingleShot());
    search.PatienceOver();
    QVERIFY(ready.wait(60000));
    QCOMPARE(ready.count(), 1);
    const auto first = ready.first().first().value<SolverHint>();
    QCOMPARE(first.kind, SolverHint::Kind::Best);
    QCOMPARE(first.verdict, SolveVerdict::Unknown);
    QCOMPARE(PlayCommand(first.move), PlayCommand(standIn.move));
    QVERIFY(search.Busy());

    QVERIFY(search.Request(g.games, g.engine, true, 3000));
    QVERIFY(!search.PatienceTimer().isActive());
    QVERIFY(ready.wait(1000));
    QCOMPARE(ready.count(), 2);
    QCOMPARE(PlayCommand(ready.at(1).first().value<SolverHint>().move), PlayCommand(standIn.move));
    // The search's answer at the end of its budget: no win, the same move.
    QTRY_VERIFY_WITH_TIMEOUT(!search.Busy(), 120000);
    QCOMPARE(ready.count(), 3);
    const auto answer = ready.last().first().value<SolverHint>();
    QCOMPARE(answer.kind, SolverHint::Kind::Best);
    QCOMPARE(PlayCommand(answer.move), PlayCommand(standIn.move));
    search.PatienceOver();
    QCoreApplication::processEvents();
    QCOMPARE(ready.count(), 3);

    // The answer is known now: asked again, it comes straight, with no patience running.
    QVERIFY(search.Request(g.games, g.engine, true, 3000));
    QVERIFY(!search.PatienceTimer().isActive());
    QVERIFY(ready.wait(5000));
    QCOMPARE(ready.count(), 4);

    // A request stopped while its stand-in is looked for: neither ever arrives.
    DealtGame other(QStringLiteral("Open Spider"), 4);
    search.NewGame();
    QVERIFY(search.Request(other.games, other.engine, true, 600000));
    QVERIFY(search.PatienceTimer().isActive());
    search.PatienceOver();
    search.Cancel();
    QVERIFY(!search.PatienceTimer().isActive());
    search.PatienceOver();
    // Both threads are gone (Cancel waits for them): what they sent, if anything, is queued by now.
    QCoreApplication::processEvents();
    QCOMPARE(ready.count(), 4);
}

// Where the score likes a move into a stuck position best, the choice is another move, as long
// as one leads anywhere else.
void TestHint::scoresChoiceAvoidsStuckPositions() {
    int avoided = 0;
    for (int number = 1; number <= 200 && avoided < 3; ++number) {
        DealtGame g(QStringLiteral("Scorpion"), number);
        std::mt19937 random(static_cast<unsigned>(number));
        SolverStart start;
        std::vector<SolverMove> moves;
        for (int step = 0; step < 40 && !g.Won(); ++step) {
            QVERIFY(g.Start(start));
            GenerateMoves(start.game, start.position, moves, false, true);
            if (moves.empty()) {
                break;
            }
            int32_t topScore = std::numeric_limits<int32_t>::min();
            bool topStuck = false;
            std::vector<SolverMove> free;
            for (const SolverMove& m : moves) {
                SolverPosition next = start.position;
                next.Apply(start.game, m);
                const bool stuck = next.Stuck(start.game);
                const int32_t score = ScorePosition(start.game, next);
                if (!stuck) {
                    free.push_back(m);
                }
                if (score > topScore || (score == topScore && stuck)) {
                    topScore = score;
                    topStuck = stuck;
                }
            }
            const SolverHint choice = BestByScore(start);
            SolverPosition chosen = start.position;
            chosen.Apply(start.game, choice.move);
            QCOMPARE(chosen.Stuck(start.game), free.empty());
            avoided += topStuck && !free.empty() ? 1 : 0;
            // Play on among the moves that keep the deal alive, where there are any.
            const std::vector<SolverMove>& from = free.empty() ? moves : free;
            QVERIFY(g.Play(from[random() % from.size()]));
        }
    }
    QVERIFY2(avoided >= 3, "the best-scoring move never led into a stuck position");
}

// Carrying a pile to an empty one only trades the piles' places: shown such moves one after
// another, a player walks a pile round the empty piles (in Scorpion 710967, lost from the deal, and
// in the stand-ins of a Spider One Suit deal). The moves shown when no win is known take another
// move wherever there is one. In the lost deal, where every hint is such a move, following them
// never comes back to a position (a stand-in for a win not found yet is soon replaced by the win).
void TestHint::bestMovesDoNotOnlyTradePlaces() {
    struct Case {
        const char* game;
        int number;
        bool lost;
    };
    for (const Case c : {Case{"Scorpion", 710967, true}, Case{"Spider One Suit", 739673, false}}) {
        DealtGame g(QString::fromLatin1(c.game), c.number);
        SolverStart start;
        std::vector<SolverMove> moves;
        std::vector<std::string> seen;
        int offered = 0; // positions where a move that only trades places was on offer
        for (int step = 0; step < 60 && !g.Won(); ++step) {
            QVERIFY(g.Start(start));
            GenerateMoves(start.game, start.position, moves, false, true);
            const auto trades = [&](const SolverMove& m) {
                return OnlyTradesPlaces(start.game, start.position, m);
            };
            const bool another = !std::all_of(moves.begin(), moves.end(), trades);
            offered += std::any_of(moves.begin(), moves.end(), trades) ? 1 : 0;
            const SolverHint byScore = BestByScore(start);
            const SolverHint standIn = StandInHint(start);
            for (const SolverHint& hint : {byScore, standIn}) {
                QVERIFY2(hint.kind != SolverHint::Kind::Best || !another || !trades(hint.move),
                         qPrintable(QStringLiteral("%1 %2, step %3: %4")
                                        .arg(QLatin1String(c.game))
                                        .arg(c.number)
                                        .arg(step)
                                        .arg(PlayCommand(hint.move))));
            }
            if (standIn.kind != SolverHint::Kind::Best) {
                break;
            }
            seen.push_back(g.Snapshot());
            QVERIFY(g.Play(standIn.move));
            QVERIFY2(!c.lost || std::find(seen.begin(), seen.end(), g.Snapshot()) == seen.end(),
                     qPrintable(QStringLiteral("%1 %2: back at a position at step %3")
                                    .arg(QLatin1String(c.game))
                                    .arg(c.number)
                                    .arg(step)));
        }
        QVERIFY(offered > 0);
    }
}

QTEST_GUILESS_MAIN(TestHint)
#include "tst_hint.moc"
