/*
 * Presents the score records as a table that can be sorted, and filters it. LogModel leaves the
 * records where they are: m_order holds a record position for each table row, and sorting rewrites
 * only that list. LogFilter sits on top, tests the records themselves instead of their displayed
 * texts, and passes sorting on to LogModel. The records are held by pointer, so they must stay
 * alive and keep their row count until SetRecords is called again. SetFilter belongs after
 * SetRecords, because it turns names into ids of the records held at that moment.
 */
#include "stats/ui/LogModel.h"

#include "stats/TimeText.h"

#include <QLocale>
#include <algorithm>
#include <numeric>

LogModel::LogModel(QObject* parent) : QAbstractTableModel(parent) {}

// A null pointer gives an empty table. Otherwise the rows start in load order, so an earlier sort
// is lost. The kept day texts go as well and are made again with the locale then in force.
void LogModel::SetRecords(const ScoreRecords* records) {
    beginResetModel();
    m_records = records;
    m_order.resize(records != nullptr ? static_cast<size_t>(records->Rows().size()) : 0);
    std::iota(m_order.begin(), m_order.end(), 0);
    m_days.clear();
    endResetModel();
}

int LogModel::rowCount(const QModelIndex& parent) const {
    // Cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(m_order.size());
}

int LogModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString LogModel::DateText(const ScoreRecords::Row& row) const {
    if (!row.HasDate()) {
        return m_records->Text(row.dateText);
    }
    const int64_t day = row.Day();
    // Records of the same day share one text. It is made on first use, and a later change of the
    // default locale does not reach it until SetRecords empties m_days.
    auto found = m_days.constFind(day);
    if (found == m_days.constEnd()) {
        const QLocale locale;
        found = m_days.insert(
            day, locale.toString(QDate::fromJulianDay(day), locale.dateFormat(QLocale::ShortFormat)));
    }
    return *found;
}

int LogModel::Alignment(int column) {
    const bool figure = column == Score || column == Time || column == Moves;
    return static_cast<int>(Qt::AlignVCenter | (figure ? Qt::AlignRight : Qt::AlignLeft));
}

QVariant LogModel::data(const QModelIndex& index, int role) const {
    if (m_records == nullptr || !index.isValid() || index.row() >= rowCount()) {
        return QVariant();
    }
    // The index holds a table row; RecordOf turns it into the record's position, which differs
    // from it after a sort.
    const ScoreRecords::Row& row = m_records->Rows().at(RecordOf(index.row()));
    if (role == Qt::TextAlignmentRole) {
        return Alignment(index.column());
    }
    // The tooltip repeats the cell's text, so a value cut off by a narrow column can still be
    // read.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) {
        return QVariant();
    }
    switch (index.column()) {
    case Date:
        return DateText(row);
    case Player:
        return m_records->Name(row.player);
    case Game:
        return m_records->Name(row.game);
    case Score:
        return QString::number(row.score);
    case Time:
        return TimeToString(row.time);
    case Moves:
        return QString::number(row.moves);
    case Status:
        return WonLostText(row.won);
    case Number:
        return m_records->NumberText(row);
    default:
        return QVariant();
    }
}

QVariant LogModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Indexed by column number, so the texts must stand in the order of the column constants.
    static const char* const kHeaders[ColumnCount] = {"Date", "Player", "Game",   "Score",
                                                      "Time", "Moves",  "Status", "Game Number"};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount) {
        return QString::fromLatin1(kHeaders[section]);
    }
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole) {
        return Alignment(section);
    }
    return QVariant();
}

void LogModel::sort(int column, Qt::SortOrder order) {
    // Qt passes -1 for "no sort column"; the present order is kept then.
    if (m_records == nullptr || column < 0 || column >= ColumnCount) {
        return;
    }
    const ScoreRecords& records = *m_records;
    const QList<ScoreRecords::Row>& rows = records.Rows();
    // Names by their place in alphabetical order, so that rows compare by numbers only.
    std::vector<int> nameOrder(static_cast<size_t>(records.NameCount()));
    if (column == Player || column == Game) {
        std::vector<int> byName(nameOrder.size());
        std::iota(byName.begin(), byName.end(), 0);
        std::stable_sort(byName.begin(), byName.end(), [&records](int a, int b) {
            return QString::compare(records.Name(static_cast<uint32_t>(a)),
                                    records.Name(static_cast<uint32_t>(b)), Qt::CaseInsensitive) < 0;
        });
        // Turns the sorted list of ids into a rank for each id. With names 0 "Zoe", 1 "amy" and 2
        // "Ben", byName is 1, 2, 0 and the ranks of ids 0, 1, 2 are 2, 0, 1. Names that differ
        // only in case get separate ranks, so their records do not mix.
        for (size_t place = 0; place < byName.size(); ++place) {
            nameOrder[static_cast<size_t>(byName[place])] = static_cast<int>(place);
        }
    }
    // Takes positions in the records, not table rows. It must stay a strict ordering, false for
    // equal values, as std::stable_sort requires.
    const auto less = [&](int32_t left, int32_t right) {
        const ScoreRecords::Row& a = rows.at(left);
        const ScoreRecords::Row& b = rows.at(right);
        switch (column) {
        case Date:
            // Ascending, records without a readable date come first, ordered among themselves by
            // their date text.
            if (a.HasDate() != b.HasDate()) {
                return !a.HasDate();
            }
            return a.HasDate() ? a.when < b.when : records.Text(a.dateText) < records.Text(b.dateText);
        case Player:
            return nameOrder[a.player] < nameOrder[b.player];
        case Game:
            return nameOrder[a.game] < nameOrder[b.game];
        case Score:
            return a.score < b.score;
        case Time:
            return a.time < b.time;
        case Moves:
            return a.moves < b.moves;
        case Status:
            return a.won < b.won;
        default: {
            // Numbers by their value; numbers written as text after them, as texts.
            const bool aText = a.numberText != ScoreRecords::kNumberHeld;
            const bool bText = b.numberText != ScoreRecords::kNumberHeld;
            if (aText != bText) {
                return bText;
            }
            return aText ? records.NumberText(a) < records.NumberText(b) : a.number < b.number;
        }
        }
    };

    // This signal has to come before m_order changes, so that views and the proxy can note their
    // positions while the old order still holds.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList persistent = persistentIndexList();
    QList<int32_t> persistentRecords;
    for (const QModelIndex& index : persistent) {
        // Remembers which record each persistent index stands for. This must be read before the
        // sort overwrites m_order.
        persistentRecords.append(m_order[static_cast<size_t>(index.row())]);
    }
    // A column whose every value is a whole number sorts pairs of value and load position, held
    // side by side, rather than reaching into the records at every comparison.
    bool byKey = column != Number;
    if (column == Date) {
        // A single record without a date has no usable key, so the whole column then goes through
        // less.
        byKey = std::all_of(rows.cbegin(), rows.cend(),
                            [](const ScoreRecords::Row& row) { return row.HasDate(); });
    }
    if (byKey) {
        const auto key = [&](const ScoreRecords::Row& row) -> int64_t {
            switch (column) {
            case Date:
                return row.when;
            case Player:
                return nameOrder[row.player];
            case Game:
                return nameOrder[row.game];
            case Score:
                return row.score;
            case Time:
                return row.time;
            case Moves:
                return row.moves;
            default:
                return row.won;
            }
        };
        std::vector<std::pair<int64_t, int32_t>> keyed;
        keyed.reserve(static_cast<size_t>(rows.size()));
        for (qsizetype i = 0; i < rows.size(); ++i) {
            keyed.emplace_back(key(rows.at(i)), static_cast<int32_t>(i));
        }
        // Equal values keep their load order either way round.
        const bool ascending = order == Qt::AscendingOrder;
        // The load position settles ties, so no two pairs compare equal and std::sort, which is
        // not stable by itself, gives one definite order. Only the comparison of values turns
        // round for a descending sort.
        std::sort(keyed.begin(), keyed.end(), [ascending](const auto& a, const auto& b) {
            if (a.first != b.first) {
                return ascending ? a.first < b.first : a.first > b.first;
            }
            return a.second < b.second;
        });
        for (size_t i = 0; i < keyed.size(); ++i) {
            m_order[i] = keyed[i].second;
        }
    } else {
        // From load order, so that equal values keep it either way round.
        std::iota(m_order.begin(), m_order.end(), 0);
        if (order == Qt::AscendingOrder) {
            std::stable_sort(m_order.begin(), m_order.end(), less);
        } else {
            // Swapping the arguments keeps equal records in load order, which reversing an
            // ascending result would not: if records 0 and 1 are equal and 2 is larger, this gives
            // 2, 0, 1 and not 2, 1, 0.
            std::stable_sort(m_order.begin(), m_order.end(),
                             [&less](int32_t a, int32_t b) { return less(b, a); });
        }
    }
    if (!persistent.isEmpty()) {
        // The inverse of m_order: for the order 2, 0, 1, record 0 is now in row 1, record 1 in row
        // 2 and record 2 in row 0. Selections and the current cell follow their records this way.
        std::vector<int> rowOf(m_order.size());
        for (size_t row = 0; row < m_order.size(); ++row) {
            rowOf[static_cast<size_t>(m_order[row])] = static_cast<int>(row);
        }
        QModelIndexList moved;
        for (qsizetype i = 0; i < persistent.size(); ++i) {
            moved.append(
                index(rowOf[static_cast<size_t>(persistentRecords.at(i))], persistent.at(i).column()));
        }
        // The two lists correspond item by item, so moved must keep the order of persistent.
        changePersistentIndexList(persistent, moved);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

LogFilter::LogFilter(QObject* parent) : QSortFilterProxyModel(parent) {}

void LogFilter::setSourceModel(QAbstractItemModel* model) {
    // Set before the base call, which resets the proxy: a view that reacts by asking for rows
    // reaches filterAcceptsRow, and that reads m_log. A model of another type leaves m_log null,
    // and no row is accepted.
    m_log = qobject_cast<LogModel*>(model);
    QSortFilterProxyModel::setSourceModel(model);
}

LogFilter::NameFilter LogFilter::Resolve(const QString& name) const {
    NameFilter filter;
    // An empty name means no restriction. A name the records do not know stays active without an
    // id, and filterAcceptsRow then rejects every record.
    filter.active = !name.isEmpty();
    if (filter.active && m_log != nullptr && m_log->Records() != nullptr) {
        filter.id = m_log->Records()->FindName(name);
    }
    return filter;
}

void LogFilter::SetFilter(const QString& player, const QString& game,
                          std::optional<std::pair<int64_t, int64_t>> days) {
    // The ids belong to the records held now. After SetRecords has brought in others, the filter
    // must be set again, as the same id may stand for another name.
    m_player = Resolve(player);
    m_game = Resolve(game);
    m_days = days;
    invalidateFilter();
}

void LogFilter::sort(int column, Qt::SortOrder order) {
    // The log sorts itself; the filter keeps its order.
    if (m_log != nullptr) {
        // The base class follows the new order through the layout signals of the log. Its own sort
        // is not called, as it would compare displayed values, such as scores as texts.
        m_log->sort(column, order);
    }
}

bool LogFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (sourceParent.isValid() || m_log == nullptr || m_log->Records() == nullptr ||
        sourceRow >= m_log->rowCount()) {
        return false;
    }
    const ScoreRecords::Row& row = m_log->Records()->Rows().at(m_log->RecordOf(sourceRow));
    // The check for a missing id comes first, so an empty optional is not read.
    if (m_player.active && (!m_player.id || row.player != *m_player.id)) {
        return false;
    }
    if (m_game.active && (!m_game.id || row.game != *m_game.id)) {
        return false;
    }
    if (m_days) {
        // A record whose date does not read belongs to no period.
        if (!row.HasDate()) {
            return false;
        }
        const int64_t day = row.Day();
        // Both ends belong to the period; for today alone they are the same day. The upper end
        // also keeps out records dated after today.
        return day >= m_days->first && day <= m_days->second;
    }
    return true;
}
