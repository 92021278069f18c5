/*
 * Carries out one settings request against the store, using the section, name, type and default
 * set beforehand. A read turns what the store holds into a text, number or byte value and leaves
 * the type it found in m_valueType, so a caller sets the type again before writing. A write checks
 * the values against m_valueType before the store is touched, and a refusal is recorded in
 * m_lastError before false is returned.
 */
#include "storage/Registry.h"

#include "platform/SettingsStore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

bool IsExpandableText(const QString& text) {
    const qsizetype first = text.indexOf(QLatin1Char('%'));
    // Starting two further on demands at least one character between the signs: "%A%" passes, "%%"
    // alone does not.
    return first >= 0 && text.indexOf(QLatin1Char('%'), first + 2) >= 0;
}

// Works from left to right and does not scan inserted values again. In "50% of %HOME%" the first
// pair encloses " of "; if no such variable is set, the '%' is kept and the search resumes just
// after it, so the second '%' can open HOME.
QString ExpandEnvironmentText(const QString& text) {
    QString result;
    result.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('%'), at);
        if (open < 0) {
            break;
        }
        result += QStringView(text).mid(at, open - at);
        const qsizetype close = text.indexOf(QLatin1Char('%'), open + 1);
        if (close < 0) {
            // An unpaired '%' is left in the tail, which is appended after the loop.
            at = open;
            break;
        }
        const QString name = text.mid(open + 1, close - open - 1);
        if (!name.isEmpty() && qEnvironmentVariableIsSet(name.toLocal8Bit().constData())) {
            result += qEnvironmentVariable(name.toLocal8Bit().constData());
            at = close + 1;
        } else {
            // Not a variable: keep this '%' and let the closing one start the next name.
            result += QLatin1Char('%');
            at = open + 1;
        }
    }
    result += QStringView(text).mid(at);
    return result;
}

QVariant cRegistry::Value() {
    if (!m_machine.isEmpty()) {
        return m_default;
    }
    const std::optional<QVariant> stored = m_store.Read(m_sectionKey, m_valueKey);
    if (!stored) {
        // m_valueType keeps the requested type here, so the type alone does not tell a caller that
        // something was found.
        return m_default;
    }
    switch (stored->typeId()) {
    case QMetaType::QString: {
        const QString text = stored->toString();
        if (IsExpandableText(text)) {
            m_valueType = RegType::ExpandText;
            return ExpandEnvironmentText(text);
        }
        m_valueType = RegType::Text;
        return text;
    }
    case QMetaType::QStringList:
        m_valueType = RegType::MultiText;
        return stored->toStringList().join(QStringLiteral(", "));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // A 32-bit number read back as the signed value it was stored from.
        m_valueType = RegType::Number;
        // Going through the unsigned type keeps the low 32 bits, so 4294967295 comes back as -1.
        return static_cast<int32_t>(static_cast<uint32_t>(stored->toULongLong()));
    case QMetaType::QByteArray:
        m_valueType = RegType::Binary;
        return stored->toByteArray();
    default:
        m_valueType = RegType::Text;
        return stored->toString();
    }
}

// Checks the kind without converting between kinds: the text "5" is refused under Number. Types
// without a case here, MultiText among them, can be read but not written.
bool cRegistry::Convert(const QVariant& value, QVariant& stored, QString& why) const {
    switch (m_valueType) {
    case RegType::Text:
    // Both text types store the text unexpanded; a later read decides on expansion from its '%'
    // signs.
    case RegType::ExpandText:
        if (value.typeId() == QMetaType::QString) {
            stored = value;
            return true;
        }
        break;
    case RegType::Binary:
        if (value.typeId() == QMetaType::QByteArray) {
            stored = value;
            return true;
        }
        break;
    case RegType::Number:
    case RegType::BigEndianNumber:
        if (value.typeId() == QMetaType::Short || value.typeId() == QMetaType::Int) {
            stored = QVariant::fromValue<int32_t>(value.toInt());
            return true;
        }
        break;
    default:
        break;
    }
    why = QStringLiteral("the value is not of a kind that can be stored");
    return false;
}

bool cRegistry::SetValue(const QVariant& value) {
    return SetValues({{m_valueKey, value}});
}

bool cRegistry::SetValues(const QList<std::pair<QString, QVariant>>& values) {
    if (values.isEmpty()) {
        return true;
    }
    if (!m_machine.isEmpty()) {
        return Fail(values.first().first, values.first().second,
                    QStringLiteral("settings on another computer cannot be reached"));
    }
    // Every value is converted before the single write, so one unsuitable value leaves the store
    // untouched.
    QList<std::pair<QString, QVariant>> stored;
    for (const auto& [name, value] : values) {
        QVariant converted;
        QString why;
        if (!Convert(value, converted, why)) {
            return Fail(name, value, why);
        }
        stored.append({name, converted});
    }
    const StoreResult result = m_store.Write(m_sectionKey, stored);
    if (!result.ok) {
        // The store answers for the whole batch, so the error names the first value as its
        // representative.
        return Fail(values.first().first, values.first().second, result.reason);
    }
    return true;
}

QString cRegistry::TakeStoreNotice() {
    return m_store.TakeNotice();
}

// Returns false so that callers can record the error and leave in one statement. A later success
// does not clear m_lastError, so it describes the latest failure.
bool cRegistry::Fail(const QString& name, const QVariant& value, const QString& why) {
    // The file path needs an application object; without one the source is just ".cRegistry".
    const QString program = QCoreApplication::instance()
                                ? QFileInfo(QCoreApplication::applicationFilePath()).baseName()
                                : QString();
    m_lastError.number = kRegistryWriteError;
    m_lastError.description = QStringLiteral("Failed to set registry value Key: '") +
                              QString::number(m_classKey) + QStringLiteral("',Section: '") + m_sectionKey +
                              QStringLiteral("',Key: '") + name + QStringLiteral("' to value: '") +
                              value.toString() + QLatin1Char('\'');
    m_lastError.source = program + QStringLiteral(".cRegistry");
    m_lastError.reason = why;
    return false;
}
