/*
 * Reads a file whole under a size cap, and tells ordinary files from folders, pipes, devices and
 * missing paths. On Unix the reader opens first and then checks the open descriptor, while
 * ExamineFile() looks at the path without opening it; elsewhere both rely on QFileInfo. Refusals
 * carry a status and a phrase beginning with "it", ready to be set into a longer message.
 */
#include "platform/FileReader.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Builds a fresh result, so bytes read before a failure are dropped and never reach the caller as
// a partial file.
FileReadResult Refused(FileReadResult::Status status, const QString& reason) {
    FileReadResult result;
    result.status = status;
    result.reason = reason;
    return result;
}

FileReadResult TooLarge(qint64 maxBytes) {
    return Refused(
        FileReadResult::Status::TooLarge,
        QStringLiteral("it is larger than %1, far more than such a file can hold").arg(SizeText(maxBytes)));
}

#ifdef Q_OS_UNIX

QString SystemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Expects a mode already found not to be a regular file; a regular one would fall through to the
// last text.
QString KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return QStringLiteral("it is a folder, not a file");
    }
    if (S_ISFIFO(mode)) {
        return QStringLiteral("it is a named pipe, not an ordinary file");
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return QStringLiteral("it is a device, not an ordinary file");
    }
    if (S_ISSOCK(mode)) {
        return QStringLiteral("it is a socket, not an ordinary file");
    }
    return QStringLiteral("it is not an ordinary file");
}

// Owns one file descriptor and closes it on every way out of the reader, early returns included.
// Copying is forbidden because two owners would close the same number twice, and by then it might
// belong to another file.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

#endif

} // namespace

// Uses the C locale, so the text is the same on every system, and units of 1024: 8 * 1024 * 1024
// bytes reads "8 MB".
QString SizeText(qint64 bytes) {
    return QLocale::c().formattedDataSize(bytes, 0, QLocale::DataSizeTraditionalFormat);
}

FileReadResult ReadRegularFile(const QString& path, qint64 maxBytes) {
    // A negative cap counts as zero, which lets only an empty file through and keeps the buffer
    // sizes below positive.
    maxBytes = std::max<qint64>(maxBytes, 0);
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking, so that opening a pipe returns at once; it changes nothing for an ordinary file.
    const Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        // Kept at once, because later calls may overwrite errno.
        const int error = errno;
        if (error == ENOENT) {
            return Refused(FileReadResult::Status::Missing, QStringLiteral("it does not exist"));
        }
        if (error == ENXIO) {
            // What opening a socket (or a pipe's write end) gives.
            return Refused(FileReadResult::Status::NotRegular,
                           QStringLiteral("it is a socket, not an ordinary file"));
        }
        return Refused(FileReadResult::Status::Failed,
                       QStringLiteral("it cannot be opened (%1)").arg(SystemError(error)));
    }
    struct stat info = {};
    // Asks about the open descriptor rather than the path, so the file examined is the one read
    // even if the path is replaced in between.
    if (::fstat(fd.get(), &info) != 0) {
        return Refused(FileReadResult::Status::Failed,
                       QStringLiteral("it cannot be examined (%1)").arg(SystemError(errno)));
    }
    if (!S_ISREG(info.st_mode)) {
        return Refused(FileReadResult::Status::NotRegular, KindOf(info.st_mode));
    }
    // Turns away an oversized file before any memory is set aside for it. The size is only a first
    // answer, as the file may still grow, so the loop below checks the cap again.
    if (info.st_size > maxBytes) {
        return TooLarge(maxBytes);
    }
    FileReadResult result;
    // The spare byte lets the end of the file show without growing the buffer: a 100-byte file
    // gets 101 bytes, the first read may fill 100, and the next asks for one and gets 0.
    result.bytes.resize(static_cast<qsizetype>(std::min<qint64>(info.st_size, maxBytes) + 1));
    qint64 total = 0;
    for (;;) {
        // A full buffer means the file held more than expected. With a cap of 1000 and 101 bytes
        // filled, the buffer grows to min(4298, 1001) = 1001; filling that too proves the file is
        // over the cap. This check also keeps read() from being asked for zero bytes, which would
        // look like the end of the file.
        if (total == result.bytes.size()) {
            if (total > maxBytes) {
                return TooLarge(maxBytes);
            }
            // The file grew since it was examined: read on in steps, still bounded by the cap.
            result.bytes.resize(static_cast<qsizetype>(std::min<qint64>(total * 2 + 4096, maxBytes + 1)));
        }
        const ssize_t got =
            ::read(fd.get(), result.bytes.data() + total, static_cast<size_t>(result.bytes.size() - total));
        if (got < 0) {
            // A signal interrupted the call before any data came; `total` is unchanged, so the
            // same read is repeated.
            if (errno == EINTR) {
                continue;
            }
            return Refused(FileReadResult::Status::Failed,
                           QStringLiteral("it cannot be read (%1)").arg(SystemError(errno)));
        }
        if (got == 0) {
            break;
        }
        // One read may return less than was asked, so only a return of 0 ends the loop.
        total += got;
    }
    if (total > maxBytes) {
        return TooLarge(maxBytes);
    }
    // Cuts off the unused tail, leaving exactly the bytes read.
    result.bytes.truncate(static_cast<qsizetype>(total));
    return result;
#else
    const QFileInfo info(path);
    if (!info.exists()) {
        return Refused(FileReadResult::Status::Missing, QStringLiteral("it does not exist"));
    }
    if (info.isDir()) {
        return Refused(FileReadResult::Status::NotRegular, QStringLiteral("it is a folder, not a file"));
    }
    if (!info.isFile()) {
        return Refused(FileReadResult::Status::NotRegular, QStringLiteral("it is not an ordinary file"));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Refused(FileReadResult::Status::Failed,
                       QStringLiteral("it cannot be opened (%1)").arg(file.errorString()));
    }
    FileReadResult result;
    // Asking for one byte beyond the cap tells a file that just fits from one that is too long,
    // without reading the rest.
    result.bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        return Refused(FileReadResult::Status::Failed,
                       QStringLiteral("it cannot be read (%1)").arg(file.errorString()));
    }
    if (result.bytes.size() > maxBytes) {
        return TooLarge(maxBytes);
    }
    return result;
#endif
}

// Follows links, so a link is judged by what it points to. The answer holds only for the moment of
// the call.
FileKind ExamineFile(const QString& path) {
    FileKind found;
#ifdef Q_OS_UNIX
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        // Any error but a missing path counts as Other, so a path that cannot be examined is not
        // mistaken for a free one.
        const int error = errno;
        // Nothing there (or a link to nothing): a writer creates the file.
        if (error != ENOENT) {
            found.kind = FileKind::Kind::Other;
            found.reason = QStringLiteral("it cannot be examined (%1)").arg(SystemError(error));
        }
        return found;
    }
    if (S_ISREG(info.st_mode)) {
        found.kind = FileKind::Kind::Regular;
        found.size = info.st_size;
    } else {
        found.kind = FileKind::Kind::Other;
        found.reason = KindOf(info.st_mode);
    }
#else
    const QFileInfo info(path);
    if (info.isFile()) {
        found.kind = FileKind::Kind::Regular;
        found.size = info.size();
    } else if (info.exists()) {
        found.kind = FileKind::Kind::Other;
        found.reason = info.isDir() ? QStringLiteral("it is a folder, not a file")
                                    : QStringLiteral("it is not an ordinary file");
    }
#endif
    return found;
}

// `reason` may be null, and is left untouched when the answer is true.
bool IsRegularFileOrAbsent(const QString& path, QString* reason) {
    const FileKind found = ExamineFile(path);
    if (found.kind != FileKind::Kind::Other) {
        return true;
    }
    if (reason) {
        *reason = found.reason;
    }
    return false;
}
