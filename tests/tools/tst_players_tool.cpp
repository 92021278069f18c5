/*
 * Runs the tool's players commands and checks the numbered list, the current player and the score
 * file that goes with a name. Each test starts in an empty temporary home named by SILKROW_HOME,
 * and state passes from one Tool call to the next through the files in it. The tests therefore
 * depend on the order of their commands: a player is added before being selected, renamed or
 * deleted. Bad arguments are expected to give status 2, a rename blocked by an existing score file
 * status 3.
 */
#include "ToolRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Splits at each blank, so an argument that contains a blank has to be passed in a list built by
// hand.
QStringList Args(const char* line) {
    return QString::fromUtf8(line).split(QLatin1Char(' '));
}

} // namespace

class TestPlayersTool : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void addRenameSelectDelete();
    void renameMovesTheScoreFile();
    void refusals_data();
    void refusals();

private:
    // The player's name follows "Silkrow 5.0" with no separator: for Ann the file is "Silkrow
    // 5.0Ann.sre". It must match the path the tool uses, or the rename test would prepare a file
    // the tool never looks at.
    QString ScoreFile(const char* player) const {
        return m_home->filePath(QStringLiteral("AppData/Kav Technologies/Silkrow 5.0") +
                                QLatin1String(player) + QStringLiteral(".sre"));
    }
    // Replaced for each test function and each data row, so no player survives into the next one.
    std::unique_ptr<QTemporaryDir> m_home;
};

void TestPlayersTool::init() {
    m_home = std::make_unique<QTemporaryDir>();
    qputenv("SILKROW_HOME", m_home->path().toLocal8Bit());
}

void TestPlayersTool::cleanup() {
    qunsetenv("SILKROW_HOME");
    m_home.reset();
}

void TestPlayersTool::addRenameSelectDelete() {
    // With no players the list is just the "current" line, with nothing after the tab.
    QCOMPARE(Tool(Args("players")).lines(), QStringList{QStringLiteral("current\t")});
    // Bob is selected before Cy is deleted, since the current player cannot be deleted. On a
    // failure the command line itself is the message.
    for (const char* line : {"players add Ann", "players add Bob", "players add Cy", "players select Bob",
                             "players rename Ann Abe", "players delete Cy"}) {
        const Run run = Tool(Args(line));
        QVERIFY2(run.status == 0 && run.err.isEmpty(), line);
    }
    // The renamed player keeps place 1, and renaming somebody else leaves the current player
    // alone.
    QCOMPARE(Tool(Args("players")).lines(), (QStringList{QStringLiteral("1\tAbe"), QStringLiteral("2\tBob"),
                                                         QStringLiteral("current\tBob")}));
    // A name with blanks is one argument.
    QCOMPARE(Tool(QStringList{QStringLiteral("players"), QStringLiteral("add"), QStringLiteral("Mary Ann")})
                 .status,
             0);
    // The number 3, free since Cy was deleted, goes to the new player; the "current" line moves
    // down to stay last.
    QCOMPARE(Tool(Args("players")).lines().value(2), QStringLiteral("3\tMary Ann"));
}

void TestPlayersTool::renameMovesTheScoreFile() {
    QCOMPARE(Tool(Args("players add Ann")).status, 0);
    QCOMPARE(Tool(Args("players select Ann")).status, 0);
    {
        // Adding and selecting a player need not have created this folder, and opening a file for
        // writing does not create it. The inner block closes the file before the tool has to move
        // it.
        QVERIFY(QDir().mkpath(QFileInfo(ScoreFile("Ann")).path()));
        QFile file(ScoreFile("Ann"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\"2024-05-01 10:00:00\",\"Spider\",5,60,40,100,1\r\n");
    }
    QCOMPARE(Tool(Args("players rename Ann Bob")).status, 0);
    QVERIFY(!QFile::exists(ScoreFile("Ann")));
    QVERIFY(QFile::exists(ScoreFile("Bob")));
    // Ann was the current player, so the stored choice has to follow the new name.
    QCOMPARE(Tool(Args("players")).lines().last(), QStringLiteral("current\tBob"));

    // A file already under the new name stops the rename, and nothing changes.
    QFile::copy(ScoreFile("Bob"), ScoreFile("Cy"));
    // Cy exists as a score file but not as a player. The name check lets it pass, and it is the
    // file that stops the rename.
    const Run refused = Tool(Args("players rename Bob Cy"));
    QCOMPARE(refused.status, 3);
    QVERIFY2(refused.err.contains(QStringLiteral("The player keeps the name \"Bob\".")),
             qPrintable(refused.err));
    QVERIFY(QFile::exists(ScoreFile("Bob")));
    QCOMPARE(Tool(Args("players")).lines().first(), QStringLiteral("1\tBob"));
}

// The rows assume that Ann exists and is current. An empty message means that the usage text is
// expected instead of an exact line.
void TestPlayersTool::refusals_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    const auto args = [](const char* line) {
        return Args(line);
    };
    QTest::newRow("taken") << args("players add Ann") << "Player Exists !";
    // A player's own name counts as taken too.
    QTest::newRow("unchanged rename") << args("players rename Ann Ann") << "Player Exists !";
    QTest::newRow("empty") << (QStringList{QStringLiteral("players"), QStringLiteral("add"), QString()})
                           << "Please Enter a Valid Name";
    // The alphabet has 26 letters, one more than allowed.
    QTest::newRow("too long") << args("players add abcdefghijklmnopqrstuvwxyz")
                              << "A player's name can have at most 25 characters.";
    QTest::newRow("path")
        << args("players add ../evil")
        << "Name should not contain these characters : /\\:*?\"<>| nor any control character";
    QTest::newRow("current") << args("players delete Ann") << "The current player cannot be deleted.";
    QTest::newRow("unknown") << args("players select Zed") << "There is no player called \"Zed\".";
    QTest::newRow("unknown rename") << args("players rename Zed Yan") << "There is no player called \"Zed\".";
    QTest::newRow("usage") << args("players add") << "";
    QTest::newRow("unknown action") << args("players kick Ann") << "";
}

void TestPlayersTool::refusals() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QCOMPARE(Tool(Args("players add Ann")).status, 0);
    QCOMPARE(Tool(Args("players select Ann")).status, 0);
    // Read through the tool itself, so the comparison at the end covers both the players and the
    // current choice.
    const QStringList before = Tool(Args("players")).lines();
    const Run run = Tool(args);
    QCOMPARE(run.status, 2);
    QVERIFY(run.out.isEmpty());
    if (message.isEmpty()) {
        QVERIFY2(run.err.contains(QStringLiteral("usage: players")), qPrintable(run.err));
    } else {
        QCOMPARE(run.err, QStringLiteral("silkrow-tool: ") + message + QLatin1Char('\n'));
    }
    QCOMPARE(Tool(Args("players")).lines(), before);
    // Nothing was written outside the home.
    QVERIFY(!QFile::exists(m_home->filePath(QStringLiteral("AppData/Kav Technologies/evil.sre"))));
}

// No window is opened, so a plain QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestPlayersTool)
#include "tst_players_tool.moc"
