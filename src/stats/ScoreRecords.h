#pragma once

#include "stats/ScoreRecord.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>

// A set of loaded score records in load order, with the top list that `Sort` and `FinSort` fill
// and the queries the statistics windows and the report ask. Positions are 1-based; a position
// outside the list gives an empty record.
//
// Every game a player ever finished may be loaded at once (hundreds of thousands of records), so
// a record is held as a small `Row`: names as positions in one table of distinct names, the date
// as a clock reading in milliseconds. The single-record queries give full ScoreRecords back; the
// lists and the report read the rows.
class ScoreRecords {
public:
    static constexpr int kTopSlots = 20;
    static constexpr int64_t kNoDate = std::numeric_limits<int64_t>::min();
    // A row's `numberText` when its game number is held as a number, and when it has none.
    static constexpr int32_t kNumberHeld = -1;
    static constexpr int32_t kNoNumber = -2;
    static constexpr int32_t kNoText = -1;

    struct Row {
        // The local date and time the record was written, as milliseconds since 1970-01-01 00:00 of
        // the same clock (no time zone applies); kNoDate when the stored date does not read.
        int64_t when = kNoDate;
        double number = 0; // the game number's value when it is held as a number
        int32_t time = 0;
        int32_t moves = 0;
        int32_t score = 0;
        int32_t numberText = kNoNumber; // the game number's text, as a position in the text table
        int32_t dateText = kNoText;     // the stored text of a date that does not read
        uint32_t game = 0;              // positions in the name table
        uint32_t player = 0;
        int16_t won = 0;

        bool HasDate() const { return when != kNoDate; }
        // The calendar day as a Julian day number; only for a row with a date.
        int64_t Day() const;
    };

    // --- Filling ---------------------------------------------------------------------------------
    void Append(const ScoreRecord& record);
    void Append(const QList<ScoreRecord>& records);
    // For readers that build rows themselves: the position of a name or a text in the tables.
    uint32_t Intern(const QString& name);
    int32_t AddText(const QString& text);
    void AppendRow(const Row& row) { m_rows.append(row); }
    void Reserve(qsizetype count) { m_rows.reserve(count); }
    // Empties the records, the tables and the top list.
    void Clear();

    // --- Single records --------------------------------------------------------------------------
    int32_t Count() const;
    ScoreRecord RecordAt(int32_t i) const;
    ScoreRecord TopAt(int i) const;
    // The n-th record, in load order, of game `gName`.
    ScoreRecord GameRecordAt(const QString& gName, int32_t n) const;
    // The first `limit` records of game `gName`, in load order.
    QList<ScoreRecord> GameRecords(const QString& gName, int32_t limit) const;

    // --- Rows ----------------------------------------------------------------------------------------
    const QList<Row>& Rows() const { return m_rows; }
    ScoreRecord Record(const Row& row) const;
    const QString& Name(uint32_t id) const;
    const QString& Text(int32_t position) const;
    // The position of a name in the name table; nothing when no record carries it.
    std::optional<uint32_t> FindName(const QString& name) const;
    qsizetype NameCount() const { return m_names.size(); }
    // The date as a clock reading (held in UTC so that no local time can turn invalid).
    static QDateTime When(const Row& row);
    static int64_t WhenOf(const QDateTime& clockReading);
    static int64_t WhenOf(const QDate& date, const QTime& time);
    // The game number as shown: its text, or the number's digits; empty when there is none.
    QString NumberText(const Row& row) const;

    // --- Top lists -------------------------------------------------------------------------------
    // The 20 highest positive scores, highest first, of the records that match: `Won` = 1 keeps
    // won games only, an empty `gName` or `Player` matches every game or player. Between equal
    // scores the record loaded later stands first.
    void Sort(const QString& gName, const QString& Player, int16_t Won);
    // The 20 won games with the fewest seconds (`Time` true) or else the fewest moves, fewest
    // first; between equal keys the record loaded later stands first. A key of 0 or less means the
    // figure was never counted, so such a record is not listed.
    void FinSort(int16_t Time, int16_t Moves);

    // --- Totals ----------------------------------------------------------------------------------
    StatTotals TotalsAll() const;
    StatTotals TotalsByGame(const QString& gName) const;
    StatTotals TotalsByPlayer(const QString& Player) const;
    // The records of one game and one player; an empty name matches every game or player.
    StatTotals TotalsFor(const QString& gName, const QString& Player) const;
    // The totals of each of the named games or players, in the order given, in one pass.
    QList<StatTotals> TotalsByGames(const QStringList& games) const;
    QList<StatTotals> TotalsByPlayers(const QStringList& players) const;
    // The records written on the calendar day, in the month or in the year of `day`, by
    // `interval` "d", "m" or "yyyy" (any other interval counts nothing). The label is the day as
    // "MMM dd", "MMM yy" or "yyyy" with the regional month names. A record whose date does not
    // read belongs to no period.
    PeriodTotals TotalsByPeriod(const QDate& day, const QString& interval,
                                const QLocale& locale = QLocale()) const;
    // The same for several days, in the order given, in one pass.
    QList<PeriodTotals> TotalsByPeriods(const QList<QDate>& days, const QString& interval,
                                        const QLocale& locale = QLocale()) const;

    // Sums over any list of records.
    static StatTotals Totals(const QList<ScoreRecord>& records);

private:
    template <typename Keep> StatTotals TotalsWhere(Keep keep) const;
    QList<StatTotals> TotalsByNames(const QStringList& names, uint32_t Row::*field) const;

    QList<Row> m_rows;
    QList<QString> m_names;
    QHash<QString, uint32_t> m_ids;
    QStringList m_texts;
    // Positions in m_rows; -1 for an unfilled slot.
    std::array<int32_t, kTopSlots> m_top = Unfilled();

    static std::array<int32_t, kTopSlots> Unfilled();
};
