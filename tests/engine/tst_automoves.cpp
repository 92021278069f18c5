#include "EngineFixture.h"

#include <QTest>
#include <algorithm>

namespace {

// Rank `from` down to `to` of one suit group, bottom card first.
std::vector<int> Run(int suitpile, int from, int to) {
    std::vector<int> run;
    for (int num = from; num >= to; --num) {
        run.push_back(CardId(num, suitpile));
    }
    return run;
}

// The first `count` suit groups complete on foundations 0 .. count - 1.
std::vector<Table::Pile> FullFoundations(int count) {
    std::vector<Table::Pile> piles;
    for (int suitpile = 0; suitpile < count; ++suitpile) {
        piles.push_back({Area::Goal, suitpile, Run(suitpile, 12, 0), {}});
        std::reverse(piles.back().cards.begin(), piles.back().cards.end());
    }
    return piles;
}

// A 104-card layout with only the last three cards of suit group 7 left in the stock; the other
// ten cards of that group lie one on each tableau pile.
void ThreeInStock(Table& t) {
    std::vector<Table::Pile> piles = FullFoundations(7);
    for (int pile = 0; pile < 10; ++pile) {
        piles.push_back({Area::Home, pile, {CardId(pile, 7)}, {}});
    }
    piles.push_back({Area::Stock, 0, {CardId(10, 7), CardId(11, 7), CardId(12, 7)}, "ddd"});
    t.Layout(piles);
}

} // namespace

class TestAutoMoves : public QObject {
    Q_OBJECT
private slots:
    void completedRuns_data();
    void completedRuns();
    void completedRunIsOneUndoStep();
    void autoPlayFollowsTheFreedCards();
    void autoPlayNeedsTheOptionAndTheGame_data();
    void autoPlayNeedsTheOptionAndTheGame();
    void autoPlayPassesAFullFoundation();
    void dropsAndAutomaticMovesGoAtTheCardSpeed_data();
    void dropsAndAutomaticMovesGoAtTheCardSpeed();
    void dealToPilesUntilTheStockRunsOut();
    void runCompletedDuringADealEndsItsGroup();
    void redeal();
    void unlimitedRedeals();
};

void TestAutoMoves::completedRuns_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<int>("suitpile");  // of the run
    QTest::addColumn<int>("wrongCard"); // -1, or the card id that replaces the run's King
    QTest::addColumn<int>("goalBase");
    QTest::addColumn<int>("foundation"); // where the run goes, -1 = it stays
    QTest::newRow("complete run") << "Spider" << 5 << -1 << 0 << 5;
    QTest::newRow("twelve and a wrong card") << "Spider" << 5 << CardId(12, 4) << 0 << -1;
    QTest::newRow("top card is not the base rank") << "Spider" << 5 << -1 << 1 << -1;
    QTest::newRow("GoalDiv 4 sends suit group 6 to foundation 2")
        << "Double Baker's Spider" << 6 << -1 << 0 << 2;
}

void TestAutoMoves::completedRuns() {
    QFETCH(QString, game);
    QFETCH(int, suitpile);
    QFETCH(int, wrongCard);
    QFETCH(int, goalBase);
    QFETCH(int, foundation);
    Table t(game);
    std::vector<int> pile = Run(suitpile, 12, 1);
    if (wrongCard >= 0) {
        pile.front() = wrongCard;
    }
    t.Layout({{Area::Home, 0, pile, {}}, {Area::Home, 1, {CardId(0, suitpile)}, {}}});
    t.games.SetGoalBase(goalBase);
    QVERIFY(t.Drag(Area::Home, 1, 0, Area::Home, 0));
    if (foundation < 0) {
        QCOMPARE(t.engine.GetTop(Area::Home, 0), int16_t(12));
        QCOMPARE(t.engine.GetTransTop(), int16_t(1));
        return;
    }
    QCOMPARE(t.engine.GetTop(Area::Home, 0), int16_t(-1));
    QCOMPARE(t.engine.GetTop(Area::Goal, foundation), int16_t(12));
    QCOMPARE(t.engine.Card(t.engine.GetPicID(Area::Goal, foundation, 0)).Num(), int16_t(0));
    QCOMPARE(t.engine.Card(t.engine.GetPicID(Area::Goal, foundation, 12)).Num(), int16_t(12));
    QCOMPARE(t.engine.GetTransTop(), int16_t(14));
    QVERIFY(t.sounds.events.isEmpty());
}

void TestAutoMoves::completedRunIsOneUndoStep() {
    Table t(QStringLiteral("Spider"));
    std::vector<int> pile{CardId(4, 2)};
    for (const int id : Run(0, 12, 1)) {
        pile.push_back(id);
    }
    t.Layout({{Area::Home, 0, pile, "d"}, {Area::Home, 1, {CardId(0, 0)}, {}}});
    const Snapshot before = TakeSnapshot(t.engine);
    QVERIFY(t.Drag(Area::Home, 1, 0, Area::Home, 0));
    // The move that completed the run stands alone; the run's 13 moves form one group, the last
    // of which uncovered the face-down card.
    QCOMPARE(t.engine.Multi(1), int16_t(0));
    for (int id = 2; id <= 13; ++id) {
        QCOMPARE(t.engine.Multi(id), int16_t(1));
        QCOMPARE(t.engine.tMod(id), MoveKind::Ordinary);
    }
    QCOMPARE(t.engine.Multi(14), int16_t(0));
    QCOMPARE(t.engine.tMod(14), MoveKind::Uncover);
    QCOMPARE(t.PileText(Area::Home, 0), QStringLiteral("4.2"));
    int16_t speed = 5;
    QVERIFY(t.engine.Undo(speed));
    QCOMPARE(t.engine.GetTransID(), int16_t(1));
    QCOMPARE(t.engine.GetTop(Area::Home, 0), int16_t(13));
    QVERIFY(t.engine.Card(t.engine.GetPicID(Area::Home, 0, 0)).IsFaceDown());
    QVERIFY(t.engine.Undo(speed));
    QVERIFY(TakeSnapshot(t.engine) == before);
}

namespace {
// Scorpion Freecell (automatic play allowed): the Ace of suit group 1 lies under a Ten of suit 3
// on pile 0; its Two is on pile 3 and its Three in reserve cell 1; pile 2 holds a Jack of suit 0.
void FreedAce(Table& t) {
    t.Layout({{Area::Home, 0, {CardId(0, 1), CardId(9, 3)}, {}},
              {Area::Home, 2, {CardId(10, 0)}, {}},
              {Area::Home, 3, {CardId(5, 2), CardId(1, 1)}, {}},
              {Area::Res, 1, {CardId(2, 1)}, {}}});
}
} // namespace

void TestAutoMoves::autoPlayFollowsTheFreedCards() {
    Table t(QStringLiteral("Scorpion Freecell"));
    FreedAce(t);
    QVERIFY(t.Drag(Area::Home, 0, 1, Area::Home, 2));
    QCOMPARE(t.PileText(Area::Goal, 0), QStringLiteral("0.1 1.1 2.1"));
    QCOMPARE(t.sounds.events, QStringList(3, QStringLiteral("AutoPlay")));
    QCOMPARE(t.engine.GetTransTop(), int16_t(4));
    QCOMPARE(t.PileText(Area::Home, 3), QStringLiteral("5.2"));
    QCOMPARE(t.engine.GetTop(Area::Res, 1), int16_t(-1));
}

void TestAutoMoves::dropsAndAutomaticMovesGoAtTheCardSpeed_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("automatic"); // moves made by themselves after the drop
    QTest::newRow("completed run, jumps") << "Spider" << 0 << 13;
    QTest::newRow("completed run, slow") << "Spider" << 9 << 13;
    QTest::newRow("play to the foundations") << "Scorpion Freecell" << 7 << 3;
}

void TestAutoMoves::dropsAndAutomaticMovesGoAtTheCardSpeed() {
    QFETCH(QString, game);
    QFETCH(int, speed);
    QFETCH(int, automatic);
    Table t(game);
    t.host.cardSpeed = speed;
    if (game == QLatin1String("Spider")) {
        t.Layout({{Area::Home, 0, Run(0, 12, 1), {}}, {Area::Home, 1, {CardId(0, 0)}, {}}});
        QVERIFY(t.Drag(Area::Home, 1, 0, Area::Home, 0));
    } else {
        FreedAce(t);
        QVERIFY(t.Drag(Area::Home, 0, 1, Area::Home, 2));
    }
    QCOMPARE(int(t.view.placed.size()), 1 + automatic);
    for (const CardMotion& motion : t.view.placed) {
        QCOMPARE(motion.speed, speed);
    }
    QCOMPARE(t.view.placed.back().cell, int16_t(Area::Goal));
}

void TestAutoMoves::autoPlayNeedsTheOptionAndTheGame_data() {
    QTest::addColumn<bool>("option");
    QTest::addColumn<int>("disAutoPlay");
    QTest::addColumn<int>("status");
    QTest::newRow("option off") << false << 0 << 1;
    QTest::newRow("game forbids it") << true << -1 << 1;
    QTest::newRow("finished game replaying") << true << 0 << 2;
    QTest::newRow("no game") << true << 0 << 0;
}

void TestAutoMoves::autoPlayNeedsTheOptionAndTheGame() {
    QFETCH(bool, option);
    QFETCH(int, disAutoPlay);
    QFETCH(int, status);
    Table t(QStringLiteral("Scorpion Freecell"));
    t.games.Ext(10585, 200, 52, -1, QString(), disAutoPlay, 0);
    FreedAce(t);
    t.host.autoPlay = option;
    t.host.status = static_cast<GameStatus>(status);
    QVERIFY(t.Drag(Area::Home, 0, 1, Area::Home, 2));
    QCOMPARE(t.engine.TotalGoalCards(), int16_t(0));
    QVERIFY(t.sounds.events.isEmpty());
    // Switching the option on (the command runs one pass) plays what can go.
    t.host.autoPlay = true;
    t.engine.AutoMoves();
    QCOMPARE(t.engine.TotalGoalCards(), int16_t(disAutoPlay == -1 || status != 1 ? 0 : 3));
}

// With the wrap and "up in any suit", an Ace fits on a full foundation's King; that foundation
// must be passed over so that the next, empty one takes the Ace.
void TestAutoMoves::autoPlayPassesAFullFoundation() {
    Table t(QStringLiteral("Scorpion Freecell"));
    t.games.Goal(4, 8, 0, 0, 1, 9520, 500, 1540, 0, 20, 0, 3);
    std::vector<Table::Pile> piles = FullFoundations(1);
    piles.push_back({Area::Home, 0, {CardId(0, 1), CardId(9, 3)}, {}});
    piles.push_back({Area::Home, 2, {CardId(10, 2)}, {}});
    t.Layout(piles);
    QVERIFY(t.Drag(Area::Home, 0, 1, Area::Home, 2));
    QCOMPARE(t.PileText(Area::Goal, 1), QStringLiteral("0.1"));
    QCOMPARE(t.engine.GetTop(Area::Goal, 0), int16_t(12));
    QCOMPARE(t.sounds.events, QStringList{QStringLiteral("AutoPlay")});
}

void TestAutoMoves::dealToPilesUntilTheStockRunsOut() {
    Table t(QStringLiteral("Spider"));
    ThreeInStock(t);
    const Snapshot before = TakeSnapshot(t.engine);
    QVERIFY(t.engine.DealToPiles());
    QCOMPARE(t.engine.GetTransTop(), int16_t(3));
    for (int pile = 0; pile < 10; ++pile) {
        QCOMPARE(t.engine.GetTop(Area::Home, pile), int16_t(pile < 3 ? 1 : 0));
    }
    QCOMPARE(t.PileText(Area::Home, 0), QStringLiteral("0.7 12.7"));
    QCOMPARE(t.engine.Multi(2), int16_t(1));
    QCOMPARE(t.engine.Multi(3), int16_t(0));
    QVERIFY(!t.engine.DealToPiles()); // nothing left
    int16_t speed = 0;
    QVERIFY(t.engine.Undo(speed));
    QVERIFY(!t.engine.Undo(speed));
    QVERIFY(TakeSnapshot(t.engine) == before);
}

// Groups do not nest: the run completed by the first dealt card closes the deal's group, and the
// rest of the deal is logged card by card.
void TestAutoMoves::runCompletedDuringADealEndsItsGroup() {
    Table t(QStringLiteral("Spider"));
    std::vector<Table::Pile> piles = FullFoundations(6);
    piles.push_back({Area::Home, 0, Run(7, 12, 1), {}});
    std::vector<int> stock = Run(6, 12, 0);
    stock.push_back(CardId(0, 7));
    piles.push_back({Area::Stock, 0, stock, "dddddddddddddd"});
    t.Layout(piles);
    QVERIFY(t.engine.DealToPiles());
    QCOMPARE(t.engine.GetTop(Area::Goal, 7), int16_t(12));
    QCOMPARE(t.engine.GetTransTop(), int16_t(1 + 13 + 9));
    QCOMPARE(t.engine.Multi(1), int16_t(1));
    QCOMPARE(t.engine.Multi(13), int16_t(1));
    QCOMPARE(t.engine.Multi(14), int16_t(0));
    for (int id = 15; id <= 23; ++id) {
        QCOMPARE(t.engine.Multi(id), int16_t(0));
        QCOMPARE(t.engine.tMod(id), MoveKind::FromStock);
    }
    int16_t speed = 0;
    QVERIFY(t.engine.Undo(speed));
    QCOMPARE(t.engine.GetTransID(), int16_t(22));
    QVERIFY(t.engine.MoveTo(14));
    QVERIFY(t.engine.Undo(speed));
    QCOMPARE(t.engine.GetTransID(), int16_t(0));
    QVERIFY(MatrixFault(t.engine).isEmpty());
}

void TestAutoMoves::redeal() {
    Table t(QStringLiteral("Double Klondike Spider"));
    t.games.Stock(1, 1, 0, 0, 30, 2, 0);
    t.games.Ext(11550, 200, 104, 1, QStringLiteral("Spider"), -1, 0); // one redeal
    ThreeInStock(t);
    const std::vector<int> stockOrder{t.engine.GetPicID(Area::Stock, 0, 0),
                                      t.engine.GetPicID(Area::Stock, 0, 1),
                                      t.engine.GetPicID(Area::Stock, 0, 2)};
    for (int i = 0; i < 3; ++i) {
        QVERIFY(!t.engine.PickCard(t.engine.GetTopPicID(Area::Stock, 0), Area::Stock, 0,
                                   t.engine.GetTop(Area::Stock, 0)));
    }
    QCOMPARE(t.engine.GetTop(Area::Waste, 0), int16_t(2));
    t.engine.RefreshStockSlot();
    QCOMPARE(t.engine.MarkerPicture(Area::Stock, 0), 16); // cards left in the waste

    t.view.Clear();
    QVERIFY(t.engine.Redeal());
    QCOMPARE(t.engine.RedealsComp(), int16_t(1));
    QCOMPARE(t.engine.GetTop(Area::Waste, 0), int16_t(-1));
    for (int pos = 0; pos < 3; ++pos) {
        QCOMPARE(int(t.engine.GetPicID(Area::Stock, 0, pos)), stockOrder[size_t(pos)]);
        QVERIFY(t.engine.Card(stockOrder[size_t(pos)]).IsFaceDown());
    }
    QCOMPARE(t.engine.Multi(4), int16_t(1));
    QCOMPARE(t.engine.Multi(6), int16_t(0));
    QCOMPARE(t.engine.tMod(6), MoveKind::Redeal);
    QCOMPARE(t.view.placed.front().speed, 2);
    // The last allowed redeal turns the slot into a plain empty-stock marker.
    QCOMPARE(t.engine.MarkerPicture(Area::Stock, 0), 15);
    QCOMPARE(t.games.StockNum(), int16_t(1));
    QVERIFY(t.view.events.contains(QStringLiteral("marker 1 0 15")));
    QVERIFY(!t.engine.Redeal());

    int16_t speed = 0;
    QVERIFY(t.engine.Undo(speed));
    QCOMPARE(t.engine.GetTop(Area::Waste, 0), int16_t(2));
    QVERIFY(!t.engine.Card(stockOrder[0]).IsFaceDown());
    QCOMPARE(t.engine.RedealsComp(), int16_t(1)); // undo does not give a redeal back
    QVERIFY(MatrixFault(t.engine).isEmpty());
}

void TestAutoMoves::unlimitedRedeals() {
    Table t(QStringLiteral("Double Klondike Spider"));
    t.games.Stock(1, 1, 0, 0, 30, 2, 0);
    ThreeInStock(t);
    for (int round = 1; round <= 3; ++round) {
        while (t.engine.GetTop(Area::Stock, 0) >= 0) {
            t.engine.AddtoWaste(t.engine.GetTopPicID(Area::Stock, 0));
        }
        QVERIFY(t.engine.Redeal());
        QCOMPARE(t.engine.RedealsComp(), int16_t(round));
        QCOMPARE(t.games.StockNum(), int16_t(2));
    }
    // An empty waste still counts as a redeal, and logs nothing.
    const int16_t records = t.engine.GetTransTop();
    QVERIFY(t.engine.Redeal());
    QCOMPARE(t.engine.RedealsComp(), int16_t(4));
    QCOMPARE(t.engine.GetTransTop(), records);
    t.engine.RefreshStockSlot();
    QCOMPARE(t.engine.MarkerPicture(Area::Stock, 0), 16);
    // Both empty: the slot shows the empty-stock picture.
    t.Layout([] {
        std::vector<Table::Pile> piles = FullFoundations(7);
        for (int pile = 0; pile < 10; ++pile) {
            piles.push_back({Area::Home, pile, {CardId(pile, 7)}, {}});
        }
        piles.push_back({Area::Res, 0, {CardId(10, 7), CardId(11, 7), CardId(12, 7)}, {}});
        return piles;
    }());
    t.engine.RefreshStockSlot();
    QCOMPARE(t.engine.MarkerPicture(Area::Stock, 0), 15);
}

QTEST_GUILESS_MAIN(TestAutoMoves)
#include "tst_automoves.moc"
