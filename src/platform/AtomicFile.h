#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class QIODevice;

// What became of a whole-file write: on failure `reason` says why in words a player understands.
struct FileWriteResult {
    bool ok = true;
    QString reason;
};

// Replaces the file at `path` with `contents` in one step: the new file is written beside the old
// one and renamed over it only when every byte went out, so a failure leaves the old file (or no
// file) exactly as it was.
FileWriteResult WriteFileAtomically(const QString& path, const QByteArray& contents);

// The same for writers that stream into a device (an image encoder, a text stream); `write`
// returns false when anything it wrote failed.
FileWriteResult WriteFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write);

// The same for a writer that checks every write itself, for files too large to be made in memory
// first: it writes straight into the new file (unbuffered, so write it in large pieces).
FileWriteResult WriteFileAtomicallyStreaming(const QString& path,
                                             const std::function<bool(QIODevice&)>& write);

// Removes from `folder` (not its subfolders) what a write interrupted by a crash or a kill left
// there: the new contents that never replaced "<name><ext>" ("<name><ext>.XXXXXX", six letters or
// digits) and the lock of a settings file ("<name><ext>.lock"), for each extension of
// `extensions` (".qx0"; compared without regard to case), once nothing has changed them for
// `minAgeSeconds` before `now`, so a write still under way elsewhere is left alone. Returns the
// names removed.
QStringList RemoveInterruptedWrites(const QString& folder, const QStringList& extensions,
                                    const QDateTime& now, qint64 minAgeSeconds = 60);
