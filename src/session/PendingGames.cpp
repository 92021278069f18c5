/*
 * Puts the game on the table into the pending list and deletes files from that list. Both
 * operations rebuild the menu once the folder may have changed, and report through Tell, which
 * stays silent without prompts. MoveToPending has the session write the file first and gives up
 * the table only when that succeeded.
 */
#include "session/PendingGames.h"

#include "platform/Outside.h"
#include "platform/Prompts.h"
#include "rules/Catalogue.h"
#include "session/GamePlay.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

PendingGames::PendingGames(const cData& data, DataFolders& folders, cGamePlay& play, Prompts* prompts,
                           SoundEvents* sounds)
    : m_data(data), m_play(play), m_prompts(prompts), m_sounds(sounds), m_menus(data, folders) {}

void PendingGames::Tell(const QString& text, bool information) const {
    if (m_prompts) {
        m_prompts->Message(text, information ? PromptIcon::Information : PromptIcon::Exclamation,
                           PromptButtons::Ok, m_data.ProdName());
    }
}

QString PendingGames::MoveToPending() {
    if (m_play.IsPending()) {
        Tell(QStringLiteral(
                 "This game is already in Pending List. Once added, the game will remain in Pending "
                 "List till you finish it or delete it."),
             true);
        return {};
    }
    if (m_play.Game_Status() != GameStatus::Playing) {
        return {};
    }
    const QString path =
        NextPendingFile(m_menus.Folder(), m_play.GameName(), m_play.GameNo().Display(), m_data.IncExt());
    // Quiet, because the message below tells the failure with the path and reason; otherwise the
    // player would be told twice.
    const bool saved = m_play.SaveGame(path, cGamePlay::SaveNotice::Quiet);
    m_menus.BuildPendingMenu();
    if (!saved) {
        Tell(QStringLiteral("The game could not be moved to the pending list; it stays on the table.\n\n"
                            "Silkrow could not write \"%1\".\n\n%2")
                 .arg(QDir::toNativeSeparators(path), m_play.SaveFailure()),
             false);
        return {};
    }
    // A failed save has returned by now, so the table is cleared only when the file holds the
    // game. EndGame is not used here because it would record the game as not won.
    m_play.ClearArea();
    if (m_sounds) {
        m_sounds->PlayEvent(QStringLiteral("AddPend"));
    }
    return path;
}

bool PendingGames::DeletePending(const QString& file) {
    // A file that is already gone counts as deleted: remove fails, but nothing exists at the path,
    // so no message appears and the rebuilt menu can drop its entry.
    const bool deleted = QFile::remove(file) || !QFileInfo::exists(file);
    if (!deleted) {
        Tell(QStringLiteral("Silkrow could not delete the pending game %1.")
                 .arg(QDir::toNativeSeparators(file)),
             false);
    }
    m_menus.BuildPendingMenu();
    return deleted;
}
