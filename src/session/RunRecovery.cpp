/*
 * Cleans up at start after interrupted writes and carries closing messages over to the next start.
 * The cleanup goes through a fixed table of folders and extensions. The messages pass through one
 * text file: KeepCloseNotes adds to it, and TakeCloseNotes reads and removes it so that they are
 * shown once.
 */
#include "session/RunRecovery.h"

#include "platform/AtomicFile.h"
#include "platform/FileReader.h"
#include "storage/DataFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

// Far more than any close has to say.
constexpr qint64 kMaxNotesBytes = 64 * 1024;

const QString kNotesSeparator = QStringLiteral("\n\n");

} // namespace

QStringList RemoveInterruptedWrites(DataFolders& folders, const QString& settingsFile, const QDateTime& now) {
    const QStringList games = {QStringLiteral(".qx0"), QStringLiteral(".qx1")};
    // Each folder is paired with the extensions to look for there; a new kind of file written to
    // one of them needs its extension added here to be covered.
    const QList<std::pair<QString, QStringList>> places = {
        {folders.AppDir(), games + QStringList{QStringLiteral(".txt")}},
        {folders.PendingFolder(), games},
        {folders.SavedFolder(), games + QStringList{QStringLiteral(".bmp")}},
        {folders.AutoSaveFolder(), games},
        {QFileInfo(settingsFile).absolutePath(), {QStringLiteral(".ini"), QStringLiteral(".bak")}},
    };
    QStringList removed;
    for (const auto& [folder, extensions] : places) {
        // Not a recursive call: this overload takes one folder and its extensions. It returns bare
        // names, so the folder is put in front of each below.
        for (const QString& name : RemoveInterruptedWrites(folder, extensions, now)) {
            removed.append(QDir(folder).filePath(name));
        }
    }
    return removed;
}

QString CloseNotesFile(DataFolders& folders) {
    return QDir(folders.AppDir()).filePath(QStringLiteral("Last Close.txt"));
}

bool KeepCloseNotes(DataFolders& folders, const QStringList& notes) {
    if (notes.isEmpty()) {
        return true;
    }
    const QString path = CloseNotesFile(folders);
    // Notes still waiting from an earlier close stay in front: "A" in the file and a new "B" are
    // written back as "A", a blank line and "B".
    QString text = QString::fromUtf8(ReadRegularFile(path, kMaxNotesBytes).bytes);
    for (const QString& note : notes) {
        if (!text.isEmpty()) {
            text += kNotesSeparator;
        }
        text += note;
    }
    if (WriteFileAtomically(path, text.toUtf8()).ok) {
        return true;
    }
    const QByteArray lost = notes.join(kNotesSeparator).toLocal8Bit();
    std::fprintf(stderr, "%s\n", lost.constData());
    return false;
}

QString TakeCloseNotes(DataFolders& folders) {
    const QString path = CloseNotesFile(folders);
    const FileReadResult read = ReadRegularFile(path, kMaxNotesBytes);
    // Returns before the removal below, so something of this name that is not a regular file is
    // left alone.
    if (read.status == FileReadResult::Status::Missing || read.status == FileReadResult::Status::NotRegular) {
        return {};
    }
    // Removed before the contents are judged, so that an unreadable or blank file does not come up
    // again at the next start.
    QFile::remove(path);
    const QString notes = QString::fromUtf8(read.bytes).trimmed();
    if (!read.ok() || notes.isEmpty()) {
        return {};
    }
    return QStringLiteral("When Silkrow was last closed, it could not wait to tell you this:") +
           kNotesSeparator + notes;
}
