#pragma once

#include <QString>
#include <QStringList>

class DataFolders;
class Prompts;
class cData;
struct SessionWindows;

// The saved games in the saved-games folder, finished and unfinished, as full paths.
QStringList ListSavedGames(DataFolders& folders, const cData& data);

// The open dialog for saved games; a chosen file is played (a finished one replays itself). True
// when a game was opened.
bool OpenGameDialog(const SessionWindows& context);

// The save dialog for the game on the table, offering its default name with `ext`; the chosen
// file is written (replacing an older one once the player agreed). True when the game was saved.
bool SaveGameDialog(const SessionWindows& context, const QString& ext);

// The folder browser; the chosen folder, or an empty text when the player cancelled.
QString PickFolder(Prompts* prompts, const QString& title, const QString& start);
