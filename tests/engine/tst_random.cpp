#include "platform/Random.h"

#include <QTest>
#include <set>

class TestRandom : public QObject {
    Q_OBJECT
private slots:
    void arithmeticIsPinned();
    void resetForgetsEarlierUse();
    void reseedingWithTheSameNumberStillVaries();
    void drawsStayInTheUnitInterval();
    void equalNumbersGiveEqualStates();
};

// Every deal depends on these values (worked out from the arithmetic written in the header, not
// from the code); if this test fails, saved games no longer replay.
void TestRandom::arithmeticIsPinned() {
    RandomGenerator g;
    g.Reset(-10);
    QCOMPARE(g.State(), Q_UINT64_C(0x9569A53796CD5B61));
    g.Reseed(1);
    QCOMPARE(g.State(), Q_UINT64_C(0x3267D719611F5D9F));
    const float first = g.Next();
    QCOMPARE(first, 0x1.e57c0ep-1f);
    QCOMPARE(g.Next(), 0x1.38776p-1f);
}

void TestRandom::resetForgetsEarlierUse() {
    RandomGenerator fresh;
    fresh.Reset(-10);
    RandomGenerator used;
    used.Reset(5);
    for (int i = 0; i < 17; ++i) {
        used.Reseed(i);
        used.Next();
    }
    used.Reset(-10);
    QCOMPARE(used.State(), fresh.State());
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(used.Next(), fresh.Next());
    }
}

// The shuffle reseeds with the game number before every draw; the draws must still differ.
void TestRandom::reseedingWithTheSameNumberStillVaries() {
    RandomGenerator g;
    g.Reset(-10);
    std::set<float> draws;
    for (int i = 0; i < 104; ++i) {
        g.Reseed(424242);
        draws.insert(g.Next());
    }
    QVERIFY2(draws.size() > 100, qPrintable(QString::number(draws.size())));
}

void TestRandom::drawsStayInTheUnitInterval() {
    RandomGenerator g;
    g.Reset(-1);
    double sum = 0;
    float low = 1;
    float high = 0;
    const int count = 20000;
    for (int i = 0; i < count; ++i) {
        const float r = g.Next();
        QVERIFY(r >= 0.0f && r < 1.0f);
        // 24 bits: r * 2^24 is a whole number.
        QCOMPARE(std::floor(r * 16777216.0f), r * 16777216.0f);
        sum += r;
        low = std::min(low, r);
        high = std::max(high, r);
    }
    QVERIFY(std::abs(sum / count - 0.5) < 0.01);
    QVERIFY(low < 0.001f);
    QVERIFY(high > 0.999f);
}

void TestRandom::equalNumbersGiveEqualStates() {
    RandomGenerator a;
    RandomGenerator b;
    a.Reset(0.0);
    b.Reset(-0.0);
    QCOMPARE(a.State(), b.State());
    a.Reseed(std::nan(""));
    b.Reseed(-std::nan("1"));
    QCOMPARE(a.State(), b.State());
    a.Reset(1234);
    b.Reset(1234.0000001);
    QVERIFY(a.State() != b.State());
}

QTEST_GUILESS_MAIN(TestRandom)
#include "tst_random.moc"
