/*
 * Checks the arithmetic behind the statistics without opening a window: totals become per-game and
 * hourly figures, summary lines and chart tables, period keys become date ranges, and a record
 * store answers queries by game, player and period. Where a test has a partner ending in _data,
 * the partner supplies the rows and the test fetches the columns by name, so names and types must
 * agree on both sides. The period tests pass in March 5, 2024 as today, so their results do not
 * depend on the day of the run.
 */
#include "stats/ScoreRecords.h"
#include "stats/StatCharts.h"
#include "stats/StatFigures.h"
#include "stats/StatPeriods.h"

#include <QTest>
#include <QTimeZone>

namespace {

const QLocale kUs(QLocale::English, QLocale::UnitedStates);

// Fills in what a test does not care about. The game number is 7 for every record, and the Date
// text is left unset, so a test that wants an undated record with a text sets it afterwards.
ScoreRecord Game(const char* game, const char* player, int32_t score, int16_t won, const QDateTime& when,
                 int32_t time = 60, int32_t moves = 10) {
    ScoreRecord r;
    r.When = when;
    r.Game = QString::fromLatin1(game);
    r.Player = QString::fromLatin1(player);
    r.Number = GameNumber::FromNumber(7);
    r.Score = score;
    r.Won = won;
    r.Time = time;
    r.Moves = moves;
    return r;
}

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

// Fixed to UTC, so the machine's time zone cannot move a record to another day and no hour falls
// into a summer time gap.
QDateTime At(int y, int mo, int d, int h = 12) {
    return QDateTime(QDate(y, mo, d), QTime(h, 0), QTimeZone::utc());
}

} // namespace

class TestStatFigures : public QObject {
    Q_OBJECT
private slots:
    // Expected texts such as 33.33 use the US decimal point, so the default locale is set before
    // the first test; otherwise calls without a locale argument would depend on the machine.
    void initTestCase() { QLocale::setDefault(kUs); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::system()); }
    void figures_data();
    void figures();
    void summaryWithoutRecords();
    void summaryLines();
    void charts();
    void logPeriods_data();
    void logPeriods();
    void dateWiseDays_data();
    void dateWiseDays();
    void totalsInOnePassMatchTheSingleQueries();
    void aGameShowsItsFirstRecordsOnly();
};

// StatTotals is filled as played, won, lost, score, moves, seconds, while the expected texts begin
// with moves per game.
void TestStatFigures::figures_data() {
    QTest::addColumn<StatTotals>("t");
    QTest::addColumn<QStringList>(
        "expected"); // moves/game, score/game, time/game, per hour x3, %, game %, player %
    // The 3600 seconds are exactly one hour, so the hourly figures equal the totals 3, 200 and
    // 100. Per game, 200 / 3 and 100 / 3 are cut to 66 and 33, and 1200 seconds read 0:20:00.
    QTest::newRow("1 of 3 won") << StatTotals{3, 1, 2, 100, 200, 3600}
                                << L({"66", "33", "0:20:00", "3", "200", "100", "33.33", "33.33%", "33%"});
    // Percentages are rounded, not cut: 66.666 becomes 66.67 and, as a whole number, 67. The time
    // is 0, so games per hour are 3 * 3600 / 1 = 10800.
    QTest::newRow("2 of 3 won") << StatTotals{3, 2, 1, 0, 0, 0}
                                << L({"0", "0", "0:00:00", "10800", "0", "0", "66.67", "66.67%", "67%"});
    // 0 seconds in all divides by 1, so every game counts as played in one second.
    QTest::newRow("no time") << StatTotals{2, 2, 0, 50, 9, 0}
                             << L({"4", "25", "0:00:00", "7200", "32400", "180000", "100", "100%", "100%"});
    // No games is a divisor of zero too, for the per-game figures and the percentages; they have
    // to come out as 0.
    QTest::newRow("nothing played") << StatTotals{}
                                    << L({"0", "0", "0:00:00", "0", "0", "0", "0", "0%", "0%"});
    // Cut toward zero, not down.
    QTest::newRow("negative score") << StatTotals{2, 0, 2, -7, 3, 7199}
                                    << L({"1", "-3", "1:00:00", "1", "1", "-3", "0", "0%", "0%"});
    // Halves go to the even neighbour: 1/8 = 12.5%, 1/32 = 3.125% -> 3.12, 1/8 of a share -> 12%.
    QTest::newRow("halves to even") << StatTotals{8, 1, 7, 0, 0, 20}
                                    << L({"0", "0", "0:00:02", "1440", "0", "0", "12.5", "12.5%", "12%"});
    // The time per game follows the same rule: 48 / 32 = 1.5 seconds goes to 2, the even
    // neighbour. Games per hour are 32 * 3600 / 48 = 2400.
    QTest::newRow("hundredths to even") << StatTotals{32, 1, 31, 0, 0, 48}
                                        << L({"0", "0", "0:00:02", "2400", "0", "0", "3.12", "3.12%", "3%"});
    // Here 7 / 2 = 3.5 goes up to 4 because 4 is even; the 2.5 seconds of the "halves to even" row
    // went down to 2. Games per hour, 7200 / 7 = 1028.57, are cut to 1028.
    QTest::newRow("odd seconds round up")
        << StatTotals{2, 1, 1, 0, 0, 7} << L({"0", "0", "0:00:04", "1028", "0", "0", "50", "50%", "50%"});
}

void TestStatFigures::figures() {
    QFETCH(StatTotals, t);
    QFETCH(QStringList, expected);
    using namespace StatFigures;
    // The order must be that of the nine expected texts. Comparing one list instead of nine values
    // lets a failure name the index of the first figure that differs.
    const QStringList got{QString::number(MovesPerGame(t)),
                          QString::number(ScorePerGame(t)),
                          TimePerGame(t),
                          QString::number(GamesPerHour(t)),
                          QString::number(MovesPerHour(t)),
                          QString::number(ScorePerHour(t)),
                          WinningPercentage(t),
                          GamePercentage(t),
                          PlayerPercentage(t)};
    QCOMPARE(got, expected);
}

// An empty store still gives the full set of lines with zeros, so a list showing them keeps its
// shape.
void TestStatFigures::summaryWithoutRecords() {
    QCOMPARE(
        StatFigures::SummaryLines(StatTotals()),
        L({"Games Played : 0", "Games Won : 0", "Games Lost : 0", "Total Moves : 0", "Total Score : 0",
           "Total Time : 0:00:00", "Moves Per Game : 0", "Score Per Game : 0", "Time Per Game : 0:00:00",
           "Games Per Hour : 0", "Moves Per Hour : 0", "Score Per Hour : 0", "Winning Percentage : 0%"}));
}

void TestStatFigures::summaryLines() {
    // 5000 seconds are 1:23:20. Per game that is 1666.67, rounded to 1667 seconds or 0:27:47,
    // while 301 / 3 moves are cut to 100 and 3 * 3600 / 5000 = 2.16 games an hour to 2.
    const QStringList lines = StatFigures::SummaryLines(StatTotals{3, 1, 2, -45, 301, 5000});
    QCOMPARE(lines.size(), 13);
    QCOMPARE(lines.at(4), QStringLiteral("Total Score : -45"));
    QCOMPARE(lines.at(5), QStringLiteral("Total Time : 1:23:20"));
    QCOMPARE(lines.at(6), QStringLiteral("Moves Per Game : 100"));
    QCOMPARE(lines.at(8), QStringLiteral("Time Per Game : 0:27:47"));
    QCOMPARE(lines.at(9), QStringLiteral("Games Per Hour : 2"));
    QCOMPARE(lines.at(12), QStringLiteral("Winning Percentage : 33.33%"));
    // The decimal point is the regional one.
    QCOMPARE(StatFigures::SummaryLines(StatTotals{3, 1, 2, 0, 0, 0}, QLocale(QLocale::German)).at(12),
             QStringLiteral("Winning Percentage : 33,33%"));
}

void TestStatFigures::charts() {
    const StatTotals t{5, 2, 3, -10, 40, 700};
    // A ChartTable holds the columns, the rows, then one list of values for each row. The counts
    // are part of the column texts, so a legend can show them as they are.
    QCOMPARE(StatCharts::WonLost(t, QStringLiteral("Ann")),
             (ChartTable{L({"Won : 2", "Lost : 3"}), L({"Ann"}), {{2, 3}}}));
    // A negative total score shows as 0.
    QCOMPARE(StatCharts::ScoreMovesTime(t).values, QList<QList<double>>({{0, 40, 700}}));
    QCOMPARE(StatCharts::ScoreMovesTime(t).columns, L({"Score", "Moves", "Time"}));

    const QList<ScoreRecord> session{Game("Spider", "Ann", -4, 0, QDateTime(), 30, 3),
                                     Game("Scorpion", "Ann", 90, 1, QDateTime(), 80, 50)};
    RunningGameInfo idle;
    // Without a running game the chart still gets a row after the finished ones, numbered 3 here,
    // but with no values. The score of -4 stays negative, unlike the summed score above.
    const ChartTable withoutGame = StatCharts::SessionFigures(session, idle);
    QCOMPARE(withoutGame.rows, L({"1", "2", "3"}));
    QCOMPARE(withoutGame.values, QList<QList<double>>({{-4, 3, 30}, {90, 50, 80}, {}}));
    RunningGameInfo running;
    running.running = true;
    running.score = 12;
    running.moves = 4;
    running.time = 61;
    QCOMPARE(StatCharts::SessionFigures(session, running).values.last(), QList<double>({12, 4, 61}));

    PeriodTotals day;
    day.Label = QStringLiteral("Mar 05");
    day.Played = 4;
    day.Won = 1;
    day.Score = -3;
    QCOMPARE(StatCharts::PlayedWon({day}), (ChartTable{L({"Played", "Won"}), L({"Mar 05"}), {{4, 1}}}));
    // A period's score keeps its sign, so -3 is not raised to 0. Moves and time were not set on
    // the period and show as 0.
    QCOMPARE(StatCharts::PeriodFigures({day}).values, QList<QList<double>>({{-3, 0, 0}}));
}

void TestStatFigures::logPeriods_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QDate>("first");
    const QDate today(2024, 3, 5);
    QTest::newRow("Show Today") << S("t") << today;
    // Day periods subtract the number from today, so "3d" begins on March 2 and covers four dates
    // with today. The 7 and 30 day rows cross February 29.
    QTest::newRow("Last 3 Days") << S("3d") << QDate(2024, 3, 2);
    QTest::newRow("Last 7 Days") << S("7d") << QDate(2024, 2, 27);
    QTest::newRow("Last 30 Days") << S("30d") << QDate(2024, 2, 4);
    // Calendar months: the current one and three (five) before it, from their first days.
    QTest::newRow("Last 3 Months") << S("3m") << QDate(2023, 12, 1);
    QTest::newRow("Last 5 Months") << S("5m") << QDate(2023, 10, 1);
    QTest::newRow("Show All") << S("") << QDate();
}

void TestStatFigures::logPeriods() {
    QFETCH(QString, key);
    QFETCH(QDate, first);
    const QDate today(2024, 3, 5);
    const auto days = StatPeriods::LogDays(key, today);
    // An invalid date in the row means that no range is expected, which leaves the log unfiltered
    // by date. The range itself is a pair of Julian day numbers, both ends included.
    QCOMPARE(days.has_value(), first.isValid());
    if (days) {
        QCOMPARE(QDate::fromJulianDay(days->first), first);
        QCOMPARE(QDate::fromJulianDay(days->second), today); // nothing after today
    }
    QStringList keys;
    for (const StatPeriods::LogChoice& choice : StatPeriods::LogChoices()) {
        keys << QString::fromLatin1(choice.key) + QLatin1Char('/') + QString::fromLatin1(choice.text);
    }
    QCOMPARE(keys, L({"t/Show Today", "3d/Last 3 Days", "7d/Last 7 Days", "30d/Last 30 Days",
                      "3m/Last 3 Months", "5m/Last 5 Months", "/Show All"}));
}

void TestStatFigures::dateWiseDays_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("heading");
    QTest::newRow("Last 5 Days") << S("5d") << L({"Mar 01", "Mar 02", "Mar 03", "Mar 04", "Mar 05"})
                                 << S("Day");
    // Five months here include the current one, November to March. The log's choice with the same
    // key goes back to October 1, so the two lists of choices cannot share their date arithmetic.
    QTest::newRow("Last 5 Months") << S("5m") << L({"Nov 23", "Dec 23", "Jan 24", "Feb 24", "Mar 24"})
                                   << S("Month");
    QTest::newRow("Last 5 Years") << S("5y") << L({"2020", "2021", "2022", "2023", "2024"}) << S("Year");
}

void TestStatFigures::dateWiseDays() {
    QFETCH(QString, key);
    QFETCH(QStringList, labels);
    QFETCH(QString, heading);
    const StatPeriods::DateChoice* choice = StatPeriods::FindDateChoice(key);
    // A null choice ends the test here, before the dereferences below.
    QVERIFY(choice);
    QCOMPARE(QString::fromLatin1(choice->heading), heading);
    ScoreRecords records;
    records.Append(Game("Spider", "Ann", 5, 1, At(2024, 3, 1)));
    records.Append(Game("Spider", "Ann", 5, 0, At(2024, 3, 5, 23)));
    records.Append(Game("Spider", "Ann", 5, 0, At(2024, 3, 6))); // after today: in no row
    const QList<QDate> days = StatPeriods::DateWiseDays(*choice, QDate(2024, 3, 5));
    const QList<PeriodTotals> periods = records.TotalsByPeriods(days, QString::fromLatin1(choice->unit), kUs);
    QStringList got;
    int played = 0;
    for (const PeriodTotals& p : periods) {
        got << p.Label;
        played += p.Played;
    }
    QCOMPARE(got, labels);
    QCOMPARE(periods.first().Played, key == QLatin1String("5d") ? 1 : 0);
    // The record of March 6 lies outside the five day rows, which count 2. It does fall within
    // March 2024 and within 2024, so the month and year rows count all 3.
    QCOMPARE(played, key == QLatin1String("5d") ? 2 : 3);
    QCOMPARE(StatPeriods::DateWiseDays(*StatPeriods::FindDateChoice(S("30d")), QDate(2024, 3, 5)).size(), 30);
    // A month back from the 31st keeps to the month's last day.
    QCOMPARE(StatPeriods::DateWiseDays(*StatPeriods::FindDateChoice(S("5m")), QDate(2024, 3, 31)).at(3),
             QDate(2024, 2, 29));
}

void TestStatFigures::totalsInOnePassMatchTheSingleQueries() {
    ScoreRecords records;
    const QList<QDateTime> whens{At(2024, 3, 5), At(2024, 3, 4), At(2023, 3, 5), At(2024, 1, 5), QDateTime()};
    const char* games[] = {"Spider", "Scorpion", "Fan"};
    const char* players[] = {"Ann", "Bob"};
    // The steps 3, 2 and 5 have no common factor, so 60 records hold each combination of game,
    // player and time exactly twice. Scores run from -100 to 313, and every fifth record has no
    // valid time.
    for (int i = 0; i < 60; ++i) {
        ScoreRecord r =
            Game(games[i % 3], players[i % 2], i * 7 - 100, int16_t(i % 5 == 0), whens.at(i % 5), i, i * 3);
        if (!r.When.isValid()) {
            r.Date = QStringLiteral("no date");
        }
        records.Append(r);
    }
    // A repeated name, an unknown one and a name of the other kind each keep their own place in
    // the result, which is matched to the names by index.
    const QStringList names = L({"Spider", "Fan", "Unknown", "Spider", "Ann"});
    const QList<StatTotals> byGame = records.TotalsByGames(names);
    const QList<StatTotals> byPlayer = records.TotalsByPlayers(names);
    for (qsizetype i = 0; i < names.size(); ++i) {
        QCOMPARE(byGame.at(i), records.TotalsByGame(names.at(i)));
        QCOMPARE(byPlayer.at(i), records.TotalsByPlayer(names.at(i)));
    }
    QCOMPARE(byGame.at(0).Played, 20);
    QCOMPARE(byPlayer.at(4).Played, 30);
    // The first two days share a month, so by month both rows must count the same records; a
    // single pass may not stop at the first matching row. The invalid date checks that the two
    // ways agree on undated records too.
    const QList<QDate> days{QDate(2024, 3, 5), QDate(2024, 3, 20), QDate(2023, 1, 1), QDate()};
    for (const QString& interval : L({"d", "m", "yyyy"})) {
        const QList<PeriodTotals> periods = records.TotalsByPeriods(days, interval, kUs);
        for (qsizetype i = 0; i < days.size(); ++i) {
            const PeriodTotals single = records.TotalsByPeriod(days.at(i), interval, kUs);
            QCOMPARE(periods.at(i).Played, single.Played);
            QCOMPARE(periods.at(i).Score, single.Score);
            QCOMPARE(periods.at(i).Label, single.Label);
        }
    }
    // 12 records each on March 4 and 5 of 2024 make 24; March 2023 is a different month.
    QCOMPARE(records.TotalsByPeriod(QDate(2024, 3, 20), QStringLiteral("m"), kUs).Played, 24);
}

void TestStatFigures::aGameShowsItsFirstRecordsOnly() {
    ScoreRecords records;
    for (int i = 1; i <= 70; ++i) {
        records.Append(Game("Spider", "Ann", i, 1, At(2024, 3, 5)));
        records.Append(Game("Scorpion", "Bob", 1000 + i, 1, At(2024, 3, 5)));
    }
    // The two games were appended in turn, so the limit of 50 has to count matching records, not
    // records looked at. The result keeps the order of appending: scores 1 to 50.
    const QList<ScoreRecord> first = records.GameRecords(QStringLiteral("Spider"), 50);
    QCOMPARE(first.size(), 50);
    QCOMPARE(first.first().Score, 1);
    QCOMPARE(first.last().Score, 50);
    const ChartTable chart = StatCharts::RecordFigures(first);
    QCOMPARE(chart.rows.size(), 50);
    QCOMPARE(chart.rows.last(), QStringLiteral("50"));
    QCOMPARE(records.TotalsByGame(QStringLiteral("Spider")).Played, 70); // all count in the totals
    QVERIFY(records.GameRecords(QStringLiteral("Fan"), 50).isEmpty());
}

// Runs with a core application object alone, so this test needs no display.
QTEST_GUILESS_MAIN(TestStatFigures)
#include "tst_statfigures.moc"
