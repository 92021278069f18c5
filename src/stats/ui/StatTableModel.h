#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QTreeView;

// One cell of a statistics list: what it shows, and what the list sorts it by (numbers as
// numbers, times by their seconds); the text when nothing else is given. Figures (counts, times,
// shares) line up on the right, as in the log.
struct StatCell {
    QString text;
    QVariant sort;
    bool figure = false;

    static StatCell Number(qint64 value);
    static StatCell Time(int32_t seconds);
};
using StatRow = QList<StatCell>;

// A short list of the statistics windows (a top list, a row per game, player or period), with
// the ranking column in bold dark red and whole rows in a colour of their own.
class StatTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int SortRole = Qt::UserRole;
    // The ranking column's cell of the high-score lists, and the row of the game in play.
    static QColor RankColor() { return QColor(128, 0, 0); }
    static QColor RunningColor() { return QColor(120, 0, 0); }

    explicit StatTableModel(const QStringList& headers, QObject* parent = nullptr);

    void SetHeader(int column, const QString& text);
    void SetRows(QList<StatRow> rows);
    void AppendRow(StatRow row, const QColor& color = QColor());
    void SetCell(int row, int column, const StatCell& cell);
    // The column whose cells are bold and dark red; -1 for none.
    void SetEmphasis(int column);
    int Emphasis() const { return m_emphasis; }
    QColor RowColor(int row) const { return m_colors.value(row); }
    QString Text(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_headers;
    QList<StatRow> m_rows;
    QList<QColor> m_colors;
    int m_emphasis = -1;
};

// Shows `model` in a report-style list sorted by a click on a column heading (by the cells' sort
// values; first in the model's own order), with every row the same height so that long lists
// scroll smoothly.
void ShowInList(QTreeView* list, QAbstractItemModel* model);

// A line across the middle of `list` that says why it is empty, shown while its model has no row
// (an empty text shows nothing). Called again, it changes the line.
void SetEmptyNote(QTreeView* list, const QString& text);
