#pragma once

#include "session/SessionInterfaces.h"

#include <QString>
#include <QStringList>

class DataFolders;
class Preferences;
class Prompts;
class cData;
class cGamePlay;

// A game file's name as the lists show it: the name without its four-character extension.
QString DisplayName(const QString& path);

// Every ended game is saved into the automatic-save folder: a won game as finished, any other
// game that ends unwon as incomplete. The player's "Enable Incomplete AutoSave" and "Enable
// Finished AutoSave" options turn each kind off.
class AutoSaves : public AutoSaver {
public:
    AutoSaves(const cData& data, DataFolders& folders, Preferences& preferences, cGamePlay& play,
              Prompts* prompts = nullptr);

    // Saves the game on the table under the first free name "<game>-<number>[-(i)]<ext>". Nothing
    // is written when no game is on the table or the player turned this kind off.
    void AutoSaveGame(bool finished) override;
    // The path of the file written last; empty when the last call wrote nothing.
    const QString& LastSaved() const { return m_lastSaved; }
    // The name the next automatic save of this kind would take.
    QString NextAutoSaveName(bool finished);

    QStringList ListAutoSaves(bool finished);
    // Asks, then deletes every automatic save of one kind. True when the player said yes (a file
    // that could not be deleted is then named in a message).
    bool EmptyAutoSaves(bool finished);

    QString Extension(bool finished) const;

private:
    const cData& m_data;
    DataFolders& m_folders;
    Preferences& m_prefs;
    cGamePlay& m_play;
    Prompts* m_prompts;
    QString m_lastSaved;
};
