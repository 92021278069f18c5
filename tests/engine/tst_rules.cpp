#include "EngineFixture.h"

#include <QTest>

namespace {

// A Spider-family run of alternating colours, top card last: rank `from` down to `to`.
std::vector<int> AlternatingRun(int from, int to) {
    std::vector<int> run;
    for (int num = from; num >= to; --num) {
        run.push_back(CardId(num, num % 2));
    }
    return run;
}

// Re-applies the tableau setter with a different MultiMove value.
void SetMultiMove(cGames& g, int multiMove) {
    const CellDef& d = g.Def(Area::Home);
    g.Home(d.Piles, d.Order, d.Cards, d.AK, g.EmptyNum(), multiMove, d.StartX, d.StartY, d.PileWidth,
           d.PosWidth, d.Div, d.DivWidth, d.PileOrder, g.HomeType(), g.StoredMultiOrder(), g.SuitType(),
           g.CardsOpen());
}

bool DropAt(Table& t, int cell, int pile, int pos, double left, double top) {
    const int picId = t.engine.GetPicID(cell, pile, pos);
    if (!t.engine.PickCard(picId, cell, pile, pos)) {
        return false;
    }
    return t.engine.DropCard(picId, cell, pile, pos, left, top);
}

} // namespace

class TestRules : public QObject {
    Q_OBJECT
private slots:
    void orderCodes_data();
    void orderCodes();
    void freeSpaceLimitsGroups();
    void pickUpFromTheTableau();
    void pickUpElsewhere();
    void pressingTheStock();
    void hitTestModes_data();
    void hitTestModes();
    void lowerPileWinsInTheOverlapPass();
    void tableauWinsOverReserve();
    void groupSizeIsTestedOnlyAtPickUp();
    void foundationTargets_data();
    void foundationTargets();
    void reserveTargets();
    void emptyPileRank();
    void dropMustBelongToThePickUp();
};

void TestRules::orderCodes_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("lowerNum");
    QTest::addColumn<int>("lowerSuit");
    QTest::addColumn<int>("upperNum");
    QTest::addColumn<int>("upperSuit");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<bool>("match");
    // Suits 0 and 2 are one colour, 1 and 3 the other. Num 0 is the Ace, 12 the King.
    QTest::newRow("7: a 5 on a 6 of any suit") << 7 << 5 << 0 << 4 << 3 << false << true;
    QTest::newRow("7: a King on an Ace with the wrap") << 7 << 0 << 0 << 12 << 1 << true << true;
    QTest::newRow("7: a King on an Ace without it") << 7 << 0 << 0 << 12 << 1 << false << false;
    QTest::newRow("7: up is refused") << 7 << 5 << 0 << 6 << 0 << false << false;
    QTest::newRow("1: down in suit") << 1 << 5 << 2 << 4 << 2 << false << true;
    QTest::newRow("1: down out of suit") << 1 << 5 << 2 << 4 << 0 << false << false;
    QTest::newRow("2: an Ace on a King with the wrap") << 2 << 12 << 1 << 0 << 1 << true << true;
    QTest::newRow("2: an Ace on a King without it") << 2 << 12 << 1 << 0 << 1 << false << false;
    QTest::newRow("3: up in suit") << 3 << 5 << 1 << 6 << 1 << false << true;
    QTest::newRow("3: down in suit") << 3 << 5 << 1 << 4 << 1 << false << true;
    QTest::newRow("3: up out of suit") << 3 << 5 << 1 << 6 << 3 << false << false;
    QTest::newRow("4: down, other colour") << 4 << 5 << 0 << 4 << 1 << false << true;
    QTest::newRow("4: down, same colour") << 4 << 5 << 0 << 4 << 2 << false << false;
    QTest::newRow("5: up, other colour") << 5 << 5 << 0 << 6 << 3 << false << true;
    QTest::newRow("5: up, same colour") << 5 << 5 << 0 << 6 << 2 << false << false;
    QTest::newRow("6: down, other colour") << 6 << 5 << 1 << 4 << 2 << false << true;
    QTest::newRow("6: up, same colour") << 6 << 5 << 1 << 6 << 3 << false << false;
    QTest::newRow("6: Ace and King, other colours, wrap") << 6 << 0 << 1 << 12 << 0 << true << true;
    QTest::newRow("8: up, any suit") << 8 << 5 << 0 << 6 << 3 << false << true;
    QTest::newRow("8: down is refused") << 8 << 5 << 0 << 4 << 0 << false << false;
    QTest::newRow("9: any pair") << 9 << 5 << 0 << 9 << 3 << false << true;
    QTest::newRow("10: equal ranks") << 10 << 7 << 0 << 7 << 3 << false << true;
    QTest::newRow("10: ignores the wrap") << 10 << 0 << 0 << 12 << 0 << true << false;
    QTest::newRow("12: up, any suit") << 12 << 5 << 0 << 6 << 1 << false << true;
    QTest::newRow("12: equal ranks are no step") << 12 << 5 << 0 << 5 << 0 << false << false;
    QTest::newRow("12: King on Ace with the wrap") << 12 << 0 << 0 << 12 << 3 << true << true;
    QTest::newRow("15: down, other suit of one colour") << 15 << 5 << 0 << 4 << 2 << false << true;
    QTest::newRow("15: down in suit") << 15 << 5 << 0 << 4 << 0 << false << false;
    QTest::newRow("16: down, same colour") << 16 << 5 << 0 << 4 << 2 << false << true;
    QTest::newRow("16: down, other colour") << 16 << 5 << 0 << 4 << 1 << false << false;
    QTest::newRow("17: up, same colour") << 17 << 5 << 1 << 6 << 3 << false << true;
    QTest::newRow("17: up, other colour") << 17 << 5 << 1 << 6 << 0 << false << false;
    QTest::newRow("18: down, same colour") << 18 << 5 << 1 << 4 << 3 << false << true;
    QTest::newRow("18: up, same colour") << 18 << 5 << 1 << 6 << 3 << false << true;
    QTest::newRow("18: down, other colour") << 18 << 5 << 1 << 4 << 0 << false << false;
    QTest::newRow("19: up, other suit") << 19 << 5 << 0 << 6 << 2 << false << true;
    QTest::newRow("19: up in suit") << 19 << 5 << 0 << 6 << 0 << false << false;
    for (const int code : {0, 11, 13, 14, 20, -1}) {
        QTest::addRow("%d never matches", code) << code << 5 << 0 << 4 << 0 << true << false;
    }
}

void TestRules::orderCodes() {
    QFETCH(int, code);
    QFETCH(int, lowerNum);
    QFETCH(int, lowerSuit);
    QFETCH(int, upperNum);
    QFETCH(int, upperSuit);
    QFETCH(bool, wrap);
    QFETCH(bool, match);
    QCOMPARE(cEngine::OrderMatches(lowerNum, lowerSuit, upperNum, upperSuit, code, wrap), match);
    // The same on card objects of a four-suit deck, where the suit is the suit group.
    Table t(QStringLiteral("Spider Freecell"));
    QCOMPARE(t.engine.MatchOrder(t.Pic(lowerNum, lowerSuit), t.Pic(upperNum, upperSuit), code, wrap), match);
}

// "Freecell" groups are limited by free space: empty tableau piles x (empty cells + 1) + empty cells.
void TestRules::freeSpaceLimitsGroups() {
    Table t(QStringLiteral("Spider Freecell"));
    std::vector<Table::Pile> piles{{Area::Home, 0, AlternatingRun(12, 6), {}},
                                   {Area::Res, 0, {CardId(0, 2)}, {}},
                                   {Area::Res, 1, {CardId(0, 3)}, {}}};
    for (int pile = 1; pile <= 6; ++pile) {
        piles.push_back({Area::Home, pile, {CardId(pile, 3)}, {}});
    }
    t.Layout(piles); // tableau pile 7 and reserve cells 2 and 3 are empty
    QCOMPARE(t.engine.CountEmptyPiles(Area::Home), int16_t(1));
    QCOMPARE(t.engine.CountEmptyPiles(Area::Res), int16_t(2));
    QCOMPARE(t.engine.MultiMoveLimit(), 5);
    QVERIFY(t.engine.PickCard(t.Pic(11, 1), Area::Home, 0, 1)); // six cards
    QCOMPARE(t.engine.DragExtra(), int16_t(5));
    QVERIFY(t.engine.DragActive());
    QVERIFY(!t.engine.PickCard(t.Pic(12, 0), Area::Home, 0, 0)); // seven
    QVERIFY(!t.engine.DragActive());

    // With no free space only single cards move.
    piles.push_back({Area::Home, 7, {CardId(7, 3)}, {}});
    piles.push_back({Area::Res, 2, {CardId(0, 0)}, {}});
    piles.push_back({Area::Res, 3, {CardId(0, 1)}, {}});
    t.Layout(piles);
    QCOMPARE(t.engine.MultiMoveLimit(), 0);
    QVERIFY(!t.engine.PickCard(t.Pic(7, 1), Area::Home, 0, 5));
    QVERIFY(t.engine.PickCard(t.Pic(6, 0), Area::Home, 0, 6));

    // An area the game does not have counts no empty piles.
    Table spider(QStringLiteral("Spider"));
    QCOMPARE(spider.engine.CountEmptyPiles(Area::Res), int16_t(0));
}

void TestRules::pickUpFromTheTableau() {
    Table t(QStringLiteral("Spider"));
    t.Layout({{Area::Home, 0, {CardId(9, 0), CardId(8, 0), CardId(7, 0)}, "duu"},
              {Area::Home, 1, {CardId(4, 0), CardId(3, 0)}, "ud"},
              {Area::Home, 2, {CardId(9, 1), CardId(8, 2), CardId(7, 1)}, {}}});
    QVERIFY(!t.engine.PickCard(t.Pic(9, 0), Area::Home, 0, 0)); // face down under the top
    QCOMPARE(t.engine.DragExtra(), int16_t(2));
    QVERIFY(t.engine.PickCard(t.Pic(8, 0), Area::Home, 0, 1)); // a run in suit
    QVERIFY(t.engine.PickCard(t.Pic(3, 0), Area::Home, 1, 1)); // a face-down top card comes away
    QCOMPARE(t.engine.DragExtra(), int16_t(0));
    QVERIFY(!t.engine.PickCard(t.Pic(9, 1), Area::Home, 2, 0)); // out of suit for Spider's runs
    QVERIFY(!t.engine.PickCard(t.Pic(8, 0), Area::Home, 2, 1)); // not the card lying there
    SetMultiMove(t.games, 0);
    QVERIFY(!t.engine.PickCard(t.Pic(8, 0), Area::Home, 0, 1));
    QVERIFY(t.engine.PickCard(t.Pic(7, 0), Area::Home, 0, 2));
}

void TestRules::pickUpElsewhere() {
    Table t(QStringLiteral("Klondike Spider"));
    t.Layout({{Area::Waste, 0, {CardId(1, 0), CardId(2, 0)}, {}},
              {Area::Goal, 0, {CardId(0, 1), CardId(1, 1)}, {}},
              {Area::Res, 0, {CardId(5, 2)}, {}}});
    QVERIFY(!t.engine.PickCard(t.Pic(1, 0), Area::Waste, 0, 0));
    QVERIFY(t.engine.PickCard(t.Pic(2, 0), Area::Waste, 0, 1));
    // A foundation or reserve card under the top never comes away: it would leave a gap.
    QVERIFY(!t.engine.PickCard(t.Pic(0, 1), Area::Goal, 0, 0));
    QVERIFY(t.engine.PickCard(t.Pic(1, 1), Area::Goal, 0, 1));
    QVERIFY(t.engine.PickCard(t.Pic(5, 2), Area::Res, 0, 0));
    QCOMPARE(t.engine.GetTransTop(), int16_t(0));
}

void TestRules::pressingTheStock() {
    {
        // Turning a card: whichever stock card is pressed, the top one goes to the waste.
        Table t(QStringLiteral("Klondike Spider"));
        const int top = t.engine.GetTopPicID(Area::Stock, 0);
        QVERIFY(!t.engine.PickCard(t.engine.GetPicID(Area::Stock, 0, 3), Area::Stock, 0, 3));
        QCOMPARE(t.engine.GetTopPicID(Area::Waste, 0), int16_t(top));
        QVERIFY(!t.engine.Card(top).IsFaceDown());
        QCOMPARE(t.engine.GetTransTop(), int16_t(1));
        QCOMPARE(t.view.placed.front().speed, 1);
    }
    {
        // Dealing: one card onto every tableau pile, one undo step.
        Table t(QStringLiteral("Spider"));
        QVERIFY(!t.engine.PickCard(t.engine.GetPicID(Area::Stock, 0, 0), Area::Stock, 0, 0));
        QCOMPARE(t.engine.GetTransTop(), int16_t(10));
        QCOMPARE(t.engine.GetTop(Area::Stock, 0), int16_t(49));
        QCOMPARE(t.view.placed.front().speed, 2);
    }
    {
        // A face-up stock is dragged from, and only its top card.
        Table t(QStringLiteral("Open Spider"));
        const int top = t.engine.GetTop(Area::Stock, 0);
        QVERIFY(!t.engine.PickCard(t.engine.GetPicID(Area::Stock, 0, top - 1), Area::Stock, 0, top - 1));
        QVERIFY(t.engine.PickCard(t.engine.GetPicID(Area::Stock, 0, top), Area::Stock, 0, top));
        QCOMPARE(t.engine.GetTransTop(), int16_t(0));
    }
}

void TestRules::hitTestModes_data() {
    QTest::addColumn<bool>("overlap");
    QTest::addColumn<double>("dx"); // the card's corner relative to the place's
    QTest::addColumn<double>("dy");
    QTest::addColumn<bool>("hit");
    // Spider's pile 0 lies at x 1965 (odd): the centre L + 532.5 always ends in a half and rounds to
    // the even neighbour.
    QTest::newRow("centre: 1964.5 rounds down onto the edge") << false << -533.0 << 0.0 << false;
    QTest::newRow("centre: 1965.5 rounds up inside") << false << -532.0 << 0.0 << true;
    QTest::newRow("centre: 3029.5 rounds up onto the far edge") << false << 532.0 << 0.0 << false;
    QTest::newRow("centre: 3028.5 rounds down inside") << false << 531.0 << 0.0 << true;
    QTest::newRow("centre: 720 above") << false << 0.0 << -720.0 << false;
    QTest::newRow("centre: 719 above") << false << 0.0 << -719.0 << true;
    QTest::newRow("centre: 719 below") << false << 0.0 << 719.0 << true;
    QTest::newRow("centre: 720 below") << false << 0.0 << 720.0 << false;
    QTest::newRow("overlap: touching on the right") << true << 1065.0 << 0.0 << false;
    QTest::newRow("overlap: one twip in on the right") << true << 1064.0 << 0.0 << true;
    QTest::newRow("overlap: touching on the left") << true << -1065.0 << 0.0 << false;
    QTest::newRow("overlap: one twip in below") << true << 0.0 << 1439.0 << true;
    QTest::newRow("overlap: touching below") << true << 0.0 << 1440.0 << false;
    QTest::newRow("overlap: a fraction rounds in") << true << 1063.5 << 0.0 << true;
    QTest::newRow("overlap: a fraction rounds out") << true << 1064.5 << 0.0 << false;
}

void TestRules::hitTestModes() {
    QFETCH(bool, overlap);
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(bool, hit);
    Table t(QStringLiteral("Spider"));
    const int x = t.games.GetCordX(Area::Home, 0, 0);
    const int y = t.games.GetCordY(Area::Home, 0, 0);
    QCOMPARE(x, 1965);
    QCOMPARE(t.engine.HitTest(x + dx, y + dy, Area::Home, 0, 0, overlap), hit);
}

// A card released between two piles has its centre over neither: the overlap pass takes the
// lower pile that accepts it.
void TestRules::lowerPileWinsInTheOverlapPass() {
    for (const bool firstAccepts : {true, false}) {
        Table t(QStringLiteral("Spider"));
        t.Layout({{Area::Home, 0, {firstAccepts ? CardId(6, 0) : CardId(9, 0)}, {}},
                  {Area::Home, 1, {CardId(6, 1)}, {}},
                  {Area::Home, 5, {CardId(5, 2)}, {}}});
        const double left = t.games.GetCordX(Area::Home, 0, 0) + 600;
        const double top = t.games.GetCordY(Area::Home, 0, 0);
        QVERIFY(!t.engine.HitTest(left, top, Area::Home, 0, 0, false));
        QVERIFY(!t.engine.HitTest(left, top, Area::Home, 1, 0, false));
        QVERIFY(DropAt(t, Area::Home, 5, 0, left, top));
        QCOMPARE(t.engine.GetTop(Area::Home, firstAccepts ? 0 : 1), int16_t(1));
        QCOMPARE(t.engine.GetTop(Area::Home, firstAccepts ? 1 : 0), int16_t(0));
    }
}

void TestRules::tableauWinsOverReserve() {
    Table t(QStringLiteral("Spider Freecell"));
    t.host.autoPlay = false;
    t.Layout({{Area::Home, 0, {CardId(6, 0)}, {}}, {Area::Home, 3, {CardId(5, 2)}, {}}});
    const double left = t.games.GetCordX(Area::Home, 0, 0);
    const double top = 1000; // over reserve cell 0 (200 .. 1640) and pile 0 (from 1840)
    QVERIFY(t.engine.HitTest(left, top, Area::Res, 0, 0, true));
    QVERIFY(t.engine.HitTest(left, top, Area::Home, 0, 0, true));
    QVERIFY(DropAt(t, Area::Home, 3, 0, left, top));
    QCOMPARE(t.PileText(Area::Home, 0), QStringLiteral("6.0 5.2"));
    QCOMPARE(t.engine.GetTop(Area::Res, 0), int16_t(-1));
}

void TestRules::groupSizeIsTestedOnlyAtPickUp() {
    Table t(QStringLiteral("Spider Freecell"));
    t.host.autoPlay = false;
    std::vector<Table::Pile> piles{{Area::Home, 0, AlternatingRun(11, 6), {}}};
    for (int pile = 1; pile <= 6; ++pile) {
        piles.push_back({Area::Home, pile, {CardId(pile, 3)}, {}});
    }
    piles.push_back({Area::Res, 0, {CardId(0, 2)}, {}});
    piles.push_back({Area::Res, 1, {CardId(0, 3)}, {}});
    t.Layout(piles);
    QCOMPARE(t.engine.MultiMoveLimit(), 5);
    // Six cards may go; once on the empty pile they use the space they were counted with.
    QVERIFY(t.Drag(Area::Home, 0, 0, Area::Home, 7));
    QCOMPARE(t.engine.GetTop(Area::Home, 7), int16_t(5));
    QCOMPARE(t.engine.GetTop(Area::Home, 0), int16_t(-1));
    QCOMPARE(t.engine.mCards(1), int16_t(5));
}

void TestRules::foundationTargets_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<int>("goalPile"); // the foundation the card is dropped on
    QTest::addColumn<int>("card");     // the dragged card id
    QTest::addColumn<int>("order");    // the foundations' order code
    QTest::addColumn<bool>("moved");
    // Foundation 0 of each layout is empty; foundation 1 holds A..Q of suit group 1 and foundation
    // 2 all thirteen cards of suit group 2. Ranks build up in suit.
    QTest::newRow("empty, base rank") << "Spider Freecell" << 0 << CardId(0, 3) << 2 << true;
    QTest::newRow("empty, other rank") << "Spider Freecell" << 0 << CardId(1, 3) << 2 << false;
    QTest::newRow("next rank in suit") << "Spider Freecell" << 1 << CardId(12, 1) << 2 << true;
    QTest::newRow("next rank out of suit") << "Spider Freecell" << 1 << CardId(12, 3) << 2 << false;
    // Up in any suit, with the wrap, an Ace would follow the King: the full pile still says no.
    QTest::newRow("full") << "Spider Freecell" << 2 << CardId(0, 3) << 8 << false;
    QTest::newRow("Spider: never a target") << "Spider" << 0 << CardId(0, 3) << 2 << false;
}

void TestRules::foundationTargets() {
    QFETCH(QString, game);
    QFETCH(int, goalPile);
    QFETCH(int, card);
    QFETCH(int, order);
    QFETCH(bool, moved);
    Table t(game);
    t.host.autoPlay = false;
    t.games.Goal(4, order, 0, 0, 1, 4960, 0, 1115, 0, 20, 0, 0);
    std::vector<int> upToQueen;
    std::vector<int> full;
    for (int num = 0; num < 13; ++num) {
        if (num < 12) {
            upToQueen.push_back(CardId(num, 1));
        }
        full.push_back(CardId(num, 2));
    }
    std::vector<Table::Pile> piles{
        {Area::Goal, 1, upToQueen, {}}, {Area::Goal, 2, full, {}}, {Area::Home, 0, {card}, {}}};
    // No other pile is empty (an empty pile's drop place reaches up to the foundations), and none
    // takes the card.
    for (int pile = 1; pile < t.games.Piles(Area::Home); ++pile) {
        piles.push_back({Area::Home, pile, {CardId(6 + (pile - 1) / 2, pile % 2 != 0 ? 3 : 0)}, {}});
    }
    t.Layout(piles);
    const double left = t.games.GetCordX(Area::Goal, goalPile, 0);
    const double top = t.games.GetCordY(Area::Goal, goalPile, 0);
    QCOMPARE(DropAt(t, Area::Home, 0, 0, left, top), moved);
    QCOMPARE(t.engine.GetTop(Area::Home, 0), int16_t(moved ? -1 : 0));
    QVERIFY(MatrixFault(t.engine).isEmpty());
}

void TestRules::reserveTargets() {
    Table t(QStringLiteral("Spider Freecell"));
    t.host.autoPlay = false;
    std::vector<Table::Pile> piles{{Area::Res, 0, {CardId(9, 3)}, {}},
                                   {Area::Home, 0, {CardId(5, 0), CardId(4, 1)}, {}},
                                   {Area::Home, 1, {CardId(8, 0)}, {}}};
    for (int pile = 2; pile < 8; ++pile) {
        piles.push_back({Area::Home, pile, {CardId(10 + (pile - 2) / 2, 2 + pile % 2)}, {}});
    }
    t.Layout(piles);
    const auto over = [&](int pile) {
        return std::pair<double, double>{t.games.GetCordX(Area::Res, pile, 0),
                                         t.games.GetCordY(Area::Res, pile, 0)};
    };
    auto [l0, t0] = over(0);
    QVERIFY(!DropAt(t, Area::Home, 1, 0, l0, t0)); // occupied
    auto [l1, t1] = over(1);
    QVERIFY(!DropAt(t, Area::Home, 0, 0, l1, t1)); // a group
    QVERIFY(DropAt(t, Area::Home, 1, 0, l1, t1));
    QCOMPARE(t.engine.GetTopPicID(Area::Res, 1), int16_t(t.Pic(8, 0)));
    // A reserve rule other than -1 takes nothing.
    t.games.Res(4, 2, -150, 0, 1115, 0, 20, 0, 0, 0);
    auto [l3, t3] = over(3);
    QVERIFY(!DropAt(t, Area::Home, 0, 1, l3, t3));
    QCOMPARE(t.engine.GetTop(Area::Res, 3), int16_t(-1));
}

void TestRules::emptyPileRank() {
    Table t(QStringLiteral("Scorpion"));
    t.Layout({{Area::Home, 0, {CardId(11, 1)}, {}}, {Area::Home, 1, {CardId(12, 1)}, {}}});
    QVERIFY(!t.Drag(Area::Home, 0, 0, Area::Home, 4)); // only Kings start an empty pile
    QVERIFY(t.Drag(Area::Home, 1, 0, Area::Home, 4));
    QVERIFY(t.Drag(Area::Home, 0, 0, Area::Home, 4)); // the Queen follows it down in suit
    QCOMPARE(t.PileText(Area::Home, 4), QStringLiteral("12.1 11.1"));
}

void TestRules::dropMustBelongToThePickUp() {
    Table t(QStringLiteral("Spider"));
    t.Layout({{Area::Home, 0, {CardId(9, 0), CardId(8, 0), CardId(7, 0)}, {}},
              {Area::Home, 1, {CardId(10, 0)}, {}}});
    QVERIFY(t.engine.PickCard(t.Pic(9, 0), Area::Home, 0, 0));
    const double left = t.games.GetCordX(Area::Home, 1, 0);
    const double top = t.games.GetCordY(Area::Home, 1, 0);
    // Released as if another card of the pile had been taken: refused.
    QVERIFY(!t.engine.DropCard(t.Pic(8, 0), Area::Home, 0, 1, left, top));
    QVERIFY(!t.engine.DropCard(t.Pic(9, 0), Area::Home, 0, 1, left, top));
    QCOMPARE(t.engine.GetTransTop(), int16_t(0));
    QVERIFY(t.engine.DropCard(t.Pic(9, 0), Area::Home, 0, 0, left, top));
    QCOMPARE(t.PileText(Area::Home, 1), QStringLiteral("10.0 9.0 8.0 7.0"));
    // Over its own pile a card finds no target.
    QVERIFY(!t.Drag(Area::Home, 1, 3, Area::Home, 1));
}

QTEST_GUILESS_MAIN(TestRules)
#include "tst_rules.moc"
