#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaType>
#include <QString>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

// Things a hostile or unlucky home may hold where a reader expects an ordinary file: a named pipe
// with no writer (an ordinary open waits for one for ever), a link to an endless device, a folder,
// a socket, and an ordinary file far larger than any the program writes.
enum class OddFile { Pipe, Device, Folder, Socket, Huge };
Q_DECLARE_METATYPE(OddFile)

inline const char* OddFileName(OddFile kind) {
    switch (kind) {
    case OddFile::Pipe:
        return "named pipe";
    case OddFile::Device:
        return "link to /dev/zero";
    case OddFile::Folder:
        return "folder";
    case OddFile::Socket:
        return "socket";
    case OddFile::Huge:
        return "huge file";
    }
    return "";
}

// Makes the odd thing at `path` (replacing a file there). False where the platform has none.
inline bool MakeOddFile(OddFile kind, const QString& path, qint64 hugeSize = 64LL * 1024 * 1024) {
    QFile::remove(path);
    switch (kind) {
    case OddFile::Folder:
        return QDir().mkpath(path);
    case OddFile::Huge: {
        // Sparse: the size is there without the disk space.
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(hugeSize);
    }
#ifdef Q_OS_UNIX
    case OddFile::Pipe:
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case OddFile::Device:
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case OddFile::Socket: {
        const QByteArray name = QFile::encodeName(path);
        sockaddr_un address = {};
        if (name.size() >= static_cast<qsizetype>(sizeof(address.sun_path))) {
            return false;
        }
        address.sun_family = AF_UNIX;
        std::copy(name.begin(), name.end(), address.sun_path);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        if (fd >= 0) {
            ::close(fd); // the socket file stays
        }
        return bound;
    }
#endif
    default:
        return false;
    }
}

// Runs `work` on a thread of its own and waits at most `seconds` for it. False when it has not
// returned by then: it is left behind, blocked, and the test fails instead of hanging.
inline bool FinishesWithin(double seconds, std::function<void()> work) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread([done, work = std::move(work)] {
        work();
        done->set_value();
    }).detach();
    return finished.wait_for(std::chrono::duration<double>(seconds)) == std::future_status::ready;
}
