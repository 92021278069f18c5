#pragma once

#include "rules/GameNumber.h"

#include <QString>
#include <optional>
#include <utility>

// The collaborators of a game's life that live above the session (windows, timers) or in other
// subsystems (score records, automatic saves, the pending list, favorites). Each is optional: a
// missing one simply does nothing, which is what silkrow-tool and most tests want.

// Records results in the current player's score file and the session statistics; the figures
// (name, number, time, moves, score, percentage) are read from the session when called.
class ScoreRecorder {
public:
    virtual ~ScoreRecorder() = default;
    virtual void AddScore(bool won) = 0;
    virtual void AddSesGame(bool won) = 0;
};

// Saves the game on the table into the automatic-save folder.
class AutoSaver {
public:
    virtual ~AutoSaver() = default;
    virtual void AutoSaveGame(bool finished) = 0;
};

// The pending-games submenu: an entry marked as being played, and the menu rebuilt after the
// pending folder changed.
class PendingMenu {
public:
    virtual ~PendingMenu() = default;
    virtual void MarkNowPlaying(const QString& file) = 0;
    virtual void RebuildPendingMenu() = 0;
};

// Reads a favourite file: the game's name and number (in the form the file holds it, a number or
// a text), or nothing when it cannot be read (the reader has then told the player).
class FavoriteReader {
public:
    virtual ~FavoriteReader() = default;
    virtual std::optional<std::pair<QString, GameNumber>> ReadFavorite(const QString& file) = 0;
};

// The window side of a game's life.
class SessionView {
public:
    virtual ~SessionView() = default;
    virtual void SetTitle(const QString& /*caption*/) {}
    // A new table background is wanted (the background changes with every game).
    virtual void NewBackground() {}
    // A finished game replays itself, one move per tick of the forward replay timer.
    virtual void StartForwardReplay() {}
    virtual void StopReplay() {}
    // The won game's finish window (shows the result the session recorded, offers to save it,
    // clears the table).
    virtual void ShowFinish() {}
};
