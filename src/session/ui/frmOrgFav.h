#pragma once

#include "session/ui/SessionWindows.h"

#include <QDialog>
#include <QTimer>
#include <memory>

class FavoriteGames;
class QTreeWidgetItem;
namespace Ui {
class frmOrgFav;
}

// The "Organize Favorites" window: the favorites tree with the details of the selected node, and
// the buttons that play, move, rename and delete favorites and make, rename and delete folders.
// Every change refills the tree and rebuilds the favorites menu.
class frmOrgFav : public QDialog {
    Q_OBJECT
public:
    // Item data of a node: its full path and its kind ("RFLD" root, "FLD" folder, "FL" favorite).
    static constexpr int KeyRole = Qt::UserRole;
    static constexpr int TagRole = Qt::UserRole + 1;

    frmOrgFav(const SessionWindows& context, FavoriteGames& favorites, QWidget* parent = nullptr);
    ~frmOrgFav() override;

    // The tree and the folder selector from the folder; the root selected and its details shown.
    void Fill();
    // The details of the selected node.
    void ShowDetails();
    // The buttons as the selected node's kind allows; run on every tick of tmrFav.
    void UpdateButtons();

    void Move();
    void PlayNow();
    void CreateFolder();
    void Rename();
    void Delete();

    QTreeWidgetItem* Selected() const;
    QString SelectedKind() const;
    QTimer& ButtonTimer() { return m_tmrFav; }

    // However the window closes, the favorites menu is built anew.
    void done(int result) override;

private:
    void ShowGameDetails(const QString& path);
    void ShowFolderDetails(const QString& name, const QString& path);

    SessionWindows m_context;
    FavoriteGames& m_favorites;
    std::unique_ptr<Ui::frmOrgFav> m_ui;
    QTimer m_tmrFav;
};

// "Organize Favorites", modal over `parent`.
void ShowOrganizeFavorites(const SessionWindows& context, FavoriteGames& favorites, QWidget* parent);
