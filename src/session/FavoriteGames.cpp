/*
 * Joins the favorites store to the game in play. Adding builds an entry from the game's name,
 * number, current player and clock and passes it to the store; reading goes the other way and
 * hands back just the name and number, from which a new deal can be made.
 */
#include "session/FavoriteGames.h"

#include "platform/Prompts.h"
#include "rules/Catalogue.h"
#include "session/GamePlay.h"
#include "storage/Preferences.h"

#include <QFileInfo>

FavoriteGames::FavoriteGames(const cData& data, DataFolders& folders, Preferences& preferences,
                             cGamePlay& play, Prompts* prompts)
    : m_data(data), m_prefs(preferences), m_play(play), m_prompts(prompts),
      m_favorites(data, folders, prompts), m_clock([] { return QDateTime::currentDateTime(); }) {}

FavoriteEntry FavoriteGames::CurrentGame() const {
    return {m_play.GameName(), m_play.GameNo(), m_prefs.GetCurPlayer(), m_clock()};
}

QString FavoriteGames::AddFavorite(const QString& path) {
    // Checked before CurrentGame is built, so no entry with an empty game name reaches the store.
    if (m_play.Game_Status() == GameStatus::None || m_play.GameName().isEmpty()) {
        return {};
    }
    return m_favorites.AddFavorite(path, CurrentGame());
}

std::optional<std::pair<QString, GameNumber>> FavoriteGames::ReadFavorite(const QString& file) {
    QString why;
    // On failure `why` carries the store's reason into the message below; without prompts the
    // caller still sees the refusal as nullopt.
    const auto entry = m_favorites.ReadFavorite(file, &why);
    if (!entry) {
        // A favorite deleted behind the program's back leaves the menu too.
        if (!QFileInfo::exists(file)) {
            m_favorites.BuildFavoritesMenu();
        }
        if (m_prompts) {
            m_prompts->Message(
                QStringLiteral("Silkrow cannot play \"%1\".\n\n%2").arg(QFileInfo(file).fileName(), why),
                PromptIcon::Exclamation, PromptButtons::Ok, m_data.ProdName());
        }
        return std::nullopt;
    }
    return std::make_pair(entry->GameName, entry->GameNo);
}
