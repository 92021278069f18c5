// The favorites and the pending list on the command line: listing both, and adding a favorite
// exactly as the "Add to Favorites" window does.
#include "ListCommands.h"

#include "ToolCommands.h"
#include "ToolStorage.h"
#include "platform/SettingsStore.h"
#include "platform/SpecialFolders.h"
#include "rules/Catalogue.h"
#include "session/GamePlay.h"
#include "storage/DataFolders.h"
#include "storage/Favorites.h"
#include "storage/Lists.h"
#include "storage/PendingFiles.h"
#include "storage/Preferences.h"
#include "storage/Registry.h"
#include "storage/Settings.h"

#include <memory>

namespace {

using Storage = ToolStorage;

QString Tabbed(const QStringList& fields) {
    return fields.join(QLatin1Char('\t'));
}

// One line of the favorites listing: folder (empty in the root), name, game, number, player, added.
QString FavoriteLine(const QString& folder, const FavoriteItem& item) {
    const auto entry = FavoriteFile::Read(item.path);
    // A file that cannot be read as a favorite gets a line of three fields instead of six, so one
    // bad file does not end the listing.
    if (!entry) {
        return Tabbed({folder, item.name, QStringLiteral("(not a favorite file)")});
    }
    return Tabbed({folder, item.name, entry->GameName, entry->GameNo.Display(), entry->Player,
                   entry->Added.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
}

int FavoritesCommand(const QStringList& args, ToolIo& io) {
    if (!args.isEmpty()) {
        io.err << "silkrow-tool: usage: favorites\n";
        return ToolExit::Usage;
    }
    Storage storage;
    const FavoritesTree tree = ListFavorites(storage.folders->FavFolder());
    // Folders come first and the games of the root last, with an empty first field. An empty
    // folder gives its bare name without a tab, which sets it apart from a game's line.
    for (const FavoriteFolder& folder : tree.folders) {
        if (folder.games.isEmpty()) {
            io.out << folder.name << '\n'; // an empty folder is part of the tree too
        }
        for (const FavoriteItem& game : folder.games) {
            io.out << FavoriteLine(folder.name, game) << '\n';
        }
    }
    for (const FavoriteItem& game : tree.games) {
        io.out << FavoriteLine(QString(), game) << '\n';
    }
    return ToolExit::Ok;
}

// Checks the game, number, folder, name and player in turn and writes only when they have passed,
// so a refusal leaves no file behind. Refusals return Usage; only a failed write returns Failed.
int FavoriteCommand(const QStringList& args, ToolIo& io) {
    if (args.size() != 4 || args[0] != QLatin1String("add")) {
        io.err << "silkrow-tool: usage: favorite add GAME NUMBER [FOLDER/]NAME\n";
        return ToolExit::Usage;
    }
    Storage storage;
    const QString& game = args[1];
    // An ID of 0 means that the catalogue has no such game.
    if (storage.data.GetGameID(game) == 0) {
        io.err << "silkrow-tool: there is no game named \"" << game << "\" (silkrow-tool games lists them)\n";
        return ToolExit::Usage;
    }
    const auto number = GameNumber::FromText(args[2]);
    if (!number) {
        io.err << "silkrow-tool: \"" << args[2]
               << "\" is not a game number (digits, at most one decimal point)\n";
        return ToolExit::Usage;
    }
    const QString root = storage.folders->FavFolder();
    QString folder = root;
    QString name = args[3];
    // Only the first slash parts folder from name: "Best/Easy one" gives the folder "Best" and the
    // name "Easy one". A further slash stays in the name and is left to CheckFavName.
    const qsizetype slash = name.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        const QString folderName = name.left(slash);
        name = name.mid(slash + 1);
        // Emptied so that a folder still empty after the loop means no match; otherwise the
        // favorite would land in the root.
        folder.clear();
        for (const FavoriteFolder& existing : ListFavorites(root).folders) {
            // Case is ignored, but the path of the existing folder is used, so "best/x" goes into
            // "Best". A missing folder is refused, not created.
            if (existing.name.compare(folderName, Qt::CaseInsensitive) == 0) {
                folder = existing.path;
            }
        }
        if (folder.isEmpty()) {
            io.err << "silkrow-tool: there is no favorites folder named \"" << folderName
                   << "\" (silkrow-tool favorites lists them)\n";
            return ToolExit::Usage;
        }
    }
    // Runs after the folder is settled, because the name is judged together with the folder it
    // will go into.
    const FavNameVerdict verdict = CheckFavName(name, FavNameKind::Game, folder);
    if (!verdict.ok) {
        // A verdict may refuse a name without giving a message, and this fallback text keeps the
        // error line from ending in nothing.
        io.err << "silkrow-tool: "
               << (verdict.message.isEmpty() ? QStringLiteral("a favorite needs a name") : verdict.message)
               << '\n';
        return ToolExit::Usage;
    }
    // A favorite names the player who kept it, as the window's does; the program asks for a
    // player at its first start, and the tool has nobody to ask.
    const QString player = storage.preferences->GetCurPlayer();
    if (player.isEmpty()) {
        io.err << "silkrow-tool: no player is chosen yet (silkrow-tool players add NAME, then "
                  "players select NAME)\n";
        return ToolExit::Usage;
    }
    const QString path = folder + QLatin1Char('/') + name;
    const FavoriteEntry entry{game, *number, player, QDateTime::currentDateTime()};
    QString why;
    if (!FavoriteFile::Write(path, entry, &why)) {
        io.err << "silkrow-tool: the favorite was not written: " << why << '\n';
        return ToolExit::Failed;
    }
    // Prints the path that was passed to Write, so a script learns where the favorite was put.
    io.out << path << '\n';
    return ToolExit::Ok;
}

int PendingCommand(const QStringList& args, ToolIo& io) {
    if (!args.isEmpty()) {
        io.err << "silkrow-tool: usage: pending\n";
        return ToolExit::Usage;
    }
    Storage storage;
    for (const PendingEntry& entry : ReadPendingEntries(storage.folders->PendingFolder(), storage.data)) {
        // An entry without a header is listed with two fields instead of five, so an unreadable
        // file is still seen and the ones after it are not lost.
        if (!entry.header) {
            io.out << Tabbed({entry.displayName, QStringLiteral("(unreadable)")}) << '\n';
            continue;
        }
        const SavedHeader& h = *entry.header;
        io.out << Tabbed({entry.displayName, QString::number(h.Percentage), TimeToString(h.Time),
                          QString::number(h.Moves), QString::number(h.Score)})
               << '\n';
    }
    return ToolExit::Ok;
}

constexpr ToolCommand kCommands[] = {
    {"favorites", "", FavoritesCommand},
    {"favorite", "add GAME NUMBER [FOLDER/]NAME", FavoriteCommand},
    {"pending", "", PendingCommand},
};

} // namespace

// The commands are handed out as a view of a static table, so the caller has nothing to free.
std::span<const ToolCommand> ListCommands() {
    return kCommands;
}

// Opens storage for this one call, as the play command holds none of its own. It yields only a
// path, which the pend command then hands to Save to write the game.
QString NextPendingPathForTool(const QString& gameName, const QString& gameNo) {
    Storage storage;
    return NextPendingFile(storage.folders->PendingFolder(), gameName, gameNo, storage.data.IncExt());
}
