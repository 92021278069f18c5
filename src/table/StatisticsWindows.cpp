/*
 * Opens the four modal statistics windows and feeds them from the session, the preferences and one
 * score store. frmMain::RegisterStatistics builds the object and ties its Show methods to
 * dispatcher commands and to two callbacks of the finish window. Each Show method makes a fresh
 * StatsContext, which points back at this object so that a window can ask for the game in play
 * through Current().
 */
#include "table/StatisticsWindows.h"

#include "session/GamePlay.h"
#include "session/ui/SessionWindows.h"
#include "stats/Score.h"
#include "stats/ui/frmGameStat.h"
#include "stats/ui/frmHighScore.h"
#include "stats/ui/frmLogStat.h"
#include "stats/ui/frmSesStat.h"
#include "storage/Preferences.h"
#include "table/commands/CommandDispatcher.h"
#include "table/frmMain.h"

namespace {

// Fills `own` when no store is given and returns the one in use. It runs in the constructor's
// initialiser list, so m_ownScore has to stay declared before m_score: members are initialised in
// declaration order, and the reverse would assign to a pointer not yet constructed.
cScore& ScoreOf(cScore* given, std::unique_ptr<cScore>& own, cData& data, DataFolders& folders,
                Preferences& preferences, Prompts* prompts) {
    if (given == nullptr) {
        own = std::make_unique<cScore>(data, folders, preferences, prompts);
        return *own;
    }
    return *given;
}

} // namespace

StatisticsWindows::StatisticsWindows(cData& data, cGamePlay& play, Preferences& preferences,
                                     DataFolders& folders, cScore* score, Prompts* prompts,
                                     SoundEvents* sounds, QObject* parent)
    : QObject(parent), m_data(data), m_play(play), m_preferences(preferences), m_prompts(prompts),
      m_sounds(sounds), m_score(ScoreOf(score, m_ownScore, data, folders, preferences, prompts)) {}

// Defaulted here because the header only forward-declares cScore, and unique_ptr needs the
// complete type to delete it.
StatisticsWindows::~StatisticsWindows() = default;

StatsContext StatisticsWindows::Context() const {
    StatsContext context{m_score, m_data, m_preferences};
    context.prompts = m_prompts;
    context.sounds = m_sounds;
    context.currentGame = m_play.GameName();
    context.running = this;
    context.sessionStart = m_sessionStart;
    return context;
}

// A snapshot at the time of the call. The other fields are filled even when no game runs, so look
// at `running` first.
RunningGameInfo StatisticsWindows::Current() const {
    RunningGameInfo game;
    game.running = m_play.Game_Running();
    game.game = m_play.GameName();
    game.number = m_play.GameNo().Display();
    game.started = m_play.Game_StartTime();
    game.player = m_preferences.GetCurPlayer();
    game.time = m_play.Time();
    game.moves = m_play.Moves();
    game.score = m_play.Score();
    return game;
}

void StatisticsWindows::ShowHighScore(QWidget* owner) {
    frmHighScore window(Context(), owner);
    window.exec();
}

void StatisticsWindows::ShowLogStatistics(QWidget* owner) {
    frmLogStat window(Context(), owner);
    window.exec();
}

void StatisticsWindows::ShowGameStatistics(QWidget* owner) {
    frmGameStat window(Context(), owner);
    window.exec();
}

void StatisticsWindows::ShowSessionStatistics(QWidget* owner) {
    frmSesStat window(Context(), owner);
    window.exec();
}

void frmMain::RegisterStatistics() {
    // The main window is the parent and deletes this object, so the lambdas below hold the bare
    // pointer.
    auto* windows = new StatisticsWindows(m_s.data, m_s.play, m_s.prefs, m_s.folders, m_s.score, m_s.prompts,
                                          m_s.sounds, this);
    windows->setObjectName(QStringLiteral("StatisticsWindows"));
    const auto on = [this, windows](const char* key, void (StatisticsWindows::*open)(QWidget*)) {
        m_dispatcher->SetHandler(QLatin1String(key), [this, windows, open] { (windows->*open)(this); });
    };
    on("HighScore", &StatisticsWindows::ShowHighScore);
    on("LogStat", &StatisticsWindows::ShowLogStatistics);
    on("GameStat", &StatisticsWindows::ShowGameStatistics);
    on("SessionStat", &StatisticsWindows::ShowSessionStatistics);
    // The finish window's two buttons open theirs over the finish window.
    m_windows->showGameStatistics = [windows](QWidget* owner) {
        windows->ShowGameStatistics(owner);
    };
    m_windows->showHighScore = [windows](QWidget* owner) {
        windows->ShowHighScore(owner);
    };
}
