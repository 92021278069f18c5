#pragma once

#include "session/ui/SessionWindows.h"

#include <QDialog>
#include <cstdint>
#include <memory>

class QToolBar;
namespace Ui {
class frmFinish;
}

// The "Congrats" window of a won game, which the session has already recorded. Closing it, however
// it is closed, saves the game when the player asked for it, adds it to the favorites when asked,
// and clears the table. A toolbar button that starts
// something else closes the window first; RunFinishFlow then starts it.
class frmFinish : public QDialog {
    Q_OBJECT
public:
    enum class Next { None, NewGame, SelectGame, Restart };

    frmFinish(const SessionWindows& context, QWidget* parent = nullptr);
    ~frmFinish() override;

    // "Save this Game" and "Add this Game to Favorites", kept in the settings at once.
    int16_t SaveFile() const;
    void SetSaveFile(int16_t value);
    int16_t AddtoFav() const;
    void SetAddtoFav(int16_t value);

    // The path in the save box.
    QString SavePath() const;
    // The file name a won game is saved under in `folder`.
    QString SaveName(const QString& folder) const;
    void Browse();

    QToolBar* Toolbar() const { return m_toolbar; }
    Next NextAction() const { return m_next; }

    void done(int result) override;

private:
    void Load();
    void AddButton(const QString& text, const QString& key, const QString& picture, Next next);
    void ShowModalOver(const std::function<void(QWidget*)>& window);
    void SaveBoxEnabled(bool enabled);
    void CloseSteps();

    SessionWindows m_context;
    std::unique_ptr<Ui::frmFinish> m_ui;
    QToolBar* m_toolbar = nullptr;
    Next m_next = Next::None;
    bool m_closed = false;
};

// The finish flow of a won game: shows "Congrats" modally over `parent`, then starts what its
// toolbar asked for (a new random game, the game browser, or the same game again).
void RunFinishFlow(const SessionWindows& context, QWidget* parent);
