// The favorites and the pending list at the sizes a keen player reaches: the "Favorites" menu and
// the "Organize Favorites" tree with 1,000 favorites in 50 folders are built in under 30 ms each,
// and the "Pending List" menu over 500 pending games (their headers read) in under 60 ms.
#include "BenchApp.h"
#include "engine/Engine.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/SpecialFolders.h"
#include "rules/Catalogue.h"
#include "rules/Games.h"
#include "session/AutoSaves.h"
#include "session/FavoriteGames.h"
#include "session/GamePlay.h"
#include "session/ui/SessionWindows.h"
#include "session/ui/frmOrgFav.h"
#include "storage/DataFolders.h"
#include "storage/Favorites.h"
#include "storage/Lists.h"
#include "storage/PendingFiles.h"
#include "storage/Preferences.h"
#include "storage/RecentMenus.h"
#include "storage/Registry.h"
#include "storage/Settings.h"
#include "table/commands/CommandActions.h"
#include "table/outside/KavMenuIcon.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// With QT_QPA_PLATFORM unset, a set DISPLAY leaves the choice of platform to Qt; with neither set,
// drawing goes off screen.
QApplication& App() {
    return BenchApp<QApplication>("bench_lists", true);
}

// One program run's storage and session over a home holding 50 favorites folders of 20 favorites
// each, and 500 pending games of 200 moves each; a window with the program's whole menu bar and
// the menu-icon control attached to it.
struct Lists {
    QApplication& app = App(); // before any widget
    // The temporary directory is removed by its destructor. Members are destroyed in reverse
    // order, so it goes only after the storage and session objects declared below it, whose
    // folders lie under it.
    QTemporaryDir home;
    cData data;
    // Held by pointer because the constructor body makes these one by one, each from objects
    // already made. They are declared in that same order, so each is destroyed before the ones it
    // was built from.
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<cRegistry> registry;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<DataFolders> folders;
    std::unique_ptr<cFunc> func;
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<RecentLists> recent;
    cGames games;
    RandomGenerator random;
    std::unique_ptr<cEngine> engine;
    std::unique_ptr<cGamePlay> play;
    std::unique_ptr<AutoSaves> saves;
    std::unique_ptr<FavoriteGames> favorites;
    std::unique_ptr<PendingMenus> pending;
    QMainWindow window;
    KavMenuIcon menus;

    // The order of the steps matters: each make_unique dereferences pointers filled just above it,
    // and the files can be written only once the favorites and pending objects can name their
    // folders.
    Lists() {
        data.RegisterCatalogue();
        const SpecialFolders special = SpecialFolders::UnderHome(home.path());
        store = OpenSettingsStore(special, data);
        registry = std::make_unique<cRegistry>(*store);
        settings = std::make_unique<Settings>(*registry, data);
        folders = std::make_unique<DataFolders>(data, special, *settings);
        func = std::make_unique<cFunc>(*settings);
        preferences = std::make_unique<Preferences>(*settings, *folders, *func);
        recent = std::make_unique<RecentLists>(*func);
        engine = std::make_unique<cEngine>(games, random);
        play = std::make_unique<cGamePlay>(data, games, *engine, random, *preferences, *folders, *recent);
        saves = std::make_unique<AutoSaves>(data, *folders, *preferences, *play);
        favorites = std::make_unique<FavoriteGames>(data, *folders, *preferences, *play);
        pending = std::make_unique<PendingMenus>(data, *folders);

        const QDir root(favorites->Store().Root());
        for (int f = 0; f < 50; ++f) {
            const QString folder = QStringLiteral("Folder %1").arg(f, 2, 10, QLatin1Char('0'));
            // QDir::mkdir makes a single level, so the favorites root has to exist by now.
            root.mkdir(folder);
            for (int g = 0; g < 20; ++g) {
                // Since g stays below 20, f * 100 + g never repeats: folder 3, favorite 7 gives
                // game 307, written as "Folder 03/Spider - 307".
                FavoriteFile::Write(root.filePath(folder + QStringLiteral("/Spider - %1").arg(f * 100 + g)),
                                    {QStringLiteral("Spider"), GameNumber::FromNumber(f * 100 + g),
                                     QStringLiteral("Player1"), QDateTime::currentDateTime()});
            }
        }
        SavedHeader header;
        header.GameName = QStringLiteral("Spider");
        header.Moves = 200;
        header.Percentage = 25;
        // The record count must agree with header.Moves above; change both together. One header
        // and one record list serve all the files, and only the game number differs.
        const std::vector<MoveRecord> records(200, MoveRecord{});
        for (int p = 0; p < 500; ++p) {
            header.GameNo = GameNumber::FromNumber(p);
            SavedGameFile::Write(QDir(pending->Folder()).filePath(QStringLiteral("Spider-%1.qx0").arg(p)),
                                 header, records);
        }

        auto* actions = new CommandActions({}, &window);
        for (const CommandActions::Menu& spec : actions->Menus()) {
            QMenu* menu = window.menuBar()->addMenu(spec.title);
            // The object name is what the findChild lookups below search by.
            menu->setObjectName(spec.arrayName);
            menu->addActions(spec.actions);
        }
        // findChild returns null when no child has the name, and the result is used unchecked, so
        // the command menus must include "mFav", and "mPend" for the next lookup. The name set
        // here belongs to the menu's action, a separate object from the menu itself.
        window.findChild<QMenu*>(QStringLiteral("mFav"))
            ->menuAction()
            ->setObjectName(QStringLiteral("mFavMain"));
        window.findChild<QMenu*>(QStringLiteral("mPend"))
            ->menuAction()
            ->setObjectName(QStringLiteral("mPendMain"));
        menus.Attach(&window);
        favorites->Store().SetMenus(&menus, 0, 2);
        pending->SetMenus(&menus, 2);
    }
};

// Built once, on the first call, and shared by all three benchmarks, which call it ahead of their
// timed loops so that writing the 1,500 files is not measured. The application is completed during
// this construction, so at exit it is destroyed after the lists and their window.
Lists& Data() {
    static Lists lists;
    return lists;
}

// The entries of the last build leave their menus at once and are deleted when control is back in
// the event loop; that deletion is counted too.
void Settle() {
    // A null receiver means every object. The timed loops never return to an event loop, so
    // without this call entries waiting for deletion would pile up from step to step.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void FavoritesMenu(benchmark::State& state) {
    Lists& lists = Data();
    for (auto _ : state) {
        // The lists outlive a run, so a later run starts with the entries the previous one built,
        // and its first step has a full menu to replace too.
        lists.favorites->Store().BuildFavoritesMenu();
        Settle();
    }
    state.SetLabel("1,000 favorites in 50 folders, the last build's entries removed first");
}
BENCHMARK(FavoritesMenu)->Unit(benchmark::kMillisecond);

void OrganizeFavoritesFill(benchmark::State& state) {
    // Fetched before the window below is made, because this call also creates the application that
    // a widget needs.
    Lists& lists = Data();
    // The values are matched to the fields by position, so their order must follow the declaration
    // of SessionWindows.
    const SessionWindows context{lists.data,
                                 *lists.play,
                                 *lists.preferences,
                                 *lists.folders,
                                 *lists.recent,
                                 *lists.saves,
                                 nullptr,
                                 nullptr,
                                 {},
                                 {},
                                 {},
                                 {},
                                 {}};
    // Made once outside the loop and never shown, so the time is that of Fill alone, without
    // construction or painting on screen.
    frmOrgFav window(context, *lists.favorites);
    for (auto _ : state) {
        window.Fill();
    }
    state.SetLabel("1,000 favorites in 50 folders: the tree, the folder selector, the root's details");
}
BENCHMARK(OrganizeFavoritesFill)->Unit(benchmark::kMillisecond);

void PendingMenu(benchmark::State& state) {
    Lists& lists = Data();
    for (auto _ : state) {
        // The files stay unchanged between steps, so each build works on the same 500 games.
        lists.pending->BuildPendingMenu();
        Settle();
    }
    state.SetLabel("500 pending games of 200 moves, each file's header read");
}
BENCHMARK(PendingMenu)->Unit(benchmark::kMillisecond);

} // namespace
