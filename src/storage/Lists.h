#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

class Settings;

// Small lists of at most ten texts kept in the settings store: the recent (MRU) lists, section
// "MRU" + number, and the plain lists, section "LIST" + number, each in the text values "1" to
// "10" where an empty text is an empty slot. Nothing is held in memory between calls.
class cFunc {
public:
    explicit cFunc(Settings& settings) : m_settings(settings) {}

    static constexpr int16_t GetMRU_Max() { return 10; }
    static constexpr int16_t GetLIST_Max() { return 10; }

    // Puts Sval in slot 1 and moves the others down (the old slot 10 is lost). An entry already in
    // the list, compared exactly, stays where it is and nothing changes; so does an empty text,
    // which would otherwise open a hole at the top of the list.
    void AddtoMRU(int32_t mType, const QString& Sval);
    // Eleven texts: element 0 the count of filled entries in decimal, then the ten entries in order.
    QStringList GetMRU(int32_t mType);
    int16_t GetMRUCount(int32_t mType);
    void ClearMRU(int32_t mType);

    // Puts Sval in the lowest empty slot; false when it is already there (compared exactly) or
    // the list is full.
    bool AddtoLIST(int32_t mType, const QString& Sval);
    // Element 0 the count of filled entries, then the filled entries packed in slot order.
    QStringList GetLIST(int32_t mType);
    // Empties the first slot equal to RemVal, ignoring case; the hole is filled by the next add.
    void RemoveListItem(int32_t mType, const QString& RemVal);
    // Some filled slot of the plain list equals Sval, ignoring case.
    bool IsExists(int32_t mType, const QString& Sval);

private:
    QStringList ReadSlots(const QString& section);
    bool WriteSlots(const QString& section, const QStringList& entries);

    Settings& m_settings;
};
