/*
 * Keeps game records as compact rows, with names and unreadable texts in side tables, and answers
 * lists and totals by scanning those rows. Appending turns game and player names into small ids,
 * so a query looks a name up once and then compares numbers. Sort and FinSort refill one shared
 * top list of row positions, which TopAt reads: the latest sort decides what it gives, and rows
 * appended afterwards appear only after another sort. Totals are summed in 64 bits and narrowed at
 * the end.
 */
#include "stats/ScoreRecords.h"

#include <algorithm>

namespace {

constexpr int64_t kMsPerDay = 86400000;
constexpr int64_t kEpochDay = 2440588; // the Julian day of 1970-01-01
// Days from 1970 beyond which a clock reading in milliseconds would not fit 64 bits.
constexpr int64_t kDayLimit = 100000000000;

// Limits before narrowing, because a bare cast would wrap: 3,000,000,000 becomes 2,147,483,647 and
// not a negative figure.
int32_t Clamp32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// C++ division rounds toward zero, which would put the last day of 1969 into 1970-01-01. For a =
// -1 and b = 86400000 the quotient is 0 with a remainder, and the signs differ, so the result is
// -1; an exact -86400000 stays at -1.
int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Summed wide so that no count of games, however large their figures, can wrap around.
struct Sums {
    int64_t played = 0;
    int64_t won = 0;
    int64_t score = 0;
    int64_t moves = 0;
    int64_t time = 0;

    void Add(int16_t isWon, int32_t rScore, int32_t rMoves, int32_t rTime) {
        ++played;
        won += isWon == 1 ? 1 : 0;
        score += rScore;
        moves += rMoves;
        time += rTime;
    }
    void Add(const ScoreRecords::Row& r) { Add(r.won, r.score, r.moves, r.time); }
    // Lost is taken from the wide sums before clamping, so it stays right past the bound:
    // 3,000,000,000 played and 2,500,000,000 won give 500,000,000 lost, where subtracting the
    // clamped figures would give 0. Any flag other than 1 ends up as lost.
    StatTotals Totals() const {
        return {Clamp32(played), Clamp32(won),   Clamp32(played - won),
                Clamp32(score),  Clamp32(moves), Clamp32(time)};
    }
};

PeriodTotals Period(const StatTotals& sums, const QString& label) {
    PeriodTotals period;
    period.Played = sums.Played;
    period.Won = sums.Won;
    period.Lost = sums.Lost;
    period.Label = label;
    period.Score = sums.Score;
    period.Moves = sums.Moves;
    period.Time = sums.Time;
    return period;
}

enum class Unit { None, Day, Month, Year };

// The match is exact and case-sensitive; whatever falls through to None leads to zero sums and an
// empty label, not to an error.
Unit UnitOf(const QString& interval) {
    if (interval == QLatin1String("d")) {
        return Unit::Day;
    }
    if (interval == QLatin1String("m")) {
        return Unit::Month;
    }
    if (interval == QLatin1String("yyyy")) {
        return Unit::Year;
    }
    return Unit::None;
}

// The calendar day, month or year of a Julian day, as one number per unit.
int64_t PeriodKey(int64_t julianDay, Unit unit) {
    if (unit == Unit::Day) {
        return julianDay;
    }
    int year = 0;
    int month = 0;
    QDate::fromJulianDay(julianDay).getDate(&year, &month, nullptr);
    // Months get consecutive numbers across years: December 2024 is 2024 * 12 + 11 = 24299 and
    // January 2025 is 24300, so the same month of two years never shares a key. Keys of different
    // units can coincide, so one map must hold keys of one unit only.
    return unit == Unit::Month ? int64_t{year} * 12 + (month - 1) : year;
}

QString PeriodLabel(const QDate& day, Unit unit, const QLocale& locale) {
    switch (unit) {
    case Unit::Day:
        return locale.toString(day, QStringLiteral("MMM dd"));
    case Unit::Month:
        return locale.toString(day, QStringLiteral("MMM yy"));
    case Unit::Year:
        return locale.toString(day, QStringLiteral("yyyy"));
    case Unit::None:
        break;
    }
    return QString();
}

// Puts row `index` into the first slot whose row it goes before (or the first unfilled one),
// moving the slots below it down by one; what falls off the last slot is lost.
template <typename GoesBefore>
void Insert(std::array<int32_t, ScoreRecords::kTopSlots>& top, int& filled, int32_t index,
            GoesBefore goesBefore) {
    for (int p = 0; p < ScoreRecords::kTopSlots; ++p) {
        // The test for an unfilled slot has to come first, since such a slot holds -1, which the
        // comparison would use as a row position. If the list is full and the row goes before none
        // of its entries, the loop ends and nothing changes.
        if (p >= filled || goesBefore(index, top[static_cast<size_t>(p)])) {
            // With 2 filled slots and p = 0, last is 2 and slots 0 and 1 move to 1 and 2. With all
            // 20 filled and p = 3, last is 19, slots 3 to 18 move to 4 to 19, and the old slot 19
            // is overwritten.
            const int last = std::min(filled, ScoreRecords::kTopSlots - 1);
            std::move_backward(top.begin() + p, top.begin() + last, top.begin() + last + 1);
            top[static_cast<size_t>(p)] = index;
            filled = std::min(filled + 1, ScoreRecords::kTopSlots);
            return;
        }
    }
}

} // namespace

int64_t ScoreRecords::Row::Day() const {
    return FloorDiv(when, kMsPerDay) + kEpochDay;
}

std::array<int32_t, ScoreRecords::kTopSlots> ScoreRecords::Unfilled() {
    std::array<int32_t, kTopSlots> unfilled{};
    unfilled.fill(-1);
    return unfilled;
}

// --- Filling -----------------------------------------------------------------------------------------

uint32_t ScoreRecords::Intern(const QString& name) {
    // Ids are handed out in order of first appearance and stay valid until Clear. m_names and
    // m_ids must grow together, as one leads from id to name and the other back. Games and players
    // share the table, so a name used for both has one id.
    const auto found = m_ids.constFind(name);
    if (found != m_ids.constEnd()) {
        return *found;
    }
    const auto id = static_cast<uint32_t>(m_names.size());
    m_names.append(name);
    m_ids.insert(name, id);
    return id;
}

int32_t ScoreRecords::AddText(const QString& text) {
    m_texts.append(text);
    return static_cast<int32_t>(m_texts.size() - 1);
}

int64_t ScoreRecords::WhenOf(const QDateTime& clockReading) {
    // The date and time as the clock showed them, whatever zone the value was made in.
    return clockReading.isValid() ? WhenOf(clockReading.date(), clockReading.time()) : kNoDate;
}

int64_t ScoreRecords::WhenOf(const QDate& date, const QTime& time) {
    if (!date.isValid() || !time.isValid()) {
        return kNoDate;
    }
    // 1970-01-02 00:00:01 gives 1 * 86400000 + 1000 = 86401000, and 1969-12-31 23:00 gives
    // -86400000 + 82800000 = -3600000. The day limit keeps the product within about 8.64e18 either
    // way, so it neither overflows nor meets kNoDate.
    const int64_t days = date.toJulianDay() - kEpochDay;
    if (days > kDayLimit || days < -kDayLimit) {
        return kNoDate;
    }
    return days * kMsPerDay + time.msecsSinceStartOfDay();
}

QDateTime ScoreRecords::When(const Row& row) {
    if (!row.HasDate()) {
        return QDateTime();
    }
    // Reading the value back as UTC undoes WhenOf exactly; with local time the shown hour would
    // shift by the zone's offset.
    return QDateTime::fromMSecsSinceEpoch(row.when, Qt::UTC);
}

void ScoreRecords::Append(const ScoreRecord& record) {
    Row row;
    row.when = WhenOf(record.When);
    // The date text is stored only when `When` gives no usable reading. Otherwise it is dropped,
    // and Record builds it anew from the clock reading.
    if (!row.HasDate() && !record.Date.isEmpty()) {
        row.dateText = AddText(record.Date);
    }
    if (record.Number) {
        // `numberText` tells three cases apart: a position of 0 or more for a text, kNumberHeld
        // for a value in `number`, and the default kNoNumber when the record has none.
        if (record.Number->IsText()) {
            row.numberText = AddText(record.Number->Display());
        } else {
            row.numberText = kNumberHeld;
            row.number = record.Number->Value();
        }
    }
    row.time = record.Time;
    row.moves = record.Moves;
    row.score = record.Score;
    row.won = record.Won;
    row.game = Intern(record.Game);
    row.player = Intern(record.Player);
    m_rows.append(row);
}

void ScoreRecords::Append(const QList<ScoreRecord>& records) {
    m_rows.reserve(m_rows.size() + records.size());
    for (const ScoreRecord& record : records) {
        Append(record);
    }
}

void ScoreRecords::Clear() {
    m_rows.clear();
    // In Qt 6 clear() keeps the allocated capacity, so squeeze() is what gives the memory of a
    // large set back.
    m_rows.squeeze();
    m_names.clear();
    m_ids.clear();
    m_texts.clear();
    // The top list holds positions in m_rows, so it must be emptied along with the rows; otherwise
    // TopAt would reach for rows that are gone.
    m_top = Unfilled();
}

// --- Single records ----------------------------------------------------------------------------------

int32_t ScoreRecords::Count() const {
    return Clamp32(static_cast<int64_t>(m_rows.size()));
}

const QString& ScoreRecords::Name(uint32_t id) const {
    static const QString none;
    // The static empty string lets an unknown id return a valid reference. A reference into the
    // table, by contrast, should not be kept across a later Intern or Clear, which may move or
    // destroy the strings.
    return id < static_cast<uint32_t>(m_names.size()) ? m_names.at(id) : none;
}

const QString& ScoreRecords::Text(int32_t position) const {
    static const QString none;
    return position >= 0 && position < m_texts.size() ? m_texts.at(position) : none;
}

std::optional<uint32_t> ScoreRecords::FindName(const QString& name) const {
    const auto found = m_ids.constFind(name);
    if (found == m_ids.constEnd()) {
        return std::nullopt;
    }
    return *found;
}

QString ScoreRecords::NumberText(const Row& row) const {
    if (row.numberText >= 0) {
        return Text(row.numberText);
    }
    if (row.numberText == kNumberHeld) {
        return GameNumber::FromNumber(row.number).Display();
    }
    return QString();
}

ScoreRecord ScoreRecords::Record(const Row& row) const {
    ScoreRecord record;
    record.When = When(row);
    // The text follows the default locale at the time of the call, so the same row can read
    // differently after that locale changes. A row with neither date nor text has kNoText here,
    // for which Text gives an empty string.
    record.Date = row.HasDate() ? GeneralDateText(record.When) : Text(row.dateText);
    record.Game = Name(row.game);
    if (row.numberText >= 0) {
        record.Number = GameNumber::FromText(Text(row.numberText));
    } else if (row.numberText == kNumberHeld) {
        record.Number = GameNumber::FromNumber(row.number);
    }
    record.Time = row.time;
    record.Moves = row.moves;
    record.Score = row.score;
    record.Won = row.won;
    record.Player = Name(row.player);
    return record;
}

ScoreRecord ScoreRecords::RecordAt(int32_t i) const {
    return i >= 1 && i <= m_rows.size() ? Record(m_rows.at(i - 1)) : ScoreRecord();
}

ScoreRecord ScoreRecords::TopAt(int i) const {
    if (i < 1 || i > kTopSlots) {
        return ScoreRecord();
    }
    const int32_t index = m_top[static_cast<size_t>(i - 1)];
    return index >= 0 ? Record(m_rows.at(index)) : ScoreRecord();
}

ScoreRecord ScoreRecords::GameRecordAt(const QString& gName, int32_t n) const {
    if (n < 1) {
        return ScoreRecord();
    }
    const std::optional<uint32_t> game = FindName(gName);
    if (!game) {
        return ScoreRecord();
    }
    int32_t seen = 0;
    // Each call scans from the first row, so stepping through n = 1, 2, 3 repeats the work;
    // GameRecords collects the same records in one pass.
    for (const Row& row : m_rows) {
        if (row.game == *game && ++seen == n) {
            return Record(row);
        }
    }
    return ScoreRecord();
}

QList<ScoreRecord> ScoreRecords::GameRecords(const QString& gName, int32_t limit) const {
    QList<ScoreRecord> records;
    const std::optional<uint32_t> game = FindName(gName);
    if (!game) {
        return records;
    }
    for (const Row& row : m_rows) {
        // Checked before the row is looked at, so a limit of 0 or less gives an empty list and a
        // reached limit ends the scan.
        if (records.size() >= limit) {
            break;
        }
        if (row.game == *game) {
            records.append(Record(row));
        }
    }
    return records;
}

// --- Top lists -----------------------------------------------------------------------------------------

void ScoreRecords::Sort(const QString& gName, const QString& Player, int16_t Won) {
    m_top = Unfilled();
    const std::optional<uint32_t> game = gName.isEmpty() ? std::nullopt : FindName(gName);
    const std::optional<uint32_t> player = Player.isEmpty() ? std::nullopt : FindName(Player);
    // An empty optional means "any" further down, so a name that was asked for but not found has
    // to leave here; otherwise it would match every row. The top list is already emptied, so no
    // earlier result remains.
    if ((!gName.isEmpty() && !game) || (!Player.isEmpty() && !player)) {
        return; // no record carries the name
    }
    int filled = 0;
    const auto goesBefore = [this](int32_t a, int32_t b) {
        // Equality counts as going before, which puts later rows ahead: scores 50, 70, 50 in rows
        // 0, 1, 2 end as rows 1, 2, 0. In a full list, a row that ties with the last entry
        // therefore pushes it out.
        return m_rows.at(a).score >= m_rows.at(b).score;
    };
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const Row& row = m_rows.at(i);
        if (row.score <= 0 || (Won == 1 && row.won == 0) || (game && row.game != *game) ||
            (player && row.player != *player)) {
            continue;
        }
        Insert(m_top, filled, static_cast<int32_t>(i), goesBefore);
    }
}

void ScoreRecords::FinSort(int16_t Time, int16_t Moves) {
    Q_UNUSED(Moves); // the moves are the key whenever the time is not
    const bool byTime = Time != 0;
    // One key serves both the filter and the order, so the two cannot disagree about which figure
    // is ranked.
    const auto key = [byTime](const Row& r) {
        return byTime ? r.time : r.moves;
    };
    m_top = Unfilled();
    int filled = 0;
    const auto goesBefore = [this, &key](int32_t a, int32_t b) {
        return key(m_rows.at(a)) <= key(m_rows.at(b));
    };
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const Row& row = m_rows.at(i);
        // As the smallest key ranks first, rows with a key of 0 would otherwise take the top
        // places.
        if (row.won != 1 || key(row) <= 0) {
            continue;
        }
        Insert(m_top, filled, static_cast<int32_t>(i), goesBefore);
    }
}

// --- Totals ----------------------------------------------------------------------------------------------

StatTotals ScoreRecords::Totals(const QList<ScoreRecord>& records) {
    Sums sums;
    for (const ScoreRecord& r : records) {
        sums.Add(r.Won, r.Score, r.Moves, r.Time);
    }
    return sums.Totals();
}

template <typename Keep> StatTotals ScoreRecords::TotalsWhere(Keep keep) const {
    Sums sums;
    for (const Row& row : m_rows) {
        if (keep(row)) {
            sums.Add(row);
        }
    }
    return sums.Totals();
}

StatTotals ScoreRecords::TotalsAll() const {
    return TotalsWhere([](const Row&) { return true; });
}

StatTotals ScoreRecords::TotalsByGame(const QString& gName) const {
    const std::optional<uint32_t> game = FindName(gName);
    // An empty name is looked up like any other here and gives zeros if no record carries it,
    // unlike in TotalsFor, where it matches every game.
    return game ? TotalsWhere([&game](const Row& row) { return row.game == *game; }) : StatTotals();
}

StatTotals ScoreRecords::TotalsByPlayer(const QString& Player) const {
    const std::optional<uint32_t> player = FindName(Player);
    return player ? TotalsWhere([&player](const Row& row) { return row.player == *player; }) : StatTotals();
}

StatTotals ScoreRecords::TotalsFor(const QString& gName, const QString& Player) const {
    const std::optional<uint32_t> game = gName.isEmpty() ? std::nullopt : FindName(gName);
    const std::optional<uint32_t> player = Player.isEmpty() ? std::nullopt : FindName(Player);
    if ((!gName.isEmpty() && !game) || (!Player.isEmpty() && !player)) {
        return StatTotals();
    }
    return TotalsWhere([&game, &player](const Row& row) {
        return (!game || row.game == *game) && (!player || row.player == *player);
    });
}

QList<StatTotals> ScoreRecords::TotalsByNames(const QStringList& names, uint32_t Row::*field) const {
    // Which asked position collects the records of each name of the table.
    QList<int> slotOf(m_names.size(), -1);
    // For a repeated name, the position where it was first asked. With {"A", "B", "A"} the rows of
    // A are summed once in slot 0, sameAs[2] is 0, and the third result is read from there.
    QList<int> sameAs(names.size(), -1);
    for (qsizetype i = 0; i < names.size(); ++i) {
        const std::optional<uint32_t> id = FindName(names.at(i));
        if (!id) {
            continue;
        }
        int& slot = slotOf[static_cast<qsizetype>(*id)];
        if (slot < 0) {
            slot = static_cast<int>(i);
        } else {
            sameAs[i] = slot;
        }
    }
    std::vector<Sums> sums(static_cast<size_t>(names.size()));
    for (const Row& row : m_rows) {
        // The row's id is used directly as an index, so it must come from Intern on this same
        // object; rows added through AppendRow have to keep to that.
        const int slot = slotOf.at(static_cast<qsizetype>(row.*field));
        if (slot >= 0) {
            sums[static_cast<size_t>(slot)].Add(row);
        }
    }
    QList<StatTotals> totals;
    totals.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        const qsizetype from = sameAs.at(i) >= 0 ? sameAs.at(i) : i;
        totals.append(sums[static_cast<size_t>(from)].Totals());
    }
    return totals;
}

QList<StatTotals> ScoreRecords::TotalsByGames(const QStringList& games) const {
    return TotalsByNames(games, &Row::game);
}

QList<StatTotals> ScoreRecords::TotalsByPlayers(const QStringList& players) const {
    return TotalsByNames(players, &Row::player);
}

PeriodTotals ScoreRecords::TotalsByPeriod(const QDate& day, const QString& interval,
                                          const QLocale& locale) const {
    return TotalsByPeriods({day}, interval, locale).constFirst();
}

QList<PeriodTotals> ScoreRecords::TotalsByPeriods(const QList<QDate>& days, const QString& interval,
                                                  const QLocale& locale) const {
    const Unit unit = UnitOf(interval);
    QHash<int64_t, int> slotOf;
    QList<int> sameAs(days.size(), -1);
    for (qsizetype i = 0; i < days.size(); ++i) {
        // A skipped day keeps its place in the result with zero sums, so the answers still line up
        // with the days asked.
        if (unit == Unit::None || !days.at(i).isValid()) {
            continue;
        }
        // With "m", 2024-03-05 and 2024-03-20 both give 24290, so the second day only points to
        // the first one's sums.
        const int64_t key = PeriodKey(days.at(i).toJulianDay(), unit);
        const auto found = slotOf.constFind(key);
        if (found == slotOf.constEnd()) {
            slotOf.insert(key, static_cast<int>(i));
        } else {
            sameAs[i] = *found;
        }
    }
    std::vector<Sums> sums(static_cast<size_t>(days.size()));
    // Without a usable day the scan is spared, and PeriodKey is never called with Unit::None,
    // which it would treat as a year.
    if (!slotOf.isEmpty()) {
        for (const Row& row : m_rows) {
            // Must come before Day(), which would turn the kNoDate marker into a day number like
            // any other.
            if (!row.HasDate()) {
                continue;
            }
            const auto found = slotOf.constFind(PeriodKey(row.Day(), unit));
            if (found != slotOf.constEnd()) {
                sums[static_cast<size_t>(*found)].Add(row);
            }
        }
    }
    QList<PeriodTotals> periods;
    periods.reserve(days.size());
    for (qsizetype i = 0; i < days.size(); ++i) {
        const qsizetype from = sameAs.at(i) >= 0 ? sameAs.at(i) : i;
        periods.append(
            Period(sums[static_cast<size_t>(from)].Totals(), PeriodLabel(days.at(i), unit, locale)));
    }
    return periods;
}
