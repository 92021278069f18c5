#pragma once

#include "rules/GameNumber.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class DataFolders;
class MenuIconControl;
class Prompts;
class cData;

// A favorite: a deal the player liked, remembered by game name and number, with who added it and
// when. It is a one-line file in the favorites folder or in one of its direct subfolders, named by
// the player; choosing it later deals the game afresh.
struct FavoriteEntry {
    QString GameName;
    GameNumber GameNo;
    QString Player;
    QDateTime Added;
};

namespace FavoriteFile {

// The file's one line: "Arena",10231,"Ann",#2024-03-05 14:07:09# with CR LF. A game number held
// as text is quoted, a number is not; the time is left out at exactly midnight.
QByteArray Format(const FavoriteEntry& entry);
// Reads the line back; nothing, with the reason, when the bytes are not a favorite.
std::optional<FavoriteEntry> Parse(const QByteArray& bytes, QString* reason = nullptr);
std::optional<FavoriteEntry> Read(const QString& path, QString* reason = nullptr);
// Replaces the file in one step; false with the reason when it could not be written.
bool Write(const QString& path, const FavoriteEntry& entry, QString* reason = nullptr);

} // namespace FavoriteFile

// The name a favorite is offered under: "Arena - 10231".
QString DefaultFavoriteName(const QString& gameName, const GameNumber& gameNo);

// What a name is checked as: the name of a favorite file or of a folder.
enum class FavNameKind { Game = 1, Folder = 2 };

// The verdict of the name rule. A refusal without a message (an empty name, as from a cancelled
// input box) is silent.
struct FavNameVerdict {
    bool ok = false;
    QString message;
};

// The name rule for a new favorite or folder in `folder`: not empty; none of the nine characters
// / \ : * ? " < > |; nothing that could lead outside the folder or that a file system refuses
// (control characters, a trailing dot or blank, "." and "..", device names, more than
// kMaxFavName characters); no favorite (kind Game) or folder (kind Folder) of that name in
// `folder` already, whatever the letter case; and no entry of the other kind of that name either.
FavNameVerdict CheckFavName(const QString& name, FavNameKind kind, const QString& folder);
inline constexpr int kMaxFavName = 100;

// The favorites as they lie on disk: the subfolders of the root, each with its files, then the
// files of the root. Names are in alphabetical order, letter case aside. Deeper folders are left
// out.
struct FavoriteItem {
    QString name;
    QString path;
};
struct FavoriteFolder {
    QString name;
    QString path;
    QList<FavoriteItem> games;
};
struct FavoritesTree {
    QString root;
    QList<FavoriteFolder> folders;
    QList<FavoriteItem> games;
};
FavoritesTree ListFavorites(const QString& root);

// The favorites folder and what is done in it: adding, reading, the name rule with its messages,
// the organizing operations, and the entries of the main window's "Favorites" menu. Every
// refusal is told to the player (critical icon, application title) and changes nothing; every
// change rebuilds the menu.
class Favorites {
public:
    Favorites(const cData& data, DataFolders& folders, Prompts* prompts = nullptr);

    // The menu control and the image positions of a folder's and a favorite's entry. Without a
    // control (silkrow-tool, most tests) only the files change.
    void SetMenus(MenuIconControl* menus, int folderImage, int gameImage);

    QString Root();
    FavoritesTree List() { return ListFavorites(Root()); }

    // CheckFavName, with its message shown.
    bool ValidateFavName(const QString& name, FavNameKind kind, const QString& folder);

    // Writes the favorite to `path`, or, without a path, to the root under its default name,
    // replacing a file of that name either way. The path written, or an empty text when the file
    // could not be written (the player has been told).
    QString AddFavorite(const QString& path, const FavoriteEntry& entry);
    std::optional<FavoriteEntry> ReadFavorite(const QString& path, QString* reason = nullptr) const;

    // A new subfolder of the root, after the name rule. True when it was made.
    bool CreateFolder(const QString& name);
    // Moves a favorite into `folder` (the root or one of its subfolders), never onto another
    // favorite. True when it was moved.
    bool MoveFavorite(const QString& file, const QString& folder);
    // Renames a favorite or a subfolder after the name rule. True when it was renamed.
    bool Rename(const QString& path, const QString& name);
    // Deletes a favorite, or a subfolder with everything in it. True when it is gone.
    bool Delete(const QString& path);

    // Removes the entries the last build added and adds one per subfolder (with one per favorite
    // inside it) and one per favorite of the root; the separator below the fixed entries shows
    // only when there are any.
    void BuildFavoritesMenu();

private:
    void Tell(const QString& text, const QString& title = QString()) const;
    bool Inside(const QString& path);

    const cData& m_data;
    DataFolders& m_folders;
    Prompts* m_prompts;
    MenuIconControl* m_menus = nullptr;
    int m_folderImage = -1;
    int m_gameImage = -1;
    QStringList m_menuKeys; // what the last build put directly under the "Favorites" menu
};
