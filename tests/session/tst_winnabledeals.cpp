#include "session/WinnableDeals.h"

#include <QTest>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// A judge that says "winnable" to the candidates it is told to, and records every one it was asked.
struct ScriptedJudge {
    struct Call {
        QString game;
        GameNumber number;
        bool autoPlay = false;
    };
    std::mutex mutex;
    std::vector<Call> calls;
    int winEvery = 0; // 0: no candidate wins; n: every n-th candidate asked wins
    bool blockUntilStopped = false;
    std::atomic<bool> started{false};

    WinnableDeals::Judge Function() {
        return [this](const QString& game, const GameNumber& number, bool autoPlay,
                      const std::atomic<bool>& stop) {
            size_t count = 0;
            {
                std::lock_guard lock(mutex);
                calls.push_back({game, number, autoPlay});
                count = calls.size();
            }
            started = true;
            if (blockUntilStopped) {
                while (!stop.load()) {
                    std::this_thread::yield();
                }
                return true; // an answer that comes after the stop must be ignored
            }
            return winEvery > 0 && count % static_cast<size_t>(winEvery) == 0;
        };
    }
    std::vector<Call> Calls() {
        std::lock_guard lock(mutex);
        return calls;
    }
};

const QString kSpider = QStringLiteral("Spider");

} // namespace

class TestWinnableDeals : public QObject {
    Q_OBJECT
private slots:
    void handsOutTheFirstWinnableCandidateOnce();
    void nothingIsReadyWhenNoCandidateWins();
    void aReadyNumberIsOnlyForItsGameRangeAndSetting_data();
    void aReadyNumberIsOnlyForItsGameRangeAndSetting();
    void stoppedSearchesEndAndTheirAnswersAreDropped();
    void aNumberNotReadyIsWaitedFor();
    void aSearchDrawsWithinItsTime();
    void sameSeedDrawsTheSameCandidates();
};

void TestWinnableDeals::handsOutTheFirstWinnableCandidateOnce() {
    ScriptedJudge judge;
    judge.winEvery = 3;
    WinnableDeals deals(judge.Function(), 5, 1);
    deals.Prepare(kSpider, 6, true);
    deals.Wait();
    auto calls = judge.Calls();
    QCOMPARE(calls.size(), size_t{3}); // the search ends at the first winnable candidate
    for (const auto& call : calls) {
        QCOMPARE(call.game, kSpider);
        QVERIFY(call.autoPlay);
        QVERIFY(call.number.Value() >= 1 && call.number.Value() <= 999999);
        QCOMPARE(call.number.Value(), std::floor(call.number.Value()));
    }
    // Asking again for a number already ready searches no further.
    deals.Prepare(kSpider, 6, true);
    deals.Wait();
    QCOMPARE(judge.Calls().size(), size_t{3});

    const auto first = deals.Take(kSpider, 6, true);
    QVERIFY(first);
    QCOMPARE(first->Value(), calls[2].number.Value());
    // Taking it started the search for the next one, which is a different candidate.
    deals.Wait();
    calls = judge.Calls();
    QCOMPARE(calls.size(), size_t{6});
    const auto second = deals.Take(kSpider, 6, true);
    QVERIFY(second);
    QCOMPARE(second->Value(), calls[5].number.Value());
}

void TestWinnableDeals::nothingIsReadyWhenNoCandidateWins() {
    ScriptedJudge judge;
    WinnableDeals deals(judge.Function(), 4, 2);
    deals.Prepare(kSpider, 6, false);
    deals.Wait();
    QCOMPARE(judge.Calls().size(), size_t{4}); // every candidate tried, then given up
    QVERIFY(!deals.Take(kSpider, 6, false));
    deals.Wait();
    QCOMPARE(judge.Calls().size(), size_t{8}); // the next random game tries afresh
}

void TestWinnableDeals::aReadyNumberIsOnlyForItsGameRangeAndSetting_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<int>("range");
    QTest::addColumn<bool>("autoPlay");
    QTest::newRow("other game") << QStringLiteral("Fortune") << 6 << true;
    QTest::newRow("other range") << kSpider << 5 << true;
    QTest::newRow("automatic moves off") << kSpider << 6 << false;
}

void TestWinnableDeals::aReadyNumberIsOnlyForItsGameRangeAndSetting() {
    QFETCH(QString, game);
    QFETCH(int, range);
    QFETCH(bool, autoPlay);
    ScriptedJudge judge;
    judge.winEvery = 1;
    WinnableDeals deals(judge.Function(), 3, 3);
    deals.Prepare(kSpider, 6, true);
    deals.Wait();
    QVERIFY(!deals.Take(game, range, autoPlay));
    deals.Wait();
    // The search turned to what was asked for, and its number is handed out.
    const auto calls = judge.Calls();
    QCOMPARE(calls.size(), size_t{2});
    QCOMPARE(calls[1].game, game);
    QCOMPARE(calls[1].autoPlay, autoPlay);
    QVERIFY(calls[1].number.Value() < std::pow(10.0, range));
    const auto taken = deals.Take(game, range, autoPlay);
    QVERIFY(taken);
    QCOMPARE(taken->Value(), calls[1].number.Value());
}

void TestWinnableDeals::stoppedSearchesEndAndTheirAnswersAreDropped() {
    ScriptedJudge judge;
    judge.blockUntilStopped = true;
    WinnableDeals deals(judge.Function(), 3, 4);
    deals.Prepare(kSpider, 6, true);
    while (!judge.started) {
        std::this_thread::yield();
    }
    // A search for another game stops this one; its late "winnable" is not kept.
    judge.started = false;
    deals.Prepare(QStringLiteral("Fortune"), 6, true);
    while (!judge.started) {
        std::this_thread::yield();
    }
    deals.Clear();
    auto calls = judge.Calls();
    QCOMPARE(calls.size(), size_t{2}); // each search stopped at its first candidate
    QCOMPARE(calls[0].game, kSpider);
    QCOMPARE(calls[1].game, QStringLiteral("Fortune"));
    QVERIFY(!deals.Take(kSpider, 6, true));
    QVERIFY(!deals.Take(QStringLiteral("Fortune"), 6, true));
    // The search Take started is still blocked in the judge: the end of `deals` must stop it.
}

void TestWinnableDeals::aNumberNotReadyIsWaitedFor() {
    // Patience far beyond what the scripted judge takes: the waits below end on the search's answer.
    const std::chrono::minutes patience(5);
    ScriptedJudge judge;
    judge.winEvery = 2;
    WinnableDeals deals(judge.Function(), 3, 6, patience);
    // Nothing prepared: the first random game waits for the search it starts.
    const auto first = deals.Take(kSpider, 6, true);
    QVERIFY(first);
    auto calls = judge.Calls();
    QVERIFY(calls.size() >= 2);
    QCOMPARE(first->Value(), calls[1].number.Value());
    // A number readied for the old range is no answer once the range changed; the new range's is.
    deals.Wait();
    const auto narrow = deals.Take(kSpider, 2, true);
    QVERIFY(narrow);
    QVERIFY(narrow->Value() >= 1 && narrow->Value() <= 99);
    // A search that finds nothing winnable is given up on, and the game gets no number from it.
    deals.Wait();
    judge.winEvery = 0;
    QVERIFY(!deals.Take(QStringLiteral("Fortune"), 6, true));
    calls = judge.Calls();
    QCOMPARE(calls.back().game, QStringLiteral("Fortune"));
}

void TestWinnableDeals::aSearchDrawsWithinItsTime() {
    // Each candidate judged takes a second of the test's clock.
    std::atomic<int64_t> seconds{0};
    ScriptedJudge judge;
    const WinnableDeals::Judge counted = judge.Function();
    WinnableDeals deals(
        [&](const QString& game, const GameNumber& number, bool autoPlay, const std::atomic<bool>& stop) {
            const bool won = counted(game, number, autoPlay, stop);
            ++seconds;
            return won;
        },
        100, 9, std::chrono::milliseconds::zero(), std::chrono::seconds(3));
    deals.SetClock(
        [&] { return std::chrono::steady_clock::time_point(std::chrono::seconds(seconds.load())); });
    deals.Prepare(kSpider, 6, true);
    deals.Wait();
    QCOMPARE(judge.Calls().size(), size_t{3}); // then its time was spent, long before 100 candidates
    QVERIFY(!deals.Take(kSpider, 6, true));
    deals.Wait();

    // With time to spare, the count bounds the draws: a win after many quick losses is found.
    ScriptedJudge rare;
    rare.winEvery = 40;
    WinnableDeals patient(rare.Function(), 100, 10, std::chrono::milliseconds::zero(), std::chrono::hours(1));
    patient.Prepare(kSpider, 6, true);
    patient.Wait();
    QCOMPARE(rare.Calls().size(), size_t{40});
    QVERIFY(patient.Take(kSpider, 6, true));
}

void TestWinnableDeals::sameSeedDrawsTheSameCandidates() {
    auto draw = [](uint64_t seed) {
        ScriptedJudge judge;
        WinnableDeals deals(judge.Function(), 5, seed);
        deals.Prepare(kSpider, 9, true);
        deals.Wait();
        std::vector<double> numbers;
        for (const auto& call : judge.Calls()) {
            numbers.push_back(call.number.Value());
        }
        return numbers;
    };
    QCOMPARE(draw(11), draw(11));
    QVERIFY(draw(11) != draw(12));
}

QTEST_GUILESS_MAIN(TestWinnableDeals)
#include "tst_winnabledeals.moc"
