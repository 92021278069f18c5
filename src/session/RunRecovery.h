#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class DataFolders;

// What one run of the program leaves for the next: the remains of writes a crash or a kill cut
// off, and what could not be told when the program had to close without waiting for the player.

// At start: removes, from the program's own folders and the settings file's folder, the files
// that writes interrupted at least a minute before `now` left behind (new contents that never
// replaced their file, a settings lock). Returns their paths.
QStringList RemoveInterruptedWrites(DataFolders& folders, const QString& settingsFile, const QDateTime& now);

// The file that keeps the messages of a close that could not wait, until the next start.
QString CloseNotesFile(DataFolders& folders);
// Adds `notes` to that file. False when it could not be written; the notes are then written to
// the standard error stream, the last place left to tell them.
bool KeepCloseNotes(DataFolders& folders, const QStringList& notes);
// At start: the kept notes as one message to show (empty when there are none); the file is removed.
QString TakeCloseNotes(DataFolders& folders);
