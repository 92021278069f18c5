/*
 * Runs the command-line tool's deal, play and replay commands in-process and checks what a calling
 * script would see: the exit status, the answer lines and the error text. Commands go in as
 * arguments plus a script on standard input, and the printed position comes back as one line of
 * JSON that is parsed and checked for lost or doubled cards. Where a test needs to know the cards
 * beforehand, it deals the same game and number directly with the engine. The statuses expected
 * here are 0 for a finished run, 2 for input that is refused and 3 for a save that failed.
 */
#include "ToolRunner.h"
#include "engine/Engine.h"
#include "platform/Random.h"
#include "rules/Catalogue.h"
#include "rules/GameTable.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <random>
#include <set>

namespace {
QStringList Strings(std::initializer_list<const char*> items) {
    QStringList list;
    for (const char* item : items) {
        list << QLatin1String(item);
    }
    return list;
}

// Text that does not parse gives an empty object rather than a failure here, so the caller's next
// check reports it; PositionFault, for example, then answers "0 cards".
QJsonObject Json(const QString& line) {
    QJsonParseError error{};
    const QJsonObject o = QJsonDocument::fromJson(line.toUtf8(), &error).object();
    return error.error == QJsonParseError::NoError ? o : QJsonObject{};
}

// Checks the printed position: every card listed once in PicID order, each at its own place.
QString PositionFault(const QJsonObject& o, int totalCards) {
    // The result is empty when the position is sound and otherwise names the first fault found,
    // which the tests hand to QVERIFY2 as the message.
    const QJsonArray cards = o.value(QStringLiteral("cards")).toArray();
    if (cards.size() != totalCards) {
        return QStringLiteral("%1 cards").arg(cards.size());
    }
    // A set keeps equal places once, so with 104 cards and two of them both at cell 0, pile 3,
    // position 5, only 103 places remain and the count below gives the clash away.
    std::set<std::array<int, 3>> places;
    for (int i = 0; i < cards.size(); ++i) {
        const QJsonObject c = cards[i].toObject();
        if (c.value(QStringLiteral("PicID")).toInt() != i) {
            return QStringLiteral("card %1 out of order").arg(i);
        }
        places.insert({c.value(QStringLiteral("Cell")).toInt(), c.value(QStringLiteral("Pile")).toInt(),
                       c.value(QStringLiteral("Pos")).toInt()});
    }
    if (int(places.size()) != totalCards) {
        return QStringLiteral("two cards share a place");
    }
    return {};
}

// The game as the tool deals it, to find moves for a script.
struct Dealt {
    // The definition has to be in the table before the deal, since the engine deals by it. The
    // number is a double because game numbers may have a fraction, such as 12.5.
    Dealt(const QString& name, double number) {
        LoadGameDefinition(games, name);
        engine.DealGame(number);
    }
    // Members are built in the order they are declared, so the table and the generator must stay
    // above the engine that is constructed from them.
    cGames games;
    RandomGenerator random;
    cEngine engine{games, random};
};
} // namespace

// Qt Test calls the private slots in turn and runs a test with a matching _data slot once for each
// row. Each test starts its own runs of the tool, so none depends on another having gone first.
class TestEngineTool : public QObject {
    Q_OBJECT
private slots:
    void dealPrintsThePosition();
    void dealArguments_data();
    void dealArguments();
    void playAnswersEachLine();
    void stockAndSlot();
    void malformedLineStops_data();
    void malformedLineStops();
    void everyGameCanBePlayed();
    void saveThenReplay();
    void aFailedSaveEndsWithAFailure();
    void replayRefusesABadFile();
};

void TestEngineTool::dealPrintsThePosition() {
    const Run run = Tool({QStringLiteral("deal"), QStringLiteral("Spider"), QStringLiteral("1")});
    QCOMPARE(run.status, 0);
    QVERIFY(run.err.isEmpty());
    // The position must be a single line ending in a newline, because scripts read the tool's
    // output line by line.
    QCOMPARE(run.out.count(QLatin1Char('\n')), 1);
    const QJsonObject o = Json(run.out);
    QCOMPARE(o.value(QStringLiteral("game")).toString(), QStringLiteral("Spider"));
    QCOMPARE(o.value(QStringLiteral("number")).toInt(), 1);
    QCOMPARE(o.value(QStringLiteral("GoalBase")).toInt(), 0);
    QCOMPARE(o.value(QStringLiteral("EmptyNum")).toInt(), -1);
    QCOMPARE(o.value(QStringLiteral("StockNum")).toInt(), 1);
    QVERIFY2(PositionFault(o, 104).isEmpty(), qPrintable(PositionFault(o, 104)));
    // Card object 103 lies at the bottom of pile 0, face down: the Six of suit group 6.
    const QJsonObject c = o.value(QStringLiteral("cards")).toArray()[103].toObject();
    // Num counts from zero, so the Six has Num 5.
    const QList<std::pair<const char*, int>> expected{{"Suit", 2}, {"Num", 5}, {"Suitpile", 6}, {"Cell", 0},
                                                      {"Pile", 0}, {"Pos", 0}, {"FaceMode", 1}};
    for (const auto& [key, value] : expected) {
        QCOMPARE(c.value(QLatin1String(key)).toInt(), value);
    }
    const QJsonArray markers = o.value(QStringLiteral("markers")).toArray();
    QCOMPARE(markers.size(), 19);
    // Whole objects are compared, so a key too many fails as well as a wrong value. The index also
    // pins the order of the list: the ten piles of cell 0 come before cell 1.
    QCOMPARE(markers[10].toObject(),
             (QJsonObject{
                 {QStringLiteral("Cell"), 1}, {QStringLiteral("Pile"), 0}, {QStringLiteral("Picture"), 15}}));
    // A game number typed with leading zeros is the same number and the same deal.
    const Run padded = Tool({QStringLiteral("deal"), QStringLiteral("Spider"), QStringLiteral("0001")});
    QCOMPARE(padded.out, run.out);
}

void TestEngineTool::dealArguments_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // Names are matched by exact case: "Spider" is a game and "spider" is not.
    QTest::newRow("unknown game") << QStringList{QStringLiteral("deal"), QStringLiteral("spider"),
                                                 QStringLiteral("1")}
                                  << "no game named";
    QTest::newRow("not a number") << QStringList{QStringLiteral("deal"), QStringLiteral("Spider"),
                                                 QStringLiteral("12a")}
                                  << "not a game number";
    QTest::newRow("negative") << QStringList{QStringLiteral("play"), QStringLiteral("Spider"),
                                             QStringLiteral("-5")}
                              << "not a game number";
    QTest::newRow("missing number") << QStringList{QStringLiteral("deal"), QStringLiteral("Spider")}
                                    << "usage";
    QTest::newRow("extra argument") << QStringList{QStringLiteral("play"), QStringLiteral("Spider"),
                                                   QStringLiteral("1"), QStringLiteral("2")}
                                    << "usage";
}

void TestEngineTool::dealArguments() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    // The script asks for a position, so if play wrongly accepted its arguments there would be
    // output; empty output shows that the arguments were refused before any line was run.
    const Run run = Tool(args, QStringLiteral("print\n"));
    QCOMPARE(run.status, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
}

void TestEngineTool::playAnswersEachLine() {
    // Find a legal tableau move of Spider 7 the way a player would: a top card one rank below
    // another pile's top card.
    Dealt d(QStringLiteral("Spider"), 7);
    QString move;
    for (int a = 0; a < 10 && move.isEmpty(); ++a) {
        for (int b = 0; b < 10 && move.isEmpty(); ++b) {
            const int from = d.engine.GetTopPicID(Area::Home, a);
            const int onto = d.engine.GetTopPicID(Area::Home, b);
            // Only the rank counts for the move, not the suit: a Five (Num 4) fits on a Six
            // because 4 + 1 = 5. Both loops end as soon as a move has been found.
            if (a != b && d.engine.Card(from).Num() + 1 == d.engine.Card(onto).Num()) {
                move = QStringLiteral("move 0 %1 %2 0 %3").arg(a).arg(d.engine.GetTop(Area::Home, a)).arg(b);
            }
        }
    }
    // With no move the script would hold a blank line in its place, which the tool skips, and all
    // the later answers would be compared one line off.
    QVERIFY(!move.isEmpty());
    // The second undo and the second redo run into the ends of the history and must answer
    // "nothing". So must the second "moveto 1", being there already, and "moveto 99", which lies
    // past the last step and is not cut down to it.
    const QString script =
        QStringLiteral("move 0 0 0 0 1\n") // a face-down card
        + move + QStringLiteral("\n") + QStringLiteral("undo\nundo\nredo\nredo\n") +
        QStringLiteral("  \n") // blank lines are skipped
        + QStringLiteral("stock\nundoall\nredoall\nmoveto 1\nmoveto 1\nmoveto 99\nautoplay 0\n") +
        QStringLiteral("move 1 0 0 0 0\nmove 3 9 0 0 0\nprint\n");
    const Run run = Tool({QStringLiteral("play"), QStringLiteral("Spider"), QStringLiteral("7")}, script);
    QCOMPARE(run.status, 0);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    const QStringList lines = run.lines();
    // One answer for each command that is not blank: fifteen here, then the line from print,
    // sixteen in all. mid() and value() accept a list that is too short, so missing answers show
    // up as a failed comparison and not as a crash.
    QCOMPARE(lines.mid(0, 15),
             Strings({"refused", "moved", "done", "nothing", "done", "nothing", "done", "done", "done",
                      "done", "nothing", "nothing", "done", "moved", "refused"}));
    // A press on a stock card deals, like the "stock" command.
    const QJsonObject o = Json(lines.value(15));
    QVERIFY2(PositionFault(o, 104).isEmpty(), qPrintable(PositionFault(o, 104)));
    // "moveto 1" left the game just after the tableau move. The press on the stock then adds ten
    // steps, one for each pile, so 1 + 10 = 11, and with nothing left to redo the top is the same.
    QCOMPARE(o.value(QStringLiteral("TransID")).toInt(), 11);
    QCOMPARE(o.value(QStringLiteral("TransTop")).toInt(), 11);
    QCOMPARE(o.value(QStringLiteral("TotalGoalCards")).toInt(), 0);
    QCOMPARE(o.value(QStringLiteral("RedealsComp")).toInt(), 0);
    QCOMPARE(o.value(QStringLiteral("Won")).toBool(), false);
    QCOMPARE(lines.size(), 16);
}

void TestEngineTool::stockAndSlot() {
    // Simple Simon deals its whole stock; Open Spider's stock is dragged from, never pressed.
    for (const char* game : {"Simple Simon", "Open Spider"}) {
        const Run run = Tool({QStringLiteral("play"), QLatin1String(game), QStringLiteral("3")},
                             QStringLiteral("stock\nslot\n"));
        QCOMPARE(run.status, 0);
        QCOMPARE(run.lines(), Strings({"refused", "refused"}));
    }
    // Klondike Spider turns the top card onto the waste; the slot is covered while cards remain.
    const Run run = Tool({QStringLiteral("play"), QStringLiteral("Klondike Spider"), QStringLiteral("3")},
                         QStringLiteral("stock\nslot\nprint\n"));
    const QStringList lines = run.lines();
    QCOMPARE(lines.mid(0, 2), Strings({"done", "refused"}));
    const QJsonArray cards = Json(lines.value(2)).value(QStringLiteral("cards")).toArray();
    int waste = 0;
    for (const QJsonValue& c : cards) {
        // Exactly one card on the waste shows both that the stock turned one card and that the
        // refused slot command dealt nothing more.
        waste += c.toObject().value(QStringLiteral("Cell")).toInt() == Area::Waste ? 1 : 0;
    }
    QCOMPARE(waste, 1);
}

void TestEngineTool::malformedLineStops_data() {
    QTest::addColumn<QString>("line");
    QTest::newRow("unknown command") << "jump";
    QTest::newRow("too few numbers") << "move 1 2";
    QTest::newRow("not numbers") << "move a b c d e";
    QTest::newRow("option value") << "autoplay 2";
    QTest::newRow("argument to a bare command") << "undo 1";
    QTest::newRow("missing target") << "moveto";
    QTest::newRow("fraction") << "moveto 1.5";
}

void TestEngineTool::malformedLineStops() {
    QFETCH(QString, line);
    // The good first line is carried out and its answer stays. The bad second line ends the run,
    // so undo and print leave no answers, and the error names the line, counted from 1.
    const Run run = Tool({QStringLiteral("play"), QStringLiteral("Spider"), QStringLiteral("1")},
                         QStringLiteral("stock\n") + line + QStringLiteral("\nundo\nprint\n"));
    QCOMPARE(run.status, 2);
    QCOMPARE(run.lines(), QStringList{QStringLiteral("done")});
    QVERIFY2(run.err.contains(QStringLiteral("line 2")), qPrintable(run.err));
}

// Every game deals for any number and takes a random mix of commands, answering every line and
// keeping every card in one place.
void TestEngineTool::everyGameCanBePlayed() {
    // The fixed seed gives the same scripts on every run, so a failure can be repeated. Another
    // standard library may draw other numbers from the same seed, as the distribution's method is
    // left to it.
    std::mt19937 rng(20240611);
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    // The last two are a fraction and 2 to the power of 32, one more than a 32-bit number can
    // hold. The games take the four in rotation, so each game is dealt with one of them.
    const QStringList numbers{QStringLiteral("1"), QStringLiteral("999999"), QStringLiteral("12.5"),
                              QStringLiteral("4294967296")};
    int game = 0;
    for (const CatalogueEntry& entry : CatalogueGames()) {
        const QString name = QLatin1String(entry.name);
        const QString number = numbers[game++ % numbers.size()];
        QString script;
        for (int i = 0; i < 60; ++i) {
            // Four of the eight values, 4 to 7, reach the default case, so about half of the
            // commands are moves.
            switch (pick(0, 7)) {
            case 0:
                script += QStringLiteral("stock\n");
                break;
            case 1:
                script += QStringLiteral("undo\n");
                break;
            case 2:
                script += QStringLiteral("redo\n");
                break;
            case 3:
                script += QStringLiteral("moveto %1\n").arg(pick(0, 5));
                break;
            default:
                // The places are drawn without looking at the game, so many moves name a spot with
                // no card. The tool has to answer those with "refused" and go on to the next line.
                script += QStringLiteral("move %1 %2 %3 %4 %5\n")
                              .arg(pick(0, 4))
                              .arg(pick(0, 9))
                              .arg(pick(0, 12))
                              .arg(QList<int>{0, 3, 4}[pick(0, 2)])
                              .arg(pick(0, 9));
            }
        }
        // The random undos may leave the game anywhere in its history. Finishing with redoall
        // brings it to the end, which is why TransID must equal TransTop below.
        script += QStringLiteral("slot\nundoall\nredoall\nprint\n");
        const Run run = Tool({QStringLiteral("play"), name, number}, script);
        QVERIFY2(run.status == 0, qPrintable(name + QLatin1Char(' ') + run.err));
        const QStringList lines = run.lines();
        // Sixty random commands and slot, undoall and redoall make 63 answers; the position is the
        // 64th line.
        QCOMPARE(lines.size(), 64);
        for (int i = 0; i < 63; ++i) {
            QVERIFY2(Strings({"moved", "refused", "done", "nothing"}).contains(lines[i]),
                     qPrintable(name + QStringLiteral(": ") + lines[i]));
        }
        const QJsonObject o = Json(lines.last());
        // Dealt again only to learn how many cards this game has, since the games differ in that.
        Dealt d(name, number.toDouble());
        const QString fault = PositionFault(o, d.engine.TotalCards());
        QVERIFY2(fault.isEmpty(), qPrintable(name + QStringLiteral(": ") + fault));
        QCOMPARE(o.value(QStringLiteral("TransID")).toInt(), o.value(QStringLiteral("TransTop")).toInt());
    }
}

void TestEngineTool::saveThenReplay() {
    QTemporaryDir dir;
    // The space in the name checks that save takes the rest of its line as the path.
    const QString file = dir.filePath(QStringLiteral("my game.qx0"));
    const Run run = Tool({QStringLiteral("play"), QStringLiteral("Spider Two Suit"), QStringLiteral("4711")},
                         QStringLiteral("move 0 0 4 0 5\nstock\nundo\nsave %1\nprint\n").arg(file));
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.value(3), QStringLiteral("saved"));
    // The replay reaches the saved position; the undone stock deal was not saved.
    QJsonObject expected = Json(lines.value(4));
    // The position was printed while the undone stock deal could still be redone, so its TransTop
    // counts those steps. The replayed game has only the one move, and every other value must
    // agree.
    expected.insert(QStringLiteral("TransTop"), 1);
    const Run replay = Tool({QStringLiteral("replay"), file});
    QCOMPARE(replay.status, 0);
    QCOMPARE(Json(replay.out), expected);
    // One step also proves that the opening move was accepted; had it been refused, undoing the
    // stock deal would have left none.
    QCOMPARE(Json(replay.out).value(QStringLiteral("TransID")).toInt(), 1);
}

// A save the disk refuses is reported where it happens and in the exit status, so a script knows;
// the other commands still run.
void TestEngineTool::aFailedSaveEndsWithAFailure() {
    QTemporaryDir dir;
    // A folder that already bears the file's name makes the save fail without relying on access
    // rights.
    const QString folder = dir.filePath(QStringLiteral("in the way.qx0"));
    QVERIFY(QDir().mkpath(folder));
    const QString good = dir.filePath(QStringLiteral("good.qx0"));
    // Both paths are filled in by one call to arg(), so a percent sign in the first path cannot be
    // taken for the second's place marker.
    const Run run = Tool({QStringLiteral("play"), QStringLiteral("Spider"), QStringLiteral("1")},
                         QStringLiteral("save %1\nstock\nsave %2\n").arg(folder, good));
    QCOMPARE(run.status, 3);
    QCOMPARE(run.lines(),
             QStringList({QStringLiteral("failed"), QStringLiteral("done"), QStringLiteral("saved")}));
    QVERIFY2(run.err.contains(QStringLiteral("cannot save")), qPrintable(run.err));
    // Replaying the second file shows that the save after the failed one wrote a complete game.
    QCOMPARE(Tool({QStringLiteral("replay"), good}).status, 0);
}

void TestEngineTool::replayRefusesABadFile() {
    for (const char* name :
         {"not-replayable.qx0", "unknown-game.qx0", "no-such-file.qx0", "renumbered.qx0", "cut-short.qx0"}) {
        // SILKROW_TEST_DATA must be defined by the build as a string literal, because it is joined
        // to the text after it at compile time.
        const Run run = Tool(
            {QStringLiteral("replay"), QStringLiteral(SILKROW_TEST_DATA "/saved/") + QLatin1String(name)});
        QCOMPARE(run.status, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.contains(QStringLiteral("cannot replay")), qPrintable(run.err));
    }
    // Leaving out the file name ends with the same status as a file that cannot be replayed.
    QCOMPARE(Tool({QStringLiteral("replay")}).status, 2);
}

// The tool needs no windows, so a main without the GUI is enough. The moc file is included below
// because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_GUILESS_MAIN(TestEngineTool)
#include "tst_engine_tool.moc"
