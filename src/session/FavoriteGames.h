#pragma once

#include "session/SessionInterfaces.h"
#include "storage/Favorites.h"

#include <QDateTime>
#include <functional>

class DataFolders;
class Preferences;
class Prompts;
class cData;
class cGamePlay;

// The favorites as the game in play sees them: the game on the table is added under a name, and
// a favorite is read back for the session to deal it afresh.
class FavoriteGames : public FavoriteReader {
public:
    FavoriteGames(const cData& data, DataFolders& folders, Preferences& preferences, cGamePlay& play,
                  Prompts* prompts = nullptr);

    Favorites& Store() { return m_favorites; }

    // The time a favorite is stamped with; the clock unless a test sets another.
    void SetClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // The favorite of the game on the table: its name and number, the current player and now.
    FavoriteEntry CurrentGame() const;
    // Adds the game on the table to `path`, or without a path to the root under its default name,
    // replacing a favorite of that name. The path written; empty when there is no game on the
    // table or the file could not be written (the player has then been told).
    QString AddFavorite(const QString& path = QString());

    // The game's name and number; a file that is not a favorite is refused with a message.
    std::optional<std::pair<QString, GameNumber>> ReadFavorite(const QString& file) override;

private:
    const cData& m_data;
    Preferences& m_prefs;
    cGamePlay& m_play;
    Prompts* m_prompts;
    Favorites m_favorites;
    std::function<QDateTime()> m_clock;
};
