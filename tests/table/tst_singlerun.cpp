#include "app/SingleRun.h"
#include "platform/SpecialFolders.h"

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <future>

class TestSingleRun : public QObject {
    Q_OBJECT
private slots:
    void keysNameTheFolders();
    void aLaterStartHandsItsFileOver();
    void strangersAreNotListenedTo();
};

void TestSingleRun::keysNameTheFolders() {
    const QString a = SingleRun::KeyOf(SpecialFolders::UnderHome(QStringLiteral("/one/home")));
    QCOMPARE(SingleRun::KeyOf(SpecialFolders::UnderHome(QStringLiteral("/one/home"))), a);
    QVERIFY(SingleRun::KeyOf(SpecialFolders::UnderHome(QStringLiteral("/another/home"))) != a);
    QCOMPARE(a.size(), 16);
}

// The first run holds the folders; a later start cannot, and hands its file (or only a wish to be
// seen) to the first, which hears of it. Once the first run has ended, a start holds them again.
void TestSingleRun::aLaterStartHandsItsFileOver() {
    const QString key = QUuid::createUuid().toString(QUuid::Id128).left(16);
    auto first = std::make_unique<SingleRun>(key);
    QVERIFY(first->TakeOver());
    QSignalSpy asked(first.get(), &SingleRun::Asked);

    SingleRun later(key);
    QVERIFY(!later.TakeOver());
    // The later start waits for the answer on a thread of its own, as its own process would,
    // while this thread's events let the first run answer.
    const QString file = QDir::current().absoluteFilePath(QStringLiteral("some game.qx0"));
    for (const QString& handed : {QStringLiteral("some game.qx0"), QString()}) {
        auto done = std::async(std::launch::async, [&] { return later.HandOver(handed, 5000); });
        QTRY_COMPARE_WITH_TIMEOUT(asked.size(), handed.isEmpty() ? 2 : 1, 5000);
        QVERIFY(done.get());
    }
    QCOMPARE(asked.at(0).at(0).toString(), file);
    QCOMPARE(asked.at(1).at(0).toString(), QString());

    first.reset();
    SingleRun next(key);
    QVERIFY(next.TakeOver());
    // With nobody holding the folders, a hand-over finds nobody.
    SingleRun stranger(QUuid::createUuid().toString(QUuid::Id128).left(16));
    QVERIFY(!stranger.HandOver(QStringLiteral("x.qx0"), 200));
}

void TestSingleRun::strangersAreNotListenedTo() {
    const QString key = QUuid::createUuid().toString(QUuid::Id128).left(16);
    SingleRun first(key);
    QVERIFY(first.TakeOver());
    QSignalSpy asked(&first, &SingleRun::Asked);
    QLocalSocket socket;
    socket.connectToServer(QStringLiteral("silkrow-") + key);
    QVERIFY(socket.waitForConnected(2000));
    socket.write("DELETE EVERYTHING\n");
    socket.flush();
    QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QLocalSocket::UnconnectedState, 5000);
    QCOMPARE(asked.size(), 0);
}

QTEST_MAIN(TestSingleRun)
#include "tst_singlerun.moc"
