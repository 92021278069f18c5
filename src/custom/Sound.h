#pragma once

#include "platform/Outside.h"

#include <QString>
#include <QStringList>

class DataFolders;
class Preferences;
class SoundPlayer;

// The sound events. Every event has a tag, and every tag may have a wave file of the player's own
// (the "Sounds" settings) or, for six of them, a file of ours beside the program. Playing starts
// the file and returns at once; when another sound is still playing the new one is dropped, and a
// file that is missing or cannot be played makes no sound and no message.
class cSound : public SoundEvents {
public:
    cSound(Preferences& preferences, const DataFolders& folders, SoundPlayer& player);

    // One operation per event.
    void SelectDialog() { Play(QStringLiteral("Select")); }
    void StartGame() { Play(QStringLiteral("Start")); }
    void MoveCard() { Play(QStringLiteral("Move")); }
    void Undo() { Play(QStringLiteral("Undo")); }
    void Redo() { Play(QStringLiteral("Redo")); }
    void AutoPlay() { Play(QStringLiteral("AutoPlay")); }
    void PauseGame() { Play(QStringLiteral("Pause")); }
    void CloseGame() { Play(QStringLiteral("Close")); }
    void Win() { Play(QStringLiteral("Win")); }
    void AddFav() { Play(QStringLiteral("AddFav")); }
    void OrgFav() { Play(QStringLiteral("OrgFav")); }
    void AddPend() { Play(QStringLiteral("AddPend")); }
    void OrgPend() { Play(QStringLiteral("OrgPend")); }
    void GameStat() { Play(QStringLiteral("GameStat")); }
    void SessionStat() { Play(QStringLiteral("SessionStat")); }
    void HighScore() { Play(QStringLiteral("HighScore")); }
    void LogStat() { Play(QStringLiteral("LogStat")); }
    void Toolbar() { Play(QStringLiteral("Toolbar")); }
    void Sounds() { Play(QStringLiteral("Sounds")); }
    void Animation() { Play(QStringLiteral("Animation")); }
    void Background() { Play(QStringLiteral("Background")); }
    void Deck() { Play(QStringLiteral("Deck")); }
    void Players() { Play(QStringLiteral("Players")); }
    void AutoSave() { Play(QStringLiteral("AutoSave")); }
    void Hot() { Play(QStringLiteral("Hot")); }
    void History() { Play(QStringLiteral("History")); }
    void Options() { Play(QStringLiteral("Options")); }
    void Rules() { Play(QStringLiteral("Rules")); }
    void Contents() { Play(QStringLiteral("Contents")); }
    void About() { Play(QStringLiteral("About")); }

    // The parts of the program below the sounds name an event by its operation ("StartGame",
    // "MoveCard", "Rules"); a tag ("Start", "Move") is understood too. An unknown name is silent.
    void PlayEvent(const QString& event) override;

    // The wave file of a tag: the stored path (empty for none), or its default when nothing is
    // stored.
    QString GetSound(const QString& mTag);
    // Stores the path of a tag; the empty text silences it, default or not.
    void SetSound(const QString& mTag, const QString& mVal);
    // A file of the program folder.
    QString GetDefault(const QString& mWav) const;
    // Gets the sound of every tag that has one ready, so that no event waits for its file.
    void PreloadAll();

    // The thirty tags in the order of their operations.
    static QStringList Tags();
    // The tag an operation (or a tag) names; empty when it names none.
    static QString TagOf(const QString& event);

private:
    void Play(const QString& tag);

    Preferences& m_prefs;
    const DataFolders& m_folders;
    SoundPlayer& m_player;
};
