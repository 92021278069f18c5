/*
 * Steps a replay through the log of a real Spider game and checks where it stands, which direction
 * runs and when it stops. Most tests call the tick methods themselves rather than wait for the
 * timers, and read the position with GetTransID; one lets the timer do the work. A dealt row is a
 * group of ten moves, so positions go in tens. The remaining tests turn log records into place
 * texts and an exported history, and read the history header from a session.
 */
#include "Recorders.h"
#include "SessionFixture.h"
#include "table/commands/MoveTexts.h"
#include "table/commands/ReplayController.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Arguments run from source to destination. mCards holds the cards beyond the first, so 1 is
// exported as "2 Cards Moved"; Multi stays 0 unless given.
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

// Fixed values, so the exported bytes can be written out in full. Tests that need another number
// or score change their own copy.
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

class TestReplay : public QObject {
    Q_OBJECT
private slots:
    void stepsOneGroupPerTick();
    void stopsAtEitherEnd();
    void directionsExcludeEachOther();
    void replayAllStartsFromTheDeal();
    void placeTexts();
    void exportBytes();
    void exportHeaderFromTheSession();
};

// The log holds two groups and is rewound to 0. Two forward ticks lead to 10 and 20, and one
// backward tick leads to 10 again.
void TestReplay::stepsOneGroupPerTick() {
    SessionFixture f;
    OutsideLog view;
    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(21));
    f.DealRow();
    f.DealRow();
    int16_t speed = 0;
    f.engine.UndoAll(speed);
    f.preferences->SetReplaySpeed(11);
    // Attached only after the rewind, so the recorded speeds come from the replay and not from
    // UndoAll. Ten entries after the first tick are therefore one whole group.
    f.engine.SetView(&view);

    ReplayController replay(f.engine, *f.preferences);
    QSignalSpy stopEnabled(&replay, &ReplayController::StopEnabledChanged);
    QCOMPARE(replay.ForwardTimer().interval(), 500);
    QCOMPARE(replay.ForwardTimer().objectName(), QStringLiteral("tmrForward"));
    replay.StartForward();
    QVERIFY(replay.StopEnabled());
    replay.TickForward();
    QCOMPARE(f.engine.GetTransID(), 10);
    QCOMPARE(view.speeds.size(), 10);
    QCOMPARE(view.speeds.first(), 11); // the replay speed, then the rest of its group at 2
    QCOMPARE(view.speeds.last(), 2);
    replay.TickForward();
    QCOMPARE(f.engine.GetTransID(), 20);
    // The log is at its last move, yet the replay still runs: playing the last group does not stop
    // it. That takes a further tick that finds nothing to redo, as in stopsAtEitherEnd.
    QVERIFY(replay.ForwardRunning());

    // Turns round without a StopReplay in between. Stop stays enabled across the change, so the
    // signal count below is two: one for the start and one for the stop.
    replay.StartBackward();
    replay.TickBackward();
    QCOMPARE(f.engine.GetTransID(), 10);
    replay.StopReplay();
    QVERIFY(!replay.IsRunning());
    QVERIFY(!replay.StopEnabled());
    QCOMPARE(stopEnabled.count(), 2);
    // The view is declared after the fixture and so is destroyed first. Detaching it keeps the
    // engine from holding a pointer to a dead object.
    f.engine.SetView(nullptr);
}

void TestReplay::stopsAtEitherEnd() {
    SessionFixture f;
    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(22));
    f.DealRow();
    ReplayController replay(f.engine, *f.preferences);
    QSignalSpy stopped(&replay, &ReplayController::Stopped);

    replay.StartForward(); // at the end of the log
    replay.TickForward();
    QVERIFY(!replay.IsRunning());
    QVERIFY(!replay.StopEnabled());
    QCOMPARE(f.engine.GetTransID(), 10);

    // The rewind puts the position at 0, the end where a backward tick has nothing left to undo.
    int16_t speed = 0;
    f.engine.UndoAll(speed);
    replay.StartBackward(); // at the deal
    replay.TickBackward();
    QVERIFY(!replay.IsRunning());
    QCOMPARE(f.engine.GetTransID(), 0);
    // One Stopped signal for each end that was reached.
    QCOMPARE(stopped.count(), 2);

    // Once the table is cleared the log stays, but it no longer fits any table: nothing replays.
    f.play.ClearArea();
    replay.StartForward();
    replay.TickForward();
    QVERIFY(!replay.IsRunning());
    QCOMPARE(f.engine.GetTransID(), 0);
}

void TestReplay::directionsExcludeEachOther() {
    SessionFixture f;
    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(23));
    f.DealRow();
    f.DealRow();
    int16_t speed = 0;
    // Leaves one group on either side of position 10, so the result tells the direction: 20 after
    // a forward step, 0 after a backward one.
    f.engine.Undo(speed);
    ReplayController replay(f.engine, *f.preferences);
    replay.StartBackward();
    replay.StartForward();
    QVERIFY(replay.ForwardRunning());
    QVERIFY(!replay.BackwardRunning());
    // Had the backward timer been left on, its tick would step back first.
    replay.TickForward();
    QCOMPARE(f.engine.GetTransID(), 20);
    // A tick switches the other direction off in any case.
    replay.BackwardTimer().start();
    replay.TickForward();
    QVERIFY(!replay.BackwardRunning());
}

void TestReplay::replayAllStartsFromTheDeal() {
    SessionFixture f;
    OutsideLog view;
    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(24));
    f.DealRow();
    f.engine.SetView(&view);
    ReplayController replay(f.engine, *f.preferences);
    // Rewinds first and then starts forward. The first recorded speed, 1, therefore belongs to the
    // rewind and not to the replay.
    replay.ReplayAll();
    QCOMPARE(f.engine.GetTransID(), 0);
    QCOMPARE(view.speeds.first(), 1);
    QVERIFY(replay.ForwardRunning());
    QVERIFY(replay.StopEnabled());
    // The timer itself drives the replay to the end and stops.
    QTRY_VERIFY_WITH_TIMEOUT(!replay.IsRunning(), 5000);
    QCOMPARE(f.engine.GetTransID(), 10);
    f.engine.SetView(nullptr);
}

// kManagerBase keeps numbers counted from 0, while kHistoryBase counts from 1: Reserve pile 3,
// card 0 turns into Pile 4, Card 1.
void TestReplay::placeTexts() {
    QCOMPARE(PlaceText(Area::Home, 0, 4, kManagerBase), QStringLiteral("Tableau (Pile 0, Card 4)"));
    QCOMPARE(PlaceText(Area::Goal, 2, 0, kHistoryBase), QStringLiteral("Foundation (Pile 3, Card 1)"));
    QCOMPARE(PlaceText(Area::Stock, 0, 9, kManagerBase), QStringLiteral("Stock (Pile 0, Card 9)"));
    QCOMPARE(PlaceText(Area::Waste, 0, 0, kManagerBase), QStringLiteral("Waste (Pile 0, Card 0)"));
    QCOMPARE(PlaceText(Area::Res, 3, 0, kHistoryBase), QStringLiteral("Reserve (Pile 4, Card 1)"));
}

void TestReplay::exportBytes() {
    SessionFixture f;
    QVERIFY(f.engine.LoadRecords({Record(Area::Home, 0, 4, Area::Goal, 0, 0, 0)}));
    const QByteArray one = GameHistoryExport(Header(), f.engine);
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
    // Both counts have to agree, otherwise some line would end without its CR.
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
    // The second LoadRecords replaced the first log, so numbering starts again at 1. Eight header
    // lines and three moves give eleven lines, each still carrying its CR.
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

void TestReplay::exportHeaderFromTheSession() {
    SessionFixture f;
    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(4321));
    f.DealRow();
    // The game clock is driven by hand, so the time in the header does not depend on how long the
    // test takes.
    for (int i = 0; i < 65; ++i) {
        f.play.Tick();
    }
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9));
    const HistoryHeader h = ReadHistoryHeader(f.play, *f.preferences, when);
    QCOMPARE(h.gameName, QStringLiteral("Spider"));
    QCOMPARE(h.gameNumber, QStringLiteral(" 4321 "));
    QCOMPARE(h.player, QStringLiteral("Ann"));
    QCOMPARE(h.moves, 10);
    QCOMPARE(h.time, QStringLiteral("0:01:05"));
    QCOMPARE(h.score, int(f.play.Score()));
    QCOMPARE(h.date, QLocale::system().toString(when, QLocale::ShortFormat));
    // The file name takes the bare number, without the spaces that the header text puts around
    // 4321.
    QCOMPARE(HistoryFileName(f.play), QStringLiteral("Spider-4321.txt"));
}

// The timers need an event loop but no GUI, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestReplay)
#include "tst_replay.moc"
