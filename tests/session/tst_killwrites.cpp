#include "LongRun.h"
#include "SessionFixture.h"
#include "engine/SavedGame.h"
#include "platform/FileReader.h"
#include "stats/Score.h"
#include "stats/ScoreFile.h"
#include "storage/Favorites.h"

#include <QBuffer>
#include <QTest>
#include <functional>
#include <random>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX

// Kills per writer: a short run in every test pass, a long one on demand (SILKROW_LONG=1).
int Kills() {
    return LongRun() ? 1000 : 50;
}

// Runs `write(round)` for round 0, 1, 2, ... in a child process, and kills it with SIGKILL
// `delayUs` microseconds after its first write: whatever the child was doing at that moment is
// cut off, as a crash or a power cut would.
bool KillWhileWriting(const std::function<void(int)>& write, int delayUs) {
    int ready[2];
    if (::pipe(ready) != 0) {
        return false;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        // The first write warms the child up (a forked process pays for its first touches of
        // memory); the kill is timed from the end of it.
        ::close(ready[0]);
        write(0);
        const char byte = 1;
        [[maybe_unused]] const ssize_t told = ::write(ready[1], &byte, 1);
        for (int round = 1;; ++round) {
            write(round);
        }
    }
    ::close(ready[1]);
    char byte = 0;
    [[maybe_unused]] const ssize_t heard = ::read(ready[0], &byte, 1);
    ::close(ready[0]);
    ::usleep(static_cast<useconds_t>(delayUs));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Microseconds one call of `write` takes here, on average.
int WriteTime(const std::function<void(int)>& write) {
    QElapsedTimer timer;
    timer.start();
    constexpr int kRounds = 8;
    for (int round = 0; round < kRounds; ++round) {
        write(round);
    }
    return std::max<int>(1, static_cast<int>(timer.nsecsElapsed() / 1000 / kRounds));
}

QByteArray FileBytes(const QString& path) {
    return ReadRegularFile(path, 64 * 1024 * 1024).bytes;
}

#endif

} // namespace

// Writers killed at random moments, many times over: after every kill the file still reads, and
// it is the old version or the new one, never a mixture, a truncation or nothing.
class TestKillWrites : public QObject {
    Q_OBJECT
public:
    TestKillWrites() { AllowLongRun(); }

private slots:
    void savedGame();
    void settings();
    void scoreFile();
    void favorite();

private:
    std::mt19937 m_random{20240601};
    int Delay(int writeUs) { return std::uniform_int_distribution<int>(0, 3 * writeUs)(m_random); }
};

void TestKillWrites::savedGame() {
#ifdef Q_OS_UNIX
    SessionFixture f;
    f.play.Play(QStringLiteral("Spider"), GameNumber::FromNumber(31));
    std::vector<SavedGame> versions(2);
    for (int v = 0; v < 2; ++v) {
        for (int row = 0; row < 3 + v; ++row) {
            f.DealRow();
        }
        SavedHeader& h = versions[static_cast<size_t>(v)].header;
        h.GameName = f.play.GameName();
        h.GameNo = f.play.GameNo();
        h.Moves = f.play.Moves();
        for (int k = 1; k <= f.engine.GetTransID(); ++k) {
            versions[static_cast<size_t>(v)].records.push_back(f.engine.Record(k));
        }
    }
    const QByteArray bytes[2] = {SavedGameFile::Format(versions[0].header, versions[0].records),
                                 SavedGameFile::Format(versions[1].header, versions[1].records)};
    const QString path = f.Path(QStringLiteral("Killed.qx0"));
    const auto write = [&](int round) {
        const SavedGame& v = versions[static_cast<size_t>(round % 2)];
        SavedGameFile::Write(path, v.header, v.records);
    };
    write(0);
    const int writeUs = WriteTime(write);
    int seen[2] = {0, 0};
    for (int kill = 1; kill <= Kills(); ++kill) {
        QVERIFY(KillWhileWriting(write, Delay(writeUs)));
        const QByteArray now = FileBytes(path);
        QVERIFY2(now == bytes[0] || now == bytes[1],
                 qPrintable(QStringLiteral("kill %1: %2 bytes").arg(kill).arg(now.size())));
        ++seen[now == bytes[0] ? 0 : 1];
        QString why;
        const auto game = SavedGameFile::Read(path, f.data, &why);
        QVERIFY2(game && SavedGameFile::ReplayCheck(*game).isEmpty(), qPrintable(why));
    }
    // The kills fell while the versions went on changing, not only before the first write.
    QVERIFY(seen[0] > 0 && seen[1] > 0);
#else
    QSKIP("needs fork and kill");
#endif
}

void TestKillWrites::settings() {
#ifdef Q_OS_UNIX
    StorageFixture f;
    // A file of some size, so that a write takes a while; every value must survive every kill.
    for (int i = 1; i <= 20; ++i) {
        QVERIFY(
            f.settings->SaveSettingNumber(QStringLiteral("HotGames"), QStringLiteral("Game %1").arg(i), 1));
    }
    const QString texts[2] = {QString(900, QLatin1Char('a')), QString(400, QLatin1Char('b'))};
    Settings& settings = *f.settings;
    const auto write = [&](int round) {
        settings.SaveSettingText(QStringLiteral("Tools"), QStringLiteral("KillTest"), texts[round % 2]);
    };
    write(0);
    const int writeUs = WriteTime(write);
    int seen[2] = {0, 0};
    for (int kill = 1; kill <= Kills(); ++kill) {
        QVERIFY(KillWhileWriting(write, Delay(writeUs)));
        // Read afresh, as the next start would.
        const auto store = SettingsStore::OpenFile(f.SettingsFile());
        cRegistry registry(*store);
        Settings after(registry, f.data);
        const QString value =
            after.GetSettingText(QStringLiteral("Tools"), QStringLiteral("KillTest"), QString());
        QVERIFY2(value == texts[0] || value == texts[1],
                 qPrintable(QStringLiteral("kill %1: %2 characters").arg(kill).arg(value.size())));
        ++seen[value == texts[0] ? 0 : 1];
        for (int i = 1; i <= 20; ++i) {
            QCOMPARE(after.GetSettingNumber(QStringLiteral("HotGames"), QStringLiteral("Game %1").arg(i), 0),
                     1);
        }
        // Nothing was damaged, so nothing was set aside.
        QVERIFY(!QFile::exists(store->BackupLocation()));
    }
    QVERIFY(seen[0] > 0 && seen[1] > 0);
    QVERIFY(f.prompts.asked.isEmpty());
#else
    QSKIP("needs fork and kill");
#endif
}

void TestKillWrites::scoreFile() {
#ifdef Q_OS_UNIX
    StorageFixture f;
    f.preferences->SetPlayer(1, QStringLiteral("Ann"));
    f.preferences->SetCurPlayer(QStringLiteral("Ann"));
    cScore score(f.data, *f.dataFolders, *f.preferences, &f.prompts);
    const QString path = score.ScoreFile(QStringLiteral("Ann"));
    // Each record carries its place in the sequence as its moves: the file must hold 0, 1, 2, ...
    // without a gap, a repeat or a broken line.
    int next = 0;
    const auto write = [&](int round) {
        score.AddScore({QStringLiteral("Spider"), GameNumber::FromNumber(7), 60, next + round, 10}, 0);
    };
    const auto records = [&] {
        QByteArray bytes = FileBytes(path);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        return ScoreFileFormat::Read(buffer, QStringLiteral("Ann"));
    };
    const int writeUs = WriteTime(write);
    next = records().records.size();
    int grew = 0;
    for (int kill = 1; kill <= Kills(); ++kill) {
        QVERIFY(KillWhileWriting(write, Delay(writeUs)));
        const ScoreFileFormat::ReadResult read = records();
        QCOMPARE(read.skipped, 0);
        for (qsizetype i = 0; i < read.records.size(); ++i) {
            QCOMPARE(read.records.at(i).Moves, static_cast<int32_t>(i));
        }
        grew += read.records.size() > next ? 1 : 0;
        next = read.records.size();
    }
    QVERIFY(grew > 0);
    QVERIFY(f.prompts.asked.isEmpty());
#else
    QSKIP("needs fork and kill");
#endif
}

void TestKillWrites::favorite() {
#ifdef Q_OS_UNIX
    StorageFixture f;
    Favorites favorites(f.data, *f.dataFolders, &f.prompts);
    // Two favorites of different lengths, so that a torn or mixed file shows.
    const FavoriteEntry entries[2] = {{QStringLiteral("Spider"), GameNumber::FromNumber(10231),
                                       QStringLiteral("Ann"), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))},
                                      {QStringLiteral("Klondike Spider"), GameNumber::FromNumber(7),
                                       QString(300, QLatin1Char('z')),
                                       QDateTime(QDate(2025, 1, 1), QTime(0, 0))}};
    const QByteArray bytes[2] = {FavoriteFile::Format(entries[0]), FavoriteFile::Format(entries[1])};
    const QString path = favorites.Root() + QStringLiteral("/Killed.fav");
    const auto write = [&](int round) {
        favorites.AddFavorite(path, entries[round % 2]);
    };
    write(0);
    QCOMPARE(FileBytes(path), bytes[0]);
    const int writeUs = WriteTime(write);
    int seen[2] = {0, 0};
    for (int kill = 1; kill <= Kills(); ++kill) {
        QVERIFY(KillWhileWriting(write, Delay(writeUs)));
        const QByteArray now = FileBytes(path);
        QVERIFY2(now == bytes[0] || now == bytes[1],
                 qPrintable(QStringLiteral("kill %1: %2 bytes").arg(kill).arg(now.size())));
        ++seen[now == bytes[0] ? 0 : 1];
        QString why;
        const auto read = favorites.ReadFavorite(path, &why);
        QVERIFY2(read, qPrintable(why));
        QCOMPARE(read->Player, entries[now == bytes[0] ? 0 : 1].Player);
    }
    QVERIFY(seen[0] > 0 && seen[1] > 0);
    // No write was refused.
    QVERIFY(f.prompts.asked.isEmpty());
#else
    QSKIP("needs fork and kill");
#endif
}

QTEST_GUILESS_MAIN(TestKillWrites)
#include "tst_killwrites.moc"
