#pragma once

#include "engine/Engine.h"
#include "rules/GameNumber.h"

#include <QString>
#include <optional>
#include <span>
#include <vector>

class cData;

// The header of a saved game: the first six lines of the file, and when the file was made.
struct SavedHeader {
    QString GameName;
    GameNumber GameNo;
    int32_t Time = 0;
    int16_t Moves = 0;
    int16_t Score = 0;
    int16_t Percentage = 0;
    QString Created; // the file's creation time, from the file system, in the system's default form
};

struct SavedGame {
    SavedHeader header;
    std::vector<MoveRecord> records;
    // The line of the file each record starts on, for messages (empty for a game not read from a
    // file).
    std::vector<int32_t> lines;
};

// One text format for every kind of saved game (saved, finished, automatic, pending, unfinished):
// six header lines, then one line of ten numbers per move record, CR LF line ends, Latin-1.
namespace SavedGameFile {

// The whole file as it is written.
QByteArray Format(const SavedHeader& header, std::span<const MoveRecord> records);

// Writes the file in one step: on failure the old file stays as it was and `reason` says why.
bool Write(const QString& path, const SavedHeader& header, std::span<const MoveRecord> records,
           QString* reason = nullptr);

// Reads a saved game and refuses, with a reason fit for the player, a file that cannot be read,
// names no game of the catalogue, holds a field that is not a number where one belongs, a number
// outside its field's range, a game number that is not a plain decimal number, an incomplete or
// out-of-range move record, more records than a game can hold, or another number of records than
// the header's move count. The moves are not replayed here: see ReplayCheck. Messages name lines
// and moves by number and never quote what the file holds.
std::optional<SavedGame> Read(const QString& path, const cData& catalogue, QString* reason = nullptr);

// The same for a file's contents already read (Created stays empty).
std::optional<SavedGame> Parse(const QByteArray& bytes, const cData& catalogue, QString* reason = nullptr);

// The header only (the open dialogs, the lists of saved games).
std::optional<SavedHeader> ReadHeader(const QString& path, const cData& catalogue, QString* reason = nullptr);

// Deals the game on scratch objects and replays the records one by one, checking that each is a
// move the game could have made from the position before it: its card where the record takes it
// from, and the game's rules obeyed (see MoveRuleProblem). Empty when the moves replay; otherwise
// why not.
QString ReplayCheck(const SavedGame& game);

} // namespace SavedGameFile
