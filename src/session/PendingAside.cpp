/*
 * Moves pending files between the list's folder and a subfolder of it by renaming. The disk is the
 * only record, so RestoreAll finds whatever an earlier run's SetAside left there.
 */
#include "session/PendingAside.h"

#include "storage/DataFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString PendingAside::Folder() const {
    return QDir(m_folders.PendingFolder()).filePath(QStringLiteral("In Play"));
}

QString PendingAside::SetAside(const QString& file) const {
    if (!QDir().mkpath(Folder())) {
        return {};
    }
    const QString aside = QDir(Folder()).filePath(QFileInfo(file).fileName());
    // QFile::rename does not overwrite, so an older file of this name would block the move.
    QFile::remove(aside);
    return QFile::rename(file, aside) ? aside : QString();
}

bool PendingAside::RestoreAll() const {
    const QDir aside(Folder());
    if (!aside.exists()) {
        return false;
    }
    const QDir pending(m_folders.PendingFolder());
    bool moved = false;
    for (const QFileInfo& info : aside.entryInfoList(QDir::Files)) {
        QString target = pending.filePath(info.fileName());
        // With "A.qx0" already in the list, the file comes back as "A (2).qx0", or "A (3).qx0" if
        // that exists too.
        for (int n = 2; QFile::exists(target); ++n) {
            target = pending.filePath(
                QStringLiteral("%1 (%2).%3").arg(info.completeBaseName()).arg(n).arg(info.suffix()));
        }
        // The rename stands before the "or", so it is tried for every file even after one has
        // moved.
        moved = QFile::rename(info.filePath(), target) || moved;
    }
    return moved;
}
