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
#include <QtCharts/QChart>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

// More groups than this and the value labels would run into each other; the tooltips remain.
constexpr qsizetype kLabelledGroups = 12;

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
        } else if (auto* pie = qobject_cast<QPieSeries*>(series)) {
            for (QPieSlice* slice : pie->slices()) {
                slice->setLabelColor(text);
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
        QPieSlice* slice = series->append(table.columns.at(i), value);
        slice->setColor(SeriesColor(table.columns.at(i)));
        slice->setBorderColor(palette().color(QPalette::Base));
        slice->setLabel(QStringLiteral("%1 (%2%)")
                            .arg(table.columns.at(i), QLocale().toString(100.0 * value / total, 'f', 1)));
        slice->setLabelVisible(true);
        connect(slice, &QPieSlice::hovered, slice, [slice](bool over) {
            slice->setExploded(over);
            if (over) {
                QToolTip::showText(QCursor::pos(), slice->label());
            }
        });
    }
    series->setPieSize(0.6);
    chart->addSeries(series);
    if (total <= 0) {
        chart->setTitle(QStringLiteral("No games played"));
    }
    chart->legend()->setVisible(total > 0);
    SetChart(chart);
    // The legend names the columns as they are, without the shares.
    const QList<QLegendMarker*> markers = chart->legend()->markers(series);
    for (qsizetype i = 0; i < markers.size() && i < series->slices().size(); ++i) {
        markers.at(i)->setLabel(series->slices().at(i)->label().section(QStringLiteral(" ("), 0, 0));
    }
}

void StatChart::ShowBars(const ChartTable& table, const QString& rowsTitle, const QString& valuesTitle) {
    m_table = table;
    m_pie = false;
    auto* chart = new QChart();
    auto* series = new QBarSeries();
    double low = 0;
    double high = 0;
    for (qsizetype column = 0; column < table.columns.size(); ++column) {
        const QString& name = table.columns.at(column);
        auto* set = new QBarSet(IsTime(name) ? QStringLiteral("Time (minutes)") : name);
        set->setColor(SeriesColor(name));
        set->setBorderColor(SeriesColor(name).darker(130));
        for (const QList<double>& row : table.values) {
            const double value = row.value(column);
            const double drawn = IsTime(name) ? std::round(value / 6.0) / 10.0 : value;
            *set << drawn;
            low = std::min(low, drawn);
            high = std::max(high, drawn);
        }
        series->append(set);
    }
    series->setLabelsVisible(table.rows.size() <= kLabelledGroups);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsPrecision(6);
    connect(series, &QBarSeries::hovered, this, [this](bool over, int index, QBarSet* set) {
        if (!over) {
            QToolTip::hideText();
            return;
        }
        const int column = set->property("column").toInt();
        const QString name = m_table.columns.value(column);
        const QString row = m_table.rows.value(index);
        const QList<double> values = m_table.values.value(index);
        const QString value =
            values.isEmpty() ? QStringLiteral("none") : ValueText(name, values.value(column));
        QToolTip::showText(QCursor::pos(), (row.isEmpty() ? QString() : row + QStringLiteral(": ")) + name +
                                               QStringLiteral(" ") + value);
    });
    const QList<QBarSet*> sets = series->barSets();
    for (qsizetype i = 0; i < sets.size(); ++i) {
        sets.at(i)->setProperty("column", static_cast<int>(i));
    }
    chart->addSeries(series);

    auto* rows = new QBarCategoryAxis();
    QStringList categories = table.rows;
    for (QString& category : categories) {
        if (category.isEmpty()) {
            category = QStringLiteral(" ");
        }
    }
    rows->append(categories);
    rows->setTitleText(rowsTitle);
    chart->addAxis(rows, Qt::AlignBottom);
    series->attachAxis(rows);
    auto* values = new QValueAxis();
    // Room above the highest bar for its label, and below zero for negative scores.
    const double top = high <= 0 ? 1 : high * 1.15;
    values->setRange(low < 0 ? low * 1.15 : 0, top);
    values->setLabelFormat(QStringLiteral("%.0f"));
    values->setTickCount(6);
    values->applyNiceNumbers();
    values->setTitleText(valuesTitle);
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    chart->legend()->setVisible(true);
    SetChart(chart);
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
