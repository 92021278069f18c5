/*
 * Shows the favorites as a tree whose nodes carry their path and kind as item data, and lets the
 * player act on the selected node. An action takes the path from that node, has the store make the
 * change on disk, and then calls Fill, which lists the store anew instead of patching the tree.
 * Items from before a Fill are destroyed, so what is needed afterwards must be copied first.
 * Selection changes and a timer both lead to UpdateButtons, which derives the enabled buttons from
 * the node's kind alone. Closing by any route ends in done, which stops the timer and has the menu
 * rebuilt.
 */
#include "session/ui/frmOrgFav.h"

#include "platform/Prompts.h"
#include "rules/Catalogue.h"
#include "session/FavoriteGames.h"
#include "session/GamePlay.h"
#include "ui_frmOrgFav.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

namespace {

// The kinds a node can have, kept under TagRole and compared as text. No selection gives an empty
// kind, which equals none of the three.
const QString kRoot = QStringLiteral("RFLD");
const QString kFolder = QStringLiteral("FLD");
const QString kGame = QStringLiteral("FL");

// An invalid time becomes empty text, so the label then shows its caption with nothing after it.
QString Shown(const QDateTime& time) {
    return time.isValid() ? QLocale::system().toString(time, QLocale::ShortFormat) : QString();
}

} // namespace

// The signals are connected before the first Fill, so the handlers already run while the tree is
// being built and must cope with having no current item.
frmOrgFav::frmOrgFav(const SessionWindows& context, FavoriteGames& favorites, QWidget* parent)
    : QDialog(parent), m_context(context), m_favorites(favorites), m_ui(std::make_unique<Ui::frmOrgFav>()) {
    m_ui->setupUi(this);
    connect(m_ui->tvFav, &QTreeWidget::currentItemChanged, this, [this] {
        ShowDetails();
        UpdateButtons();
    });
    // Only a game reacts here; a double click on the root or a folder is left to the tree itself.
    connect(m_ui->tvFav, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (item->data(0, TagRole).toString() == kGame) {
            PlayNow();
        }
    });
    connect(m_ui->cmdMove, &QPushButton::clicked, this, &frmOrgFav::Move);
    connect(m_ui->cmdPlay, &QPushButton::clicked, this, &frmOrgFav::PlayNow);
    connect(m_ui->cmdCreate, &QPushButton::clicked, this, &frmOrgFav::CreateFolder);
    connect(m_ui->cmdRename, &QPushButton::clicked, this, &frmOrgFav::Rename);
    connect(m_ui->cmdDelete, &QPushButton::clicked, this, &frmOrgFav::Delete);
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    m_tmrFav.setObjectName(QStringLiteral("tmrFav"));
    m_tmrFav.setInterval(250);
    connect(&m_tmrFav, &QTimer::timeout, this, &frmOrgFav::UpdateButtons);

    Fill();
    UpdateButtons();
    m_tmrFav.start();
    m_context.PlaySound(QStringLiteral("OrgFav"));
}

frmOrgFav::~frmOrgFav() = default;

// Selection and expanded folders are not carried over: after each call the root is current and
// only the root is expanded. Folders come first, each with its games, then the games that lie
// directly in the root.
void frmOrgFav::Fill() {
    QTreeWidget* tree = m_ui->tvFav;
    const FavoritesTree favorites = m_favorites.Store().List();
    const QIcon folderIcon = m_context.Icon(QStringLiteral("FOLDER"));
    const QIcon gameIcon = m_context.Icon(QStringLiteral("Q1"));
    // A null parent makes a top-level node, used for the root alone. The tree owns every item made
    // here, and clear() deletes them at the next Fill.
    const auto node = [&](QTreeWidgetItem* parent, const QString& text, const QString& path,
                          const QString& tag) {
        auto* item = parent ? new QTreeWidgetItem(parent, {text}) : new QTreeWidgetItem(tree, {text});
        item->setIcon(0, tag == kGame ? gameIcon : folderIcon);
        item->setData(0, KeyRole, path);
        item->setData(0, TagRole, tag);
        return item;
    };

    tree->clear();
    QTreeWidgetItem* root = node(nullptr, QStringLiteral("Favorites"), favorites.root, kRoot);
    for (const FavoriteFolder& folder : favorites.folders) {
        QTreeWidgetItem* folderNode = node(root, folder.name, folder.path, kFolder);
        for (const FavoriteItem& game : folder.games) {
            node(folderNode, game.name, game.path, kGame);
        }
    }
    for (const FavoriteItem& game : favorites.games) {
        node(root, game.name, game.path, kGame);
    }

    // The selector lists the same folders with their paths as data, which Move takes as its
    // destination. The root is entry 0, so after every refill the preset destination is the root.
    m_ui->icFav->clear();
    m_ui->icFav->addItem(folderIcon, QStringLiteral("Favorites"), favorites.root);
    for (const FavoriteFolder& folder : favorites.folders) {
        // One level below the root.
        m_ui->icFav->addItem(folderIcon, QStringLiteral("    ") + folder.name, folder.path);
    }
    m_ui->icFav->setCurrentIndex(0);

    root->setExpanded(true);
    tree->setCurrentItem(root);
    ShowDetails();
}

QTreeWidgetItem* frmOrgFav::Selected() const {
    return m_ui->tvFav->currentItem();
}

QString frmOrgFav::SelectedKind() const {
    const QTreeWidgetItem* item = Selected();
    return item ? item->data(0, TagRole).toString() : QString();
}

// Without a current node, as can happen while Fill clears the tree, the details shown last stay
// until the next node is chosen.
void frmOrgFav::ShowDetails() {
    const QTreeWidgetItem* item = Selected();
    if (!item) {
        return;
    }
    const QString path = item->data(0, KeyRole).toString();
    if (SelectedKind() == kGame) {
        ShowGameDetails(path);
    } else {
        ShowFolderDetails(item->text(0), path);
    }
}

// The favorite is read from its file on each call, so the labels show what is on disk now. When it
// cannot be read, the other three labels are emptied, or they would still describe the favorite
// selected before.
void frmOrgFav::ShowGameDetails(const QString& path) {
    m_ui->fraFolder->hide();
    m_ui->fraGame->show();
    const auto entry = m_favorites.Store().ReadFavorite(path);
    if (!entry) {
        m_ui->lblGameName->setText(QStringLiteral("not a favorite file"));
        m_ui->lblGameNo->clear();
        m_ui->lblAddedBy->clear();
        m_ui->lblAdded->clear();
        return;
    }
    m_ui->lblGameName->setText(QStringLiteral("Game Name : ") + entry->GameName);
    m_ui->lblGameNo->setText(QStringLiteral("Game No : ") + entry->GameNo.Display());
    m_ui->lblAddedBy->setText(QStringLiteral("Added By : ") + entry->Player);
    m_ui->lblAdded->setText(QStringLiteral("Date Created : ") + Shown(entry->Added));
}

void frmOrgFav::ShowFolderDetails(const QString& name, const QString& path) {
    m_ui->fraGame->hide();
    m_ui->fraFolder->show();
    const QFileInfo info(path);
    // Not every file system records when a folder was made; the birth time is then invalid and the
    // last modification stands in for it.
    const QDateTime created = info.birthTime().isValid() ? info.birthTime() : info.lastModified();
    m_ui->lblFolderName->setText(QStringLiteral("Folder Name : ") + name);
    m_ui->lblCreated->setText(QStringLiteral("Date Created : ") + Shown(created));
    m_ui->lblAccessed->setText(QStringLiteral("Last Accessed : ") + Shown(info.lastRead()));
    m_ui->lblModified->setText(QStringLiteral("Last Modified : ") + Shown(info.lastModified()));
}

// With nothing selected both flags are false and all five controls are off. For a folder, kind is
// "FLD": game is false and notRoot is true, so it can be renamed and deleted but not moved or
// played.
void frmOrgFav::UpdateButtons() {
    const QString kind = SelectedKind();
    const bool game = kind == kGame;
    const bool notRoot = !kind.isEmpty() && kind != kRoot;
    m_ui->cmdMove->setEnabled(game);
    m_ui->icFav->setEnabled(game);
    m_ui->cmdPlay->setEnabled(game);
    m_ui->cmdDelete->setEnabled(notRoot);
    m_ui->cmdRename->setEnabled(notRoot);
}

// The tree is refilled when the move succeeded or when the source file no longer exists. If the
// move failed and the file is still there, the tree stays as it is, and with it the selection and
// the chosen destination.
void frmOrgFav::Move() {
    const QTreeWidgetItem* item = Selected();
    if (!item || SelectedKind() != kGame) {
        return;
    }
    const QString path = item->data(0, KeyRole).toString();
    const QString destination = m_ui->icFav->currentData().toString();
    // A favorite that has gone meanwhile is told about, and the tree brought up to date.
    if (m_favorites.Store().MoveFavorite(path, destination) || !QFileInfo::exists(path)) {
        Fill();
    }
}

void frmOrgFav::PlayNow() {
    const QTreeWidgetItem* item = Selected();
    if (!item || SelectedKind() != kGame) {
        return;
    }
    const QString path = item->data(0, KeyRole).toString();
    // Whatever cannot be played is told here, with the window still open.
    const auto favorite = m_favorites.ReadFavorite(path);
    if (!favorite) {
        return;
    }
    // An ID of 0 means the catalogue has no game of that name. The name comes from the favorite's
    // file and can have any length, so the message quotes at most its first 60 characters.
    if (m_context.data.GetGameID(favorite->first) == 0) {
        if (m_context.prompts) {
            m_context.prompts->Message(
                QStringLiteral("Silkrow does not know a game called \"%1\".").arg(favorite->first.left(60)),
                PromptIcon::Exclamation, PromptButtons::Ok, m_context.data.ProdName());
        }
        return;
    }
    // The window leaves the screen before the game starts, and accept() then runs done() and ends
    // exec(). From here on the window closes whatever comes of the start, which is why the checks
    // stand above.
    hide();
    m_context.play.PlayFavFile(path);
    accept();
}

// The callback's false tells AskName that the store did not take the name, so the question is not
// finished; true ends it, after the tree has been refilled with the new folder.
void frmOrgFav::CreateFolder() {
    if (!m_context.prompts) {
        return;
    }
    AskName(*m_context.prompts, QStringLiteral("Please enter a name for the new folder"),
            QStringLiteral("Create a Folder"), QStringLiteral("New Folder"), [this](const QString& name) {
                if (!m_favorites.Store().CreateFolder(name)) {
                    return false;
                }
                Fill();
                return true;
            });
}

// The root is turned away here as well as by the disabled button, since its kind is neither a game
// nor a folder. The callback holds `path` by reference, so it may run only while this method has
// not returned.
void frmOrgFav::Rename() {
    const QTreeWidgetItem* item = Selected();
    const QString kind = SelectedKind();
    if (!item || !m_context.prompts || (kind != kGame && kind != kFolder)) {
        return;
    }
    const QString current = item->text(0);
    const bool game = kind == kGame;
    const QString path = item->data(0, KeyRole).toString();
    AskName(*m_context.prompts,
            (game ? QStringLiteral("Please enter a new name for the game:")
                  : QStringLiteral("Please enter a new name for the folder:")) +
                QLatin1Char('\n') + current,
            game ? QStringLiteral("Rename Game") : QStringLiteral("Rename Folder"), current,
            [this, &path](const QString& name) {
                // A favorite gone meanwhile is not asked about again.
                if (!m_favorites.Store().Rename(path, name) && QFileInfo::exists(path)) {
                    return false;
                }
                Fill();
                return true;
            });
}

// The item is used again after the answer, so nothing may refill the tree while the question is
// open; the timer's UpdateButtons only switches buttons. After a Yes the tree is refilled whether
// or not the deletion worked, so it shows what is really left.
void frmOrgFav::Delete() {
    const QTreeWidgetItem* item = Selected();
    const QString kind = SelectedKind();
    if (!item || !m_context.prompts || (kind != kGame && kind != kFolder)) {
        return;
    }
    const QString name = item->text(0);
    const bool game = kind == kGame;
    const PromptAnswer answer = m_context.prompts->Message(
        game ? QStringLiteral("Are you sure you want to delete the Game ") + name + QStringLiteral(" ?")
             : QStringLiteral("Are you sure you want to remove the Folder ") + name +
                   QStringLiteral(" and all its contents ?"),
        PromptIcon::Critical, PromptButtons::YesNo,
        game ? QStringLiteral("Delete Game") : QStringLiteral("Delete Folder"));
    if (answer == PromptAnswer::Yes) {
        m_favorites.Store().Delete(item->data(0, KeyRole).toString());
        Fill();
    }
}

// QDialog leads accept, reject and the title bar's close button here, so this is the one place for
// work due at closing. The timer stops first, as its buttons no longer matter.
void frmOrgFav::done(int result) {
    m_tmrFav.stop();
    m_favorites.Store().BuildFavoritesMenu();
    QDialog::done(result);
}

// Returns only when the window has closed. The window keeps a reference to `favorites`, not a
// copy, so that object must live through the whole call.
void ShowOrganizeFavorites(const SessionWindows& context, FavoriteGames& favorites, QWidget* parent) {
    frmOrgFav window(context, favorites, parent);
    window.exec();
}
