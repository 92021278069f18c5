/*
 * Records three games in a temporary home directory, then runs the stats and scoreboard commands
 * on that home and compares exit status, output and error text. Qt Test calls init and cleanup
 * around each test and data row, so the figures start from the same records each time.
 * SILKROW_HOME ties the two sides together: it is set before Program is constructed and is still
 * set when the command runs. Status 0 stands for success, 2 for a refused command line and 3 for a
 * file that could not be written.
 */
#include "ToolRunner.h"
#include "ToolStorage.h"
#include "platform/SettingsStore.h"
#include "platform/SpecialFolders.h"
#include "rules/Catalogue.h"
#include "stats/Score.h"
#include "storage/DataFolders.h"
#include "storage/Lists.h"
#include "storage/Preferences.h"
#include "storage/Registry.h"
#include "storage/Settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

QString S(const char* text) {
    return QString::fromUtf8(text);
}

QStringList Args(const char* line) {
    return S(line).split(QLatin1Char(' '));
}

// The program's own objects over the tool's home, to record games as the program does.
struct Program : ToolStorage {
    Program() {
        preferences->SetPlayer(1, S("Ann"));
        preferences->SetPlayer(2, S("Bob"));
    }
    // The result carries no player, so the current player is chosen first. The last call made by
    // init leaves Bob current, which the scoreboard test relies on.
    void Add(const char* player, const char* game, int32_t points, int32_t seconds, bool won) {
        preferences->SetCurPlayer(S(player));
        QVERIFY(score->AddScore({S(game), GameNumber::FromNumber(3), seconds, 100, points}, won ? 1 : 0));
    }
};

} // namespace

class TestStatsTool : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void summaryOfEveryone();
    void narrowedLikeTheTabs_data();
    void narrowedLikeTheTabs();
    void badOptions_data();
    void badOptions();
    void scoreboard();

private:
    std::unique_ptr<QTemporaryDir> m_home;
};

void TestStatsTool::init() {
    // A fixed default locale keeps the expected number and date texts independent of the machine.
    // It applies to the whole process, so cleanup puts the system's back.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_home = std::make_unique<QTemporaryDir>();
    qputenv("SILKROW_HOME", m_home->path().toLocal8Bit());
    // Program lives only until init returns, so its storage objects are gone before a test runs
    // the tool on the same home.
    Program program;
    program.Add("Ann", "Spider", 90, 600, true);
    program.Add("Ann", "Spider", -30, 1200, false);
    program.Add("Bob", "Scorpion", 40, 1800, false);
}

void TestStatsTool::cleanup() {
    // The variable goes before the directory is deleted, so it does not name a folder that no
    // longer exists.
    qunsetenv("SILKROW_HOME");
    m_home.reset();
    QLocale::setDefault(QLocale::system());
}

void TestStatsTool::summaryOfEveryone() {
    const Run run = Tool({S("stats")});
    QCOMPARE(run.status, 0);
    QVERIFY(run.err.isEmpty());
    // Points are 90 - 30 + 40 = 100 and time is 600 + 1200 + 1800 = 3600 seconds. That is exactly
    // one hour, so the hourly figures equal the totals, while 100 / 3 is shown as 33.
    QCOMPARE(run.lines(),
             QStringList({S("Games Played : 3"), S("Games Won : 1"), S("Games Lost : 2"),
                          S("Total Moves : 300"), S("Total Score : 100"), S("Total Time : 1:00:00"),
                          S("Moves Per Game : 100"), S("Score Per Game : 33"), S("Time Per Game : 0:20:00"),
                          S("Games Per Hour : 3"), S("Moves Per Hour : 300"), S("Score Per Hour : 100"),
                          S("Winning Percentage : 33.33%")}));
}

void TestStatsTool::narrowedLikeTheTabs_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("played");
    QTest::addColumn<QString>("percentage");
    QTest::newRow("one player") << Args("stats --player Ann") << S("Games Played : 2")
                                << S("Winning Percentage : 50%");
    QTest::newRow("one game") << Args("stats --game Scorpion") << S("Games Played : 1")
                              << S("Winning Percentage : 0%");
    // Bob has no Spider game, so nothing is selected and the percentage has to come out as 0
    // without dividing by zero games.
    QTest::newRow("both, either order")
        << Args("stats --game Spider --player Bob") << S("Games Played : 0") << S("Winning Percentage : 0%");
}

void TestStatsTool::narrowedLikeTheTabs() {
    QFETCH(QStringList, args);
    QFETCH(QString, played);
    QFETCH(QString, percentage);
    const Run run = Tool(args);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.lines().size(), 13);
    QCOMPARE(run.lines().first(), played);
    QCOMPARE(run.lines().last(), percentage);
}

void TestStatsTool::badOptions_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown option") << Args("stats --day 3") << S("usage");
    QTest::newRow("no name") << Args("stats --player") << S("usage");
    QTest::newRow("twice") << Args("stats --game Spider --game Fan") << S("usage");
    // The catalogue spells it "Spider", so this row holds the tool to matching case.
    QTest::newRow("unknown game") << Args("stats --game spider") << S("no game named \"spider\"");
    QTest::newRow("unknown player") << Args("stats --player Cy") << S("no player named \"Cy\"");
    QTest::newRow("scoreboard without a path") << Args("scoreboard") << S("usage");
}

void TestStatsTool::badOptions() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const Run run = Tool(args);
    QCOMPARE(run.status, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
}

void TestStatsTool::scoreboard() {
    const QString path = m_home->filePath(S("board.txt"));
    const Run run = Tool({S("scoreboard"), path});
    QCOMPARE(run.status, 0);
    QVERIFY(run.err.isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A file that ends with a line break gives an empty last element here, so the last real line
    // is at size - 2. It is the Scorpion game, the last one init records.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(S("\r\n"));
    QCOMPARE(lines.first(), S("Silkrow 5.0 Score Board"));
    QCOMPARE(lines.at(4), S("Created By    Bob")); // the current player
    QCOMPARE(lines.at(12).left(4), S(" 3  "));
    QVERIFY(lines.at(lines.size() - 2).startsWith(QDate::currentDate().toString(S("M/d/yy"))));
    QVERIFY(lines.at(lines.size() - 2).contains(S("Scorpion")));
    QVERIFY(lines.last().isEmpty()); // the last line ends too

    // The parent folder does not exist, so opening the file for writing fails.
    const Run refused = Tool({S("scoreboard"), m_home->filePath(S("no folder/board.txt"))});
    QCOMPARE(refused.status, 3);
    QVERIFY(refused.err.contains(S("could not be written")));
}

QTEST_GUILESS_MAIN(TestStatsTool)
#include "tst_stats_tool.moc"
