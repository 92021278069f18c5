#pragma once

#include <QObject>

class QSocketNotifier;

// Turns the requests to end the program that come from outside it into one ordinary event:
// SIGTERM, SIGINT and SIGHUP on Unix (the desktop session ending, a kill, Ctrl+C in a terminal)
// and the session manager's request to save before logging out. The signal handler only writes a
// byte to a pipe; the program hears of it on its own thread, between two events.
class CloseSignals : public QObject {
    Q_OBJECT
public:
    explicit CloseSignals(QObject* parent = nullptr);
    ~CloseSignals() override;

    // Only one instance listens at a time.
    bool Listening() const { return m_listening; }

signals:
    void CloseRequested();

private:
    void Drain();

    QSocketNotifier* m_notifier = nullptr;
    bool m_listening = false;
};
