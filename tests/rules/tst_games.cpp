#include "rules/Cards.h"
#include "rules/Games.h"

#include <QTest>

namespace {
// A census that reports a fixed number of face-down cards for every tableau pile.
class FixedCensus : public PileCensus {
public:
    explicit FixedCensus(int count) : m_count(count) {}
    int FaceDownCount(int) const override { return m_count; }

private:
    int m_count;
};

// A record with BaseX 11900 maps layout x straight to x + 1790 and y to y + BaseY (0).
cGames Plain() {
    cGames g;
    g.Ext(11900, 0, 52, -1, QString(), 0, 0);
    return g;
}
} // namespace

class TestGames : public QObject {
    Q_OBJECT
private slots:
    void stockGrowsDiagonally_data();
    void stockGrowsDiagonally();
    void layoutTypes_data();
    void layoutTypes();
    void faceDownCardsLieCloser();
    void pilesTakeTheStepsGivenThem();
    void centringRoundsHalfToEven();
    void foundationOffsetForStalaTag();
    void orderAndMultiOrder();
    void settersTouchOnlyTheirFields();
    void coordinatesSaturateInsteadOfWrapping();
};

void TestGames::stockGrowsDiagonally_data() {
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("0") << 0 << 532 << 0;
    QTest::newRow("1") << 1 << 532 << 0;
    QTest::newRow("2") << 2 << 532 << 0;
    QTest::newRow("3") << 3 << 502 << -30;
    QTest::newRow("12") << 12 << 502 << -30;
    QTest::newRow("13") << 13 << 472 << -60;
    QTest::newRow("31") << 31 << 442 << -90;
    // sqrt(30) rounds to 5: still two steps, the third comes at 31.
    QTest::newRow("30") << 30 << 472 << -60;
}

void TestGames::stockGrowsDiagonally() {
    QFETCH(int, pos);
    QFETCH(int, x);
    QFETCH(int, y);
    cGames g = Plain();
    g.Stock(1, 0, 532, 0, 30, 0, 0);
    g.Waste(1, 532, 0, 0, 0, 30);
    for (int cell : {int(Area::Stock), int(Area::Waste)}) {
        QCOMPARE(g.GetCordX(cell, 0, pos), x + 1790);
        QCOMPARE(g.GetCordY(cell, 0, pos), y);
    }
}

void TestGames::layoutTypes_data() {
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("pileOrder");
    QTest::addColumn<int>("pile");
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    // StartX 100, StartY 200, PileWidth 1000, PosWidth 50, Div 3, DivWidth 5000.
    QTest::newRow("0: second group stacks below") << 3 << 0 << 4 << 2 << 1100 << 5300;
    QTest::newRow("0: tableau empty pile, pos -1") << 0 << 0 << 0 << -1 << 100 << 150;
    QTest::newRow("1: second group to the right") << 3 << 1 << 4 << 2 << 6100 << 300;
    QTest::newRow("2: rows fanned right") << 0 << 2 << 4 << 2 << 1200 << 5200;
    QTest::newRow("3: one pile per row") << 4 << 3 << 4 << 2 << 5200 << 1200;
    QTest::newRow("3: first pile") << 3 << 3 << 0 << 0 << 100 << 200;
}

void TestGames::layoutTypes() {
    QFETCH(int, cell);
    QFETCH(int, pileOrder);
    QFETCH(int, pile);
    QFETCH(int, pos);
    QFETCH(int, x);
    QFETCH(int, y);
    cGames g = Plain();
    g.Home(10, 7, 44, 0, -1, 1, 100, 200, 1000, 50, 3, 5000, pileOrder, 0, 0, 2, 0);
    g.Goal(8, 2, 0, 13, 0, 100, 200, 1000, 50, 3, 5000, pileOrder);
    g.Res(8, 0, 100, 200, 1000, 50, 3, 5000, pileOrder, -1);
    QCOMPARE(g.GetCordX(cell, pile, pos), x + 1790);
    QCOMPARE(g.GetCordY(cell, pile, pos), y);
}

void TestGames::faceDownCardsLieCloser() {
    cGames g = Plain();
    g.Home(10, 7, 44, 0, -1, 1, 0, 0, 1165, 250, 20, 0, 0, 0, 0, 2, 0);
    FixedCensus three(3);
    g.SetPileCensus(&three);
    // Three face-down cards and one face-up card below: 3 * 60 + 250.
    QCOMPARE(g.GetCordY(Area::Home, 0, 4), 430);
    // The census counts the tableau only; another area using layout 0 fans evenly.
    g.Goal(8, 2, 0, 13, 0, 0, 0, 1165, 250, 20, 0, 0);
    QCOMPARE(g.GetCordY(Area::Goal, 0, 4), 1000);
    // Fanned to the right (layout 2) the same rule applies to x.
    g.Home(10, 7, 44, 0, -1, 1, 0, 0, 3765, 180, 3, 1490, 2, 0, 0, 2, 0);
    QCOMPARE(g.GetCordX(Area::Home, 1, 5), 3765 + 3 * 60 + 2 * 180 + 1790);
}

void TestGames::pilesTakeTheStepsGivenThem() {
    cGames g = Plain();
    g.Home(10, 7, 44, 0, -1, 1, 0, 0, 1165, 250, 20, 0, 0, 0, 0, 2, 0);
    FixedCensus three(3);
    g.SetPileCensus(&three);
    QCOMPARE(g.GetFanSteps(2), (cGames::FanSteps{60, 250}));
    QVERIFY(!g.HasFanSteps(2));

    // Pile 2 spread: the card put on it lies past three face-down steps and one face-up step.
    g.SetFanSteps(2, 200, 310);
    QCOMPARE(g.GetFanSteps(2), (cGames::FanSteps{200, 310}));
    QCOMPARE(g.GetCordY(Area::Home, 2, 4), 3 * 200 + 310);
    QCOMPARE(g.GetCordY(Area::Home, 1, 4), 3 * 60 + 250);
    // Every card of the pile by what lies beneath it: a face-down card two up, a face-up one
    // on top of all three face-down ones.
    QCOMPARE(g.GetCardCordY(Area::Home, 2, 2, 2), 400);
    QCOMPARE(g.GetCardCordY(Area::Home, 2, 5, 3), 3 * 200 + 2 * 310);
    QCOMPARE(g.GetCardCordY(Area::Home, 1, 2, 2), 120);
    QCOMPARE(g.GetCardCordX(Area::Home, 2, 5, 3), 2 * 1165 + 1790);
    // Only the tableau fans by the steps.
    g.Goal(8, 2, 0, 13, 0, 0, 0, 1165, 250, 20, 0, 0);
    QCOMPARE(g.GetCordY(Area::Goal, 2, 4), 1000);

    // Layout 3 spaces its piles evenly, and by the steps once given.
    g.Home(4, 1, 52, 0, -1, 1, 0, 500, 1540, 180, 4, 4000, 3, 0, 9, 2, 0);
    QCOMPARE(g.GetCordX(Area::Home, 0, 4), 4 * 180 + 1790);
    g.SetFanSteps(0, 40, 220);
    QCOMPARE(g.GetCordX(Area::Home, 0, 4), 3 * 40 + 220 + 1790);

    // Piles beyond the tableau's markers are ignored; clearing goes back to the record's steps.
    g.SetFanSteps(cGames::FanPiles, 1, 1);
    g.SetFanSteps(-1, 1, 1);
    QVERIFY(!g.HasFanSteps(cGames::FanPiles));
    g.ClearFanSteps();
    QCOMPARE(g.GetFanSteps(2), (cGames::FanSteps{60, 180}));
    QCOMPARE(g.GetCordX(Area::Home, 0, 4), 4 * 180 + 1790);
}

void TestGames::centringRoundsHalfToEven() {
    cGames g;
    g.Home(10, 7, 44, 0, -1, 1, 0, 0, 1165, 250, 20, 0, 0, 0, 0, 2, 0);
    g.Ext(11550, 200, 104, -1, QStringLiteral("Spider"), -1, 0);
    QCOMPARE(g.GetCordX(Area::Home, 0, 0), 1965);
    QCOMPARE(g.GetCordY(Area::Home, 0, 0), 200);
    g.Ext(10475, 200, 52, -1, QStringLiteral("Spider"), -1, 0); // 2502.5 + x
    QCOMPARE(g.GetCordX(Area::Home, 0, 0), 2502);
    g.Home(10, 7, 44, 0, -1, 1, 1, 0, 1165, 250, 20, 0, 0, 0, 0, 2, 0); // 2503.5
    QCOMPARE(g.GetCordX(Area::Home, 0, 0), 2504);
}

void TestGames::foundationOffsetForStalaTag() {
    cGames g = Plain();
    g.Goal(4, 2, 0, 13, 0, 0, 0, 1165, 0, 20, 0, 0);
    QCOMPARE(g.GetCordY(Area::Goal, 0, 1), 0);
    g.Ext(11900, 0, 52, -1, QStringLiteral("Stala"), 0, 0);
    QCOMPARE(g.GetCordY(Area::Goal, 0, 0), 0);
    QCOMPARE(g.GetCordY(Area::Goal, 0, 1), 250);
    g.Ext(11900, 0, 52, -1, QString(), 0, 0);
    g.SetGameName(QStringLiteral("Petal"));
    QCOMPARE(g.GetCordY(Area::Goal, 2, 3), 250);
    QCOMPARE(g.GetCordY(Area::Home, 0, 3), 0);
}

void TestGames::orderAndMultiOrder() {
    cGames g = Plain();
    g.Home(10, 7, 44, 0, -1, 1, 0, 0, 0, 0, 20, 0, 0, 0, 0, 2, 0);
    g.Goal(8, 2, 0, 13, 0, 0, 0, 0, 0, 20, 0, 0);
    QCOMPARE(g.MultiOrder(), 7);
    g.Home(10, 7, 44, 0, -1, 1, 0, 0, 0, 0, 20, 0, 0, 0, 4, 2, 0);
    QCOMPARE(g.MultiOrder(), 4);

    QCOMPARE(g.Order(Area::Goal, 7), 2);
    g.Ext(11900, 0, 52, -1, QStringLiteral("KlondikeAK"), 0, 0);
    QCOMPARE(g.Order(Area::Goal, 3), 2);
    QCOMPARE(g.Order(Area::Goal, 4), 1);
    QCOMPARE(g.Order(Area::Home, 4), 7);
    // With five foundations the upper half starts at pile 2.5, so piles 3 and 4.
    g.Goal(5, 2, 0, 13, 0, 0, 0, 0, 0, 20, 0, 0);
    g.Ext(11900, 0, 52, -1, QStringLiteral("FreecellAK"), 0, 0);
    QCOMPARE(g.Order(Area::Goal, 2), 2);
    QCOMPARE(g.Order(Area::Goal, 3), 1);
}

void TestGames::settersTouchOnlyTheirFields() {
    cGames g = Plain();
    g.Home(10, 7, 44, 1, 12, 1, 5, 6, 7, 8, 9, 10, 1, 6, 9, 1, 10);
    g.Stock(1, 2, 532, 0, 30, 1, 0);
    g.Goal(8, 2, 1, 16, 0, 1, 2, 3, 4, 5, 6, 3);
    g.Res(4, 2, -150, 0, 1115, 0, 20, 0, 0, -1);
    g.Waste(1, 1265, 0, 0, 0, 30);
    g.SetEmptyNum(3);
    g.SetStockNum(2);

    g.Waste(0, 0, 0, 0, 0, 30);
    QCOMPARE(g.Piles(Area::Waste), 0);
    QCOMPARE(g.Piles(Area::Res), 4);
    QCOMPARE(g.Def(Area::Home).DivWidth, 10);
    QCOMPARE(g.EmptyNum(), 3);
    QCOMPARE(g.StockNum(), 2);
    QCOMPARE(g.GoalType(), 16);
    QCOMPARE(g.HomeType(), 6);
    QCOMPARE(g.SuitType(), 1);
    QCOMPARE(g.CardsOpen(), 10);
    QCOMPARE(g.AK(Area::Home), 1);
    QCOMPARE(g.Cards(Area::Goal), 1);
    QCOMPARE(g.HomePileOrder(), 1);
    QCOMPARE(g.Piles(5), 0);
    QCOMPARE(g.Piles(-1), 0);
}

void TestGames::coordinatesSaturateInsteadOfWrapping() {
    cGames g = Plain();
    g.Home(18, 7, 44, 0, -1, 1, 30000, 30000, 30000, 30000, 20, 0, 0, 0, 0, 2, 0);
    QCOMPARE(g.GetCordX(Area::Home, 3, 0), 32767);
    QCOMPARE(g.GetCordY(Area::Home, 0, 5), 32767);
}

QTEST_GUILESS_MAIN(TestGames)
#include "tst_games.moc"
