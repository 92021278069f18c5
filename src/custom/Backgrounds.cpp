/*
 * Moves the background settings between Preferences and a BackgroundChoice, sorts numbered items
 * into named groups, and looks after the pictures and scheme files a player can choose from.
 * Loading also reads the scheme file, and storing writes it back only if that reading succeeded.
 * Custom pictures live in a shared list: adding one goes through CheckPictureFile first, and
 * CustomImages makes sure that the default picture is listed. Problems come back as text, an empty
 * string meaning success.
 */
#include "custom/Backgrounds.h"

#include "platform/Prompts.h"
#include "storage/DataFolders.h"
#include "storage/Lists.h"
#include "storage/Preferences.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace {

// The custom pictures are named list 0.
constexpr int32_t kCustomImages = 0;
// A background is shown at its own size; a picture far larger than any screen is not one.
constexpr qint64 kLargestPicture = 64LL * 1024 * 1024;

QString Shown(const QString& path) {
    return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
}

} // namespace

QStringList BackgroundTabCaptions() {
    return {QStringLiteral("Textures"),      QStringLiteral("Colors"),
            QStringLiteral("Pictures"),      QStringLiteral("Color Schemes"),
            QStringLiteral("Custom Images"), QStringLiteral("Image Folders")};
}

QStringList TimerChoices() {
    return {QStringLiteral("None"),     QStringLiteral("5 Seconds"), QStringLiteral("15 Seconds"),
            QStringLiteral("1 Minute"), QStringLiteral("Game"),      QStringLiteral("Session")};
}

BackgroundChoice LoadBackgroundChoice(Preferences& preferences) {
    BackgroundChoice choice;
    choice.backIndex = preferences.GetBackIndex();
    choice.textureIndex = preferences.GetTextureIndex();
    choice.colorIndex = preferences.GetColorIndex();
    choice.fadeIndex = preferences.GetFadeIndex();
    choice.imageIndex = preferences.GetImageIndex();
    choice.enableTile = preferences.GetEnableTile();
    choice.wpTimerValue = preferences.GetWPTimerValue();
    choice.schemeFile = preferences.GetSchemeFile();
    const SchemeReadResult scheme = ReadSchemeFile(choice.schemeFile);
    // When the file cannot be read, the scheme keeps its default colors and this flag stops
    // StoreBackgroundChoice from writing them over the file.
    choice.schemeUsable = scheme.colors.has_value();
    if (scheme.colors) {
        choice.scheme = *scheme.colors;
    }
    choice.custImageFile = preferences.GetCustImageFile();
    choice.imageFolderFile = preferences.GetImageFolderFile();
    return choice;
}

bool StoreBackgroundChoice(Preferences& preferences, DataFolders& folders, const BackgroundChoice& choice,
                           Prompts* prompts) {
    bool ok = preferences.SetBackIndex(choice.backIndex);
    // The setter stands before "&& ok" here and below so that it runs even after an earlier
    // failure; the other way round, one failure would skip all later settings.
    ok = preferences.SetEnableTile(choice.enableTile) && ok;
    ok = preferences.SetTextureIndex(choice.textureIndex) && ok;
    ok = preferences.SetColorIndex(choice.colorIndex) && ok;
    ok = preferences.SetFadeIndex(choice.fadeIndex) && ok;
    ok = preferences.SetImageIndex(choice.imageIndex) && ok;
    if (choice.schemeUsable && !choice.schemeFile.isEmpty()) {
        const QString name = QFileInfo(choice.schemeFile).fileName();
        FileWriteResult written;
        // Only a file inside the scheme folder is written; any other path is reported like a
        // failed write and left untouched.
        if (!LiesInFolder(choice.schemeFile, folders.SchemeFolder())) {
            written = {false, QStringLiteral("it does not lie in the color schemes folder")};
        } else {
            written = WriteSchemeFile(choice.schemeFile, choice.scheme);
        }
        // The preference follows the file: if the write fails, the setting keeps naming the scheme
        // it named before.
        if (written.ok) {
            ok = preferences.SetSchemeFile(choice.schemeFile) && ok;
        } else {
            ok = false;
            // Without prompts the failure shows only in the return value.
            if (prompts) {
                prompts->Message(QStringLiteral("The color scheme \"%1\" could not be saved: %2.")
                                     .arg(name, written.reason),
                                 PromptIcon::Exclamation, PromptButtons::Ok, QStringLiteral("Color Schemes"));
            }
        }
    }
    ok = preferences.SetCustImageFile(choice.custImageFile) && ok;
    ok = preferences.SetImageFolderFile(choice.imageFolderFile) && ok;
    ok = preferences.SetWPTimerValue(choice.wpTimerValue) && ok;
    return ok;
}

std::vector<ItemGroup> GroupItems(int count, const std::function<int(int)>& groupOf,
                                  const QStringList& groupNames) {
    // The first entry holds the number of groups as text and the names follow from index 1. With
    // {"2", "Wood", "Stone"} and items 1 to 3 in groups 1, 2, 1, the result is Wood with items 1
    // and 3, captioned "Wood 1" and "Wood 2", then Stone with item 2, captioned "Stone 1". Text
    // that is no number counts as 0 and gives no groups.
    const int groups = groupNames.isEmpty() ? 0 : groupNames.constFirst().toInt();
    std::vector<ItemGroup> result;
    // The second condition guards against a count larger than the names that follow it.
    for (int g = 1; g <= groups && g < groupNames.size(); ++g) {
        ItemGroup group;
        group.name = groupNames.at(g);
        for (int n = 1; n <= count; ++n) {
            if (groupOf(n) == g) {
                group.items.push_back(n);
                // The item is already in the list, so its size numbers the captions from 1 within
                // each group.
                group.captions.append(group.name + QLatin1Char(' ') + QString::number(group.items.size()));
            }
        }
        // Empty groups are dropped, so a position in the result need not match the group's number.
        if (!group.items.empty()) {
            result.push_back(std::move(group));
        }
    }
    return result;
}

QStringList SchemeFiles(const QString& folder) {
    // Gives bare file names without the folder; a folder that does not exist gives an empty list.
    return QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QStringList PicturePatterns() {
    return {QStringLiteral("*.bmp"), QStringLiteral("*.gif"), QStringLiteral("*.jpg"),
            QStringLiteral("*.jpeg")};
}

QStringList PictureFiles(const QString& folder) {
    QDir dir(folder);
    dir.setNameFilters(PicturePatterns());
    // Without QDir::CaseSensitive the patterns match "PHOTO.JPG" as well.
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    return dir.entryList();
}

// Returns the reason a file is unusable, or an empty string. The picture is assigned only on
// success, and may be null when only the check is wanted.
QString CheckPictureFile(const QString& path, QImage* picture, QSize fit) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return QStringLiteral("the file does not exist");
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    if (!reader.canRead()) {
        return QStringLiteral("it is not a picture the program can read");
    }
    const QSize size = reader.size();
    // The size is asked for before decoding, so an oversized picture is refused without its pixels
    // being loaded. Widening to 64 bits first keeps the product from overflowing. 8192 x 8192 is
    // exactly the limit and passes; 8193 x 8192 does not. A format that cannot tell its size
    // beforehand skips this test and the scaling.
    if (size.isValid() && static_cast<qint64>(size.width()) * size.height() > kLargestPicture) {
        return QStringLiteral("it is far too large (%1 x %2 pixels)").arg(size.width()).arg(size.height());
    }
    if (fit.isValid() && size.isValid() && (size.width() > fit.width() || size.height() > fit.height())) {
        // Only shrinks, keeping the proportions: 4000 x 3000 with a fit of 800 x 800 is read as
        // 800 x 600.
        reader.setScaledSize(size.scaled(fit, Qt::KeepAspectRatio));
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        return QStringLiteral("the picture is damaged (%1)").arg(reader.errorString());
    }
    if (picture) {
        *picture = image;
    }
    return QString();
}

QStringList CustomImages(cFunc& lists, DataFolders& folders) {
    const QString fallback = folders.DefaultCustImageFile();
    // Asked on each call, so the default returns to the list if it has gone missing.
    if (!lists.IsExists(kCustomImages, fallback)) {
        lists.AddtoLIST(kCustomImages, fallback);
    }
    QStringList shown;
    // The first element is skipped and the rest are taken as paths. A path whose file is gone is
    // left out of the result but stays in the list, so it shows again once the file is back.
    for (const QString& path : lists.GetLIST(kCustomImages).mid(1)) {
        if (QFileInfo(path).isFile()) {
            shown.append(path);
        }
    }
    return shown;
}

QString AddCustomImage(cFunc& lists, DataFolders& folders, const QString& path) {
    const QString problem = CheckPictureFile(path);
    if (!problem.isEmpty()) {
        return QStringLiteral("The picture %1 cannot be used: %2.").arg(Shown(path), problem);
    }
    // Called for its side effect: the default picture gets its place in the list before the new
    // one is added.
    CustomImages(lists, folders);
    // A picture already listed counts as success and is not added twice.
    if (lists.IsExists(kCustomImages, path)) {
        return QString();
    }
    if (!lists.AddtoLIST(kCustomImages, path)) {
        return QStringLiteral("The list of custom pictures is full: remove a picture before adding another.");
    }
    return QString();
}

bool RemoveCustomImage(cFunc& lists, DataFolders& folders, const QString& path) {
    // Compared as files rather than as text, so another spelling of the default picture's path is
    // recognized too. The default is never removed.
    if (QFileInfo(path) == QFileInfo(folders.DefaultCustImageFile())) {
        return false;
    }
    lists.RemoveListItem(kCustomImages, path);
    // True means that the path was not the default, not that it was found in the list.
    return true;
}
