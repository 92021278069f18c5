#include "rules/GameTable.h"
#include "rules/Games.h"
#include "table/TableFit.h"

#include <QTest>

using namespace TableFit;

namespace {

cGames Loaded(const char* name) {
    cGames games;
    LoadGameDefinition(games, QLatin1String(name));
    return games;
}

// The length of a pile of `cards` cards fanned by `steps` with its `faceDown` lowest face down.
double Extent(const cGames::FanSteps& steps, int cards, int faceDown) {
    const int down = std::clamp(faceDown, 0, cards - 1);
    return down * steps.faceDown + (cards - 1 - down) * steps.faceUp;
}

} // namespace

class TestTableFit : public QObject {
    Q_OBJECT
private slots:
    void theAreaIsThePlacesAndRoomToGrow();
    void theAreaFillsTheView_data();
    void theAreaFillsTheView();
    void spiderFillsAMaximizedWindow();
    void pilesStopAtTheNextPlaceOrTheEdge();
    void stepsSpreadAndTighten_data();
    void stepsSpreadAndTighten();
};

void TestTableFit::theAreaIsThePlacesAndRoomToGrow() {
    const cGames spider = Loaded("Spider");
    // Across: the ten piles (x 1965 .. 13515); up: the stock grown to all its cards (y 200 - 150);
    // down: the piles (y 1840) with a card and twelve steps below them; a margin around.
    QCOMPARE(GameArea(spider), QRectF(1965 - 180, 50 - 180, 11550 + 360, 1840 + 1440 + 12 * 250 - 50 + 360));

    // Piles fanned to the right grow to the right, as far as the next pile lets them.
    const cGames fan = Loaded("Fan Spider");
    const QRectF area = GameArea(fan);
    const double lastPile = fan.GetCordX(Area::Home, 2, 0);
    QCOMPARE(area.right(), lastPile + 1065 + 12 * 180 + 180);

    // A game with no places has no area.
    QVERIFY(GameArea(cGames()).isEmpty());
}

void TestTableFit::theAreaFillsTheView_data() {
    QTest::addColumn<QSizeF>("view");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QRectF>("visible");
    // The area is 12000 x 6000 twips at (1000, 500).
    QTest::newRow("width decides") << QSizeF(1200, 900) << 0.1 << QRectF(1000, 500, 12000, 9000);
    QTest::newRow("height decides, centred across")
        << QSizeF(2400, 600) << 0.1 << QRectF(7000 - 12000, 500, 24000, 6000);
    QTest::newRow("never below the smallest scale")
        << QSizeF(100, 100) << 1.0 / 30 << QRectF(7000 - 1500, 500, 3000, 3000);
}

void TestTableFit::theAreaFillsTheView() {
    QFETCH(QSizeF, view);
    QFETCH(double, scale);
    QFETCH(QRectF, visible);
    const Fit fit = FitToView(QRectF(1000, 500, 12000, 6000), view);
    QCOMPARE(fit.scale, scale);
    QCOMPARE(fit.visible, visible);
    // Without an area the table is shown at its natural size.
    QCOMPARE(FitToView(QRectF(), QSizeF(300, 200)).visible, QRectF(0, 0, 4500, 3000));
}

void TestTableFit::spiderFillsAMaximizedWindow() {
    // A maximized window on a 1280 x 1024 screen leaves the table about 1280 x 930 pixels.
    const cGames spider = Loaded("Spider");
    const Fit fit = FitToView(GameArea(spider), QSizeF(1280, 930));
    QVERIFY(1065 * fit.scale >= 100);
    const double span = spider.GetCordX(Area::Home, 9, 0) + 1065 - spider.GetCordX(Area::Home, 0, 0);
    QVERIFY(span * fit.scale >= 0.8 * 1280);
    // The whole area is shown.
    QVERIFY(fit.visible.contains(GameArea(spider)));
}

void TestTableFit::pilesStopAtTheNextPlaceOrTheEdge() {
    const QRectF visible(0, 0, 20000, 12000);
    // Fortune's eighteen piles lie in two rows: the first row stops above the second.
    const cGames fortune = Loaded("Fortune");
    const std::vector<PileRoom> rooms = PileRooms(fortune, visible);
    QCOMPARE(rooms.size(), size_t(18));
    QCOMPARE(rooms[0].limit, fortune.GetCordY(Area::Home, 9, 0) - Gap);
    QCOMPARE(rooms[9].limit, visible.bottom() - Margin);
    QVERIFY(!rooms[0].sideways);
    QCOMPARE(rooms[4].start, QPointF(fortune.GetCordX(Area::Home, 4, 0), fortune.GetCordY(Area::Home, 4, 0)));

    // Enigma's piles stop above the foundations below them.
    const cGames enigma = Loaded("Enigma");
    QCOMPARE(PileRooms(enigma, visible)[5].limit, enigma.GetCordY(Area::Goal, 0, 0) - Gap);

    // Fan Spider's piles fan to the right, up to the next pile of the row, the last to the edge.
    const cGames fan = Loaded("Fan Spider");
    const std::vector<PileRoom> fans = PileRooms(fan, visible);
    QVERIFY(fans[0].sideways);
    QCOMPARE(fans[0].limit, fan.GetCordX(Area::Home, 1, 0) - Gap);
    QCOMPARE(fans[2].limit, visible.right() - Margin);
}

void TestTableFit::stepsSpreadAndTighten_data() {
    QTest::addColumn<bool>("sideways");
    QTest::addColumn<double>("limit"); // the pile starts at 0
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("faceDown");
    QTest::addColumn<int>("posWidth");
    QTest::addColumn<int>("down");
    QTest::addColumn<int>("up");
    QTest::newRow("one card") << false << 100.0 << 1 << 0 << 250 << 250 << 312;
    QTest::newRow("room: widest") << false << 10000.0 << 10 << 5 << 250 << 250 << 312;
    QTest::newRow("between the game's and the widest") << false << 3000.0 << 10 << 5 << 250 << 101 << 263;
    QTest::newRow("tighter than the game's") << false << 2000.0 << 10 << 5 << 250 << 23 << 111;
    QTest::newRow("no room: tightest") << false << 1500.0 << 10 << 5 << 250 << 20 << 100;
    QTest::newRow("the top card face down") << false << 2000.0 << 3 << 3 << 250 << 250 << 312;
    QTest::newRow("to the right") << true << 3000.0 << 14 << 0 << 180 << 48 << 148;
    QTest::newRow("a game that stacks its piles") << false << 3000.0 << 10 << 0 << 0 << 60 << 0;
}

void TestTableFit::stepsSpreadAndTighten() {
    QFETCH(bool, sideways);
    QFETCH(double, limit);
    QFETCH(int, cards);
    QFETCH(int, faceDown);
    QFETCH(int, posWidth);
    QFETCH(int, down);
    QFETCH(int, up);
    PileRoom room;
    room.sideways = sideways;
    room.limit = limit;
    const cGames::FanSteps steps = StepsFor(room, cards, faceDown, posWidth);
    QCOMPARE(steps.faceDown, down);
    QCOMPARE(steps.faceUp, up);
    // Whenever the tightest spacing fits, the pile ends within its room.
    const double space = limit - (sideways ? CardWidth : CardHeight);
    if (posWidth > 0 && Extent({20, static_cast<int16_t>(posWidth * 2 / 5)}, cards, faceDown) <= space) {
        QVERIFY(Extent(steps, cards, faceDown) <= space);
    }
    // A pile started lower or further right has its room counted from there.
    room.start = QPointF(500, 500);
    room.limit = limit + 500;
    QCOMPARE(StepsFor(room, cards, faceDown, posWidth), steps);
}

QTEST_GUILESS_MAIN(TestTableFit)
#include "tst_tablefit.moc"
