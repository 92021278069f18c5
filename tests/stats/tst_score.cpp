/*
 * Checks the score store against real files in a throwaway home: what it appends, what it loads
 * back, and how it behaves when a file or a name is unfit. The usual path is to set the current
 * player, append results with AddScore, then call OpenAllScore, because appended results reach the
 * loaded records only through a fresh load. Each test builds its own fixture, so files, prompts
 * and told-once states start anew. The scripted prompts record what the player was asked or told,
 * and the tests compare that as closely as the files.
 */
#include "FileSizeLimit.h"
#include "OddFiles.h"
#include "StorageFixture.h"
#include "stats/Score.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

namespace {

// The storage of one program run and its score store, with a clock that the test sets.
struct ScoreFixture : StorageFixture {
    // The 750 milliseconds are there to be dropped: the expected file lines stop at the whole
    // second, 14:02:03.
    QDateTime now = QDateTime(QDate(2024, 3, 5), QTime(14, 2, 3, 750));
    // The clock reads now through this at the time of the call, so a test can move the date
    // between two records. The store also works on the base fixture's objects, which are built
    // before this member and outlive it. Copying the fixture would leave the lambda bound to the
    // old one.
    cScore score{data, *dataFolders, *preferences, &prompts, [this] {
                     return now;
                 }};

    ScoreFixture() { SetPlayers({QStringLiteral("Ann"), QStringLiteral("Bob")}, QStringLiteral("Ann")); }

    // Slots count from 1 and the list from 0. Slots past the end of the list are blanked, so a
    // shorter list really removes the earlier names. The current player is set separately and need
    // not be in the list.
    void SetPlayers(const QStringList& players, const QString& current) {
        for (int slot = 1; slot <= Preferences::kPlayerSlots; ++slot) {
            preferences->SetPlayer(slot, slot <= players.size() ? players.at(slot - 1) : QString());
        }
        preferences->SetCurPlayer(current);
    }
    // Where the score files lie: beside the data folder.
    QString FileOf(const QString& player) {
        // The name follows the product name with nothing between, as in "Silkrow 5.0Ann.sre". It
        // goes in unencoded, so for names that need encoding the tests ask ScoreFile instead.
        return Path(QStringLiteral("AppData/Kav Technologies/Silkrow 5.0") + player + QStringLiteral(".sre"));
    }
};

// The arguments run score, moves, time, number, while GameResult is filled as name, number, time,
// moves, score. Moves and time are both plain int32_t, so a swap would compile unnoticed.
GameResult Game(const char* name, int32_t score, int32_t moves = 100, int32_t time = 600,
                double number = 1234) {
    return {QString::fromLatin1(name), GameNumber::FromNumber(number), time, moves, score};
}

// A file that cannot be opened reads as empty, so a comparison with expected bytes fails rather
// than crashes.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole content. The file is closed on return, so the bytes are on disk before the
// caller reads them. A failed QVERIFY marks the test as failed but returns only from this helper.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Takes a snapshot of the tree as relative paths, hidden files included and folders left out.
// QDirIterator promises no order, so the list is sorted to make two snapshots comparable.
QStringList Files(const QString& root) {
    QStringList entries;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        entries.append(QDir(root).relativeFilePath(it.next()));
    }
    entries.sort();
    return entries;
}

} // namespace

class TestScore : public QObject {
    Q_OBJECT
private slots:
    // Loaded dates are shown in the default locale, so it is fixed here; otherwise "3/5/24 2:02:03
    // PM" would depend on the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::system()); }
    void addScoreAppendsOneLineBesideTheDataFolder();
    void recordsLoadGroupedByPlayer();
    void gameNumbersKeepTheirForm();
    void aTornLastLineDoesNotSwallowTheNextRecord_data();
    void aTornLastLineDoesNotSwallowTheNextRecord();
    void damagedLinesAreSkipped();
    void playerNamesNeverLeaveTheFolder_data();
    void playerNamesNeverLeaveTheFolder();
    void noPlayerNoRecord();
    void aScoreFileThatIsNotAFileIsRefusedAtOnce_data();
    void aScoreFileThatIsNotAFileIsRefusedAtOnce();
    void aFailedWriteIsToldOnceAndLeavesTheFile();
    void clearStat();
    void clearStatTellsWhatItCouldNotDelete();
    void sessionList();
    void readAllScoresLeavesTheLoadedRecords();
};

void TestScore::addScoreAppendsOneLineBesideTheDataFolder() {
    ScoreFixture f;
    QVERIFY(f.score.AddScore(Game("Spider One Suit", -41, 212, 845, 48213), 0));
    f.now = f.now.addDays(1);
    QVERIFY(f.score.AddScore(Game("Spider", 512, 388, 1203, 7), 1));
    // Comparing the bytes pins the format: quoted date and game, then number, time, moves, score
    // and the won flag, ended by CR LF. The first call's -41, 212, 845, 48213 thus appear as
    // 48213,845,212,-41. The second line shows that the next record is added behind the first and
    // takes its date from the moved clock.
    QCOMPARE(FileBytes(f.FileOf(QStringLiteral("Ann"))),
             QByteArray("\"2024-03-05 14:02:03\",\"Spider One Suit\",48213,845,212,-41,0\r\n"
                        "\"2024-03-06 14:02:03\",\"Spider\",7,1203,388,512,1\r\n"));
    QCOMPARE(f.score.ScoreFile(QStringLiteral("Ann")), f.FileOf(QStringLiteral("Ann")));
    QVERIFY(f.prompts.asked.isEmpty());
}

// Results are written in the order Ann, Bob, Ann, Cy, and the list is then changed to Bob, Ann,
// Bob. The load must follow the list and, within one player, the order in the file: 20, then 10
// and 30.
void TestScore::recordsLoadGroupedByPlayer() {
    ScoreFixture f;
    f.score.OpenAllScore();
    QCOMPARE(f.score.ScoreTop(), 0); // no files yet: nothing, and nothing told
    QVERIFY(f.prompts.asked.isEmpty());

    f.score.AddScore(Game("Spider", 10), 0);
    f.preferences->SetCurPlayer(QStringLiteral("Bob"));
    f.score.AddScore(Game("Scorpion", 20), 1);
    f.preferences->SetCurPlayer(QStringLiteral("Ann"));
    f.score.AddScore(Game("Spider", 30), 1);
    // A player in the list twice is loaded once; a player taken off the list keeps his file,
    // unread.
    f.preferences->SetCurPlayer(QStringLiteral("Cy"));
    f.score.AddScore(Game("Spider", 40), 1);
    f.SetPlayers({QStringLiteral("Bob"), QStringLiteral("Ann"), QStringLiteral("Bob")},
                 QStringLiteral("Ann"));

    f.score.OpenAllScore();
    QCOMPARE(f.score.ScoreTop(), 3);
    QCOMPARE(f.score.RecordAt(1).Player, QStringLiteral("Bob"));
    QCOMPARE(f.score.RecordAt(1).Score, 20);
    QCOMPARE(f.score.RecordAt(2).Player, QStringLiteral("Ann"));
    QCOMPARE(f.score.RecordAt(2).Score, 10);
    QCOMPARE(f.score.RecordAt(3).Score, 30);
    QCOMPARE(f.score.RecordAt(3).Date, QStringLiteral("3/5/24 2:02:03 PM"));
    QCOMPARE(f.score.TotalsByPlayer(QStringLiteral("Ann")).Won, 1);
    QVERIFY(QFileInfo::exists(f.FileOf(QStringLiteral("Cy"))));

    // OpenScore adds to what is loaded; OpenAllScore starts again.
    f.score.OpenScore(QStringLiteral("Cy"));
    // Cy is not in the list, but naming him loads his one record: 3 + 1 = 4.
    QCOMPARE(f.score.ScoreTop(), 4);
    f.score.OpenAllScore();
    QCOMPARE(f.score.ScoreTop(), 3);

    // TopAt reads the order that Sort builds, so the sort comes first. Of the scores 20, 10 and
    // 30, the 30 is then at place 1.
    f.score.Sort(QString(), QString(), 0);
    QCOMPARE(f.score.TopAt(1).Score, 30);
    f.score.CloseScore();
    QCOMPARE(f.score.ScoreTop(), 0);
    // Closing must drop the sorted order along with the records; a kept order would point at
    // records that are gone. A place with nothing in it gives an empty record.
    QVERIFY(f.score.TopAt(1).IsEmpty());
    QCOMPARE(f.score.TotalsAll(), StatTotals());
}

// A number typed as text and one held as a value must stay different through the file. "0042"
// comes back with its leading zeros, while 42 comes back as a number, although both have the same
// value.
void TestScore::gameNumbersKeepTheirForm() {
    ScoreFixture f;
    GameResult typed = Game("Spider", 5);
    typed.Number = *GameNumber::FromText(QStringLiteral("0042"));
    f.score.AddScore(typed, 1);
    f.score.AddScore(Game("Spider", 5, 100, 600, 42), 1);
    f.score.OpenAllScore();
    QVERIFY(f.score.RecordAt(1).Number->IsText());
    QCOMPARE(f.score.RecordAt(1).NumberText(), QStringLiteral("0042"));
    QVERIFY(!f.score.RecordAt(2).Number->IsText());
    QCOMPARE(f.score.RecordAt(2).NumberText(), QStringLiteral("42"));
}

void TestScore::aTornLastLineDoesNotSwallowTheNextRecord_data() {
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<int>("kept"); // records of the tail once the next one is appended
    // The cut falls inside an open quote, so even with a line end added this stays a damaged line.
    QTest::newRow("cut inside a value") << QByteArray("\"2024-03-05 14:05:00\",\"Spid") << 0;
    // All seven fields are there and only CR LF is lacking. The next append supplies it and the
    // line becomes a record.
    QTest::newRow("cut before the line end") << QByteArray("\"2024-03-05 14:05:00\",\"Fan\",9,1,1,1,0") << 1;
    // Only LF may be added here; a full CR LF would leave a second CR in the file.
    QTest::newRow("cut between CR and LF") << QByteArray("\"2024-03-05 14:05:00\",\"Fan\",9,1,1,1,0\r") << 1;
}

void TestScore::aTornLastLineDoesNotSwallowTheNextRecord() {
    QFETCH(QByteArray, tail);
    QFETCH(int, kept);
    ScoreFixture f;
    f.score.AddScore(Game("Spider", 10), 0);
    const QString path = f.FileOf(QStringLiteral("Ann"));
    WriteBytes(path, FileBytes(path) + tail);
    f.score.OpenAllScore();
    // Until its line end is there, a tail counts as skipped even if its fields are complete, so
    // the first load gives the same counts for all three rows.
    QCOMPARE(f.score.ScoreTop(), 1);
    QCOMPARE(f.score.SkippedLines(), 1);

    QVERIFY(f.score.AddScore(Game("Scorpion", 20), 1));
    f.score.OpenAllScore();
    // With kept 0 the load gives Spider and Scorpion and one skipped line. With kept 1 the tail
    // stands between them, giving 3 records and none skipped. In both cases Scorpion is last and
    // whole.
    QCOMPARE(f.score.ScoreTop(), 2 + kept);
    QCOMPARE(f.score.RecordAt(2 + kept).Game, QStringLiteral("Scorpion"));
    QCOMPARE(f.score.SkippedLines(), 1 - kept);
    // The torn bytes themselves must stay as they were; the append may only complete the line end
    // and then write its own line.
    const QByteArray ended = tail + QByteArray(tail.endsWith('\r') ? "\n" : "\r\n");
    QVERIFY(FileBytes(path).endsWith(
        QByteArray(ended + "\"2024-03-05 14:02:03\",\"Scorpion\",1234,600,100,20,1\r\n")));
}

void TestScore::damagedLinesAreSkipped() {
    ScoreFixture f;
    f.score.AddScore(Game("Spider", 10), 0);
    // QFile::copy does not overwrite, so Bob must have no score file before this.
    QVERIFY(QFile::copy(QStringLiteral(SILKROW_TEST_DATA "/scores/damaged.sre"),
                        f.FileOf(QStringLiteral("Bob"))));
    f.score.OpenAllScore();
    // Ann's one record and three from the damaged file. A bad line costs only itself, and the five
    // skipped ones are counted without a prompt.
    QCOMPARE(f.score.ScoreTop(), 4);
    QCOMPARE(f.score.SkippedLines(), 5);
    QVERIFY(f.prompts.asked.isEmpty());
    // The record whose date no longer reads counts in the totals, in no period.
    QCOMPARE(f.score.TotalsByPlayer(QStringLiteral("Bob")).Played, 3);
    // Ann's record and two of Bob's three make up this 3.
    QCOMPARE(f.score.TotalsByPeriod(QDate(2024, 3, 5), QStringLiteral("yyyy")).Played, 3);
}

// The expected stem opens with a percent sign, which marks an encoded name, and then has the unfit
// characters as percent and two hex digits: "x/y" becomes "%x%2Fy". Dots, spaces and letters stay.
// A percent sign in the name is encoded too, so that it cannot be mistaken for an escape.
void TestScore::playerNamesNeverLeaveTheFolder_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stem");
    // Put into the path as it is, this name would climb from the score folder to the folder that
    // holds AppData. That is why the test compares the whole home tree and not one folder.
    QTest::newRow("parent folders") << QStringLiteral("/../../../outside") << "%%2F..%2F..%2F..%2Foutside";
    QTest::newRow("separator") << QStringLiteral("x/y") << "%x%2Fy";
    QTest::newRow("backslash") << QStringLiteral("..\\outside") << "%..%5Coutside";
    QTest::newRow("drive or stream") << QStringLiteral("C:outside") << "%C%3Aoutside";
    QTest::newRow("line break") << QStringLiteral("a\r\nb") << "%a%0D%0Ab";
    QTest::newRow("percent and wildcard") << QStringLiteral("100% *") << "%100%25 %2A";
    // The empty stem tells the test to check only the length, not the exact file name.
    QTest::newRow("far too long") << QString(300, QLatin1Char('x')) << "";
}

// A name that cannot be part of a file name keeps its results all the same, in a safely encoded
// file beside the others, and the player is told once where.
void TestScore::playerNamesNeverLeaveTheFolder() {
    QFETCH(QString, name);
    QFETCH(QString, stem);
    ScoreFixture f;
    f.SetPlayers({QStringLiteral("Ann"), name}, name);
    const QStringList before = Files(f.home.path());
    QVERIFY(f.score.AddScore(Game("Spider", 10), 1));
    QVERIFY(f.score.AddScore(Game("Spider", 20), 0));
    QStringList added = Files(f.home.path());
    for (const QString& file : before) {
        added.removeOne(file);
    }
    // Two results and one new file: the encoding gives the same name on both calls, and nothing
    // appears elsewhere under the home.
    QCOMPARE(added.size(), 1);
    const QString file = f.score.ScoreFile(name);
    QCOMPARE(QFileInfo(file).absolutePath(), QFileInfo(f.FileOf(QStringLiteral("Ann"))).absolutePath());
    QVERIFY(QFileInfo(file).fileName().startsWith(QStringLiteral("Silkrow 5.0%")));
    QVERIFY(file.endsWith(QStringLiteral(".sre")));
    if (!stem.isEmpty()) {
        QCOMPARE(QFileInfo(file).fileName(), QStringLiteral("Silkrow 5.0") + stem + QStringLiteral(".sre"));
    } else {
        // 300 characters exceed what common file systems allow for one name, so the stem has to be
        // shortened and not only encoded.
        QVERIFY(QFileInfo(file).fileName().size() < 120);
    }
    QVERIFY(QFile::exists(file));
    QCOMPARE(f.prompts.Messages().size(), 1); // told once
    QVERIFY2(f.prompts.Messages().at(0).contains(QStringLiteral("cannot be part of a file name")) &&
                 f.prompts.Messages().at(0).contains(QDir::toNativeSeparators(file)),
             qPrintable(f.prompts.Messages().at(0)));
    // The message must not carry the name's own line break. Only the "line break" row can fail
    // here, as its name has a b right after the LF.
    QVERIFY(!f.prompts.Messages().at(0).contains(QLatin1Char('\n') + QLatin1String("b")));
    // The records load under the player's name and are cleared with the others.
    f.score.OpenAllScore();
    // The encoded file is found again from the listed name, and its two records carry that name,
    // not the encoded one.
    QCOMPARE(f.score.TotalsByPlayer(name).Played, 2);
    QVERIFY(f.score.ClearStat());
    QVERIFY(!QFile::exists(file));
}

void TestScore::noPlayerNoRecord() {
    ScoreFixture f;
    f.SetPlayers({QStringLiteral("Ann")}, QString());
    const QStringList before = Files(f.home.path());
    QVERIFY(!f.score.AddScore(Game("Spider", 10), 1));
    QVERIFY(!f.score.AddScore(Game("Spider", 10), 1));
    QCOMPARE(Files(f.home.path()), before);
    // Comparing the full list checks the wording and, after two refused results, that it was told
    // once.
    QCOMPARE(
        f.prompts.Messages(),
        QStringList{QStringLiteral("The result of this game was not recorded because no player is chosen.")});
    QCOMPARE(f.prompts.asked.at(0).title, QStringLiteral("Silkrow 5.0"));
    // Without a player there is no path at all, instead of a file named by the product alone that
    // nobody owns.
    QVERIFY(f.score.ScoreFile(QString()).isEmpty());
}

// A score file's place taken by a pipe, a device, a folder, a socket or a file beyond any
// player's: reading passes it by at once and says so once; a record is refused, not swallowed.
void TestScore::aScoreFileThatIsNotAFileIsRefusedAtOnce_data() {
    QTest::addColumn<OddFile>("kind");
    QTest::addColumn<bool>("appendRefused");
    QTest::newRow("named pipe") << OddFile::Pipe << true;
    QTest::newRow("link to /dev/zero") << OddFile::Device << true;
    QTest::newRow("folder") << OddFile::Folder << true;
    QTest::newRow("socket") << OddFile::Socket << true;
    // False only leaves out the append step for this row; it makes no claim about what an append
    // would do.
    QTest::newRow("huge file") << OddFile::Huge << false;
}

void TestScore::aScoreFileThatIsNotAFileIsRefusedAtOnce() {
    QFETCH(OddFile, kind);
    QFETCH(bool, appendRefused);
    ScoreFixture f;
    QVERIFY(f.score.AddScore(Game("Spider", 10), 1)); // Ann
    // The size has to lie above what the store is willing to read, or the huge file would be an
    // ordinary one. Where the platform lacks a kind, only that row is skipped.
    if (!MakeOddFile(kind, f.FileOf(QStringLiteral("Bob")), 65LL * 1024 * 1024)) {
        QSKIP("this platform cannot make one");
    }
    cScore& score = f.score;
    // A plain read could hang here: opening a pipe waits for a writer, and /dev/zero has no end.
    // The time limit turns such a hang into a failure.
    QVERIFY2(FinishesWithin(5, [&score] { score.OpenAllScore(); }), "loading the scores did not return");
    QCOMPARE(f.score.ScoreTop(), 1);
    QCOMPARE(f.prompts.Messages().size(), 1);
    QVERIFY2(f.prompts.Messages().at(0).contains(QDir::toNativeSeparators(f.FileOf(QStringLiteral("Bob")))),
             qPrintable(f.prompts.Messages().at(0)));
    if (appendRefused) {
        f.preferences->SetCurPlayer(QStringLiteral("Bob"));
        // Starts as true so that a result left unset cannot pass for a refusal.
        bool added = true;
        QVERIFY(FinishesWithin(5, [&score, &added] { added = score.AddScore(Game("Spider", 20), 1); }));
        QVERIFY(!added);
        // The refused record is told in addition to the failed load; the one does not silence the
        // other.
        QCOMPARE(f.prompts.Messages().size(), 2);
        QVERIFY(f.prompts.Messages().at(1).contains(QStringLiteral("not an ordinary file")) ||
                f.prompts.Messages().at(1).contains(QStringLiteral("a folder")));
    }
}

void TestScore::aFailedWriteIsToldOnceAndLeavesTheFile() {
    ScoreFixture f;
    f.score.AddScore(Game("Spider", 10), 0);
    const QString path = f.FileOf(QStringLiteral("Ann"));
    const QByteArray before = FileBytes(path);
#ifdef Q_OS_UNIX
    {
        // The limit leaves room for 10 bytes, while the next line needs 50, so the write can fail
        // partway. The braces end the limit before the later writes.
        FileSizeLimit full(static_cast<rlim_t>(before.size() + 10));
        QVERIFY(!f.score.AddScore(Game("Spider", 20), 1));
        QVERIFY(!f.score.AddScore(Game("Spider", 30), 1));
    }
    // Part of a line may have reached the disk, and it must be taken back to leave the earlier
    // records as they were.
    QCOMPARE(FileBytes(path), before);
#endif
    // A folder in the way of another player's file.
    QVERIFY(QDir().mkpath(f.FileOf(QStringLiteral("Bob"))));
    f.preferences->SetCurPlayer(QStringLiteral("Bob"));
    QVERIFY(!f.score.AddScore(Game("Spider", 40), 1));
    // Failed appends for two different players, yet one message: it is told once per run, not once
    // per player.
    QCOMPARE(f.prompts.Messages().size(), 1);
    QVERIFY(
        f.prompts.Messages().at(0).startsWith(QStringLiteral("The result of this game could not be added")));
    QCOMPARE(f.prompts.asked.at(0).icon, PromptIcon::Exclamation);
    f.preferences->SetCurPlayer(QStringLiteral("Ann"));
    QVERIFY(f.score.AddScore(Game("Spider", 50), 1));
    f.score.OpenAllScore();
    // The scores 10 and 50. A failure does not block later results, and no torn line is left
    // between them.
    QCOMPARE(f.score.ScoreTop(), 2);
    QCOMPARE(f.score.SkippedLines(), 0);
}

void TestScore::clearStat() {
    ScoreFixture f;
    f.score.AddScore(Game("Spider", 10), 0);
    f.preferences->SetCurPlayer(QStringLiteral("Bob"));
    f.score.AddScore(Game("Spider", 20), 1);
    f.preferences->SetCurPlayer(QStringLiteral("Cy"));
    f.score.AddScore(Game("Spider", 30), 1);
    f.score.AddSesGame(Game("Spider", 30), 1);
    f.score.OpenAllScore(); // Ann and Bob

    // A refusal must leave the files alone and end after the question, without a closing message.
    // The answer is used up by this call.
    f.prompts.answers = {PromptAnswer::No};
    QVERIFY(!f.score.ClearStat());
    QVERIFY(QFileInfo::exists(f.FileOf(QStringLiteral("Ann"))));
    QCOMPARE(f.prompts.asked.size(), 1);
    const ScriptedPrompts::Asked question = f.prompts.asked.at(0);
    QCOMPARE(question.text,
             QStringLiteral("Are you sure you want to clear the Statistics, High Score and Log for "
                            "all Players and Games ?"));
    QCOMPARE(question.buttons, PromptButtons::YesNo);
    QCOMPARE(question.icon, PromptIcon::Question);
    QCOMPARE(question.title, QStringLiteral("Silkrow 5.0"));

    // Emptied so that the count below covers only the second call: its question and the closing
    // message.
    f.prompts.asked.clear();
    QVERIFY(f.score.ClearStat());
    QVERIFY(!QFileInfo::exists(f.FileOf(QStringLiteral("Ann"))));
    QVERIFY(!QFileInfo::exists(f.FileOf(QStringLiteral("Bob"))));
    QVERIFY(QFileInfo::exists(f.FileOf(QStringLiteral("Cy")))); // not in the player list
    QCOMPARE(f.prompts.asked.size(), 2);
    QCOMPARE(f.prompts.asked.at(1).text, QStringLiteral("Statistics, High Score and Log have been Cleared."));
    QCOMPARE(f.prompts.asked.at(1).icon, PromptIcon::Information);
    QCOMPARE(f.prompts.asked.at(1).title, QStringLiteral("Silkrow 5.0"));
    // What is loaded and the session stay.
    QCOMPARE(f.score.ScoreTop(), 2);
    QCOMPARE(f.score.SesTop(), int16_t(1));
}

// Ann's file can be deleted and Bob's cannot, since a folder with something inside it stands in
// its place. The clear goes on past a failure, but then returns false and names the file instead
// of reporting success.
void TestScore::clearStatTellsWhatItCouldNotDelete() {
    ScoreFixture f;
    f.score.AddScore(Game("Spider", 10), 0);
    QVERIFY(QDir().mkpath(f.FileOf(QStringLiteral("Bob")) + QStringLiteral("/inside")));
    QVERIFY(!f.score.ClearStat());
    QVERIFY(!QFileInfo::exists(f.FileOf(QStringLiteral("Ann"))));
    const QStringList messages = f.prompts.Messages();
    // The question counts as a message, so the failure is the second one.
    QCOMPARE(messages.size(), 2);
    QVERIFY(messages.at(1).contains(QStringLiteral("could not be deleted")));
    QVERIFY(messages.at(1).contains(QStringLiteral("Silkrow 5.0Bob.sre")));
    QVERIFY(!messages.contains(QStringLiteral("Statistics, High Score and Log have been Cleared.")));
}

void TestScore::sessionList() {
    ScoreFixture f;
    QCOMPARE(f.score.SesTop(), int16_t(0));
    QCOMPARE(f.score.SessionTotals(), StatTotals());
    f.score.AddSesGame(Game("Spider", 40, 120, 300, 99), 0);
    f.preferences->SetCurPlayer(QStringLiteral("Bob"));
    f.score.AddSesGame(Game("Scorpion", 60, 80, 200), 1);
    QCOMPARE(f.score.SesTop(), int16_t(2));
    // A session entry keeps the player who was current when it was added, so the later switch to
    // Bob does not touch it. It has no date.
    const ScoreRecord first = f.score.SessionRecordAt(1);
    QCOMPARE(first.Player, QStringLiteral("Ann"));
    QCOMPARE(first.Game, QStringLiteral("Spider"));
    QCOMPARE(first.NumberText(), QStringLiteral("99"));
    QVERIFY(first.Date.isEmpty());
    QCOMPARE(f.score.SessionRecordAt(2).Player, QStringLiteral("Bob"));
    QVERIFY(f.score.SessionRecordAt(3).IsEmpty());
    // Two played, one won, one lost, then score 40 + 60, moves 120 + 80 and time 300 + 200. The
    // outer parentheses keep the macro from splitting the braces at their commas.
    QCOMPARE(f.score.SessionTotals(), (StatTotals{2, 1, 1, 100, 200, 500}));
    // Never written to disk, and not part of the loaded records.
    QVERIFY(!QFileInfo::exists(f.FileOf(QStringLiteral("Ann"))));
    f.score.OpenAllScore();
    QCOMPARE(f.score.ScoreTop(), 0);
}

// The second result is on disk but not among the loaded records. ReadAllScores returns both from
// the files and leaves the loaded count at 1, so a caller can have fresh data without disturbing
// what a window shows.
void TestScore::readAllScoresLeavesTheLoadedRecords() {
    ScoreFixture f;
    f.score.AddScore(Game("Spider", 10), 0);
    f.score.OpenAllScore();
    f.score.AddScore(Game("Spider", 20), 1);
    const ScoreRecords fresh = f.score.ReadAllScores();
    QCOMPARE(fresh.Count(), 2);
    QCOMPARE(f.score.ScoreTop(), 1);
}

// Runs without a GUI application object. As the class is declared in a .cpp file, its moc output
// has to be included after it.
QTEST_GUILESS_MAIN(TestScore)
#include "tst_score.moc"
