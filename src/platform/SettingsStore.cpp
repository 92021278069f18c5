#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStorageInfo>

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

// QSettings writes one line per value and ends the file with a line end. When the disk takes only
// part of the file, its flush does not notice and the cut file replaces the whole one; counting
// the lines that hold a value against the values held is how such a write is caught.
bool FileHoldsEverything(const QString& path, QSettings& settings) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (!bytes.isEmpty() && !bytes.endsWith('\n')) {
        return false;
    }
    qsizetype values = 0;
    for (const QByteArray& line : bytes.split('\n')) {
        if (!line.isEmpty() && !line.startsWith('[') && line.contains('=')) {
            ++values;
        }
    }
    return values == settings.allKeys().size();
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

SettingsStore::SettingsStore(const QString& location, bool isFile)
    : m_location(location), m_isFile(isFile), m_reader(OpenSettings()) {}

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
    // time) so that a change made by another process is seen.
    if (m_isFile) {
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
    // A fresh QSettings starts with a clean status of its own. Opening it retries anything that an
    // earlier failed write had to give back; an access error now means the store still refuses
    // (or cannot even be read), and this write is not attempted. A format error only says that
    // some lines of the file were not understood: those are dropped by the write, the rest kept.
    auto writer = OpenSettings();
    const QSettings::Status opened = writer->status();
    if (opened == QSettings::AccessError || !writer->isWritable()) {
        return {false, WriteFailureReason()};
    }
    if (m_isFile && !DiskHasRoom(m_location)) {
        return {false, QStringLiteral("the disk that holds %1 is full").arg(Shown(m_location))};
    }

    QList<std::pair<QString, std::optional<QVariant>>> before;
    for (const auto& [name, value] : values) {
        const QString key = SettingsKey(keyPath, name);
        before.append(
            {key, writer->contains(key) ? std::optional<QVariant>(writer->value(key)) : std::nullopt});
        writer->setValue(key, value);
    }
    writer->sync();

    bool stored = writer->status() == QSettings::NoError;
    if (opened != QSettings::NoError) {
        // The first status sticks, so it cannot tell about this flush. A further QSettings retries
        // whatever is still unwritten when it opens: it reports an access error only when the
        // flush above did not go through.
        stored = OpenSettings()->status() != QSettings::AccessError;
    }
    if (stored && m_isFile && !FileHoldsEverything(m_location, *writer)) {
        stored = false;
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
