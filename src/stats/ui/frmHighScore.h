#pragma once

#include "stats/ui/ScoreWindow.h"

#include <memory>

class StatTableModel;
namespace Ui {
class frmHighScore;
}

// "High Score": the twenty best games by score of everyone, of one game and of one player, and
// the twenty best won games by score, fewest moves or fewest seconds.
class frmHighScore : public ScoreWindow {
    Q_OBJECT
public:
    frmHighScore(const StatsContext& context, QWidget* parent = nullptr);
    ~frmHighScore() override;

    // Each refills its own tab's list.
    void ShowGame(const QString& game);
    void ShowPlayer(const QString& player);
    // "Score", "Moves" or "Time".
    void ShowFinished(const QString& choice);

protected:
    void Fill() override;

private:
    std::unique_ptr<Ui::frmHighScore> m_ui;
    StatTableModel* m_top = nullptr;
    StatTableModel* m_games = nullptr;
    StatTableModel* m_player = nullptr;
    StatTableModel* m_fin = nullptr;
};
