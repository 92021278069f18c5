#pragma once

#include "session/SessionInterfaces.h"
#include "table/TableLayout.h"

#include <QMainWindow>
#include <QPointF>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <vector>

class BackgroundChooser;
class CardTable;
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
    // there is none, a new game.
    void Load();
    void InitApplication();

    // --- Table ------------------------------------------------------------------------------------
    void LayoutTable();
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
    void ConnectCards();
    void DragCards(int index, int pile, int pos, double x, double y);
    void ReturnCards();
    void ReplayStep(bool forward);
    void UnloadAllForms();
    // Until the game browser exists, a start-up without a game to resume deals the last game
    // played (or "Spider") with a random number.
    void ShowGameBrowser();
    // Until the finish window exists: tells the player the game is won and clears the table.
    void FinishWonGame();

    TableServices m_s;
    CardTable* m_table = nullptr;
    TableView* m_view = nullptr;
    QWidget* m_client = nullptr;
    KavMenuIcon* m_menus = nullptr;
    std::unique_ptr<BackgroundChooser> m_backgrounds;
    TableGeometry m_geometry;

    QAction* m_mmm = nullptr;
    QAction* m_score = nullptr;
    QAction* m_time = nullptr;
    QAction* m_moves = nullptr;
    QAction* m_cardsLeft = nullptr;

    // The window's timers (the game clock, tmrGame, is the session's own).
    QTimer m_tmrTime{this};
    QTimer m_tmrMain{this};
    QTimer m_tmrForward{this};
    QTimer m_tmrBackward{this};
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
