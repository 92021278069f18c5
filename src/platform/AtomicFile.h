#pragma once

#include <QByteArray>
#include <QString>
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
