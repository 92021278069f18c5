#include "session/ReplayController.h"

#include "engine/Engine.h"
#include "storage/Preferences.h"

ReplayController::ReplayController(cEngine& engine, Preferences& preferences, QObject* parent)
    : QObject(parent), m_engine(engine), m_preferences(preferences) {
    m_forward.setObjectName(QStringLiteral("tmrForward"));
    m_backward.setObjectName(QStringLiteral("tmrBackward"));
    for (QTimer* timer : {&m_forward, &m_backward}) {
        timer->setInterval(IntervalMs);
        timer->setTimerType(Qt::CoarseTimer);
    }
    connect(&m_forward, &QTimer::timeout, this, &ReplayController::TickForward);
    connect(&m_backward, &QTimer::timeout, this, &ReplayController::TickBackward);
}

void ReplayController::StartForward() {
    m_backward.stop();
    m_forward.start();
    SetStopEnabled(true);
}

void ReplayController::StartBackward() {
    m_forward.stop();
    m_backward.start();
    SetStopEnabled(true);
}

void ReplayController::ReplayAll() {
    int16_t speed = 1;
    m_engine.UndoAll(speed);
    StartForward();
}

void ReplayController::StopReplay() {
    const bool wasRunning = IsRunning();
    // Stopped first: the window reads the menus' state when Stop goes off, and a replay still
    // running would keep Undo, Back and the Moves Manager off after the replay has ended.
    m_backward.stop();
    m_forward.stop();
    SetStopEnabled(false);
    if (wasRunning) {
        emit Stopped();
    }
}

void ReplayController::TickForward() {
    Tick(true);
}

void ReplayController::TickBackward() {
    Tick(false);
}

void ReplayController::Tick(bool forward) {
    // A view that repaints while it animates a step lets the timers tick again: the step in hand
    // finishes first.
    if (m_stepping) {
        return;
    }
    if (m_beforeStep) {
        m_beforeStep();
    }
    (forward ? m_backward : m_forward).stop();
    SetStopEnabled(true);
    int16_t speed = m_preferences.GetReplaySpeed();
    m_stepping = true;
    const bool stepped = forward ? m_engine.Redo(speed) : m_engine.Undo(speed);
    m_stepping = false;
    if (stepped) {
        emit Stepped();
    } else {
        StopReplay();
    }
}

void ReplayController::SetStopEnabled(bool enabled) {
    if (m_stopEnabled != enabled) {
        m_stopEnabled = enabled;
        emit StopEnabledChanged(enabled);
    }
}
