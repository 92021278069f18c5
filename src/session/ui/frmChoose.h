#pragma once

#include "session/ui/SessionWindows.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
namespace Ui {
class frmChoose;
}

// "Select a Game Number": a game, a player and a number typed in the range the options set. A
// number outside the range is refused with a message and the box starts again from 0; an accepted
// one starts the game with the number as typed, for the chosen player.
class frmChoose : public QDialog {
    Q_OBJECT
public:
    frmChoose(const SessionWindows& context, QWidget* parent = nullptr);
    ~frmChoose() override;

    void Select();

    QComboBox* GameChooser() const;
    QComboBox* PlayerChooser() const;
    QLabel* RangeLabel() const;
    QLineEdit* NumberBox() const;

private:
    SessionWindows m_context;
    std::unique_ptr<Ui::frmChoose> m_ui;
};

// "Select a Game Number", modal over `parent`.
void ShowGameNumberChooser(const SessionWindows& context, QWidget* parent);
