#pragma once

#include "engine/EngineInterfaces.h"
#include "engine/SavedGame.h"
#include "rules/GameNumber.h"
#include "stats/TimeText.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <cstdint>
#include <optional>
#include <vector>

class AutoSaver;
class DataFolders;
class FavoriteReader;
class PendingMenu;
class Preferences;
class Prompts;
class RandomGenerator;
class RecentLists;
class ScoreRecorder;
class SessionView;
class WinnableDeals;
class cData;
class cEngine;
class cGames;

// How the game on the table was started (Game_LoadingType).
enum class LoadType : int32_t {
    New = 0,        // dealt afresh
    Incomplete = 1, // a saved game reopened where it was left
    Finished = 2,   // a won game replaying itself
    Pending = 3,    // a game of the pending list
};

// 10 points per card on the foundations, less a third of a point per second and half a point per
// move, rounded half to even (and kept within 16 bits).
int16_t ComputeScore(int goalCards, int32_t seconds, int moves);
// Cards on the foundations in percent of the game's cards, rounded half to even.
int16_t ComputePercentage(int goalCards, int totalCards);

// The life of one game, from its start to its end: new, restarted, random and chosen games,
// reopened saved, pending and favourite games, pause, the end of a game (recorded as not won),
// the clock, and the figures the rest of the program shows. Every way of starting a game ends in
// StartGame.
class cGamePlay : public QObject, public EngineHost {
    Q_OBJECT
public:
    cGamePlay(cData& data, cGames& games, cEngine& engine, RandomGenerator& random, Preferences& preferences,
              DataFolders& folders, RecentLists& recent, Prompts* prompts = nullptr);
    ~cGamePlay() override;

    void SetView(SessionView* view) { m_view = view; }
    void SetScoreRecorder(ScoreRecorder* score) { m_score = score; }
    void SetAutoSaver(AutoSaver* saver) { m_autoSaver = saver; }
    void SetPendingMenu(PendingMenu* menu) { m_pendingMenu = menu; }
    void SetFavoriteReader(FavoriteReader* reader) { m_favorites = reader; }
    // Where "Winnable deals only" takes its numbers from; none: random numbers are always plain.
    void SetWinnableDeals(WinnableDeals* deals);

    // --- Starting and ending games -------------------------------------------------------------
    // False, with the player told why and the game on the table untouched, for a game name that
    // is not in the catalogue.
    bool StartGame(const QString& name, const GameNumber& number, LoadType loadType, int32_t seconds,
                   int16_t score, int16_t redealsComp);
    bool Play(const QString& name, const GameNumber& number);
    // The named game, or the last game played, with a random number.
    bool PlayRandom(const QString& name = QString());
    bool Restart();
    // "Spider - 1234": a game name, " - " and a game number (a recently played entry).
    bool PlayString(const QString& nameAndNumber);
    // Opens a saved game; a finished one (".qx1" in any case) replays itself. A file that cannot
    // be read or replayed is refused with a message and changes nothing.
    bool PlayFile(const QString& file, bool addToRecent);
    // Opens a game of the pending list. The file is set aside while the game is played (so a
    // crash cannot lose it) and written back with the new position when the game ends.
    bool PlayPendFile(const QString& file);
    bool PlayFavFile(const QString& file);
    void PauseGame(bool paused);
    void EndGame(bool won, bool terminating);
    void ClearArea();
    // The program is closing: keep the game in the unfinished-game file, write a pending game
    // back, or record the game as not won. Whatever could not be saved is told in one message
    // before this returns (the window is still there), even when a failure was told before.
    void Unload();

    // At start-up: reopens the game kept at the last exit when there is one. A file that cannot
    // be opened is renamed with ".bad" so that it is not tried at every start, and the player is
    // told why and where it was kept.
    bool ResumeUnfinished();
    // At start-up: pending games set aside by a run that did not end normally go back to the list.
    void RestoreSetAsidePendingGames();

    // How a failed save is told. A save the player asked for is told every time; the automatic
    // saves, which may fail at every game for one cause, are told once until one of them succeeds
    // again; a caller that tells the failure in its own words asks for none (SaveFailure says why).
    enum class SaveNotice { Tell, TellOnce, Quiet };
    // Writes the game on the table (name, number, figures and the applied moves) to a file in
    // one step. On failure the old file stays.
    bool SaveGame(const QString& path, SaveNotice notice = SaveNotice::Tell);
    // Why the last save failed.
    const QString& SaveFailure() const { return m_saveFailure; }

    GameNumber RandomGameNo();
    // A random number for the named game: with "Winnable deals only" on, one found winnable, waiting
    // briefly for the search when none is ready (see WinnableDeals).
    GameNumber RandomGameNo(const QString& name);
    // The same without waiting, for a number shown before it is played: `settled` tells whether it
    // is what RandomGameNo(name) would give (the option is off, or a winnable one was ready).
    GameNumber RandomGameNoAtOnce(const QString& name, bool& settled);
    // The "Winnable deals only" option changed, or the game did: prepares a winnable number for
    // the game on the table, or forgets the one kept when the option is off.
    void WinnableOptionChanged();
    QString LastGName() const;
    void SetLastGName(const QString& name);

    // --- State -----------------------------------------------------------------------------------
    const QString& GameName() const { return m_gameName; }
    const GameNumber& GameNo() const { return m_gameNo; }
    // Whom the game on the table is recorded for: the player it was started for, while that player
    // is still on the list, else the current player. Choosing another player in the game browser
    // ends the game before (recorded for the one who played it), not for the one who comes.
    QString Player() const;
    const QString& Game_StartTime() const { return m_startTime; }
    bool Game_Running() const { return m_running; }
    bool PauseStatus() const { return m_paused; }
    LoadType Game_LoadingType() const { return m_loadType; }
    bool IsPending() const { return m_loadType == LoadType::Pending; }
    const QString& PendingFile() const { return m_pendingFile; }
    int16_t RedealsComp() const;
    QString Title() const;
    void ShowTitle();

    // --- Figures ---------------------------------------------------------------------------------
    int32_t Time() const { return m_time; }
    void SetTime(int32_t seconds);
    QString TimeString() const { return TimeToString(m_time); }
    int16_t Score() const;
    int16_t Moves() const;
    int16_t Percentage() const;
    int16_t CardsLeft() const;

    // --- The game clock --------------------------------------------------------------------------
    bool ClockRunning() const { return m_clock.isActive(); }
    // A press on a card of a running game starts a stopped clock (and resumes a paused game).
    void EnsureClockRunning();
    // A second of play. The game in play is also kept in the unfinished-game file whenever its
    // moves changed since it was last kept (see KeepGameInPlay).
    void Tick();

    // --- What the engine asks --------------------------------------------------------------------
    GameStatus Game_Status() const override { return m_status; }
    bool AutoPlayOption() const override;
    // The "CardSpeed" setting, within the speeds the Animation dialog offers (0..50).
    int32_t CardSpeed() const override;
    bool CheckWin() override;
    void FinishGame() override;
    void MoveLogFull() override;
    void PositionChanged() override { emit Changed(); }

signals:
    // Something the window shows of the game may have changed: the score, the moves, the time,
    // the cards left, whether undo or redo is possible, the game's status or its pause.
    void Changed();

private:
    // A random number for the named game, with "Winnable deals only" one found winnable when the
    // search has one (waiting for it or not); `settled` is false when it had none to give.
    GameNumber DrawFor(const QString& name, bool wait, bool& settled);
    // The title and everything else the window shows of the game.
    void StateChanged();
    std::optional<SavedGame> ReadChecked(const QString& file, bool quiet, QString* reason);
    bool OpenSaved(const QString& file, bool addToRecent, bool quiet, QString* reason = nullptr);
    void Tell(const QString& text) const;
    void StopClock() { m_clock.stop(); }
    // The game in play (not a pending one, and with "GameSave" on) is kept in the unfinished-game
    // file as it goes, so that a run that ends without closing brings it back where it was rather
    // than the game kept at the last exit, which may have been recorded since. Once the game has
    // left the table the file no longer stands for it (LetGoOfKeptGame).
    void KeepGameInPlay();
    void LetGoOfKeptGame();
    // The moves applied so far, as a saved game holds them.
    std::vector<MoveRecord> AppliedMoves() const;
    void StartClock();

    cData& m_data;
    cGames& m_games;
    cEngine& m_engine;
    RandomGenerator& m_random;
    Preferences& m_prefs;
    DataFolders& m_folders;
    RecentLists& m_recent;
    Prompts* m_prompts;
    SessionView* m_view = nullptr;
    ScoreRecorder* m_score = nullptr;
    AutoSaver* m_autoSaver = nullptr;
    PendingMenu* m_pendingMenu = nullptr;
    FavoriteReader* m_favorites = nullptr;
    WinnableDeals* m_winnable = nullptr;

    QString m_gameName;
    QString m_player; // the current player when the game started
    GameNumber m_gameNo;
    QString m_startTime;
    int32_t m_time = 0;
    int16_t m_savedScore = 0;
    bool m_running = false;
    GameStatus m_status = GameStatus::None;
    bool m_paused = false;
    LoadType m_loadType = LoadType::New;
    QString m_pendingFile;
    QString m_pendingAside; // where the pending file waits while its game is played
    bool m_toldSaveFailure = false; // an automatic save's failure was told, and none has succeeded since
    QString m_saveFailure;
    // While closing, failed saves are gathered for one message instead of told one by one.
    bool m_closing = false;
    QStringList m_closeFailures;
    QString m_lastSaved; // the file the last successful save wrote
    bool m_toldLogFull = false;
    // The moves last kept in the unfinished-game file, and whether the file and its setting stand
    // for the game on the table (kept as it went, or reopened from it).
    std::optional<std::vector<MoveRecord>> m_kept;
    bool m_keepsGame = false;
    QTimer m_clock;
};
