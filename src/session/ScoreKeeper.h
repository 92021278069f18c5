#pragma once

#include "session/SessionInterfaces.h"

struct GameResult;
class cGamePlay;
class cScore;

// Records the game on the table in its player's score file and in the session list,
// with the session's figures as they stand when the game ends.
class ScoreKeeper : public ScoreRecorder {
public:
    ScoreKeeper(cScore& score, const cGamePlay& play) : m_score(score), m_play(play) {}

    void AddScore(bool won) override;
    void AddSesGame(bool won) override;

    GameResult Result() const;

private:
    cScore& m_score;
    const cGamePlay& m_play;
};
