#pragma once

#include "stats/ScoreRecord.h"
#include "stats/ScoreRecords.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <atomic>
#include <optional>

class QIODevice;

// The score file: one record per line, CR LF line ends, oldest first. A line holds seven values
// separated by single commas without blanks: the date and the game name in double quotes, the game
// number (plain digits, or in double quotes when it is held as text), the seconds, the moves, the
// score and 1 or 0 for won or not won.
//
// The date is stored in one fixed form, "yyyy-MM-dd HH:mm:ss" in local time, so that a file reads
// back the same under any regional settings; the regional form is only made for showing it.
// Dates in the regional forms of older files (the current regional settings, or US English) are
// still understood when read.
namespace ScoreFileFormat {

// Lines longer than this cannot be a record and are skipped unread.
inline constexpr qsizetype kMaxLineLength = 1024;

// One record's line, CR LF included. Characters that would break the line (double quotes, control
// characters) are written as blanks.
QByteArray FormatLine(const ScoreRecord& record);

// One line without its line end; nothing when it is not a record. The record's Player is left
// empty.
std::optional<ScoreRecord> ParseLine(QByteArrayView line, const QLocale& locale = QLocale());

struct ReadResult {
    QList<ScoreRecord> records;
    int32_t skipped = 0; // lines that are not a record, an unterminated last line included
    bool failed = false; // the device reported a read error; `records` holds what came before it
};

// Reads every complete line of `device` from its current position; a line that cannot be read
// is skipped and the rest are kept. Every record gets `player` as its Player.
ReadResult Read(QIODevice& device, const QString& player, const QLocale& locale = QLocale());

struct ReadStatus {
    int32_t skipped = 0;    // lines that are not a record, an unterminated last line included
    bool failed = false;    // the device reported a read error; the records before it are kept
    bool cancelled = false; // `cancel` was set; the records read so far are kept
};

// The same reading straight into a set of records, as many as a player ever finished: names are
// shared, dates of the stored form are read without the regional machinery. `cancel`, when given,
// is looked at between blocks, so another thread can stop a long read.
ReadStatus ReadInto(QIODevice& device, const QString& player, ScoreRecords& into,
                    const QLocale& locale = QLocale(), const std::atomic<bool>* cancel = nullptr);

// The fixed stored form of a date, and its reading; the reading also understands the regional
// forms of older files. Invalid when the text is not a date.
QString StoredDateText(const QDateTime& when);
QDateTime ReadDate(const QString& text, const QLocale& locale = QLocale());

// A player's name is appended to the data folder's own name to name the score file, so a name that
// could lead out of that folder or cannot be part of a file name on every platform (empty, path
// separators, control characters, the characters that file names cannot hold on Windows) cannot
// be used as it stands.
bool IsUsablePlayerName(const QString& name);

// What follows the data folder's name in the player's score file name: the name itself when it is
// usable and not too long for a file name, otherwise a safe encoding of it that starts with '%'
// (every character a file name cannot hold, and '%' itself, as %XX of its UTF-8 bytes; a very
// long name shortened and followed by '~' and a digest of the whole name). Empty for no player.
QString PlayerFileStem(const QString& name);

} // namespace ScoreFileFormat
