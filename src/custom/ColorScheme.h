#pragma once

#include "platform/AtomicFile.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <array>
#include <optional>

// A colour scheme: the table fades from its top colour to its bottom colour. It is kept in a small
// text file named after the scheme in the colour-schemes folder, one line of six numbers 0..255
// (top red, green, blue, bottom red, green, blue), each written with a blank on either side.
struct SchemeColors {
    std::array<int, 6> values{0, 128, 0, 128, 0, 0};

    QColor Top() const { return QColor(values[0], values[1], values[2]); }
    QColor Bottom() const { return QColor(values[3], values[4], values[5]); }
    bool operator==(const SchemeColors&) const = default;
};

// What reading a scheme file gave: the colours, or why the file is not a scheme, in words.
struct SchemeReadResult {
    std::optional<SchemeColors> colors;
    QString reason;
};

// The names of the six values, in file order, as the sliders show them ("Red", "Green", "Blue").
QString SchemeValueName(int index);

// The file's text: " 0  128  0  128  0  0 " and a line end.
QByteArray SchemeFileText(const SchemeColors& colors);

// Exactly six whole numbers 0..255 separated by blanks or line ends; anything else is refused.
SchemeReadResult ParseSchemeText(const QByteArray& text);
SchemeReadResult ReadSchemeFile(const QString& path);
FileWriteResult WriteSchemeFile(const QString& path, const SchemeColors& colors);

// Why a scheme name cannot name a file of the colour-schemes folder, or an empty text when it can.
// Names with the characters / \ : * ? " < > | get the program's own message; names that would
// leave the folder or name a device ("..", "CON"), control characters and very long names are
// refused as well.
QString CheckSchemeName(const QString& name);

// Whether `path` names a file directly inside `folder` (after following links), so that a write
// to it cannot land anywhere else.
bool LiesInFolder(const QString& path, const QString& folder);
