/*
 * Writes whole files through QSaveFile, which fills a temporary file and puts it in place of the
 * target only at commit(), so the early returns before that leave the target alone. The in-memory
 * callback form ends in the byte-array form, while the streaming form drives the save file
 * directly. Failures come back as a result with a readable reason. A separate sweep deletes old
 * leftovers of such writes.
 */
#include "platform/AtomicFile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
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
    // An error gives -1 and a full disk may give a short count; both differ from the size. A short
    // count may set no error, hence the fallback text.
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
    // The callback's false is the only sign of a lost write here, since no byte count is compared.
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

QStringList RemoveInterruptedWrites(const QString& folder, const QStringList& extensions,
                                    const QDateTime& now, qint64 minAgeSeconds) {
    QStringList alternatives;
    for (const QString& ext : extensions) {
        alternatives.append(QRegularExpression::escape(ext));
    }
    // An empty group would match any name with a six-character ending, such as "notes.backup".
    if (alternatives.isEmpty()) {
        return {};
    }
    // With ".qx0", "a.qx0.Ab12Cd" and "a.qx0.lock" match, but "a.qx0" itself does not.
    const QRegularExpression leftOver(
        QStringLiteral("^.+(%1)\\.([A-Za-z0-9]{6}|lock)$").arg(alternatives.join(QLatin1Char('|'))),
        QRegularExpression::CaseInsensitiveOption);
    QStringList removed;
    const QDir dir(folder);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (!info.isFile() || !leftOver.match(info.fileName()).hasMatch()) {
            continue;
        }
        // With the default of 60, a file changed 59 seconds ago stays. One dated after `now` gives
        // a negative age and stays too.
        if (info.lastModified().secsTo(now) < minAgeSeconds) {
            continue;
        }
        // A file that cannot be removed is skipped without a report.
        if (QFile::remove(info.filePath())) {
            removed.append(info.fileName());
        }
    }
    return removed;
}
