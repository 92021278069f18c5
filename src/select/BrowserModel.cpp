/*
 * Builds the entries the game browser shows for one category and serves them to Qt's views as a
 * tree. Fill empties the flat vector m_nodes and fills it again from the catalogue, the folders or
 * the recent lists; a node's position in that vector is its id, which the model's indexes carry as
 * their internal id. The accessors turn an index back into a node through NodeAt and derive text,
 * game and number from the node's kind and from m_category. Saved games and favorites are read
 * later, by Read, when an accessor first needs their contents. Nothing is listed before the first
 * Fill, and a new Fill makes indexes handed out earlier stale.
 */
#include "select/BrowserModel.h"

#include "rules/Catalogue.h"
#include "storage/DataFolders.h"
#include "storage/MenuItemCodes.h"
#include "storage/Preferences.h"
#include "storage/RecentMenus.h"

#include <QFileInfo>

namespace {

// A number as the details show it: a blank in front unless it is negative.
QString Signed(int value) {
    // 45 becomes " 45" and -3 stays "-3"; zero gets the blank too.
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

// An empty filter lets everything through, which is how an unfiltered category is listed.
bool Matches(const QString& text, const QString& filter) {
    return filter.isEmpty() || text.contains(filter, Qt::CaseInsensitive);
}

// The extension stays in the name, so a filter on files can match it as well.
QString FileName(const QString& path) {
    return QFileInfo(path).fileName();
}

} // namespace

// The list is built on the first call and shared afterwards. Its order must follow the enum's,
// because CategoryInfo uses the enum value as the position: Fav has the value 2 and must be the
// third entry.
const QList<BrowserCategoryInfo>& BrowserCategories() {
    static const QList<BrowserCategoryInfo> categories{
        {BrowserCategory::All, QStringLiteral("All"), QStringLiteral("All Games")},
        {BrowserCategory::Pend, QStringLiteral("Pend"), QStringLiteral("Pending List")},
        {BrowserCategory::Fav, QStringLiteral("Fav"), QStringLiteral("Favorites")},
        {BrowserCategory::Hot, QStringLiteral("Hot"), QStringLiteral("Hot Games")},
        {BrowserCategory::Inc, QStringLiteral("Inc"), QStringLiteral("Incomplete AutoSave")},
        {BrowserCategory::Fin, QStringLiteral("Fin"), QStringLiteral("Finished AutoSave")},
        {BrowserCategory::Std, QStringLiteral("Std"), QStringLiteral("Standard Games")},
        {BrowserCategory::Org, QStringLiteral("Org"), QStringLiteral("Original Games")},
        {BrowserCategory::Save, QStringLiteral("Save"), QStringLiteral("Saved Games")},
        {BrowserCategory::rSave, QStringLiteral("rSave"), QStringLiteral("Recently Saved")},
        {BrowserCategory::rOpen, QStringLiteral("rOpen"), QStringLiteral("Recently Opened")},
        {BrowserCategory::rPlay, QStringLiteral("rPlay"), QStringLiteral("Recently Played")},
    };
    return categories;
}

// Works by position, not by search, so a category added to the enum needs its entry at the same
// place in BrowserCategories.
const BrowserCategoryInfo& CategoryInfo(BrowserCategory category) {
    return BrowserCategories()[static_cast<int>(category)];
}

// The comparison is exact and minds the case: "rSave" is found, "rsave" gives nullopt, and the
// caller has to choose a fallback.
std::optional<BrowserCategory> CategoryFromKey(const QString& key) {
    for (const BrowserCategoryInfo& info : BrowserCategories()) {
        if (info.key == key) {
            return info.category;
        }
    }
    return std::nullopt;
}

// These are the same four categories that Fill hands to FillCatalogue; keep the two in step.
bool IsCatalogueCategory(BrowserCategory category) {
    return category == BrowserCategory::All || category == BrowserCategory::Std ||
           category == BrowserCategory::Org || category == BrowserCategory::Hot;
}

// In "Spider - 123" the dash is at position 7, so the name is the first 6 characters and the
// number starts at position 9. Text without a dash gives two empty strings.
NameAndNumber SplitNameAndNumber(const QString& text) {
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    if (dash < 0) {
        return {};
    }
    // With the dash at position 0 the length would be -1, which QString::left takes as the whole
    // text; the max makes the name empty instead.
    return {text.left(std::max<qsizetype>(dash - 1, 0)), text.mid(dash + 2)};
}

// The data, folders, preferences and recent lists are kept as references, so they must outlive the
// model. timeText may be null; Details then shows the plain number of seconds.
GameBrowserModel::GameBrowserModel(const cData& data, DataFolders& folders, Preferences& preferences,
                                   RecentLists& recent, TimeText timeText, QObject* parent)
    : QAbstractItemModel(parent), m_data(data), m_folders(folders), m_prefs(preferences), m_recent(recent),
      m_timeText(timeText) {}

// --- Filling ----------------------------------------------------------------------------------------

int GameBrowserModel::AddNode(NodeKind kind, const QString& key, int parent) {
    // The new node's id is the position it is about to take. Nodes are never removed one by one,
    // so an id stays right until the next Fill.
    const int id = static_cast<int>(m_nodes.size());
    Node node;
    node.kind = kind;
    node.key = key;
    node.parent = parent;
    if (parent >= 0) {
        // The parent must already be in m_nodes. This reference points into one of its elements,
        // so it has to be finished with before the push_back below, which may move the whole
        // vector.
        std::vector<int>& siblings = m_nodes[static_cast<size_t>(parent)].children;
        node.row = static_cast<int>(siblings.size());
        siblings.push_back(id);
    }
    m_nodes.push_back(std::move(node));
    return id;
}

// The nodes are rebuilt from scratch even for the same category, which also discards what had been
// read from files, so those are read again on demand.
void GameBrowserModel::Fill(BrowserCategory category, const QString& filter) {
    // Views must be told before the nodes go; everything up to endResetModel happens inside the
    // reset, so no row insertions need to be signalled.
    beginResetModel();
    // Set before the helpers run, because FillCatalogue chooses its games by m_category.
    m_category = category;
    m_nodes.clear();
    m_filesRead = 0;
    const QString trimmed = filter.trimmed();
    m_filter = trimmed;
    // The root must be added first: it gets id 0, which the helpers pass as the parent of
    // top-level entries. For the favorites its key is the folder's path, otherwise the category's
    // key.
    AddNode(NodeKind::Root,
            category == BrowserCategory::Fav ? m_folders.FavFolder() : CategoryInfo(category).key, -1);
    switch (category) {
    case BrowserCategory::All:
    case BrowserCategory::Std:
    case BrowserCategory::Org:
    case BrowserCategory::Hot:
        FillCatalogue(trimmed);
        break;
    case BrowserCategory::Pend:
        // Every file of the pending folder is a pending game, whatever its extension.
        FillFiles(GameFiles::List(m_folders.PendingFolder()), trimmed);
        break;
    case BrowserCategory::Fav:
        FillFavorites(trimmed);
        break;
    case BrowserCategory::Inc:
        FillFiles(GameFiles::List(m_folders.AutoSaveFolder(), {m_data.IncExt()}), trimmed);
        break;
    case BrowserCategory::Fin:
        FillFiles(GameFiles::List(m_folders.AutoSaveFolder(), {m_data.FinExt()}), trimmed);
        break;
    case BrowserCategory::Save:
        FillFiles(GameFiles::List(m_folders.SavedFolder(), {m_data.IncExt(), m_data.FinExt()}), trimmed);
        break;
    case BrowserCategory::rSave:
    case BrowserCategory::rOpen: {
        const QStringList entries =
            m_recent.GetRecent(category == BrowserCategory::rSave ? RecentList::Saved : RecentList::Opened);
        QStringList existing;
        // Starts at 1, so element 0 of the list is never shown; FillRecentlyPlayed does the same.
        for (qsizetype i = 1; i < entries.size(); ++i) {
            // A file that has gone is not shown; it stays in the list, it may come back.
            if (!entries[i].isEmpty() && QFileInfo(entries[i]).isFile()) {
                existing.append(entries[i]);
            }
        }
        FillFiles(existing, trimmed);
        break;
    }
    case BrowserCategory::rPlay:
        FillRecentlyPlayed(trimmed);
        break;
    }
    endResetModel();
}

void GameBrowserModel::FillCatalogue(const QString& filter) {
    // Game ids run from 1 to TotalGames inclusive; 0 stands for no game, as the test in Tag relies
    // on.
    for (int id = 1; id <= m_data.TotalGames(); ++id) {
        const QString name = m_data.GetGName(id);
        // Standard means not original, so each game falls under exactly one of the two. Only the
        // value 1 from IsHotGame counts as hot.
        const bool wanted = (m_category == BrowserCategory::All) ||
                            (m_category == BrowserCategory::Std && !m_data.IsOriginal(name)) ||
                            (m_category == BrowserCategory::Org && m_data.IsOriginal(name)) ||
                            (m_category == BrowserCategory::Hot && m_prefs.IsHotGame(name) == 1);
        if (wanted && Matches(name, filter)) {
            AddNode(NodeKind::Game, name, 0);
        }
    }
}

// The filter looks at the file name alone, because matching the game's name would mean reading
// every file here. The full path becomes the key.
void GameBrowserModel::FillFiles(const QStringList& paths, const QString& filter) {
    for (const QString& path : paths) {
        if (Matches(FileName(path), filter)) {
            AddNode(NodeKind::File, path, 0);
        }
    }
}

void GameBrowserModel::FillFavorites(const QString& filter) {
    for (const QString& folder : GameFiles::Subfolders(m_folders.FavFolder())) {
        // A folder that matches by its own name keeps all its favorites, even those that do not
        // match. With no filter every folder matches, so empty ones are listed too.
        const bool folderMatches = Matches(FileName(folder), filter);
        QStringList files;
        for (const QString& file : GameFiles::List(folder)) {
            if (folderMatches || Matches(FileName(file), filter)) {
                files.append(file);
            }
        }
        // The files are gathered before the folder's node is made, since a folder that neither
        // matches nor holds a match must not appear at all.
        if (folderMatches || !files.isEmpty()) {
            const int node = AddNode(NodeKind::Folder, folder, 0);
            for (const QString& file : files) {
                AddNode(NodeKind::Favorite, file, node);
            }
        }
    }
    // Favorites lying directly in the root folder come after the folders, which fixes the tree
    // order that BestGameEntry uses to break ties.
    for (const QString& file : GameFiles::List(m_folders.FavFolder())) {
        if (Matches(FileName(file), filter)) {
            AddNode(NodeKind::Favorite, file, 0);
        }
    }
}

void GameBrowserModel::FillRecentlyPlayed(const QString& filter) {
    const QStringList entries = m_recent.GetRecent(RecentList::Played);
    for (qsizetype i = 1; i < entries.size(); ++i) {
        // The whole entry is searched, so for "Spider - 123" both "spid" and "123" find it.
        if (!entries[i].isEmpty() && Matches(entries[i], filter)) {
            AddNode(NodeKind::Game, entries[i], 0);
        }
    }
}

// --- Entries ----------------------------------------------------------------------------------------

const GameBrowserModel::Node* GameBrowserModel::NodeAt(const QModelIndex& index) const {
    // Rejects invalid indexes, those of another model and ids past the end. It cannot tell an
    // index from before the last Fill whose id is in range again, so such indexes must not be
    // kept. The returned pointer holds only until the next Fill.
    if (!index.isValid() || index.model() != this || index.internalId() >= m_nodes.size()) {
        return nullptr;
    }
    return &m_nodes[static_cast<size_t>(index.internalId())];
}

QModelIndex GameBrowserModel::RootIndex() const {
    return m_nodes.empty() ? QModelIndex() : createIndex(0, 0, quintptr{0});
}

QModelIndex GameBrowserModel::FindKey(const QString& key) const {
    // Starts at 1 to pass over the root, whose key is a category key or a folder. If a key occurs
    // twice, the entry added first is returned.
    for (size_t i = 1; i < m_nodes.size(); ++i) {
        if (m_nodes[i].key == key) {
            return createIndex(m_nodes[i].row, 0, static_cast<quintptr>(i));
        }
    }
    return {};
}

// Entries without a game are passed over, and asking for the tag reads saved games and favorites
// as the search reaches them. With the filter "spi", "Big Spider" ranks 2 and a later "Spider"
// ranks 1, so "Spider" is returned.
QModelIndex GameBrowserModel::BestGameEntry() const {
    // 0: the text is the filter, 1: it begins with it, 2: it holds it somewhere else.
    QModelIndex best;
    // 3 is worse than any real rank, so the first entry that names a game is always taken. Rank 0
    // cannot be beaten and ends the loop, which also spares reading the remaining files.
    int bestRank = 3;
    for (size_t i = 1; i < m_nodes.size() && bestRank > 0; ++i) {
        const QModelIndex index = createIndex(m_nodes[i].row, 0, static_cast<quintptr>(i));
        if (Tag(index).isEmpty()) {
            continue;
        }
        const QString text = Text(index);
        // With no filter every entry ranks 0, so the first one that names a game wins. A saved
        // game was filtered by file name but is ranked by its shown text, which need not hold the
        // filter; it then ranks 2.
        const int rank = m_filter.isEmpty() || text.compare(m_filter, Qt::CaseInsensitive) == 0 ? 0
                         : text.startsWith(m_filter, Qt::CaseInsensitive)                       ? 1
                                                                                                : 2;
        // Strictly less, so among equal ranks the earliest entry stays.
        if (rank < bestRank) {
            best = index;
            bestRank = rank;
        }
    }
    return best;
}

void GameBrowserModel::Read(const Node& node) const {
    if (node.read) {
        return;
    }
    // Set before the attempt, so a file that fails is not tried again until the next Fill. The
    // fields are mutable because the const accessors fill them on demand.
    node.read = true;
    if (node.kind == NodeKind::File) {
        ++m_filesRead;
        node.header = SavedGameFile::ReadHeader(node.key, m_data, &node.problem);
    } else if (node.kind == NodeKind::Favorite) {
        ++m_filesRead;
        node.favorite = GameFiles::ReadFavorite(node.key, m_data, &node.problem);
    }
}

GameBrowserModel::NodeKind GameBrowserModel::Kind(const QModelIndex& index) const {
    const Node* node = NodeAt(index);
    // An invalid index also reports Root, so the kind alone does not prove that there is an entry.
    return node ? node->kind : NodeKind::Root;
}

QString GameBrowserModel::Key(const QModelIndex& index) const {
    const Node* node = NodeAt(index);
    return node ? node->key : QString();
}

QString GameBrowserModel::FileText(const Node& node) const {
    const QString shown = GameFiles::DisplayName(node.key);
    // Finished games show no percentage, so their names are shown without reading the files.
    if (m_category == BrowserCategory::Fin) {
        return shown;
    }
    Read(node);
    if (!node.header) {
        return (m_category == BrowserCategory::Pend || m_category == BrowserCategory::Inc
                    ? shown
                    : FileName(node.key)) +
               QStringLiteral(" (unreadable)");
    }
    const SavedHeader& h = *node.header;
    if (m_category == BrowserCategory::Pend || m_category == BrowserCategory::Inc) {
        // Signed adds its blank here, giving "name ( 45%)"; the saved and recent lists below use
        // the plain number, as in "Spider - 123 (45%)".
        return shown + QStringLiteral(" (") + Signed(h.Percentage) + QStringLiteral("%)");
    }
    return h.GameName + QStringLiteral(" - ") + h.GameNo.Display() + QStringLiteral(" (") +
           QString::number(h.Percentage) + QStringLiteral("%)");
}

QString GameBrowserModel::Text(const QModelIndex& index) const {
    const Node* node = NodeAt(index);
    if (!node) {
        return {};
    }
    switch (node->kind) {
    case NodeKind::Root:
        return CategoryInfo(m_category).caption;
    case NodeKind::Folder:
    case NodeKind::Favorite:
        return FileName(node->key);
    case NodeKind::Game:
        return node->key;
    case NodeKind::File:
        return FileText(*node);
    }
    return {};
}

QString GameBrowserModel::Tag(const QModelIndex& index) const {
    const Node* node = NodeAt(index);
    if (!node) {
        return {};
    }
    switch (node->kind) {
    case NodeKind::Root:
    case NodeKind::Folder:
        return {};
    case NodeKind::Game: {
        if (m_category != BrowserCategory::rPlay) {
            return node->key;
        }
        // A recently played entry is only text, so it names a game only if the catalogue knows the
        // name and the number can be parsed. Otherwise the tag is empty and BestGameEntry and
        // Details pass the entry over.
        const QString name = SplitNameAndNumber(node->key).name;
        return m_data.GetGameID(name) != 0 && Number(index) ? name : QString();
    }
    case NodeKind::File:
        Read(*node);
        return node->header ? node->header->GameName : QString();
    case NodeKind::Favorite:
        // The game is read from the favorite itself, whatever the file is called.
        Read(*node);
        return node->favorite ? node->favorite->game : QString();
    }
    return {};
}

// For files and favorites this reads the file on first use; nullopt then means that it could not
// be read. Tag calls this for recently played entries, so it must not call Tag in turn.
std::optional<GameNumber> GameBrowserModel::Number(const QModelIndex& index) const {
    const Node* node = NodeAt(index);
    if (!node) {
        return std::nullopt;
    }
    switch (node->kind) {
    case NodeKind::Game:
        if (m_category == BrowserCategory::rPlay) {
            return GameNumber::FromText(SplitNameAndNumber(node->key).number);
        }
        return std::nullopt;
    case NodeKind::File:
        Read(*node);
        return node->header ? std::optional<GameNumber>(node->header->GameNo) : std::nullopt;
    case NodeKind::Favorite:
        Read(*node);
        return node->favorite ? std::optional<GameNumber>(node->favorite->number) : std::nullopt;
    default:
        return std::nullopt;
    }
}

QString GameBrowserModel::Problem(const QModelIndex& index) const {
    const Node* node = NodeAt(index);
    if (!node || (node->kind != NodeKind::File && node->kind != NodeKind::Favorite)) {
        return {};
    }
    // The message is stored by Read, so it has to run before problem is returned.
    Read(*node);
    return node->problem;
}

QStringList GameBrowserModel::GameDetails(const QString& name, const QString& number) const {
    return {QStringLiteral("Game Name : ") + name, QStringLiteral("Game Number : ") + number,
            QStringLiteral("Game Type :") +
                (m_data.IsOriginal(name) ? QStringLiteral("Original") : QStringLiteral("Standard")),
            QStringLiteral("No of Decks :") + m_data.GetDeck(name),
            QStringLiteral("Hot Game :") +
                (m_prefs.IsHotGame(name) == 1 ? QStringLiteral("Yes") : QStringLiteral("No"))};
}

QStringList GameBrowserModel::Details(const QModelIndex& index) const {
    const Node* node = NodeAt(index);
    // Tag has to come first: for a file or favorite it performs the read, and a tag that is not
    // empty means header or favorite holds a value, which the cases below dereference without a
    // check.
    const QString tag = Tag(index);
    if (!node || tag.isEmpty()) {
        return {};
    }
    switch (node->kind) {
    case NodeKind::Game:
        // Catalogue games have no number until they are dealt, hence "Random"; a recently played
        // entry shows the number from its own text.
        return GameDetails(tag, m_category == BrowserCategory::rPlay ? SplitNameAndNumber(node->key).number
                                                                     : QStringLiteral("Random"));
    case NodeKind::File: {
        const SavedHeader& h = *node->header;
        QStringList lines{QStringLiteral("Game Name :") + h.GameName,
                          QStringLiteral("Game Number :") + h.GameNo.Display(),
                          QStringLiteral("Date Played :") + h.Created,
                          QStringLiteral("Total Moves :") + Signed(h.Moves),
                          QStringLiteral("Score Achieved :") + Signed(h.Score),
                          QStringLiteral("Time Taken : ") +
                              (m_timeText ? m_timeText(h.Time) : QString::number(h.Time))};
        if (m_category != BrowserCategory::Fin) {
            lines.append(QStringLiteral("Percentage Completed :") + Signed(h.Percentage) + QLatin1Char('%'));
        }
        return lines;
    }
    case NodeKind::Favorite: {
        const GameFiles::Favorite& f = *node->favorite;
        return {QStringLiteral("Game Name :") + f.game, QStringLiteral("Game Number :") + f.number.Display(),
                QStringLiteral("Date Added :") + f.added, QStringLiteral("Added By :") + f.player};
    }
    default:
        return {};
    }
}

// --- The model ----------------------------------------------------------------------------------------

QModelIndex GameBrowserModel::index(int row, int column, const QModelIndex& parent) const {
    // The tree has a single column. The root is a real item, the only row under the invalid
    // parent, so the category's entries sit one level further down.
    if (column != 0 || row < 0) {
        return {};
    }
    if (!parent.isValid()) {
        return row == 0 ? RootIndex() : QModelIndex();
    }
    const Node* node = NodeAt(parent);
    if (!node || row >= static_cast<int>(node->children.size())) {
        return {};
    }
    // The children list maps a row to a node id, and the id goes into the index so that NodeAt can
    // find the node again.
    return createIndex(row, 0, static_cast<quintptr>(node->children[static_cast<size_t>(row)]));
}

QModelIndex GameBrowserModel::parent(const QModelIndex& child) const {
    const Node* node = NodeAt(child);
    // The root has parent -1 and so yields the invalid index, which matches rowCount giving one
    // row there.
    if (!node || node->parent < 0) {
        return {};
    }
    const Node& parent = m_nodes[static_cast<size_t>(node->parent)];
    // The row must be the parent's own place among its siblings, not the child's; index() has to
    // give the same index for that row.
    return createIndex(parent.row, 0, static_cast<quintptr>(node->parent));
}

int GameBrowserModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) {
        // Zero before the first Fill, when not even the root exists.
        return m_nodes.empty() ? 0 : 1;
    }
    const Node* node = NodeAt(parent);
    return node ? static_cast<int>(node->children.size()) : 0;
}

int GameBrowserModel::columnCount(const QModelIndex& /*parent*/) const {
    return 1;
}

// Views ask only for the rows they draw, so files are read as their entries come into sight. Roles
// not handled give an empty QVariant, which leaves the view its defaults.
QVariant GameBrowserModel::data(const QModelIndex& index, int role) const {
    const Node* node = NodeAt(index);
    if (!node) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return Text(index);
    case KeyRole:
        return node->key;
    case TagRole:
        return Tag(index);
    case KindRole:
        return static_cast<int>(node->kind);
    default:
        return {};
    }
}
