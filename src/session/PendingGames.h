#pragma once

#include "session/SessionInterfaces.h"
#include "storage/PendingFiles.h"

class DataFolders;
class Prompts;
class SoundEvents;
class cData;
class cGamePlay;

// The pending list as the game in play sees it: a game is put aside unfinished into the list, to
// be continued later from its menu or from the Pending List Manager. While it is played it is off
// the list (the session keeps its file aside); it comes back when it ends unwon and leaves for
// good when it is won.
class PendingGames : public PendingMenu {
public:
    PendingGames(const cData& data, DataFolders& folders, cGamePlay& play, Prompts* prompts = nullptr,
                 SoundEvents* sounds = nullptr);

    PendingMenus& Menus() { return m_menus; }
    QList<PendingEntry> Entries() { return m_menus.Entries(); }

    // "Move to Pending List": the game in play is saved as a new pending file and ends, without a
    // score, a session record or an automatic save. A game that came from the list is refused with
    // a message. The file written; empty when nothing was moved (a failed save leaves the game on
    // the table, the player told).
    QString MoveToPending();
    // Deletes a pending file and rebuilds the menu; false, the player told, when it stays.
    bool DeletePending(const QString& file);

    void MarkNowPlaying(const QString& file) override { m_menus.MarkNowPlaying(file); }
    void RebuildPendingMenu() override { m_menus.BuildPendingMenu(); }

private:
    void Tell(const QString& text, bool information) const;

    const cData& m_data;
    cGamePlay& m_play;
    Prompts* m_prompts;
    SoundEvents* m_sounds;
    PendingMenus m_menus;
};
