#pragma once

#include "stats/RunningGame.h"
#include "stats/ScoreRecord.h"

#include <QList>
#include <QString>
#include <QStringList>

// A chart's data: a table of values, rows by columns, with one label per column (what each series
// shows) and one per row (the categories along the axis).
struct ChartTable {
    QStringList columns;
    QStringList rows;
    // One list of values per row, one value per column; a row without values stays empty.
    QList<QList<double>> values;

    friend bool operator==(const ChartTable&, const ChartTable&) = default;
};

// The tables of the statistics' charts.
namespace StatCharts {

// Won and lost games: one row, labelled "Won : 5" and "Lost : 3".
ChartTable WonLost(const StatTotals& t, const QString& row = QString());
// A total's score (0 when negative), moves and seconds: one row, "Score", "Moves", "Time".
ChartTable ScoreMovesTime(const StatTotals& t, const QString& row = QString());
// Score, moves and seconds of each record, rows numbered from 1.
ChartTable RecordFigures(const QList<ScoreRecord>& records);
// Games played and won in each period, rows labelled by the periods.
ChartTable PlayedWon(const QList<PeriodTotals>& periods);
// Score, moves and seconds of each period.
ChartTable PeriodFigures(const QList<PeriodTotals>& periods);
// The session's games, numbered from 1, and one more row for the game in play, which stays empty
// when no game is running.
ChartTable SessionFigures(const QList<ScoreRecord>& session, const RunningGameInfo& game);

} // namespace StatCharts
