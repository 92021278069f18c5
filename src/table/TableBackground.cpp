/*
 * Decides what the table is painted with and paints it. BackgroundChooser turns the stored
 * BackIndex (0 to 5) into a TableBackground, either the stored choice or a random one of the same
 * kind. The factories of TableBackground settle its final kind, and Paint draws by that kind
 * alone. A choice that cannot be loaded ends as plain TableGreen, while Random() falls back to
 * Stored() when its folder or list is empty.
 */
#include "table/TableBackground.h"

#include "platform/FileReader.h"
#include "platform/Random.h"
#include "storage/DataFolders.h"
#include "storage/Lists.h"
#include "storage/Preferences.h"
#include "table/outside/PictureLibrary.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace {

// The picture files a folder of backgrounds is searched for.
const QStringList kPicturePatterns{QStringLiteral("*.bmp"), QStringLiteral("*.gif"), QStringLiteral("*.jpg"),
                                   QStringLiteral("*.jpeg")};

// A remainder that is never negative, so tiles line up with the table on every side.
int Wrap(int value, int size) {
    // C++ gives the remainder the sign of `value`: -10 % 64 is -10, which becomes 54 below. `size`
    // must not be 0; Paint turns empty tiles away before calling.
    const int r = value % size;
    return r < 0 ? r + size : r;
}

// Maps r in [0, 1) to base .. base + count - 1: count 5, base 1 and r 0.5 give floor(2.5) + 1 = 3.
// A count of 0 gives `base` itself, so callers that index a list check for an empty one first.
int Pick(int count, double r, int base) {
    return static_cast<int>(std::floor(count * r)) + base;
}

} // namespace

TableBackground TableBackground::Plain(const QColor& color) {
    TableBackground b;
    b.m_kind = Kind::Plain;
    b.m_top = b.m_bottom = color;
    return b;
}

TableBackground TableBackground::Tiled(const QPixmap& tile) {
    if (tile.isNull()) {
        return Plain(TableGreen());
    }
    TableBackground b;
    b.m_kind = Kind::Tiled;
    b.m_picture = tile;
    return b;
}

TableBackground TableBackground::Gradient(const QColor& top, const QColor& bottom) {
    TableBackground b;
    // Equal colours become Plain; Colour() relies on this when fading is off.
    b.m_kind = top == bottom ? Kind::Plain : Kind::Gradient;
    b.m_top = top;
    b.m_bottom = bottom;
    return b;
}

TableBackground TableBackground::Picture(const QPixmap& picture, bool tiled) {
    // A null picture goes to Tiled even when `tiled` is false, because the green fallback is
    // there.
    if (tiled || picture.isNull()) {
        return Tiled(picture);
    }
    TableBackground b;
    b.m_kind = Kind::Picture;
    b.m_picture = picture;
    return b;
}

void TableBackground::Paint(QPainter& painter, const QRect& exposed, QPoint tableOrigin,
                            QSize tableSize) const {
    switch (m_kind) {
    case Kind::Plain:
        painter.fillRect(exposed, m_top);
        break;
    case Kind::Gradient: {
        // Spans the table's height, not that of `exposed`, so partial repaints join up. Past both
        // ends Qt's default pad spread carries on the end colours.
        QLinearGradient gradient(QPointF(0, tableOrigin.y()),
                                 QPointF(0, tableOrigin.y() + tableSize.height()));
        gradient.setColorAt(0, m_top);
        gradient.setColorAt(1, m_bottom);
        painter.fillRect(exposed, gradient);
        break;
    }
    case Kind::Tiled: {
        const QSize tile = m_picture.deviceIndependentSize().toSize();
        if (tile.isEmpty()) {
            painter.fillRect(exposed, TableGreen());
            break;
        }
        const QPoint offset(Wrap(exposed.x() - tableOrigin.x(), tile.width()),
                            Wrap(exposed.y() - tableOrigin.y(), tile.height()));
        painter.drawTiledPixmap(exposed, m_picture, offset);
        break;
    }
    case Kind::Picture: {
        painter.fillRect(exposed, TableGreen());
        const QSize size = m_picture.deviceIndependentSize().toSize();
        // A picture larger than the table gets a negative offset and is cropped evenly: 1000 wide
        // on a table of 800 starts at -100.
        const QPoint at = tableOrigin + QPoint((tableSize.width() - size.width()) / 2,
                                               (tableSize.height() - size.height()) / 2);
        painter.save();
        // setClipRect replaces the painter's clip, hence the intersection with `exposed` and the
        // save and restore. The clip keeps an oversized picture off the area around the table.
        painter.setClipRect(QRect(tableOrigin, tableSize).intersected(exposed));
        painter.drawPixmap(at, m_picture);
        painter.restore();
        break;
    }
    }
}

BackgroundChooser::BackgroundChooser(Preferences& preferences, DataFolders& folders, cFunc& lists,
                                     PictureLibrary& pictures, RandomGenerator& random)
    : m_prefs(preferences), m_folders(folders), m_lists(lists), m_pictures(pictures), m_random(random) {}

bool BackgroundChooser::ReadSchemeFile(const QString& path, QColor& top, QColor& bottom) {
    // A scheme is one short line; a large file is not one, nor a pipe or a device, which are not
    // even opened the ordinary way (a pipe would block the start-up).
    const FileReadResult file = ReadRegularFile(path, 4096);
    if (!file.ok()) {
        return false;
    }
    const QByteArray& text = file.bytes;
    // simplified() folds line breaks and runs of blanks into single spaces, so the numbers may
    // stand on several lines. Words after the sixth are ignored.
    const QList<QByteArray> words = text.simplified().split(' ');
    if (words.size() < 6) {
        return false;
    }
    int values[6] = {};
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        values[i] = words[i].toInt(&ok);
        if (!ok || values[i] < 0 || values[i] > 255) {
            return false;
        }
    }
    // Set after all six numbers have passed, so a failed read leaves the caller's colours
    // untouched.
    top = QColor(values[0], values[1], values[2]);
    bottom = QColor(values[3], values[4], values[5]);
    return true;
}

TableBackground BackgroundChooser::Colour(int n) {
    const QColor c = m_pictures.SchemeColor(n);
    if (!c.isValid()) {
        return TableBackground::Plain(TableBackground::TableGreen());
    }
    return TableBackground::Gradient(c, m_prefs.GetFadeIndex() != 0 ? QColor(Qt::black) : c);
}

TableBackground BackgroundChooser::FromScheme(const QString& path) {
    QColor top;
    QColor bottom;
    if (!ReadSchemeFile(path, top, bottom)) {
        return TableBackground::Plain(TableBackground::TableGreen());
    }
    return TableBackground::Gradient(top, bottom);
}

TableBackground BackgroundChooser::FromFile(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return TableBackground::Plain(TableBackground::TableGreen());
    }
    QImageReader reader(path);
    // A picture is shown at its own size; one far larger than any screen is not a background.
    const QSize size = reader.size();
    // Checked before the pixels are decoded, and in 64 bits so that the product cannot overflow an
    // int. 8192 x 8192 is exactly the limit and passes. When the reader cannot tell the size, the
    // check is skipped and read() decides.
    if (size.isValid() && static_cast<qint64>(size.width()) * size.height() > 64LL * 1024 * 1024) {
        return TableBackground::Plain(TableBackground::TableGreen());
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        return TableBackground::Plain(TableBackground::TableGreen());
    }
    return TableBackground::Picture(QPixmap::fromImage(image), m_prefs.GetEnableTile() != 0);
}

TableBackground BackgroundChooser::FromLibraryPicture(int n) {
    return TableBackground::Picture(m_pictures.BackgroundImage(n, 0), m_prefs.GetEnableTile() != 0);
}

TableBackground BackgroundChooser::Stored() {
    switch (m_prefs.GetBackIndex()) {
    case 0:
        return TableBackground::Tiled(m_pictures.Texture(m_prefs.GetTextureIndex()));
    case 1:
        return Colour(m_prefs.GetColorIndex());
    case 2:
        return FromLibraryPicture(m_prefs.GetImageIndex());
    case 3:
        return FromScheme(m_prefs.GetSchemeFile());
    case 4:
        return FromFile(m_prefs.GetCustImageFile());
    case 5:
        return FromFile(m_prefs.GetImageFolderFile());
    default:
        return TableBackground::Plain(TableBackground::TableGreen());
    }
}

// Reseeds the shared generator from the clock at each draw, so any other user of it carries on
// from the new seed.
double BackgroundChooser::Draw() {
    m_random.Reseed(static_cast<double>(QDateTime::currentMSecsSinceEpoch()));
    return static_cast<double>(m_random.Next());
}

// One draw serves whichever kind is stored. Nothing excludes the background already shown, so it
// can come up again.
TableBackground BackgroundChooser::Random() {
    const double r = Draw();
    switch (m_prefs.GetBackIndex()) {
    case 0:
        return TableBackground::Tiled(m_pictures.Texture(Pick(m_pictures.TextureCount(), r, 1)));
    case 1:
        return Colour(Pick(m_pictures.SchemeCount(), r, 1));
    case 2:
        return FromLibraryPicture(Pick(m_pictures.BackgroundImageCount(), r, 1));
    case 3: {
        const QDir folder(m_folders.SchemeFolder());
        // No name filter here: a file that does not parse as a scheme can be drawn too, and gives
        // the green.
        const QStringList files = folder.entryList(QDir::Files, QDir::Name);
        if (files.isEmpty()) {
            return Stored();
        }
        return FromScheme(folder.filePath(files.at(Pick(static_cast<int>(files.size()), r, 0))));
    }
    case 4: {
        // The list's first entry is left out, so a list of one counts as empty.
        const QStringList list = m_lists.GetLIST(0).mid(1);
        if (list.isEmpty()) {
            return Stored();
        }
        return FromFile(list.at(Pick(static_cast<int>(list.size()), r, 0)));
    }
    case 5: {
        // Only the folder part of the stored path matters here; the file itself may be gone.
        const QDir folder = QFileInfo(m_prefs.GetImageFolderFile()).absoluteDir();
        const QStringList files =
            folder.entryList(kPicturePatterns, QDir::Files, QDir::Name | QDir::IgnoreCase);
        if (files.isEmpty()) {
            return Stored();
        }
        return FromFile(folder.filePath(files.at(Pick(static_cast<int>(files.size()), r, 0))));
    }
    default:
        return Stored();
    }
}
