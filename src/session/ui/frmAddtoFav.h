#pragma once

#include "session/ui/SessionWindows.h"

#include <QDialog>
#include <memory>

class FavoriteGames;
class QTreeWidgetItem;
namespace Ui {
class frmAddtoFav;
}

// The "Add to Favorites" window: the game on the table is added under a name of the player's
// choosing, into the favorites folder or one of its subfolders; a new folder can be made on the way.
class frmAddtoFav : public QDialog {
    Q_OBJECT
public:
    // Item data of a folder node: the folder's full path.
    static constexpr int KeyRole = Qt::UserRole;

    frmAddtoFav(const SessionWindows& context, FavoriteGames& favorites, QWidget* parent = nullptr);
    ~frmAddtoFav() override;

    // The root and one node per subfolder, the root selected; the favorites menu is rebuilt too.
    void FillTree();
    // Asks for a folder name and makes the folder in the root.
    void NewFolder();
    // Adds the game under the typed name to the selected folder and closes, or says why not and
    // stays open.
    void Ok();

    // The folder of the selected node; the root when nothing is selected.
    QString SelectedFolder() const;
    // Where the favorite was written, once it was.
    const QString& Added() const { return m_added; }

private:
    SessionWindows m_context;
    FavoriteGames& m_favorites;
    std::unique_ptr<Ui::frmAddtoFav> m_ui;
    QString m_added;
};

// "Add to Favorites", modal over `parent`; the path of the favorite added, or an empty text.
QString ShowAddToFavorites(const SessionWindows& context, FavoriteGames& favorites, QWidget* parent);
