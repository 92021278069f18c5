#pragma once

#include "select/Players.h"
#include "select/ui/SelectWindows.h"

#include <QDialog>
#include <functional>
#include <memory>

class QListWidget;
namespace Ui {
class frmPlayers;
}

// The "Players" window: the players in slot order, to add, rename, delete and choose the current
// player. The current player can never be deleted.
class frmPlayers : public QDialog {
    Q_OBJECT
public:
    // Asks for a name with the name entry box (prompt "Add Player" or "Edit Player", the name to
    // start from) and adds or renames; the window refills afterwards either way.
    using NameEntry = std::function<void(const QString& prompt, const QString& name)>;

    frmPlayers(const SelectWindows& context, QWidget* parent = nullptr);
    ~frmPlayers() override;

    // Tests give their own entry instead of the modal box.
    void SetNameEntry(NameEntry entry) { m_nameEntry = std::move(entry); }
    PlayerList& Players() { return m_players; }

    // Fills the list and selects `name` when it is there, otherwise the current player.
    void Refill(const QString& name = QString());
    void New();
    void Edit();
    void Delete();
    void Select();

    QListWidget* List() const;
    QString SelectedName() const;

private:
    void SelectionChanged();
    void RunNameEntry(const QString& prompt, const QString& name);

    SelectWindows m_context;
    PlayerList m_players;
    std::unique_ptr<Ui::frmPlayers> m_ui;
    NameEntry m_nameEntry;
};

// The "Players" window, modal over `parent`.
void ShowPlayersWindow(const SelectWindows& context, QWidget* parent);
