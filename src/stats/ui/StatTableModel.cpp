/*
 * Holds a table of cells, each with a text, a sort value and a mark for figures, and shows it in a
 * tree view used as a flat list. ShowInList puts a sort proxy between model and view, so a click
 * on a heading leaves the model's own rows in their order. Row colours lie in a list parallel to
 * the rows, and the methods that replace or add rows keep both the same length. SetEmptyNote lays
 * a text over a list without rows; it follows the model the list has at the first call, so
 * ShowInList comes before it.
 */
#include "stats/ui/StatTableModel.h"

#include "stats/TimeText.h"

#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

StatCell StatCell::Number(qint64 value) {
    return {QString::number(value), value, true};
}

// The seconds themselves are the sort value, so the order does not depend on how the text is
// written.
StatCell StatCell::Time(int32_t seconds) {
    return {TimeToString(seconds), seconds, true};
}

StatTableModel::StatTableModel(const QStringList& headers, QObject* parent)
    : QAbstractTableModel(parent), m_headers(headers) {}

void StatTableModel::SetHeader(int column, const QString& text) {
    if (column >= 0 && column < m_headers.size() && m_headers.at(column) != text) {
        m_headers[column] = text;
        emit headerDataChanged(Qt::Horizontal, column, column);
    }
}

void StatTableModel::SetRows(QList<StatRow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    // As many invalid colours as rows: each row starts without a colour of its own, and colours
    // from the former rows are dropped.
    m_colors = QList<QColor>(m_rows.size());
    endResetModel();
}

void StatTableModel::AppendRow(StatRow row, const QColor& color) {
    const int at = static_cast<int>(m_rows.size());
    beginInsertRows(QModelIndex(), at, at);
    m_rows.append(std::move(row));
    m_colors.append(color);
    endInsertRows();
    if (at == 0 && !m_headers.isEmpty()) {
        // The headings line up with the first row's cells.
        emit headerDataChanged(Qt::Horizontal, 0, static_cast<int>(m_headers.size()) - 1);
    }
}

void StatTableModel::SetCell(int row, int column, const StatCell& cell) {
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_headers.size()) {
        return;
    }
    StatRow& cells = m_rows[row];
    // A row may hold fewer cells than there are headings. Setting column 4 of a row with two cells
    // grows it to five, with columns 2 and 3 left blank.
    if (cells.size() <= column) {
        cells.resize(column + 1);
    }
    cells[column] = cell;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed);
}

// A number that matches no column leaves none emphasised. The whole table is reported as changed,
// since both the old and the new column look different.
void StatTableModel::SetEmphasis(int column) {
    m_emphasis = column;
    if (!m_rows.isEmpty()) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}

QString StatTableModel::Text(int row, int column) const {
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).value(column).text : QString();
}

// Rows have no children; a tree view asks this of each row, and any other answer would make it
// show the table again beneath them.
int StatTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int StatTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_headers.size());
}

QVariant StatTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) {
        return QVariant();
    }
    const StatCell cell = m_rows.at(index.row()).value(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return cell.text;
    case SortRole:
        // Figures compare as numbers, so 9 comes before 10, where their texts would put "10"
        // first. A cell without a sort value goes by its text.
        return cell.sort.isValid() ? cell.sort : QVariant(cell.text);
    case Qt::TextAlignmentRole:
        return static_cast<int>(Qt::AlignVCenter | (cell.figure ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::FontRole:
        if (index.column() == m_emphasis) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return QVariant();
    case Qt::ForegroundRole:
        // A row's own colour wins over that of the emphasised column; the bold font stays either
        // way.
        if (m_colors.value(index.row()).isValid()) {
            return m_colors.value(index.row());
        }
        return index.column() == m_emphasis ? QVariant(RankColor()) : QVariant();
    default:
        return QVariant();
    }
}

QVariant StatTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        return m_headers.value(section);
    }
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole) {
        // A column of figures has its heading over them.
        const bool figures = !m_rows.isEmpty() && m_rows.first().value(section).figure;
        // The first row speaks for its whole column; without rows the headings stand on the left.
        return static_cast<int>(Qt::AlignVCenter | (figures ? Qt::AlignRight : Qt::AlignLeft));
    }
    return QVariant();
}

void ShowInList(QTreeView* list, QAbstractItemModel* model) {
    auto* sorted = qobject_cast<QSortFilterProxyModel*>(model);
    // A model that is already a sort proxy is used as it is and keeps its own sort role. Any other
    // gets a proxy owned by the list, sorting by SortRole.
    if (sorted == nullptr) {
        sorted = new QSortFilterProxyModel(list);
        sorted->setSourceModel(model);
        sorted->setSortRole(StatTableModel::SortRole);
    }
    list->setModel(sorted);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAlternatingRowColors(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // No sorting until a heading is clicked: the lists come in their own order.
    list->header()->setSortIndicator(-1, Qt::AscendingOrder);
    // Turning sorting on sorts at once by the heading's current indicator, which is why the
    // indicator is cleared before this.
    list->setSortingEnabled(true);
    list->header()->setSectionsMovable(false);
    list->header()->setDefaultSectionSize(76);
    // A column whose texts outgrow it (a long player's name, say) widens to show them whole, up to
    // a limit; the last column takes the rest of the width anyway.
    const auto widen = [list] {
        constexpr int kWidest = 260;
        QHeaderView* header = list->header();
        for (int column = 0; column + 1 < header->count(); ++column) {
            if (header->sectionResizeMode(column) != QHeaderView::Interactive) {
                continue;
            }
            const int before = list->columnWidth(column);
            list->resizeColumnToContents(column);
            // Fits the contents up to the limit but never narrows a column: from 76, contents of
            // 50 leave 76, 120 give 120 and 300 give 260, while a column already dragged to 300
            // stays there.
            list->setColumnWidth(column, std::max(before, std::min(list->columnWidth(column), kWidest)));
        }
    };
    QObject::connect(sorted, &QAbstractItemModel::modelReset, list, widen);
    QObject::connect(sorted, &QAbstractItemModel::rowsInserted, list, widen);
}

namespace {

// Rows are counted in the list's own model, the proxy, so a filter that hides every row brings up
// the note as well.
void ShowNoteWhenEmpty(const QTreeView* list, QLabel* note) {
    note->setVisible(!note->text().isEmpty() && list->model() != nullptr && list->model()->rowCount() == 0);
}

} // namespace

void SetEmptyNote(QTreeView* list, const QString& text) {
    const QString name = QStringLiteral("emptyNote");
    // The label is found again by its name, so later calls change only its text and add no second
    // label or connections.
    auto* note = list->viewport()->findChild<QLabel*>(name, Qt::FindDirectChildrenOnly);
    if (note == nullptr) {
        note = new QLabel(list->viewport());
        note->setObjectName(name);
        note->setAlignment(Qt::AlignCenter);
        note->setWordWrap(true);
        note->setForegroundRole(QPalette::PlaceholderText);
        // Lets clicks and the wheel through to the list beneath.
        note->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* layout = new QVBoxLayout(list->viewport());
        layout->addWidget(note);
        const auto update = [list, note] {
            ShowNoteWhenEmpty(list, note);
        };
        // Made once, to the model set at this moment. With the note as context, the connections
        // end when it is destroyed.
        QObject::connect(list->model(), &QAbstractItemModel::modelReset, note, update);
        QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, note, update);
        QObject::connect(list->model(), &QAbstractItemModel::rowsRemoved, note, update);
    }
    note->setText(text);
    ShowNoteWhenEmpty(list, note);
}
