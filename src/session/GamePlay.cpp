/*
 * Runs a game from deal to end on top of the engine. New deals, saved files, pending games and
 * favorites all come onto the table through StartGame; a game leaves it through EndGame, while
 * FinishGame records a win and Unload handles closing. m_status, m_running, m_loadType and the
 * pending paths describe what is on the table and decide what is saved, scored or timed. A saved
 * game's moves go into the engine before StartGame, which deals the cards and then redoes them.
 * Once a second the clock also keeps a copy of the game for the next start.
 */
#include "session/GamePlay.h"

#include "engine/Engine.h"
#include "platform/Prompts.h"
#include "platform/Random.h"
#include "platform/Rounding.h"
#include "rules/Catalogue.h"
#include "rules/GameTable.h"
#include "rules/Games.h"
#include "select/NumberRange.h"
#include "session/PendingAside.h"
#include "session/SessionInterfaces.h"
#include "session/WinnableDeals.h"
#include "storage/DataFolders.h"
#include "storage/Preferences.h"
#include "storage/RecentMenus.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

QString Now() {
    return QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}

} // namespace

// Ten points a goal card, less a third of a point a second and half a point a move: 52 cards, 300
// seconds and 100 moves give 520 - (100 + 50) = 370. The divisors are floating point, so fractions
// last until the one rounding at the end. Few goal cards and a long time give a negative score.
int16_t ComputeScore(int goalCards, int32_t seconds, int moves) {
    return SaturateInt16(RoundHalfEven(10.0 * goalCards - (seconds / 3.0 + moves / 2.0)));
}

// 13 of 52 cards give 25. Without a game definition the total can be 0, which is answered before
// the division.
int16_t ComputePercentage(int goalCards, int totalCards) {
    if (totalCards <= 0) {
        return 0;
    }
    return SaturateInt16(RoundHalfEven(100.0 * goalCards / totalCards));
}

cGamePlay::cGamePlay(cData& data, cGames& games, cEngine& engine, RandomGenerator& random,
                     Preferences& preferences, DataFolders& folders, RecentLists& recent, Prompts* prompts)
    : m_data(data), m_games(games), m_engine(engine), m_random(random), m_prefs(preferences),
      m_folders(folders), m_recent(recent), m_prompts(prompts) {
    // One timeout a second, because Tick adds exactly one second each time.
    m_clock.setInterval(1000);
    connect(&m_clock, &QTimer::timeout, this, [this] { Tick(); });
    m_engine.SetHost(this);
}

cGamePlay::~cGamePlay() {
    // The engine is held by reference and can outlive this object, so it must not keep a pointer
    // to it.
    m_engine.SetHost(nullptr);
}

// --- Starting and ending games ----------------------------------------------------------------

bool cGamePlay::StartGame(const QString& name, const GameNumber& number, LoadType loadType, int32_t seconds,
                          int16_t score, int16_t redealsComp) {
    // An unknown name is refused before anything on the table changes.
    if (m_data.GetGameID(name) == 0) {
        Tell(QStringLiteral("Silkrow does not know a game called \"%1\".").arg(name.left(60)));
        return false;
    }
    // A game in play is ended in full, with its score and saves, while a replay has nothing to
    // record and is just cleared. OpenSaved and PlayPendFile have already ended a game in play by
    // now, so the first branch does not run for them.
    if (m_status == GameStatus::Playing) {
        EndGame(false, false);
    } else if (m_status == GameStatus::Replaying) {
        ClearArea();
    }
    if (m_view) {
        m_view->StopReplay();
    }
    m_paused = false;
    m_loadType = loadType;
    if (m_prefs.GetWPTimerValue() == 4 && m_view) {
        m_view->NewBackground();
    }
    m_gameName = name;
    // Fixed at the start, so the game stays with this player when the current player changes
    // during it; Player() reads it back.
    m_player = m_prefs.GetCurPlayer();
    m_gameNo = number;
    m_startTime = Now();
    m_engine.SetRedealsComp(redealsComp);
    SetTime(seconds);
    m_savedScore = score;

    // DealGame is given just the number, so the definition of the named game has to be in place
    // first.
    LoadGameDefinition(m_games, m_gameName);
    m_engine.DealGame(m_gameNo.Value());

    // A finished game is handed to the view to replay from the deal. An incomplete or pending one
    // has its loaded moves redone, which brings the table to the saved position.
    if (loadType == LoadType::New) {
        m_engine.ClearTRANS();
    } else if (loadType == LoadType::Finished) {
        m_status = GameStatus::Replaying;
        if (m_view) {
            m_view->StartForwardReplay();
        }
    } else {
        int16_t speed = 0;
        m_engine.RedoAll(speed);
    }

    // A replay does not count as play: no recent entry, no clock, and m_running stays false. For
    // the other types m_running is set after RedoAll, so CheckWin answers false while saved moves
    // are being redone.
    if (loadType != LoadType::Finished) {
        m_recent.AddRecent(RecentList::Played, m_gameName + QStringLiteral(" - ") + m_gameNo.Display());
        m_running = true;
        StartClock();
        SetLastGName(m_gameName);
        m_status = GameStatus::Playing;
    }
    // The next random game is likely to be of this kind: a winnable one is readied meanwhile.
    WinnableOptionChanged();
    StateChanged();
    return true;
}

bool cGamePlay::Play(const QString& name, const GameNumber& number) {
    return StartGame(name, number, LoadType::New, 0, 0, 0);
}

bool cGamePlay::PlayRandom(const QString& name) {
    const QString game = name.isEmpty() ? LastGName() : name;
    return StartGame(game, RandomGameNo(game), LoadType::New, 0, 0, 0);
}

bool cGamePlay::Restart() {
    if (m_gameName.isEmpty()) {
        return false;
    }
    // ClearArea leaves the name and number alone, so the last game can be dealt again even after
    // the table was cleared. StartGame receives references to these same members, so clearing them
    // on the way would lose the game to deal.
    return StartGame(m_gameName, m_gameNo, LoadType::New, 0, 0, 0);
}

// Splits the form StartGame puts in the Played list, with one space on each side of the hyphen.
// For "Abc - 12" the hyphen is the fifth character, so p is 5; the last 8 - 5 - 1 = 2 characters
// give "12" and the first 5 - 2 = 3 give "Abc". The p >= 2 test keeps that last length from going
// negative.
bool cGamePlay::PlayString(const QString& nameAndNumber) {
    const qsizetype p = nameAndNumber.indexOf(QLatin1Char('-')) + 1; // 1-based; 0 when there is none
    const auto number =
        p >= 2 ? GameNumber::FromText(nameAndNumber.right(nameAndNumber.size() - p - 1)) : std::nullopt;
    if (!number) {
        Tell(QStringLiteral("\"%1\" does not name a game and a game number.").arg(nameAndNumber.left(80)));
        return false;
    }
    return StartGame(nameAndNumber.left(p - 2), *number, LoadType::New, 0, 0, 0);
}

std::optional<SavedGame> cGamePlay::ReadChecked(const QString& file, bool quiet, QString* reason) {
    QString why;
    auto game = SavedGameFile::Read(file, m_data, &why);
    if (game) {
        // A file that reads well must also replay. An empty answer means it does, so `why` ends up
        // empty on success and otherwise holds the reason from whichever stage failed.
        why = SavedGameFile::ReplayCheck(*game);
        if (!why.isEmpty()) {
            game.reset();
        }
    }
    // A quiet caller gets no message and learns the cause through `reason` instead.
    if (!game && !quiet) {
        const bool gone = !QFileInfo::exists(file);
        Tell(QStringLiteral("Silkrow cannot open the saved game \"%1\".\n\n%2%3")
                 .arg(QFileInfo(file).fileName(), why,
                      gone ? QString() : QStringLiteral("\n\nThe file was left as it is.")));
        if (gone) {
            // A recent file deleted since the menus were built leaves them.
            m_recent.RefreshRecentMenus();
        }
    }
    if (reason) {
        *reason = why;
    }
    return game;
}

bool cGamePlay::PlayFile(const QString& file, bool addToRecent) {
    return OpenSaved(file, addToRecent, false);
}

bool cGamePlay::OpenSaved(const QString& file, bool addToRecent, bool quiet, QString* reason) {
    // Everything is checked before the game on the table is touched.
    const auto game = ReadChecked(file, quiet, reason);
    if (!game) {
        return false;
    }
    // EndGame saves the old game from the engine's move records, so it has to run before
    // LoadRecords brings in the new ones.
    if (m_status == GameStatus::Playing) {
        EndGame(false, false);
    }
    m_engine.LoadRecords(game->records);
    if (addToRecent) {
        m_recent.AddRecent(RecentList::Opened, file);
    }
    // The last four characters decide, in either case: the finished extension starts a replay,
    // anything else resumes play.
    const bool finished = file.right(4).toUpper() == m_data.FinExt().toUpper();
    const SavedHeader& h = game->header;
    return StartGame(h.GameName, h.GameNo, finished ? LoadType::Finished : LoadType::Incomplete, h.Time,
                     h.Score, 0);
}

bool cGamePlay::PlayPendFile(const QString& file) {
    const auto game = ReadChecked(file, false, nullptr);
    if (!game) {
        return false;
    }
    if (m_status == GameStatus::Playing) {
        EndGame(false, false);
    }
    m_engine.LoadRecords(game->records);
    if (m_pendingMenu) {
        m_pendingMenu->MarkNowPlaying(file);
    }
    // The file leaves the list while its game is played, but stays on disk until the game is won
    // or written back.
    const QString aside = PendingAside(m_folders).SetAside(file);
    const SavedHeader& h = game->header;
    const bool started = StartGame(h.GameName, h.GameNo, LoadType::Pending, h.Time, h.Score, 0);
    // Set after StartGame, because a replay still on the table makes StartGame call ClearArea,
    // which empties both paths.
    m_pendingFile = file;
    m_pendingAside = aside;
    return started;
}

bool cGamePlay::PlayFavFile(const QString& file) {
    if (!m_favorites) {
        return false;
    }
    const auto favorite = m_favorites->ReadFavorite(file);
    if (!favorite) {
        return false;
    }
    return StartGame(favorite->first, favorite->second, LoadType::New, 0, 0, 0);
}

void cGamePlay::PauseGame(bool paused) {
    // Set before StartClock is called, which refuses to start while this is true. Ending a pause
    // with no game in play leaves the clock stopped.
    m_paused = paused;
    if (m_paused) {
        StopClock();
    } else if (m_status == GameStatus::Playing) {
        StartClock();
    }
    StateChanged();
}

void cGamePlay::EndGame(bool won, bool terminating) {
    if (CheckWin()) {
        // Won, and recorded and saved as finished when it was won: a new game started before the
        // finish window came up only clears the table.
        if (!terminating) {
            ClearArea();
        }
        return;
    }
    if (IsPending()) {
        // The game goes back to the list with its new position.
        if (!m_pendingFile.isEmpty() && SaveGame(m_pendingFile)) {
            if (!m_pendingAside.isEmpty()) {
                QFile::remove(m_pendingAside);
            }
            m_pendingAside.clear();
        }
        if (m_pendingMenu) {
            m_pendingMenu->RebuildPendingMenu();
        }
    } else {
        // When the program is closing the score is still recorded, but the session's list and the
        // table are left alone.
        if (m_score) {
            m_score->AddScore(false);
            if (!terminating) {
                m_score->AddSesGame(won);
            }
        }
        if (m_autoSaver) {
            m_autoSaver->AutoSaveGame(false);
        }
    }
    // Comes last, since the score and the saves above read their figures from the table and the
    // clock.
    if (!terminating) {
        ClearArea();
    }
}

void cGamePlay::ClearArea() {
    // A game that has ended must not be reopened at the next start.
    LetGoOfKeptGame();
    StopClock();
    m_running = false;
    // Has to come before ShowTitle, which shows the bare product name just when the status is
    // None.
    m_status = GameStatus::None;
    m_pendingFile.clear();
    m_pendingAside.clear();
    if (m_view) {
        m_view->StopReplay();
    }
    ShowTitle();
    m_engine.ClearTable();
    m_time = 0;
    m_savedScore = 0;
    m_engine.SetRedealsComp(0);
    m_paused = false;
    m_loadType = LoadType::New;
    emit Changed();
}

// Closing ends in one of three ways: the game is kept in the unfinished file and flagged for
// reopening, a pending game is written back to its list, or EndGame records the game and saves it
// automatically.
void cGamePlay::Unload() {
    // Starts from "nothing to reopen"; the flag is set again below only after the file has been
    // written, so it does not point to a save that failed.
    m_prefs.SetUnFin(0);
    m_keepsGame = false;
    m_kept.reset();
    // A won game was recorded and saved as finished the moment it was won; the finish window may
    // still be open when the program closes. There is nothing to keep or record then.
    if (m_status != GameStatus::Playing || CheckWin()) {
        return;
    }
    // What fails now is told even when something like it was told earlier in the run: this is
    // the player's last chance to hear what became of the game. The saves report to the close
    // instead of one by one, and the close tells it all in one message.
    m_closing = true;
    m_closeFailures.clear();
    m_lastSaved.clear();
    QString notKept;
    if (!IsPending() && m_prefs.GetGameSave() == 1) {
        const QString unfinished = m_folders.UnFinFile();
        if (SaveGame(unfinished)) {
            // The file alone would not be reopened, since ResumeUnfinished looks at this setting
            // first.
            if (m_prefs.SetUnFin(1)) {
                m_closing = false;
                return;
            }
            notKept =
                QStringLiteral("The game was saved, but the setting that reopens it could not be saved.");
        } else {
            notKept = m_closeFailures.value(0);
        }
        // The first failure now lives in notKept. Emptying both members lets the text below tell
        // what EndGame did: a path in m_lastSaved is then the automatic save, not the unfinished
        // file.
        m_closeFailures.clear();
        m_lastSaved.clear();
        // The game could not be kept for the next start: it is recorded and saved automatically
        // instead, so it is not lost.
    }
    const bool pending = IsPending();
    EndGame(false, true);
    m_closing = false;

    // If keeping the game failed but the automatic save worked, the message has three parts: that
    // it was not kept, why, and the name it was saved under. If keeping was off and nothing
    // failed, `told` stays empty and no message appears.
    QStringList told;
    if (!notKept.isEmpty()) {
        told << QStringLiteral("Silkrow could not keep the game in play for the next start.") << notKept;
    }
    if (pending && !m_closeFailures.isEmpty()) {
        told << QStringLiteral("Silkrow could not write the pending game back to the pending list.")
             << m_closeFailures.first()
             << QStringLiteral("The list keeps the game as it was when it was taken from the list.");
    } else if (!m_lastSaved.isEmpty() && !notKept.isEmpty()) {
        told << QStringLiteral("It was saved among the automatic saves instead, as \"%1\".")
                    .arg(QFileInfo(m_lastSaved).fileName());
    } else if (!m_closeFailures.isEmpty()) {
        told << (notKept.isEmpty()
                     ? QStringLiteral("Silkrow could not save the game in play among the automatic saves.")
                     : QStringLiteral("It could not be saved among the automatic saves either."))
             << m_closeFailures.first();
    } else if (!notKept.isEmpty()) {
        told << QStringLiteral(
            "The automatic saves of unfinished games are switched off, so the game was not "
            "saved anywhere else.");
    }
    if (!told.isEmpty()) {
        Tell(told.join(QStringLiteral("\n\n")));
    }
}

bool cGamePlay::ResumeUnfinished() {
    if (m_prefs.GetUnFin() != 1) {
        return false;
    }
    const QString file = m_folders.UnFinFile();
    QString why;
    // Opened quietly, because a failure is told below with its own text and the reason from `why`.
    if (OpenSaved(file, false, true, &why)) {
        // Marks the reopened game as the kept one, so that LetGoOfKeptGame resets the setting when
        // it ends.
        m_keepsGame = true;
        return true;
    }
    // A file that cannot be opened is set aside, so that it is not tried at every start, and the
    // player hears of it this once.
    if (QFileInfo::exists(file) || QFileInfo(file).isSymLink()) {
        // A broken link comes here as well: exists() follows links and would miss it, hence the
        // second test.
        const QString bad = file + QStringLiteral(".bad");
        // QFile::rename does not overwrite, so an earlier file of that name has to go first.
        QFile::remove(bad);
        const bool moved = QFile::rename(file, bad);
        Tell(QStringLiteral(
                 "The game left unfinished when Silkrow was last closed could not be reopened.\n\n%1\n\n%2")
                 .arg(why,
                      moved
                          ? QStringLiteral("The file was kept as \"%1\".").arg(QDir::toNativeSeparators(bad))
                          : QStringLiteral("The file \"%1\" could not be renamed and was left as it is.")
                                .arg(QDir::toNativeSeparators(file))));
    }
    return false;
}

void cGamePlay::RestoreSetAsidePendingGames() {
    if (PendingAside(m_folders).RestoreAll() && m_pendingMenu) {
        m_pendingMenu->RebuildPendingMenu();
    }
}

bool cGamePlay::SaveGame(const QString& path, SaveNotice notice) {
    SavedHeader header;
    header.GameName = m_gameName;
    header.GameNo = m_gameNo;
    header.Time = m_time;
    header.Moves = Moves();
    header.Score = Score();
    header.Percentage = Percentage();
    QString why;
    if (SavedGameFile::Write(path, header, AppliedMoves(), &why)) {
        m_lastSaved = path;
        m_saveFailure.clear();
        // The automatic saves work again: their next failure is news.
        m_toldSaveFailure = m_toldSaveFailure && notice != SaveNotice::TellOnce;
        return true;
    }
    m_saveFailure = why;
    // While closing, failures are collected whatever `notice` says, and Unload tells them
    // together.
    if (m_closing) {
        m_closeFailures.append(why);
        return false;
    }
    // With TellOnce, a first failure is told and sets m_toldSaveFailure, and a second stays
    // silent. A successful TellOnce save resets it, so the next failure is told again; a success
    // under another notice does not.
    const bool tell = notice == SaveNotice::Tell || (notice == SaveNotice::TellOnce && !m_toldSaveFailure);
    if (tell) {
        m_toldSaveFailure = m_toldSaveFailure || notice == SaveNotice::TellOnce;
        Tell(
            QStringLiteral("Silkrow could not save the game to \"%1\".\n\n%2\n\nAny earlier copy of the file "
                           "was left as it was.")
                .arg(QDir::toNativeSeparators(path), why));
    }
    return false;
}

QString cGamePlay::Player() const {
    if (!m_player.isEmpty()) {
        // Player slots count from 1, so the last one is included.
        for (int slot = 1; slot <= Preferences::kPlayerSlots; ++slot) {
            if (m_prefs.GetPlayer(slot) == m_player) {
                return m_player;
            }
        }
    }
    // Gone from the list (deleted, or renamed while another played): a record for the old name
    // would make a score file that no window reads.
    return m_prefs.GetCurPlayer();
}

GameNumber cGamePlay::RandomGameNo() {
    return NumberRange::Draw(m_random, m_prefs.GetRangeIndex(),
                             static_cast<double>(QDateTime::currentMSecsSinceEpoch()));
}

GameNumber cGamePlay::RandomGameNo(const QString& name) {
    bool settled = true;
    return DrawFor(name, true, settled);
}

GameNumber cGamePlay::RandomGameNoAtOnce(const QString& name, bool& settled) {
    return DrawFor(name, false, settled);
}

// `settled` turns false when winnable deals are wanted but none was handed out; the number
// returned is then an ordinary random one. `wait` is passed on to Take, and it is the one
// difference between RandomGameNo(name) and RandomGameNoAtOnce.
GameNumber cGamePlay::DrawFor(const QString& name, bool wait, bool& settled) {
    settled = true;
    if (m_winnable && m_prefs.GetWinnableOnly() == 1) {
        if (auto number = m_winnable->Take(name, m_prefs.GetRangeIndex(), AutoPlayOption(), wait)) {
            return *number;
        }
        settled = false;
    }
    return RandomGameNo();
}

void cGamePlay::SetWinnableDeals(WinnableDeals* deals) {
    m_winnable = deals;
    WinnableOptionChanged();
}

// Also runs after each start and when the deals are attached, not just on a change of the option.
// With the option on but no game played yet there is no name to prepare for, so nothing happens.
void cGamePlay::WinnableOptionChanged() {
    if (!m_winnable) {
        return;
    }
    if (m_prefs.GetWinnableOnly() != 1) {
        m_winnable->Clear();
    } else if (!m_gameName.isEmpty()) {
        m_winnable->Prepare(m_gameName, m_prefs.GetRangeIndex(), AutoPlayOption());
    }
}

QString cGamePlay::LastGName() const {
    return m_prefs.GetLastGName();
}

void cGamePlay::SetLastGName(const QString& name) {
    m_prefs.SetLastGName(name);
}

int16_t cGamePlay::RedealsComp() const {
    return m_engine.RedealsComp();
}

QString cGamePlay::Title() const {
    if (m_status == GameStatus::None) {
        return m_data.ProdName();
    }
    const QString base = m_data.ProdName() + QStringLiteral(" [") + m_gameName + QStringLiteral("] [") +
                         m_prefs.GetCurPlayer() + QStringLiteral("] [") + m_gameNo.Display() +
                         QLatin1Char(']');
    // One note at most is added, and a pause comes first: a paused pending game shows "[Game
    // Paused]" and gets "[Pending List Game]" back afterwards.
    if (m_paused) {
        return base + QStringLiteral(" [Game Paused]");
    }
    if (m_loadType == LoadType::Pending) {
        return base + QStringLiteral(" [Pending List Game]");
    }
    if (m_loadType == LoadType::Finished) {
        return base + QStringLiteral(" [Finished Game]");
    }
    return base;
}

void cGamePlay::ShowTitle() {
    if (m_view) {
        m_view->SetTitle(Title());
    }
}

void cGamePlay::StateChanged() {
    ShowTitle();
    emit Changed();
}

// --- Figures ----------------------------------------------------------------------------------

int16_t cGamePlay::Score() const {
    // Without a running game, as in a replay, the score read from the saved file stands instead of
    // one worked out from the clock and the moves.
    if (!m_running) {
        return m_savedScore;
    }
    return ComputeScore(m_engine.TotalGoalCards(), m_time, Moves());
}

int16_t cGamePlay::Moves() const {
    return m_engine.GetTransID();
}

int16_t cGamePlay::Percentage() const {
    return ComputePercentage(m_engine.TotalGoalCards(), m_games.TotalCards());
}

int16_t cGamePlay::CardsLeft() const {
    return static_cast<int16_t>(m_games.TotalCards() - m_engine.TotalGoalCards());
}

// --- The clock --------------------------------------------------------------------------------

void cGamePlay::SetTime(int32_t seconds) {
    // A negative time, as a file might hold, counts as 0.
    m_time = seconds < 0 ? 0 : seconds;
    emit Changed();
}

void cGamePlay::Tick() {
    ++m_time;
    // Checked at each tick, so while the clock runs a new move is kept within about a second.
    KeepGameInPlay();
    emit Changed();
}

std::vector<MoveRecord> cGamePlay::AppliedMoves() const {
    std::vector<MoveRecord> moves;
    moves.reserve(static_cast<size_t>(m_engine.GetTransID()));
    // Records are numbered from 1, and the last one taken is the figure Moves() gives, so a saved
    // header and its move list agree.
    for (int k = 1; k <= m_engine.GetTransID(); ++k) {
        moves.push_back(m_engine.Record(k));
    }
    return moves;
}

void cGamePlay::KeepGameInPlay() {
    // Pending games have their own file to go back to, and a won game has nothing left to reopen.
    if (m_status != GameStatus::Playing || IsPending() || CheckWin()) {
        return;
    }
    if (m_prefs.GetGameSave() != 1) {
        // Keeping was switched off during the game.
        LetGoOfKeptGame();
        return;
    }
    std::vector<MoveRecord> moves = AppliedMoves();
    // The moves themselves are compared, not their count: undoing one of 20 moves and playing a
    // different one gives 20 again, yet the position has changed. An empty m_kept equals no list,
    // so the first check always saves, even before any move.
    if (m_kept == moves) {
        return;
    }
    // A failure is not told now (it would be at every move); closing tries again and tells.
    m_kept = std::move(moves);
    // The file is written before the setting is turned on, and the setting is written only when it
    // is not on already.
    if (SaveGame(m_folders.UnFinFile(), SaveNotice::Quiet) &&
        (m_prefs.GetUnFin() == 1 || m_prefs.SetUnFin(1))) {
        m_keepsGame = true;
    }
}

void cGamePlay::LetGoOfKeptGame() {
    m_kept.reset();
    // The setting is touched only if this game turned it on or was reopened through it; otherwise
    // there is nothing to take back.
    if (m_keepsGame) {
        m_keepsGame = false;
        m_prefs.SetUnFin(0);
    }
}

void cGamePlay::StartClock() {
    if (!m_paused && m_status != GameStatus::Replaying) {
        m_clock.start();
    }
}

void cGamePlay::EnsureClockRunning() {
    if (m_status != GameStatus::Playing) {
        return;
    }
    // Goes through PauseGame, so the title loses its pause note as well.
    if (m_paused) {
        PauseGame(false);
    } else if (!m_clock.isActive()) {
        m_clock.start();
    }
}

// --- What the engine asks ---------------------------------------------------------------------

bool cGamePlay::AutoPlayOption() const {
    return m_prefs.GetAutoPlay() == 1;
}

int32_t cGamePlay::CardSpeed() const {
    // A stored value outside the range is pulled to its nearest end: 80 gives 50 and -3 gives 0.
    return std::clamp<int32_t>(m_prefs.GetCardSpeed(), 0, 50);
}

bool cGamePlay::CheckWin() {
    // The test for a total above 0 matters because an empty table would otherwise win with 0 of 0
    // cards. It stays true after FinishGame until the table is cleared, which is how EndGame and
    // Unload recognize a game already recorded.
    return m_running && m_games.TotalCards() > 0 && m_engine.TotalGoalCards() == m_games.TotalCards();
}

void cGamePlay::FinishGame() {
    // Stopped first, so the save and the score below work with the same time.
    StopClock();
    LetGoOfKeptGame();
    // The win is recorded here, whatever the window side does with it: it is saved as finished
    // and entered in the player's scores and the session's list before anything is shown.
    if (m_autoSaver) {
        m_autoSaver->AutoSaveGame(true);
    }
    if (m_score) {
        m_score->AddScore(true);
        m_score->AddSesGame(true);
    }
    if (IsPending()) {
        // A won pending game leaves the list for good.
        if (!m_pendingAside.isEmpty()) {
            QFile::remove(m_pendingAside);
        }
        m_pendingAside.clear();
        m_pendingFile.clear();
        if (m_pendingMenu) {
            m_pendingMenu->RebuildPendingMenu();
        }
    }
    emit Changed();
    if (m_view) {
        m_view->ShowFinish();
    }
}

void cGamePlay::MoveLogFull() {
    // The flag silences further calls after the first message; starting another game does not
    // reset it.
    if (m_toldLogFull) {
        return;
    }
    m_toldLogFull = true;
    Tell(QStringLiteral("This game has reached the largest number of moves Silkrow can record.\n\nUndo some "
                        "moves to go on playing, or start a new game."));
}

void cGamePlay::Tell(const QString& text) const {
    // Without prompts the text is dropped, and callers have just the return values to go by.
    if (m_prompts) {
        m_prompts->Message(text, PromptIcon::Exclamation, PromptButtons::Ok, m_data.ProdName());
    }
}
