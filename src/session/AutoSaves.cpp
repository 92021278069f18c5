/*
 * Writes the game on the table to the automatic-save folder and lists or empties that folder. The
 * `finished` flag selects the extension, and with it which files are listed or deleted and which
 * preference applies. AutoSaveGame picks a free name, lets the game write itself there and
 * remembers the path only if that worked.
 */
#include "session/AutoSaves.h"

#include "platform/Prompts.h"
#include "rules/Catalogue.h"
#include "select/GameFiles.h"
#include "session/GamePlay.h"
#include "storage/DataFolders.h"
#include "storage/Preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Cuts the last four characters: "Abc-12.xyz" has ten, so the first six remain, "Abc-12". A
// shorter name comes back whole, since left() takes a negative length as the full string.
QString DisplayName(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return name.left(name.size() - 4);
}

AutoSaves::AutoSaves(const cData& data, DataFolders& folders, Preferences& preferences, cGamePlay& play,
                     Prompts* prompts)
    : m_data(data), m_folders(folders), m_prefs(preferences), m_play(play), m_prompts(prompts) {}

QString AutoSaves::Extension(bool finished) const {
    return finished ? m_data.FinExt() : m_data.IncExt();
}

QString AutoSaves::NextAutoSaveName(bool finished) {
    const QDir folder(m_folders.AutoSaveFolder());
    const QString stem = m_play.GameName() + QLatin1Char('-') + m_play.GameNo().Display();
    const QString ext = Extension(finished);
    QString path = folder.filePath(stem + ext);
    // With "G-5" and "G-5-(1)" already on disk under this extension, the loop stops at "G-5-(2)".
    for (int i = 1; QFileInfo::exists(path); ++i) {
        path = folder.filePath(stem + QStringLiteral("-(%1)").arg(i) + ext);
    }
    return path;
}

void AutoSaves::AutoSaveGame(bool finished) {
    // Cleared before the checks, so each early return leaves LastSaved empty.
    m_lastSaved.clear();
    if (m_play.GameName().isEmpty() || m_play.Game_Status() == GameStatus::None) {
        return;
    }
    if ((finished ? m_prefs.GetEnableFin() : m_prefs.GetEnableInc()) == 0) {
        return;
    }
    const QString path = NextAutoSaveName(finished);
    // The session tells the player when the file cannot be written, once while the saves keep failing.
    if (m_play.SaveGame(path, cGamePlay::SaveNotice::TellOnce)) {
        m_lastSaved = path;
    }
}

QStringList AutoSaves::ListAutoSaves(bool finished) {
    return GameFiles::List(m_folders.AutoSaveFolder(), {Extension(finished)});
}

bool AutoSaves::EmptyAutoSaves(bool finished) {
    // Without prompts nobody can confirm, so nothing is deleted.
    if (!m_prompts || m_prompts->Message(QStringLiteral("Are you sure you want to delete all Games ?"),
                                         PromptIcon::Critical, PromptButtons::YesNo,
                                         m_data.ProdName()) != PromptAnswer::Yes) {
        return false;
    }
    QStringList kept;
    for (const QString& path : ListAutoSaves(finished)) {
        // remove also fails for a file that is already gone; a file counts as kept just when it
        // still exists.
        if (!QFile::remove(path) && QFileInfo::exists(path)) {
            kept.append(QDir::toNativeSeparators(path));
        }
    }
    if (!kept.isEmpty()) {
        m_prompts->Message(QStringLiteral("These games could not be deleted:\n\n") +
                               kept.join(QLatin1Char('\n')),
                           PromptIcon::Exclamation, PromptButtons::Ok, m_data.ProdName());
    }
    return true;
}
