#pragma once

#include "session/ui/SessionWindows.h"

#include <QDialog>
#include <memory>

class PendingGames;
class QTreeWidgetItem;
namespace Ui {
class frmPending;
}

// The "Pending List Manager": the games put aside, with their progress, time, moves and score, to
// continue or to delete.
class frmPending : public QDialog {
    Q_OBJECT
public:
    // Item data of a row: the file's full path, and whether it reads as a saved game.
    static constexpr int KeyRole = Qt::UserRole;
    static constexpr int ReadableRole = Qt::UserRole + 1;

    frmPending(const SessionWindows& context, PendingGames& pending, QWidget* parent = nullptr);
    ~frmPending() override;

    void Fill();
    // Continues the selected game and closes the window.
    void PlayNow();
    // Deletes the selected game's file without asking.
    void Delete();

    QTreeWidgetItem* Selected() const;

private:
    void Buttons();

    SessionWindows m_context;
    PendingGames& m_pending;
    std::unique_ptr<Ui::frmPending> m_ui;
};

// The "Pending List Manager", modal over `parent`.
void ShowPendingManager(const SessionWindows& context, PendingGames& pending, QWidget* parent);
