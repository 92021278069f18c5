#include "table/frmMain.h"

#include "engine/Engine.h"
#include "platform/Outside.h"
#include "platform/Prompts.h"
#include "platform/Rounding.h"
#include "rules/Catalogue.h"
#include "rules/Games.h"
#include "session/GamePlay.h"
#include "storage/Preferences.h"
#include "storage/Settings.h"
#include "table/CardTable.h"
#include "table/KavCard.h"
#include "table/KavEmpty.h"
#include "table/TableBackground.h"
#include "table/TableView.h"
#include "table/outside/KavMenuIcon.h"
#include "table/outside/PictureLibrary.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>

namespace {

int16_t Whole(double value) {
    return SaturateInt16(RoundHalfEven(value));
}

// Cards carried in a drag follow the grabbed one at these fixed steps, whatever the pile's own
// spacing: sideways in piles fanned to the right, downwards in the others.
constexpr int kSideStep = 180;
constexpr int kDownStep = 250;

} // namespace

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
    BuildMenus();

    const auto timer = [this](QTimer& t, const char* name, int interval) {
        t.setObjectName(QLatin1String(name));
        t.setInterval(interval);
    };
    timer(m_tmrTime, "tmrTime", 500);
    timer(m_tmrMain, "tmrMain", 100);
    timer(m_tmrForward, "tmrForward", 500);
    timer(m_tmrBackward, "tmrBackward", 500);
    timer(m_tmrWallPaper, "tmrWallPaper", 5000);
    connect(&m_tmrTime, &QTimer::timeout, this, &frmMain::RefreshStatusItems);
    connect(&m_tmrMain, &QTimer::timeout, this, &frmMain::UpdateMenuState);
    connect(&m_tmrForward, &QTimer::timeout, this, [this] { ReplayStep(true); });
    connect(&m_tmrBackward, &QTimer::timeout, this, [this] { ReplayStep(false); });
    connect(&m_tmrWallPaper, &QTimer::timeout, this, &frmMain::RandomBackground);
    m_tmrTime.start();
    m_tmrMain.start();

    connect(m_table, &CardTable::Idle, this, [this] {
        if (m_finishPending) {
            QTimer::singleShot(0, this, &frmMain::FinishWonGame);
        }
    });
    ConnectCards();

    m_s.engine.SetView(m_table);
    m_s.play.SetView(this);
    LayoutTable();
}

frmMain::~frmMain() {
    m_s.play.SetView(nullptr);
    m_s.engine.SetView(nullptr);
}

void frmMain::BuildMenus() {
    QMenuBar* bar = menuBar();
    // The commands' menus come later; until then the window can at least be closed from here.
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mFile"));
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("mFile(16)"));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    m_mmm = bar->addAction(QStringLiteral("     "));
    m_mmm->setObjectName(QStringLiteral("mmm"));
    m_mmm->setEnabled(false);
    const auto status = [bar](const char* name) {
        QAction* item = bar->addAction(QString());
        item->setObjectName(QLatin1String(name));
        item->setVisible(false);
        return item;
    };
    m_score = status("mScore");
    m_time = status("mTime");
    m_moves = status("mMoves");
    m_cardsLeft = status("mCardsLeft");
}

void frmMain::ConnectCards() {
    for (int i = 0; i < m_table->CardCount(); ++i) {
        KavCard* card = m_table->Card(i);
        // Connected once per card; CreateTableControls connects the ones it adds.
        disconnect(card, nullptr, this, nullptr);
        connect(card, &KavCard::MouseDown, this, &frmMain::PicCards_MouseDown);
        connect(card, &KavCard::MouseMove, this, &frmMain::PicCards_MouseMove);
        connect(card, &KavCard::MouseUp, this, &frmMain::PicCards_MouseUp);
    }
    disconnect(m_table->StockMarker(), nullptr, this, nullptr);
    connect(m_table->StockMarker(), &KavEmpty::Click, this, &frmMain::PicStock_Click);
}

// --- Load ----------------------------------------------------------------------------------------

void frmMain::Load() {
    setWindowTitle(m_s.data.ProdName());
    showMaximized();
    // The window is to be on screen while the rest of the start-up runs.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // A request to close may have come in meanwhile; a closed window deals no game.
    if (m_shutDown) {
        return;
    }
    m_menus->Attach(this);
    LayoutTable();
    InitApplication();

    if (m_s.prefs.GetUnFin() == 1) {
        // Whatever goes wrong here leaves the table empty; the game left at the last exit is
        // shown where it was, without playing its moves again.
        m_s.play.ResumeUnfinished();
        m_table->CompleteAnimations();
    } else {
        ShowGameBrowser();
    }
}

void frmMain::InitApplication() {
    m_s.settings.SetRegistryRoot();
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
    SetBackgroundTimer();
    if (m_s.prefs.GetWPTimerValue() == 5) {
        RandomBackground();
    }
}

void frmMain::ShowGameBrowser() {
    QString name = m_s.play.LastGName();
    if (m_s.data.GetGameID(name) == 0) {
        name = QStringLiteral("Spider");
    }
    m_s.play.PlayRandom(name);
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
    m_view->PlaceTable(m_geometry.picBackLeft, area.width(), area.height());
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

    if (m_s.play.Game_Running() && m_s.games.StockNum() == 2) {
        m_s.engine.RefreshStockSlot();
    }
}

void frmMain::CreateTableControls() {
    m_table->CreateTableControls(m_s.prefs.GetDeckIndex());
    ConnectCards();
}

void frmMain::ClearTable() {
    m_table->ClearTable();
}

void frmMain::StopReplay() {
    if (auto* stop = findChild<QAction*>(QStringLiteral("mReplay(6)"))) {
        stop->setEnabled(false);
    }
    m_tmrBackward.stop();
    m_tmrForward.stop();
}

void frmMain::StartForwardReplay() {
    m_tmrForward.start();
}

void frmMain::ReplayStep(bool forward) {
    (forward ? m_tmrBackward : m_tmrForward).stop();
    if (auto* stop = findChild<QAction*>(QStringLiteral("mReplay(6)"))) {
        stop->setEnabled(true);
    }
    // A step still sliding is shown where it ends before the next one starts.
    m_table->CompleteAnimations();
    int16_t speed = m_s.prefs.GetReplaySpeed();
    const bool stepped = forward ? m_s.engine.Redo(speed) : m_s.engine.Undo(speed);
    if (!stepped) {
        StopReplay();
    }
}

void frmMain::ApplyBackground() {
    m_table->SetBackground(m_backgrounds->Stored());
    m_s.pictures.FinishBackgrounds();
    SetBackgroundTimer();
}

void frmMain::RandomBackground() {
    m_table->SetBackground(m_backgrounds->Random());
    m_s.pictures.FinishBackgrounds();
}

void frmMain::NewBackground() {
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

// --- Mouse play -------------------------------------------------------------------------------------

void frmMain::PicCards_MouseDown(int index, double x, double y) {
    if (!m_s.play.Game_Running()) {
        return;
    }
    // A won game's cards are still going home; the press only hurries them.
    if (m_finishPending) {
        m_table->CompleteAnimations();
        return;
    }
    m_table->CompleteAnimations();
    m_s.play.EnsureClockRunning();

    KavCard* card = m_table->Card(index);
    if (!card) {
        return;
    }
    m_lifted.clear();
    m_grabX = Whole(x);
    m_grabY = Whole(y);
    m_startLeft = Whole(card->x());
    m_startTop = Whole(card->y());
    const CardObject& place = m_s.engine.Card(index);
    if (!m_s.engine.PickCard(index, place.Cell(), place.Pile(), place.Pos())) {
        return;
    }
    // The lifted cards go above everything else, the grabbed one first.
    m_lifted.emplace_back(card, card->pos());
    m_table->BringToFront(card);
    for (int i = 1; i <= m_s.engine.DragExtra(); ++i) {
        if (KavCard* rider = m_table->Card(m_s.engine.GetPicID(Area::Home, place.Pile(), place.Pos() + i))) {
            m_lifted.emplace_back(rider, rider->pos());
            m_table->BringToFront(rider);
        }
    }
}

void frmMain::PicCards_MouseMove(int index, double x, double y) {
    if (!m_s.play.Game_Running() || !m_s.engine.DragActive()) {
        return;
    }
    const CardObject& place = m_s.engine.Card(index);
    DragCards(index, place.Pile(), place.Pos(), x, y);
}

void frmMain::DragCards(int index, int pile, int pos, double x, double y) {
    KavCard* card = m_table->Card(index);
    if (!card) {
        return;
    }
    const int16_t left = Whole(card->x() + x - m_grabX);
    const int16_t top = Whole(card->y() + y - m_grabY);
    card->setPos(left, top);
    m_table->BringToFront(card);
    const int32_t order = m_s.games.HomePileOrder();
    const bool sideways = order == 2 || order == 3;
    for (int i = 1; i <= m_s.engine.DragExtra(); ++i) {
        KavCard* rider = m_table->Card(m_s.engine.GetPicID(Area::Home, pile, pos + i));
        if (!rider) {
            continue;
        }
        rider->setPos(sideways ? left + kSideStep * i : left, sideways ? top : top + kDownStep * i);
        m_table->BringToFront(rider);
    }
}

void frmMain::PicCards_MouseUp(int index, double /*x*/, double /*y*/) {
    if (!m_s.play.Game_Running() || !m_s.engine.DragActive()) {
        return;
    }
    KavCard* card = m_table->Card(index);
    const CardObject place = m_s.engine.Card(index);
    const bool moved =
        card && m_s.engine.DropCard(index, place.Cell(), place.Pile(), place.Pos(), card->x(), card->y());
    if (!moved) {
        ReturnCards();
    }
    m_lifted.clear();
    if (m_s.sounds) {
        m_s.sounds->PlayEvent(QStringLiteral("MoveCard"));
    }
}

void frmMain::ReturnCards() {
    // Every lifted card goes back exactly where it was shown when it was taken, at once.
    for (const auto& [card, where] : m_lifted) {
        card->setPos(where);
    }
}

void frmMain::PicStock_Click() {
    if (!m_s.play.Game_Running()) {
        return;
    }
    m_table->CompleteAnimations();
    const int redeals = m_s.games.Redeals();
    if (m_s.games.StockNum() == 2 && (redeals == -1 || m_s.play.RedealsComp() < redeals)) {
        m_s.engine.Redeal();
    }
}

// --- The window side of a game's life --------------------------------------------------------------

void frmMain::SetTitle(const QString& caption) {
    setWindowTitle(caption);
}

void frmMain::ShowFinish() {
    m_finishPending = true;
    if (!m_table->Animating()) {
        QTimer::singleShot(0, this, &frmMain::FinishWonGame);
    }
}

void frmMain::FinishWonGame() {
    if (!m_finishPending) {
        return;
    }
    m_finishPending = false;
    m_table->CompleteAnimations();
    if (m_s.sounds) {
        m_s.sounds->PlayEvent(QStringLiteral("Win"));
    }
    const QString text = QStringLiteral("You have won this game.\n\nTime: %1\nMoves: %2\nScore: %3")
                             .arg(m_s.play.TimeString())
                             .arg(m_s.play.Moves())
                             .arg(m_s.play.Score());
    if (m_s.prompts) {
        m_s.prompts->Message(text, PromptIcon::Information, PromptButtons::Ok, m_s.data.ProdName());
    }
    m_s.play.ClearArea();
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
    StopReplay();
    m_tmrWallPaper.stop();
    m_table->CompleteAnimations();
    if (m_finishPending) {
        // The game was won and is not kept for the next start; the finish is simply not shown.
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
