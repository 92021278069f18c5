/*
 * Moves games between the table and files the player picks, through the prompts and data folders a
 * SessionWindows carries. Opening and saving share one remembered start folder, read before each
 * dialog and stored once a usable path is chosen. Reading and writing the game is left to
 * cGamePlay, so the code here settles only the path. A missing Prompts counts as a cancelled
 * dialog.
 */
#include "session/ui/GameFileDialogs.h"

#include "platform/Outside.h"
#include "platform/Prompts.h"
#include "rules/Catalogue.h"
#include "select/GameFiles.h"
#include "session/AutoSaves.h"
#include "session/GamePlay.h"
#include "session/ui/SessionWindows.h"
#include "storage/DataFolders.h"
#include "storage/RecentMenus.h"

#include <QDir>
#include <QFileInfo>

// Without a sound player the event is dropped, so windows can call this unconditionally.
void SessionWindows::PlaySound(const QString& event) const {
    if (sounds) {
        sounds->PlayEvent(event);
    }
}

QStringList ListSavedGames(DataFolders& folders, const cData& data) {
    return GameFiles::List(folders.SavedFolder(), {data.IncExt(), data.FinExt()});
}

bool OpenGameDialog(const SessionWindows& context) {
    if (!context.prompts) {
        return false;
    }
    const cData& data = context.data;
    FileDialogRequest request;
    request.title = QStringLiteral("Open");
    // Caption and pattern alternate, parted by bars: an extension of ".abc" gives "(*.abc)|*.abc".
    // The unfinished kind comes first.
    request.filter = data.ProdName() + QStringLiteral(" InComplete Game (*") + data.IncExt() +
                     QStringLiteral(")|*") + data.IncExt() + QLatin1Char('|') + data.ProdName() +
                     QStringLiteral(" Finished Game (*") + data.FinExt() + QStringLiteral(")|*") +
                     data.FinExt();
    request.startFolder = context.folders.GetSaveInitDir();
    const QString path = context.prompts->OpenFile(request);
    // A cancelled dialog gives an empty path, and a typed name may match no file. Both leave
    // before the start folder is changed.
    const QFileInfo chosen(path);
    if (path.isEmpty() || !chosen.isFile()) {
        return false;
    }
    // Stored before the file is played, so the next dialog starts here even when the session
    // refuses the file.
    context.folders.SetSaveInitDir(chosen.absolutePath());
    // The session enters the file in the recently opened list once it has opened it, so a file it
    // refuses is not offered again.
    return context.play.PlayFile(chosen.filePath(), true);
}

bool SaveGameDialog(const SessionWindows& context, const QString& ext) {
    cGamePlay& play = context.play;
    if (!context.prompts || play.GameName().isEmpty() || play.Game_Status() == GameStatus::None) {
        return false;
    }
    // This picks only the caption of the filter; any extension other than the unfinished one is
    // labelled finished.
    const bool incomplete = ext.compare(context.data.IncExt(), Qt::CaseInsensitive) == 0;
    FileDialogRequest request;
    request.title = QStringLiteral("Save As");
    request.filter =
        (incomplete ? QStringLiteral(" InComplete Game (*") : QStringLiteral(" Finished Game (*")) + ext +
        QStringLiteral(")|*") + ext;
    request.defaultExtension = ext;
    request.fileName = play.GameName() + QLatin1Char('-') + play.GameNo().Display() + ext;
    request.startFolder = context.folders.GetSaveInitDir();
    request.confirmOverwrite = true;
    QString path = context.prompts->SaveFile(request);
    if (path.isEmpty()) {
        return false;
    }
    // A name typed without the game file's extension (none, or another) gets it, so that the file
    // shows in the Open dialog and can be opened again.
    // The dialog asked before replacing the name it gave, not the one made here.
    if (!path.endsWith(ext, Qt::CaseInsensitive)) {
        // The extension is appended, never swapped: with ".abc", "deal.txt" becomes
        // "deal.txt.abc". That is a name the dialog never asked about, hence the second question.
        path += ext;
        if (QFileInfo(path).isFile() &&
            context.prompts->Message(QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                         .arg(QFileInfo(path).fileName()),
                                     PromptIcon::Exclamation, PromptButtons::YesNo,
                                     request.title) != PromptAnswer::Yes) {
            return false;
        }
    }
    // Built after the extension is settled, so the checks see the final name. The missing folder
    // is tested first and is the reason given.
    const QFileInfo chosen(path);
    const QString refused = !chosen.absoluteDir().exists()
                                ? QStringLiteral("The folder \"%1\" does not exist.")
                                      .arg(QDir::toNativeSeparators(chosen.absolutePath()))
                            : chosen.isDir() ? QStringLiteral("A folder of that name is there.")
                                             : QString();
    if (!refused.isEmpty()) {
        context.prompts->Message(QStringLiteral("Silkrow could not save the game to \"%1\".\n\n%2\n\nThe "
                                                "game goes on; choose another name or folder to save it.")
                                     .arg(QDir::toNativeSeparators(chosen.absoluteFilePath()), refused),
                                 PromptIcon::Exclamation, PromptButtons::Ok, context.data.ProdName());
        return false;
    }
    // The folder is remembered even if the write then fails, but the recent list gets the file
    // only after a successful save.
    context.folders.SetSaveInitDir(chosen.absolutePath());
    if (!play.SaveGame(chosen.filePath())) {
        return false;
    }
    context.recent.AddRecent(RecentList::Saved, chosen.filePath());
    return true;
}

// Without prompts the answer is the empty text of a cancelled choice, so callers need one test for
// both.
QString PickFolder(Prompts* prompts, const QString& title, const QString& start) {
    if (!prompts) {
        return QString();
    }
    return prompts->ChooseFolder(title, start, QString());
}
