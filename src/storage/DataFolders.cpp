/*
 * Builds the paths of the application-data and documents trees and makes the folders as they are
 * asked for. Larger paths are joined from smaller getters, so asking for one also restores the
 * folders above it. Ensure hands its path back even when the folder could not be made, so a
 * returned path is no proof that the folder exists. Failures are told to the player at most once
 * per object for folders and once for files, through two flags that are not reset here.
 */
#include "storage/DataFolders.h"

#include "platform/AtomicFile.h"
#include "platform/Prompts.h"
#include "rules/Catalogue.h"
#include "storage/PictureLibraryInfo.h"
#include "storage/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>

namespace {

QString Join(const QString& folder, const QString& name) {
    return folder + QLatin1Char('/') + name;
}

QString Shown(const QString& path) {
    return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
}

// The default colour scheme, each value framed by one blank on either side.
constexpr char kDefaultScheme[] = " 0  128  0  128  0  0 \r\n";

} // namespace

DataFolders::DataFolders(const cData& data, SpecialFolders folders, Settings& settings, Prompts* prompts)
    : m_data(data), m_folders(std::move(folders)), m_settings(settings), m_prompts(prompts) {}

QString DataFolders::Ensure(const QString& path) {
    // mkpath makes the missing parents too. isDir is false for a plain file of that name, so such
    // a path goes on to the report.
    if (QFileInfo(path).isDir() || QDir().mkpath(path)) {
        return path;
    }
    if (!m_reportedFolder) {
        m_reportedFolder = true;
        if (m_prompts) {
            QString why = QStringLiteral("it could not be created there");
            // Climbs from the path towards the root in search of a file that blocks it. For /a/b/c
            // where b is a file, c does not exist, b exists without being a folder, and b is named
            // in the message.
            for (QFileInfo level(path); !level.isRoot() && level.filePath() != level.absolutePath();
                 level = QFileInfo(level.absolutePath())) {
                if (level.exists() && !level.isDir()) {
                    why = QStringLiteral("the file %1 is in the way").arg(Shown(level.filePath()));
                    break;
                }
            }
            m_prompts->Message(QStringLiteral("Silkrow could not make the folder %1: %2.\n\nGames and lists "
                                              "kept there cannot be saved until this is put right.")
                                   .arg(Shown(path), why),
                               PromptIcon::Exclamation, PromptButtons::Ok, m_data.ProdName());
        }
    }
    return path;
}

// The reason is a clause without a full stop, since one is added here. The scheme and the picture
// share the flag, so a failure of one keeps a later failure of the other quiet.
void DataFolders::ReportFile(const QString& reason) {
    if (m_reportedFile) {
        return;
    }
    m_reportedFile = true;
    if (m_prompts) {
        m_prompts->Message(QStringLiteral("Silkrow could not save a file: ") + reason + QLatin1Char('.'),
                           PromptIcon::Exclamation, PromptButtons::Ok, m_data.ProdName());
    }
}

QString DataFolders::AppDir() {
    return Ensure(Join(Join(m_folders.appData, QLatin1String(kMakerName)), m_data.ProdName()));
}

QString DataFolders::FavFolder() {
    return Ensure(Join(AppDir(), QStringLiteral("Favorites")));
}

QString DataFolders::SchemeFolder() {
    return Ensure(Join(AppDir(), QStringLiteral("Color Schemes")));
}

QString DataFolders::PendingFolder() {
    return Ensure(Join(AppDir(), QStringLiteral("Pending List")));
}

QString DataFolders::UnFinFile() {
    return Join(AppDir(), QStringLiteral("Unfin") + m_data.IncExt());
}

QString DataFolders::GamesFolder() {
    return Ensure(Join(Join(m_folders.documents, QStringLiteral("My Games")), m_data.ProdName()));
}

QString DataFolders::SavedFolder() {
    return GamesFolder();
}

QString DataFolders::AutoSaveFolder() {
    return Ensure(Join(GamesFolder(), QStringLiteral("AutoSave Files")));
}

QString DataFolders::DefaultSchemeFile() {
    return Join(SchemeFolder(), QStringLiteral("Default Color Scheme"));
}

bool DataFolders::CreateDefaultSchemeFile() {
    const QString path = DefaultSchemeFile();
    if (QFileInfo::exists(path)) {
        return true;
    }
    const FileWriteResult result = WriteFileAtomically(path, QByteArray(kDefaultScheme));
    if (!result.ok) {
        ReportFile(result.reason);
    }
    return result.ok;
}

// The path comes back on every way out, also when there is no library, its picture is null or the
// write failed, so a caller has to test for the file itself.
QString DataFolders::DefaultCustImageFile() {
    const QString path = Join(GamesFolder(), QStringLiteral("CustomImage.bmp"));
    if (!m_library || QFileInfo::exists(path)) {
        return path;
    }
    const QImage picture = m_library->DefaultCustomImage();
    if (picture.isNull()) {
        ReportFile(QStringLiteral("the picture library has no default picture for %1").arg(Shown(path)));
        return path;
    }
    const FileWriteResult result =
        WriteFileAtomically(path, [&picture](QIODevice& device) { return picture.save(&device, "BMP"); });
    if (!result.ok) {
        ReportFile(result.reason);
    }
    return path;
}

QString DataFolders::GetSaveInitDir() {
    const QString saved = SavedFolder();
    const QString stored =
        m_settings.GetSettingText(QStringLiteral("General"), QStringLiteral("SaveInitDir"), saved);
    // A stored folder that has gone is replaced in the settings too, so it is not taken up again
    // if it reappears later.
    if (!stored.isEmpty() && QFileInfo(stored).isDir()) {
        return stored;
    }
    m_settings.SaveSettingText(QStringLiteral("General"), QStringLiteral("SaveInitDir"), saved);
    return saved;
}

// Stores the folder unchecked; GetSaveInitDir tests it when it is read back.
bool DataFolders::SetSaveInitDir(const QString& folder) {
    return m_settings.SaveSettingText(QStringLiteral("General"), QStringLiteral("SaveInitDir"), folder);
}
