#include "EngineDriver.h"
#include "solver/KeyTable.h"
#include "solver/SolverMoves.h"
#include "solver/SolverRange.h"

#include <QTest>
#include <algorithm>
#include <limits>
#include <random>
#include <set>
#include <tuple>
#include <unordered_set>

namespace {

QString Describe(const SolverMove& m) {
    return PlayCommand(m);
}

// The position's piles as text, pile by pile, face-down cards marked.
QString Layout(const SolverGame& game, const SolverPosition& p) {
    QString text;
    for (int pile = 0; pile < game.Piles(); ++pile) {
        text += QStringLiteral("%1.%2:").arg(game.CellOf(pile)).arg(game.IndexInCell(pile));
        for (int i = 0; i < p.Len(pile); ++i) {
            const int card = p.Card(pile, i);
            text += QStringLiteral(" %1%2").arg(card).arg(p.FaceDown(card) ? QStringLiteral("d") : QString());
        }
        text += QLatin1Char('\n');
    }
    return text;
}

// Replaces a pile's cards in the engine's matrix (faces and the cards' own places untouched).
void SetPile(cEngine& e, int cell, int pile, const std::vector<int>& cards) {
    for (int pos = e.GetTop(cell, pile); pos >= 0; --pos) {
        e.UpdateMainMX(cell, pile, pos, -1);
    }
    for (size_t pos = 0; pos < cards.size(); ++pos) {
        e.UpdateMainMX(cell, pile, static_cast<int>(pos), cards[pos]);
    }
}

std::vector<int> PileCards(const cEngine& e, int cell, int pile) {
    std::vector<int> cards;
    for (int pos = 0; pos <= e.GetTop(cell, pile); ++pos) {
        cards.push_back(e.GetPicID(cell, pile, pos));
    }
    return cards;
}

// Whether the positions reachable from `start` number at most `limit`, counted over the solver's
// own moves: a cheap way to pass over the deals too large for the plain search.
bool SpaceAtMost(const SolverStart& start, size_t limit) {
    struct KeyHash {
        size_t operator()(const SolverKey& k) const { return static_cast<size_t>(k.a ^ (k.b * 31)); }
    };
    std::unordered_set<SolverKey, KeyHash> seen{start.position.Key()};
    std::vector<SolverPosition> open{start.position};
    std::vector<SolverMove> moves;
    while (!open.empty()) {
        const SolverPosition position = open.back();
        open.pop_back();
        GenerateMoves(start.game, position, moves, false, true);
        for (const SolverMove& m : moves) {
            SolverPosition next = position;
            next.Apply(start.game, m);
            if (seen.insert(next.Key()).second) {
                if (seen.size() > limit) {
                    return false;
                }
                open.push_back(next);
            }
        }
    }
    return true;
}

SolverKey KeyOf(DealtGame& g) {
    SolverStart start;
    return g.Start(start) ? start.position.Key() : SolverKey{};
}

// A budget of positions alone, so that the search is the same on every machine.
SolveBudget PositionsBudget(uint64_t positions) {
    SolveBudget budget;
    budget.milliseconds = 0;
    budget.positions = positions;
    return budget;
}

// Solves on a budget of 10 s by a test's clock, which moves `step` ms every time the search looks
// at it: the searches' shares of the time are the same on every run.
SolveResult SolveByTestClock(const SolverStart& start, double step) {
    SolveBudget budget;
    budget.milliseconds = 10000;
    double now = 0;
    budget.clock = [&now, step] {
        return now += step;
    };
    return Solve(start, budget);
}

// Whether the engine takes every move of the line and the game ends won.
bool WinsInTheEngine(DealtGame& g, const std::vector<SolverMove>& line) {
    for (const SolverMove& move : line) {
        if (!g.Play(move)) {
            qWarning("refused: %s", qPrintable(Describe(move)));
            return false;
        }
    }
    return g.Won();
}

} // namespace

class TestSolver : public QObject {
    Q_OBJECT

private slots:
    void movesAreTheEnginesMoves_data();
    void movesAreTheEnginesMoves();
    void pilesTradingPlacesIsNoNewPosition();
    void runsHideOnlyWhereTheFirstRankCanBeCovered();
    void runsEndAtTheFoundationsFirstRank();
    void focusedIsWholeOnlyWhereNothingIsLeftOut();
    void stuckRingsOfWaitingCards();
    void stuckPositionsCannotBeWon();
    void lostVerdictsAgreeWithAPlainSearch_data();
    void lostVerdictsAgreeWithAPlainSearch();
    void lostNeedsTheWholeSpace();
    void aKeyTableTooSmallStillProvesLost();
    void budgetsEndTheSearch();
    void searchesStayWithinTheirMemory_data();
    void searchesStayWithinTheirMemory();
    void keyTableKeepsItsKeysAsItDoubles();
    void wonLinesWinInTheEngine();
    void winsLaterSearchesFind();
    void depthFirstFindsWinsBestFirstMisses();
    void restartsVaryTheOrder();
    void restartsFindWinsTheOneOrderMisses();
    void searchesTogetherGoTheirOwnWays();
    void aQuickWinTakesTheShortestLine();
    void detoursAreLeftOut();
    void rangeReportsInOrder();
};

void TestSolver::movesAreTheEnginesMoves_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<int>("number");
    for (const CatalogueEntry& entry : CatalogueGames()) {
        for (const int number : {3, 17}) {
            QTest::addRow("%s %d", entry.name, number) << QString::fromLatin1(entry.name) << number;
        }
    }
}

// A random walk through the game: every move the solver offers is one the engine accepts and
// that leaves the engine exactly where the solver expects, automatic moves included; and every
// position the engine can reach in one action, the solver reaches with one of its moves.
void TestSolver::movesAreTheEnginesMoves() {
    QFETCH(QString, game);
    QFETCH(int, number);
    DealtGame g(game, number);
    QVERIFY(g.known);
    SolverStart start;
    QVERIFY(g.Start(start));
    const SolverGame& rules = start.game;
    std::mt19937 random(static_cast<unsigned>(number * 7919 + game.size()));
    std::vector<SolverMove> moves;
    SolverPosition here = start.position;
    std::vector<SolverMove> focused;
    for (int step = 0; step < 120 && !g.Won(); ++step) {
        GenerateMoves(rules, here, moves);
        if (rules.FocusedIsWhole()) {
            GenerateMoves(rules, here, focused, true);
            QVERIFY2(focused == moves, qPrintable(QStringLiteral("step %1: focused moves left one out").arg(step)));
        }
        if (step % 20 == 0) {
            // Completeness: whatever one action of the engine leads to, a solver move leads to.
            std::set<std::pair<uint64_t, uint64_t>> offered;
            for (const SolverMove& m : moves) {
                SolverPosition next = here;
                next.Apply(rules, m);
                offered.insert({next.Key().a, next.Key().b});
            }
            cEngine& e = g.engine;
            const int mark = e.GetTransID();
            const auto check = [&](const char* what) {
                SolverPosition reached;
                QVERIFY(reached.Load(rules, e, g.games));
                // An action that changes nothing (a card from one free cell to another) is no move.
                const bool same = reached.Key() == here.Key();
                QVERIFY2(same || offered.count({reached.Key().a, reached.Key().b}) == 1,
                         qPrintable(QStringLiteral("step %1: the engine's %2 is no solver move")
                                        .arg(step)
                                        .arg(QLatin1String(what))));
                e.MoveTo(mark);
            };
            for (int cell = 0; cell < Area::Count; ++cell) {
                for (int pile = 0; pile < cEngine::MaxPiles; ++pile) {
                    for (int pos = 0; pos <= e.GetTop(cell, pile); ++pos) {
                        if (cell == Area::Stock && g.games.StockType() != 1) {
                            continue;
                        }
                        const int picId = e.GetPicID(cell, pile, pos);
                        for (const int dCell : {int{Area::Home}, int{Area::Res}, int{Area::Goal}}) {
                            for (int dPile = 0; dPile < g.games.Piles(dCell); ++dPile) {
                                if (e.PickCard(picId, cell, pile, pos) &&
                                    g.Drop(picId, cell, pile, pos, dCell, dPile)) {
                                    check("drag");
                                }
                            }
                        }
                    }
                }
            }
            const int stockTop = e.GetTop(Area::Stock, 0);
            if (stockTop >= 0 && g.games.StockType() != 1 &&
                !e.PickCard(e.GetTopPicID(Area::Stock, 0), Area::Stock, 0, stockTop) &&
                e.GetTransID() != mark) {
                check("stock");
            }
        }
        if (moves.empty()) {
            break;
        }
        const SolverMove m = moves[random() % moves.size()];
        SolverPosition expected = here;
        expected.Apply(rules, m);
        QVERIFY2(g.Play(m),
                 qPrintable(QStringLiteral("step %1: the engine refused %2").arg(step).arg(Describe(m))));
        QVERIFY(here.Load(rules, g.engine, g.games));
        QCOMPARE(Layout(rules, here), Layout(rules, expected));
        QVERIFY(here.Key() == expected.Key());
        QCOMPARE(here.Won(rules), g.Won());
    }
}

// Where nothing tells piles apart, piles that trade places make the same position; where the
// stock still deals onto them in order, they do not. The reserve's cells are always alike.
void TestSolver::pilesTradingPlacesIsNoNewPosition() {
    {
        DealtGame g(QStringLiteral("Stripped Spider"), 5); // no stock
        const SolverKey before = KeyOf(g);
        const std::vector<int> a = PileCards(g.engine, Area::Home, 1);
        const std::vector<int> b = PileCards(g.engine, Area::Home, 4);
        SetPile(g.engine, Area::Home, 1, b);
        SetPile(g.engine, Area::Home, 4, a);
        QVERIFY(KeyOf(g) == before);
        // A card that changes piles is a new position.
        std::vector<int> shorter = b;
        std::vector<int> longer = a;
        longer.push_back(shorter.back());
        shorter.pop_back();
        SetPile(g.engine, Area::Home, 1, shorter);
        SetPile(g.engine, Area::Home, 4, longer);
        QVERIFY(!(KeyOf(g) == before));
    }
    {
        DealtGame g(QStringLiteral("Spider"), 5); // the stock deals onto the piles in order
        const SolverKey before = KeyOf(g);
        const std::vector<int> a = PileCards(g.engine, Area::Home, 2);
        const std::vector<int> b = PileCards(g.engine, Area::Home, 7);
        SetPile(g.engine, Area::Home, 2, b);
        SetPile(g.engine, Area::Home, 7, a);
        QVERIFY(!(KeyOf(g) == before));
    }
    // Where runs may complete under other cards, two could leave in one move, in the order of their
    // piles: that order shows only where they share a foundation. Neither game has a stock.
    for (const auto& [name, alike] :
         {std::pair{"Vertical Scorpion", true}, std::pair{"Double Scorpion", false}}) {
        DealtGame g(QString::fromLatin1(name), 5);
        const SolverKey before = KeyOf(g);
        const std::vector<int> a = PileCards(g.engine, Area::Home, 0);
        const std::vector<int> b = PileCards(g.engine, Area::Home, 2);
        SetPile(g.engine, Area::Home, 0, b);
        SetPile(g.engine, Area::Home, 2, a);
        QVERIFY2((KeyOf(g) == before) == alike, name);
    }
    {
        DealtGame g(QStringLiteral("Spider Freecell"), 5); // two cards in four free cells
        const SolverKey before = KeyOf(g);
        const std::vector<int> first = PileCards(g.engine, Area::Res, 0);
        QCOMPARE(first.size(), size_t{1});
        SetPile(g.engine, Area::Res, 0, {});
        SetPile(g.engine, Area::Res, 3, first);
        QVERIFY(KeyOf(g) == before);
    }
}

// A complete run can only be covered where some card may lie on the foundations' first rank. Runs
// moved by looser rules than the runs that go home (Scarab) still end in an Ace on top; in
// Scorpion an Ace carries the cards dealt on it along into a run, and with wrapping builds
// (Orchid) a King goes on an Ace.
void TestSolver::runsHideOnlyWhereTheFirstRankCanBeCovered() {
    const std::pair<const char*, bool> cases[] = {
        {"Spider", false}, {"Scarab", false}, {"Scorpion", true}, {"Orchid", true}, {"Double Orchid", true},
    };
    for (const auto& [name, hide] : cases) {
        DealtGame g(QString::fromLatin1(name), 1);
        SolverStart start;
        QVERIFY(g.Start(start));
        QVERIFY2(start.game.RunsCanHide() == hide, name);
    }
}

// Where ranks wrap and the foundations start at a dealt rank, the card a rank below the first
// lies on it by the rules, yet a complete run ends at the first rank, so that card must leave
// again: for the searches it does not follow the first-rank card, while every other card follows
// one, across the wrap too. Counted as following, it was never taken off again by the searches
// for wins, which then found almost no win in Double Orchid within a second; these deals are won
// within 300,000 positions and their lines win in the engine.
void TestSolver::runsEndAtTheFoundationsFirstRank() {
    const std::pair<const char*, int> deals[] = {
        {"Double Orchid", 4}, {"Double Orchid", 8}, {"Single Enigma", 4}};
    for (const auto& [name, number] : deals) {
        const QString deal = QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(number);
        DealtGame g(QLatin1String(name), number);
        SolverStart start;
        QVERIFY(g.Start(start));
        const SolverGame& game = start.game;
        const int first = game.GoalBase();
        for (int above = 0; above < game.Cards(); ++above) {
            bool follows = false;
            for (int below = 0; below < game.Cards(); ++below) {
                if (game.RunLink(above, below)) {
                    follows = true;
                    QVERIFY2(game.Num(below) != first, qPrintable(deal));
                }
            }
            // Only the card at the bottom of a complete run follows nothing.
            QVERIFY2(follows == (game.Num(above) != (first + 12) % 13), qPrintable(deal));
        }
        const SolveResult r = Solve(start, PositionsBudget(300000));
        QVERIFY2(r.verdict == SolveVerdict::Won, qPrintable(deal));
        QVERIFY2(WinsInTheEngine(g, r.moves), qPrintable(deal));
    }
}

// The focused moves leave nothing out only where a card lying on the card it follows in a run has
// nowhere else to go: not with builds in any suit (Spider), a second deck (Double Scorpion) or
// free cells (Scorpion Freecell). The random walks check that they are then every move there is.
void TestSolver::focusedIsWholeOnlyWhereNothingIsLeftOut() {
    const std::pair<const char*, bool> cases[] = {
        {"Scorpion", true}, {"Spider", false}, {"Double Scorpion", false}, {"Scorpion Freecell", false},
    };
    for (const auto& [name, whole] : cases) {
        DealtGame g(QString::fromLatin1(name), 1);
        SolverStart start;
        QVERIFY(g.Start(start));
        QVERIFY2(start.game.FocusedIsWhole() == whole, name);
    }
}

// Cards that wait on each other in a ring: each x must go on a y, under a p, and each p on a q,
// under an x (with two decks, two of each). With a King between a q and its x, a p can move and
// the position is not stuck. Only games where a card goes on nothing but the cards it follows in a
// run, with no foundation for single cards and no free cells, let a glance tell.
void TestSolver::stuckRingsOfWaitingCards() {
    // Which games tell, and where only the stock's deals can leave a position stuck.
    const std::tuple<const char*, bool, bool> games[] = {
        {"Scorpion", true, true},           {"Double Scorpion", true, false}, {"Lake View", true, false},
        {"Scorpion Freecell", false, false}, {"Spider", false, false},        {"Orchid", false, false},
    };
    for (const auto& [name, known, onlyDeals] : games) {
        DealtGame g(QString::fromLatin1(name), 1);
        SolverStart start;
        QVERIFY(g.Start(start));
        QVERIFY2(start.game.StuckKnown() == known, name);
        QVERIFY2(start.game.OnlyDealsStick() == onlyDeals, name);
    }
    for (const char* name : {"Scorpion", "Double Scorpion"}) {
        DealtGame g(QString::fromLatin1(name), 1);
        SolverStart start;
        QVERIFY(g.Start(start));
        const SolverGame& game = start.game;
        const auto find = [&](auto&& wanted) {
            for (int card = 0; card < game.Cards(); ++card) {
                if (wanted(card)) {
                    return card;
                }
            }
            return -1;
        };
        const auto places = [&](int card) {
            std::vector<int> out;
            for (const int8_t place : game.Places(card)) {
                if (place >= 0) {
                    out.push_back(place);
                }
            }
            return out;
        };
        // A card and its copies in the other decks: the cards with the same places.
        const auto copies = [&](int card) {
            std::vector<int> out;
            for (int other = 0; other < game.Cards(); ++other) {
                if (game.Places(other) == game.Places(card)) {
                    out.push_back(other);
                }
            }
            return out;
        };
        const int x0 = find([&](int card) { return game.Follower(card); });
        QVERIFY(x0 >= 0);
        const int p0 = find([&](int card) { return game.Suit(card) != game.Suit(x0) && game.Follower(card); });
        const int king = find([&](int card) { return game.Suit(card) != game.Suit(x0) && !game.Follower(card); });
        QVERIFY(p0 >= 0 && king >= 0);
        const std::vector<int> xs = copies(x0), ys = places(x0), ps = copies(p0), qs = places(p0);
        QVERIFY2(xs.size() == ys.size() && ps.size() == qs.size() && xs.size() == ps.size(), name);
        std::vector<int> fixture = xs;
        fixture.insert(fixture.end(), ys.begin(), ys.end());
        fixture.insert(fixture.end(), ps.begin(), ps.end());
        fixture.insert(fixture.end(), qs.begin(), qs.end());
        fixture.push_back(king);
        // Every other card in runs by suit, highest first: each lies on a card it follows or on a
        // copy of itself, which can move on to the other copy of the card it follows.
        std::vector<std::vector<int>> runs(4);
        for (int num = 13; num >= 0; --num) {
            for (int card = 0; card < game.Cards(); ++card) {
                if (game.Num(card) == num && std::find(fixture.begin(), fixture.end(), card) == fixture.end()) {
                    runs[static_cast<size_t>(game.Suit(card)) % 4].push_back(card);
                }
            }
        }
        for (int cell : {int{Area::Home}, int{Area::Stock}, int{Area::Goal}}) {
            for (int pile = 0; pile < g.games.Piles(cell); ++pile) {
                SetPile(g.engine, cell, pile, {});
            }
        }
        for (int pile = 0; pile < 4; ++pile) {
            SetPile(g.engine, Area::Home, pile, runs[static_cast<size_t>(pile)]);
        }
        const auto lay = [&](bool kingBetween) {
            int pile = 4;
            for (size_t i = 0; i < xs.size(); ++i) {
                SetPile(g.engine, Area::Home, pile++, {ys[i], ps[i]});
                const bool last = i + 1 == xs.size();
                SetPile(g.engine, Area::Home, pile++,
                        kingBetween && last ? std::vector<int>{qs[i], king, xs[i]} : std::vector<int>{qs[i], xs[i]});
            }
            SetPile(g.engine, Area::Home, pile, kingBetween ? std::vector<int>{} : std::vector<int>{king});
        };
        lay(false);
        QVERIFY(g.Start(start));
        QVERIFY2(start.position.Stuck(game), qPrintable(Layout(game, start.position)));
        lay(true);
        QVERIFY(g.Start(start));
        QVERIFY2(!start.position.Stuck(game), qPrintable(Layout(game, start.position)));
    }
}

// Along random play in Scorpion, a plain search over the engine wins from no position that the
// solver calls stuck, and no move in the tableau makes a position stuck; and stuck positions whose
// space is small enough to search whole are met often enough for that to say something.
void TestSolver::stuckPositionsCannotBeWon() {
    int checked = 0;
    for (int number = 1; number <= 40 && checked < 8; ++number) {
        DealtGame g(QStringLiteral("Scorpion"), number);
        std::mt19937 random(static_cast<unsigned>(number));
        SolverStart start;
        std::vector<SolverMove> moves;
        for (int step = 0; step < 80 && !g.Won(); ++step) {
            QVERIFY(g.Start(start));
            if (step % 4 == 0 && start.position.Stuck(start.game) && SpaceAtMost(start, 1000)) {
                PlainSearch plain(g, 4000);
                const PlainSearch::Outcome outcome = plain.Run();
                QVERIFY2(outcome != PlainSearch::Outcome::Won,
                         qPrintable(QStringLiteral("deal %1, step %2:\n%3")
                                        .arg(number)
                                        .arg(step)
                                        .arg(Layout(start.game, start.position))));
                if (outcome == PlainSearch::Outcome::Lost) {
                    ++checked;
                    break;
                }
            }
            GenerateMoves(start.game, start.position, moves, false, true);
            if (moves.empty()) {
                break;
            }
            const SolverMove& move = moves[random() % moves.size()];
            // Only a deal from the stock leaves a position stuck that was not.
            SolverPosition next = start.position;
            next.Apply(start.game, move);
            QVERIFY(move.kind != SolverMove::Drag || start.position.Stuck(start.game) || !next.Stuck(start.game));
            QVERIFY(g.Play(move));
        }
    }
    QVERIFY2(checked >= 8, qPrintable(QStringLiteral("only %1 stuck positions small enough to check").arg(checked)));
}

void TestSolver::lostVerdictsAgreeWithAPlainSearch_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<int>("wanted"); // lost deals to cross-check at least
    QTest::newRow("Stripped Spider") << QStringLiteral("Stripped Spider") << 3;
    QTest::newRow("Single Spider") << QStringLiteral("Single Spider") << 3;
    QTest::newRow("Little Coral") << QStringLiteral("Little Coral") << 3;
    QTest::newRow("Arena") << QStringLiteral("Arena") << 3;
    QTest::newRow("Beacon") << QStringLiteral("Beacon") << 2;
    QTest::newRow("Scorpion") << QStringLiteral("Scorpion") << 4;
    QTest::newRow("Orchid") << QStringLiteral("Orchid") << 3; // ranks wrap
}

// The solver calls a deal lost only when a plain search over the engine, sharing nothing with
// the solver, finds no win either; and the deals it wins, the plain search wins too.
void TestSolver::lostVerdictsAgreeWithAPlainSearch() {
    QFETCH(QString, game);
    QFETCH(int, wanted);
    int lost = 0;
    int won = 0;
    for (int number = 1; number <= 200 && lost < wanted; ++number) {
        DealtGame g(game, number);
        SolverStart start;
        QVERIFY(g.Start(start));
        SolveBudget budget = PositionsBudget(20000);
        const SolveResult r = Solve(start, budget);
        if (r.verdict == SolveVerdict::Unknown || r.distinct > 1500 ||
            (r.verdict == SolveVerdict::Won && won >= 2) || !SpaceAtMost(start, 3000)) {
            continue;
        }
        PlainSearch plain(g, 60000);
        const PlainSearch::Outcome outcome = plain.Run();
        if (outcome == PlainSearch::Outcome::TooBig) {
            continue;
        }
        const bool plainWon = outcome == PlainSearch::Outcome::Won;
        QVERIFY2(plainWon == (r.verdict == SolveVerdict::Won),
                 qPrintable(QStringLiteral("%1 %2: solver %3, plain search %4 after %5 positions")
                                .arg(game)
                                .arg(number)
                                .arg(VerdictName(r.verdict))
                                .arg(plainWon ? QStringLiteral("won") : QStringLiteral("lost"))
                                .arg(plain.Positions())));
        (plainWon ? won : lost) += 1;
    }
    QVERIFY2(lost >= wanted,
             qPrintable(QStringLiteral("only %1 lost deals small enough to check").arg(lost)));
}

// A budget that ends before the whole space is searched never gives "lost".
void TestSolver::lostNeedsTheWholeSpace() {
    for (int number = 1; number <= 100; ++number) {
        DealtGame g(QStringLiteral("Single Spider"), number);
        SolverStart start;
        QVERIFY(g.Start(start));
        SolveBudget budget = PositionsBudget(100000);
        const SolveResult whole = Solve(start, budget);
        if (whole.verdict != SolveVerdict::Lost || whole.positions < 200) {
            continue;
        }
        budget.positions = whole.positions / 2;
        const SolveResult half = Solve(start, budget);
        QCOMPARE(half.verdict, SolveVerdict::Unknown);
        QVERIFY(half.positions >= budget.positions);
        return;
    }
    QFAIL("no lost deal of Single Spider with a space of some size");
}

// A key table too small for the space gives up keys, and the positions behind them are searched
// again when met again: the complete search still ends, and still proves the deal lost.
void TestSolver::aKeyTableTooSmallStillProvesLost() {
    DealtGame g(QStringLiteral("Single Spider"), 2);
    SolverStart start;
    QVERIFY(g.Start(start));
    SolveBudget budget = PositionsBudget(0); // no limit but the memory
    const SolveResult roomy = Solve(start, budget);
    QCOMPARE(roomy.verdict, SolveVerdict::Lost);
    budget.bytes = size_t{1} << 20; // half of it for keys: 32,768 of them
    const SolveResult cramped = Solve(start, budget);
    QCOMPARE(cramped.verdict, SolveVerdict::Lost);
    QVERIFY2(roomy.distinct > 32768, qPrintable(QString::number(roomy.distinct)));
    QVERIFY(cramped.peakBytes <= budget.bytes);
}

void TestSolver::budgetsEndTheSearch() {
    DealtGame g(QStringLiteral("Spider"), 11);
    SolverStart start;
    QVERIFY(g.Start(start));
    SolveBudget budget = PositionsBudget(3000);
    SolveResult r = Solve(start, budget);
    QCOMPARE(r.verdict, SolveVerdict::Unknown);
    QVERIFY(r.positions >= 3000 && r.positions < 3000 + 2000);

    // A stop asked for before the search begins ends it at its first look.
    std::atomic<bool> stop{true};
    budget.positions = 0;
    budget.stop = &stop;
    r = Solve(start, budget);
    QVERIFY(r.stopped);
    QCOMPARE(r.verdict, SolveVerdict::Unknown);
    QVERIFY(r.positions < 20000);
}

void TestSolver::searchesStayWithinTheirMemory_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("megabytes");
    QTest::addColumn<int>("positions");
    QTest::addRow("Spider 11, 3 MB") << QStringLiteral("Spider") << 11 << 3 << 400000;
    // Rounds between presses of the stock keep many lines of play while their waiting positions
    // come and go.
    QTest::addRow("Sienna 8, 8 MB") << QStringLiteral("Sienna") << 8 << 8 << 0;
}

// The memory held, by the key table at the size it may grow to and by the stores of waiting
// positions and of the lines to them, stays within the budget: the search drops positions rather
// than let a store grow past it, counting what each store keeps of what it let go.
void TestSolver::searchesStayWithinTheirMemory() {
    QFETCH(QString, game);
    QFETCH(int, number);
    QFETCH(int, megabytes);
    QFETCH(int, positions);
    DealtGame g(game, number);
    SolverStart start;
    QVERIFY(g.Start(start));
    SolveBudget budget = PositionsBudget(static_cast<uint64_t>(positions));
    budget.bytes = static_cast<size_t>(megabytes) << 20;
    const SolveResult r = Solve(start, budget);
    QVERIFY2(r.peakBytes <= budget.bytes, qPrintable(QString::number(r.peakBytes)));
    QVERIFY(r.peakBytes > budget.bytes / 2); // the search did fill its memory
    QVERIFY(r.verdict != SolveVerdict::Lost);
}

// The key table grows in place by doubling: every key put in before stays found, and the memory in
// use is the table's size at the time, not the most it may grow to.
void TestSolver::keyTableKeepsItsKeysAsItDoubles() {
    constexpr size_t kMost = size_t{4} << 20; // 262,144 keys
    constexpr uint64_t kFirst = 16384;        // keys it starts with
    KeyTable table(kMost);
    QCOMPARE(table.MaxBytes(), kMost);
    QCOMPARE(table.Bytes(), kFirst * sizeof(SolverKey));
    std::mt19937_64 random(7);
    std::vector<SolverKey> keys;
    // A cluster that wraps from the last bucket to the first: four keys that move to the new half
    // as the table doubles, then four that stay in the old half and had to go round to the start.
    constexpr uint64_t kLastBucket = kFirst - 4;
    for (const uint64_t home : {kLastBucket + kFirst, kLastBucket}) {
        for (int i = 0; i < 4; ++i) {
            keys.push_back({home, random() | 1});
        }
    }
    for (const SolverKey& key : keys) {
        QVERIFY(table.Insert(key));
    }
    // Other keys, away from that cluster, until the table doubles once.
    while (table.Bytes() == kFirst * sizeof(SolverKey)) {
        SolverKey key{random(), random()};
        const uint64_t home = key.a & (kFirst - 1);
        if (home >= kLastBucket - 16 || home < 16) {
            continue;
        }
        keys.push_back(key);
        QVERIFY(table.Insert(key));
    }
    QCOMPARE(table.Bytes(), 2 * kFirst * sizeof(SolverKey));
    for (const SolverKey& key : keys) {
        QVERIFY2(!table.Insert(key), "a key went missing as the table grew");
    }
    table.Clear();
    QVERIFY(table.Insert(keys.front()));
}

void TestSolver::wonLinesWinInTheEngine() {
    for (const char* name :
         {"Spider One Suit", "Spider Freecell", "Lake View", "Klondike Spider", "Spider Two Suit"}) {
        int wins = 0;
        for (int number = 1; number <= 6 && wins < 2; ++number) {
            DealtGame g(QLatin1String(name), number);
            SolverStart start;
            QVERIFY(g.Start(start));
            SolveBudget budget = PositionsBudget(300000);
            const SolveResult r = Solve(start, budget);
            if (r.verdict != SolveVerdict::Won) {
                continue;
            }
            ++wins;
            for (size_t i = 0; i < r.moves.size(); ++i) {
                QVERIFY2(g.Play(r.moves[i]), qPrintable(QStringLiteral("%1 %2: move %3 (%4) refused")
                                                            .arg(QLatin1String(name))
                                                            .arg(number)
                                                            .arg(i)
                                                            .arg(Describe(r.moves[i]))));
                QCOMPARE(g.Won(), i + 1 == r.moves.size());
            }
        }
        QVERIFY2(wins > 0, name);
    }
}

// Wins the first search for wins misses, each found well within the budget and won in the engine.
// In Vertical Spider 11 every line to a win needs a move the search for wins leaves out, and the
// complete search, deep along its first moves, does not come upon one within millions of
// positions: best first over every move finds one. In Spider Freecell, whose foundations take
// cards one at a time, that search takes the turn of the search for wins. In Spiderette 42 and 113
// the rounds between deals find no win (they deal only from a round's best few positions), and
// best first with the deals as moves does, as it does in Sienna 7 and, where the stock turns its
// cards onto a waste, in Double Ivory 14.
void TestSolver::winsLaterSearchesFind() {
    const struct {
        const char* game;
        int number;
        bool cramped; // also solved with too little memory
    } deals[] = {{"Vertical Spider", 11, false},
                 {"Spider Freecell", 98, false},
                 {"Spiderette", 42, false},
                 {"Spiderette", 113, false},
                 {"Double Ivory", 14, false},
                 {"Sienna", 7, true}};
    for (const auto& deal : deals) {
        const QString name = QStringLiteral("%1 %2").arg(QLatin1String(deal.game)).arg(deal.number);
        DealtGame g(QLatin1String(deal.game), deal.number);
        SolverStart start;
        QVERIFY(g.Start(start));
        const SolveResult r = Solve(start, PositionsBudget(2000000));
        QVERIFY2(r.verdict == SolveVerdict::Won, qPrintable(name));
        QVERIFY2(WinsInTheEngine(g, r.moves), qPrintable(name));
        if (deal.cramped) {
            // With too little memory for every waiting position, some are dropped: running out of
            // positions then proves nothing (here the search over every move does run out).
            SolveBudget budget = PositionsBudget(2000000);
            budget.bytes = size_t{256} << 10;
            QVERIFY2(Solve(start, budget).verdict != SolveVerdict::Lost, qPrintable(name));
        }
    }
}

// A win that neither the rounds nor best first with the deals as moves find within the budget
// (Will o' the Wisp 159): depth first among the focused moves, following the score, comes upon it
// at once. The budget is one of time, as in play, so that each search has its share of it.
void TestSolver::depthFirstFindsWinsBestFirstMisses() {
    DealtGame g(QStringLiteral("Will o' the Wisp"), 159);
    SolverStart start;
    QVERIFY(g.Start(start));
    const SolveResult r = SolveByTestClock(start, 0.15);
    QCOMPARE(VerdictName(r.verdict), QStringLiteral("won"));
    QVERIFY(WinsInTheEngine(g, r.moves));
}

// Runs of every length come back again and again, each twice as often as one twice as long, and
// every run but the first orders the moves its own way.
void TestSolver::restartsVaryTheOrder() {
    const std::vector<uint64_t> lengths{1, 1, 2, 1, 1, 2, 4, 1, 1, 2, 1, 1, 2, 4, 8, 1, 1, 2};
    for (size_t run = 1; run <= lengths.size(); ++run) {
        QCOMPARE(RestartLength(run), lengths[run - 1]);
    }
    QCOMPARE(RestartLength(63), uint64_t{32});
    QCOMPARE(RestartLength(64), uint64_t{1});

    std::set<int32_t> values;
    int differ = 0;
    for (uint64_t i = 1; i <= 2000; ++i) {
        const SolverKey key{i * 0x9E3779B97F4A7C15ull, i};
        QCOMPARE(ScoreJitter(key, 0), 0);
        const int32_t one = ScoreJitter(key, 1);
        QVERIFY(one >= 0 && one < kScoreJitterSpan);
        QCOMPARE(ScoreJitter(key, 1), one);
        values.insert(one);
        differ += one != ScoreJitter(key, 2) ? 1 : 0;
    }
    QVERIFY2(values.size() > kScoreJitterSpan / 2, "the jitter takes few of its values");
    QVERIFY2(differ > 1800, "two runs order most positions alike");
}

// Deals whose wins the searches that follow the score alone do not come upon within 10 s (Misty
// Rose 135, Cone Spider 195): depth first, started again with the scores jittered, comes upon one
// soon. The test's clock runs fast, so that the search costs the test little.
void TestSolver::restartsFindWinsTheOneOrderMisses() {
    const struct {
        const char* game;
        int number;
    } deals[] = {{"Misty Rose", 135}, {"Cone Spider", 195}};
    for (const auto& deal : deals) {
        const QString name = QStringLiteral("%1 %2").arg(QLatin1String(deal.game)).arg(deal.number);
        DealtGame g(QLatin1String(deal.game), deal.number);
        SolverStart start;
        QVERIFY(g.Start(start));
        const SolveResult r = SolveByTestClock(start, 0.6);
        QVERIFY2(r.verdict == SolveVerdict::Won, qPrintable(name));
        QVERIFY2(WinsInTheEngine(g, r.moves), qPrintable(name));
    }
}

// A seed orders the moves another way, and its win wins too. Searched together, the first answer
// stops the others: a win, a loss (with the memory shared out), no answer once every search has
// spent its budget (their positions all counted), and nothing once the budget's stop is set.
void TestSolver::searchesTogetherGoTheirOwnWays() {
    DealtGame g(QStringLiteral("Spider"), 11);
    SolverStart start;
    QVERIFY(g.Start(start));
    SolveBudget budget = PositionsBudget(0);
    const SolveResult plain = Solve(start, budget);
    budget.seed = 1;
    const SolveResult seeded = Solve(start, budget);
    QCOMPARE(plain.verdict, SolveVerdict::Won);
    QCOMPARE(seeded.verdict, SolveVerdict::Won);
    QVERIFY(plain.positions != seeded.positions);
    QVERIFY(WinsInTheEngine(g, seeded.moves));

    budget.seed = 0;
    const SolveResult together = SolveTogether(start, budget, 3);
    QCOMPARE(together.verdict, SolveVerdict::Won);
    QVERIFY(!together.stopped);
    DealtGame again(QStringLiteral("Spider"), 11);
    QVERIFY(WinsInTheEngine(again, together.moves));

    budget.positions = 3000;
    const SolveResult spent = SolveTogether(start, budget, 3);
    QCOMPARE(spent.verdict, SolveVerdict::Unknown);
    QVERIFY(!spent.stopped);
    QVERIFY(spent.positions >= 3 * 3000);

    std::atomic<bool> stop{true};
    budget.positions = 0;
    budget.stop = &stop;
    const SolveResult stopped = SolveTogether(start, budget, 3);
    QVERIFY(stopped.stopped);
    QCOMPARE(stopped.verdict, SolveVerdict::Unknown);
    QVERIFY(stopped.positions < 3 * 20000);

    DealtGame lost(QStringLiteral("Single Spider"), 2);
    QVERIFY(lost.Start(start));
    budget = PositionsBudget(0);
    budget.bytes = size_t{3} << 20;
    const SolveResult proven = SolveTogether(start, budget, 3);
    QCOMPARE(proven.verdict, SolveVerdict::Lost);
    QVERIFY(proven.peakBytes <= budget.bytes);
}

// In a small space every order of the moves wins within milliseconds, some along far longer
// lines than others. The searches together wait for the others a little and answer with the
// shortest line; with the test's clock standing still, the little wait lasts until all have ended.
void TestSolver::aQuickWinTakesTheShortestLine() {
    DealtGame g(QStringLiteral("Stripped Spider"), 784277);
    SolverStart start;
    QVERIFY(g.Start(start));
    SolveBudget budget = PositionsBudget(0);
    budget.clock = [] {
        return 0.0;
    };
    size_t shortest = std::numeric_limits<size_t>::max();
    size_t longest = 0;
    for (uint64_t seed = 0; seed < 4; ++seed) {
        budget.seed = seed;
        const SolveResult alone = Solve(start, budget);
        QCOMPARE(alone.verdict, SolveVerdict::Won);
        shortest = std::min(shortest, alone.moves.size());
        longest = std::max(longest, alone.moves.size());
    }
    QVERIFY(shortest < longest);
    budget.seed = 0;
    const SolveResult together = SolveTogether(start, budget, 4);
    QCOMPARE(together.verdict, SolveVerdict::Won);
    QCOMPARE(together.moves.size(), shortest);
    QVERIFY(WinsInTheEngine(g, together.moves));
}

// A won line comes without detours: a stretch that comes back to a position is left out, and the
// line left still wins in the engine. A line that does not win is left as it is.
void TestSolver::detoursAreLeftOut() {
    DealtGame g(QStringLiteral("Spiderette"), 1);
    SolverStart start;
    QVERIFY(g.Start(start));
    const SolveResult result = Solve(start, PositionsBudget(0));
    QCOMPARE(result.verdict, SolveVerdict::Won);
    QCOMPARE(ShortenLine(start, result.moves), result.moves); // the search's own line is short already

    // A move there and back, where the line has one, put into the line.
    const size_t bytes = SolverPosition::PackedSize(start.game);
    const auto packed = [&](const SolverPosition& p) {
        std::vector<uint8_t> out(bytes);
        p.Pack(start.game, out.data());
        return out;
    };
    std::vector<SolverMove> moves;
    std::vector<SolverMove> backs;
    std::vector<SolverMove> detour;
    SolverPosition at = start.position;
    for (size_t k = 0; k < result.moves.size() && detour.empty(); ++k) {
        GenerateMoves(start.game, at, moves, false, true);
        for (const SolverMove& there : moves) {
            SolverPosition next = at;
            next.Apply(start.game, there);
            GenerateMoves(start.game, next, backs, false, true);
            for (const SolverMove& back : backs) {
                SolverPosition again = next;
                again.Apply(start.game, back);
                if (detour.empty() && packed(again) == packed(at)) {
                    detour = result.moves;
                    detour.insert(detour.begin() + static_cast<std::ptrdiff_t>(k), {there, back});
                }
            }
        }
        at.Apply(start.game, result.moves[k]);
    }
    QCOMPARE(detour.size(), result.moves.size() + 2);
    const std::vector<SolverMove> shortened = ShortenLine(start, detour);
    QCOMPARE(shortened, result.moves);
    QVERIFY(WinsInTheEngine(g, shortened));

    detour.pop_back();
    QCOMPARE(ShortenLine(start, detour).size(), detour.size());
}

void TestSolver::rangeReportsInOrder() {
    SolveBudget budget = PositionsBudget(5000);
    std::vector<int64_t> reported;
    const std::vector<DealVerdict> verdicts =
        SolveRange(QStringLiteral("Scorpion"), 7, 16, 3, budget,
                   [&](const DealVerdict& v) { reported.push_back(v.number); });
    QCOMPARE(verdicts.size(), size_t{10});
    QCOMPARE(reported, (std::vector<int64_t>{7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    // The same deals one at a time give the same verdicts.
    for (const DealVerdict& v : verdicts) {
        const SolveResult alone =
            SolveDeal(QStringLiteral("Scorpion"), static_cast<double>(v.number), budget);
        QCOMPARE(alone.verdict, v.verdict);
        QCOMPARE(alone.positions, v.positions);
    }
    const RangeSummary s = Summarize(verdicts);
    QCOMPARE(s.deals, 10);
    QCOMPARE(s.won + s.lost + s.unknown, 10);
}

QTEST_GUILESS_MAIN(TestSolver)
#include "tst_solver.moc"
