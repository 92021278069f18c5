#pragma once

#include "stats/ui/ScoreWindow.h"

#include <memory>

class LogFilter;
class LogModel;
namespace Ui {
class frmLogStat;
}

// "Log Statistics": every loaded record, narrowed to one player, one game and a calendar period
// counted back from today.
class frmLogStat : public ScoreWindow {
    Q_OBJECT
public:
    frmLogStat(const StatsContext& context, QWidget* parent = nullptr);
    ~frmLogStat() override;

    // The list again, after a selector changed.
    void FillLog();
    LogFilter* Filter() const { return m_filter; }

    // The list lets go of the records before the window does.
    void done(int result) override;

protected:
    void Fill() override;

private:
    std::unique_ptr<Ui::frmLogStat> m_ui;
    LogModel* m_model = nullptr;
    LogFilter* m_filter = nullptr;
};
