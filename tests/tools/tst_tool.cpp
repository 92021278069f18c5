/*
 * Checks the game list, the printed definition of one game, help and version, and the refusal of
 * bad command lines. Each test passes an argument list to Tool and inspects the status and the
 * texts that come back, so the tests share no state of their own. Help and refusals are table
 * driven: a _data slot fills the rows and Qt Test runs the slot of the same name once per row. A
 * refusal must give status 2, an empty output and a message on the error stream.
 */
#include "ToolRunner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {} // namespace

class TestTool : public QObject {
    Q_OBJECT
private slots:
    void gamesListsTheCatalogue();
    void definitionPrintsTheRecord();
    void helpAndVersion_data();
    void helpAndVersion();
    void badCommands_data();
    void badCommands();
};

// A line holds four fields parted by tabs, the first being the game's number counted from 1, so
// index 50 must start with 51. The sampled rows cover both "original" and "standard" and decks of
// half, one and two.
void TestTool::gamesListsTheCatalogue() {
    const Run run = Tool({QStringLiteral("games")});
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 62);
    QCOMPARE(lines.first(), QStringLiteral("1\tArena\toriginal\tOne (52 Cards)"));
    QCOMPARE(lines[50], QStringLiteral("51\tSpider\tstandard\tTwo (104 Cards)"));
    QCOMPARE(lines[57], QStringLiteral("58\tStripped Spider\toriginal\tHalf (26 Cards)"));
    QCOMPARE(lines.last(), QStringLiteral("62\tWill o' the Wisp\tstandard\tOne (52 Cards)"));
}

void TestTool::definitionPrintsTheRecord() {
    // The name contains spaces and an apostrophe and travels as one argument, so it must reach the
    // lookup unchanged.
    const Run run = Tool({QStringLiteral("definition"), QStringLiteral("Will o' the Wisp")});
    QCOMPARE(run.status, 0);
    QVERIFY(run.err.isEmpty());
    QJsonParseError error{};
    const QJsonObject o = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    // A single line break in the whole output means the object is printed on one line, which lets
    // a script read it with one line read.
    QCOMPARE(run.out.count(QLatin1Char('\n')), 1);

    const QList<std::pair<const char*, int>> expected{
        {"TotalCards", 52},  {"SuitType", 2},  {"HomeType", 0},  {"MultiOrder", 1}, {"MultiMove", 1},
        {"EmptyNum", -1},    {"CardsOpen", 7}, {"GoalType", 13}, {"StockMove", 2},  {"StockNum", 1},
        {"StockType", 0},    {"ResNum", -1},   {"BaseX", 8055},  {"BaseY", 200},    {"Redeals", -1},
        {"DisAutoPlay", -1}, {"GoalDiv", 0},   {"GoalBase", 0}};
    for (const auto& [key, value] : expected) {
        // toInt gives 0 for a missing key, so without this check the entries that expect 0, such
        // as HomeType and GoalDiv, would pass even if the key were not printed.
        QVERIFY2(o.contains(QLatin1String(key)), key);
        QCOMPARE(o.value(QLatin1String(key)).toInt(), value);
    }
    // The tag differs from the game's name: Will o' the Wisp carries "Spider" here.
    QCOMPARE(o.value(QStringLiteral("Tag")).toString(), QStringLiteral("Spider"));

    const QJsonArray cells = o.value(QStringLiteral("CellDef")).toArray();
    // The cells are told apart only by their place in the array, so their order is part of what is
    // tested: 0 is read as home, 1 as stock and 3 as goal.
    QCOMPARE(cells.size(), 6);
    const QJsonObject home = cells[0].toObject();
    QCOMPARE(home.value(QStringLiteral("Piles")).toInt(), 7);
    QCOMPARE(home.value(QStringLiteral("Cards")).toInt(), 21);
    QCOMPARE(home.value(QStringLiteral("Order")).toInt(), 7);
    QCOMPARE(home.value(QStringLiteral("StartY")).toInt(), 1640);
    QCOMPARE(home.value(QStringLiteral("PileWidth")).toInt(), 1165);
    QCOMPARE(home.value(QStringLiteral("PosWidth")).toInt(), 250);
    QCOMPARE(home.value(QStringLiteral("Div")).toInt(), 20);
    const QJsonObject goal = cells[3].toObject();
    QCOMPARE(goal.value(QStringLiteral("Piles")).toInt(), 4);
    QCOMPARE(goal.value(QStringLiteral("Order")).toInt(), 2);
    QCOMPARE(goal.value(QStringLiteral("StartX")).toInt(), 3495);
    const QJsonObject stock = cells[1].toObject();
    QCOMPARE(stock.value(QStringLiteral("PosWidth")).toInt(), 30);
    QCOMPARE(cells[4].toObject().value(QStringLiteral("Div")).toInt(), 20);
    QCOMPARE(cells[2].toObject().value(QStringLiteral("PosWidth")).toInt(), 30);
    // For the last cell only the presence of the eleven fields matters, whatever their values.
    for (const char* field : {"Piles", "Cards", "Order", "AK", "StartX", "StartY", "PileWidth", "PosWidth",
                              "Div", "DivWidth", "PileOrder"}) {
        QVERIFY2(cells[5].toObject().contains(QLatin1String(field)), field);
    }
}

void TestTool::helpAndVersion_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("first");
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")}
                            << "Plays and inspects Silkrow 5.0's games without a window.";
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")}
                        << "Plays and inspects Silkrow 5.0's games without a window.";
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << "silkrow-tool 5.0";
    // The version option wins over a command that follows it. The line count checked in
    // helpAndVersion proves that the list of games was not printed as well.
    QTest::newRow("-v before a command")
        << QStringList{QStringLiteral("-v"), QStringLiteral("games")} << "silkrow-tool 5.0";
}

void TestTool::helpAndVersion() {
    QFETCH(QStringList, args);
    QFETCH(QString, first);
    const Run run = Tool(args);
    QCOMPARE(run.status, 0);
    QVERIFY(run.err.isEmpty());
    QCOMPARE(run.lines().first(), first);
    // "--help" does not start with "-h", as its second character is a dash, so it needs a
    // comparison of its own.
    if (args.first().startsWith(QLatin1String("-h")) || args.first() == QLatin1String("--help")) {
        // The help lists every command with its arguments, and the options.
        QVERIFY(run.out.contains(QLatin1String("\n  replay FILE\n")));
        QVERIFY(run.out.contains(QLatin1String("--version")));
    } else {
        QCOMPARE(run.lines().size(), 1);
    }
}

void TestTool::badCommands_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("no command") << QStringList() << "usage";
    QTest::newRow("unknown command") << QStringList{QStringLiteral("fly")} << "unknown command";
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--fly"), QStringLiteral("games")}
                                    << "Unknown option 'fly'";
    // Lower case "spider" counts as unknown, because the list spells the name "Spider".
    QTest::newRow("unknown game") << QStringList{QStringLiteral("definition"), QStringLiteral("spider")}
                                  << "no game named";
    QTest::newRow("missing name") << QStringList{QStringLiteral("definition")} << "usage";
    QTest::newRow("extra argument") << QStringList{QStringLiteral("games"), QStringLiteral("x")}
                                    << "no arguments";
}

void TestTool::badCommands() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const Run run = Tool(args);
    QCOMPARE(run.status, 2);
    QVERIFY(run.out.isEmpty());
    // Only a part of the message is compared, and the full error text is shown when the part is
    // not found.
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
}

QTEST_GUILESS_MAIN(TestTool)
#include "tst_tool.moc"
