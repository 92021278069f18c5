#include "app/SingleRun.h"

#include "platform/SpecialFolders.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <algorithm>

namespace {

// A later start says "OPEN" and a path, or "SHOW", each on a line; the run answers "OK".
const QByteArray kOpen = QByteArrayLiteral("OPEN\n");
const QByteArray kShow = QByteArrayLiteral("SHOW\n");
const QByteArray kDone = QByteArrayLiteral("OK\n");

} // namespace

SingleRun::SingleRun(const QString& key, QObject* parent)
    : QObject(parent), m_name(QStringLiteral("silkrow-") + key),
      m_lock(QDir::temp().filePath(QStringLiteral("silkrow-") + key + QStringLiteral(".lock"))) {
    // Held for the whole run: only a holder that no longer runs gives it up.
    m_lock.setStaleLockTime(0);
}

SingleRun::~SingleRun() {
    if (m_server != nullptr) {
        m_server->close();
    }
}

QString SingleRun::KeyOf(const SpecialFolders& folders) {
    const auto whole = [](const QString& path) {
        return path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    };
    const QString named = whole(folders.appData) + QLatin1Char('\n') + whole(folders.documents) +
                          QLatin1Char('\n') + whole(folders.config);
    return QString::fromLatin1(
        QCryptographicHash::hash(named.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

bool SingleRun::TakeOver() {
    if (!m_lock.tryLock(0)) {
        // A lock that cannot be written at all (no temporary folder) keeps nobody out.
        return m_lock.error() != QLockFile::LockFailedError;
    }
    // A run that ended without closing may have left its name behind.
    QLocalServer::removeServer(m_name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleRun::Answer);
    m_server->listen(m_name);
    return true;
}

bool SingleRun::HandOver(const QString& file, int waitMs) const {
    const QDeadlineTimer deadline(waitMs);
    const auto left = [&deadline] {
        return static_cast<int>(std::max<qint64>(1, deadline.remainingTime()));
    };
    QLocalSocket socket;
    // The run that holds the folders may be starting still, not yet listening.
    for (;;) {
        socket.connectToServer(m_name);
        if (socket.waitForConnected(left())) {
            break;
        }
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(50);
    }
    socket.write(file.isEmpty() ? kShow : kOpen + QFileInfo(file).absoluteFilePath().toUtf8() + '\n');
    if (!socket.waitForBytesWritten(left())) {
        return false;
    }
    QByteArray answer;
    while (!answer.endsWith('\n') && socket.waitForReadyRead(left())) {
        answer += socket.readAll();
    }
    return answer == kDone;
}

void SingleRun::Answer() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            const QByteArray said = socket->peek(socket->bytesAvailable());
            const bool open = said.startsWith(kOpen) && said.size() > kOpen.size();
            const qsizetype lines = said.count('\n');
            if (said != kShow && !(open && lines == 2 && said.endsWith('\n'))) {
                // Anything but the start of a message of this program's is not listened to.
                if (lines >= 2 || (lines == 1 && !said.startsWith(kOpen)) || said.size() > 64 * 1024) {
                    socket->abort();
                }
                return;
            }
            socket->readAll();
            socket->write(kDone);
            socket->flush();
            emit Asked(open ? QString::fromUtf8(said.mid(kOpen.size(), said.size() - kOpen.size() - 1))
                            : QString());
        });
    }
}
