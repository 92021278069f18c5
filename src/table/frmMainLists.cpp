// The main window's side of the favorites and the pending list: the commands "AddFav", "OrgFav",
// "AddPend" and "OrgPend", the finish window's "Add to Favorites", and the run-time entries of the
// "Favorites" and "Pending List" menus.
#include "platform/Prompts.h"
#include "session/FavoriteGames.h"
#include "session/GamePlay.h"
#include "session/PendingGames.h"
#include "session/ui/SessionWindows.h"
#include "session/ui/frmAddtoFav.h"
#include "session/ui/frmOrgFav.h"
#include "session/ui/frmPending.h"
#include "storage/RecentMenus.h"
#include "table/commands/CommandDispatcher.h"
#include "table/commands/CommandTable.h"
#include "table/frmMain.h"
#include "table/outside/KavMenuIcon.h"

#include <QMenu>
#include <QMenuBar>

// The window works with the program's favorites and pending list, or with its own when it was given
// none; its own are plugged into the session for as long as the window lives.
struct frmMain::Lists {
    cGamePlay& play;
    FavoriteGames* favorites = nullptr;
    PendingGames* pending = nullptr;
    std::unique_ptr<FavoriteGames> ownFavorites;
    std::unique_ptr<PendingGames> ownPending;

    explicit Lists(const TableServices& s) : play(s.play), favorites(s.favorites), pending(s.pending) {
        if (!favorites) {
            ownFavorites = std::make_unique<FavoriteGames>(s.data, s.folders, s.prefs, s.play, s.prompts);
            favorites = ownFavorites.get();
            play.SetFavoriteReader(favorites);
        }
        if (!pending) {
            ownPending = std::make_unique<PendingGames>(s.data, s.folders, s.play, s.prompts, s.sounds);
            pending = ownPending.get();
            play.SetPendingMenu(pending);
        }
    }
    ~Lists() {
        // The menus go with the window.
        favorites->Store().SetMenus(nullptr, kNoMenuImage, kNoMenuImage);
        pending->Menus().SetMenus(nullptr, kNoMenuImage);
        if (ownFavorites) {
            play.SetFavoriteReader(nullptr);
        }
        if (ownPending) {
            play.SetPendingMenu(nullptr);
        }
    }
    Lists(const Lists&) = delete;
    Lists& operator=(const Lists&) = delete;
};

void frmMain::RegisterLists() {
    // The menu-icon control finds the two menus by the names their run-time entries hang from.
    for (const auto& [menu, name] : {std::pair{"mFav", "mFavMain"}, std::pair{"mPend", "mPendMain"}}) {
        if (auto* found = menuBar()->findChild<QMenu*>(QLatin1String(menu))) {
            found->menuAction()->setObjectName(QLatin1String(name));
        }
    }
    m_lists = std::make_shared<Lists>(m_s);
    FavoriteGames& favorites = *m_lists->favorites;
    PendingGames& pending = *m_lists->pending;
    m_dispatcher->SetHandler(QStringLiteral("AddFav"),
                             [this, &favorites] { ShowAddToFavorites(*m_windows, favorites, this); });
    m_dispatcher->SetHandler(QStringLiteral("OrgFav"),
                             [this, &favorites] { ShowOrganizeFavorites(*m_windows, favorites, this); });
    m_dispatcher->SetHandler(QStringLiteral("AddPend"), [&pending] { pending.MoveToPending(); });
    m_dispatcher->SetHandler(QStringLiteral("OrgPend"),
                             [this, &pending] { ShowPendingManager(*m_windows, pending, this); });
    m_windows->addFavorite = [&favorites] {
        favorites.AddFavorite();
    };
}

void frmMain::InitListMenus() {
    m_lists->favorites->Store().SetMenus(m_menus, MenuImagePos(QStringLiteral("FOLDER")),
                                         MenuImagePos(QStringLiteral("Q1")));
    m_lists->pending->Menus().SetMenus(m_menus, MenuImagePos(QStringLiteral("Q1")));
    m_lists->favorites->Store().BuildFavoritesMenu();
    m_lists->pending->RebuildPendingMenu();
}
