#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <utility>

class SettingsStore;

// The hives a settings request can name, as signed 32-bit numbers. The program's settings are the
// player's own, so it works in the per-user hive (an ordinary user cannot write the machine one).
inline constexpr int32_t HKEY_CURRENT_USER_VALUE = -2147483647;
inline constexpr int32_t HKEY_LOCAL_MACHINE_VALUE = -2147483646;

// Types of a stored value.
namespace RegType {
inline constexpr int32_t Text = 1;
inline constexpr int32_t ExpandText = 2; // text read back with environment variables expanded
inline constexpr int32_t Binary = 3;
inline constexpr int32_t Number = 4; // 32-bit, holding a 16-bit value sign-extended
inline constexpr int32_t BigEndianNumber = 5;
inline constexpr int32_t MultiText = 7;
} // namespace RegType

// Error raised when a value cannot be written.
inline constexpr int32_t kRegistryWriteError = 26001;

// A text holding a '%' followed, at least two characters further on, by another '%' names an
// environment variable, so it is stored as expandable and read back expanded.
bool IsExpandableText(const QString& text);
// Replaces each %NAME% whose variable is set by its value; anything else stays as it is.
QString ExpandEnvironmentText(const QString& text);

// One settings request at a time: the caller sets the request's properties, then reads or writes
// `Value`. Every request states all of its properties, so no call depends on an earlier one.
class cRegistry {
public:
    struct Error {
        int32_t number = 0;
        QString description;
        QString source;
        QString reason; // why the store refused, in the player's words
    };

    explicit cRegistry(SettingsStore& store) : m_store(store) {}

    int32_t ClassKey() const { return m_classKey; }
    void SetClassKey(int32_t value) { m_classKey = value; }
    // Full key path below the hive.
    const QString& SectionKey() const { return m_sectionKey; }
    void SetSectionKey(const QString& value) { m_sectionKey = value; }
    const QString& ValueKey() const { return m_valueKey; }
    void SetValueKey(const QString& value) { m_valueKey = value; }
    // The type used when writing; after a read, the type found.
    int32_t ValueType() const { return m_valueType; }
    void SetValueType(int32_t value) { m_valueType = value; }
    // What a read gives when nothing is stored; the program leaves it empty.
    const QVariant& Default() const { return m_default; }
    void SetDefault(const QVariant& value) { m_default = value; }
    // Another computer's settings are not reachable; anything but empty finds nothing and
    // refuses every write.
    const QString& Machine() const { return m_machine; }
    void SetMachine(const QString& value) { m_machine = value; }

    // Reads the value: a text (expanded when it is expandable), a 32-bit number, bytes, or
    // `Default` when nothing is stored.
    QVariant Value();
    // Writes the value by `ValueType`; false (with LastError) when it is not stored.
    bool SetValue(const QVariant& value);
    // Writes several values of SectionKey, each by `ValueType`, in one step: all or none.
    bool SetValues(const QList<std::pair<QString, QVariant>>& values);

    const Error& LastError() const { return m_lastError; }
    // What the store has to tell about its file (set aside as a backup), once; empty otherwise.
    QString TakeStoreNotice();

private:
    bool Convert(const QVariant& value, QVariant& stored, QString& why) const;
    bool Fail(const QString& name, const QVariant& value, const QString& why);

    SettingsStore& m_store;
    int32_t m_classKey = HKEY_CURRENT_USER_VALUE;
    QString m_sectionKey;
    QString m_valueKey;
    int32_t m_valueType = RegType::Text;
    QVariant m_default;
    QString m_machine;
    Error m_lastError;
};
