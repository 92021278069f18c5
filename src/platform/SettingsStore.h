#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <utility>

class QSettings;

// What became of a write: on failure `reason` says why in words a player understands.
struct StoreResult {
    bool ok = true;
    QString reason;
};

// One per-user store of named values grouped under key paths ("Software\Maker\Product\Options"),
// over QSettings: an INI file, or the registry's per-user hive on Windows.
//
// Nothing is kept in memory on our side. Every read asks QSettings, which re-reads the file when
// another process (silkrow-tool, a second copy of the program) has replaced it; every write is
// flushed at once and checked by reading the file back. A write that fails is taken back, so a
// later read gives what is really stored rather than the value that could not be saved.
//
// The file is looked at before QSettings may read it: something that is not an ordinary file (a
// named pipe would block every read) or a file far larger than settings ever are is not read at
// all, and reads give nothing. Lines that cannot be read are skipped; before a write rewrites a
// file that has such lines (and so drops them), the file as it was is kept beside it with ".bak"
// appended, and a file far too large is set aside under that name. The player hears of it through
// TakeNotice, never as a failure of the disk.
class SettingsStore {
public:
    // The settings in an INI file at `path` (created with its folders on the first write).
    static std::unique_ptr<SettingsStore> OpenFile(const QString& path);
    // The per-user registry hive; only on Windows (elsewhere the INI file is the store).
    static std::unique_ptr<SettingsStore> OpenUserRegistry();

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The value `name` below `keyPath`, or nothing when the path or the value is absent.
    std::optional<QVariant> Read(const QString& keyPath, const QString& name);
    // Writes the values below `keyPath` in one flush: all are stored, or none.
    StoreResult Write(const QString& keyPath, const QList<std::pair<QString, QVariant>>& values);

    // Where the values live, for messages: the file or the registry path.
    QString Location() const;
    bool IsFile() const { return m_isFile; }
    // Where a damaged or oversized settings file is kept when a write replaces it.
    QString BackupLocation() const { return m_location + QStringLiteral(".bak"); }

    // What the player should be told about the file itself (kept aside as a backup because it was
    // damaged or far too large), once; empty when there is nothing new.
    QString TakeNotice();
    // Why the file cannot be read at all (not an ordinary file, far too large), or empty.
    QString ReadProblem() const;

    // A settings file is a few kilobytes; beyond this it is not read.
    static constexpr qint64 kMaxFileBytes = 1024 * 1024;

    // A key path or value name that QSettings would split into further levels (a '/' or '\' in a
    // value name, an empty level) addresses another value than the one meant, so it is refused.
    static bool IsValidName(const QString& name);
    static bool IsValidKeyPath(const QString& keyPath);

private:
    SettingsStore(const QString& location, bool isFile);
    std::unique_ptr<QSettings> OpenSettings() const;
    QString WriteFailureReason() const;
    // Before a write: a file with unreadable lines copied aside, one far too large moved aside.
    // False, with the reason, when that could not be done or the file cannot be used at all.
    bool PrepareFileForWrite(QString& reason);
    bool FileHolds(QSettings& writer, const QList<std::pair<QString, QVariant>>& written) const;

    QString m_location;
    bool m_isFile;
    std::unique_ptr<QSettings> m_reader; // made once the file has been found fit to read
    QString m_notice;
};
