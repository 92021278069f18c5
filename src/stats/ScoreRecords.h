#pragma once

#include "stats/ScoreRecord.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>

// A set of loaded score records in load order, with the top list that `Sort` and `FinSort` fill
// and the queries the statistics windows and the report ask. Positions are 1-based; a position
// outside the list gives an empty record.
class ScoreRecords {
public:
    static constexpr int kTopSlots = 20;

    void Append(const QList<ScoreRecord>& records) { m_records.append(records); }
    void Append(const ScoreRecord& record) { m_records.append(record); }
    // Empties the records and the top list.
    void Clear();

    int32_t Count() const;
    ScoreRecord RecordAt(int32_t i) const;
    ScoreRecord TopAt(int i) const;
    // The n-th record, in load order, of game `gName`.
    ScoreRecord GameRecordAt(const QString& gName, int32_t n) const;
    const QList<ScoreRecord>& Records() const { return m_records; }

    // The 20 highest positive scores, highest first, of the records that match: `Won` = 1 keeps
    // won games only, an empty `gName` or `Player` matches every game or player. Between equal
    // scores the record loaded later stands first.
    void Sort(const QString& gName, const QString& Player, int16_t Won);
    // The 20 won games with the fewest seconds (`Time` true) or else the fewest moves, fewest
    // first; between equal keys the record loaded later stands first. A key of 0 or less means the
    // figure was never counted, so such a record is not listed.
    void FinSort(int16_t Time, int16_t Moves);

    StatTotals TotalsAll() const;
    StatTotals TotalsByGame(const QString& gName) const;
    StatTotals TotalsByPlayer(const QString& Player) const;
    // The records written on the calendar day, in the month or in the year of `day`, by
    // `interval` "d", "m" or "yyyy" (any other interval counts nothing). The label is the day as
    // "MMM dd", "MMM yy" or "yyyy" with the regional month names.
    PeriodTotals TotalsByPeriod(const QDate& day, const QString& interval,
                                const QLocale& locale = QLocale()) const;

    // Sums over any list of records.
    static StatTotals Totals(const QList<ScoreRecord>& records);

private:
    template <typename Keep> static StatTotals Sum(const QList<ScoreRecord>& records, Keep keep);
    template <typename Keep> StatTotals TotalsWhere(Keep keep) const;

    QList<ScoreRecord> m_records;
    std::array<ScoreRecord, kTopSlots> m_top;
};
