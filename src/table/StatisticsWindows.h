#pragma once

#include "stats/RunningGame.h"
#include "stats/ui/StatsContext.h"

#include <QDateTime>
#include <QObject>
#include <memory>

class DataFolders;
class Preferences;
class Prompts;
class QWidget;
class SoundEvents;
class cData;
class cGamePlay;
class cScore;

// Opens the statistics windows of the main window ("High Score", "Log Statistics", "Game
// Statistics", "Session Statistics"), each modal over the window that asks, and tells them the
// game in play from the session.
class StatisticsWindows : public QObject, public RunningGame {
    Q_OBJECT
public:
    // Without a score store of the program's, the windows keep one of their own.
    StatisticsWindows(cData& data, cGamePlay& play, Preferences& preferences, DataFolders& folders,
                      cScore* score, Prompts* prompts, SoundEvents* sounds, QObject* parent = nullptr);
    ~StatisticsWindows() override;

    void ShowHighScore(QWidget* owner);
    void ShowLogStatistics(QWidget* owner);
    void ShowGameStatistics(QWidget* owner);
    void ShowSessionStatistics(QWidget* owner);

    RunningGameInfo Current() const override;
    StatsContext Context() const;
    cScore& Score() const { return m_score; }

private:
    cData& m_data;
    cGamePlay& m_play;
    Preferences& m_preferences;
    Prompts* m_prompts;
    SoundEvents* m_sounds;
    std::unique_ptr<cScore> m_ownScore;
    cScore& m_score;
    // This run of the program began with its main window.
    QDateTime m_sessionStart = QDateTime::currentDateTime();
};
