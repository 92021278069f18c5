#pragma once

#include "stats/ScoreLoad.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class Preferences;
class Prompts;
class RunningGame;
class SoundEvents;
class cData;
class cScore;

// What the statistics windows work with. The game in play comes as plain values and through the
// small RunningGame interface, so that these windows know nothing of the game session.
struct StatsContext {
    StatsContext(cScore& scores, const cData& catalogue, Preferences& settings)
        : score(scores), data(catalogue), preferences(settings) {}

    cScore& score;
    const cData& data;
    Preferences& preferences;
    Prompts* prompts = nullptr;
    SoundEvents* sounds = nullptr;
    // The game in play, on which the game selectors start; empty when there is none.
    QString currentGame;
    // The game in play for the session statistics; none shows no game running.
    const RunningGame* running = nullptr;
    // The local date and time; the system clock when empty.
    std::function<QDateTime()> clock;
    // When this run of the program began.
    QDateTime sessionStart;
    // How the windows read the score files, on a worker thread; ReadScoreFiles when empty.
    ScoreReader readScores;

    QDateTime Now() const { return clock ? clock() : QDateTime::currentDateTime(); }
    void PlaySound(const QString& event) const;
    // Every catalogue game, in id order.
    QStringList Games() const;
};
