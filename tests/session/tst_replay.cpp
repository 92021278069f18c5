#include "Recorders.h"
#include "SessionFixture.h"
#include "session/ReplayController.h"

#include <QSignalSpy>
#include <QTest>

class TestReplay : public QObject {
    Q_OBJECT
private slots:
    void stepsOneGroupPerTick();
    void stopsAtEitherEnd();
    void directionsExcludeEachOther();
    void replayAllStartsFromTheDeal();
};

void TestReplay::stepsOneGroupPerTick() {
    SessionFixture f;
    OutsideLog view;
    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(21));
    f.DealRow();
    f.DealRow();
    int16_t speed = 0;
    f.engine.UndoAll(speed);
    f.preferences->SetReplaySpeed(11);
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
    QVERIFY(replay.ForwardRunning());

    replay.StartBackward();
    replay.TickBackward();
    QCOMPARE(f.engine.GetTransID(), 10);
    replay.StopReplay();
    QVERIFY(!replay.IsRunning());
    QVERIFY(!replay.StopEnabled());
    QCOMPARE(stopEnabled.count(), 2);
    f.engine.SetView(nullptr);
}

void TestReplay::stopsAtEitherEnd() {
    SessionFixture f;
    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(22));
    f.DealRow();
    ReplayController replay(f.engine, *f.preferences);
    QSignalSpy stopped(&replay, &ReplayController::Stopped);
    // Whoever hears of Stop going on or off sees the replay as it then is.
    QList<bool> runningWhenTold;
    connect(&replay, &ReplayController::StopEnabledChanged, this,
            [&] { runningWhenTold << replay.IsRunning(); });

    replay.StartForward(); // at the end of the log
    replay.TickForward();
    QCOMPARE(runningWhenTold, QList<bool>({true, false}));
    QVERIFY(!replay.IsRunning());
    QVERIFY(!replay.StopEnabled());
    QCOMPARE(f.engine.GetTransID(), 10);

    int16_t speed = 0;
    f.engine.UndoAll(speed);
    replay.StartBackward(); // at the deal
    replay.TickBackward();
    QVERIFY(!replay.IsRunning());
    QCOMPARE(f.engine.GetTransID(), 0);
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

QTEST_GUILESS_MAIN(TestReplay)
#include "tst_replay.moc"
