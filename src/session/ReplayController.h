#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class Preferences;
class cEngine;

// The animated replay of the move log: one step per tick of the forward or the backward timer,
// at the ReplaySpeed setting, until nothing is left to redo (undo). A step is one move or one
// whole group of moves. The main window owns one; the Moves Manager mirrors it.
class ReplayController : public QObject {
    Q_OBJECT
public:
    static constexpr int IntervalMs = 500;

    ReplayController(cEngine& engine, Preferences& preferences, QObject* parent = nullptr);

    // Switch one timer on. The other direction goes off at once: two replays running against each
    // other would cancel on whichever ticked first.
    void StartForward();
    void StartBackward();
    // Undoes every move at speed 1 and then replays forward.
    void ReplayAll();
    // Both timers off and the Stop item disabled.
    void StopReplay();

    bool IsRunning() const { return m_forward.isActive() || m_backward.isActive(); }
    bool ForwardRunning() const { return m_forward.isActive(); }
    bool BackwardRunning() const { return m_backward.isActive(); }
    // The Replay menu's "Sto&p" item and its button: on while a replay runs.
    bool StopEnabled() const { return m_stopEnabled; }

    // Runs before every step, so that a view can first show the previous step where it ends.
    void SetBeforeStep(std::function<void()> hook) { m_beforeStep = std::move(hook); }

    QTimer& ForwardTimer() { return m_forward; }
    QTimer& BackwardTimer() { return m_backward; }

public slots:
    // One step; the timers call these, tests may too.
    void TickForward();
    void TickBackward();

signals:
    void StopEnabledChanged(bool enabled);
    // A step was made (the table changed).
    void Stepped();
    // The replay ended, by StopReplay or because the log was walked to its end.
    void Stopped();

private:
    void SetStopEnabled(bool enabled);
    void Tick(bool forward);

    cEngine& m_engine;
    Preferences& m_preferences;
    QTimer m_forward;
    QTimer m_backward;
    bool m_stopEnabled = false;
    bool m_stepping = false;
    std::function<void()> m_beforeStep;
};
