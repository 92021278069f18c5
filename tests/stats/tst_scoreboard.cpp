/*
 * Checks the text report on the scores at three levels: the column layout of a single line, the
 * report written from given records, and the export that reads the score files, asks for a path
 * and tells the outcome. The first two need no score files. The export runs on a store over a
 * temporary home, where scripted prompts supply the path and record the messages. Locale and clock
 * are fixed, so the dates in the output can be compared as text.
 */
#include "FileSizeLimit.h"
#include "StorageFixture.h"
#include "stats/Score.h"
#include "stats/Scoreboard.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimeZone>

namespace {

const QLocale kUs(QLocale::English, QLocale::UnitedStates);

QString S(const char* text) {
    return QString::fromUtf8(text);
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds a record as loading would leave it, without a file. A date that reads goes into When; one
// that does not, such as "unknown day", leaves When invalid and is kept as text in Date.
ScoreRecord Record(const char* when, const char* game, const char* player, int32_t score, int32_t moves,
                   int32_t time, int16_t won, const GameNumber& number) {
    ScoreRecord r;
    r.When = QDateTime::fromString(S(when), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (r.When.isValid()) {
        // Keeps the same clock reading but in UTC, so the machine's time zone and its clock
        // changes have no say in the record.
        r.When = QDateTime(r.When.date(), r.When.time(), QTimeZone::utc());
    } else {
        r.Date = S(when);
    }
    r.Game = S(game);
    r.Player = S(player);
    r.Score = score;
    r.Moves = moves;
    r.Time = time;
    r.Won = won;
    r.Number = number;
    return r;
}

// The report's lines without their line ends.
QStringList Lines(const QByteArray& report) {
    // A report that ends in CR LF splits into one empty piece too many, and just that one is
    // removed. Further blank lines at the end stay and would show in a comparison.
    QStringList lines = QString::fromUtf8(report).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

// A program run's score store over a temporary home, with two listed players and a clock.
struct ExportFixture : StorageFixture {
    // The time never moves, so the report's creation date and the records added here share one
    // day, 3/7/24. The export test counts on that.
    cScore score{data, *dataFolders, *preferences, &prompts, [] {
                     return QDateTime(QDate(2024, 3, 7), QTime(9, 30));
                 }};

    ExportFixture() {
        preferences->SetPlayer(1, S("Ann"));
        preferences->SetPlayer(2, S("Bob"));
        preferences->SetCurPlayer(S("Ann"));
    }
    QString FileOf(const QString& player) { return score.ScoreFile(player); }
    // AddScore writes to the current player's file, so the player is switched for the call and Ann
    // is put back, as she is the expected creator of the report. Time is 100 and moves 20
    // throughout.
    void Add(const char* player, const char* game, int32_t points, int16_t won) {
        preferences->SetCurPlayer(S(player));
        QVERIFY(score.AddScore({S(game), GameNumber::FromNumber(5), 100, 20, points}, won));
        preferences->SetCurPlayer(S("Ann"));
    }
};

} // namespace

class TestScoreboard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(kUs); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::system()); }
    void printFields_data();
    void printFields();
    void reportByteForByte();
    void reportWithoutRecords();
    void exportReadsTheFilesAfresh();
    void exportCancelledOrRefused();
};

// Fields are 14 columns wide and start at 1, 15, 29 and 43. Next moves to the first start beyond
// the output position: after "Ann" that position is 4, so 15 follows; after 14 characters it is
// already 15, so 29 follows.
void TestScoreboard::printFields_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("secondAt"); // 1-based column of the next item
    QTest::newRow("short") << S("Ann") << 15;
    QTest::newRow("13 characters") << S("Thirteen char") << 15;
    // An item that ends on a field's last column leaves the output at the next field's start,
    // which moves on once more.
    QTest::newRow("14 characters") << S("Fourteen chars") << 29;
    // The position is still 1, itself a field start, so an empty item uses up its whole field.
    QTest::newRow("nothing") << QString() << 15;
    QTest::newRow("28 characters") << S("Twenty-eight characters long") << 43;
}

void TestScoreboard::printFields() {
    QFETCH(QString, first);
    QFETCH(int, secondAt);
    const QString line = PrintLine().Text(first).Next().Number(-3).Next().Number(12).Line();
    // The table counts columns from 1 and indexOf from 0, hence the minus one. A number takes a
    // sign place, blank if not negative, and a blank behind it: "-3 " and " 12 ".
    QCOMPARE(line.indexOf(QStringLiteral("-3 ")), secondAt - 1);
    QCOMPARE(line.indexOf(QStringLiteral(" 12 ")), secondAt - 1 + PrintLine::kFieldWidth);
    QVERIFY(line.endsWith(QStringLiteral(" 12 ")));
    // Without Next between them, two texts join directly.
    QCOMPARE(PrintLine().Text(S("a")).Text(S("b")).Line(), S("ab"));
}

// The records are picked for their edges: a negative score, a number with leading zeros, midnight,
// the last second of a year, an unreadable date. "Bartholomew Jr" has exactly 14 characters and so
// pushes the next column on. Cy and Fan have no records but are listed.
void TestScoreboard::reportByteForByte() {
    ScoreRecords records;
    records.Append(Record("2024-03-05 14:02:03", "Spider One Suit", "Ann", -41, 212, 845, 0,
                          GameNumber::FromNumber(48213)));
    records.Append(
        Record("2024-03-06 00:00:00", "Spider", "Ann", 512, 388, 1203, 1, *GameNumber::FromText(S("0042"))));
    records.Append(Record("2024-12-31 23:59:59", "Simple Simon", "Bartholomew Jr", 10, 95, 60, 1,
                          GameNumber::FromNumber(7)));
    records.Append(
        Record("unknown day", "Scorpion", "Bartholomew Jr", 0, 0, 0, 0, GameNumber::FromNumber(999999)));
    ScoreboardInfo info;
    info.prodName = S("Silkrow 5.0");
    info.creator = S("Ann");
    info.created = QDateTime(QDate(2024, 3, 7), QTime(9, 30));
    info.players = QStringList{S("Ann"), S("Bartholomew Jr"), S("Cy")};
    info.games = QStringList{S("Spider"), S("Spider One Suit"), S("Scorpion"), S("Simple Simon"), S("Fan")};

    QTemporaryDir dir;
    const QString path = dir.filePath(S("Scoreboard.txt"));
    QVERIFY(WriteScoreboard(path, records, info, kUs).ok);
    const QByteArray expected = FileBytes(QStringLiteral(SILKROW_TEST_DATA "/scores/scoreboard.txt"));
    // A missing file reads as empty here, so this tells a lost expectation apart from a wrong
    // report.
    QVERIFY(!expected.isEmpty());
    const QByteArray written = FileBytes(path);
    // Line by line first, so that a difference shows where it is.
    QCOMPARE(Lines(written), Lines(expected));
    QCOMPARE(written, expected);
}

void TestScoreboard::reportWithoutRecords() {
    ExportFixture f;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The store's own board info supplies product, creator, players and games, while the records
    // stay empty, so the lists must come from the info and show zeros.
    QVERIFY(WriteScoreboard(buffer, ScoreRecords(), f.score.BoardInfo(), kUs));
    const QStringList lines = Lines(buffer.data());
    QCOMPARE(lines.at(0), S("Silkrow 5.0 Score Board"));
    QCOMPARE(lines.at(4), S("Created By    Ann"));
    QCOMPARE(lines.at(5), S("Created Date  3/7/24 9:30:00 AM"));
    QCOMPARE(lines.at(12), S(" 0             0             0            0:00:00        0             0 "));
    QCOMPARE(lines.at(18),
             S("Ann            0             0             0            0:00:00        0             0 "));
    QCOMPARE(lines.at(19),
             S("Bob            0             0             0            0:00:00        0             0 "));
    QCOMPARE(lines.at(22), S("Games Statistics"));
    const QString heading = lines.at(24);
    QCOMPARE(heading.indexOf(S("Played")), 25);
    QCOMPARE(heading.indexOf(S("Won")), 42);
    const int games = f.data.TotalGames();
    QCOMPARE(games, 62);
    for (int id = 1; id <= games; ++id) {
        const QString& line = lines.at(24 + id);
        QVERIFY2(line.startsWith(f.data.GetGName(id)), qPrintable(line));
        // Every count starts where its heading does.
        QCOMPARE(line.indexOf(S(" 0 ")), 25);
        // The first count fills columns 25 to 27, so the search for the second begins at 28.
        QCOMPARE(line.indexOf(S(" 0 "), 28), 42);
        QCOMPARE(line.indexOf(S("0:00:00")), 56);
    }
    // Nothing after the headings of the full list.
    QCOMPARE(lines.size(), 25 + games + 5);
    QCOMPARE(lines.at(25 + games + 3), S("--------------"));
    QVERIFY(lines.last().startsWith(S("Date          Game")));
}

void TestScoreboard::exportReadsTheFilesAfresh() {
    ExportFixture f;
    f.Add("Ann", "Spider", 40, 1);
    f.Add("Bob", "Scorpion", 15, 0);
    f.score.OpenAllScore();
    QCOMPARE(f.score.ScoreTop(), 2);
    // A third game after the window loaded, and a player whose file is in the way: the report has
    // the files as they are now, and the other players' records.
    f.Add("Ann", "Fan", 5, 0);
    f.preferences->SetPlayer(3, S("Cy"));
    QVERIFY(QDir().mkpath(f.FileOf(S("Cy"))));
    QFile garbage(f.FileOf(S("Bob")));
    QVERIFY(garbage.open(QIODevice::Append));
    // Two lines that are no records follow Bob's good one. They must not cost him that record.
    garbage.write("not a record\r\n\x01\x02\x03\r\n");
    garbage.close();

    const QString path = f.Path(S("Scoreboard.txt"));
    // This path is the answer to the save dialog. The dialog appears in asked but not in Messages,
    // so the two messages below are the unreadable file and the success.
    f.prompts.paths << path;
    QVERIFY(f.score.ExportStat());
    const ScriptedPrompts::Asked asked = f.prompts.asked.at(0);
    QCOMPARE(asked.kind, ScriptedPrompts::Kind::SaveFile);
    QCOMPARE(asked.file.fileName, S("Scoreboard"));
    QCOMPARE(asked.file.startFolder, f.dataFolders->DocumentsFolder());
    QCOMPARE(asked.file.filter, S("Text File (*.txt) |*.txt"));
    QVERIFY(asked.file.confirmOverwrite);
    const QStringList messages = f.prompts.Messages();
    QCOMPARE(messages.size(), 2);
    QVERIFY2(messages.at(0).contains(S("could not be read")), qPrintable(messages.at(0)));
    QCOMPARE(messages.at(1), S("Statistics Successfully Exported to ") + QDir::toNativeSeparators(path));
    QCOMPARE(f.prompts.asked.last().icon, PromptIcon::Information);
    QCOMPARE(f.prompts.asked.last().title, S("Silkrow 5.0"));

    const QStringList lines = Lines(FileBytes(path));
    QCOMPARE(lines.at(12).left(4), S(" 3  "));
    QVERIFY(lines.last().contains(S("Scorpion")));
    QCOMPARE(lines.filter(S("3/7/24")).size(), 4); // created date and three records
    // The window's records stay as it loaded them.
    QCOMPARE(f.score.ScoreTop(), 2);
    // 40 + 15. The later 5 is in the report only.
    QCOMPARE(f.score.TotalsAll().Score, 55);
    // A file that cannot be read is told once per run.
    f.prompts.paths << path;
    QVERIFY(f.score.ExportStat());
    // The second export adds just its success message to the two from before.
    QCOMPARE(f.prompts.Messages().size(), 3);
}

void TestScoreboard::exportCancelledOrRefused() {
    ExportFixture f;
    f.Add("Ann", "Spider", 40, 1);
    QVERIFY(!f.score.ExportStat()); // no path: cancelled
    QCOMPARE(f.prompts.Messages().size(), 0);

    const QString path = f.Path(S("kept.txt"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older report");
    old.close();
#ifdef Q_OS_UNIX
    {
        // Too small for the report, so writing fails before its end. The older report must still
        // be whole afterwards, which means it may be replaced only by a finished one.
        FileSizeLimit full(200);
        f.prompts.paths << path;
        QVERIFY(!f.score.ExportStat());
    }
    QCOMPARE(FileBytes(path), QByteArray("an older report"));
    QCOMPARE(f.prompts.Messages().size(), 1);
    QVERIFY(f.prompts.Messages().at(0).startsWith(S("The statistics could not be exported.")));
    QCOMPARE(f.prompts.asked.last().icon, PromptIcon::Exclamation);
#endif
    // The export does not create the folder; it fails and says so.
    f.prompts.paths << f.Path(S("no such folder/Scoreboard.txt"));
    QVERIFY(!f.score.ExportStat());
    QVERIFY(f.prompts.Messages().last().contains(S("could not be written")));
}

QTEST_GUILESS_MAIN(TestScoreboard)
#include "tst_scoreboard.moc"
