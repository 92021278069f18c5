/*
 * Checks what a ScoreRecords set answers: top lists by score, moves or time, totals over
 * everything, one game, one player or one period, and lookups by position. Load turns short rows
 * into records whose game number is their load position, so Top can show a list as a few plain
 * numbers. Sort and FinSort fill the same slots that TopAt reads, so one of them has to run before
 * Top says anything; totals and lookups need neither.
 */
#include "stats/ScoreRecords.h"

#include <QTest>
#include <QTimeZone>

namespace {

const QLocale kUs(QLocale::English, QLocale::UnitedStates);

// A row names only the leading fields it needs and takes defaults for the rest. Time stands before
// moves here, the reverse of StatTotals, so the two brace lists must not be copied from one
// another.
struct Rec {
    const char* game;
    const char* player;
    int32_t score;
    int16_t won = 0;
    int32_t time = 100;
    int32_t moves = 50;
    QDateTime when = QDateTime(QDate(2024, 3, 5), QTime(12, 0), QTimeZone::utc());
};

// The tag goes into the game number, which the ranking does not look at, so it can identify a
// record without changing its place.
ScoreRecord Make(const Rec& r, int tag = 0) {
    ScoreRecord record;
    record.When = r.when;
    record.Date = GeneralDateText(r.when, kUs);
    record.Game = QString::fromLatin1(r.game);
    record.Player = QString::fromLatin1(r.player);
    record.Number = GameNumber::FromNumber(tag);
    record.Score = r.score;
    record.Won = r.won;
    record.Time = r.time;
    record.Moves = r.moves;
    return record;
}

// Loads the records in order, each tagged with its load position as its game number.
ScoreRecords Load(const QList<Rec>& recs) {
    ScoreRecords records;
    // Raised before use, so the first record gets 1, the same number RecordAt uses for it.
    int tag = 0;
    for (const Rec& r : recs) {
        records.Append(Make(r, ++tag));
    }
    return records;
}

// The load positions of the filled top-list slots, in slot order.
QList<int> Top(const ScoreRecords& records) {
    QList<int> tags;
    // Slots count from 1. Empty ones are passed over, so the result is shorter than kTopSlots when
    // few records qualify.
    for (int i = 1; i <= ScoreRecords::kTopSlots; ++i) {
        const ScoreRecord slot = records.TopAt(i);
        if (!slot.IsEmpty()) {
            tags.append(static_cast<int>(slot.Number->Value()));
        }
    }
    return tags;
}

// The default is noon, well away from both ends of the day; tests of the day borders give the time
// themselves.
QDateTime At(int y, int mo, int d, int h = 12, int mi = 0, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc());
}

} // namespace

class TestScoreQueries : public QObject {
    Q_OBJECT
private slots:
    void noRecords();
    void sortByScore_data();
    void sortByScore();
    void twentyOneScores();
    void finishedGames_data();
    void finishedGames();
    void finSortReplacesTheTopList();
    void totals();
    void totalsStopAtThe32BitBounds();
    void gameRecords();
    void periods_data();
    void periods();
    void periodLabels();
};

void TestScoreQueries::noRecords() {
    ScoreRecords records;
    // Sorting an empty set must leave all the slots empty and not fail.
    records.Sort(QString(), QString(), 0);
    QCOMPARE(records.Count(), 0);
    QCOMPARE(records.TotalsAll(), StatTotals());
    QVERIFY(Top(records).isEmpty());
    QVERIFY(records.TopAt(1).IsEmpty());
    QVERIFY(records.RecordAt(1).IsEmpty());
    // Positions count from 1, so 0 is out of range and, like slot 21 below, gives an empty record.
    QVERIFY(records.RecordAt(0).IsEmpty());
    QVERIFY(records.TopAt(21).IsEmpty());
    const PeriodTotals day = records.TotalsByPeriod(QDate(2024, 3, 5), QStringLiteral("d"), kUs);
    QCOMPARE(day.Played, 0);
    // The label is made from the day asked for, so it is there even when nothing was counted.
    QCOMPARE(day.Label, QStringLiteral("Mar 05"));
}

void TestScoreQueries::sortByScore_data() {
    // The scores by load position are 300, 10, 300, 0, -5, 900, -1 and 50. Taking out those not
    // above zero and sorting leaves 6 (900), 3 and 1 (300 each), 8 (50) and 2 (10).
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("player");
    QTest::addColumn<int>("won");
    QTest::addColumn<QList<int>>("expected");
    // 1..8 in load order.
    QTest::newRow("all players and games, highest first, later equal first")
        << QString() << QString() << 0 << QList<int>{6, 3, 1, 8, 2};
    // Records 4 and 5 are won as well, but their scores of 0 and -5 keep them off the list.
    QTest::newRow("won games only") << QString() << QString() << 1 << QList<int>{6, 8};
    QTest::newRow("one game") << QStringLiteral("Spider") << QString() << 0 << QList<int>{3, 1, 2};
    QTest::newRow("one player") << QString() << QStringLiteral("Bob") << 0 << QList<int>{6, 8};
    QTest::newRow("game and player") << QStringLiteral("Scorpion") << QStringLiteral("Bob") << 1
                                     << QList<int>{6, 8};
    QTest::newRow("names compare exactly") << QStringLiteral("spider") << QString() << 0 << QList<int>{};
    QTest::newRow("a won flag other than 1 filters nothing")
        << QString() << QString() << 2 << QList<int>{6, 3, 1, 8, 2};
}

void TestScoreQueries::sortByScore() {
    QFETCH(QString, game);
    QFETCH(QString, player);
    QFETCH(int, won);
    QFETCH(QList<int>, expected);
    ScoreRecords records = Load({
        {"Spider", "Ann", 300},
        {"Spider", "Ann", 10},
        {"Spider", "Ann", 300},     // equal to 1, loaded later: listed above it
        {"Spider", "Ann", 0, 1},    // zero scores are never listed
        {"Scorpion", "Ann", -5, 1}, // nor negative ones
        {"Scorpion", "Bob", 900, 1},
        {"Spider Two Suits", "Bob", -1},
        {"Scorpion", "Bob", 50, 1},
    });
    // The table holds a plain int, while the flag is passed as 16 bits; the values 0, 1 and 2 fit
    // both.
    records.Sort(game, player, static_cast<int16_t>(won));
    QCOMPARE(Top(records), expected);
    // Not listed, but counted.
    QCOMPARE(records.TotalsAll().Played, 8);
}

void TestScoreQueries::twentyOneScores() {
    QList<Rec> recs;
    // Scores run from 210 down to 10, one more record than there are slots.
    for (int score = 21; score >= 1; --score) {
        recs.append({"Spider", "Ann", score * 10});
    }
    // Puts 110 first and 210 in eleventh place, so the best score has to push ten entries down a
    // list that is already partly filled.
    std::swap(recs[0], recs[10]); // the highest is not loaded first
    ScoreRecords records = Load(recs);
    records.Sort(QString(), QString(), 0);
    QList<int32_t> scores;
    for (int i = 1; i <= 20; ++i) {
        scores.append(records.TopAt(i).Score);
    }
    QList<int32_t> expected;
    // Stops at 2, so the expected list runs from 210 to 20 and the 10 has dropped out.
    for (int score = 21; score >= 2; --score) {
        expected.append(score * 10);
    }
    QCOMPARE(scores, expected); // the lowest of 21 is left out
}

void TestScoreQueries::finishedGames_data() {
    QTest::addColumn<bool>("byTime");
    QTest::addColumn<QList<int>>("expected");
    // The moves of the listed games are 120, 120, 90 and 200 for records 1, 3, 5 and 6, so 5
    // leads, the equal pair follows with the later one first, and 6 is last.
    QTest::newRow("fewest moves") << false << QList<int>{5, 3, 1, 6};
    // The times are 300, 400, 900 and 100 for the same records, which gives 6, 1, 3, 5.
    QTest::newRow("fewest seconds") << true << QList<int>{6, 1, 3, 5};
}

void TestScoreQueries::finishedGames() {
    QFETCH(bool, byTime);
    QFETCH(QList<int>, expected);
    ScoreRecords records = Load({
        {"Spider", "Ann", 10, 1, 300, 120},
        {"Spider", "Ann", 10, 0, 10, 10},   // lost: never listed
        {"Spider", "Ann", 10, 1, 400, 120}, // moves equal to 1, loaded later: above it
        {"Spider", "Ann", 10, 1, 0, 0},     // figures never counted: not listed
        {"Spider", "Ann", 10, 1, 900, 90},
        {"Spider", "Ann", 10, 1, 100, 200},
    });
    // The first argument asks for time and the second for moves; -1 switches one on and 0 leaves
    // it off.
    records.FinSort(byTime ? int16_t(-1) : int16_t(0), byTime ? int16_t(0) : int16_t(-1));
    QCOMPARE(Top(records), expected);
}

void TestScoreQueries::finSortReplacesTheTopList() {
    // A zero figure that arrives after the list has begun must not take a slot or push the
    // others out of order.
    QList<Rec> recs;
    // As i grows, time climbs from 10 to 34 while moves fall from 40 to 16, so the two rankings
    // run in opposite directions.
    for (int i = 0; i < 25; ++i) {
        recs.append({"Spider", "Ann", 100 - i, 1, 10 + i, 40 - i});
    }
    // Placed after three good records, when the list has already begun. Its zero is the smallest
    // figure so far and would take the first slot if compared like the others.
    recs.insert(3, {"Spider", "Ann", 5, 1, 0, 0});
    // Negative figures are kept out in the same way as zero.
    recs.insert(7, {"Spider", "Ann", 5, 1, -3, -3});
    ScoreRecords records = Load(recs);
    // Fills all the slots by score first, so entries that FinSort failed to clear would show among
    // the times below.
    records.Sort(QString(), QString(), 0);
    records.FinSort(-1, 0);
    QList<int32_t> times;
    for (int i = 1; i <= 20; ++i) {
        times.append(records.TopAt(i).Time);
    }
    QList<int32_t> expected;
    // The 20 shortest times are 10 to 29; 30 to 34 find no slot.
    for (int t = 10; t < 30; ++t) {
        expected.append(t);
    }
    QCOMPARE(times, expected);
    records.FinSort(0, -1);
    // Loaded last of the 25, with 40 - 24 = 16 moves, this record must still reach the first slot.
    // The twentieth is 16 + 19 = 35.
    QCOMPARE(records.TopAt(1).Moves, 16);
    QCOMPARE(records.TopAt(20).Moves, 35);
}

void TestScoreQueries::totals() {
    const ScoreRecords records = Load({
        {"Spider", "Ann", 300, 1, 100, 10},
        {"Spider", "Bob", -20, 0, 50, 20},
        {"Scorpion", "Ann", 0, 0, 7, 30},
    });
    // The order is played, won, lost, score, moves, time. Score is 300 - 20 + 0 = 280, moves 10 +
    // 20 + 30 = 60 and time 100 + 50 + 7 = 157. The outer parentheses stop the macro from
    // splitting the braces at their commas.
    QCOMPARE(records.TotalsAll(), (StatTotals{3, 1, 2, 280, 60, 157}));
    QCOMPARE(records.TotalsByGame(QStringLiteral("Spider")), (StatTotals{2, 1, 1, 280, 30, 150}));
    QCOMPARE(records.TotalsByPlayer(QStringLiteral("Ann")), (StatTotals{2, 1, 1, 300, 40, 107}));
    // Names compare by exact case, and a name that matches nothing gives zeros, not an error.
    QCOMPARE(records.TotalsByPlayer(QStringLiteral("ann")), StatTotals());
    QCOMPARE(records.TotalsByGame(QStringLiteral("Fan")), StatTotals());
}

void TestScoreQueries::totalsStopAtThe32BitBounds() {
    const int32_t max = std::numeric_limits<int32_t>::max();
    const int32_t min = std::numeric_limits<int32_t>::min();
    const ScoreRecords high =
        Load({{"Spider", "Ann", max, 1, max, max}, {"Spider", "Ann", max, 1, max, max}});
    // Two maxima add up to 4294967294, which would wrap to -2 in 32 bits; the sum stays at the
    // maximum.
    QCOMPARE(high.TotalsAll(), (StatTotals{2, 2, 0, max, max, max}));
    const ScoreRecords low = Load({{"Spider", "Ann", min, 0, min, min}, {"Spider", "Ann", -1, 0, 5, 5}});
    // The score would go one below the minimum and stays there. Moves and time only touch the
    // bound and then rise by 5, so they come out exact.
    QCOMPARE(low.TotalsAll(), (StatTotals{2, 0, 2, min, min + 5, min + 5}));
}

void TestScoreQueries::gameRecords() {
    const ScoreRecords records = Load({
        {"Spider", "Ann", 1},
        {"Scorpion", "Ann", 2},
        {"Spider", "Bob", 3},
    });
    QCOMPARE(records.GameRecordAt(QStringLiteral("Spider"), 1).Score, 1);
    // The index counts within the game alone: the second Spider record is the third one loaded.
    QCOMPARE(records.GameRecordAt(QStringLiteral("Spider"), 2).Score, 3);
    QVERIFY(records.GameRecordAt(QStringLiteral("Spider"), 3).IsEmpty());
    QVERIFY(records.GameRecordAt(QStringLiteral("Spider"), 0).IsEmpty());
    QCOMPARE(records.RecordAt(3).Player, QStringLiteral("Bob"));
    QVERIFY(records.RecordAt(4).IsEmpty());
}

void TestScoreQueries::periods_data() {
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QList<int>>("counted"); // load positions
    // The first and the last second of the leap day both belong to it.
    QTest::newRow("day") << QStringLiteral("d") << QDate(2024, 2, 29) << QList<int>{2, 3};
    QTest::newRow("day before") << QStringLiteral("d") << QDate(2024, 2, 28) << QList<int>{1};
    QTest::newRow("month") << QStringLiteral("m") << QDate(2024, 2, 1) << QList<int>{1, 2, 3};
    // The year counts as well as the month, so February 2023 finds record 6 and none from 2024.
    QTest::newRow("same month of another year") << QStringLiteral("m") << QDate(2023, 2, 28) << QList<int>{6};
    // Any day of the year selects all of it. Record 5, at midnight on 1 January 2025, is already
    // outside.
    QTest::newRow("year") << QStringLiteral("yyyy") << QDate(2024, 7, 14) << QList<int>{1, 2, 3, 4};
    QTest::newRow("new year's day") << QStringLiteral("d") << QDate(2025, 1, 1) << QList<int>{5};
    QTest::newRow("a day without games") << QStringLiteral("d") << QDate(2024, 6, 1) << QList<int>{};
    // An interval that is not known counts nothing, though records 2 and 3 fall on this very day.
    QTest::newRow("unknown interval") << QStringLiteral("w") << QDate(2024, 2, 29) << QList<int>{};
}

void TestScoreQueries::periods() {
    QFETCH(QString, interval);
    QFETCH(QDate, day);
    QFETCH(QList<int>, counted);
    // Scores and moves are powers of two and times ten times those, so each sum belongs to one set
    // of records: February 2024 gives 1 + 2 + 4 = 7, and no other choice of rows does.
    QList<Rec> recs{
        {"Spider", "Ann", 1, 0, 10, 1, At(2024, 2, 28, 23, 59, 59)},
        {"Spider", "Ann", 2, 1, 20, 2, At(2024, 2, 29, 0, 0, 0)},
        {"Spider", "Bob", 4, 1, 40, 4, At(2024, 2, 29, 23, 59, 59)},
        {"Spider", "Ann", 8, 0, 80, 8, At(2024, 12, 31, 23, 59, 59)},
        {"Spider", "Ann", 16, 1, 160, 16, At(2025, 1, 1, 0, 0, 0)},
        {"Spider", "Ann", 32, 0, 320, 32, At(2023, 2, 28)},
        {"Spider", "Ann", 64, 1, 640, 64, QDateTime()}, // a date that did not read: no period
    };
    const ScoreRecords records = Load(recs);
    PeriodTotals expected;
    for (int tag : counted) {
        // Tags count from 1 and the list from 0.
        const Rec& r = recs.at(tag - 1);
        ++expected.Played;
        expected.Won += r.won;
        expected.Score += r.score;
        expected.Moves += r.moves;
        expected.Time += r.time;
    }
    const PeriodTotals got = records.TotalsByPeriod(day, interval, kUs);
    QCOMPARE(got.Played, expected.Played);
    QCOMPARE(got.Won, expected.Won);
    // The loop above does not count lost games, so the figure is taken as what remains after the
    // won ones.
    QCOMPARE(got.Lost, expected.Played - expected.Won);
    QCOMPARE(got.Score, expected.Score);
    QCOMPARE(got.Moves, expected.Moves);
    QCOMPARE(got.Time, expected.Time);
    // Every record counts in the totals, dated or not.
    QCOMPARE(records.TotalsAll().Played, 7);
}

void TestScoreQueries::periodLabels() {
    const ScoreRecords none;
    const QDate day(2024, 3, 5);
    QCOMPARE(none.TotalsByPeriod(day, QStringLiteral("d"), kUs).Label, QStringLiteral("Mar 05"));
    // The 24 is the year, not a day: the month label is the short month name with a two-digit
    // year.
    QCOMPARE(none.TotalsByPeriod(day, QStringLiteral("m"), kUs).Label, QStringLiteral("Mar 24"));
    QCOMPARE(none.TotalsByPeriod(day, QStringLiteral("yyyy"), kUs).Label, QStringLiteral("2024"));
    const QLocale french(QLocale::French, QLocale::France);
    // The French month name is asked from Qt, as its spelling depends on the locale data; the
    // fixed part is the two-digit day after it.
    QCOMPARE(none.TotalsByPeriod(QDate(2024, 2, 9), QStringLiteral("d"), french).Label,
             french.toString(QDate(2024, 2, 9), QStringLiteral("MMM")) + QStringLiteral(" 09"));
}

QTEST_GUILESS_MAIN(TestScoreQueries)
#include "tst_scorequeries.moc"
