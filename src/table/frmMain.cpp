#include "table/frmMain.h"

#include "engine/Engine.h"
#include "platform/Outside.h"
#include "platform/Prompts.h"
#include "rules/Catalogue.h"
#include "rules/Games.h"
#include "session/AutoSaves.h"
#include "session/GamePlay.h"
#include "session/ReplayController.h"
#include "session/RunRecovery.h"
#include "session/WinnableDeals.h"
#include "session/ui/GameFileDialogs.h"
#include "session/ui/SessionWindows.h"
#include "session/ui/frmAutoSave.h"
#include "session/ui/frmFinish.h"
#include "stats/Score.h"
#include "storage/DataFolders.h"
#include "storage/Preferences.h"
#include "storage/RecentMenus.h"
#include "storage/Settings.h"
#include "table/CardDrag.h"
#include "table/CardTable.h"
#include "table/StatusLine.h"
#include "table/TableBackground.h"
#include "table/TableView.h"
#include "table/commands/CommandActions.h"
#include "table/commands/CommandDispatcher.h"
#include "table/commands/CommandTable.h"
#include "table/commands/MenuState.h"
#include "table/dialogs/AboutBox.h"
#include "table/dialogs/CustomizeToolbar.h"
#include "table/dialogs/DialogContext.h"
#include "table/dialogs/GameHistory.h"
#include "table/dialogs/MovesManager.h"
#include "table/icons/CommandIcons.h"
#include "table/outside/KavMenuIcon.h"
#include "table/outside/PictureLibrary.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>

frmMain::frmMain(const TableServices& services, QWidget* parent) : QMainWindow(parent), m_s(services) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(m_s.data.ProdName());

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(m_client);
    m_table = new CardTable(m_s.engine, m_s.games, m_s.pictures, this);
    m_view = new TableView(m_table, m_client);
    m_menus = new KavMenuIcon(this);
    m_menus->setObjectName(QStringLiteral("Menu1"));
    m_backgrounds =
        std::make_unique<BackgroundChooser>(m_s.prefs, m_s.folders, m_s.lists, m_s.pictures, m_s.random);

    if (m_s.recent == nullptr) {
        m_ownRecent = std::make_unique<RecentLists>(m_s.lists);
        m_s.recent = m_ownRecent.get();
    }
    if (m_s.autoSaves == nullptr) {
        m_ownAutoSaves = std::make_unique<AutoSaves>(m_s.data, m_s.folders, m_s.prefs, m_s.play, m_s.prompts);
        m_s.autoSaves = m_ownAutoSaves.get();
    }
    m_windows = std::make_unique<SessionWindows>(SessionWindows{m_s.data,
                                                                m_s.play,
                                                                m_s.prefs,
                                                                m_s.folders,
                                                                *m_s.recent,
                                                                *m_s.autoSaves,
                                                                m_s.prompts,
                                                                m_s.sounds,
                                                                &CommandIcon,
                                                                {},
                                                                {},
                                                                {},
                                                                {}});

    m_replay = new ReplayController(m_s.engine, m_s.prefs, this);
    // A step still sliding is shown where it ends before the next one starts.
    m_replay->SetBeforeStep([this] { m_table->CompleteAnimations(); });
    m_dispatcher = std::make_unique<CommandDispatcher>(
        CommandServices{&m_s.play, &m_s.engine, &m_s.prefs, &m_s.data, m_s.sounds, m_replay});
    BuildMenus();
    RegisterHandlers();
    RegisterHint();

    m_tmrWallPaper.setObjectName(QStringLiteral("tmrWallPaper"));
    m_tmrWallPaper.setInterval(5000);
    connect(&m_tmrWallPaper, &QTimer::timeout, this, &frmMain::RandomBackground);
    // The status items and the menus' states follow the game as it changes, and the settings and
    // the replay as commands change them.
    connect(&m_s.play, &cGamePlay::Changed, this, &frmMain::RefreshState);
    connect(m_replay, &ReplayController::StopEnabledChanged, this, &frmMain::ApplyMenuState);

    connect(m_table, &CardTable::Idle, this, [this] {
        if (m_finishPending) {
            QTimer::singleShot(0, this, &frmMain::FinishWonGame);
        }
    });
    m_drag = new CardDrag(*m_table, m_s.engine, m_s.games, m_s.play, m_s.sounds, this);
    m_drag->SetHeld([this] { return m_finishPending; });

    m_s.engine.SetView(m_table);
    m_s.play.SetView(this);
    SetUpFitting();
    LayoutTable();
}

frmMain::~frmMain() {
    m_s.play.SetWinnableDeals(nullptr);
    m_s.play.SetView(nullptr);
    m_s.engine.SetView(nullptr);
    if (m_s.recent != nullptr) {
        m_s.recent->SetMenus(nullptr, kNoMenuImage);
    }
}

void frmMain::BuildMenus() {
    // A child of the window: the menu-icon control finds the items among its children by name.
    m_actions = new CommandActions(IconLookup(&CommandIcon), this);
    QMenuBar* bar = menuBar();
    for (const CommandActions::Menu& spec : m_actions->Menus()) {
        QMenu* menu = bar->addMenu(spec.title);
        menu->setObjectName(spec.arrayName);
        menu->addActions(spec.actions);
    }
    bar->addActions(m_actions->StatusActions());
    m_mmm = m_actions->MenuAction(QStringLiteral("mmm"));
    m_score = m_actions->MenuAction(QStringLiteral("mScore"));
    m_time = m_actions->MenuAction(QStringLiteral("mTime"));
    m_moves = m_actions->MenuAction(QStringLiteral("mMoves"));
    m_cardsLeft = m_actions->MenuAction(QStringLiteral("mCardsLeft"));
    for (QAction* item : {m_score, m_time, m_moves, m_cardsLeft}) {
        item->setVisible(false);
    }

    // The toolbar lies in the band the table layout leaves above the table area.
    m_toolbar = new QToolBar(QStringLiteral("Toolbar1"), m_client);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setIconSize(QSize(16, 16));
    m_toolbar->setMovable(false);
    m_toolbar->addActions(m_actions->ToolbarActions());

    connect(m_actions, &CommandActions::Triggered, this, [this](const QString& key) {
        m_dispatcher->DoAction(key);
        RefreshState();
    });
    connect(m_menus, &KavMenuIcon::ItemClick, this,
            [this](int id) { m_dispatcher->ItemClick(*m_menus, id); });
    connect(m_replay, &ReplayController::StopEnabledChanged, this, [this](bool enabled) {
        m_actions->MenuActionOf(QStringLiteral("Stop"))->setEnabled(enabled);
        m_actions->ToolbarAction(QStringLiteral("Stop"))->setEnabled(enabled);
    });
}

void frmMain::RegisterHandlers() {
    const auto on = [this](const char* key, CommandDispatcher::Handler handler) {
        m_dispatcher->SetHandler(QLatin1String(key), std::move(handler));
    };
    on("Open", [this] { OpenGameDialog(*m_windows); });
    on("Save", [this] {
        if (m_s.play.Game_Status() != GameStatus::None) {
            SaveGameDialog(*m_windows, m_s.data.IncExt());
        }
    });
    on("Exit", [this] { close(); });
    on("ViewTool", [this] { LayoutTable(); });
    on("MovesMan", [this] {
        MovesManagerDialog dialog(Dialogs(), this);
        dialog.exec();
    });
    on("History", [this] {
        // The history of a move log that holds nothing has nothing to show.
        if (m_s.engine.GetTransTop() < 1) {
            return;
        }
        GameHistoryDialog dialog(Dialogs(), this);
        dialog.exec();
    });
    on("Toolbar", [this] {
        CustomizeToolbarDialog dialog(Dialogs(), this);
        connect(&dialog, &CustomizeToolbarDialog::ToolbarChanged, this, &frmMain::ApplyToolbarSettings);
        dialog.exec();
    });
    on("AutoSave", [this] { ShowAutoSaveWindow(*m_windows, this); });
    on("About", [this] {
        AboutBox box(Dialogs(), m_s.pictures.SplashPicture(), this);
        box.exec();
    });
    RegisterLists();
    RegisterStatistics();
    RegisterCustomize();
    RegisterSelect();
}

DialogContext frmMain::Dialogs() const {
    DialogContext context;
    context.engine = &m_s.engine;
    context.play = &m_s.play;
    context.preferences = &m_s.prefs;
    context.folders = &m_s.folders;
    context.data = &m_s.data;
    context.prompts = m_s.prompts;
    context.sounds = m_s.sounds;
    context.replay = m_replay;
    context.icons = IconLookup(&CommandIcon);
    return context;
}

void frmMain::AttachMenus() {
    if (m_menusAttached) {
        return;
    }
    QList<QIcon> images;
    for (const QString& key : MenuImageKeys()) {
        images << CommandIcon(key);
    }
    m_menus->SetImageList(images);
    m_menus->Attach(this);
    m_menusAttached = true;
}

void frmMain::InitMenus() {
    AttachMenus();
    m_s.recent->SetMenus(m_menus, MenuImagePos(QStringLiteral("Q1")));
    m_s.recent->BuildRecentMenus();
    InitListMenus();
    SetMenuIcons(*m_menus);
    ApplyToolbarSettings();
}

void frmMain::ApplyToolbarSettings() {
    m_actions->ApplyToolbarVisibility(ApplyToolbar(ReadToolbarSettings(m_s.prefs)));
}

void frmMain::ApplyMenuState() {
    m_actions->ApplyMenuState(
        ::UpdateMenuState(ReadMenuStateInput(m_s.play, m_s.engine, m_s.games, m_s.prefs, m_replay)));
}

// --- Load ----------------------------------------------------------------------------------------

void frmMain::Load(const QString& openFile) {
    setWindowTitle(m_s.data.ProdName());
    ShowAtItsPlace();
    // The window is to be on screen while the rest of the start-up runs.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // A request to close may have come in meanwhile; a closed window deals no game.
    if (m_shutDown) {
        return;
    }
    AttachMenus();
    LayoutTable();
    InitApplication();
    // The menus and buttons follow the game from the start: with none on the table yet (the game
    // browser is about to come up over the window), what needs a game is off.
    RefreshState();

    m_dealingAtStart = true;
    if (m_s.prefs.GetUnFin() == 1) {
        // Whatever goes wrong here leaves the table empty; the game left at the last exit is
        // shown where it was, without playing its moves again.
        m_s.play.ResumeUnfinished();
        m_table->CompleteAnimations();
    } else if (openFile.isEmpty()) {
        ShowGameBrowser();
    }
    // A file that a file manager hands over wins: a game resumed just now ends as any game that
    // another replaces (recorded and saved automatically, so nothing is lost), and a refused file
    // is explained as File > Open explains it, leaving the table as it was.
    if (!openFile.isEmpty()) {
        m_s.play.PlayFile(openFile, true);
    }
    m_dealingAtStart = false;
}

void frmMain::InitApplication() {
    m_s.settings.SetRegistryRoot();
    // What writes cut off by a crash or a kill left behind goes before anything lists the folders.
    RemoveInterruptedWrites(m_s.folders, SettingsFilePath(m_s.folders.Special(), m_s.data),
                            QDateTime::currentDateTime());
    ApplyBackground();
    m_s.data.SetSesStartTime(QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
    CreateTableControls();
    if (m_s.prefs.PlayerCount() == 0) {
        const QString first = QStringLiteral("Player1");
        m_s.prefs.SetPlayer(1, first);
        m_s.prefs.SetCurPlayer(first);
    }
    // Pending games set aside by a run that did not end normally go back to the list.
    m_s.play.RestoreSetAsidePendingGames();
    InitMenus();
    SetBackgroundTimer();
    if (m_s.prefs.GetWPTimerValue() == 5) {
        RandomBackground();
    }
}

// --- Table ---------------------------------------------------------------------------------------

void frmMain::LayoutTable() {
    const int tw = TableGeometry::TwipsPerPixel;
    m_geometry = ComputeTableLayout(m_geometry, m_client->width() * tw, m_client->height() * tw,
                                    m_s.prefs.GetShowToolbar(), isMinimized());
    const QRect area = m_geometry.picMain;
    m_view->setGeometry(TwipsToPixels(area.x()), TwipsToPixels(area.y()), TwipsToPixels(area.width()),
                        TwipsToPixels(area.height()));
    // The table area lies over the toolbar band when the band is not there.
    m_view->raise();
    PlaceTableInView();
    PlaceToolbar();
}

void frmMain::PlaceToolbar() {
    const bool shown = m_s.prefs.GetShowToolbar() == 1;
    m_toolbar->setGeometry(0, 0, m_client->width(), TwipsToPixels(TableGeometry::ToolbarBand));
    m_toolbar->setVisible(shown);
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    LayoutTable();
}

void frmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        LayoutTable();
    }
}

void frmMain::RefreshState() {
    RefreshStatusItems();
    ApplyMenuState();
    // An empty table says how to get a game on it.
    m_table->SetTableNote(m_s.play.Game_Status() == GameStatus::None ? EmptyTableNote() : QString());
}

void frmMain::RefreshStatusItems() {
    const bool game = m_s.play.Game_Status() != GameStatus::None;
    const auto show = [game](QAction* item, int16_t setting, const QString& label, const QString& value) {
        const QString caption = game && setting == 1 ? label + value : QString();
        item->setText(caption);
        item->setVisible(!caption.isEmpty());
    };
    show(m_score, m_s.prefs.GetShowScore(), QStringLiteral("Score:"), QString::number(m_s.play.Score()));
    show(m_time, m_s.prefs.GetShowTime(), QStringLiteral("Time:"), m_s.play.TimeString());
    show(m_moves, m_s.prefs.GetShowMoves(), QStringLiteral("Moves:"), QString::number(m_s.play.Moves()));
    show(m_cardsLeft, m_s.prefs.GetShowCardsLeft(), QStringLiteral("Left:"),
         QString::number(m_s.play.CardsLeft()));
    m_statusLine->Place();
}

void frmMain::CreateTableControls() {
    ApplySvgDeck();
    m_table->CreateTableControls(m_s.prefs.GetDeckIndex());
    m_drag->ConnectCards();
}

void frmMain::ClearTable() {
    m_table->ClearTable();
}

void frmMain::StopReplay() {
    m_replay->StopReplay();
}

void frmMain::StartForwardReplay() {
    m_replay->StartForward();
}

void frmMain::ApplyBackground() {
    const TableBackground background = m_backgrounds->Stored();
    // A damaged picture or scheme leaves the table as it was, and the player is told once.
    if (m_backgrounds->Problem().isEmpty()) {
        m_table->SetBackground(background);
    } else if (const QString problem = m_backgrounds->ProblemToTell(); !problem.isEmpty() && m_s.prompts) {
        m_s.prompts->Message(problem + QStringLiteral("\n\nThe table keeps its background."),
                             PromptIcon::Exclamation, PromptButtons::Ok, m_s.data.ProdName());
    }
    m_s.pictures.FinishBackgrounds();
    SetBackgroundTimer();
}

void frmMain::RandomBackground() {
    const TableBackground background = m_backgrounds->Random();
    // A random pick that does not read is passed over.
    if (m_backgrounds->Problem().isEmpty()) {
        m_table->SetBackground(background);
    }
    m_s.pictures.FinishBackgrounds();
}

void frmMain::NewBackground() {
    // The first game of a run shows the background the player chose, the default one on a first
    // run; a background changed "every game" changes from the next game on. Otherwise a random
    // pick would hide the chosen background at every start (and one pick in twelve, black faded
    // to black, shows a table that looks unpainted).
    if (m_dealingAtStart) {
        return;
    }
    RandomBackground();
}

void frmMain::SetBackgroundTimer() {
    switch (m_s.prefs.GetWPTimerValue()) {
    case 1:
        m_tmrWallPaper.start(5000);
        break;
    case 2:
        m_tmrWallPaper.start(15000);
        break;
    case 3:
        m_tmrWallPaper.start(60000);
        break;
    default:
        m_tmrWallPaper.stop();
        break;
    }
}

// --- The window side of a game's life --------------------------------------------------------------

void frmMain::SetTitle(const QString& caption) {
    setWindowTitle(caption);
}

void frmMain::ShowFinish() {
    m_finishPending = true;
    m_finishDeal = m_s.engine.DealSerial();
    if (!m_table->Animating()) {
        QTimer::singleShot(0, this, &frmMain::FinishWonGame);
    }
}

void frmMain::FinishWonGame() {
    if (!m_finishPending || m_shutDown) {
        return;
    }
    m_finishPending = false;
    m_table->CompleteAnimations();
    if (m_s.engine.DealSerial() != m_finishDeal) {
        // The table was cleared or another game dealt while the last cards flew home: the win is
        // recorded, and the finish window would speak of the game now on the table.
        return;
    }
    // The finish window plays the win's sound and clears the table itself; the session recorded
    // the win when it was made.
    RunFinishFlow(*m_windows, this);
}

// --- Shut-down -------------------------------------------------------------------------------------------

void frmMain::closeEvent(QCloseEvent* event) {
    ShutDown();
    event->accept();
    emit Closed();
}

void frmMain::ShutDown() {
    if (m_shutDown) {
        return;
    }
    m_shutDown = true;
    StorePlace();
    StopReplay();
    m_tmrWallPaper.stop();
    m_table->CompleteAnimations();
    if (m_finishPending) {
        // The game was won and the session has recorded it; the finish window is simply not shown.
        m_finishPending = false;
        m_s.play.ClearArea();
    }
    m_s.play.Unload();
    if (m_s.help) {
        m_s.help->CloseAll();
    }
    UnloadAllForms();
}

void frmMain::UnloadAllForms() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window->windowType() != Qt::Popup) {
            window->close();
        }
    }
}
