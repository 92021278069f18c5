#pragma once

#include "session/SessionInterfaces.h"
#include "table/TableLayout.h"

#include <QMainWindow>
#include <QTimer>
#include <cstdint>
#include <memory>

class AutoSaves;
class BackgroundChooser;
class CardDrag;
class CardTable;
class CommandActions;
class CommandDispatcher;
class HintController;
class WinnableDeals;
class RecentLists;
class ReplayController;
class QToolBar;
struct DialogContext;
struct SessionWindows;
class DataFolders;
class FavoriteGames;
class HelpViewer;
class KavCard;
class KavMenuIcon;
class PictureLibrary;
class PendingGames;
class Preferences;
class Prompts;
class QAction;
class QMenu;
class RandomGenerator;
class Settings;
class SoundEvents;
class SoundPlayer;
class StatusLine;
class TableView;
class CustomPictures;
struct CustomizeContext;
class cData;
class cEngine;
class cFunc;
class cGamePlay;
class cGames;
class cScore;
struct SelectWindows;

// What the main window works with; every object outlives the window.
struct TableServices {
    cData& data;
    cGames& games;
    cEngine& engine;
    cGamePlay& play;
    Settings& settings;
    Preferences& prefs;
    DataFolders& folders;
    cFunc& lists;
    PictureLibrary& pictures;
    RandomGenerator& random;
    SoundEvents* sounds = nullptr;
    Prompts* prompts = nullptr;
    HelpViewer* help = nullptr;
    // The program's recent lists and automatic saves (the session's own). Without them the window
    // keeps its own, so a test may leave them out.
    RecentLists* recent = nullptr;
    AutoSaves* autoSaves = nullptr;
    // The favorites and the pending list (the session's own); without them the window keeps its own.
    FavoriteGames* favorites = nullptr;
    PendingGames* pending = nullptr;
    // The score records the statistics windows show and the players' windows rename (the program's
    // own; the window keeps its own when it is left out).
    cScore* score = nullptr;
    // The sound output, for the Sounds dialog's "Play"; without it nothing is heard.
    SoundPlayer* player = nullptr;
};

// The main window: the menu bar (whose last items are the status line), the table area with the
// table and its mouse play, the window's timers and the window side of a game's life.
class frmMain : public QMainWindow, public SessionView {
    Q_OBJECT
public:
    explicit frmMain(const TableServices& services, QWidget* parent = nullptr);
    ~frmMain() override;

    // The load sequence: caption, shown maximized at once, the menu-icon control attached, the
    // table laid out, InitApplication, then the game left unfinished at the last exit or, when
    // there is none, the game browser. A saved game in `openFile` (named on the command line) takes
    // the place of the browser, or replaces the resumed game as File > Open would.
    void Load(const QString& openFile = QString());
    void InitApplication();

    // --- Table ------------------------------------------------------------------------------------
    // What the table says while no game is on it.
    static QString EmptyTableNote() {
        return QStringLiteral("Press F2 for a new game, or F3 to choose one.");
    }
    void LayoutTable();
    // The menus' and toolbar buttons' enabled and checked states from the game as it stands.
    void ApplyMenuState();
    // Which toolbar buttons are shown, from their stored settings.
    void ApplyToolbarSettings();
    void RefreshStatusItems();
    // The status items and the menus' states, after anything they show may have changed.
    void RefreshState();
    void CreateTableControls();
    void ClearTable();
    void StopReplay() override;
    // Paints the table from the stored background settings, or with a random one of their kind.
    void ApplyBackground();
    void RandomBackground();
    // Starts or stops the background timer from the "WPTimerValue" setting.
    void SetBackgroundTimer();

    // --- Shut-down ------------------------------------------------------------------------------
    // Keeps, writes back or records the game in play, closes the help and every other window.
    // Runs once, on the first close request; the close is never refused.
    void ShutDown();
    bool IsShutDown() const { return m_shutDown; }

    // --- What the session asks of the window ------------------------------------------------------
    void SetTitle(const QString& caption) override;
    void NewBackground() override;
    void StartForwardReplay() override;
    void ShowFinish() override;

    // --- For the parts built on the window, and for tests -------------------------------------------
    CardTable* Table() const { return m_table; }
    CardDrag* Drag() const { return m_drag; }
    TableView* View() const { return m_view; }
    QWidget* ClientArea() const { return m_client; }
    KavMenuIcon* Menus() const { return m_menus; }
    const TableGeometry& Geometry() const { return m_geometry; }
    QAction* StatusSeparator() const { return m_mmm; }
    CommandActions* Actions() const { return m_actions; }
    CommandDispatcher& Dispatcher() const { return *m_dispatcher; }
    ReplayController* Replay() const { return m_replay; }
    QToolBar* Toolbar() const { return m_toolbar; }
    const SessionWindows& Windows() const { return *m_windows; }
    bool FinishPending() const { return m_finishPending; }

    // --- The table fitted to the window, the window's place and the status line ----------------
    // The status line that takes the status items when the menu bar has no room for them.
    StatusLine* Status() const { return m_statusLine; }
    // --- Hints (frmMainHint.cpp) ---------------------------------------------------------------
    HintController* Hint() const { return m_hint; }

signals:
    // The window has been closed after ShutDown.
    void Closed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void RegisterHandlers();
    // The statistics windows: their commands and the finish window's buttons for them.
    void RegisterStatistics();
    // The customization windows' commands: Background, Deck, Sounds, Animation and Options.
    void RegisterCustomize();
    CustomizeContext CustomizeWindows(CustomPictures* pictures) const;
    // Faces and backs from the SVG card deck the settings name, or the program's own.
    void ApplySvgDeck();
    void RegisterHint();
    // Attaches the menu-icon control to this window's menus, once.
    void AttachMenus();
    // Tags and icons of the menu items, the recent-list submenus and the toolbar's buttons.
    void InitMenus();
    void PlaceToolbar();
    DialogContext Dialogs() const;
    void UnloadAllForms();
    // --- Choosing a game and a player (frmMainSelect.cpp) ---------------------------------------
    // The game browser, the number chooser, hot games and players: their commands, the previews
    // and the finish window's way to the browser.
    void RegisterSelect();
    SelectWindows SelectContext() const;
    // The game browser, modal over this window.
    void ShowGameBrowser();
    // The finish window of a won game, once its cards have come to rest.
    void FinishWonGame();

    // The favorites and the pending list: their commands, the finish window's "Add to Favorites",
    // and their menus (frmMainLists.cpp).
    struct Lists;
    void RegisterLists();
    void InitListMenus();
    std::shared_ptr<Lists> m_lists;
    // The table fitted to the window, the window's place and the status line (frmMainFit.cpp).
    void SetUpFitting();
    // Shows the table in the table area: fitted to it, or the fixed table the layout placed.
    void PlaceTableInView();
    // Shows the window where the player left it (maximized the first time), and stores that.
    void ShowAtItsPlace();
    void StorePlace();
    bool eventFilter(QObject* watched, QEvent* event) override;

    TableServices m_s;
    CardTable* m_table = nullptr;
    CardDrag* m_drag = nullptr;
    TableView* m_view = nullptr;
    QWidget* m_client = nullptr;
    KavMenuIcon* m_menus = nullptr;
    std::unique_ptr<BackgroundChooser> m_backgrounds;
    TableGeometry m_geometry;
    CommandActions* m_actions = nullptr;
    ReplayController* m_replay = nullptr;
    std::unique_ptr<CommandDispatcher> m_dispatcher;
    QToolBar* m_toolbar = nullptr;
    std::unique_ptr<RecentLists> m_ownRecent;
    std::unique_ptr<AutoSaves> m_ownAutoSaves;
    std::unique_ptr<cScore> m_ownScore;
    std::unique_ptr<SessionWindows> m_windows;
    bool m_menusAttached = false;

    QAction* m_mmm = nullptr;
    QAction* m_score = nullptr;
    QAction* m_time = nullptr;
    QAction* m_moves = nullptr;
    QAction* m_cardsLeft = nullptr;

    // The background change's timer (the game clock, tmrGame, is the session's own; the replay's
    // are the replay controller's).
    QTimer m_tmrWallPaper{this};

    bool m_finishPending = false;
    uint32_t m_finishDeal = 0; // the deal that was won
    bool m_shutDown = false;

    StatusLine* m_statusLine = nullptr;
    // While Load deals the first game: the table keeps the background the player chose.
    bool m_dealingAtStart = false;
    HintController* m_hint = nullptr;
    std::unique_ptr<WinnableDeals> m_winnable;
};
