#pragma once

#include "table/dialogs/DialogContext.h"

#include <QDateTime>
#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class GameHistory;
}

// The moves of the game as a read-only list, the current position in dark red and the moves that
// can be redone in olive, with an export to a text file.
class GameHistoryDialog : public QDialog {
    Q_OBJECT
public:
    // Needs the engine and the session; the export also the settings, the folders and the prompts.
    explicit GameHistoryDialog(const DialogContext& context, QWidget* parent = nullptr);
    ~GameHistoryDialog() override;

    // The clock the export's date line reads; tests fix it.
    void SetClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // Asks for a file and writes the history to it; true when a file was written.
    bool Export();

protected:
    // The list can scroll only once it is on screen: it opens at the current move.
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::GameHistory> m_ui;
    DialogContext m_context;
    std::function<QDateTime()> m_clock;
};
