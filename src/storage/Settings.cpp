/*
 * Gives the program typed access to its settings through one shared cRegistry. Each read or write
 * first has Prepare fill in the complete request, then calls the registry, and reads interpret the
 * result by the type it found. Writes end in Report, which passes on the store's notice and tells
 * the player about the first failure. The functions at the top choose the store that lies
 * underneath.
 */
#include "storage/Settings.h"

#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "platform/SpecialFolders.h"
#include "rules/Catalogue.h"
#include "storage/Registry.h"

#include <QDir>
#include <limits>

QString SettingsFilePath(const SpecialFolders& folders, const cData& data) {
    const QString config = folders.config.isEmpty() ? QDir::homePath() : folders.config;
    return config + QLatin1Char('/') + QLatin1String(kMakerName) + QLatin1Char('/') + data.ProdName() +
           QStringLiteral(".ini");
}

std::unique_ptr<SettingsStore> OpenSettingsStore(const SpecialFolders& folders, const cData& data) {
    // An empty config folder tries the user registry first; if that cannot be opened, the INI file
    // under the home folder serves instead.
    if (folders.config.isEmpty()) {
        if (auto registry = SettingsStore::OpenUserRegistry()) {
            return registry;
        }
    }
    return SettingsStore::OpenFile(SettingsFilePath(folders, data));
}

Settings::Settings(cRegistry& registry, const cData& data, Prompts* prompts)
    : m_registry(registry), m_data(data), m_prompts(prompts) {
    // Done here so that Root() is filled before the first request.
    SetRegistryRoot();
}

void Settings::SetRegistryRoot() {
    m_registry.SetClassKey(HKEY_CURRENT_USER_VALUE);
    m_root = QStringLiteral("Software\\") + QLatin1String(kMakerName) + QLatin1Char('\\') +
             m_data.ProdName() + QLatin1Char('\\') + m_data.Version();
}

// Sets every property of the shared registry object, since a previous read may have changed the
// type and other values may be left over. The invalid default is what lets the readers tell a
// missing value from a stored one.
void Settings::Prepare(const QString& section, const QString& name, int32_t type) {
    SetRegistryRoot();
    m_registry.SetSectionKey(m_root + QLatin1Char('\\') + section);
    m_registry.SetValueKey(name);
    m_registry.SetValueType(type);
    m_registry.SetDefault(QVariant());
    m_registry.SetMachine(QString());
}

int16_t Settings::GetSettingNumber(const QString& section, const QString& name, int16_t defaultValue) {
    Prepare(section, name, RegType::Number);
    const QVariant value = m_registry.Value();
    qint64 number = 0;
    bool ok = false;
    // A missing value leaves the type at Number as requested, so isValid is needed to tell it from
    // a stored number.
    if (m_registry.ValueType() == RegType::Number && value.isValid()) {
        number = value.toLongLong(&ok);
    } else if (value.typeId() == QMetaType::QString) {
        number = value.toString().trimmed().toLongLong(&ok, 10);
        // A number kept as the unsigned form of its 32 bits reads as the signed value it holds.
        if (ok && number > std::numeric_limits<int32_t>::max() &&
            number <= std::numeric_limits<uint32_t>::max()) {
            number = static_cast<int32_t>(static_cast<uint32_t>(number));
        }
    }
    if (!ok || number < std::numeric_limits<int16_t>::min() || number > std::numeric_limits<int16_t>::max()) {
        return defaultValue;
    }
    return static_cast<int16_t>(number);
}

bool Settings::SaveSettingNumber(const QString& section, const QString& name, int16_t value) {
    Prepare(section, name, RegType::Number);
    // Widened to 32 bits, the form in which numbers are stored; the sign is kept.
    return Report(m_registry.SetValue(QVariant::fromValue<int32_t>(value)));
}

std::optional<QString> Settings::FindSettingText(const QString& section, const QString& name) {
    Prepare(section, name, RegType::Text);
    const QVariant value = m_registry.Value();
    if (!value.isValid()) {
        return std::nullopt;
    }
    // The request asked for Text, but the read replaces that with the type actually found.
    if (m_registry.ValueType() == RegType::Number) {
        return QString::number(value.toInt());
    }
    return value.toString();
}

QString Settings::GetSettingText(const QString& section, const QString& name, const QString& defaultValue) {
    return FindSettingText(section, name).value_or(defaultValue);
}

bool Settings::SaveSettingText(const QString& section, const QString& name, const QString& value) {
    Prepare(section, name, RegType::Text);
    return Report(m_registry.SetValue(value));
}

bool Settings::SaveSettingTexts(const QString& section, const QList<std::pair<QString, QString>>& values) {
    // An empty list has no first name to take. SetValues then succeeds without writing, and Report
    // still runs.
    Prepare(section, values.isEmpty() ? QString() : values.first().first, RegType::Text);
    QList<std::pair<QString, QVariant>> stored;
    stored.reserve(values.size());
    for (const auto& [name, text] : values) {
        stored.append({name, text});
    }
    return Report(m_registry.SetValues(stored));
}

// Hands back the outcome it was given, so setters can return it directly. The notice is fetched
// before the outcome is looked at, because a successful write can have one too.
bool Settings::Report(bool stored) {
    // A damaged or oversized file set aside is no failure; the player hears where it went.
    // Without prompts the notice stays for the caller (silkrow-tool prints it).
    if (m_prompts) {
        const QString notice = m_registry.TakeStoreNotice();
        if (!notice.isEmpty()) {
            m_prompts->Message(notice, PromptIcon::Information, PromptButtons::Ok, m_data.ProdName());
        }
    }
    // After the first failure later ones return false silently; the flag belongs to this Settings
    // object and is not reset by a successful save.
    if (stored || m_reported) {
        return stored;
    }
    // Set before the message appears, so a save that fails while it is open does not bring up
    // another. It is also set when there are no prompts.
    m_reported = true;
    if (m_prompts) {
        m_prompts->Message(
            QStringLiteral("Silkrow could not save its settings: ") + m_registry.LastError().reason +
                QStringLiteral(".\n\nSilkrow carries on, but changes to its settings will not be "
                               "kept until this is put right."),
            PromptIcon::Exclamation, PromptButtons::Ok, m_data.ProdName());
    }
    return false;
}
