#pragma once

#include "stats/RunningGame.h"
#include "stats/ui/StatsContext.h"

#include <QDialog>
#include <QTimer>
#include <memory>

class StatTableModel;
namespace Ui {
class frmSesStat;
}

// "Session Statistics": the games ended during this run of the program and the game in play,
// whose time and score follow the clock twice a second.
class frmSesStat : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 500;

    frmSesStat(const StatsContext& context, QWidget* parent = nullptr);
    ~frmSesStat() override;

    // What the timer does: the session's elapsed time, and the running game's time and score in
    // its rows and labels. The charts stay as they are.
    void Tick();
    // The running game's bar group of the details chart, as the game stands now.
    void RefreshChart();
    QTimer& Timer1() { return m_timer; }

private:
    void BuildSummary();
    void BuildDetails();
    void FillThisGame();
    QString SessionElapsed() const;

    StatsContext m_context;
    std::unique_ptr<Ui::frmSesStat> m_ui;
    StatTableModel* m_session = nullptr;
    StatTableModel* m_chartRows = nullptr;
    RunningGameInfo m_game;
    // The rows of the running game, when one is shown.
    int m_sessionRow = -1;
    int m_chartRow = -1;
    QTimer m_timer;
};
