#pragma once

#include "engine/SavedGame.h"
#include "select/GameFiles.h"

#include <QAbstractItemModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

class DataFolders;
class Preferences;
class cData;
class RecentLists;

// The game browser's categories, in the order they are listed.
enum class BrowserCategory { All, Pend, Fav, Hot, Inc, Fin, Std, Org, Save, rSave, rOpen, rPlay };

struct BrowserCategoryInfo {
    BrowserCategory category;
    QString key;     // names the category in the settings ("All", "Pend", ...)
    QString caption; // "All Games", "Pending List", ...
};

const QList<BrowserCategoryInfo>& BrowserCategories();
const BrowserCategoryInfo& CategoryInfo(BrowserCategory category);
std::optional<BrowserCategory> CategoryFromKey(const QString& key);
// All, Standard, Original and Hot Games list the catalogue's games, to be dealt afresh.
bool IsCatalogueCategory(BrowserCategory category);

// A recently played entry or a favorite's default name, "Spider - 123": the game's name is the
// text before the first "-" less the blank in front of it; the number is what follows the "-" and
// the blank after it.
struct NameAndNumber {
    QString name;
    QString number;
};
NameAndNumber SplitNameAndNumber(const QString& text);

// The tree of one category of the game browser: a root captioned with the category, and the
// category's entries below it (for the favorites, their folders with the favorites inside, then
// the favorites of the root).
//
// Only folders and the settings are read when a category is filled. What a file holds (the header
// of a saved game, the game of a favorite) is read the first time the entry is shown or chosen, so
// a folder of a thousand games opens at once; a file that cannot be read is listed as unreadable
// and names no game, so it cannot be played.
class GameBrowserModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Role { KeyRole = Qt::UserRole + 1, TagRole, KindRole };
    enum class NodeKind { Root, Folder, Game, File, Favorite };
    // The elapsed-time text of the details ("1:02:05").
    using TimeText = QString (*)(int32_t seconds);

    GameBrowserModel(const cData& data, DataFolders& folders, Preferences& preferences, RecentLists& recent,
                     TimeText timeText, QObject* parent = nullptr);

    // Lists the category's entries; with a filter, only those whose name holds it (ignoring case):
    // the game's name for the catalogue, the entry for the recently played, the file's name for
    // files and favorites (a folder stays while it holds a favorite that matches, or matches itself).
    void Fill(BrowserCategory category, const QString& filter = QString());
    BrowserCategory Category() const { return m_category; }

    QModelIndex RootIndex() const;
    // The entry with the given key (game name, file path or list entry); invalid when none.
    QModelIndex FindKey(const QString& key) const;
    // The entry that names a game and best answers the filter: one whose text is the filter (ignoring
    // case), else the first whose text begins with it, else the first in tree order; invalid when none.
    QModelIndex BestGameEntry() const;
    int NodeCount() const { return static_cast<int>(m_nodes.size()); }

    NodeKind Kind(const QModelIndex& index) const;
    QString Key(const QModelIndex& index) const;
    QString Text(const QModelIndex& index) const;
    // The game the entry plays; empty for the root, a folder, and a file that cannot be read.
    QString Tag(const QModelIndex& index) const;
    // The entry's own game number; none for the catalogue's games, which are dealt afresh.
    std::optional<GameNumber> Number(const QModelIndex& index) const;
    // Why a file entry cannot be played; empty when it can.
    QString Problem(const QModelIndex& index) const;
    // The details lines of an entry that names a game.
    QStringList Details(const QModelIndex& index) const;

    // How many files have been read since the category was filled.
    int FilesRead() const { return m_filesRead; }

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct Node {
        NodeKind kind = NodeKind::Root;
        QString key;
        int parent = -1;
        int row = 0;
        std::vector<int> children;
        // Read on first use.
        mutable bool read = false;
        mutable std::optional<SavedHeader> header;
        mutable std::optional<GameFiles::Favorite> favorite;
        mutable QString problem;
    };

    int AddNode(NodeKind kind, const QString& key, int parent);
    const Node* NodeAt(const QModelIndex& index) const;
    void Read(const Node& node) const;
    QString FileText(const Node& node) const;
    QStringList GameDetails(const QString& name, const QString& number) const;
    void FillCatalogue(const QString& filter);
    void FillFiles(const QStringList& paths, const QString& filter);
    void FillFavorites(const QString& filter);
    void FillRecentlyPlayed(const QString& filter);

    const cData& m_data;
    DataFolders& m_folders;
    Preferences& m_prefs;
    RecentLists& m_recent;
    TimeText m_timeText;
    BrowserCategory m_category = BrowserCategory::All;
    QString m_filter;
    std::vector<Node> m_nodes;
    mutable int m_filesRead = 0;
};
