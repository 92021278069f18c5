#pragma once

#include "select/ui/SelectWindows.h"

#include <QDialog>

class PlayerList;
class QLabel;
class QLineEdit;
class QPushButton;

// The name entry box of the "Players" window: a prompt, a name of at most 25 characters, "OK" and
// "Cancel". Given a name it renames that player, given none it adds one; a name the player list
// refuses is told and the box stays open with the name selected for another try.
class dlGInput : public QDialog {
    Q_OBJECT
public:
    dlGInput(const SelectWindows& context, PlayerList& players, const QString& prompt, const QString& name,
             QWidget* parent = nullptr);

    // Adds or renames with the typed name; closes when that was done.
    void Ok();

    QLineEdit* NameBox() const { return m_txtName; }
    QLabel* Prompt() const { return m_lblPrompt; }

private:
    SelectWindows m_context;
    PlayerList& m_players;
    QString m_oldName;
    QLabel* m_lblPrompt = nullptr;
    QLineEdit* m_txtName = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};
