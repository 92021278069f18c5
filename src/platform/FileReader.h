#pragma once

#include <QByteArray>
#include <QString>

// What became of reading a whole file.
struct FileReadResult {
    enum class Status {
        Ok,
        Missing,    // nothing at the path
        NotRegular, // a folder, a pipe, a device or a socket: refused without reading a byte
        TooLarge,   // more bytes than the reader accepts
        Failed,     // the system refused to open or read it
    };
    Status status = Status::Ok;
    QByteArray bytes;
    // Why the file was refused, as a clause for a sentence ("it is a folder, not a file"); empty
    // when it was read.
    QString reason;

    bool ok() const { return status == Status::Ok; }
};

// Reads the whole file at `path` when it is an ordinary file of at most `maxBytes` bytes.
//
// Nothing at the path is trusted: the file is opened without waiting (a named pipe with no writer
// would block an ordinary open for ever), and only then is it asked what it is, so a folder, a
// pipe, a device or a socket, even behind a symbolic link, is refused before anything is read.
// The size the file system reports is not trusted either: reading stops one byte past the cap,
// so a file that grows while it is read cannot exhaust memory.
FileReadResult ReadRegularFile(const QString& path, qint64 maxBytes);

// What is at a path, asked once of the file system without opening it.
struct FileKind {
    enum class Kind { Absent, Regular, Other };
    Kind kind = Kind::Absent;
    qint64 size = 0; // of an ordinary file
    QString reason;  // for Other: what is there instead ("it is a named pipe, not an ordinary file")
};
FileKind ExamineFile(const QString& path);

// Whether `path` may be written or appended to in place: nothing is there yet, or an ordinary
// file is (a link to one counts). Otherwise `reason` says what is there instead.
bool IsRegularFileOrAbsent(const QString& path, QString* reason = nullptr);

// "12 KB", "31 MB": a size for a message.
QString SizeText(qint64 bytes);
