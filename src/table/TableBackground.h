#pragma once

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QString>

class DataFolders;
class PictureLibrary;
class Preferences;
class RandomGenerator;
class cFunc;

// What the table is painted with. The area around the table continues it: a tiled picture goes
// on tiling, a gradient keeps its top and bottom colours, and a single picture sits on the
// table's first colour.
class TableBackground {
public:
    enum class Kind { Plain, Tiled, Gradient, Picture };

    static TableBackground Plain(const QColor& color);
    static TableBackground Tiled(const QPixmap& tile);
    static TableBackground Gradient(const QColor& top, const QColor& bottom);
    // Tiled when `tiled`, else once at its own size in the middle of the table.
    static TableBackground Picture(const QPixmap& picture, bool tiled);

    Kind GetKind() const { return m_kind; }
    QColor TopColor() const { return m_top; }
    QColor BottomColor() const { return m_bottom; }
    const QPixmap& GetPicture() const { return m_picture; }

    // Paints `exposed` (device-independent pixels, as the painter stands) for a table whose
    // top-left corner is at `tableOrigin`.
    void Paint(QPainter& painter, const QRect& exposed, QPoint tableOrigin, QSize tableSize) const;

    // The table's colour before anything is painted into it.
    static QColor TableGreen() { return QColor(0, 64, 0); }

private:
    Kind m_kind = Kind::Plain;
    QColor m_top = TableGreen();
    QColor m_bottom = TableGreen();
    QPixmap m_picture;
};

// Chooses the background from the stored settings ("BackGround": BackIndex and the index, file
// and fade of its kind), and at random within the stored kind. The library's pictures come at
// its current device pixel ratio; the player's own pictures are read from their files. A missing
// file leaves the table unpainted, dark green; a file that is there but does not read as a picture
// or a scheme gives the same and says why in Problem(), so that the table can keep what it shows.
class BackgroundChooser {
public:
    BackgroundChooser(Preferences& preferences, DataFolders& folders, cFunc& lists, PictureLibrary& pictures,
                      RandomGenerator& random);

    TableBackground Stored();
    TableBackground Random();
    // Why the last choice could not be painted, in words; empty when it could.
    const QString& Problem() const { return m_problem; }
    // The problem, the first time it comes up in this run; empty after that, so that the player
    // is told of a damaged file once.
    QString ProblemToTell();

    // A scheme file: six numbers 0..255 (top red, green, blue, bottom red, green, blue). Nothing
    // for a file that is missing or does not hold them.
    static bool ReadSchemeFile(const QString& path, QColor& top, QColor& bottom);

private:
    TableBackground Colour(int n);
    TableBackground FromScheme(const QString& path);
    TableBackground FromFile(const QString& path);
    TableBackground FromLibraryPicture(int n);
    double Draw();

    Preferences& m_prefs;
    DataFolders& m_folders;
    cFunc& m_lists;
    PictureLibrary& m_pictures;
    RandomGenerator& m_random;
    QString m_problem;
    QSet<QString> m_told;
};
