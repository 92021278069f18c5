#pragma once

#include "table/dialogs/DialogContext.h"

#include <QDialog>
#include <QTimer>
#include <memory>

class QTreeWidgetItem;

namespace Ui {
class MovesManager;
}

// Lists every move of the log and moves the real game to any position: by the slider, by the
// "<" and ">" buttons, by a click on a row, or by a replay on the main window's timers that the
// dialog follows while it runs. Walking the log never changes it.
class MovesManagerDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int ReplayFollowMs = 50;
    static constexpr int MoveButtonsMs = 300;

    // Needs the engine; the game's name and number come from the session, the replay from the
    // main window (without one the replay buttons stay disabled).
    explicit MovesManagerDialog(const DialogContext& context, QWidget* parent = nullptr);
    ~MovesManagerDialog() override;

    bool IsExpanded() const { return m_expanded; }
    // The list row (0 = "Start", n = move n) shown as the current position, or -1.
    int HighlightedRow() const { return m_highlighted; }
    QTimer& ReplayTimer() { return m_tmrReplay; }
    QTimer& MoveTimer() { return m_tmrMove; }

    // The timers' work; tests call them in place of waiting.
    void FollowReplay();
    void RefreshStepButtons();

private:
    void OnSliderChanged(int value);
    void Step(int delta);
    void OnRowClicked(QTreeWidgetItem* item);
    void StartReplay(bool forward);
    void ToggleMore();
    void SetExpanded(bool expanded);
    // The slider to the engine's position, the labels and the highlight to that move.
    void FollowEngine();
    void Describe(int n);
    void Highlight(int row);
    void Unhighlight();
    void SetReplayControls(bool replaying);

    std::unique_ptr<Ui::MovesManager> m_ui;
    DialogContext m_context;
    QString m_gameName;
    QString m_gameNo;
    QTimer m_tmrReplay;
    QTimer m_tmrMove;
    bool m_expanded = false;
    int m_highlighted = -1;
};
