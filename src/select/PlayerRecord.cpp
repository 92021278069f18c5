/*
 * Sums up a player's score file per game and words the result. Summary() answers from a table that
 * Load() fills, and the table belongs to the one player named in m_player.
 */
#include "select/PlayerRecord.h"

#include "stats/Score.h"
#include "stats/ScoreFile.h"

#include <QFile>
#include <algorithm>

QString GameRecordSummary::Line(const QString& player) const {
    const QString head = QStringLiteral("Record of ") + player + QStringLiteral(" : ");
    if (played == 0) {
        return head + QStringLiteral("not played yet");
    }
    return head +
           QStringLiteral("%1 played, %2 won, best score %3").arg(played).arg(won).arg(best.value_or(0));
}

GameRecordSummary PlayerRecords::Summary(const QString& player, const QString& game) {
    // An unset m_player differs from every name, even an empty one, so the first question always
    // loads.
    if (m_player != player) {
        Load(player);
    }
    return m_games.value(game);
}

void PlayerRecords::Load(const QString& player) {
    // Set before the file is tried, so a missing file is remembered as an empty table too.
    m_player = player;
    m_games.clear();
    const QString path = m_score.ScoreFile(player);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        return; // no file yet: nothing played
    }
    // Lines that cannot be read are left out, as the statistics leave them out.
    for (const ScoreRecord& record : ScoreFileFormat::Read(file, player).records) {
        GameRecordSummary& summary = m_games[record.Game];
        ++summary.played;
        if (record.Won != 0) {
            ++summary.won;
        }
        // The first record is compared with itself, so a best score below 0 is not raised to 0.
        summary.best = std::max(summary.best.value_or(record.Score), record.Score);
    }
}
