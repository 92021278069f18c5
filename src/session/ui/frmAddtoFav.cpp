/*
 * Lets the player name a favorite for the current game and pick its folder from a tree. FillTree
 * stores each folder's path in its node, SelectedFolder reads it back, and Ok joins it with the
 * typed name and hands the result to FavoriteGames. NewFolder changes the store first and then
 * rebuilds the tree from it. The path written stays in the window until ShowAddToFavorites
 * collects it.
 */
#include "session/ui/frmAddtoFav.h"

#include "platform/Prompts.h"
#include "rules/Catalogue.h"
#include "session/FavoriteGames.h"
#include "session/GamePlay.h"
#include "ui_frmAddtoFav.h"

#include <QDir>

frmAddtoFav::frmAddtoFav(const SessionWindows& context, FavoriteGames& favorites, QWidget* parent)
    : QDialog(parent), m_context(context), m_favorites(favorites), m_ui(std::make_unique<Ui::frmAddtoFav>()) {
    m_ui->setupUi(this);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &frmAddtoFav::Ok);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->cmdNewFolder, &QPushButton::clicked, this, &frmAddtoFav::NewFolder);

    FillTree();
    m_ui->txFav->setText(DefaultFavoriteName(m_context.play.GameName(), m_context.play.GameNo()));
    m_ui->txFav->selectAll();
    m_ui->txFav->setFocus();
    m_context.PlaySound(QStringLiteral("AddFav"));
}

frmAddtoFav::~frmAddtoFav() = default;

// Builds the tree anew from the store, one level deep. Every old item is deleted by the clear, so
// item pointers kept from before the call are invalid and the selection falls back to the root.
void frmAddtoFav::FillTree() {
    QTreeWidget* tree = m_ui->tvFav;
    tree->clear();
    const FavoritesTree favorites = m_favorites.Store().List();
    const QIcon folderIcon = m_context.Icon(QStringLiteral("FOLDER"));
    auto* root = new QTreeWidgetItem(tree, {QStringLiteral("Favorites")});
    root->setIcon(0, folderIcon);
    // The root carries its path under the same role as the subfolders, so SelectedFolder needs no
    // special case for it.
    root->setData(0, KeyRole, favorites.root);
    for (const FavoriteFolder& folder : favorites.folders) {
        auto* node = new QTreeWidgetItem(root, {folder.name});
        node->setIcon(0, folderIcon);
        node->setData(0, KeyRole, folder.path);
    }
    root->setExpanded(true);
    tree->setCurrentItem(root);
    m_favorites.Store().BuildFavoritesMenu();
}

QString frmAddtoFav::SelectedFolder() const {
    const QTreeWidgetItem* item = m_ui->tvFav->currentItem();
    // With no current item the top node stands in, and with an empty tree the store's own root
    // does.
    if (!item) {
        item = m_ui->tvFav->topLevelItem(0);
    }
    return item ? item->data(0, KeyRole).toString() : m_favorites.Store().Root();
}

void frmAddtoFav::NewFolder() {
    if (!m_context.prompts) {
        return;
    }
    AskName(*m_context.prompts, QStringLiteral("Please Enter a Folder Name"), m_context.data.ProdName(),
            QStringLiteral("New Folder"), [this](const QString& name) {
                // When the store makes no folder the callback reports false and leaves the tree
                // and its selection alone.
                if (!m_favorites.Store().CreateFolder(name)) {
                    return false;
                }
                FillTree();
                // The new folder is where the favorite goes unless the player picks another.
                QTreeWidgetItem* root = m_ui->tvFav->topLevelItem(0);
                // The rebuild has just selected the root, so the new node is found by its text. If
                // no child has exactly that name, the root stays selected.
                for (int i = 0; root && i < root->childCount(); ++i) {
                    if (root->child(i)->text(0) == name) {
                        m_ui->tvFav->setCurrentItem(root->child(i));
                    }
                }
                return true;
            });
}

void frmAddtoFav::Ok() {
    const QString folder = SelectedFolder();
    const QString name = m_ui->txFav->text();
    if (name.isEmpty()) {
        // The name rules pass over an empty name in silence (a cancelled input box); here the
        // player pressed OK and is owed an answer.
        if (m_context.prompts) {
            m_context.prompts->Message(QStringLiteral("Please enter a name for the favorite."),
                                       PromptIcon::Exclamation, PromptButtons::Ok, m_context.data.ProdName());
        }
        m_ui->txFav->setFocus();
        return;
    }
    // Checked against the selected folder, since that is where the name will be used. A refusal
    // leaves the window open with the text as typed.
    if (!m_favorites.Store().ValidateFavName(name, FavNameKind::Game, folder)) {
        return;
    }
    // An empty result means nothing was added: the window stays open for another try. If the
    // player then cancels, Added() is still empty.
    m_added = m_favorites.AddFavorite(QDir(folder).filePath(name));
    if (!m_added.isEmpty()) {
        accept();
    }
}

QString ShowAddToFavorites(const SessionWindows& context, FavoriteGames& favorites, QWidget* parent) {
    // The window is local, so the path is returned by value before it is destroyed.
    frmAddtoFav window(context, favorites, parent);
    window.exec();
    return window.Added();
}
