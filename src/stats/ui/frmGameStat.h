#pragma once

#include "platform/AtomicFile.h"
#include "stats/ui/ScoreWindow.h"

#include <memory>

class StatTableModel;
class QStringListModel;
namespace Ui {
class frmGameStat;
}

// "Game Statistics": the general summary of every record, the totals of each game, of the last
// days, months or years and of each player, with their charts; and the buttons that clear the
// statistics and export them as the "Score Board" report.
class frmGameStat : public ScoreWindow {
    Q_OBJECT
public:
    frmGameStat(const StatsContext& context, QWidget* parent = nullptr);
    ~frmGameStat() override;

    // Each shows its tab's figures for the selector's choice.
    void ShowGame(const QString& game);
    void ShowPeriods(const QString& key);
    void ShowPlayer(const QString& player);

    // Asks, then deletes every player's score file; what the window shows stays until it is
    // opened again.
    void ClearStatistics();
    // Asks where, then writes the report in the background from the files as they are now; the
    // window keeps computing from the records it loaded.
    void ExportStatistics();
    bool Exporting() const { return m_export.Running(); }

    void done(int result) override;

signals:
    // An export has ended and the player has been told how it went.
    void ExportEnded();

protected:
    void Fill() override;
    void BusyChanged(bool busy) override;

private:
    // Every figure, table and chart, from the loaded records and the selectors' choices.
    void ShowFigures();
    void FillGeneral();
    void FillGames();
    void FillPlayers();
    void ExportDone();

    std::unique_ptr<Ui::frmGameStat> m_ui;
    QStringListModel* m_general = nullptr;
    StatTableModel* m_games = nullptr;
    StatTableModel* m_dates = nullptr;
    StatTableModel* m_players = nullptr;

    BackgroundJob m_export;
    QString m_exportPath;
    FileWriteResult m_exportResult;
    QString m_exportProblem;
};
