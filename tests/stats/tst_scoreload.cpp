/*
 * Checks that reading score files straight into a record set gives the same as reading them line
 * by line, and that loading copes with bad files and background work. CompareReaders feeds the
 * same bytes to Read and ReadInto and compares record by record. The later tests use a fixture
 * with three players, and load either with OpenAllScore or in steps: Sources lists the files,
 * ReadScoreFiles reads them inside a BackgroundJob, and Adopt takes the result over on the test's
 * own thread.
 */
#include "StorageFixture.h"
#include "stats/Score.h"
#include "stats/ScoreFile.h"
#include "stats/ScoreLoad.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace ScoreFileFormat;

namespace {

const QLocale kUs(QLocale::English, QLocale::UnitedStates);

QString S(const char* text) {
    return QString::fromUtf8(text);
}

// Reads the bytes both ways: line by line into full records, and straight into a record set.
void CompareReaders(const QByteArray& bytes) {
    QByteArray copy = bytes;
    // Both buffers look at the same bytes, but each keeps its own read position.
    QBuffer slow(&copy);
    slow.open(QIODevice::ReadOnly);
    const ReadResult lines = Read(slow, S("Ann"), kUs);
    QBuffer fast(&copy);
    fast.open(QIODevice::ReadOnly);
    ScoreRecords records;
    records.Append(ScoreRecord()); // a record already there stays first
    const ReadStatus status = ReadInto(fast, S("Ann"), records, kUs);
    QCOMPARE(status.skipped, lines.skipped);
    // One more than the lines read, for the empty record appended beforehand.
    QCOMPARE(records.Count(), lines.records.size() + 1);
    for (qsizetype i = 0; i < lines.records.size(); ++i) {
        const ScoreRecord a = lines.records.at(i);
        // RecordAt counts from 1 and position 1 holds that earlier record, so list index 0 is
        // compared with position 2.
        const ScoreRecord b = records.RecordAt(static_cast<int32_t>(i + 2));
        QCOMPARE(b.Date, a.Date);
        QCOMPARE(b.When, a.When);
        QCOMPARE(b.Game, a.Game);
        QCOMPARE(b.Player, a.Player);
        // Number can be dereferenced here because a line without a game number is not accepted as
        // a record.
        QCOMPARE(b.Number->IsText(), a.Number->IsText());
        QCOMPARE(b.NumberText(), a.NumberText());
        QCOMPARE(b.Time, a.Time);
        QCOMPARE(b.Moves, a.Moves);
        QCOMPARE(b.Score, a.Score);
        QCOMPARE(b.Won, a.Won);
    }
}

// The base class is built before score and destroyed after it, so what score is handed outlives
// it.
struct LoadFixture : StorageFixture {
    cScore score{data, *dataFolders, *preferences, &prompts};

    LoadFixture() {
        const QStringList players{S("Ann"), S("Bob"), S("Cy")};
        // Player slots count from 1 and the list from 0, so Ann gets slot 1 and Cy slot 3.
        for (int slot = 1; slot <= players.size(); ++slot) {
            preferences->SetPlayer(slot, players.at(slot - 1));
        }
    }
    // The path comes from score itself, so the bytes land where loading will look. The file closes
    // when the method returns, which flushes it before any load.
    void Write(const char* player, const QByteArray& bytes) {
        QFile file(score.ScoreFile(S(player)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

} // namespace

class TestScoreLoad : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test. OpenAllScore is given no locale, so the default is fixed
    // rather than left to the machine.
    void initTestCase() { QLocale::setDefault(kUs); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::system()); }
    void bothReadersAgree_data();
    void bothReadersAgree();
    void linesAcrossBlocks();
    void aBadFileAmongGoodOnes();
    void loadingInTheBackground();
    void cancelledWorkSendsNothing();
};

void TestScoreLoad::bothReadersAgree_data() {
    QTest::addColumn<QString>("file");
    for (const QString& name : QDir(QStringLiteral(SILKROW_TEST_DATA "/scores")).entryList({S("*.sre")})) {
        QTest::newRow(qPrintable(name)) << name;
    }
}

void TestScoreLoad::bothReadersAgree() {
    QFETCH(QString, file);
    QFile source(QStringLiteral(SILKROW_TEST_DATA "/scores/") + file);
    QVERIFY(source.open(QIODevice::ReadOnly));
    CompareReaders(source.readAll());
}

void TestScoreLoad::linesAcrossBlocks() {
    // Lines of every length fall across the reader's 64 KiB blocks; one line is too long to be a
    // record, and the last one is torn.
    QByteArray bytes;
    // Seconds run from 10 to 59 and so stay two digits; the varying length comes from the x
    // padding, the number and the line end. Over 200 KiB crosses the block borders at 64, 128 and
    // 192 KiB.
    for (int i = 0; bytes.size() < 200 * 1024; ++i) {
        bytes += "\"2024-03-05 14:02:" + QByteArray::number(10 + i % 50) + "\",\"Spider" +
                 QByteArray(i % 23, 'x') + "\"," + QByteArray::number(i) + ",1,2,3," +
                 QByteArray::number(i % 2) + (i % 7 == 0 ? "\n" : "\r\n");
        // 70000 bytes are more than one block of 65536, so this line cannot fit in a single read.
        if (i == 1500) {
            bytes += QByteArray(70000, 'y') + "\r\n";
        }
        // A date in the US form and a quoted number with zeros: both readers must agree on the
        // time and keep 0042 as text.
        if (i == 2000) {
            bytes += "\"03/05/2024\",\"Fan\",\"0042\",1,2,3,1\r\n";
        }
    }
    bytes += "\"2024-03-05 14:02:03\",\"Spi";
    CompareReaders(bytes);
}

void TestScoreLoad::aBadFileAmongGoodOnes() {
    LoadFixture f;
    f.Write("Ann", "\"2024-03-05 14:02:03\",\"Spider\",1,10,20,30,1\r\n");
    QVERIFY(QDir().mkpath(f.score.ScoreFile(S("Bob")))); // cannot be read as a file
    f.Write("Cy", "\"2024-03-06 14:02:03\",\"Fan\",2,10,20,-5,0\r\n\x7f\x45\x4c\x46\x02\r\n");
    f.score.OpenAllScore();
    // One record from Ann and one from Cy. The unreadable file between them neither stops the load
    // nor takes up a position.
    QCOMPARE(f.score.ScoreTop(), 2);
    QCOMPARE(f.score.RecordAt(2).Player, S("Cy"));
    QCOMPARE(f.score.SkippedLines(), 1);
    QCOMPARE(f.prompts.Messages().size(), 1);
    QVERIFY(f.prompts.Messages().at(0).contains(QDir::toNativeSeparators(f.score.ScoreFile(S("Bob")))));
    // Told once per run.
    f.score.OpenAllScore();
    QCOMPARE(f.prompts.Messages().size(), 1);
    // Opening again replaces the records; appending would give 4.
    QCOMPARE(f.score.ScoreTop(), 2);
}

void TestScoreLoad::loadingInTheBackground() {
    LoadFixture f;
    QByteArray lines;
    for (int i = 0; i < 3000; ++i) {
        lines += "\"2024-03-05 14:02:03\",\"Spider\"," + QByteArray::number(i) + ",10,20,30,1\r\n";
    }
    f.Write("Ann", lines);
    f.Write("Cy", lines);
    BackgroundJob job;
    QSignalSpy finished(&job, &BackgroundJob::Finished);
    // The work writes this from another thread, so the test does not look at it until Finished has
    // arrived.
    ScoreLoad load;
    const QList<ScoreSource> sources = f.score.Sources();
    // Bob has no file, yet he is listed as a source; he adds nothing to the 6000 records below.
    QCOMPARE(sources.size(), 3);
    QVERIFY(
        job.Start([&](const std::atomic<bool>& cancel) { load = ReadScoreFiles(sources, kUs, &cancel); }));
    QVERIFY(job.Running());
    QVERIFY(!job.Start([](const std::atomic<bool>&) {})); // one work at a time
    // Waiting runs an event loop and returns as soon as the signal comes; 20 seconds is only the
    // upper limit.
    QVERIFY(finished.wait(20000));
    QVERIFY(!job.Running());
    QVERIFY(!load.cancelled);
    f.score.Adopt(std::move(load));
    QCOMPARE(f.score.ScoreTop(), 6000);
    QCOMPARE(f.score.RecordAt(6000).Player, S("Cy"));
    QCOMPARE(f.score.TotalsByPlayer(S("Ann")).Played, 3000);
    QCOMPARE(finished.size(), 1);
}

void TestScoreLoad::cancelledWorkSendsNothing() {
    BackgroundJob job;
    QSignalSpy finished(&job, &BackgroundJob::Finished);
    // Atomic because the work sets it on its own thread while the test polls it.
    std::atomic<bool> started{false};
    QVERIFY(job.Start([&](const std::atomic<bool>& cancel) {
        started = true;
        while (!cancel.load()) {
            QThread::yieldCurrentThread();
        }
    }));
    // Waits until the work is really running, so that Cancel meets a job in progress and not one
    // still to start.
    while (!started.load()) {
        QThread::yieldCurrentThread();
    }
    job.Cancel();
    QVERIFY(!job.Running());
    // Gives a queued signal the chance to arrive, without which the zero below would prove little.
    QCoreApplication::processEvents();
    QCOMPARE(finished.size(), 0);
    // The job takes new work afterwards, and Wait delivers its end at once.
    int runs = 0;
    QVERIFY(job.Start([&](const std::atomic<bool>&) { ++runs; }));
    job.Wait();
    QCOMPARE(runs, 1);
    QCOMPARE(finished.size(), 1);
    // A second delivery still waiting in the event queue would raise the count to 2 here.
    QCoreApplication::processEvents();
    QCOMPARE(finished.size(), 1);
}

QTEST_GUILESS_MAIN(TestScoreLoad)
#include "tst_scoreload.moc"
