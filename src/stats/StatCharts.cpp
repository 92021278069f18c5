/*
 * Turns totals, records and period sums into tables for the charts, with every figure converted to
 * double. The column labels are set first; then a row label and its list of values are added
 * together, so rows and values keep the same length. Within a row, the values must follow the
 * order of the columns.
 */
#include "stats/StatCharts.h"

#include "stats/StatFigures.h"

namespace StatCharts {
namespace {

// Score, Moves, Time is the order that the value lists of three figures below rely on; a change
// here has to be made in them too.
const QStringList& FigureColumns() {
    static const QStringList columns{QStringLiteral("Score"), QStringLiteral("Moves"),
                                     QStringLiteral("Time")};
    return columns;
}

} // namespace

ChartTable WonLost(const StatTotals& t, const QString& row) {
    return {{QStringLiteral("Won : ") + QString::number(t.Won),
             QStringLiteral("Lost : ") + QString::number(t.Lost)},
            {row},
            {{double(t.Won), double(t.Lost)}}};
}

ChartTable ScoreMovesTime(const StatTotals& t, const QString& row) {
    // Only this table raises a negative score to 0; RecordFigures and PeriodFigures pass it on as
    // it is.
    return {FigureColumns(), {row}, {{double(StatFigures::ChartScore(t)), double(t.Moves), double(t.Time)}}};
}

ChartTable RecordFigures(const QList<ScoreRecord>& records) {
    ChartTable table{FigureColumns(), {}, {}};
    for (qsizetype i = 0; i < records.size(); ++i) {
        const ScoreRecord& r = records.at(i);
        table.rows.append(QString::number(i + 1));
        table.values.append({double(r.Score), double(r.Moves), double(r.Time)});
    }
    return table;
}

ChartTable PlayedWon(const QList<PeriodTotals>& periods) {
    ChartTable table{{QStringLiteral("Played"), QStringLiteral("Won")}, {}, {}};
    for (const PeriodTotals& p : periods) {
        table.rows.append(p.Label);
        table.values.append({double(p.Played), double(p.Won)});
    }
    return table;
}

ChartTable PeriodFigures(const QList<PeriodTotals>& periods) {
    ChartTable table{FigureColumns(), {}, {}};
    for (const PeriodTotals& p : periods) {
        table.rows.append(p.Label);
        table.values.append({double(p.Score), double(p.Moves), double(p.Time)});
    }
    return table;
}

ChartTable SessionFigures(const QList<ScoreRecord>& session, const RunningGameInfo& game) {
    ChartTable table = RecordFigures(session);
    table.rows.append(QString::number(session.size() + 1));
    // The row is added even when no game runs, with an empty list to keep rows and values in step:
    // after 3 session games, row "4" has a label but no figures.
    table.values.append(game.running
                            ? QList<double>{double(game.score), double(game.moves), double(game.time)}
                            : QList<double>());
    return table;
}

} // namespace StatCharts
