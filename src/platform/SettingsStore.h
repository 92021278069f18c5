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
// flushed at once and its status checked. A write that fails is taken back, so a later read gives
// what is really stored rather than the value that could not be saved.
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

    // A key path or value name that QSettings would split into further levels (a '/' or '\' in a
    // value name, an empty level) addresses another value than the one meant, so it is refused.
    static bool IsValidName(const QString& name);
    static bool IsValidKeyPath(const QString& keyPath);

private:
    SettingsStore(const QString& location, bool isFile);
    std::unique_ptr<QSettings> OpenSettings() const;
    QString WriteFailureReason() const;

    QString m_location;
    bool m_isFile;
    std::unique_ptr<QSettings> m_reader;
};
