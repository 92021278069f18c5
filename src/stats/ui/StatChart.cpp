#include "stats/ui/StatChart.h"

#include "platform/AtomicFile.h"
#include "platform/Prompts.h"
#include "stats/TimeText.h"

#include <QAction>
#include <QBuffer>
#include <QCursor>
#include <QEvent>
#include <QPainter>
#include <QToolTip>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

// More bars than this and their value labels would run into each other; the tooltips remain.
constexpr qsizetype kLabelledBars = 12;

// Seconds as minutes to a tenth.
double Minutes(double seconds) {
    return std::round(seconds / 6.0) / 10.0;
}

bool IsTime(const QString& column) {
    return column == QLatin1String("Time");
}

QString ValueText(const QString& column, double value) {
    if (IsTime(column)) {
        return TimeToString(static_cast<int32_t>(value));
    }
    return QLocale().toString(static_cast<qlonglong>(std::llround(value)));
}

// The first word of a column label: "Won : 5" is drawn in the colour of "Won".
QString Kind(const QString& column) {
    return column.section(QLatin1Char(' '), 0, 0);
}

} // namespace

StatChart::StatChart(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(260, 200);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    m_save = new QAction(QStringLiteral("Save Chart As..."), this);
    m_save->setObjectName(QStringLiteral("SaveChartAs"));
    connect(m_save, &QAction::triggered, this, [this] { SaveAs(); });
    addAction(m_save);
    SetChart(new QChart());
}

StatChart::~StatChart() = default;

QColor StatChart::SeriesColor(const QString& column) {
    const QString kind = Kind(column);
    if (kind == QLatin1String("Won")) {
        return QColor(46, 125, 50);
    }
    if (kind == QLatin1String("Lost")) {
        return QColor(198, 40, 40);
    }
    if (kind == QLatin1String("Score")) {
        return QColor(21, 101, 192);
    }
    if (kind == QLatin1String("Moves")) {
        return QColor(239, 108, 0);
    }
    if (kind == QLatin1String("Time")) {
        return QColor(106, 27, 154);
    }
    return QColor(69, 90, 100); // "Played"
}

void StatChart::SetChart(QChart* chart) {
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->legend()->setAlignment(Qt::AlignBottom);
    // The view owns the chart it shows and lets go of the one it showed before.
    QChart* old = this->chart();
    setChart(chart);
    if (old != chart) {
        delete old;
    }
    ApplyPalette();
}

void StatChart::ApplyPalette() {
    QChart* shown = chart();
    if (shown == nullptr) {
        return;
    }
    // The chart takes the window's colours, so that it reads in a light and in a dark theme.
    const QPalette colours = palette();
    const QColor text = colours.color(QPalette::WindowText);
    setBackgroundBrush(colours.brush(QPalette::Base));
    shown->setBackgroundBrush(colours.brush(QPalette::Base));
    shown->setPlotAreaBackgroundVisible(false);
    shown->setTitleBrush(text);
    shown->legend()->setLabelColor(text);
    for (QAbstractAxis* axis : shown->axes()) {
        axis->setLabelsColor(text);
        axis->setTitleBrush(text);
        axis->setGridLineColor(colours.color(QPalette::Mid));
        axis->setLinePenColor(colours.color(QPalette::Mid));
    }
    for (QAbstractSeries* series : shown->series()) {
        if (auto* bars = qobject_cast<QBarSeries*>(series)) {
            for (QBarSet* set : bars->barSets()) {
                set->setLabelColor(text);
            }
        }
    }
}

void StatChart::changeEvent(QEvent* event) {
    QChartView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        ApplyPalette();
    }
}

void StatChart::ShowWonLost(const ChartTable& table) {
    m_table = table;
    m_pie = true;
    auto* chart = new QChart();
    auto* series = new QPieSeries();
    const QList<double> values = table.values.value(0);
    double total = 0;
    for (double value : values) {
        total += value;
    }
    for (qsizetype i = 0; i < table.columns.size(); ++i) {
        const double value = values.value(i);
        if (value <= 0) {
            continue; // an empty share would draw nothing but its label
        }
        const QString name = table.columns.at(i);
        const QString share = QLocale().toString(100.0 * value / total, 'f', 1) + QLatin1Char('%');
        // The share on the slice, the count in the legend, both in the tooltip.
        QPieSlice* slice = series->append(share, value);
        slice->setColor(SeriesColor(name));
        // Slices are parted by a line in the background's colour; a slice that is the whole pie
        // has no neighbour, and that line would cut it from the centre to the top.
        slice->setBorderColor(value < total ? palette().color(QPalette::Base) : SeriesColor(name));
        slice->setLabelVisible(true);
        slice->setLabelPosition(QPieSlice::LabelInsideHorizontal);
        slice->setLabelColor(Qt::white);
        slice->setProperty("column", name);
        connect(slice, &QPieSlice::hovered, slice, [slice, name, share](bool over) {
            slice->setExploded(over);
            if (over) {
                QToolTip::showText(QCursor::pos(), name + QStringLiteral(" (") + share + QLatin1Char(')'));
            }
        });
    }
    series->setPieSize(0.75);
    chart->addSeries(series);
    if (total <= 0) {
        chart->setTitle(QStringLiteral("No games finished yet"));
    }
    chart->legend()->setVisible(total > 0);
    SetChart(chart);
    const QList<QLegendMarker*> markers = chart->legend()->markers(series);
    for (qsizetype i = 0; i < markers.size() && i < series->slices().size(); ++i) {
        markers.at(i)->setLabel(series->slices().at(i)->property("column").toString());
    }
}

void StatChart::ShowBars(const ChartTable& table, const QString& rowsTitle, const QString& valuesTitle) {
    m_table = table;
    m_pie = false;
    auto* chart = new QChart();
    const qsizetype rowCount = table.values.size();
    // Seconds of many rows go on their own axis as a line, so that short games still show; a
    // single row shows them as one more bar, in minutes.
    const qsizetype timeColumn = rowCount > 1 ? table.columns.indexOf(QStringLiteral("Time")) : -1;

    auto* bars = new QBarSeries();
    double low = 0;
    double high = 0;
    for (qsizetype column = 0; column < table.columns.size(); ++column) {
        if (column == timeColumn) {
            continue;
        }
        const QString& name = table.columns.at(column);
        auto* set = new QBarSet(IsTime(name) ? QStringLiteral("Time (minutes)") : name);
        set->setColor(SeriesColor(name));
        set->setBorderColor(SeriesColor(name).darker(130));
        set->setProperty("column", static_cast<int>(column));
        for (const QList<double>& row : table.values) {
            const double value = row.value(column);
            const double drawn = IsTime(name) ? Minutes(value) : value;
            *set << drawn;
            low = std::min(low, drawn);
            high = std::max(high, drawn);
        }
        bars->append(set);
    }
    // Value labels where each bar has room for its own; tooltips everywhere.
    bars->setLabelsVisible(rowCount * bars->count() <= kLabelledBars);
    bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    bars->setLabelsPrecision(7);
    connect(bars, &QBarSeries::hovered, this, [this](bool over, int index, QBarSet* set) {
        ShowTip(over, index, set->property("column").toInt());
    });
    chart->addSeries(bars);

    QLineSeries* times = nullptr;
    double longest = 0;
    if (timeColumn >= 0) {
        times = new QLineSeries();
        times->setName(QStringLiteral("Time (minutes)"));
        times->setColor(SeriesColor(QStringLiteral("Time")));
        times->setPointsVisible(true);
        QPen pen = times->pen();
        pen.setWidthF(2.0);
        times->setPen(pen);
        for (qsizetype row = 0; row < rowCount; ++row) {
            const QList<double>& values = table.values.at(row);
            if (values.isEmpty()) {
                continue; // an empty row has no point
            }
            const double minutes = Minutes(values.value(timeColumn));
            times->append(static_cast<double>(row), minutes);
            longest = std::max(longest, minutes);
        }
        connect(times, &QLineSeries::hovered, this, [this, timeColumn](const QPointF& point, bool over) {
            ShowTip(over, static_cast<int>(std::lround(point.x())), static_cast<int>(timeColumn));
        });
        chart->addSeries(times);
    }

    QAbstractAxis* rows = RowAxis(table.rows);
    rows->setTitleText(rowsTitle);
    chart->addAxis(rows, Qt::AlignBottom);
    bars->attachAxis(rows);
    QValueAxis* values = ValueAxis(low, high, valuesTitle);
    chart->addAxis(values, Qt::AlignLeft);
    bars->attachAxis(values);
    if (times != nullptr) {
        times->attachAxis(rows);
        QValueAxis* minutes = ValueAxis(0, longest, QStringLiteral("Time (minutes)"));
        if (values->min() < 0) {
            // Below zero as far as the scores go, so that both axes have their zero on one line.
            minutes->setRange(values->min() / values->max() * minutes->max(), minutes->max());
            minutes->setTickCount(values->tickCount());
            const double step = (minutes->max() - minutes->min()) / (minutes->tickCount() - 1);
            if (std::fmod(step, 1.0) != 0.0) {
                minutes->setLabelFormat(QStringLiteral("%.1f"));
            }
        }
        chart->addAxis(minutes, Qt::AlignRight);
        times->attachAxis(minutes);
    }
    chart->legend()->setVisible(true);
    SetChart(chart);
}

void StatChart::ShowTip(bool over, int row, int column) {
    if (!over) {
        QToolTip::hideText();
        return;
    }
    const QString name = m_table.columns.value(column);
    const QString label = m_table.rows.value(row);
    const QList<double> values = m_table.values.value(row);
    const QString value = values.isEmpty() ? QStringLiteral("none") : ValueText(name, values.value(column));
    QToolTip::showText(QCursor::pos(), (label.isEmpty() ? QString() : label + QStringLiteral(": ")) + name +
                                           QLatin1Char(' ') + value);
}

QAbstractAxis* StatChart::RowAxis(const QStringList& rows) {
    if (rows.size() <= kNamedRows) {
        auto* axis = new QBarCategoryAxis();
        QStringList categories = rows;
        for (QString& category : categories) {
            if (category.isEmpty()) {
                category = QStringLiteral(" ");
            }
        }
        axis->append(categories);
        // Few enough to name each, the names have room: a player's name shows whole.
        axis->setTruncateLabels(false);
        return axis;
    }
    // Too many rows to name each: every few rows are named, at their place along the axis.
    auto* axis = new QCategoryAxis();
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setStartValue(-0.5);
    axis->setRange(-0.5, static_cast<double>(rows.size()) - 0.5);
    const qsizetype step = (rows.size() + kNamedRows - 1) / kNamedRows;
    for (qsizetype row = step - 1; row < rows.size(); row += step) {
        axis->append(rows.at(row), static_cast<double>(row));
    }
    axis->setGridLineVisible(false);
    return axis;
}

QValueAxis* StatChart::ValueAxis(double low, double high, const QString& title) {
    auto* axis = new QValueAxis();
    // Room above the highest bar for its label, and below zero for negative scores.
    double bottom = low < 0 ? low * 1.15 : 0;
    double top = high <= 0 ? 1 : high * 1.15;
    axis->setLabelFormat(QStringLiteral("%.0f"));
    if (top - bottom <= 5) {
        // A few games: a tick at every whole number, so that no two ticks read alike.
        bottom = std::floor(bottom);
        top = std::max(std::ceil(top), bottom + 1);
        axis->setRange(bottom, top);
        axis->setTickCount(static_cast<int>(top - bottom) + 1);
    } else {
        axis->setRange(bottom, top);
        axis->setTickCount(6);
        axis->applyNiceNumbers();
    }
    axis->setTitleText(title);
    return axis;
}

QImage StatChart::Picture() {
    QImage image(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatioF());
    image.fill(palette().color(QPalette::Base));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    render(&painter);
    return image;
}

bool StatChart::SaveAs() {
    if (m_prompts == nullptr) {
        return false;
    }
    FileDialogRequest request;
    request.title = QStringLiteral("Save Chart As");
    request.startFolder = m_folder;
    request.fileName = objectName() + QStringLiteral(".png");
    request.filter = QStringLiteral("PNG Picture (*.png)|*.png");
    request.defaultExtension = QStringLiteral("png");
    request.confirmOverwrite = true;
    const QString path = m_prompts->SaveFile(request);
    if (path.isEmpty()) {
        return false;
    }
    const QImage picture = Picture();
    const FileWriteResult result =
        WriteFileAtomically(path, [&picture](QIODevice& device) { return picture.save(&device, "PNG"); });
    if (!result.ok) {
        m_prompts->Message(QStringLiteral("The chart could not be saved. ") + result.reason +
                               QLatin1Char('.'),
                           PromptIcon::Exclamation, PromptButtons::Ok, m_title);
    }
    return result.ok;
}
