#pragma once

#include "rules/GameNumber.h"

#include <QString>
#include <QStringList>
#include <optional>

class cData;

// The files the game browser lists: saved games, automatic saves, pending games and favorites.
// Listing reads only the folders; what a file holds is read when it is shown.
namespace GameFiles {

// A game file's name as the lists show it: the file name without its four-character extension.
QString DisplayName(const QString& path);

// The files of `folder` (not its subfolders) whose names end in one of `extensions`, compared
// without regard to case, or every file when no extension is given; full paths, sorted by name
// so that the lists read the same on every system.
QStringList List(const QString& folder, const QStringList& extensions = {});
// The folders directly inside `folder`, full paths sorted by name.
QStringList Subfolders(const QString& folder);

// A favorite: one line holding the game's name and number, who added it and when, as
// "Arena",10231,"Ann",#2024-05-01 18:30:00# (a number held as text is quoted).
struct Favorite {
    QString game;
    GameNumber number;
    QString player;
    QString added; // as written between the number signs
};

// The favorite a file holds; nothing, with the reason in words for the player, when the file is
// not one or names a game that is not in the catalogue.
std::optional<Favorite> ReadFavorite(const QString& path, const cData& catalogue, QString* reason = nullptr);

} // namespace GameFiles
