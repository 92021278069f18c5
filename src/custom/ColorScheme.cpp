/*
 * Turns the six numbers of a colour scheme into text and back, and tests the names and paths such
 * text may be kept under. Reading goes from ReadSchemeFile to ParseSchemeText, and a refusal comes
 * back as a reason in words with no colours. Writing goes from SchemeFileText to an atomic write.
 * CheckSchemeName and LiesInFolder stand apart: neither the reader nor the writer calls them, so a
 * caller that depends on them asks before it writes.
 */
#include "custom/ColorScheme.h"

#include "platform/FileReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

namespace {

// A scheme is one short line; anything much longer is not one.
constexpr qint64 kLongestScheme = 4096;
constexpr int kLongestName = 100;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Names the systems keep for devices, whatever extension follows.
bool IsDeviceName(const QString& name) {
    // The stem ends at the first dot, so "con.txt" gives "CON" and is caught in any case.
    const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList devices{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                     QStringLiteral("NUL")};
    if (devices.contains(stem)) {
        return true;
    }
    // Takes COM1 to COM9 and LPT1 to LPT9; "COM10" has five characters and passes as an ordinary
    // name.
    return stem.size() == 4 &&
           (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))) &&
           stem.at(3) >= QLatin1Char('1') && stem.at(3) <= QLatin1Char('9');
}

} // namespace

// Top and bottom colour share the three names, so slider 4 gives 4 % 3 = 1, "Green".
QString SchemeValueName(int index) {
    switch (index % 3) {
    case 0:
        return QStringLiteral("Red");
    case 1:
        return QStringLiteral("Green");
    default:
        return QStringLiteral("Blue");
    }
}

// The values are written as they stand, without a range test; one outside 0 to 255 would make
// ParseSchemeText refuse the file at the next reading.
QByteArray SchemeFileText(const SchemeColors& colors) {
    QByteArray text;
    for (const int value : colors.values) {
        text += ' ' + QByteArray::number(value) + ' ';
    }
    return text + "\r\n";
}

SchemeReadResult ParseSchemeText(const QByteArray& text) {
    QList<QByteArray> words;
    QByteArray word;
    for (const char c : text) {
        if (IsBlank(c)) {
            if (!word.isEmpty()) {
                words.append(word);
                word.clear();
            }
        } else {
            word += c;
        }
    }
    // Text without a line end leaves its last word here; without this step "1 2 3 4 5 6" would
    // count as five words.
    if (!word.isEmpty()) {
        words.append(word);
    }
    // The count is settled before the loop below, which reads words[0] to words[5] without a
    // further test.
    if (words.size() != 6) {
        return {std::nullopt,
                QStringLiteral("it should hold six numbers and holds %1 words").arg(words.size())};
    }
    SchemeColors colors;
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        const int value = words[i].toInt(&ok);
        // A word such as "12.5", or a number too big for an int, fails here; "300" converts and is
        // refused by the range test below.
        if (!ok) {
            return {std::nullopt,
                    QStringLiteral("\"%1\" is not a number").arg(QString::fromLatin1(words[i].left(20)))};
        }
        if (value < 0 || value > 255) {
            return {std::nullopt, QStringLiteral("%1 lies outside 0 to 255").arg(value)};
        }
        colors.values[static_cast<size_t>(i)] = value;
    }
    return {colors, QString()};
}

SchemeReadResult ReadSchemeFile(const QString& path) {
    // A pipe or a device is refused before it is opened the ordinary way (a pipe with no writer
    // would block the start-up), and a large file is not a scheme.
    const FileReadResult file = ReadRegularFile(path, kLongestScheme);
    switch (file.status) {
    case FileReadResult::Status::Ok:
        return ParseSchemeText(file.bytes);
    case FileReadResult::Status::Missing:
        return {std::nullopt, QStringLiteral("the file does not exist")};
    case FileReadResult::Status::TooLarge:
        return {std::nullopt, QStringLiteral("the file is far too large to be a colour scheme")};
    case FileReadResult::Status::NotRegular:
    case FileReadResult::Status::Failed:
        break;
    }
    return {std::nullopt, QStringLiteral("the file cannot be read (%1)").arg(file.reason)};
}

FileWriteResult WriteSchemeFile(const QString& path, const SchemeColors& colors) {
    return WriteFileAtomically(path, SchemeFileText(colors));
}

QString CheckSchemeName(const QString& name) {
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (const QChar c : name) {
        if (forbidden.contains(c)) {
            return QStringLiteral("Name should not contain these characters : /\\:*?") + QLatin1Char('"') +
                   QStringLiteral("<>|");
        }
    }
    // The format category takes in invisible characters such as direction marks, which could make
    // two different names look alike.
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) {
            return QStringLiteral("Name should not contain control characters.");
        }
    }
    if (name.size() > kLongestName) {
        return QStringLiteral("Name should not be longer than %1 characters.").arg(kLongestName);
    }
    // Slashes are already refused above, so this test is what stops "." and "..".
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')) ||
        name.startsWith(QLatin1Char(' '))) {
        return QStringLiteral("Name should not begin with a blank nor end with a blank or a dot.");
    }
    if (IsDeviceName(name)) {
        return QStringLiteral("\"%1\" is a name the system keeps for itself; please choose another.")
            .arg(name);
    }
    return QString();
}

// Compares the real parent folder of the path with the real folder. With the folder "/s", the path
// "/s/a" passes, while "/s/sub/a" has the parent "/s/sub" and fails, as does an existing link
// whose target lies elsewhere.
bool LiesInFolder(const QString& path, const QString& folder) {
    const QString home = QFileInfo(folder).canonicalFilePath();
    if (home.isEmpty()) {
        return false;
    }
    const QFileInfo info(path);
    // A file that does not exist yet has no canonical path, so its parent is resolved instead and
    // the file name put back on.
    const QString real = info.exists() ? info.canonicalFilePath()
                                       : QFileInfo(info.absolutePath()).canonicalFilePath() +
                                             QLatin1Char('/') + info.fileName();
    return !info.fileName().isEmpty() && QFileInfo(real).absolutePath() == home;
}
