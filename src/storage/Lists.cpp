/*
 * Keeps two families of short lists in the settings store as sections of ten numbered slots.
 * ReadSlots turns a section into a list where index 0 is slot "1" and holes stay as empty texts,
 * and the other methods work on that copy. Changes to a recent list go back whole through
 * WriteSlots, while a plain list saves just the one slot that changed.
 */
#include "storage/Lists.h"

#include "storage/Settings.h"

#include <QList>
#include <algorithm>
#include <utility>

namespace {

QString MruSection(int32_t mType) {
    return QStringLiteral("MRU") + QString::number(mType);
}
QString ListSection(int32_t mType) {
    return QStringLiteral("LIST") + QString::number(mType);
}

qsizetype FilledCount(const QStringList& entries) {
    return std::count_if(entries.begin(), entries.end(), [](const QString& slot) { return !slot.isEmpty(); });
}

} // namespace

QStringList cFunc::ReadSlots(const QString& section) {
    QStringList entries;
    for (int slot = 1; slot <= GetMRU_Max(); ++slot) {
        entries.append(m_settings.GetSettingText(section, QString::number(slot), QString()));
    }
    return entries;
}

bool cFunc::WriteSlots(const QString& section, const QStringList& entries) {
    QList<std::pair<QString, QString>> values;
    for (int slot = 1; slot <= entries.size(); ++slot) {
        values.append({QString::number(slot), entries[slot - 1]});
    }
    // One write for the whole list, so that a failure never leaves it half shifted.
    return m_settings.SaveSettingTexts(section, values);
}

void cFunc::AddtoMRU(int32_t mType, const QString& Sval) {
    if (Sval.isEmpty()) {
        return;
    }
    const QString section = MruSection(mType);
    QStringList entries = ReadSlots(section);
    if (entries.contains(Sval)) {
        return;
    }
    entries.prepend(Sval);
    // The prepend makes eleven entries and WriteSlots stores as many as it is given, so without
    // this a value "11" would be written that ReadSlots does not read.
    entries.removeLast();
    WriteSlots(section, entries);
}

QStringList cFunc::GetMRU(int32_t mType) {
    QStringList result = ReadSlots(MruSection(mType));
    // The count is taken before the prepend. Slots A, empty, C give "2", "A", "", "C" and seven
    // more empty texts.
    result.prepend(QString::number(FilledCount(result)));
    return result;
}

int16_t cFunc::GetMRUCount(int32_t mType) {
    return static_cast<int16_t>(FilledCount(ReadSlots(MruSection(mType))));
}

void cFunc::ClearMRU(int32_t mType) {
    WriteSlots(MruSection(mType), QStringList(GetMRU_Max(), QString()));
}

bool cFunc::AddtoLIST(int32_t mType, const QString& Sval) {
    const QString section = ListSection(mType);
    const QStringList entries = ReadSlots(section);
    if (entries.contains(Sval)) {
        return false;
    }
    // An empty Sval is refused above when there is a hole, because contains finds it. With A,
    // empty, C the index is 1 and the text goes to slot "2".
    const qsizetype hole = entries.indexOf(QString());
    if (hole < 0) {
        return false;
    }
    return m_settings.SaveSettingText(section, QString::number(hole + 1), Sval);
}

QStringList cFunc::GetLIST(int32_t mType) {
    QStringList result;
    for (const QString& slot : ReadSlots(ListSection(mType))) {
        if (!slot.isEmpty()) {
            result.append(slot);
        }
    }
    result.prepend(QString::number(result.size()));
    return result;
}

void cFunc::RemoveListItem(int32_t mType, const QString& RemVal) {
    const QString section = ListSection(mType);
    const QStringList entries = ReadSlots(section);
    const QString wanted = RemVal.toUpper();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Additions compare exactly, so "a" and "A" can both be stored; one call empties only the
        // lower slot.
        if (!entries[i].isEmpty() && entries[i].toUpper() == wanted) {
            m_settings.SaveSettingText(section, QString::number(i + 1), QString());
            return;
        }
    }
}

bool cFunc::IsExists(int32_t mType, const QString& Sval) {
    const QString wanted = Sval.toUpper();
    const QStringList entries = ReadSlots(ListSection(mType));
    return std::any_of(entries.begin(), entries.end(), [&wanted](const QString& slot) {
        return !slot.isEmpty() && slot.toUpper() == wanted;
    });
}
