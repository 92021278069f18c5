/*
 * Brings signals and the session manager's request together in one CloseRequested event. The
 * signal handler writes to one end of a socket pair, a notifier in the event loop watches the
 * other, and Drain empties it and emits.
 */
#include "app/CloseSignals.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
// Kept at file level because a signal handler is given no object; -1 means that nobody is
// listening.
int g_pipe[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void OnCloseSignal(int /*signal*/) {
    const char byte = 1;
    // Nothing else is safe in a signal handler; a full pipe already holds a request.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[0], &byte, 1);
}
#endif

} // namespace

CloseSignals::CloseSignals(QObject* parent) : QObject(parent) {
#ifndef QT_NO_SESSIONMANAGER
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager&) { emit CloseRequested(); });
    }
#endif
#ifdef Q_OS_UNIX
    // A pair already open belongs to another instance, so this one leaves the signals alone.
    if (g_pipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_pipe) != 0) {
        return;
    }
    // Non-blocking, so that the handler cannot hang on a full buffer and the read loop in Drain
    // ends once the buffer is empty.
    for (const int fd : g_pipe) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    m_notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &CloseSignals::Drain);
    struct sigaction action = {};
    action.sa_handler = OnCloseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals) {
        ::sigaction(signal, &action, nullptr);
    }
    m_listening = true;
#endif
}

CloseSignals::~CloseSignals() {
#ifdef Q_OS_UNIX
    if (!m_listening) {
        return;
    }
    // The default actions return before the sockets close, so the handler never writes to a closed
    // one.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signal : kSignals) {
        ::sigaction(signal, &action, nullptr);
    }
    delete m_notifier;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
#endif
}

void CloseSignals::Drain() {
#ifdef Q_OS_UNIX
    char buffer[64];
    bool requested = false;
    // Signals that arrive close together merge: three waiting bytes give one request.
    while (::read(g_pipe[1], buffer, sizeof buffer) > 0) {
        requested = true;
    }
    if (requested) {
        emit CloseRequested();
    }
#endif
}
