#pragma once

#include <cstdint>

// What the engine tells the table. The engine changes its model first and synchronously, then
// announces the change; a view plays the announcements in order. Every method has an empty
// default so that a view listens only to what it shows.
//
// A placement carries its animation speed: 0 means "jump, do not animate", and replays to a
// position announce thousands of those in a row, so a view that resynchronises afterwards can
// drop them with a single comparison.
struct CardMotion {
    int16_t picId = 0;
    int16_t cell = 0;
    int16_t pile = 0;
    int16_t pos = 0;
    int16_t x = 0; // target on the table, in twips, computed before the card was recorded there
    int16_t y = 0;
    int32_t speed = 0; // intermediate steps; 0 = no animation
    bool faceDown = false;
};

class EngineView {
public:
    virtual ~EngineView() = default;

    // The deal gave a card object its identity; facePicture is the face's picture number (1..52).
    // The card is to be brought to the front.
    virtual void CardIdentity(int /*picId*/, int /*facePicture*/) {}
    // All identities of this deal are given (the picture library's end-of-faces call).
    virtual void FacesDone() {}
    // A card was turned without moving.
    virtual void CardTurned(int /*picId*/, bool /*faceDown*/) {}
    // A card goes to a place: bring it to the front, show it, slide it there in `speed` steps.
    virtual void CardPlaced(const CardMotion& /*motion*/) {}
    // An empty-place marker at (cell, pile) shows a picture of the empty-place set: 0..12 a rank,
    // 13 the complete run, 14 the plain place, 15 and 16 the stock markers.
    virtual void MarkerShown(int /*cell*/, int /*pile*/, int /*picture*/) {}
    // All markers of this deal are shown (the picture library's end-of-markers call).
    virtual void MarkersDone() {}
    // Every card and marker is to be hidden: a new deal begins.
    virtual void TableCleared() {}
    // Called after each card of the deal so that the table can repaint and the deal is seen card
    // by card. No engine state may be changed from here.
    virtual void ProcessPendingEvents() {}
};

// What the table holds (Game_Status).
enum class GameStatus : int32_t {
    None = 0,      // no game
    Playing = 1,   // a game being played
    Replaying = 2, // a finished game replaying itself
};

// What the engine asks of the game session and the settings.
class EngineHost {
public:
    virtual ~EngineHost() = default;

    virtual GameStatus Game_Status() const = 0;
    // True while the game accepts play.
    virtual bool GameRunning() const { return Game_Status() == GameStatus::Playing; }
    // The player's "AutoPlay" option (automatic play to the foundations).
    virtual bool AutoPlayOption() const = 0;
    // The animation speed of the player's own drops and of the automatic moves: the number of
    // intermediate positions a card is drawn at, 0 for a jump.
    virtual int32_t CardSpeed() const { return 1; }
    // Asked after every move while the game is running: is the game won now? Must only decide,
    // never act: the finish comes through FinishGame.
    virtual bool CheckWin() = 0;
    // Runs the finish flow of a won game. Called once the outermost engine operation that won it
    // has completed, so nothing of that operation can touch a table the finish flow replaced.
    virtual void FinishGame() = 0;
    // A player's move was refused because the move log has no room left for it.
    virtual void MoveLogFull() {}
    // The position or the move log may have changed: called once the outermost operation that
    // changed them has completed, before a win it found is finished.
    virtual void PositionChanged() {}
};
