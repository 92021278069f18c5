#include "stats/ui/LogModel.h"

#include "stats/TimeText.h"

#include <QLocale>
#include <algorithm>
#include <numeric>

LogModel::LogModel(QObject* parent) : QAbstractTableModel(parent) {}

void LogModel::SetRecords(const ScoreRecords* records) {
    beginResetModel();
    m_records = records;
    m_days.clear();
    endResetModel();
}

int LogModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || m_records == nullptr ? 0 : static_cast<int>(m_records->Rows().size());
}

int LogModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString LogModel::DateText(const ScoreRecords::Row& row) const {
    if (!row.HasDate()) {
        return m_records->Text(row.dateText);
    }
    const int64_t day = row.Day();
    auto found = m_days.constFind(day);
    if (found == m_days.constEnd()) {
        const QLocale locale;
        found = m_days.insert(
            day, locale.toString(QDate::fromJulianDay(day), locale.dateFormat(QLocale::ShortFormat)));
    }
    return *found;
}

QVariant LogModel::data(const QModelIndex& index, int role) const {
    if (m_records == nullptr || !index.isValid() || index.row() >= m_records->Rows().size()) {
        return QVariant();
    }
    const ScoreRecords::Row& row = m_records->Rows().at(index.row());
    if (role == Qt::TextAlignmentRole) {
        const bool number = index.column() == Score || index.column() == Time || index.column() == Moves;
        return static_cast<int>(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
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
    static const char* const kHeaders[ColumnCount] = {"Date", "Player", "Game",   "Score",
                                                      "Time", "Moves",  "Status", "Game Number"};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount) {
        return QString::fromLatin1(kHeaders[section]);
    }
    return QVariant();
}

LogFilter::LogFilter(QObject* parent) : QSortFilterProxyModel(parent) {
    // Sorting happens when a heading is clicked; a change of filter keeps the order chosen.
    setDynamicSortFilter(false);
}

const ScoreRecords* LogFilter::Records() const {
    const auto* log = qobject_cast<const LogModel*>(sourceModel());
    return log ? log->Records() : nullptr;
}

LogFilter::NameFilter LogFilter::Resolve(const QString& name) const {
    NameFilter filter;
    filter.active = !name.isEmpty();
    if (filter.active && Records() != nullptr) {
        filter.id = Records()->FindName(name);
    }
    return filter;
}

void LogFilter::SetFilter(const QString& player, const QString& game,
                          std::optional<std::pair<int64_t, int64_t>> days) {
    m_player = Resolve(player);
    m_game = Resolve(game);
    m_days = days;
    invalidateFilter();
}

bool LogFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    const ScoreRecords* records = Records();
    if (sourceParent.isValid() || records == nullptr || sourceRow >= records->Rows().size()) {
        return false;
    }
    const ScoreRecords::Row& row = records->Rows().at(sourceRow);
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
        return day >= m_days->first && day <= m_days->second;
    }
    return true;
}

void LogFilter::sort(int column, Qt::SortOrder order) {
    const ScoreRecords* records = Records();
    if (records != nullptr && (column == LogModel::Player || column == LogModel::Game)) {
        std::vector<int> byName(static_cast<size_t>(records->NameCount()));
        std::iota(byName.begin(), byName.end(), 0);
        std::stable_sort(byName.begin(), byName.end(), [records](int a, int b) {
            return QString::compare(records->Name(static_cast<uint32_t>(a)),
                                    records->Name(static_cast<uint32_t>(b)), Qt::CaseInsensitive) < 0;
        });
        m_nameOrder.assign(byName.size(), 0);
        for (size_t place = 0; place < byName.size(); ++place) {
            m_nameOrder[static_cast<size_t>(byName[place])] = static_cast<int>(place);
        }
    }
    QSortFilterProxyModel::sort(column, order);
}

bool LogFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const ScoreRecords* records = Records();
    if (records == nullptr) {
        return false;
    }
    const ScoreRecords::Row& a = records->Rows().at(left.row());
    const ScoreRecords::Row& b = records->Rows().at(right.row());
    const auto nameOrder = [this](uint32_t id) {
        return id < m_nameOrder.size() ? m_nameOrder[id] : 0;
    };
    switch (left.column()) {
    case LogModel::Date:
        if (a.HasDate() != b.HasDate()) {
            return !a.HasDate();
        }
        return a.HasDate() ? a.when < b.when : records->Text(a.dateText) < records->Text(b.dateText);
    case LogModel::Player:
        return nameOrder(a.player) < nameOrder(b.player);
    case LogModel::Game:
        return nameOrder(a.game) < nameOrder(b.game);
    case LogModel::Score:
        return a.score < b.score;
    case LogModel::Time:
        return a.time < b.time;
    case LogModel::Moves:
        return a.moves < b.moves;
    case LogModel::Status:
        return a.won < b.won;
    case LogModel::Number: {
        // Numbers by their value; numbers written as text after them, as texts.
        const bool aText = a.numberText != ScoreRecords::kNumberHeld;
        const bool bText = b.numberText != ScoreRecords::kNumberHeld;
        if (aText != bText) {
            return bText;
        }
        return aText ? records->NumberText(a) < records->NumberText(b) : a.number < b.number;
    }
    default:
        return false;
    }
}
