/*
 * Builds the program's long-lived objects, connects them and takes them apart again. The
 * constructor makes each object after those it is handed, then uses setters to hook later objects
 * back into earlier ones, such as the score keeper into the game session. The destructor clears
 * most of these hooks before it releases the objects behind them. In between, Services lends the
 * whole set to the main window while the context keeps ownership.
 */
#include "app/AppContext.h"

#include "custom/Sound.h"
#include "engine/Engine.h"
#include "platform/DeferringPrompts.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "platform/SoundPlayer.h"
#include "rules/Catalogue.h"
#include "rules/Games.h"
#include "session/AutoSaves.h"
#include "session/FavoriteGames.h"
#include "session/GamePlay.h"
#include "session/PendingGames.h"
#include "session/ScoreKeeper.h"
#include "stats/Score.h"
#include "storage/DataFolders.h"
#include "storage/Lists.h"
#include "storage/PictureLibraryInfo.h"
#include "storage/Preferences.h"
#include "storage/RecentMenus.h"
#include "storage/Registry.h"
#include "storage/Settings.h"
#include "table/GamePreviews.h"
#include "table/frmMain.h"
#include "table/outside/PictureLibrary.h"

#include <QGuiApplication>
#include <QScreen>

// The picture library's counts, as the settings see them.
class AppContext::LibraryCounts : public PictureLibraryInfo {
public:
    // Only a reference is kept, so the library must outlive this object; the destructor of the
    // context releases the two in that order.
    explicit LibraryCounts(const PictureLibrary& library) : m_library(library) {}
    int16_t TextureCount() const override { return m_library.TextureCount(); }
    int16_t SchemeCount() const override { return m_library.SchemeCount(); }
    int16_t BackgroundImageCount() const override { return m_library.BackgroundImageCount(); }
    int16_t DeckCount() const override { return m_library.DeckCount(); }
    QImage DefaultCustomImage() const override { return m_library.DefaultCustomImage(); }

private:
    const PictureLibrary& m_library;
};

// The given prompts are wrapped at once, and the components below receive a plain pointer to the
// wrapper, so their messages all pass through it.
AppContext::AppContext(const SpecialFolders& special, std::unique_ptr<Prompts> prompts,
                       std::unique_ptr<SoundPlayer> player)
    : m_special(special), m_prompts(std::make_unique<DeferringPrompts>(std::move(prompts))),
      m_player(std::move(player)) {
    data = std::make_unique<cData>();
    // The catalogue carries the product's name, which names the settings file and the data
    // folders, so it is registered before they are opened.
    data->RegisterCatalogue();
    games = std::make_unique<cGames>();
    engine = std::make_unique<cEngine>(*games, random);
    store = OpenSettingsStore(m_special, *data);
    registry = std::make_unique<cRegistry>(*store);
    settings = std::make_unique<Settings>(*registry, *data, m_prompts.get());
    folders = std::make_unique<DataFolders>(*data, m_special, *settings, m_prompts.get());
    pictures = std::make_unique<PictureLibrary>();
    // expandedTo takes the larger width and the larger height separately, so the result may match
    // no real screen: 1920x1080 and 1080x1920 give 1920x1920.
    QSize screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        screens = screens.expandedTo(screen->size());
    }
    pictures->SetScreenSize(screens);
    pictures->SetPreviewSource(EnginePreviewSource(*data));
    // Made once the library exists, then lent to both the folders and the preferences as a plain
    // pointer.
    m_libraryCounts = std::make_unique<LibraryCounts>(*pictures);
    folders->SetPictureLibrary(m_libraryCounts.get());
    func = std::make_unique<cFunc>(*settings);
    preferences = std::make_unique<Preferences>(*settings, *folders, *func);
    preferences->SetPictureLibrary(m_libraryCounts.get());
    recent = std::make_unique<RecentLists>(*func);
    // The score records keep the players' score files beside the data folders, so they come
    // once those exist.
    score = std::make_unique<cScore>(*data, *folders, *preferences, m_prompts.get());
    play = std::make_unique<cGamePlay>(*data, *games, *engine, random, *preferences, *folders, *recent,
                                       m_prompts.get());
    keeper = std::make_unique<ScoreKeeper>(*score, *play);
    autoSaves = std::make_unique<AutoSaves>(*data, *folders, *preferences, *play, m_prompts.get());
    // The keeper and the auto-saver are built on the session, and the session calls on them in
    // turn. Constructors alone cannot close that circle, so the session is made first and told of
    // them here.
    play->SetScoreRecorder(keeper.get());
    play->SetAutoSaver(autoSaves.get());
    sound = std::make_unique<cSound>(*preferences, *folders, *m_player);
    engine->SetSounds(sound.get());
    // There is no help viewer yet; Services passes it in later, together with the same sound
    // object.
    data->SetOutside(nullptr, sound.get());
    favorites = std::make_unique<FavoriteGames>(*data, *folders, *preferences, *play, m_prompts.get());
    pending = std::make_unique<PendingGames>(*data, *folders, *play, m_prompts.get(), sound.get());
    // These two are also built on the session, so they too are hooked in afterwards.
    play->SetFavoriteReader(favorites.get());
    play->SetPendingMenu(pending.get());
}

// The resets are spelled out because the prompts and the sound player are declared after the
// public members. Left to the language, they would be destroyed first, while objects that hold
// pointers to them still existed.
AppContext::~AppContext() {
    play->SetPendingMenu(nullptr);
    play->SetFavoriteReader(nullptr);
    pending.reset();
    favorites.reset();
    // The sound object is unhooked from the catalogue and the engine before it is released. The
    // pending list, which was handed it too, is already gone.
    data->SetOutside(nullptr, nullptr);
    engine->SetSounds(nullptr);
    sound.reset();
    play->SetAutoSaver(nullptr);
    play->SetScoreRecorder(nullptr);
    autoSaves.reset();
    keeper.reset();
    // The session goes after the keeper, the auto-saver, the favorites and the pending list, which
    // were built on it, and before the preferences, folders and engine it uses itself.
    play.reset();
    score.reset();
    recent.reset();
    preferences.reset();
    func.reset();
    m_libraryCounts.reset();
    pictures.reset();
    folders.reset();
    settings.reset();
    registry.reset();
    store.reset();
    engine.reset();
    games.reset();
    data.reset();
}

// Defined here because the header only declares DeferringPrompts, and turning it into a Prompts
// reference needs the full class.
Prompts& AppContext::GetPrompts() const {
    return *m_prompts;
}

// Calling this also changes the catalogue: it now has this help viewer, replacing the one from an
// earlier call. The values below are matched by position, so their order must follow that of
// TableServices.
TableServices AppContext::Services(HelpViewer* help) {
    data->SetOutside(help, sound.get());
    return TableServices{*data,           *games,          *engine,     *play,         *settings,
                         *preferences,    *folders,        *func,       *pictures,     random,
                         sound.get(),     m_prompts.get(), help,        recent.get(),  autoSaves.get(),
                         favorites.get(), pending.get(),   score.get(), m_player.get()};
}
