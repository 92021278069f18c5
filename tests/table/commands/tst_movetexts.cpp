/*
 * Checks how moves are put into words: the name of a place, the exported history byte for byte,
 * and the header taken from a session. For the export, hand-made records go into the engine with
 * LoadRecords and a fixed header is passed beside them, so the expected bytes are exact. The
 * header test plays a real game instead, moves its clock by calling Tick and hands in a fixed
 * date.
 */
#include "SessionFixture.h"
#include "table/commands/MoveTexts.h"

#include <QTest>

namespace {

// Piles and positions count from 0, and mCards is one less than the number of cards moved: 0 is
// exported as "1 Card Moved" and 12 as "13 Cards Moved". The casts narrow to int16_t, so arguments
// must fit that range.
MoveRecord Record(int sCell, int sPile, int sPos, int dCell, int dPile, int dPos, int mCards, int multi = 0) {
    MoveRecord r;
    r.PicID = 0;
    r.SCell = static_cast<int16_t>(sCell);
    r.SPile = static_cast<int16_t>(sPile);
    r.SPos = static_cast<int16_t>(sPos);
    r.DCell = static_cast<int16_t>(dCell);
    r.DPile = static_cast<int16_t>(dPile);
    r.DPos = static_cast<int16_t>(dPos);
    r.mCards = static_cast<int16_t>(mCards);
    r.Multi = static_cast<int16_t>(multi);
    return r;
}

// The spaces around the number belong to the value. After "Game Number: " they give two spaces in
// front of 1234 and one behind it.
HistoryHeader Header() {
    HistoryHeader h;
    h.gameName = QStringLiteral("Spider");
    h.gameNumber = QStringLiteral(" 1234 ");
    h.player = QStringLiteral("Ann");
    h.moves = 1;
    h.time = QStringLiteral("0:01:05");
    h.score = -5;
    h.date = QStringLiteral("05/03/2024 14:07");
    return h;
}

} // namespace

class TestMoveTexts : public QObject {
    Q_OBJECT
private slots:
    void placeTexts();
    void exportBytes();
    void exportHeaderFromTheSession();
};

// The base is added to pile and card alike. Pile 2, card 0 becomes Pile 3, Card 1 with
// kHistoryBase, while kManagerBase leaves the numbers as they are.
void TestMoveTexts::placeTexts() {
    QCOMPARE(PlaceText(Area::Home, 0, 4, kManagerBase), QStringLiteral("Tableau (Pile 0, Card 4)"));
    QCOMPARE(PlaceText(Area::Goal, 2, 0, kHistoryBase), QStringLiteral("Foundation (Pile 3, Card 1)"));
    QCOMPARE(PlaceText(Area::Stock, 0, 9, kManagerBase), QStringLiteral("Stock (Pile 0, Card 9)"));
    QCOMPARE(PlaceText(Area::Waste, 0, 0, kManagerBase), QStringLiteral("Waste (Pile 0, Card 0)"));
    QCOMPARE(PlaceText(Area::Res, 3, 0, kHistoryBase), QStringLiteral("Reserve (Pile 4, Card 1)"));
}

void TestMoveTexts::exportBytes() {
    SessionFixture f;
    QVERIFY(f.engine.LoadRecords({Record(Area::Home, 0, 4, Area::Goal, 0, 0, 0)}));
    const QByteArray one = GameHistoryExport(Header(), f.engine);
    // Seven header lines, the separator and one move make nine lines. The score -5 follows a
    // single space, whereas a score without a sign gets a second space in its place, as " 12 "
    // below shows.
    QCOMPARE(one,
             QByteArray("Game Name: Spider\r\n"
                        "Game Number:  1234 \r\n"
                        "Player: Ann\r\n"
                        "Moves:  1 \r\n"
                        "Time: 0:01:05\r\n"
                        "Score: -5 \r\n"
                        "Date :05/03/2024 14:07\r\n"
                        "-------Game History-------\r\n"
                        " 1   Tableau (Pile 1, Card 5)  ->Foundation (Pile 1, Card 1)  1 Card Moved\r\n"));
    // Equal counts of CRLF and of LF prove that no line ends in a bare LF.
    QCOMPARE(one.count("\r\n"), 9);
    QCOMPARE(one.count('\n'), 9);

    // Every recorded move, undone ones too; the plural from two cards on.
    QVERIFY(f.engine.LoadRecords({Record(Area::Stock, 0, 9, Area::Home, 9, 5, 0, 1),
                                  Record(Area::Home, 3, 0, Area::Goal, 7, 0, 12),
                                  Record(Area::Res, 1, 0, Area::Home, 2, 3, 1)}));
    HistoryHeader h = Header();
    h.gameNumber = QStringLiteral("007"); // a number held as text is written as it is
    h.score = 12;
    h.moves = 0;
    // Splitting at LF leaves the CR on each line, which is why the expected lines end in \r. The
    // moves start at index 8, after the eight header lines.
    const QList<QByteArray> lines = GameHistoryExport(h, f.engine).split('\n');
    QCOMPARE(lines.size(), 12); // eleven lines and the empty rest after the last line end
    QCOMPARE(lines.at(1), QByteArray("Game Number: 007\r"));
    QCOMPARE(lines.at(3), QByteArray("Moves:  0 \r"));
    QCOMPARE(lines.at(5), QByteArray("Score:  12 \r"));
    QCOMPARE(lines.at(8),
             QByteArray(" 1   Stock (Pile 1, Card 10)  ->Tableau (Pile 10, Card 6)  1 Card Moved\r"));
    QCOMPARE(lines.at(9),
             QByteArray(" 2   Tableau (Pile 4, Card 1)  ->Foundation (Pile 8, Card 1)  13 Cards Moved\r"));
    QCOMPARE(lines.at(10),
             QByteArray(" 3   Reserve (Pile 2, Card 1)  ->Tableau (Pile 3, Card 4)  2 Cards Moved\r"));
    QVERIFY(lines.at(11).isEmpty());
}

void TestMoveTexts::exportHeaderFromTheSession() {
    SessionFixture f;
    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(4321));
    f.DealRow();
    // Each tick counts one second: 65 of them give 0:01:05.
    for (int i = 0; i < 65; ++i) {
        f.play.Tick();
    }
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9));
    const HistoryHeader h = ReadHistoryHeader(f.play, *f.preferences, when);
    QCOMPARE(h.gameName, QStringLiteral("Spider"));
    QCOMPARE(h.gameNumber, QStringLiteral(" 4321 "));
    QCOMPARE(h.player, QStringLiteral("Ann"));
    // One dealt row is logged as ten separate moves, one for each tableau pile.
    QCOMPARE(h.moves, 10);
    QCOMPARE(h.time, QStringLiteral("0:01:05"));
    QCOMPARE(h.score, int(f.play.Score()));
    // The expected date goes through the same system locale, so the check does not depend on the
    // machine's date format.
    QCOMPARE(h.date, QLocale::system().toString(when, QLocale::ShortFormat));
    QCOMPARE(HistoryFileName(f.play), QStringLiteral("Spider-4321.txt"));
}

// Sets up a QCoreApplication without a GUI, so no test in this class may create a widget.
QTEST_GUILESS_MAIN(TestMoveTexts)
#include "tst_movetexts.moc"
