#pragma once

#include "platform/AtomicFile.h"
#include "stats/ScoreRecords.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

class QIODevice;

// What the "Score Board" report names besides the records.
struct ScoreboardInfo {
    QString prodName;
    QString creator;     // the current player
    QDateTime created;   // the local date and time of the export
    QStringList players; // the player list, in order
    QStringList games;   // every catalogue game, in id order
};

// One line of the report, laid out in print fields of 14 columns as a fixed-width report for a
// text editor: `Next` moves to the start of the next field (from a field's first column too, so an
// item that fills its field pushes the rest of the line one field on), items written one after
// the other follow each other directly.
class PrintLine {
public:
    static constexpr int kFieldWidth = 14;

    PrintLine& Text(const QString& text);
    // A count or sum: a blank (or "-" when negative), the digits and one trailing blank.
    PrintLine& Number(qint64 value);
    PrintLine& Next();
    // Starts the line afresh, keeping the room it had.
    void Clear();
    const QString& Line() const { return m_line; }

private:
    QString m_line;
};

// Writes the report of `records`: general totals, the totals of each listed player and of each
// catalogue game, then every record in load order. Dates are in the regional forms of `locale`.
// False when the device did not take every byte.
bool WriteScoreboard(QIODevice& device, const ScoreRecords& records, const ScoreboardInfo& info,
                     const QLocale& locale = QLocale());
// The same into a file, replaced in one step: a failure leaves an old file as it was.
FileWriteResult WriteScoreboard(const QString& path, const ScoreRecords& records, const ScoreboardInfo& info,
                                const QLocale& locale = QLocale());
