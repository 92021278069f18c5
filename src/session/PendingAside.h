#pragma once

#include <QString>

class DataFolders;

// The file of a pending game while the game is played: it waits in "Pending List/In Play", where
// the list does not look, until the game is written back or won, so that nothing is lost if the
// program stops on the way.
class PendingAside {
public:
    explicit PendingAside(DataFolders& folders) : m_folders(folders) {}

    QString Folder() const;
    // Moves a pending file aside; where it now waits, or an empty text when it could not be moved
    // (it then stays where it was).
    QString SetAside(const QString& file) const;
    // Puts back into the list every file a run that did not end normally left aside, keeping both
    // files when one of the same name came into the list meanwhile. True when any came back.
    bool RestoreAll() const;

private:
    DataFolders& m_folders;
};
