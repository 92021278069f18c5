#include "platform/SettingsStore.h"

#include "platform/AtomicFile.h"
#include "platform/FileReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStorageInfo>
#include <utility>

namespace {

QString SettingsKey(const QString& keyPath, const QString& name) {
    QString key = keyPath;
    key.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return key + QLatin1Char('/') + name;
}

QString Shown(const QString& path) {
    return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
}

// Room a rewrite of the file needs beyond its present size: the file is written whole, beside the
// old one, and a lock file comes with it.
constexpr qint64 kWriteMargin = 64 * 1024;

bool DiskHasRoom(const QString& path) {
    const QStorageInfo disk(QFileInfo(path).absolutePath());
    if (!disk.isValid() || disk.bytesAvailable() < 0) {
        return true; // cannot tell; the write itself will say
    }
    return disk.bytesAvailable() >= QFileInfo(path).size() + kWriteMargin;
}

// The first line (1-based) that QSettings cannot read and so drops when it rewrites the file, or 0.
// One pass over the bytes.
int FirstDamagedLine(const QByteArray& bytes) {
    int line = 0;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) {
            end = bytes.size();
        }
        ++line;
        const QByteArrayView text = QByteArrayView(bytes).sliced(start, end - start).trimmed();
        start = end + 1;
        if (text.isEmpty() || text.startsWith(';')) {
            continue;
        }
        if (text.startsWith('[') ? !text.contains(']') : !text.contains('=')) {
            return line;
        }
    }
    return 0;
}

// QSettings locks the file while it writes it. A writer killed between making the lock and
// writing into it who holds it leaves a lock that nobody can prove stale, and every later write
// would wait half a minute for it; such a lock that has not changed for a second is cleared
// first. (A lock whose owner is known to have gone is cleared at once either way.)
void ClearStaleLock(const QString& settingsFile) {
    QLockFile lock(settingsFile + QStringLiteral(".lock"));
    lock.setStaleLockTime(1000);
    if (lock.tryLock(1500)) {
        lock.unlock();
    }
}

// What is at a settings file's place, without reading it: nothing, an ordinary file of a size a
// settings file can have, or something not to be read.
enum class FileState { Absent, Fit, NotRegular, TooLarge };

FileState StateOf(const QString& path, QString* reason = nullptr) {
    const FileKind found = ExamineFile(path);
    switch (found.kind) {
    case FileKind::Kind::Absent:
        return FileState::Absent;
    case FileKind::Kind::Other:
        if (reason) {
            *reason = found.reason;
        }
        return FileState::NotRegular;
    case FileKind::Kind::Regular:
        break;
    }
    if (found.size > SettingsStore::kMaxFileBytes) {
        if (reason) {
            *reason = QStringLiteral("it is %1, far larger than settings ever are").arg(SizeText(found.size));
        }
        return FileState::TooLarge;
    }
    return FileState::Fit;
}

} // namespace

std::unique_ptr<SettingsStore> SettingsStore::OpenFile(const QString& path) {
    return std::unique_ptr<SettingsStore>(new SettingsStore(QDir::cleanPath(path), true));
}

std::unique_ptr<SettingsStore> SettingsStore::OpenUserRegistry() {
#ifdef Q_OS_WIN
    return std::unique_ptr<SettingsStore>(new SettingsStore(QStringLiteral("HKEY_CURRENT_USER"), false));
#else
    return nullptr;
#endif
}

SettingsStore::SettingsStore(const QString& location, bool isFile) : m_location(location), m_isFile(isFile) {
    // QSettings reads its file when it is made: a file is looked at first (Read does).
    if (!m_isFile) {
        m_reader = OpenSettings();
    }
}

SettingsStore::~SettingsStore() = default;

std::unique_ptr<QSettings> SettingsStore::OpenSettings() const {
    auto settings =
        std::make_unique<QSettings>(m_location, m_isFile ? QSettings::IniFormat : QSettings::NativeFormat);
    // Values are ours alone; never fall back to system-wide or organisation-wide ones.
    settings->setFallbacksEnabled(false);
    return settings;
}

QString SettingsStore::Location() const {
    return m_location;
}

QString SettingsStore::TakeNotice() {
    return std::exchange(m_notice, QString());
}

QString SettingsStore::ReadProblem() const {
    QString reason;
    if (!m_isFile) {
        return {};
    }
    const FileState state = StateOf(m_location, &reason);
    if (state == FileState::NotRegular || state == FileState::TooLarge) {
        return QStringLiteral("the settings file %1 cannot be read: %2").arg(Shown(m_location), reason);
    }
    return {};
}

bool SettingsStore::IsValidName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

bool SettingsStore::IsValidKeyPath(const QString& keyPath) {
    const QStringList levels = keyPath.split(QLatin1Char('\\'));
    for (const QString& level : levels) {
        if (!IsValidName(level)) {
            return false;
        }
    }
    return true;
}

std::optional<QVariant> SettingsStore::Read(const QString& keyPath, const QString& name) {
    if (!IsValidKeyPath(keyPath) || !IsValidName(name)) {
        return std::nullopt;
    }
    // The registry is live; a file is looked at again (cheaply: QSettings compares its size and
    // time) so that a change made by another process is seen, but only while it is a file that
    // can be read at once.
    if (m_isFile) {
        const FileState state = StateOf(m_location);
        if (state == FileState::NotRegular || state == FileState::TooLarge) {
            return std::nullopt;
        }
        if (!m_reader) {
            m_reader = OpenSettings();
        }
        m_reader->sync();
    }
    const QString key = SettingsKey(keyPath, name);
    QVariant value = m_reader->value(key);
    if (!value.isValid()) {
        return std::nullopt;
    }
    return value;
}

StoreResult SettingsStore::Write(const QString& keyPath, const QList<std::pair<QString, QVariant>>& values) {
    if (!IsValidKeyPath(keyPath)) {
        return {false, QStringLiteral("the setting section \"%1\" is not a valid name").arg(keyPath)};
    }
    for (const auto& value : values) {
        if (!IsValidName(value.first)) {
            return {false, QStringLiteral("the setting name \"%1\" is not a valid name").arg(value.first)};
        }
    }
    if (m_isFile) {
        QString reason;
        if (!PrepareFileForWrite(reason)) {
            return {false, reason};
        }
        if (!DiskHasRoom(m_location)) {
            return {false, QStringLiteral("the disk that holds %1 is full").arg(Shown(m_location))};
        }
        ClearStaleLock(m_location);
    }
    // A fresh QSettings starts with a clean status of its own; an access error when it opens
    // means the store still refuses (or cannot even be read), and this write is not attempted.
    auto writer = OpenSettings();
    if (writer->status() == QSettings::AccessError || !writer->isWritable()) {
        return {false, WriteFailureReason()};
    }

    QList<std::pair<QString, std::optional<QVariant>>> before;
    QList<std::pair<QString, QVariant>> written;
    for (const auto& [name, value] : values) {
        const QString key = SettingsKey(keyPath, name);
        before.append(
            {key, writer->contains(key) ? std::optional<QVariant>(writer->value(key)) : std::nullopt});
        writer->setValue(key, value);
        written.append({key, value});
    }
    writer->sync();

    // A format error only says that lines of the file were not understood (they were kept aside
    // above, and the rewrite dropped them); whether the values reached the disk is read back.
    bool stored = writer->status() != QSettings::AccessError;
    if (stored && m_isFile) {
        stored = FileHolds(*writer, written);
    } else if (stored) {
        stored = writer->status() == QSettings::NoError;
    }
    if (stored) {
        return {};
    }

    // Put back what was there, so that reads keep giving what is stored on disk.
    for (const auto& [key, old] : before) {
        if (old) {
            writer->setValue(key, *old);
        } else {
            writer->remove(key);
        }
    }
    return {false, WriteFailureReason()};
}

bool SettingsStore::PrepareFileForWrite(QString& reason) {
    QString why;
    switch (StateOf(m_location, &why)) {
    case FileState::Absent:
        return true;
    case FileState::NotRegular:
        reason = QStringLiteral("the settings file %1 cannot be used: %2").arg(Shown(m_location), why);
        return false;
    case FileState::TooLarge: {
        // Not read, so not rewritten either: it is moved aside whole and a new file begins.
        QFile::remove(BackupLocation());
        if (!QFile::rename(m_location, BackupLocation())) {
            reason = QStringLiteral("the settings file %1 cannot be used (%2) and could not be set aside")
                         .arg(Shown(m_location), why);
            return false;
        }
        m_notice = QStringLiteral("The settings file %1 was not read: %2. It has been set aside as %3, and "
                                  "Silkrow starts again from its default settings.")
                       .arg(Shown(m_location), why, Shown(BackupLocation()));
        return true;
    }
    case FileState::Fit:
        break;
    }
    const FileReadResult read = ReadRegularFile(m_location, kMaxFileBytes);
    if (!read.ok()) {
        // QSettings will meet the same refusal and report it.
        return true;
    }
    const int damaged = FirstDamagedLine(read.bytes);
    if (damaged == 0) {
        return true;
    }
    const FileWriteResult kept = WriteFileAtomically(BackupLocation(), read.bytes);
    if (!kept.ok) {
        reason =
            QStringLiteral("line %1 of the settings file %2 cannot be read, and a copy of the file could "
                           "not be kept before rewriting it: %3")
                .arg(damaged)
                .arg(Shown(m_location), kept.reason);
        return false;
    }
    m_notice =
        QStringLiteral("Line %1 of the settings file %2 could not be read, so it was left out (with any "
                       "other such line). The file as it was is kept as %3.")
            .arg(damaged)
            .arg(Shown(m_location), Shown(BackupLocation()));
    return true;
}

// The file as it now is on disk holds every value the writer holds, and the values just written:
// a disk that took only part of the file is caught even when its flush did not notice.
bool SettingsStore::FileHolds(QSettings& writer, const QList<std::pair<QString, QVariant>>& written) const {
    const FileReadResult read = ReadRegularFile(m_location, kMaxFileBytes);
    if (!read.ok() || (!read.bytes.isEmpty() && !read.bytes.endsWith('\n'))) {
        return false;
    }
    QSettings back(m_location, QSettings::IniFormat);
    back.setFallbacksEnabled(false);
    if (back.status() != QSettings::NoError || back.allKeys().size() != writer.allKeys().size()) {
        return false;
    }
    for (const auto& [key, value] : written) {
        const QVariant stored = back.value(key);
        const bool same = value.typeId() == QMetaType::QByteArray
                              ? stored.toByteArray() == value.toByteArray()
                              : stored.toString() == value.toString();
        if (!same) {
            return false;
        }
    }
    return true;
}

QString SettingsStore::WriteFailureReason() const {
    if (!m_isFile) {
        return QStringLiteral("the registry key %1 cannot be written to").arg(Shown(m_location));
    }
    const QFileInfo file(m_location);
    if (file.isDir()) {
        return QStringLiteral("%1 is a folder, not a settings file").arg(Shown(m_location));
    }
    if (file.exists() && !file.isWritable()) {
        return QStringLiteral("the settings file %1 is read-only").arg(Shown(m_location));
    }
    const QFileInfo folder(file.absolutePath());
    if (folder.exists() && !folder.isDir()) {
        return QStringLiteral("%1 is a file, not a folder").arg(Shown(folder.filePath()));
    }
    if (folder.exists() && !folder.isWritable()) {
        return QStringLiteral("the folder %1 cannot be written to").arg(Shown(folder.filePath()));
    }
    return QStringLiteral("the settings file %1 could not be written (the disk may be full or read-only)")
        .arg(Shown(m_location));
}
