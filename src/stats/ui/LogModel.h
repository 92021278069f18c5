#pragma once

#include "stats/ScoreRecords.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSortFilterProxyModel>
#include <optional>
#include <utility>
#include <vector>

// Every loaded score record, one row each: the log's list, in load order until it is sorted by a
// column's values (numbers as numbers, dates by the clock, names alphabetically; equal values keep
// their order). It reads the records where they are held and makes a row's texts only when the
// row is shown; sorting reorders positions, not records, so a list of hundreds of thousands of
// records sorts at once.
class LogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Date, Player, Game, Score, Time, Moves, Status, Number, ColumnCount };

    explicit LogModel(QObject* parent = nullptr);

    // Shows `records`, which outlive their showing here (nullptr shows none).
    void SetRecords(const ScoreRecords* records);
    const ScoreRecords* Records() const { return m_records; }
    // The record shown in a row, as its position in the records.
    qsizetype RecordOf(int row) const { return m_order[static_cast<size_t>(row)]; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    // The figures (score, time, moves) and their headings line up on the right.
    static int Alignment(int column);
    QString DateText(const ScoreRecords::Row& row) const;

    const ScoreRecords* m_records = nullptr;
    std::vector<int32_t> m_order;
    // The regional short date of each day shown so far: making it is costly, and many records
    // share a day.
    mutable QHash<int64_t, QString> m_days;
};

// The log's player, game and period filters over a LogModel, which sorts itself.
class LogFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit LogFilter(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* model) override;
    // An empty player or game lets every one through; `days` are the first and last calendar day
    // shown (Julian day numbers), none for every record.
    void SetFilter(const QString& player, const QString& game,
                   std::optional<std::pair<int64_t, int64_t>> days);
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    // A name filter: none, one name of the records' table, or a name no record carries.
    struct NameFilter {
        bool active = false;
        std::optional<uint32_t> id;
    };
    NameFilter Resolve(const QString& name) const;

    LogModel* m_log = nullptr;
    NameFilter m_player;
    NameFilter m_game;
    std::optional<std::pair<int64_t, int64_t>> m_days;
};
