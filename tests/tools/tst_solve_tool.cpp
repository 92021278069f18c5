/*
 * Checks the tool's solver by feeding what solve prints into play and looking at the final
 * position. PlayToEnd joins the two: it runs the solver's output as a script, adds a print command
 * and reads the last line as JSON. The verdict is thus confirmed by the play command and not just
 * by the solver's own claim. Other tests cover bad arguments, deals that are lost or undecided,
 * and a range of deals solved by two jobs. Searches are bounded by a number of positions, and
 * where a time limit is given it is very generous.
 */
#include "ToolRunner.h"
#include "rules/GameTable.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// Takes separate items, since game names such as "Spider One Suit" contain blanks and cannot come
// from splitting a line.
QStringList Args(std::initializer_list<QString> items) {
    return QStringList(items);
}

QString S(const char* text) {
    return QString::fromUtf8(text);
}

// The position `play` prints last, after the lines of `script` and a final "print".
QJsonObject PlayToEnd(const QString& game, const QString& number, const QString& script,
                      Run* played = nullptr) {
    // The script has to be empty or end with a newline, or its last command would run together
    // with "print".
    const Run run = Tool(Args({S("play"), game, number}), script + S("print\n"));
    // Hands out the whole run for callers that also check the status or the earlier lines.
    if (played) {
        *played = run;
    }
    // Without output, or with a last line that is not a JSON object, the result is an empty
    // object. Its "Won" then reads as false, so a broken run counts as not won.
    const QStringList lines = run.lines();
    return lines.isEmpty() ? QJsonObject{} : QJsonDocument::fromJson(lines.last().toUtf8()).object();
}

} // namespace

class TestSolveTool : public QObject {
    Q_OBJECT

private slots:
    void solveArguments_data();
    void solveArguments();
    void wonDealPipesIntoPlay_data();
    void wonDealPipesIntoPlay();
    void everyGameWinsThroughPlay_data();
    void everyGameWinsThroughPlay();
    void lostAndUnknownPrintNoMoves();
    void rangePrintsALinePerDealAndASummary();
};

// The message is a part of the expected error text, since the test looks for it with contains and
// not for an exact line.
void TestSolveTool::solveArguments_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing") << Args({S("solve")}) << S("usage: solve NAME NUMBER");
    QTest::newRow("no number") << Args({S("solve"), S("Spider")}) << S("usage: solve NAME NUMBER");
    QTest::newRow("unknown game") << Args({S("solve"), S("Spyder"), S("1")}) << S("no game named \"Spyder\"");
    QTest::newRow("bad number") << Args({S("solve"), S("Spider"), S("1x")})
                                << S("\"1x\" is not a game number");
    QTest::newRow("zero budget") << Args({S("solve"), S("Spider"), S("1"), S("--budget-ms"), S("0")})
                                 << S("--budget-ms needs a whole number from 1");
    QTest::newRow("word budget") << Args({S("solve"), S("Spider"), S("1"), S("--max-mb"), S("lots")})
                                 << S("--max-mb needs a whole number from 1, not \"lots\"");
    QTest::newRow("no value") << Args({S("solve"), S("Spider"), S("1"), S("--budget-ms")})
                              << S("--budget-ms needs a value");
    QTest::newRow("unknown option") << Args({S("solve"), S("Spider"), S("1"), S("--fast"), S("1")})
                                    << S("does not know the option --fast");
    // A --from without --to is no range, and without a number it is no single deal either, so the
    // usage text appears.
    QTest::newRow("half a range") << Args({S("solve"), S("Spider"), S("--from"), S("3")})
                                  << S("usage: solve NAME NUMBER");
    QTest::newRow("range backwards") << Args(
                                            {S("solve"), S("Spider"), S("--from"), S("9"), S("--to"), S("3")})
                                     << S("--to 3 lies before --from 9");
    QTest::newRow("no jobs") << Args({S("solve"), S("Spider"), S("--from"), S("1"), S("--to"), S("3"),
                                      S("--jobs"), S("0")})
                             << S("--jobs needs a whole number from 1");
    QTest::newRow("no searches") << Args({S("solve"), S("Spider"), S("1"), S("--searches"), S("0")})
                                 << S("--searches needs a whole number from 1");
    // One above the limit of 16.
    QTest::newRow("too many searches")
        << Args({S("solve"), S("Spider"), S("1"), S("--searches"), S("17")}) << S("--searches is at most 16");
    // --jobs divides a range among several deals, whereas --searches works on one deal, so it is
    // refused together with a range.
    QTest::newRow("searches of a range")
        << Args({S("solve"), S("Spider"), S("--from"), S("1"), S("--to"), S("3"), S("--searches"), S("2")})
        << S("--searches is for one deal");
    QTest::newRow("range of no game")
        << Args({S("solve"), S("Spyder"), S("--from"), S("1"), S("--to"), S("3")})
        << S("no game named \"Spyder\"");
}

void TestSolveTool::solveArguments() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const Run run = Tool(args);
    // The braces turn the constant into an int, the type of status, as QCOMPARE wants the same
    // type on both sides.
    QCOMPARE(run.status, int{ToolExit::Usage});
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
}

// The whole output of solve, comments and all, is a script that `play` wins with, whichever of
// several searches at once answered first.
void TestSolveTool::wonDealPipesIntoPlay_data() {
    // Extra arguments for the same deal; both rows must pass the same checks, even if different
    // searches find different solutions.
    QTest::addColumn<QStringList>("extra");
    QTest::newRow("one search") << QStringList{};
    QTest::newRow("three searches") << Args({S("--searches"), S("3")});
}

void TestSolveTool::wonDealPipesIntoPlay() {
    QFETCH(QStringList, extra);
    const Run solved = Tool(Args({S("solve"), S("Spider One Suit"), S("2"), S("--positions"), S("2000000"),
                                  S("--budget-ms"), S("600000")}) +
                            extra);
    QCOMPARE(solved.status, int{ToolExit::Ok});
    const QStringList lines = solved.lines();
    QCOMPARE(lines.value(0), S("# Spider One Suit 2: won"));
    QVERIFY(lines.value(1).startsWith(S("# positions ")));
    QVERIFY2(lines.value(1).contains(S(" ms (processor ")) &&
                 lines.value(1).contains(S(" ms), peak memory ")),
             qPrintable(lines.value(1)));
    // Takes the second word of a line such as "# 57 moves", here 57. The next check rebuilds the
    // line from the number, so a word that is not a number becomes 0 and fails there.
    const int moves = lines.value(2).section(QLatin1Char(' '), 1, 1).toInt();
    QCOMPARE(lines.value(2), QStringLiteral("# %1 moves").arg(moves));
    // Three comment lines, then one line for each move: 57 moves make 60 lines.
    QCOMPARE(lines.size(), 3 + moves);
    Run played;
    // The output goes in unchanged, so play has to skip the comment lines itself.
    const QJsonObject end = PlayToEnd(S("Spider One Suit"), S("2"), solved.out, &played);
    QCOMPARE(played.status, int{ToolExit::Ok});
    QCOMPARE(end.value(S("Won")).toBool(), true);
    // Every move was taken as it was meant: none refused.
    QVERIFY2(!played.out.contains(S("refused")), qPrintable(played.out.left(400)));
}

// For each game, the first deal the solver wins within a positions budget (deals and budgets are
// exact, so the search is the same on every machine). Most deals of Beacon and Golden Beach are lost
// from the start, and few of Open Spider are won within such a budget, so their first won deals lie
// far out.
struct WinnableDeal {
    const char* game;
    int number;
    // Passed to solve as --positions. If a change to the search makes a deal need more than this,
    // the verdict is no longer "won" and the row fails, though the deal can still be won.
    int positions;
};
// The names must be spelled as the catalogue has them, since they go to the command line and come
// back in the first line of output. A new game needs a row here to be covered; nothing in this
// test compares the table with the catalogue.
constexpr WinnableDeal kWinnable[] = {
    {"Arena", 1, 100000},
    {"Baker's Spider", 1, 100000},
    {"Beacon", 1497, 300000},
    {"Beetle", 3, 100000},
    {"Beige", 9, 100000},
    {"Cone Spider", 2, 100000},
    {"Coral", 1, 100000},
    {"Double Baker's Spider", 3, 100000},
    {"Double Fan Spider", 1, 100000},
    {"Double Fortune", 1, 100000},
    {"Double Galaxy", 1, 100000},
    {"Double Orchid", 4, 100000},
    {"Double Scorpion", 4, 100000},
    {"Double Sienna", 1, 100000},
    {"Double Spidercells", 2, 100000},
    {"Double Spiderette", 3, 100000},
    {"Enigma", 1, 100000},
    {"Epic", 75, 100000},
    {"Fan Spider", 1, 100000},
    {"Floral White", 1, 100000},
    {"Fortune", 1, 100000},
    {"Full Moon", 1, 100000},
    {"Galaxy", 1, 100000},
    {"Golden Beach", 1400, 300000},
    {"Ivory", 1, 100000},
    {"Klondike Spider", 1, 100000},
    {"Lake View", 1, 100000},
    {"Little Coral", 4, 100000},
    {"Misty Rose", 2, 100000},
    {"Moon Light", 1, 100000},
    {"Open Spider", 1143, 100000},
    {"Orchid", 4, 100000},
    {"Plaza", 1, 100000},
    {"Reversed Spider", 3, 100000},
    {"Salmon", 15, 100000},
    {"Scarab", 4, 100000},
    {"Scorpion", 16, 100000},
    {"Scorpion Freecell", 1, 100000},
    {"Seashell", 1, 100000},
    {"SeeSaw Spider", 2, 100000},
    {"Sienna", 2, 100000},
    {"Simple Simon", 1, 100000},
    {"Single Enigma", 106, 100000},
    {"Single Spider", 4, 100000},
    {"Snow", 3, 100000},
    {"Spider", 3, 100000},
    {"Spidercells", 1, 100000},
    {"Spiderette", 1, 100000},
    {"Spider Freecell", 2, 100000},
    {"Spider One Suit", 1, 100000},
    {"Spider Two Suit", 1, 100000},
    {"Stripped Spider", 1, 100000},
    {"Vertical Scorpion", 1, 100000},
    {"Vertical Spider", 1, 100000},
    {"Will o' the Wisp", 2, 100000},
    {"Double Ivory", 2, 1000000},
    {"Double Klondike Spider", 3, 1000000},
    {"Double Simon", 2, 1000000},
    {"Meadow", 1, 1000000},
    {"Pendulum", 1, 1000000},
    {"Spider Beige", 4, 1000000},
    {"Triple Beige", 4, 1000000},
};

void TestSolveTool::everyGameWinsThroughPlay_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("positions");
    for (const WinnableDeal& deal : kWinnable) {
        // The game's name is also the name of the row, so one game can be run alone; a second row
        // for a game would share that name.
        QTest::newRow(deal.game) << QString::fromUtf8(deal.game) << deal.number << deal.positions;
    }
}

// The solution of a deal of every game replays through `play` to a won game.
void TestSolveTool::everyGameWinsThroughPlay() {
    QFETCH(QString, game);
    QFETCH(int, number);
    QFETCH(int, positions);
    const QString n = QString::number(number);
    // The time limit of 600000 ms is ten minutes, meant to be far beyond what the positions need.
    // The positions then decide the result, and a slow machine gets the same one.
    const Run solved = Tool(Args(
        {S("solve"), game, n, S("--positions"), QString::number(positions), S("--budget-ms"), S("600000")}));
    QCOMPARE(solved.status, int{ToolExit::Ok});
    // Both values are filled in by one call, so a percent sign in the first could not be taken for
    // a placeholder of the second.
    QCOMPARE(solved.lines().value(0), QStringLiteral("# %1 %2: won").arg(game, n));
    const QJsonObject end = PlayToEnd(game, n, solved.out);
    QVERIFY2(end.value(S("Won")).toBool(), qPrintable(QStringLiteral("%1 %2 did not end won").arg(game, n)));
}

void TestSolveTool::lostAndUnknownPrintNoMoves() {
    // Beacon 3 has so few moves that the whole space is searched at once.
    Run run = Tool(Args({S("solve"), S("Beacon"), S("3"), S("--positions"), S("100000")}));
    // Lost and unknown share this status; only the first line of the output tells them apart.
    QCOMPARE(run.status, int{ToolExit::NoValue});
    QCOMPARE(run.lines().value(0), S("# Beacon 3: lost"));
    // The verdict and one more comment line. The line with the number of moves is missing, as
    // there is no solution.
    QCOMPARE(run.lines().size(), 2);

    // With 1000 positions the search gives up before it can decide this deal, so the answer is
    // "unknown" and not "lost".
    run = Tool(Args({S("solve"), S("Spider"), S("1"), S("--positions"), S("1000")}));
    QCOMPARE(run.status, int{ToolExit::NoValue});
    QCOMPARE(run.lines().value(0), S("# Spider 1: unknown"));
    QCOMPARE(run.lines().size(), 2);
}

void TestSolveTool::rangePrintsALinePerDealAndASummary() {
    const Run run = Tool(Args({S("solve"), S("Scorpion"), S("--from"), S("5"), S("--to"), S("10"),
                               S("--jobs"), S("2"), S("--positions"), S("3000")}));
    // A range ends with Ok whatever the verdicts are, unlike a single deal, where a lost one gives
    // NoValue.
    QCOMPARE(run.status, int{ToolExit::Ok});
    const QStringList lines = run.lines();
    QCOMPARE(lines.size(), 1 + 6 + 2);
    QCOMPARE(lines[0], S("# number verdict positions milliseconds peak-MB moves"));
    int won = 0;
    for (int i = 0; i < 6; ++i) {
        const QStringList fields = lines[1 + i].split(QLatin1Char(' '));
        QCOMPARE(fields.size(), 6);
        // Two jobs may finish their deals in any order, but the lines must come out by number.
        QCOMPARE(fields[0].toInt(), 5 + i);
        QVERIFY(QStringList({S("won"), S("lost"), S("unknown")}).contains(fields[1]));
        QVERIFY(fields[2].toLongLong() >= 1);
        // The number of moves is above zero exactly when the deal is won, so the column agrees
        // with the verdict.
        QCOMPARE(fields[5].toInt() > 0, fields[1] == S("won"));
        won += fields[1] == S("won") ? 1 : 0;
    }
    QVERIFY2(lines[7].startsWith(S("# Scorpion 5-10: 6 deals, won ")), qPrintable(lines[7]));
    // The share is worked out from the lines above and rounded to one decimal: 4 won of 6 gives
    // "won 66.7%". The last percent sign in the pattern is plain text.
    QVERIFY(lines[7].contains(QStringLiteral("won %1%").arg(QString::number(100.0 * won / 6, 'f', 1))));
    QVERIFY(lines[8].startsWith(S("# time median ")));
    QVERIFY(lines[8].contains(S("per thread")));
}

// The tests work on text alone, so no GUI application is created.
QTEST_GUILESS_MAIN(TestSolveTool)
#include "tst_solve_tool.moc"
