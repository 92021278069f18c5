#pragma once

#include "session/SessionInterfaces.h"
#include "table/TableLayout.h"

#include <QMainWindow>
#include <QPointF>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <vector>

class AutoSaves;
class BackgroundChooser;
class CardTable;
class CommandActions;
class CommandDispatcher;
class RecentLists;
class ReplayController;
class ScoreRecorder;
class QToolBar;
struct DialogContext;
struct StorageContext;
class DataFolders;
class HelpViewer;
class KavCard;
class KavMenuIcon;
class PictureLibrary;
class Preferences;
class Prompts;
class QAction;
class QMenu;
class RandomGenerator;
class Settings;
class SoundEvents;
class TableView;
class cData;
class cEngine;
class cFunc;
class cGamePlay;
class cGames;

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
    // The program's recent lists, automatic saves and score recorder (the session's own). Without
    // the lists or the saves the window keeps its own, so a test may leave them out.
    RecentLists* recent = nullptr;
    AutoSaves* autoSaves = nullptr;
    ScoreRecorder* score = nullptr;
};

// The main window: the menu bar (whose last items are the status line), the table area with the
// table, the window's timers, mouse play and the window side of a game's life.
class frmMain : public QMainWindow, public SessionView {
    Q_OBJECT
public:
    explicit frmMain(const TableServices& services, QWidget* parent = nullptr);
    ~frmMain() override;

    // The load sequence: caption, shown maximized at once, the menu-icon control attached, the
    // table laid out, InitApplication, then the game left unfinished at the last exit or, when
    // there is none, a new game. A saved game in `openFile` (named on the command line) takes the
    // place of the new game, or replaces the resumed one as File > Open would.
    void Load(const QString& openFile = QString());
    void InitApplication();

    // --- Table ------------------------------------------------------------------------------------
    void LayoutTable();
    // The menus' and toolbar buttons' enabled and checked states from the game as it stands.
    void ApplyMenuState();
    // Which toolbar buttons are shown, from their stored settings.
    void ApplyToolbarSettings();
    void RefreshStatusItems();
    void CreateTableControls();
    void ClearTable();
    void StopReplay() override;
    // Paints the table from the stored background settings, or with a random one of their kind.
    void ApplyBackground();
    void RandomBackground();
    // Starts or stops the background timer from the "WPTimerValue" setting.
    void SetBackgroundTimer();

    // --- Mouse play (the card items and the stock marker report here) ---------------------------
    void PicCards_MouseDown(int index, double x, double y);
    void PicCards_MouseMove(int index, double x, double y);
    void PicCards_MouseUp(int index, double x, double y);
    void PicStock_Click();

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
    TableView* View() const { return m_view; }
    QWidget* ClientArea() const { return m_client; }
    KavMenuIcon* Menus() const { return m_menus; }
    const TableGeometry& Geometry() const { return m_geometry; }
    QAction* StatusSeparator() const { return m_mmm; }
    CommandActions* Actions() const { return m_actions; }
    CommandDispatcher& Dispatcher() const { return *m_dispatcher; }
    ReplayController* Replay() const { return m_replay; }
    QToolBar* Toolbar() const { return m_toolbar; }
    const StorageContext& Storage() const { return *m_storage; }
    bool FinishPending() const { return m_finishPending; }

signals:
    // The tick of the menu and toolbar state timer (every 100 ms).
    void UpdateMenuState();
    // The window has been closed after ShutDown.
    void Closed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void RegisterHandlers();
    // Attaches the menu-icon control to this window's menus, once.
    void AttachMenus();
    // Tags and icons of the menu items, the recent-list submenus and the toolbar's buttons.
    void InitMenus();
    void PlaceToolbar();
    DialogContext Dialogs() const;
    void ConnectCards();
    void DragCards(int index, int pile, int pos, double x, double y);
    void ReturnCards();
    void UnloadAllForms();
    // Until the game browser exists, a start-up without a game to resume deals the last game
    // played (or "Spider") with a random number.
    void ShowGameBrowser();
    // The finish window of a won game, once its cards have come to rest.
    void FinishWonGame();

    TableServices m_s;
    CardTable* m_table = nullptr;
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
    std::unique_ptr<StorageContext> m_storage;
    bool m_menusAttached = false;

    QAction* m_mmm = nullptr;
    QAction* m_score = nullptr;
    QAction* m_time = nullptr;
    QAction* m_moves = nullptr;
    QAction* m_cardsLeft = nullptr;

    // The window's timers (the game clock, tmrGame, is the session's own; the replay's are the
    // replay controller's).
    QTimer m_tmrTime{this};
    QTimer m_tmrMain{this};
    QTimer m_tmrWallPaper{this};

    // The drag: where the pointer took the card, and where each lifted card was shown.
    int16_t m_grabX = 0;
    int16_t m_grabY = 0;
    int16_t m_startLeft = 0;
    int16_t m_startTop = 0;
    std::vector<std::pair<KavCard*, QPointF>> m_lifted;

    bool m_finishPending = false;
    bool m_shutDown = false;
};
