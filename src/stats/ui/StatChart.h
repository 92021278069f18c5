#pragma once

#include "stats/StatCharts.h"

#include <QtCharts/QChartView>

class Prompts;
class QAbstractAxis;
class QAction;
class QChart;
class QValueAxis;

// A chart of the statistics, drawn from its table of values to be read at a glance: won and lost
// games as a pie with their shares on it and their counts in the legend, everything else as bars
// with axis titles, a legend, value labels where there is room for them and a tooltip on every
// bar. Seconds are drawn as minutes and told as h:mm:ss; over many rows they are a line on an axis
// of their own, so that they show beside scores and moves of quite another size.
// The context menu saves the chart as a PNG picture ("Save Chart As...").
class StatChart : public QChartView {
    Q_OBJECT
public:
    explicit StatChart(QWidget* parent = nullptr);
    ~StatChart() override;

    // Where "Save Chart As..." asks for the file, starting in `folder`, and tells a failure,
    // under `title`.
    void SetPrompts(Prompts* prompts, const QString& title, const QString& folder) {
        m_prompts = prompts;
        m_title = title;
        m_folder = folder;
    }

    // Won and lost games (a table of one row, two columns).
    void ShowWonLost(const ChartTable& table);
    // Any other table: one bar series per column, one group per row.
    void ShowBars(const ChartTable& table, const QString& rowsTitle, const QString& valuesTitle);

    // What the chart shows now.
    const ChartTable& Table() const { return m_table; }
    bool IsPie() const { return m_pie; }
    QAction* SaveAction() const { return m_save; }
    // Asks for a file and saves the chart there as a PNG picture; false when cancelled or failed
    // (the player is told why).
    bool SaveAs();
    // The chart as it is drawn, at the view's size.
    QImage Picture();

    // The colours the charts draw their series in.
    static QColor SeriesColor(const QString& column);

protected:
    void changeEvent(QEvent* event) override;

private:
    // Up to this many rows are named one by one along the axis.
    static constexpr qsizetype kNamedRows = 10;

    void SetChart(QChart* chart);
    void ApplyPalette();
    void ShowTip(bool over, int row, int column);
    static QAbstractAxis* RowAxis(const QStringList& rows);
    static QValueAxis* ValueAxis(double low, double high, const QString& title);

    Prompts* m_prompts = nullptr;
    QString m_title;
    QString m_folder;
    ChartTable m_table;
    bool m_pie = false;
    QAction* m_save = nullptr;
};
