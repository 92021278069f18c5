/*
 * Runs the tool's commands for favorites and pending games and compares exit status, output and
 * the files left behind. The init slot points SILKROW_HOME at a fresh temporary folder, so a Home
 * object built in a test and the commands run through Tool work on the same folders. A test
 * prepares files through Home, runs a command, then looks at the folder again. A refused add has
 * to end with status 2, one error line and an unchanged favorites folder.
 */
#include "ToolRunner.h"
#include "ToolStorage.h"
#include "platform/SettingsStore.h"
#include "platform/SpecialFolders.h"
#include "rules/Catalogue.h"
#include "storage/DataFolders.h"
#include "storage/Favorites.h"
#include "storage/Registry.h"
#include "storage/Settings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// The program's own folders in the test's home, as the program finds them.
using Home = ToolStorage;

// Builds the arguments of "favorite add GAME NUMBER [FOLDER/]NAME". The defaults are a valid game
// and number, so a row that passes only a target tests the target alone.
QStringList Add(const char* target, const char* game = "Arena", const char* number = "10231") {
    return {QStringLiteral("favorite"), QStringLiteral("add"), QLatin1String(game), QLatin1String(number),
            QString::fromUtf8(target)};
}

// A file that cannot be opened gives the same empty result as an empty file; the caller's pattern
// match fails on both.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestListsTool : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void addWritesWhatTheWindowWrites();
    void addRefusesWhatTheWindowRefuses_data();
    void addRefusesWhatTheWindowRefuses();
    void favoritesPrintsTheTree();
    void pendAndPending();

private:
    // Owns the temporary home between init and cleanup; destroying it deletes the folder with its
    // contents.
    std::unique_ptr<QTemporaryDir> m_home;
};

void TestListsTool::init() {
    m_home = std::make_unique<QTemporaryDir>();
    // Has to be set before a test builds a Home or calls Tool, as both depend on it to reach the
    // temporary folder.
    qputenv("SILKROW_HOME", m_home->path().toLocal8Bit());
}

void TestListsTool::cleanup() {
    // Unset before the folder goes, so the variable never names a deleted home.
    qunsetenv("SILKROW_HOME");
    m_home.reset();
}

void TestListsTool::addWritesWhatTheWindowWrites() {
    Home home;
    // Adding needs a chosen player; this name becomes the third field of the written line.
    home.settings->SaveSettingText(QStringLiteral("Players"), QStringLiteral("CurPlayer"),
                                   QStringLiteral("Ann"));
    const QString root = home.folders->FavFolder();
    QVERIFY(QDir(root).mkdir(QStringLiteral("Keep")));

    // The folder is typed "keep" but exists as "Keep". The expected path has the existing
    // spelling, so the lookup ignores case and does not create a second folder.
    const Run run = Tool(Add("keep/Mine"));
    QCOMPARE(run.status, 0);
    const QString path = QDir(root).filePath(QStringLiteral("Keep/Mine"));
    QCOMPARE(run.out, path + QLatin1Char('\n'));
    // The number came typed, so it is a text; the rest is the window's line to the byte.
    const QByteArray bytes = Bytes(path);
    // The line must end in CR LF and must be the whole file. The time after the date is optional
    // in the pattern.
    static const QRegularExpression line(
        QStringLiteral("^\"Arena\",\"10231\",\"Ann\",#\\d{4}-\\d\\d-\\d\\d( \\d\\d:\\d\\d:\\d\\d)?#\r\n$"));
    QVERIFY2(line.match(QString::fromLatin1(bytes)).hasMatch(), bytes.constData());
    const auto entry = FavoriteFile::Parse(bytes);
    QVERIFY(entry);
    // Parsing and formatting again must give the same bytes, so no field is lost or respelled on
    // the way.
    QCOMPARE(FavoriteFile::Format(*entry), bytes);
    QVERIFY(qAbs(entry->Added.secsTo(QDateTime::currentDateTime())) < 60);

    // Into the root without a folder.
    QCOMPARE(Tool(Add("Arena - 10231")).status, 0);
    // A target without a slash goes straight into the root, with its blanks and hyphen kept in the
    // file name.
    QVERIFY(QFileInfo::exists(QDir(root).filePath(QStringLiteral("Arena - 10231"))));
}

// Each row holds the arguments and the full message after the "silkrow-tool: " prefix. The rows
// count on the folder "Keep" and the file "taken" that the test function creates first.
void TestListsTool::addRefusesWhatTheWindowRefuses_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // The file on disk is "taken" in lower case, so names clash regardless of case even where the
    // file system would keep them apart.
    QTest::newRow("taken") << Add("Taken") << QStringLiteral("Game already exists");
    QTest::newRow("taken by a folder")
        << Add("Keep")
        << QStringLiteral("A folder named \"Keep\" is already there, so no game "
                          "can take that name.");
    QTest::newRow("characters") << Add("a:b")
                                << QStringLiteral("Name should not contain these characters : /\\:*?\"<>|");
    // The split is at the first slash: folder "Keep", name "a/b", and the slash left in the name
    // is refused. A split at the last slash would complain about a folder "Keep/a" instead.
    QTest::newRow("deeper") << Add("Keep/a/b")
                            << QStringLiteral("Name should not contain these characters : /\\:*?\"<>|");
    // The part before the slash is looked up among the favorites folders, so ".." is an unknown
    // folder and not a step upwards.
    QTest::newRow("up and out") << Add("../x")
                                << QStringLiteral("there is no favorites folder named \"..\" (silkrow-tool "
                                                  "favorites lists them)");
    QTest::newRow("dot dot") << Add("Keep/..")
                             << QStringLiteral("Name should not end with a dot or a blank.");
    // A trailing slash leaves the name empty.
    QTest::newRow("no name") << Add("Keep/") << QStringLiteral("a favorite needs a name");
    QTest::newRow("no folder") << Add("Gone/x")
                               << QStringLiteral("there is no favorites folder named \"Gone\" "
                                                 "(silkrow-tool favorites lists them)");
    QTest::newRow("device") << Add("aux")
                            << QStringLiteral("Name should not be a device name such as CON, PRN, "
                                              "AUX, NUL, COM1 or LPT1.");
    QTest::newRow("no game") << Add("x", "Nothing")
                             << QStringLiteral("there is no game named \"Nothing\" "
                                               "(silkrow-tool games lists them)");
    QTest::newRow("no number") << Add("x", "Arena", "12a")
                               << QStringLiteral("\"12a\" is not a game number (digits, "
                                                 "at most one decimal point)");
    // The test never chooses a player, so this row passes the other checks and stops here. It also
    // means that the rows above are refused before the player is looked at.
    QTest::newRow("no player") << Add("x")
                               << QStringLiteral("no player is chosen yet (silkrow-tool players add "
                                                 "NAME, then players select NAME)");
    QTest::newRow("usage") << QStringList{QStringLiteral("favorite"), QStringLiteral("add"),
                                          QStringLiteral("Arena")}
                           << QStringLiteral("usage: favorite add GAME NUMBER [FOLDER/]NAME");
}

void TestListsTool::addRefusesWhatTheWindowRefuses() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    Home home;
    const QString root = home.folders->FavFolder();
    QVERIFY(QDir(root).mkdir(QStringLiteral("Keep")));
    QFile taken(QDir(root).filePath(QStringLiteral("taken")));
    QVERIFY(taken.open(QIODevice::WriteOnly));
    taken.close();
    // Taken after the setup and before the command, to show that a refusal neither adds nor
    // removes an entry.
    const QStringList before = QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const Run run = Tool(args);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.err, QStringLiteral("silkrow-tool: ") + message + QLatin1Char('\n'));
    QVERIFY(run.out.isEmpty());
    QCOMPARE(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    // The listing above covers the root alone; a file written inside "Keep" would show up only
    // here.
    QVERIFY(QDir(QDir(root).filePath(QStringLiteral("Keep"))).isEmpty());
    QVERIFY(!QFileInfo::exists(QDir(m_home->path()).filePath(QStringLiteral("x"))));
}

void TestListsTool::favoritesPrintsTheTree() {
    Home home;
    const QString root = home.folders->FavFolder();
    QVERIFY(QDir(root).mkdir(QStringLiteral("Empty")));
    QVERIFY(QDir(root).mkdir(QStringLiteral("Keep")));
    const QDateTime added(QDate(2024, 3, 5), QTime(14, 7, 9));
    // Written directly and not through the add command, so the date is fixed and the printed line
    // can be compared exactly.
    QVERIFY(FavoriteFile::Write(
        QDir(root).filePath(QStringLiteral("Keep/Deep")),
        {QStringLiteral("Scorpion"), GameNumber::FromNumber(12), QStringLiteral("Bo"), added}));
    QVERIFY(FavoriteFile::Write(
        QDir(root).filePath(QStringLiteral("Top")),
        {QStringLiteral("Arena"), *GameNumber::FromText(QStringLiteral("7")), QStringLiteral("Cy"), added}));
    QFile junk(QDir(root).filePath(QStringLiteral("junk")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.close();

    const Run run = Tool({QStringLiteral("favorites")});
    QCOMPARE(run.status, 0);
    // An empty folder prints its bare name, and files in the root have an empty first column.
    // Folders come first, and "junk" stands before "Top", which a plain byte order would reverse.
    QCOMPARE(run.lines(), QStringList({QStringLiteral("Empty"),
                                       QStringLiteral("Keep\tDeep\tScorpion\t12\tBo\t2024-03-05 14:07:09"),
                                       QStringLiteral("\tjunk\t(not a favorite file)"),
                                       QStringLiteral("\tTop\tArena\t7\tCy\t2024-03-05 14:07:09")}));
}

void TestListsTool::pendAndPending() {
    QVERIFY(Tool({QStringLiteral("pending")}).out.isEmpty());
    // Two games of Spider 77 moved aside: the second takes the -1 name; after the move the game is
    // off the table.
    const QStringList spider{QStringLiteral("play"), QStringLiteral("Spider"), QStringLiteral("77")};
    // The first pend empties the table, so the second stock and pend are both refused. Refused
    // lines do not change the exit status, and the print is the fifth line, index 4.
    const Run first = Tool(spider, QStringLiteral("stock\npend\nstock\npend\nprint\n"));
    QCOMPARE(first.status, 0);
    QCOMPARE(first.lines().mid(0, 4), QStringList({QStringLiteral("done"), QStringLiteral("Spider-77.qx0"),
                                                   QStringLiteral("refused"), QStringLiteral("refused")}));
    // The game moved aside has left the table.
    QVERIFY2(!first.lines().value(4).contains(QStringLiteral("\"PicID\"")),
             qPrintable(first.lines().value(4)));
    // A new run deals the same game again; "Spider-77.qx0" is taken, so the file gets "-1" before
    // its extension.
    QCOMPARE(Tool(spider, QStringLiteral("pend\n")).lines(), QStringList{QStringLiteral("Spider-77-1.qx0")});

    Home home;
    QFile junk(QDir(home.folders->PendingFolder()).filePath(QStringLiteral("notes.txt")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.close();
    const Run run = Tool({QStringLiteral("pending")});
    QCOMPARE(run.status, 0);
    // Names are printed without their extension, and a foreign file is listed as unreadable
    // instead of ending the command. The game with one stock command shows 10 and -5, the
    // untouched one zeros.
    QCOMPARE(run.lines(), QStringList({QStringLiteral("notes\t(unreadable)"),
                                       QStringLiteral("Spider-77-1\t0\t0:00:00\t0\t0"),
                                       QStringLiteral("Spider-77\t0\t0:00:00\t10\t-5")}));
}

// Runs the slots under a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestListsTool)
#include "tst_lists_tool.moc"
