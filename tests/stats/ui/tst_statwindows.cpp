/*
 * Drives the statistics windows as a player would and compares what their lists, labels and charts
 * show. A test writes score lines to the fixture's temporary folder, opens a window on the
 * fixture's context and, where the window reads records, waits until they are loaded before it
 * looks at anything. Widgets are found by object name, selectors are changed directly, and prompts
 * are answered from a script, so no dialog waits for a person. The later tests use a chart widget
 * alone, or check a file that cannot be read and a window closed in mid-read.
 */
#include "StatsWindowFixture.h"
#include "stats/ui/LogModel.h"
#include "stats/ui/StatChart.h"
#include "stats/ui/frmGameStat.h"
#include "stats/ui/frmHighScore.h"
#include "stats/ui/frmLogStat.h"
#include "stats/ui/frmSesStat.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCharts/QValueAxis>
#include <cmath>

namespace {

QString S(const char* text) {
    return QString::fromUtf8(text);
}

QStringList L(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts) {
        list << S(text);
    }
    return list;
}

QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) {
        items << box->itemText(i);
    }
    return items;
}

QStringList Tabs(const QTabWidget* tabs) {
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i) {
        titles << tabs->tabText(i);
    }
    return titles;
}

// Finds a widget at any depth by its object name. A missing one aborts the whole run with its name
// in the message, so callers use the result without a check, and renaming a widget in a window
// means renaming it here.
template <typename T> T* Child(const QWidget& window, const char* name) {
    T* child = window.findChild<T*>(QLatin1String(name));
    if (child == nullptr) {
        qFatal("no %s", name);
    }
    return child;
}

QString Text(const QWidget& window, const char* label) {
    return Child<QLabel>(window, label)->text();
}

// The line an empty list shows in its middle; empty while the list has rows.
QString EmptyNote(const QTreeView* list) {
    // The note is a child of the list's viewport. The test is for isHidden and not isVisible,
    // because most checks look at windows that were not shown, where isVisible would be false for
    // every child.
    const auto* note = list->viewport()->findChild<QLabel*>(QStringLiteral("emptyNote"));
    return note != nullptr && !note->isHidden() ? note->text() : QString();
}

// A game in play whose figures the test sets.
struct FakeGame : RunningGame {
    RunningGameInfo info;
    // Reads the figures at the moment of the call, so a test can change info between two ticks and
    // the window sees the change.
    RunningGameInfo Current() const override { return info; }
};

// Has to be the date of the fixture's clock, which stands at noon that day. The windows count
// their periods from that clock, so a different date here would shift the records out of the
// expected rows.
const QDate kToday(2024, 3, 5);

} // namespace

class TestStatWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::system()); }
    void highScoreLists();
    void withoutRecordsTheSelectorsAreStillFilled();
    void logFilters_data();
    void logFilters();
    void logSortsByValue();
    void logSortsUndatedRecordsFirst();
    void gameStatistics();
    void longPlayerNamesShowWhole();
    void exportKeepsTheWindowsFiguresAndClearEmptiesThem();
    void sessionStatistics();
    void sessionWithoutAGame();
    void chartsAreSavedAsPictures();
    void countAxesReadAsWholeNumbers_data();
    void countAxesReadAsWholeNumbers();
    void timesHaveTheirOwnAxisWithTheSameZero();
    void aBadFileAmongGoodOnes();
    void closingWhileReading();
};

void TestStatWindows::highScoreLists() {
    StatsWindowFixture f;
    using F = StatsWindowFixture;
    // Six records that separate the rules: two scores of 500 for a tie, a won game with score 0, a
    // lost one below zero, and a lost one with a positive score. The numbers after the game are
    // its number, seconds, moves and score.
    f.Lines("Ann", F::Line(kToday, "Spider", 1, 300, 120, 500, true) +
                       F::Line(kToday, "Scorpion", 2, 200, 80, 0, true) +
                       F::Line(kToday, "Scorpion", 3, 100, 80, -20, false) +
                       F::Line(kToday, "Scorpion", 4, 400, 80, 700, true));
    f.Lines("Bob", F::Line(kToday.addDays(-1), "Scorpion", 5, 90, 150, 500, true) +
                       F::Line(kToday, "Spider", 6, 1000, 300, 20, false));
    frmHighScore window(f.Context(S("Scorpion")));
    QCOMPARE(window.windowTitle(), S("High Score"));
    // The constructor returns before the records are read, so the lists may be checked only after
    // this.
    QVERIFY(StatsWindowFixture::WaitLoaded(window));
    QCOMPARE(f.sounds.events, L({"HighScore"}));
    QCOMPARE(Tabs(Child<QTabWidget>(window, "SSTab1")),
             L({"Top Score", "Game-wise", "Player-wise", "Finished Games"}));

    const auto* top = Child<QTreeView>(window, "lvTop");
    QCOMPARE(Headers(top), L({"Game", "Player", "Score", "Time", "Moves", "Status", "Date", "Game No."}));
    // Positive scores only, the highest first; of equal scores the later-loaded first.
    QCOMPARE(Rows(top),
             L({"Scorpion|Ann|700|0:06:40|80|Won|3/5/24|4", "Scorpion|Bob|500|0:01:30|150|Won|3/4/24|5",
                "Spider|Ann|500|0:05:00|120|Won|3/5/24|1", "Spider|Bob|20|0:16:40|300|Lost|3/5/24|6"}));
    QCOMPARE(EmptyNote(top), QString());
    // Figures and their headings on the right, as in the log.
    QCOMPARE(Alignments(top, 0), S("LLRRRLLL"));
    QCOMPARE(Alignments(top, -1), S("LLRRRLLL"));
    // Column 2 is the score, which ranks this list. Its cells stand out in bold and dark red; the
    // player's name beside it stays plain.
    const QModelIndex rank = top->model()->index(0, 2);
    QVERIFY(rank.data(Qt::FontRole).value<QFont>().bold());
    QCOMPARE(rank.data(Qt::ForegroundRole).value<QColor>(), QColor(128, 0, 0));
    QVERIFY(!top->model()->index(0, 1).data(Qt::FontRole).value<QFont>().bold());

    auto* games = Child<QComboBox>(window, "imcGames");
    // The selector holds the whole game catalogue, not just the games with records. The catalogue
    // counts from 1 and the box from 0, so game 1 is item 0.
    QCOMPARE(games->count(), 62);
    QCOMPARE(games->itemText(0), f.data.GetGName(1));
    QCOMPARE(games->currentText(), S("Scorpion")); // the game in play
    const auto* gameList = Child<QTreeView>(window, "lvGames");
    // Scorpion has four records above, but those with 0 and -20 do not rank, so Ann's 700 and
    // Bob's 500 are left. Column 0 is the rank.
    QCOMPARE(Column(gameList, 0), L({"1", "2"}));
    QCOMPARE(Column(gameList, 1), L({"Ann", "Bob"}));
    // Changing the selector refills the list at once from the loaded records, with no second wait.
    games->setCurrentIndex(games->findText(S("Spider")));
    QCOMPARE(Column(gameList, 2), L({"500", "20"}));
    QCOMPARE(EmptyNote(gameList), QString());
    games->setCurrentIndex(games->findText(S("Beetle"))); // never played
    QCOMPARE(gameList->model()->rowCount(), 0);
    QCOMPARE(EmptyNote(gameList), S("No game with a score above 0 yet."));

    auto* players = Child<QComboBox>(window, "imcPlayer");
    QCOMPARE(Items(players), L({"Ann", "Bob"}));
    QCOMPARE(players->currentText(), S("Ann"));
    const auto* playerList = Child<QTreeView>(window, "lvPlayer");
    QCOMPARE(Headers(playerList).at(1), S("Game"));
    QCOMPARE(Column(playerList, 2), L({"700", "500"}));
    // Bob's list has his 500 in Scorpion before his 20 in Spider; the lost game counts because its
    // score is above 0.
    players->setCurrentIndex(1);
    QCOMPARE(Column(playerList, 1), L({"Scorpion", "Spider"}));

    auto* fin = Child<QComboBox>(window, "imcFin");
    QCOMPARE(Items(fin), L({"Score", "Moves", "Time"}));
    const auto* finList = Child<QTreeView>(window, "lvFin");
    QCOMPARE(Column(finList, 3), L({"700", "500", "500"})); // won games with a score, the highest first
    fin->setCurrentIndex(1);
    // Fewest moves first; of the two with 80 moves the later-loaded first.
    QCOMPARE(Column(finList, 0), L({"1", "2", "3", "4"}));
    QCOMPARE(Column(finList, 5), L({"80", "80", "120", "150"}));
    // Ranked by moves the won game with score 0 belongs to the list as well, so there are four
    // rows where the ranking by score had three.
    QCOMPARE(Column(finList, 3), L({"700", "0", "500", "500"}));
    // The emphasis moves with the ranking: now the moves cell is bold and the score cell is plain.
    QVERIFY(finList->model()->index(0, 5).data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(!finList->model()->index(0, 3).data(Qt::FontRole).value<QFont>().bold());
    fin->setCurrentIndex(2);
    // Shortest first: 90, 200, 300 and 400 seconds.
    QCOMPARE(Column(finList, 4), L({"0:01:30", "0:03:20", "0:05:00", "0:06:40"}));

    QCOMPARE(f.score.ScoreTop(), 6);
    // The records are given up when the window closes, not when it is destroyed: the window object
    // still exists at the next line.
    window.done(0);
    QCOMPARE(f.score.ScoreTop(), 0); // closing lets go of the records
}

// Opens three windows on an empty store. Selectors take their items from the catalogue and the
// player names in the preferences, so they have to be full although nothing was ever played.
void TestStatWindows::withoutRecordsTheSelectorsAreStillFilled() {
    StatsWindowFixture f;
    frmHighScore high(f.Context());
    QVERIFY(StatsWindowFixture::WaitLoaded(high));
    QCOMPARE(Child<QTreeView>(high, "lvTop")->model()->rowCount(), 0);
    QCOMPARE(Child<QTreeView>(high, "lvFin")->model()->rowCount(), 0);
    QCOMPARE(Child<QComboBox>(high, "imcGames")->count(), 62);
    QCOMPARE(Child<QComboBox>(high, "imcGames")->currentIndex(), 0); // no game in play: the first
    QCOMPARE(Child<QComboBox>(high, "imcFin")->count(), 3);
    QCOMPARE(EmptyNote(Child<QTreeView>(high, "lvTop")), S("No game with a score above 0 yet."));
    QCOMPARE(EmptyNote(Child<QTreeView>(high, "lvFin")), S("No won game with a score above 0 yet."));
    // Ranked by time, a won game needs no positive score to appear, so the note of the empty list
    // drops that condition.
    Child<QComboBox>(high, "imcFin")->setCurrentText(S("Time"));
    QCOMPARE(EmptyNote(Child<QTreeView>(high, "lvFin")), S("No game won yet."));

    frmLogStat log(f.Context());
    QVERIFY(StatsWindowFixture::WaitLoaded(log));
    QCOMPARE(Child<QTableView>(log, "lvLog")->model()->rowCount(), 0);
    QCOMPARE(Items(Child<QComboBox>(log, "imcPlayer")), L({"All Players", "Ann", "Bob"}));
    // The 62 games of the catalogue and one item for all of them.
    QCOMPARE(Child<QComboBox>(log, "imcGames")->count(), 63);
    QCOMPARE(Child<QComboBox>(log, "imcDate")->currentText(), S("Show All"));

    frmGameStat stats(f.Context());
    QVERIFY(StatsWindowFixture::WaitLoaded(stats));
    const auto* general = Child<QListView>(stats, "lvGeneral");
    QCOMPARE(general->model()->index(12, 0).data().toString(), S("Winning Percentage : 0%"));
    QCOMPARE(general->model()->index(5, 0).data().toString(), S("Total Time : 0:00:00"));
    // This list has a row for every catalogue game, played or not, so it is not empty even without
    // records.
    QCOMPARE(Child<QTreeView>(stats, "lvGames")->model()->rowCount(), 62);
    QCOMPARE(Child<StatChart>(stats, "chGen")->Table().columns, L({"Won : 0", "Lost : 0"}));
    // The empty pie says what it waits for: a game played now counts once it is over.
    QCOMPARE(Child<StatChart>(stats, "chGen")->chart()->title(), S("No games finished yet"));
}

void TestStatWindows::logFilters_data() {
    QTest::addColumn<QString>("player");
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QStringList>("shown"); // game numbers, in load order
    // Numbers: the days before today (100 for the record dated after today, 200 for a date that
    // does not read).
    const QStringList all = L({"0", "3", "4", "30", "31", "95", "96", "100", "200", "1"});
    // Ann's file is loaded before Bob's, which puts his game number 1 at the end. The records
    // numbered 100 and 200 appear only without a period, since a period ends today and needs a
    // date that reads.
    QTest::newRow("Show All") << S("All Players") << S("All Games") << S("Show All") << all;
    QTest::newRow("Show Today") << S("All Players") << S("All Games") << S("Show Today") << L({"0", "1"});
    QTest::newRow("Last 3 Days") << S("All Players") << S("All Games") << S("Last 3 Days")
                                 << L({"0", "3", "1"});
    // The first day of a period belongs to it: the record 30 days back is shown and the one 31
    // days back is not.
    QTest::newRow("Last 30 Days") << S("All Players") << S("All Games") << S("Last 30 Days")
                                  << L({"0", "3", "4", "30", "1"});
    // This month and the three before it: from the first of December (95 days back).
    QTest::newRow("Last 3 Months") << S("All Players") << S("All Games") << S("Last 3 Months")
                                   << L({"0", "3", "4", "30", "31", "95", "1"});
    QTest::newRow("one player") << S("Bob") << S("All Games") << S("Show All") << L({"1"});
    // The name must match as a whole. Records of "Spider" stay out although the chosen name
    // contains it, which leaves Ann's number 4 and Bob's number 1.
    QTest::newRow("one game") << S("All Players") << S("Fan Spider") << S("Show All") << L({"4", "1"});
    // Cy is known to the preferences but has no score file, so the choice exists and yields an
    // empty list.
    QTest::newRow("a player without records") << S("Cy") << S("All Games") << S("Show All") << QStringList();
}

void TestStatWindows::logFilters() {
    QFETCH(QString, player);
    QFETCH(QString, game);
    QFETCH(QString, period);
    QFETCH(QStringList, shown);
    StatsWindowFixture f;
    f.preferences->SetPlayer(3, S("Cy"));
    QByteArray ann;
    // The game number is the number of days back, so the numbers shown tell directly which dates
    // passed the filter.
    for (int before : {0, 3, 4, 30, 31, 95, 96}) {
        ann += StatsWindowFixture::Line(kToday.addDays(-before), before == 4 ? "Fan Spider" : "Spider",
                                        before, 60, 10, 5, false);
    }
    ann += StatsWindowFixture::Line(kToday.addDays(1), "Spider", 100, 60, 10, 5, false);
    // Written by hand, since the fixture's Line can format only a real date. The record must be
    // kept, with its text in place of a date.
    ann += "\"some day\",\"Spider\",200,60,10,5,0\r\n";
    f.Lines("Ann", ann);
    f.Lines("Bob", StatsWindowFixture::Line(kToday, "Fan Spider", 1, 60, 10, 5, true));

    frmLogStat window(f.Context());
    QCOMPARE(window.windowTitle(), S("Log Statistics"));
    QVERIFY(StatsWindowFixture::WaitLoaded(window));
    QCOMPARE(f.sounds.events, L({"LogStat"}));
    const auto* list = Child<QTableView>(window, "lvLog");
    QCOMPARE(Headers(list), L({"Date", "Player", "Game", "Score", "Time", "Moves", "Status", "Game Number"}));
    QCOMPARE(Rows(list).first(), S("3/5/24|Ann|Spider|5|0:01:00|10|Lost|0"));
    // Row 8 comes after Ann's seven dated records and the one from tomorrow. The unreadable date
    // is shown as it stands in the file.
    QCOMPARE(Rows(list).at(8), S("some day|Ann|Spider|5|0:01:00|10|Lost|200"));
    QCOMPARE(Alignments(list, 0), S("LLLRRRLL"));
    QCOMPARE(Alignments(list, -1), S("LLLRRRLL"));
    // The three filters work together, and each change acts on the list at once. The check below
    // sees the result after the last of them.
    Child<QComboBox>(window, "imcPlayer")->setCurrentText(player);
    Child<QComboBox>(window, "imcGames")->setCurrentText(game);
    Child<QComboBox>(window, "imcDate")->setCurrentText(period);
    QCOMPARE(Column(list, 7), shown);
    // Back to everyone and every game.
    Child<QComboBox>(window, "imcPlayer")->setCurrentIndex(0);
    Child<QComboBox>(window, "imcGames")->setCurrentIndex(0);
    Child<QComboBox>(window, "imcDate")->setCurrentText(S("Show All"));
    // Seven dated records, one from tomorrow, one without a readable date and Bob's one make 10,
    // so no filter has dropped a record for good.
    QCOMPARE(list->model()->rowCount(), 10);
}

void TestStatWindows::logSortsByValue() {
    StatsWindowFixture f;
    QByteArray lines;
    // The game number is the score plus 20: 29, 0, 120 and 20. The remainder keeps the sign of the
    // dividend, so the scores 9 and 100 go two days back, -20 goes six days ahead and 0 stays
    // today. That gives dates in another order than scores and numbers.
    for (int points : {9, -20, 100, 0}) {
        lines += StatsWindowFixture::Line(kToday.addDays(-points % 7), "Spider", points + 20, 60, 10, points,
                                          false);
    }
    f.Lines("Ann", lines);
    f.Lines("Bob", StatsWindowFixture::Line(kToday, "Spider", 7, 60, 10, 9, false));
    frmLogStat window(f.Context());
    QVERIFY(StatsWindowFixture::WaitLoaded(window));
    auto* list = Child<QTableView>(window, "lvLog");
    QCOMPARE(Column(list, 3), L({"9", "-20", "100", "0", "9"})); // load order until a heading is clicked
    // Sorted as numbers. As text, 100 would come before 9.
    list->sortByColumn(3, Qt::AscendingOrder);
    QCOMPARE(Column(list, 3), L({"-20", "0", "9", "9", "100"}));
    // Equal scores keep their load order either way round.
    list->sortByColumn(3, Qt::DescendingOrder);
    // Numbers 29 and 7 both scored 9, and 29 was loaded first. Reversing an ascending result would
    // put 7 ahead of it, so descending order needs a stable sort of its own.
    QCOMPARE(Column(list, 7), L({"120", "29", "7", "20", "0"}));
    list->sortByColumn(7, Qt::DescendingOrder);
    QCOMPARE(Column(list, 7), L({"120", "29", "20", "7", "0"}));
    // A filter keeps the order chosen, and so does lifting it again.
    Child<QComboBox>(window, "imcPlayer")->setCurrentText(S("Ann"));
    // Only Bob's number 7 drops out; the others keep their descending order although the filter
    // was changed after the sort.
    QCOMPARE(Column(list, 7), L({"120", "29", "20", "0"}));
    Child<QComboBox>(window, "imcPlayer")->setCurrentIndex(0);
    QCOMPARE(Column(list, 7), L({"120", "29", "20", "7", "0"}));
    list->sortByColumn(1, Qt::DescendingOrder);
    QCOMPARE(Column(list, 1), L({"Bob", "Ann", "Ann", "Ann", "Ann"}));
    // By the clock, one day's records in load order.
    list->sortByColumn(0, Qt::AscendingOrder);
    // Numbers 29 and 120 are from March 3, 20 and 7 from March 5, and 0 from March 11. Sorting the
    // shown texts would put 3/11/24 first.
    QCOMPARE(Column(list, 7), L({"29", "120", "20", "7", "0"}));
    list->sortByColumn(0, Qt::DescendingOrder);
    QCOMPARE(Column(list, 7), L({"0", "20", "7", "29", "120"}));
}

void TestStatWindows::logSortsUndatedRecordsFirst() {
    StatsWindowFixture f;
    f.Lines("Ann", StatsWindowFixture::Line(kToday, "Spider", 1, 60, 10, 5, false) +
                       "\"some day\",\"Spider\",2,60,10,5,0\r\n" +
                       StatsWindowFixture::Line(kToday.addDays(-1), "Spider", 3, 60, 10, 5, false));
    frmLogStat window(f.Context());
    QVERIFY(StatsWindowFixture::WaitLoaded(window));
    auto* list = Child<QTableView>(window, "lvLog");
    list->sortByColumn(0, Qt::AscendingOrder);
    // A date that does not read counts as earlier than any real one, so it leads here and comes
    // last in descending order.
    QCOMPARE(Column(list, 7), L({"2", "3", "1"}));
    list->sortByColumn(0, Qt::DescendingOrder);
    QCOMPARE(Column(list, 7), L({"1", "3", "2"}));
}

void TestStatWindows::gameStatistics() {
    StatsWindowFixture f;
    using F = StatsWindowFixture;
    QByteArray ann;
    for (int i = 0; i < 70; ++i) {
        // Spread over today and the two days before: 24 records fall on today and 23 on each of
        // the others. Scores run from -10 to 59, and only the first game is won.
        ann += F::Line(kToday.addDays(-(i % 3)), "Spider", i, 100 + i, 50, i - 10, i == 0);
    }
    f.Lines("Ann", ann);
    f.Lines("Bob", F::Line(kToday, "Scorpion", 1, 300, 90, 40, true) +
                       F::Line(kToday, "Scorpion", 2, 300, 90, 40, false) +
                       F::Line(kToday.addYears(-3), "Scorpion", 3, 300, 90, -100, false));
    frmGameStat window(f.Context(S("Scorpion")));
    QCOMPARE(window.windowTitle(), S("Game Statistics"));
    QVERIFY(StatsWindowFixture::WaitLoaded(window));
    QCOMPARE(f.sounds.events, L({"GameStat"}));
    QCOMPARE(Tabs(Child<QTabWidget>(window, "SSTab1")),
             L({"General Summary", "Game-wise", "Date-wise", "Player-wise"}));
    QCOMPARE(Child<QTabWidget>(window, "SSTab1")->currentIndex(), 0);

    const QAbstractItemModel* general = Child<QListView>(window, "lvGeneral")->model();
    QCOMPARE(general->rowCount(), 13);
    QCOMPARE(general->index(0, 0).data().toString(), S("Games Played : 73"));
    // 2 won of 73 is 2.7397%, rounded to two places.
    QCOMPARE(general->index(12, 0).data().toString(), S("Winning Percentage : 2.74%"));
    QCOMPARE(Child<StatChart>(window, "chGen")->Table().columns, L({"Won : 2", "Lost : 71"}));
    QVERIFY(Child<StatChart>(window, "chGen")->IsPie());
    QCOMPARE(Child<StatChart>(window, "chGen1")->Table().columns, L({"Score", "Moves", "Time"}));

    // Game-wise: every catalogue game, the game in play charted; 1 won of 3 is 33.33%.
    const auto* games = Child<QTreeView>(window, "lvGames");
    QCOMPARE(Headers(games), L({"Game", "Played", "Won", "Lost", "Time", "Moves", "Score", "Perc"}));
    // The row is looked up by name, so the test does not depend on where the catalogue puts the
    // game.
    const int scorpion = static_cast<int>(Column(games, 0).indexOf(S("Scorpion")));
    // Three games of 300 seconds and 90 moves make 0:15:00 and 270. The scores 40, 40 and -100 sum
    // to -20, which the list shows with its sign.
    QCOMPARE(Rows(games).at(scorpion), S("Scorpion|3|1|2|0:15:00|270|-20|33.33%"));
    QCOMPARE(Alignments(games, scorpion), S("LRRRRRRR"));
    QCOMPARE(Rows(games).at(Column(games, 0).indexOf(S("Fan Spider"))), S("Fan Spider|0|0|0|0:00:00|0|0|0%"));
    QCOMPARE(Child<QComboBox>(window, "imcGames")->currentText(), S("Scorpion"));
    QCOMPARE(Child<StatChart>(window, "chGames")->Table().columns, L({"Won : 1", "Lost : 2"}));
    Child<QComboBox>(window, "imcGames")->setCurrentText(S("Spider"));
    const ChartTable records = Child<StatChart>(window, "chGames1")->Table();
    QCOMPARE(records.rows.size(), 50); // the first 50 of its 70 records
    // Each row is score, moves and seconds. The first record has -10, 50 and 100; the fiftieth,
    // counted from 0 as 49, has 39, 50 and 149.
    QCOMPARE(records.values.first(), QList<double>({-10, 50, 100}));
    QCOMPARE(records.values.last(), QList<double>({39, 50, 149}));

    // Date-wise: five days, the oldest four days before today.
    const auto* dates = Child<QTreeView>(window, "lvDate");
    QCOMPARE(Headers(dates), L({"Day", "Played", "Won"}));
    // The narrow list shows its three columns whole, with no scroll bar across.
    Child<QTabWidget>(window, "SSTab1")->setCurrentIndex(2);
    // Column widths are settled when the window is laid out on the screen with this tab in front,
    // so both steps come before the measurements.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(dates->header()->length() <= dates->viewport()->width());
    // Fitting into the viewport is not enough, as a column could have been squeezed for it. The
    // last one must also be as wide as its heading asks for.
    QVERIFY(dates->header()->sectionSize(2) >= dates->header()->sectionSizeHint(2));
    // Today has 24 of Ann's games and two of Bob's, with one win each. Bob's third game is three
    // years old and in none of these rows.
    QCOMPARE(Rows(dates), L({"Mar 01|0|0", "Mar 02|0|0", "Mar 03|23|0", "Mar 04|23|0", "Mar 05|26|2"}));
    QCOMPARE(Child<StatChart>(window, "chDate")->Table().rows.size(), 5);
    QCOMPARE(Child<StatChart>(window, "chDate1")->Table().columns, L({"Score", "Moves", "Time"}));
    Child<QComboBox>(window, "imcDate")->setCurrentText(S("Last 5 Years"));
    QCOMPARE(Headers(dates).first(), S("Year"));
    QCOMPARE(Column(dates, 0), L({"2020", "2021", "2022", "2023", "2024"}));
    // Bob's old game is the single one of 2021, and the other 72 are all from 2024.
    QCOMPARE(Column(dates, 1), L({"0", "1", "0", "0", "72"}));

    // Player-wise: 1 won of 3 is a whole 33%.
    const auto* players = Child<QTreeView>(window, "lvPlayer");
    // The same 1 of 3 reads 33.33% in the list of games; the list of players rounds to whole
    // percents.
    QCOMPARE(Rows(players).at(1), S("Bob|3|1|2|0:15:00|270|-20|33%"));
    QCOMPARE(Child<QComboBox>(window, "imcPlayer")->currentText(), S("Ann"));
    Child<QComboBox>(window, "imcPlayer")->setCurrentText(S("Bob"));
    QCOMPARE(Child<StatChart>(window, "chPlayer")->Table().columns, L({"Won : 1", "Lost : 2"}));
    QCOMPARE(Child<StatChart>(window, "chPlayer1")->Table().values.first().first(),
             0.0); // a negative sum shows 0
}

// A player's name of the longest kind is shown whole in the lists that name players.
void TestStatWindows::longPlayerNamesShowWhole() {
    StatsWindowFixture f;
    const QString name = QStringLiteral("Maximilian Alexander Wolf");
    f.preferences->SetPlayer(3, name);
    // The score file is found by the player's name, so the name here must be spelled exactly as in
    // the preferences.
    f.Lines("Maximilian Alexander Wolf", StatsWindowFixture::Line(kToday, "Spider", 1, 100, 50, 500, true));
    // Measures the name in the list's own font. It must be strictly narrower than the column,
    // because a cell also needs some room at its edges.
    const auto fits = [&name](const QWidget* list, int columnWidth) {
        return list->fontMetrics().horizontalAdvance(name) < columnWidth;
    };
    frmGameStat games(f.Context(S("Spider")));
    QVERIFY(StatsWindowFixture::WaitLoaded(games));
    const auto* players = Child<QTreeView>(games, "lvPlayer");
    QVERIFY(Column(players, 0).contains(name));
    QVERIFY(fits(players, players->columnWidth(0)));
    // The chart of the player's totals names them whole too.
    Child<QComboBox>(games, "imcPlayer")->setCurrentText(name);
    const QList<QAbstractAxis*> axes = Child<StatChart>(games, "chPlayer1")->chart()->axes(Qt::Horizontal);
    QCOMPARE(axes.size(), 1);
    QCOMPARE(qobject_cast<QBarCategoryAxis*>(axes.first())->categories(), QStringList{name});
    // With truncation on, a chart may shorten a label that has too little room, even though the
    // category still holds the full name.
    QVERIFY(!axes.first()->truncateLabels());
    frmHighScore scores(f.Context(S("Spider")));
    QVERIFY(StatsWindowFixture::WaitLoaded(scores));
    const auto* top = Child<QTreeView>(scores, "lvTop");
    QCOMPARE(Column(top, 1), QStringList{name});
    QVERIFY(fits(top, top->columnWidth(1)));
    frmLogStat log(f.Context());
    QVERIFY(StatsWindowFixture::WaitLoaded(log));
    const auto* list = Child<QTableView>(log, "lvLog");
    QVERIFY(fits(list, list->columnWidth(LogModel::Player)));
}

void TestStatWindows::exportKeepsTheWindowsFiguresAndClearEmptiesThem() {
    StatsWindowFixture f;
    f.Lines("Ann", StatsWindowFixture::Line(kToday, "Spider", 1, 60, 10, 5, true));
    frmGameStat window(f.Context());
    QVERIFY(StatsWindowFixture::WaitLoaded(window));
    const QString path = f.Path(S("Scoreboard.txt"));
    // The scripted reply to the file dialog. It must be in place before the click, which asks for
    // the path.
    f.prompts.paths << path;
    // Set up before the click, so the end of the export cannot slip by unseen.
    QSignalSpy ended(&window, &frmGameStat::ExportEnded);
    Child<QPushButton>(window, "cmdExport")->click();
    // The click returns while the export is still going on. Clear is disabled meanwhile, so the
    // records cannot be removed under the export, and comes back when it has ended.
    QVERIFY(window.Exporting());
    QVERIFY(!Child<QPushButton>(window, "cmdClear")->isEnabled());
    QVERIFY(ended.wait(20000));
    QVERIFY(Child<QPushButton>(window, "cmdClear")->isEnabled());
    QCOMPARE(f.prompts.Messages(),
             QStringList{S("Statistics Successfully Exported to ") + QDir::toNativeSeparators(path)});
    QVERIFY(QFile::exists(path));

    // Remembered to show later that clearing refreshes the figures without adding the selector
    // items a second time.
    const int games = Child<QComboBox>(window, "imcGames")->count();
    const int players = Child<QComboBox>(window, "imcPlayer")->count();
    QCOMPARE(Child<StatChart>(window, "chPlayer")->Table().columns, L({"Won : 1", "Lost : 0"}));
    // Clearing asks first, and this is the reply it gets.
    f.prompts.answers = {PromptAnswer::Yes};
    Child<QPushButton>(window, "cmdClear")->click();
    QVERIFY(!QFile::exists(f.score.ScoreFile(S("Ann"))));
    QCOMPARE(f.prompts.Messages().last(), S("Statistics, High Score and Log have been Cleared."));
    // The figures on show are the cleared ones, and so are those the selectors bring.
    QCOMPARE(Child<QListView>(window, "lvGeneral")->model()->index(0, 0).data().toString(),
             S("Games Played : 0"));
    QCOMPARE(Child<StatChart>(window, "chPlayer")->Table().columns, L({"Won : 0", "Lost : 0"}));
    // A selection made after clearing must not bring back figures worked out before it: Spider had
    // one won game.
    Child<QComboBox>(window, "imcGames")->setCurrentText(S("Spider"));
    QCOMPARE(Child<StatChart>(window, "chGames")->Table().columns, L({"Won : 0", "Lost : 0"}));
    // The selectors are not filled a second time.
    QCOMPARE(Child<QComboBox>(window, "imcGames")->count(), games);
    QCOMPARE(Child<QComboBox>(window, "imcPlayer")->count(), players);

    // Answered No, nothing is cleared and the figures stay.
    f.Lines("Ann", StatsWindowFixture::Line(kToday, "Spider", 2, 60, 10, 5, false));
    // A new window, because the first one has already emptied its figures and would not show the
    // record just written.
    frmGameStat again(f.Context());
    QVERIFY(StatsWindowFixture::WaitLoaded(again));
    f.prompts.answers = {PromptAnswer::No};
    Child<QPushButton>(again, "cmdClear")->click();
    QVERIFY(QFile::exists(f.score.ScoreFile(S("Ann"))));
    QCOMPARE(Child<QListView>(again, "lvGeneral")->model()->index(0, 0).data().toString(),
             S("Games Played : 1"));
}

void TestStatWindows::sessionStatistics() {
    StatsWindowFixture f;
    // The start of the session is given twice: this text goes to the label as it is, and the time
    // in the context below is what the elapsed time is counted from.
    f.data.SetSesStartTime(S("3/5/24 11:00 AM"));
    // The figures are seconds, moves and score, and the last argument tells whether the game was
    // won. No player is given; the rows show Ann, the current player of the fixture.
    f.score.AddSesGame({S("Spider"), GameNumber::FromNumber(12), 600, 100, 40}, 0);
    f.score.AddSesGame({S("Scorpion"), GameNumber::FromNumber(13), 300, 50, 90}, 1);
    FakeGame game;
    // After the start time and the player come 65 seconds, 12 moves and a score of 30.
    game.info = {true, S("Fan"), S("77"), S("11:50:00 AM"), S("Ann"), 65, 12, 30};
    StatsContext context = f.Context();
    context.running = &game;
    context.sessionStart = QDateTime(kToday, QTime(11, 0));
    frmSesStat window(context);
    QCOMPARE(window.windowTitle(), S("Session Statistics"));
    QCOMPARE(f.sounds.events, L({"SessionStat"}));
    QCOMPARE(Tabs(Child<QTabWidget>(window, "SSTab1")), L({"Summary", "Session Details"}));
    QCOMPARE(Text(window, "lblStarted"), S("Started : 3/5/24 11:00 AM"));
    // The summary covers finished games only: two of them with 40 + 90 = 130 points. The running
    // game has its own labels.
    QCOMPARE(Text(window, "lblPlayed"), S("Games Played : 2"));
    QCOMPARE(Text(window, "lblWon"), S("Games Won : 1"));
    QCOMPARE(Text(window, "lblTotalScore"), S("Total Score : 130"));
    // From 11:00 to the clock's 12:00.
    QCOMPARE(Text(window, "lblElapsed"), S("Time Elapsed : 1:00:00"));
    QCOMPARE(Text(window, "lblGame"), S("Game : Fan"));
    QCOMPARE(Text(window, "lblGameStarted"), S("Game Started : 11:50:00 AM"));
    QCOMPARE(Text(window, "lblPlayerName"), S("Player Name : Ann"));

    const auto* session = Child<QTreeView>(window, "lvSession");
    QCOMPARE(Headers(session), L({"Game", "Game No", "Player", "Time", "Moves", "Status", "Score"}));
    QCOMPARE(Rows(session), L({"Spider|12|Ann|0:10:00|100|Lost|40", "Scorpion|13|Ann|0:05:00|50|Won|90",
                               "Fan|77|Ann|0:01:05|12|Running|30"}));
    // The running game is row 2, after the two finished ones, and is coloured in every column.
    // Finished rows carry no colour of their own, so they follow the palette.
    for (int column = 0; column < 7; ++column) {
        QCOMPARE(session->model()->index(2, column).data(Qt::ForegroundRole).value<QColor>(),
                 QColor(120, 0, 0));
    }
    QVERIFY(!session->model()->index(1, 0).data(Qt::ForegroundRole).isValid());
    const auto* details = Child<QTreeView>(window, "lvSesChart");
    QCOMPARE(Rows(details), L({"1|0:10:00|100|40", "2|0:05:00|50|90", "3|0:01:05|12|30"}));
    auto* chart = Child<StatChart>(window, "chChart");
    // The chart orders its values as score, moves, seconds; the lists show the time first.
    QCOMPARE(chart->Table().values, QList<QList<double>>({{40, 100, 600}, {90, 50, 300}, {30, 12, 65}}));
    QCOMPARE(Child<StatChart>(window, "chSummary")->Table().columns, L({"Won : 1", "Lost : 1"}));

    // The timer's tick: the clock and the game go on; rows and labels follow, the charts wait.
    QCOMPARE(window.Timer1().interval(), 500);
    QVERIFY(window.Timer1().isActive());
    // The clock and the game are moved on by hand and Tick is called directly, so the test need
    // not wait for the timer. 90 seconds more make 1:01:30.
    f.now = f.now.addSecs(90);
    game.info.time = 70;
    game.info.score = 28;
    game.info.moves = 14;
    window.Tick();
    QCOMPARE(Text(window, "lblElapsed"), S("Time Elapsed : 1:01:30"));
    QCOMPARE(Text(window, "lblScore"), S("Score : 28"));
    QCOMPARE(Text(window, "lblGameTime"), S("Time Elapsed : 0:01:10"));
    // The time and score cells follow the tick. The moves cell still shows 12 although the game
    // has reached 14, which the refreshed chart below picks up.
    QCOMPARE(Rows(session).last(), S("Fan|77|Ann|0:01:10|12|Running|28"));
    QCOMPARE(Rows(details).last(), S("3|0:01:10|12|28"));
    QCOMPARE(chart->Table().values.last(), QList<double>({30, 12, 65}));
    Child<QPushButton>(window, "cmdRefresh")->click();
    QCOMPARE(chart->Table().values.last(), QList<double>({28, 14, 70}));
    // Refreshing replaces the row of the running game; adding a row instead would make it 4.
    QCOMPARE(chart->Table().rows.size(), 3);
}

void TestStatWindows::sessionWithoutAGame() {
    StatsWindowFixture f;
    f.score.AddSesGame({S("Spider"), GameNumber::FromNumber(12), 600, 100, 40}, 0);
    FakeGame game; // closed: the session still knows its name and moves, not its clock and score
    // Name, number and player are still filled in although the game is closed, so the window has
    // to go by the running flag and not by whether the texts are empty.
    game.info = {false, S("Spider"), S("12"), S("11:50:00 AM"), S("Player1"), 0, 40, 0};
    StatsContext context = f.Context();
    context.running = &game;
    frmSesStat window(context);
    const auto* session = Child<QTreeView>(window, "lvSession");
    QCOMPARE(session->model()->rowCount(), 1);
    QVERIFY(!session->model()->index(0, 0).data(Qt::ForegroundRole).isValid());
    QCOMPARE(Child<QTreeView>(window, "lvSesChart")->model()->rowCount(), 1);
    auto* chart = Child<StatChart>(window, "chChart");
    // The chart keeps a place for the running game, row 2 without values, while both lists show
    // just the finished game.
    QCOMPARE(chart->Table().rows, L({"1", "2"}));
    QVERIFY(chart->Table().values.last().isEmpty());
    Child<QPushButton>(window, "cmdRefresh")->click();
    QVERIFY(chart->Table().values.last().isEmpty());
    // A tick writes the labels again, and with no game in play it must not bring the closed game's
    // texts back.
    window.Tick();
    // No game in play: the captions alone, nothing of the game that was closed.
    const QStringList captions = L({"Game Started : ", "Game : ", "Game Number : ", "Score : ", "Moves : ",
                                    "Time Elapsed : ", "Player Name : "});
    const QStringList names = L({"lblGameStarted", "lblGame", "lblGameNumber", "lblScore", "lblMoves",
                                 "lblGameTime", "lblPlayerName"});
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Labels and captions are paired by index, so the two lists must stay in the same order.
        QCOMPARE(Text(window, qPrintable(names.at(i))), captions.at(i));
    }
}

void TestStatWindows::chartsAreSavedAsPictures() {
    StatsWindowFixture f;
    StatChart chart;
    // The object name becomes the proposed file name, chDate.png, in the check below.
    chart.setObjectName(S("chDate"));
    chart.resize(400, 300);
    chart.SetPrompts(&f.prompts, S("Game Statistics"), f.Path(S("charts")));
    chart.ShowBars({L({"Score", "Moves", "Time"}), L({"Mar 04", "Mar 05"}), {{12, 40, 600}, {-5, 20, 90}}},
                   S("Day"), S("Totals"));
    QCOMPARE(chart.actions().size(), 1);
    QCOMPARE(chart.actions().first()->text(), S("Save Chart As..."));
    // No path has been scripted yet, which acts as a cancelled dialog. Nothing is saved, and
    // SaveAs reports that with false.
    QVERIFY(!chart.SaveAs()); // cancelled
    const QString path = f.Path(S("chart.png"));
    f.prompts.paths << path;
    // Goes through the menu action this time, to show that it leads to the same saving.
    chart.SaveAction()->trigger();
    const ScriptedPrompts::Asked asked = f.prompts.asked.last();
    QCOMPARE(asked.file.fileName, S("chDate.png"));
    QCOMPARE(asked.file.startFolder, f.Path(S("charts")));
    QVERIFY(asked.file.filter.contains(S("*.png")));
    QImage saved(path);
    QVERIFY(!saved.isNull());
    // The picture has the resolution of the screen: on a display with a ratio of 2, a chart of 400
    // by 300 is saved as 800 by 600.
    QCOMPARE(saved.size(), QSize(400, 300) * chart.devicePixelRatioF());
    QVERIFY(f.prompts.Messages().isEmpty());
    // A folder that is not there: the player is told.
    f.prompts.paths << f.Path(S("missing/chart.png"));
    QVERIFY(!chart.SaveAs());
    QCOMPARE(f.prompts.asked.last().title, S("Game Statistics"));
    QVERIFY(f.prompts.Messages().last().startsWith(S("The chart could not be saved.")));

    chart.ShowWonLost(StatCharts::WonLost(StatTotals{3, 1, 2, 0, 0, 0}));
    QVERIFY(chart.IsPie());
    QCOMPARE(chart.Table().columns, L({"Won : 1", "Lost : 2"}));
    // Fetches the series anew at each call, since showing another table may replace the one in the
    // chart.
    const auto slices = [&chart] {
        return qobject_cast<QPieSeries*>(chart.chart()->series().first())->slices();
    };
    QCOMPARE(slices().size(), 2);
    // Two slices are set apart by a border in the background colour.
    QCOMPARE(slices().first()->borderColor(), chart.palette().color(QPalette::Base));
    // Every game won: one slice, whole, with no seam of the background's colour.
    chart.ShowWonLost(StatCharts::WonLost(StatTotals{2, 2, 0, 0, 0, 0}));
    // A count of 0 gets no slice, so the 0 lost games leave one slice alone.
    QCOMPARE(slices().size(), 1);
    QCOMPARE(slices().first()->borderColor(), slices().first()->color());
}

// Small counts are the hard ones: an axis from 0 to 1 with five ticks would step by 0.25. All
// zeros and a value below zero try the ends of the range.
void TestStatWindows::countAxesReadAsWholeNumbers_data() {
    QTest::addColumn<QList<double>>("values");
    QTest::newRow("one game") << QList<double>({1, 1});
    QTest::newRow("none") << QList<double>({0, 0});
    QTest::newRow("a few") << QList<double>({4, 2});
    QTest::newRow("a loss below zero") << QList<double>({-3, 2});
    QTest::newRow("many") << QList<double>({250, 97});
}

void TestStatWindows::countAxesReadAsWholeNumbers() {
    // The axis labels are whole numbers, so a tick between two of them would repeat a label.
    QFETCH(QList<double>, values);
    StatChart chart;
    chart.ShowBars({L({"Played", "Won"}), L({"Mar 04", "Mar 05"}), {{0, 0}, values}}, S("Day"), S("Games"));
    const QList<QAbstractAxis*> axes = chart.chart()->axes(Qt::Vertical);
    QCOMPARE(axes.size(), 1);
    const auto* axis = qobject_cast<const QValueAxis*>(axes.first());
    QVERIFY(axis != nullptr);
    // A number of ticks encloses one gap less, so the range is divided by tickCount - 1. For
    // example, 0 to 4 with five ticks steps by 1.
    const double step = (axis->max() - axis->min()) / (axis->tickCount() - 1);
    QVERIFY2(step >= 1 && std::fmod(step, 1.0) == 0.0, qPrintable(QString::number(step)));
    // Zero is part of the axis even when every value is positive, so the bars start from a common
    // base line.
    QVERIFY(axis->min() <= std::min(0.0, *std::min_element(values.begin(), values.end())));
    // Strictly above the largest value, which also gives the axis a height when all values are 0.
    QVERIFY(axis->max() > *std::max_element(values.begin(), values.end()));
}

// Seconds would dwarf scores and moves on a shared axis, so times are drawn in minutes on a second
// one. Both need the same zero line: if the values ran from -200 to 400, zero would lie a third of
// the way up, and minutes from -5 to 10 would match it.
void TestStatWindows::timesHaveTheirOwnAxisWithTheSameZero() {
    StatChart chart;
    chart.ShowBars({L({"Score", "Moves", "Time"}), L({"1", "2", "3"}), {{-120, 40, 600}, {300, 20, 90}, {}}},
                   S("Game"), S("Per game"));
    const QList<QAbstractAxis*> axes = chart.chart()->axes(Qt::Vertical);
    QCOMPARE(axes.size(), 2);
    // The axis for score and moves comes first, the one for minutes second.
    const auto* values = qobject_cast<const QValueAxis*>(axes.at(0));
    const auto* minutes = qobject_cast<const QValueAxis*>(axes.at(1));
    QVERIFY(values != nullptr && minutes != nullptr);
    QCOMPARE(minutes->titleText(), S("Time (minutes)"));
    QVERIFY(values->min() <= -120 && values->max() >= 300);
    QVERIFY(minutes->max() >= 10); // 600 seconds
    // Zero lies as far up the one axis as up the other.
    QCOMPARE(values->min() / (values->max() - values->min()),
             minutes->min() / (minutes->max() - minutes->min()));
    // With equally many ticks the marks of both axes fall on the same grid lines.
    QCOMPARE(minutes->tickCount(), values->tickCount());
}

void TestStatWindows::aBadFileAmongGoodOnes() {
    StatsWindowFixture f;
    f.preferences->SetPlayer(3, S("Cy"));
    f.Lines("Ann", StatsWindowFixture::Line(kToday, "Spider", 1, 60, 10, 5, true));
    // Makes a folder where Bob's score file should be, so opening it as a file fails whatever
    // rights the test runs with.
    QVERIFY(QDir().mkpath(f.score.ScoreFile(S("Bob"))));
    // The length of 19 is needed because the bytes begin with a zero; without it the array would
    // end there and hold nothing.
    f.Lines("Cy", QByteArray("\x00\x01\x02\r\nnot a record\r\n", 19) +
                      StatsWindowFixture::Line(kToday, "Fan", 2, 60, 10, 7, false));
    frmHighScore window(f.Context());
    QVERIFY(StatsWindowFixture::WaitLoaded(window));
    // Cy's one good record is kept despite the unreadable lines before it, and its 7 points rank
    // above Ann's 5.
    QCOMPARE(Column(Child<QTreeView>(window, "lvTop"), 1), L({"Cy", "Ann"}));
    // The single message is for Bob's file. The bad lines within Cy's file are skipped without
    // telling the player.
    QCOMPARE(f.prompts.Messages().size(), 1);
    QVERIFY(f.prompts.Messages().first().contains(S("could not be read")));
}

void TestStatWindows::closingWhileReading() {
    StatsWindowFixture f;
    QByteArray lines;
    // Enough lines for the reading to be still under way when the window is closed below.
    for (int i = 0; i < 20000; ++i) {
        lines += StatsWindowFixture::Line(kToday, "Spider", i, 60, 10, 5, true);
    }
    f.Lines("Ann", lines);
    // Held by a pointer so that the test can destroy the window in the middle of the reading.
    auto window = std::make_unique<frmLogStat>(f.Context());
    QSignalSpy loaded(window.get(), &ScoreWindow::Loaded);
    QVERIFY(window->IsBusy());
    // The controls are disabled until the records are there, so no selector can act on a
    // half-filled store.
    QVERIFY(!Child<QWidget>(*window, "Content")->isEnabled());
    window->done(0);
    window.reset();
    // Delivers whatever the reading still had queued. None of it may reach the window, which no
    // longer exists.
    QCoreApplication::processEvents();
    QCOMPARE(loaded.size(), 0);
    QCOMPARE(f.score.ScoreTop(), 0);
    // The sound belongs to a finished load, so a window closed before that stays silent.
    QVERIFY(f.sounds.events.isEmpty());
}

// Widgets and charts need a full application object, unlike the figures, which are tested without
// one.
QTEST_MAIN(TestStatWindows)
#include "tst_statwindows.moc"
