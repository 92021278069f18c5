#pragma once

#include "select/ui/SelectWindows.h"

#include <QDialog>
#include <memory>

class QListWidget;
namespace Ui {
class frmHotGames;
}

// The "Hot Games" window: the games that are not hot on the left, the hot ones on the right, and
// ">>" and "<<" to move the selected game across. Every move is stored at once.
class frmHotGames : public QDialog {
    Q_OBJECT
public:
    frmHotGames(const SelectWindows& context, QWidget* parent = nullptr);
    ~frmHotGames() override;

    // ">>": the game selected on the left becomes hot and goes to the end of the right list.
    void MarkHot();
    // "<<": the reverse.
    void MarkNotHot();

    QListWidget* NotHotList() const;
    QListWidget* HotList() const;

private:
    void Move(QListWidget* from, QListWidget* to, int16_t value);
    void UpdateButtons();

    SelectWindows m_context;
    std::unique_ptr<Ui::frmHotGames> m_ui;
};

// The "Hot Games" window, modal over `parent`.
void ShowHotGamesWindow(const SelectWindows& context, QWidget* parent);
