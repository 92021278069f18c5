/*
 * Checks the text form of score records in both directions: FormatLine writes a record as one
 * line, ParseLine reads one line back, and Read walks a whole device and counts the lines it had
 * to skip. Most tests build the bytes by hand and compare with fixed literals, so a change to the
 * format shows up as a failing row. A slot whose name ends in _data fills a table, and its partner
 * runs once for each row. The last test sends files from the test data folder down the same path
 * and demands that whatever was read can be written and read again unchanged.
 */
#include "stats/ScoreFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimeZone>

using namespace ScoreFileFormat;

namespace {

// Fixed locales keep the results independent of the machine's own settings. The two differ in the
// order of day and month, in the separators and in the 12 or 24 hour clock.
const QLocale kUs(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);

// UTC has no daylight saving gaps, so the figures given here are the ones that come back on any
// machine.
QDateTime Civil(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc());
}

// The base record that tests copy and then alter field by field. Date and Player stay unset, so a
// test that compares Date has to fill it first.
ScoreRecord Lost48213() {
    ScoreRecord r;
    r.When = Civil(2024, 3, 5, 14, 2, 3);
    r.Game = QStringLiteral("Spider One Suit");
    r.Number = GameNumber::FromNumber(48213);
    r.Time = 845;
    r.Moves = 212;
    r.Score = -41;
    r.Won = 0;
    return r;
}

// QBuffer works on the array it is pointed to and keeps no copy. The local array is therefore
// declared before the buffer, so that it is destroyed after it.
ReadResult ReadBytes(const QByteArray& bytes, const QLocale& locale = kUs) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return Read(buffer, QStringLiteral("Ann"), locale);
}

// Every field the file carries, with the game number in its form.
void CompareStored(const ScoreRecord& a, const ScoreRecord& b) {
    // A failed QCOMPARE returns from this helper only. The caller goes on with its next step,
    // although the test is already marked as failed.
    QCOMPARE(a.Date, b.Date);
    QCOMPARE(a.When, b.When);
    QCOMPARE(a.Game, b.Game);
    // Presence is compared first: if just one side has a number the helper ends here, and the
    // block below never dereferences an empty optional.
    QCOMPARE(a.Number.has_value(), b.Number.has_value());
    if (a.Number) {
        QCOMPARE(a.Number->IsText(), b.Number->IsText());
        QCOMPARE(a.Number->Display(), b.Number->Display());
    }
    QCOMPARE(a.Time, b.Time);
    QCOMPARE(a.Moves, b.Moves);
    QCOMPARE(a.Score, b.Score);
    QCOMPARE(a.Won, b.Won);
}

} // namespace

class TestScoreFile : public QObject {
    Q_OBJECT
private slots:
    void lineForm_data();
    void lineForm();
    void linesReadBack();
    void unreadableLines_data();
    void unreadableLines();
    void tolerantButExactReading();
    void onlyCompleteLinesAreKept();
    void longFilesAndLongLines();
    void datesReadTheSameUnderAnyRegionalSettings();
    void generalDateForm();
    void datesOfOlderFiles();
    void playerNamesThatCanNameAFile_data();
    void playerNamesThatCanNameAFile();
    void seedCorpusReadsSafely();
};

void TestScoreFile::lineForm_data() {
    // Column names and types must match the QFETCH calls in lineForm; Qt Test checks them at run
    // time, not when compiling.
    QTest::addColumn<ScoreRecord>("record");
    QTest::addColumn<QByteArray>("line");
    ScoreRecord lost = Lost48213();
    QTest::newRow("lost, numeric game number")
        << lost << QByteArray("\"2024-03-05 14:02:03\",\"Spider One Suit\",48213,845,212,-41,0\r\n");
    ScoreRecord won = lost;
    won.Won = 1;
    won.Score = 310;
    // The digits are the same as in the row above, but a number held as text is written in quotes.
    // The quotes are what lets the reader restore the right form.
    won.Number = GameNumber::FromText(QStringLiteral("48213"));
    QTest::newRow("won, game number held as text")
        << won << QByteArray("\"2024-03-05 14:02:03\",\"Spider One Suit\",\"48213\",845,212,310,1\r\n");
    // GeneralDateText drops the time at midnight, but the stored line must not, so 00:00:00 is
    // written out.
    ScoreRecord midnight = lost;
    midnight.When = Civil(2024, 12, 31);
    QTest::newRow("midnight keeps its time")
        << midnight << QByteArray("\"2024-12-31 00:00:00\",\"Spider One Suit\",48213,845,212,-41,0\r\n");
    ScoreRecord broken = lost;
    // The quote, the carriage return and the line feed each become one blank, which is why two
    // blanks stand before the X. Such a name does not come back as it was.
    broken.Game = QStringLiteral("Spi\"der\r\nX");
    QTest::newRow("characters that would break the line")
        << broken << QByteArray("\"2024-03-05 14:02:03\",\"Spi der  X\",48213,845,212,-41,0\r\n");
    ScoreRecord big = lost;
    // 100000 exceeds even the unsigned 16-bit range, while 40000 and -40000 lie just outside the
    // signed one, which ends at 32767 and -32768.
    big.Time = 100000;
    big.Moves = 40000;
    big.Score = -40000;
    QTest::newRow("figures beyond 16 bits are written whole")
        << big << QByteArray("\"2024-03-05 14:02:03\",\"Spider One Suit\",48213,100000,40000,-40000,0\r\n");
}

void TestScoreFile::lineForm() {
    QFETCH(ScoreRecord, record);
    QFETCH(QByteArray, line);
    QCOMPARE(FormatLine(record), line);
}

void TestScoreFile::linesReadBack() {
    ScoreRecord numeric = Lost48213();
    ScoreRecord text = numeric;
    text.Number = GameNumber::FromText(QStringLiteral("000123"));
    text.Won = 1;
    // The magnitude 2147483648 does not fit a positive 32-bit value, so a reader that collects the
    // digits first and negates afterwards would fail on this record.
    text.Score = std::numeric_limits<int32_t>::min();
    text.Time = std::numeric_limits<int32_t>::max();
    for (ScoreRecord record : {numeric, text}) {
        // ParseLine derives Date from the time it reads and the locale it is given, so the
        // expected record needs that same text.
        record.Date = GeneralDateText(record.When, kUs);
        const QByteArray line = FormatLine(record);
        // ParseLine takes a line without its end, so the carriage return and line feed that
        // FormatLine adds are cut off first.
        const std::optional<ScoreRecord> read = ParseLine(QByteArrayView(line).chopped(2), kUs);
        QVERIFY(read);
        CompareStored(*read, record);
        QVERIFY(read->Player.isEmpty());
    }
    const std::optional<ScoreRecord> read = ParseLine(QByteArrayView(FormatLine(text)).chopped(2), kUs);
    QVERIFY(read->Number->IsText());
    // Held as a plain number this would come back as 123; the text form keeps the leading zeros.
    QCOMPARE(read->Number->Display(), QStringLiteral("000123"));
}

void TestScoreFile::unreadableLines_data() {
    QTest::addColumn<QByteArray>("line");
    // Each row departs from a readable line in the way its name says, so a row that starts to
    // parse points to the check that was loosened.
    const auto row = [](const char* name, const char* line) {
        QTest::newRow(name) << QByteArray(line);
    };
    row("six fields", "\"2024-03-05 14:02:03\",\"Spider\",1,845,212,-41");
    row("eight fields", "\"2024-03-05 14:02:03\",\"Spider\",1,845,212,-41,0,0");
    row("unquoted date", "2024-03-05,\"Spider\",1,845,212,-41,0");
    row("unquoted game", "\"2024-03-05 14:02:03\",Spider,1,845,212,-41,0");
    row("empty date", "\"\",\"Spider\",1,845,212,-41,0");
    row("empty game", "\"2024-03-05 14:02:03\",\"\",1,845,212,-41,0");
    // The open quote swallows the commas after it, so the line also runs out of fields.
    row("unclosed quote", "\"2024-03-05 14:02:03\",\"Spider,1,845,212,-41,0");
    row("text after a closing quote", "\"2024-03-05 14:02:03\",\"Spi\"der\",1,845,212,-41,0");
    row("control character in the game", "\"2024-03-05 14:02:03\",\"Spi\tder\",1,845,212,-41,0");
    row("game number with letters", "\"2024-03-05 14:02:03\",\"Spider\",12a,845,212,-41,0");
    row("quoted game number with letters", "\"2024-03-05 14:02:03\",\"Spider\",\"12a\",845,212,-41,0");
    // Fifteen digits are the limit: tolerantButExactReading accepts 999999999999999, and one digit
    // more is refused.
    row("sixteen-digit game number", "\"2024-03-05 14:02:03\",\"Spider\",1234567890123456,845,212,-41,0");
    row("negative game number", "\"2024-03-05 14:02:03\",\"Spider\",-5,845,212,-41,0");
    row("empty game number", "\"2024-03-05 14:02:03\",\"Spider\",,845,212,-41,0");
    // One above the largest 32-bit value. The next row is one below the smallest, so both limits
    // are tested at the first figure that fails.
    row("time beyond 32 bits", "\"2024-03-05 14:02:03\",\"Spider\",1,2147483648,212,-41,0");
    row("score below 32 bits", "\"2024-03-05 14:02:03\",\"Spider\",1,845,212,-2147483649,0");
    row("fractional moves", "\"2024-03-05 14:02:03\",\"Spider\",1,845,21.5,-41,0");
    row("plus sign", "\"2024-03-05 14:02:03\",\"Spider\",1,+845,212,-41,0");
    row("lone minus", "\"2024-03-05 14:02:03\",\"Spider\",1,845,-,-41,0");
    row("quoted time", "\"2024-03-05 14:02:03\",\"Spider\",1,\"845\",212,-41,0");
    row("won 2", "\"2024-03-05 14:02:03\",\"Spider\",1,845,212,-41,2");
    row("won -1", "\"2024-03-05 14:02:03\",\"Spider\",1,845,212,-41,-1");
    row("won missing", "\"2024-03-05 14:02:03\",\"Spider\",1,845,212,-41,");
    // When this row is put into a file, the line ends in two carriage returns and a line feed.
    // Just one of them belongs to the line end; the other stays in the last field and spoils it.
    row("stray carriage return", "\"2024-03-05 14:02:03\",\"Spider\",1,845,212,-41,0\r");
}

void TestScoreFile::unreadableLines() {
    QFETCH(QByteArray, line);
    QVERIFY(!ParseLine(line, kUs));
    // In a file the line is skipped and its neighbours are kept.
    const QByteArray good = "\"2024-03-05 14:02:03\",\"Spider\",7,845,212,-41,0\r\n";
    const ReadResult read = ReadBytes(good + line + "\r\n" + good);
    QCOMPARE(read.records.size(), 2);
    QCOMPARE(read.skipped, 1);
}

void TestScoreFile::tolerantButExactReading() {
    // Blanks around the values, as an editor may leave them, do not change what is read.
    const std::optional<ScoreRecord> spaced =
        ParseLine(" \"2024-03-05 14:02:03\" , \"Spider\" ,\"77\", 845 ,0012,-41 , 1 ", kUs);
    QVERIFY(spaced);
    QCOMPARE(spaced->Game, QStringLiteral("Spider"));
    // The quotes alone decide the form: 77 is all digits and is still held as text.
    QVERIFY(spaced->Number->IsText());
    QCOMPARE(spaced->Number->Display(), QStringLiteral("77"));
    // Leading zeros are accepted and read as decimal: 0012 gives 12, not the octal 10.
    QCOMPARE(spaced->Moves, 12);
    QCOMPARE(spaced->Won, int16_t(1));
    // The 32-bit bounds themselves are readable.
    const std::optional<ScoreRecord> bounds =
        ParseLine("\"2024-03-05 14:02:03\",\"Spider\",999999999999999,2147483647,0,-2147483648,0", kUs);
    QVERIFY(bounds);
    QCOMPARE(bounds->Time, std::numeric_limits<int32_t>::max());
    QCOMPARE(bounds->Score, std::numeric_limits<int32_t>::min());
    // The longest game number allowed is far beyond 32 bits, so it needs a wider type than the
    // other figures.
    QCOMPARE(bounds->Number->Display(), QStringLiteral("999999999999999"));
    // A game name in the old single-byte code page is read as such.
    const std::optional<ScoreRecord> latin = ParseLine("\"2024-03-05 14:02:03\",\"Caf\xe9\",1,1,1,1,1", kUs);
    // A lone byte E9 is not valid UTF-8, so a reader that knew only UTF-8 would put a replacement
    // character here.
    QVERIFY(latin);
    QCOMPARE(latin->Game, QString::fromUtf8("Caf\u00e9"));
}

void TestScoreFile::onlyCompleteLinesAreKept() {
    const QByteArray a = "\"2024-03-05 14:02:03\",\"Spider\",1,845,212,-41,0\r\n";
    const QByteArray b = "\"2024-03-06 09:00:00\",\"Scorpion\",\"2\",100,50,20,1\n"; // a bare line feed
    const QByteArray torn = "\"2024-03-07 10:00:00\",\"Spider\",3,845,2";

    ReadResult read = ReadBytes(a + "\r\n" + b + torn);
    QCOMPARE(read.records.size(), 2);
    QCOMPARE(read.skipped, 1); // the torn line; the blank line is no record and no loss
    QCOMPARE(read.records.at(0).Game, QStringLiteral("Spider"));
    QCOMPARE(read.records.at(1).Game, QStringLiteral("Scorpion"));
    // No line carries the player; the name comes from the argument given to Read.
    QCOMPARE(read.records.at(1).Player, QStringLiteral("Ann"));

    // Even a whole record is dropped while its line end is missing: it may have been cut anywhere.
    read = ReadBytes(a + QByteArrayView(a).chopped(2));
    QCOMPARE(read.records.size(), 1);
    QCOMPARE(read.skipped, 1);

    // Empty input is an ordinary result with no records, not a failed read.
    read = ReadBytes(QByteArray());
    QVERIFY(read.records.isEmpty());
    QCOMPARE(read.skipped, 0);
    QVERIFY(!read.failed);
}

void TestScoreFile::longFilesAndLongLines() {
    // Many reads of the device, with lines split across them.
    QByteArray bytes;
    // A line with a four-digit number takes 51 bytes, so the 5000 lines come to about 250 KB.
    for (int i = 0; i < 5000; ++i) {
        bytes += "\"2024-03-05 14:02:03\",\"Spider\"," + QByteArray::number(i) + ",845,212,-41,0\r\n";
    }
    // Well formed apart from its length, and it must count as one skipped line however many reads
    // it spans.
    const QByteArray overlong = "\"2024-03-05 14:02:03\",\"" + QByteArray(100000, 'x') + "\",1,1,1,1,1\r\n";
    const ReadResult read = ReadBytes(bytes + overlong + bytes);
    QCOMPARE(read.records.size(), 10000);
    QCOMPARE(read.skipped, 1);
    // Index 4999 is the last line before the overlong one and 5000 the first after it, where the
    // numbering starts again at 0. Together they show that neither neighbour was lost or merged.
    QCOMPARE(read.records.at(4999).Number->Display(), QStringLiteral("4999"));
    QCOMPARE(read.records.at(5000).Number->Display(), QStringLiteral("0"));
}

void TestScoreFile::datesReadTheSameUnderAnyRegionalSettings() {
    const QDateTime when = Civil(2024, 3, 5, 14, 2, 3);
    ScoreRecord record = Lost48213();
    record.When = when;
    // The German text in Date must not reach the line: while When is valid, FormatLine writes the
    // date from it in the fixed form.
    record.Date = GeneralDateText(when, kGerman);
    // The view points into the temporary that FormatLine returns, so the bytes are copied before
    // that temporary ends with the statement.
    const QByteArray line = QByteArrayView(FormatLine(record)).chopped(2).toByteArray();
    for (const QLocale& locale : {kUs, kGerman, QLocale(QLocale::Japanese, QLocale::Japan),
                                  QLocale(QLocale::Arabic, QLocale::Egypt), QLocale::c()}) {
        const std::optional<ScoreRecord> read = ParseLine(line, locale);
        QVERIFY(read);
        QCOMPARE(read->When, when);
        QCOMPARE(read->Date, GeneralDateText(when, locale));
    }
}

void TestScoreFile::generalDateForm() {
    QCOMPARE(GeneralDateText(Civil(2024, 3, 5, 14, 2, 3), kUs), QStringLiteral("3/5/24 2:02:03 PM"));
    QCOMPARE(GeneralDateText(Civil(2024, 3, 5, 14, 2, 3), kGerman), QStringLiteral("05.03.24 14:02:03"));
    // Only the absence of a bracket is checked, so the rest of the Persian text may differ with
    // Qt's locale data.
    QCOMPARE(GeneralDateText(Civil(2024, 3, 5, 14, 2, 3), QLocale(QLocale::Persian, QLocale::Iran))
                 .contains(QLatin1Char('(')),
             false);
    // At exactly midnight the time is left out; one second later it is not.
    QCOMPARE(GeneralDateText(Civil(2024, 3, 5), kUs), QStringLiteral("3/5/24"));
    QCOMPARE(GeneralDateText(Civil(2024, 3, 5, 0, 0, 1), kUs), QStringLiteral("3/5/24 12:00:01 AM"));
    ScoreRecord r;
    r.When = Civil(2024, 3, 5, 14, 2, 3);
    // Date is empty here, so the short form has to come from When, without the time.
    QCOMPARE(r.ShortDate(kGerman), QStringLiteral("05.03.24"));
}

void TestScoreFile::datesOfOlderFiles() {
    struct Case {
        const char* text;
        QLocale locale;
        QDateTime when;
    };
    // A two-digit year must land in this century: 04 is 2004, although Qt's date parsing by
    // default takes two digits as 19xx.
    const QList<Case> cases{
        {"3/5/2004 2:02:03 PM", kUs, Civil(2004, 3, 5, 14, 2, 3)},
        {"3/5/2004", kUs, Civil(2004, 3, 5)},
        {"3/5/04 2:02:03 PM", kUs, Civil(2004, 3, 5, 14, 2, 3)},
        {"05.03.2004 14:02:03", kGerman, Civil(2004, 3, 5, 14, 2, 3)},
        {"05.03.04", kGerman, Civil(2004, 3, 5)},
        // US English is tried after the regional settings.
        {"3/5/2004 2:02:03 PM", kGerman, Civil(2004, 3, 5, 14, 2, 3)},
        {"2004-03-05", kGerman, Civil(2004, 3, 5)},
    };
    for (const Case& c : cases) {
        QCOMPARE(ReadDate(QString::fromLatin1(c.text), c.locale), c.when);
    }
    // A day that does not exist is refused, not rolled over to 1 March.
    QVERIFY(!ReadDate(QStringLiteral("2004-02-30 10:00:00"), kUs).isValid());
    QVERIFY(!ReadDate(QStringLiteral("yesterday"), kUs).isValid());

    // A record whose date no longer reads as one is kept, with its text, and without a time.
    const std::optional<ScoreRecord> read = ParseLine("\"yesterday\",\"Spider\",1,845,212,-41,0", kUs);
    QVERIFY(read);
    QCOMPARE(read->Date, QStringLiteral("yesterday"));
    QVERIFY(!read->When.isValid());
    // With no valid time to format, ShortDate falls back to the stored text.
    QCOMPARE(read->ShortDate(kUs), QStringLiteral("yesterday"));
    // FormatLine likewise writes the text when there is no valid time, so loading and saving does
    // not lose an unreadable date.
    QCOMPARE(FormatLine(*read), QByteArray("\"yesterday\",\"Spider\",1,845,212,-41,0\r\n"));
}

void TestScoreFile::playerNamesThatCanNameAFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("usable");
    QTest::newRow("plain") << QStringLiteral("Player1") << true;
    // Outer blanks and trailing dots are accepted. The path rows below are thus refused for their
    // separators or colon, not for their dots.
    QTest::newRow("blanks and dots") << QStringLiteral(" Ann B. .. ") << true;
    QTest::newRow("accents") << QString::fromUtf8("Zo\u00eb") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("slash") << QStringLiteral("../../evil") << false;
    QTest::newRow("backslash") << QStringLiteral("..\\evil") << false;
    QTest::newRow("drive") << QStringLiteral("C:evil") << false;
    QTest::newRow("wildcard") << QStringLiteral("a*") << false;
    QTest::newRow("quote") << QStringLiteral("a\"b") << false;
    QTest::newRow("pipe") << QStringLiteral("a|b") << false;
    QTest::newRow("angle") << QStringLiteral("a<b") << false;
    QTest::newRow("control") << QStringLiteral("a\nb") << false;
}

void TestScoreFile::playerNamesThatCanNameAFile() {
    QFETCH(QString, name);
    QFETCH(bool, usable);
    QCOMPARE(IsUsablePlayerName(name), usable);
}

void TestScoreFile::seedCorpusReadsSafely() {
    // The fuzzer's seeds and every input it once found a fault with.
    const QDir corpus(QStringLiteral(SILKROW_TEST_DATA "/scores"));
    const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
    // Without this a wrong or empty folder would let the loop below pass with nothing tested.
    QVERIFY(files.size() >= 5);
    for (const QString& name : files) {
        QFile file(corpus.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const ReadResult read = ReadBytes(bytes);
        // With n line feeds there are at most n + 1 lines, the last one without an end. Blank
        // lines count as neither read nor skipped, so the sum may be smaller.
        QVERIFY2(read.records.size() + read.skipped <= bytes.count('\n') + 1, qPrintable(name));
        // Whatever Read accepts must survive a round trip, including records whose date stayed
        // plain text.
        for (const ScoreRecord& record : read.records) {
            const std::optional<ScoreRecord> again =
                ParseLine(QByteArrayView(FormatLine(record)).chopped(2), kUs);
            QVERIFY2(again, qPrintable(name));
            CompareStored(*again, record);
        }
    }
    // What the readable seeds hold.
    const auto counts = [&corpus](const char* name) {
        QFile file(corpus.filePath(QString::fromLatin1(name)));
        file.open(QIODevice::ReadOnly);
        const ReadResult read = ReadBytes(file.readAll());
        return qMakePair(read.records.size(), read.skipped);
    };
    // The count is cast to qsizetype because qMakePair deduces its types, and both pairs must have
    // the same type to be compared.
    QCOMPARE(counts("written.sre"), qMakePair(qsizetype(4), 0));
    QCOMPARE(counts("damaged.sre"), qMakePair(qsizetype(3), 5));
    QCOMPARE(counts("torn.sre"), qMakePair(qsizetype(2), 1));
    QCOMPARE(counts("older-us.sre"), qMakePair(qsizetype(3), 0));
}

// Runs under a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestScoreFile)
#include "tst_scorefile.moc"
