#pragma once

#include <QString>
#include <cstdint>

// What the session statistics show of the game in play, as the session holds it when asked.
struct RunningGameInfo {
    bool running = false; // a game is being played (not only replayed, not ended)
    QString game;
    QString number;   // as shown
    QString started;  // the game's start time, as the session shows it
    QString player;   // the current player
    int32_t time = 0; // seconds
    int32_t moves = 0;
    int32_t score = 0;
};

// Gives the game in play; the main window answers from the game session.
class RunningGame {
public:
    virtual ~RunningGame() = default;
    virtual RunningGameInfo Current() const = 0;
};
