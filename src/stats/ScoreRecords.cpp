#include "stats/ScoreRecords.h"

#include <algorithm>
#include <limits>

namespace {

int32_t Clamp32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t Count32(qsizetype count) {
    return Clamp32(static_cast<int64_t>(count));
}

// Puts `record` into the first slot whose record it goes before (or the first unfilled one),
// moving the slots below it down by one; what falls off the last slot is lost.
template <typename GoesBefore>
void Insert(std::array<ScoreRecord, ScoreRecords::kTopSlots>& top, int& filled, const ScoreRecord& record,
            GoesBefore goesBefore) {
    for (int p = 0; p < ScoreRecords::kTopSlots; ++p) {
        if (p >= filled || goesBefore(record, top[static_cast<size_t>(p)])) {
            const int last = std::min(filled, ScoreRecords::kTopSlots - 1);
            std::move_backward(top.begin() + p, top.begin() + last, top.begin() + last + 1);
            top[static_cast<size_t>(p)] = record;
            filled = std::min(filled + 1, ScoreRecords::kTopSlots);
            return;
        }
    }
}

} // namespace

void ScoreRecords::Clear() {
    m_records.clear();
    m_top.fill(ScoreRecord());
}

int32_t ScoreRecords::Count() const {
    return Count32(m_records.size());
}

ScoreRecord ScoreRecords::RecordAt(int32_t i) const {
    return i >= 1 && i <= m_records.size() ? m_records.at(i - 1) : ScoreRecord();
}

ScoreRecord ScoreRecords::TopAt(int i) const {
    return i >= 1 && i <= kTopSlots ? m_top[static_cast<size_t>(i - 1)] : ScoreRecord();
}

ScoreRecord ScoreRecords::GameRecordAt(const QString& gName, int32_t n) const {
    if (n < 1) {
        return ScoreRecord();
    }
    int32_t seen = 0;
    for (const ScoreRecord& record : m_records) {
        if (record.Game == gName && ++seen == n) {
            return record;
        }
    }
    return ScoreRecord();
}

void ScoreRecords::Sort(const QString& gName, const QString& Player, int16_t Won) {
    m_top.fill(ScoreRecord());
    int filled = 0;
    for (const ScoreRecord& record : m_records) {
        if (record.Score <= 0 || (Won == 1 && record.Won == 0) ||
            (!gName.isEmpty() && record.Game != gName) || (!Player.isEmpty() && record.Player != Player)) {
            continue;
        }
        Insert(m_top, filled, record,
               [](const ScoreRecord& r, const ScoreRecord& slot) { return r.Score >= slot.Score; });
    }
}

void ScoreRecords::FinSort(int16_t Time, int16_t Moves) {
    Q_UNUSED(Moves); // the moves are the key whenever the time is not
    const bool byTime = Time != 0;
    const auto key = [byTime](const ScoreRecord& r) {
        return byTime ? r.Time : r.Moves;
    };
    m_top.fill(ScoreRecord());
    int filled = 0;
    for (const ScoreRecord& record : m_records) {
        if (record.Won != 1 || key(record) <= 0) {
            continue;
        }
        Insert(m_top, filled, record,
               [&key](const ScoreRecord& r, const ScoreRecord& slot) { return key(r) <= key(slot); });
    }
}

StatTotals ScoreRecords::Totals(const QList<ScoreRecord>& records) {
    return Sum(records, [](const ScoreRecord&) { return true; });
}

template <typename Keep> StatTotals ScoreRecords::Sum(const QList<ScoreRecord>& records, Keep keep) {
    // Summed wide so that no count of games, however large their figures, can wrap around.
    int64_t played = 0, won = 0, score = 0, moves = 0, time = 0;
    for (const ScoreRecord& r : records) {
        if (!keep(r)) {
            continue;
        }
        ++played;
        won += r.Won == 1 ? 1 : 0;
        score += r.Score;
        moves += r.Moves;
        time += r.Time;
    }
    return {Clamp32(played), Clamp32(won),   Clamp32(played - won),
            Clamp32(score),  Clamp32(moves), Clamp32(time)};
}

template <typename Keep> StatTotals ScoreRecords::TotalsWhere(Keep keep) const {
    return Sum(m_records, keep);
}

StatTotals ScoreRecords::TotalsAll() const {
    return Totals(m_records);
}

StatTotals ScoreRecords::TotalsByGame(const QString& gName) const {
    return TotalsWhere([&gName](const ScoreRecord& r) { return r.Game == gName; });
}

StatTotals ScoreRecords::TotalsByPlayer(const QString& Player) const {
    return TotalsWhere([&Player](const ScoreRecord& r) { return r.Player == Player; });
}

PeriodTotals ScoreRecords::TotalsByPeriod(const QDate& day, const QString& interval,
                                          const QLocale& locale) const {
    PeriodTotals period;
    StatTotals sums;
    if (interval == QLatin1String("d")) {
        period.Label = locale.toString(day, QStringLiteral("MMM dd"));
        sums = TotalsWhere([&day](const ScoreRecord& r) { return r.When.isValid() && r.When.date() == day; });
    } else if (interval == QLatin1String("m")) {
        period.Label = locale.toString(day, QStringLiteral("MMM yy"));
        sums = TotalsWhere([&day](const ScoreRecord& r) {
            return r.When.isValid() && r.When.date().year() == day.year() &&
                   r.When.date().month() == day.month();
        });
    } else if (interval == QLatin1String("yyyy")) {
        period.Label = locale.toString(day, QStringLiteral("yyyy"));
        sums = TotalsWhere(
            [&day](const ScoreRecord& r) { return r.When.isValid() && r.When.date().year() == day.year(); });
    }
    period.Played = sums.Played;
    period.Won = sums.Won;
    period.Lost = sums.Lost;
    period.Score = sums.Score;
    period.Moves = sums.Moves;
    period.Time = sums.Time;
    return period;
}
