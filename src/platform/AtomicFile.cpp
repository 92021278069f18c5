#include "platform/AtomicFile.h"

#include <QBuffer>
#include <QDir>
#include <QSaveFile>

namespace {

FileWriteResult Failed(const QString& path, const QString& why) {
    return {false,
            QStringLiteral("\"%1\" could not be written: %2").arg(QDir::toNativeSeparators(path), why)};
}

} // namespace

FileWriteResult WriteFileAtomically(const QString& path, const QByteArray& contents) {
    QSaveFile file(path);
    // Unbuffered, so that the count write() returns is what reached the disk: a buffered flush
    // can lose the tail of a file (a full disk, a size limit) and still let commit() succeed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return Failed(path, file.errorString());
    }
    if (file.write(contents) != contents.size()) {
        const QString why = file.error() != QFileDevice::NoError
                                ? file.errorString()
                                : QStringLiteral("the disk took only part of it");
        file.cancelWriting();
        return Failed(path, why);
    }
    if (!file.commit()) {
        return Failed(path, file.errorString());
    }
    return {};
}

FileWriteResult WriteFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write) {
    // Encoders do not all check what their device accepted, so they write to memory first.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!write(buffer)) {
        return Failed(path, QStringLiteral("its contents could not be made"));
    }
    return WriteFileAtomically(path, buffer.data());
}

FileWriteResult WriteFileAtomicallyStreaming(const QString& path,
                                             const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return Failed(path, file.errorString());
    }
    if (!write(file)) {
        const QString why = file.error() != QFileDevice::NoError
                                ? file.errorString()
                                : QStringLiteral("the disk took only part of it");
        file.cancelWriting();
        return Failed(path, why);
    }
    if (!file.commit()) {
        return Failed(path, file.errorString());
    }
    return {};
}
