#pragma once

#include "platform/Random.h"
#include "platform/SpecialFolders.h"

#include <memory>

class AutoSaves;
class DataFolders;
class FavoriteGames;
class PendingGames;
class DeferringPrompts;
class PictureLibrary;
class Preferences;
class Prompts;
class RecentLists;
class ScoreKeeper;
class Settings;
class SettingsStore;
class SoundPlayer;
class cData;
class cEngine;
class cFunc;
class cGamePlay;
class cGames;
class cRegistry;
class cScore;
class cSound;
struct TableServices;
class HelpViewer;

// The program's long-lived objects, one each for the whole run: made when the program starts,
// released in the opposite order when it ends. Every window and component is handed the ones it
// uses. A test builds its own context over a temporary home.
class AppContext {
public:
    // `prompts` and `player` are the program's dialogs and sound output (scripted and recording
    // ones in tests); `special` says where the settings and files live.
    AppContext(const SpecialFolders& special, std::unique_ptr<Prompts> prompts,
               std::unique_ptr<SoundPlayer> player);
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // What the main window works with.
    TableServices Services(HelpViewer* help);

    const SpecialFolders& Folders() const { return m_special; }
    Prompts& GetPrompts() const;
    // The same prompts, able to keep their messages for the next start while the program closes
    // without waiting for the player.
    DeferringPrompts& Messages() const { return *m_prompts; }
    SoundPlayer& Player() const { return *m_player; }

    // The ten, in the order they are made.
    std::unique_ptr<cData> data;
    std::unique_ptr<cGames> games;
    std::unique_ptr<cEngine> engine;
    // The settings: the store, the requests on it and the named accessors.
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<cRegistry> registry;
    std::unique_ptr<Settings> settings;
    // The file-system side: the data folders and file names.
    std::unique_ptr<DataFolders> folders;
    std::unique_ptr<PictureLibrary> pictures;
    // The recent and named lists, and the typed settings and recent menus built on them.
    std::unique_ptr<cFunc> func;
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<RecentLists> recent;
    std::unique_ptr<cScore> score;
    std::unique_ptr<cGamePlay> play;
    // What the session records and saves an ended game with.
    std::unique_ptr<ScoreKeeper> keeper;
    std::unique_ptr<AutoSaves> autoSaves;
    std::unique_ptr<cSound> sound;
    // The favorites and the pending list, as the session reads and writes them.
    std::unique_ptr<FavoriteGames> favorites;
    std::unique_ptr<PendingGames> pending;

    // The program-wide generator of the deal and of random game numbers.
    RandomGenerator random;

private:
    class LibraryCounts;

    SpecialFolders m_special;
    std::unique_ptr<DeferringPrompts> m_prompts;
    std::unique_ptr<SoundPlayer> m_player;
    std::unique_ptr<LibraryCounts> m_libraryCounts;
};
