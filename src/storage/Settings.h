#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

class cData;
class cRegistry;
class Prompts;
class SettingsStore;
struct SpecialFolders;

// The maker's name, the parent of the settings root and of the data folders.
inline constexpr char kMakerName[] = "Kav Technologies";

// The store the program and silkrow-tool share: the INI file
// <config>/Kav Technologies/<product>.ini, or the per-user registry where the platform has one and
// no settings folder is given.
QString SettingsFilePath(const SpecialFolders& folders, const cData& data);
std::unique_ptr<SettingsStore> OpenSettingsStore(const SpecialFolders& folders, const cData& data);

// The four accessors through which every part of the program reaches its settings, by section
// and name below the product's root. Nothing is cached: every read asks the store and every
// change is written at once.
//
// A write the store refuses is told to the player once per run, in plain words, and the program
// carries on; the setter then returns false, and what was stored before stays stored. A settings
// file set aside before a write (damaged lines, far too large) is told once, naming the copy.
class Settings {
public:
    Settings(cRegistry& registry, const cData& data, Prompts* prompts = nullptr);

    // Points the registry at the per-user hive and computes the root,
    // Software\Kav Technologies\<product>\<version>.
    void SetRegistryRoot();
    const QString& Root() const { return m_root; }

    // A stored number that does not fit in 16 bits, or a text that is not a whole number, reads
    // as the default, like a missing one.
    int16_t GetSettingNumber(const QString& section, const QString& name, int16_t defaultValue);
    bool SaveSettingNumber(const QString& section, const QString& name, int16_t value);
    // A stored number reads as its decimal text; an empty stored text is a value of its own.
    QString GetSettingText(const QString& section, const QString& name, const QString& defaultValue);
    bool SaveSettingText(const QString& section, const QString& name, const QString& value);

    // The stored text, or nothing when no value is stored.
    std::optional<QString> FindSettingText(const QString& section, const QString& name);
    // Several texts of one section in one write: all are stored, or none.
    bool SaveSettingTexts(const QString& section, const QList<std::pair<QString, QString>>& values);

    // The player has been told that settings cannot be saved (at most once per run).
    bool ReportedSaveFailure() const { return m_reported; }

private:
    void Prepare(const QString& section, const QString& name, int32_t type);
    bool Report(bool stored);

    cRegistry& m_registry;
    const cData& m_data;
    Prompts* m_prompts;
    QString m_root;
    bool m_reported = false;
};
