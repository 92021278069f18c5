#pragma once

#include "engine/SavedGame.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class DataFolders;
class MenuIconControl;
class cData;

// The file side of the pending list: games put aside unfinished, each an unfinished saved game in
// the pending folder. A game taken from the list waits in a subfolder while it is played, so only
// the files of the folder itself are the list.

// Every file of the pending folder, whatever its extension, as full paths in alphabetical order,
// letter case aside.
QStringList ListPendingFiles(const QString& folder);

// The first free name "<game>-<number><ext>", "<game>-<number>-1<ext>", "<game>-<number>-2<ext>",
// ... in `folder`, as a full path.
QString NextPendingFile(const QString& folder, const QString& gameName, const QString& gameNo,
                        const QString& ext);

// One file of the list as it is shown: the name without its four-character extension and, when
// the file reads as a saved game, its header.
struct PendingEntry {
    QString path;
    QString displayName;
    std::optional<SavedHeader> header;

    bool Readable() const { return header.has_value(); }
    // "Spider-77 (12% Completed)" in the menu; "Spider-77 (unreadable)" for a file that is not a
    // saved game.
    QString MenuCaption() const;
    // "Spider-77 (12%)" in the Pending List Manager.
    QString ListCaption() const;
};

QList<PendingEntry> ReadPendingEntries(const QString& folder, const cData& catalogue);

// The entries of the main window's "Pending List" menu, one per pending file. An entry is played
// by its key, the file's path; a file that is not a saved game is listed but cannot be chosen.
class PendingMenus {
public:
    PendingMenus(const cData& data, DataFolders& folders);

    // The menu control and the image position of a game's entry. Without a control only the
    // files are there.
    void SetMenus(MenuIconControl* menus, int gameImage);

    QString Folder();
    QList<PendingEntry> Entries();

    // Removes the entries of the last build and adds one per file; the separator below the fixed
    // entries shows only when there are any.
    void BuildPendingMenu();
    // The entry of a game being played: " - (Now Playing)" after its caption, and disabled.
    void MarkNowPlaying(const QString& file);

private:
    const cData& m_data;
    DataFolders& m_folders;
    MenuIconControl* m_menus = nullptr;
    int m_gameImage = -1;
    QStringList m_menuKeys;
};
