#include "table/TableBackground.h"

#include "custom/Backgrounds.h"
#include "custom/ColorScheme.h"
#include "platform/Random.h"
#include "storage/DataFolders.h"
#include "storage/Lists.h"
#include "storage/Preferences.h"
#include "table/outside/PictureLibrary.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace {

// A remainder that is never negative, so tiles line up with the table on every side.
int Wrap(int value, int size) {
    const int r = value % size;
    return r < 0 ? r + size : r;
}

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
    b.m_kind = top == bottom ? Kind::Plain : Kind::Gradient;
    b.m_top = top;
    b.m_bottom = bottom;
    return b;
}

TableBackground TableBackground::Picture(const QPixmap& picture, bool tiled) {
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
        const QPoint at = tableOrigin + QPoint((tableSize.width() - size.width()) / 2,
                                               (tableSize.height() - size.height()) / 2);
        painter.save();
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
    const SchemeReadResult read = ::ReadSchemeFile(path);
    if (!read.colors) {
        return false;
    }
    top = read.colors->Top();
    bottom = read.colors->Bottom();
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
    if (!QFileInfo(path).isFile()) {
        return TableBackground::Plain(TableBackground::TableGreen());
    }
    const SchemeReadResult read = ::ReadSchemeFile(path);
    if (!read.colors) {
        m_problem = QStringLiteral("The color scheme \"%1\" cannot be used: %2.")
                        .arg(QFileInfo(path).fileName(), read.reason);
        return TableBackground::Plain(TableBackground::TableGreen());
    }
    return TableBackground::Gradient(read.colors->Top(), read.colors->Bottom());
}

TableBackground BackgroundChooser::FromFile(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return TableBackground::Plain(TableBackground::TableGreen());
    }
    QImage image;
    const QString problem = CheckPictureFile(path, &image);
    if (!problem.isEmpty()) {
        m_problem = QStringLiteral("The picture \"%1\" cannot be shown: %2.")
                        .arg(QDir::toNativeSeparators(path), problem);
        return TableBackground::Plain(TableBackground::TableGreen());
    }
    return TableBackground::Picture(QPixmap::fromImage(image), m_prefs.GetEnableTile() != 0);
}

TableBackground BackgroundChooser::FromLibraryPicture(int n) {
    return TableBackground::Picture(m_pictures.BackgroundImage(n, 0), m_prefs.GetEnableTile() != 0);
}

TableBackground BackgroundChooser::Stored() {
    m_problem.clear();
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

QString BackgroundChooser::ProblemToTell() {
    if (m_problem.isEmpty() || m_told.contains(m_problem)) {
        return QString();
    }
    m_told.insert(m_problem);
    return m_problem;
}

double BackgroundChooser::Draw() {
    m_random.Reseed(static_cast<double>(QDateTime::currentMSecsSinceEpoch()));
    return static_cast<double>(m_random.Next());
}

TableBackground BackgroundChooser::Random() {
    m_problem.clear();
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
        const QStringList files = folder.entryList(QDir::Files, QDir::Name);
        if (files.isEmpty()) {
            return Stored();
        }
        return FromScheme(folder.filePath(files.at(Pick(static_cast<int>(files.size()), r, 0))));
    }
    case 4: {
        const QStringList list = m_lists.GetLIST(0).mid(1);
        if (list.isEmpty()) {
            return Stored();
        }
        return FromFile(list.at(Pick(static_cast<int>(list.size()), r, 0)));
    }
    case 5: {
        const QDir folder = QFileInfo(m_prefs.GetImageFolderFile()).absoluteDir();
        const QStringList files = PictureFiles(folder.path());
        if (files.isEmpty()) {
            return Stored();
        }
        return FromFile(folder.filePath(files.at(Pick(static_cast<int>(files.size()), r, 0))));
    }
    default:
        return Stored();
    }
}
