#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>

class cScore;

// What a player has done in one game so far, from the player's score file.
struct GameRecordSummary {
    int32_t played = 0;
    int32_t won = 0;
    std::optional<int32_t> best; // the highest score; none before the first game

    // "Record of Ann : 5 played, 2 won, best score 812", or "... : not played yet".
    QString Line(const QString& player) const;
};

// The game browser's view of one player's results: the player's score file is read once, when the
// first game is asked about, and kept until another player is asked about.
class PlayerRecords {
public:
    explicit PlayerRecords(cScore& score) : m_score(score) {}

    GameRecordSummary Summary(const QString& player, const QString& game);

private:
    void Load(const QString& player);

    cScore& m_score;
    std::optional<QString> m_player;
    QHash<QString, GameRecordSummary> m_games;
};
