#pragma once

#include "platform/SpecialFolders.h"

#include <QString>

class cData;
class PictureLibraryInfo;
class Prompts;
class Settings;

// The folder side of the product's data: the application-data tree (favorites, colour schemes,
// pending games, the unfinished-game file) and the documents tree (saved games, automatic saves,
// the default custom picture). Every getter builds its path afresh and creates whatever folder is
// missing on the way, so a player who deletes a folder gets it back the next time it is needed.
//
// Paths use '/' between levels whatever the platform; Qt accepts them everywhere.
class DataFolders {
public:
    DataFolders(const cData& data, SpecialFolders folders, Settings& settings, Prompts* prompts = nullptr);

    // The library that supplies the default custom picture; without one that file is not written.
    void SetPictureLibrary(const PictureLibraryInfo* library) { m_library = library; }

    QString AppDir();         // <AppData>/Kav Technologies/<product>
    QString FavFolder();      // AppDir/Favorites
    QString SchemeFolder();   // AppDir/Color Schemes
    QString PendingFolder();  // AppDir/Pending List
    QString UnFinFile();      // AppDir/Unfin.qx0 (the file itself is not created)
    QString GamesFolder();    // <Documents>/My Games/<product>
    QString SavedFolder();    // the same folder as GamesFolder
    QString AutoSaveFolder(); // GamesFolder/AutoSave Files
    QString ProgramFolder() const { return m_folders.program; }
    QString DocumentsFolder() const { return m_folders.documents; }
    const SpecialFolders& Special() const { return m_folders; }

    // SchemeFolder/Default Color Scheme; made by CreateDefaultSchemeFile.
    QString DefaultSchemeFile();
    // Writes the default scheme when the file is missing; an existing file is left alone. False
    // when the file is missing and could not be written.
    bool CreateDefaultSchemeFile();
    // GamesFolder/CustomImage.bmp, written from the picture library's default picture when missing.
    QString DefaultCustImageFile();

    // The folder the open, save and export dialogs start in: the stored one while it exists,
    // otherwise the saved-games folder, which is then stored in its place.
    QString GetSaveInitDir();
    bool SetSaveInitDir(const QString& folder);

private:
    QString Ensure(const QString& path);
    void ReportFile(const QString& reason);

    const cData& m_data;
    SpecialFolders m_folders;
    Settings& m_settings;
    Prompts* m_prompts;
    const PictureLibraryInfo* m_library = nullptr;
    bool m_reportedFolder = false;
    bool m_reportedFile = false;
};
