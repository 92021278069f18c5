/*
 * Gathers the session's figures into a fresh GameResult on each call and passes it to the score
 * object, with 1 for a won game and 0 otherwise.
 */
#include "session/ScoreKeeper.h"

#include "session/GamePlay.h"
#include "stats/Score.h"

GameResult ScoreKeeper::Result() const {
    GameResult result;
    result.Player = m_play.Player();
    result.Game = m_play.GameName();
    result.Number = m_play.GameNo();
    result.Time = m_play.Time();
    result.Moves = m_play.Moves();
    result.Score = m_play.Score();
    return result;
}

void ScoreKeeper::AddScore(bool won) {
    m_score.AddScore(Result(), won ? 1 : 0);
}

void ScoreKeeper::AddSesGame(bool won) {
    m_score.AddSesGame(Result(), won ? 1 : 0);
}
