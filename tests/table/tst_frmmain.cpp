#include "TableFixture.h"
#include "select/ui/frmPlayers.h"
#include "session/ReplayController.h"
#include "session/ui/SessionWindows.h"
#include "session/ui/frmFinish.h"
#include "session/ui/frmSelect.h"
#include "table/CardDrag.h"
#include "table/KavEmpty.h"
#include "table/StatusLine.h"
#include "table/TableLayout.h"
#include "table/commands/CommandActions.h"
#include "table/commands/CommandDispatcher.h"
#include "table/commands/MenuState.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <optional>

namespace {

// A Spider One Suit deal where the top card of pile `from` goes on the top card of pile `onto`,
// and a pile `refusing` whose top card does not take it.
struct LegalMove {
    double number = 0;
    int from = 0;
    int onto = 0;
    int refusing = 0;
};

std::optional<LegalMove> FindLegalMove(TableFixture& f) {
    for (double n = 1; n < 300; ++n) {
        f.Start("Spider One Suit", n);
        for (int from = 0; from < 10; ++from) {
            const int rank = f.engine.Card(f.Top(from)).Num();
            int onto = -1;
            int refusing = -1;
            for (int pile = 0; pile < 10; ++pile) {
                const int other = f.engine.Card(f.Top(pile)).Num();
                if (pile != from && other == rank + 1) {
                    onto = pile;
                } else if (pile != from && other != rank + 1) {
                    refusing = pile;
                }
            }
            if (onto >= 0 && refusing >= 0) {
                return LegalMove{n, from, onto, refusing};
            }
        }
    }
    return std::nullopt;
}

// Records every dialog a modal loop shows, by class, and hands it to `act` (which closes it).
class DialogWatch {
public:
    explicit DialogWatch(std::function<void(QDialog*)> act) : m_act(std::move(act)) {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }
    const QStringList& Classes() const { return m_classes; }

private:
    void Poll() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(widget);
            if (dialog && dialog->isVisible() && QApplication::activeModalWidget() == dialog) {
                m_classes << QString::fromLatin1(dialog->metaObject()->className());
                m_act(dialog);
                return;
            }
        }
    }

    QTimer m_timer;
    std::function<void(QDialog*)> m_act;
    QStringList m_classes;
};

QString Caption(const frmMain& window, const char* name) {
    const auto* item = window.findChild<QAction*>(QLatin1String(name));
    return item ? item->text() : QStringLiteral("<missing>");
}

// Opens a Stripped Spider game one move from the win and makes that move through the engine.
void WinANearlyWonGame(TableFixture& f) {
    const QString file = f.Path(QStringLiteral("nearly-won.qx0"));
    QVERIFY(QFile::copy(QStringLiteral(SILKROW_TEST_DATA "/saved/nearly-won.qx0"), file));
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(f.play.PlayFile(file, false));
    f.Table().CompleteAnimations();
    const int picId = f.engine.GetPicID(Area::Home, 5, 0);
    QVERIFY(f.engine.PickCard(picId, Area::Home, 5, 0));
    const int dPos = f.engine.GetTop(Area::Home, 1);
    QVERIFY(f.engine.DropCard(picId, Area::Home, 5, 0, f.games.GetCordX(Area::Home, 1, dPos),
                              f.games.GetCordY(Area::Home, 1, dPos)));
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void windowHasItsPartsAndTimers();
    void dropOnALegalPlace_data();
    void dropOnALegalPlace();
    void dropWhereNothingTakesItReturnsAtOnce();
    void aRunFollowsAtFixedStepsAndComesBack();
    void faceDownCardsDoNotMove();
    void aMoveWhileCardsAreHeldEndsTheDrag();
    void aPressFirstCompletesTheRunningAnimation();
    void aPressResumesAPausedGame();
    void noGameNoPlay();
    void anEmptyTableSaysHowToStart();
    void aClickOnTheTableTakesTheKeysFromTheMenuBar();
    void pressingTheStockDealsARow();
    void stockSlotRedealsOnlyWhereTheGameSaysSo();
    void layoutTable_data();
    void layoutTable();
    void tableFollowsTheWindow();
    void statusItems_data();
    void statusItems();
    void aWonGameOpensTheFinishWindow();
    void winningThroughTheEngineRecordsTheWin();
    void aNewGameBeforeTheFinishWindowKeepsTheWinAlone();
    void menuBarAndToolbarFromTheCommandTables();
    void menuItemsAndButtonsRunTheirCommands();
    void menuStateFollowsTheGame();
    void commandsOpenTheirWindows_data();
    void commandsOpenTheirWindows();
    void theBrowserOpensFromNewAndFromTheFinishWindow();
    void previewsDrawTheActualDeal();
    void choosingAPlayerRetitlesTheWindow();
    void openAndSaveUseTheFileDialogs();
    void recentMenusAreBuiltAndTheirItemsPlay();
    void closingKeepsTheGameOnce();
    void theTableFillsTheWindow();
    void pilesSpreadAndTightenAndDropsLandWhereSeen();
    void statusStaysReadableInANarrowWindow();
};

void TestMainWindow::windowHasItsPartsAndTimers() {
    TableFixture f;
    QCOMPARE(f.window->objectName(), QStringLiteral("frmMain"));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Silkrow 5.0"));
    QCOMPARE(f.window->View()->objectName(), QStringLiteral("PicMain"));
    QCOMPARE(f.Table().objectName(), QStringLiteral("PicBack"));
    QCOMPARE(f.Table().CardCount(), 104);
    const QList<QAction*> bar = f.window->menuBar()->actions();
    QStringList names;
    for (const QAction* a : bar) {
        names << a->objectName();
    }
    QCOMPARE(names.mid(names.size() - 5),
             QStringList({QStringLiteral("mmm"), QStringLiteral("mScore"), QStringLiteral("mTime"),
                          QStringLiteral("mMoves"), QStringLiteral("mCardsLeft")}));
    QCOMPARE(f.window->StatusSeparator()->text(), QStringLiteral("     "));
    QVERIFY(!f.window->StatusSeparator()->isEnabled());

    const auto timer = [&f](const char* name) {
        return f.window->findChild<QTimer*>(QLatin1String(name));
    };
    // The status items and the menus follow the game's changes; no timer polls them.
    QVERIFY(!timer("tmrTime"));
    QVERIFY(!timer("tmrMain"));
    // The replay runs on the replay controller's timers, idle until a replay starts.
    for (QTimer* replay : {&f.window->Replay()->ForwardTimer(), &f.window->Replay()->BackwardTimer()}) {
        QCOMPARE(replay->interval(), 500);
        QVERIFY(!replay->isActive());
    }
    // The background changes with every game by default: the timer stays off.
    QVERIFY(!timer("tmrWallPaper")->isActive());
    f.preferences->SetWPTimerValue(2);
    f.window->SetBackgroundTimer();
    QVERIFY(timer("tmrWallPaper")->isActive());
    QCOMPARE(timer("tmrWallPaper")->interval(), 15000);
    f.preferences->SetWPTimerValue(5);
    f.window->SetBackgroundTimer();
    QVERIFY(!timer("tmrWallPaper")->isActive());

    // The first start names a first player.
    QCOMPARE(f.preferences->GetPlayer(1), QStringLiteral("Player1"));
    QCOMPARE(f.preferences->GetCurPlayer(), QStringLiteral("Player1"));
    QVERIFY(!f.data.SesStartTime().isEmpty());
}

void TestMainWindow::dropOnALegalPlace_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TestMainWindow::dropOnALegalPlace() {
    QFETCH(Qt::MouseButton, button);
    TableFixture f;
    const auto move = FindLegalMove(f);
    QVERIFY(move);
    f.Start("Spider One Suit", move->number);
    const int card = f.Top(move->from);
    const int target = f.Top(move->onto);
    const int uncovered =
        f.engine.GetPicID(Area::Home, move->from, f.engine.GetTop(Area::Home, move->from) - 1);
    const int targetTop = f.engine.GetTop(Area::Home, move->onto);

    f.Drag(f.On(card), f.On(target), button);
    const CardObject& moved = f.engine.Card(card);
    QCOMPARE(moved.Pile(), move->onto);
    QCOMPARE(moved.Pos(), targetTop + 1);
    QCOMPARE(f.play.Moves(), 1);
    QCOMPARE(f.sounds.events, QStringList{QStringLiteral("MoveCard")});
    QVERIFY(!f.engine.DragActive());
    // The card slides from where it was dropped into its place.
    QVERIFY(f.Table().Animating());
    QTRY_VERIFY(!f.Table().Animating());
    QCOMPARE(f.Item(card)->pos(), f.PlaceOf(card));
    QVERIFY(f.Item(card)->zValue() > f.Item(target)->zValue());
    QCOMPARE(f.Item(uncovered)->FaceMode(), 0);
    QVERIFY(f.play.ClockRunning());
}

void TestMainWindow::dropWhereNothingTakesItReturnsAtOnce() {
    TableFixture f;
    const auto move = FindLegalMove(f);
    QVERIFY(move);
    f.Start("Spider One Suit", move->number);
    const int card = f.Top(move->from);
    const QPointF start = f.Item(card)->pos();
    const QList<QList<int>> before = f.Position();

    f.Press(f.On(card));
    f.MoveTo(f.On(card) + QPoint(40, 300));
    QVERIFY(f.Item(card)->pos() != start);
    f.MoveTo(f.On(f.Top(move->refusing)));
    f.Release(f.On(f.Top(move->refusing)));
    QCOMPARE(f.Item(card)->pos(), start);
    QVERIFY(!f.Table().Animating());
    QCOMPARE(f.Position(), before);
    QCOMPARE(f.play.Moves(), 0);
    QCOMPARE(f.sounds.events, QStringList{QStringLiteral("MoveCard")});

    // Dropped on the empty table, and back on its own pile: the same.
    f.Drag(f.On(card), f.Pixel(QPointF(7000, 9000)));
    QCOMPARE(f.Item(card)->pos(), start);
    f.Drag(f.On(card), f.On(card) + QPoint(3, 5));
    QCOMPARE(f.Item(card)->pos(), start);
    QCOMPARE(f.Position(), before);
    QCOMPARE(f.sounds.events.size(), 3);
}

void TestMainWindow::aRunFollowsAtFixedStepsAndComesBack() {
    TableFixture f;
    const auto move = FindLegalMove(f);
    QVERIFY(move);
    for (const int fit : {0, 1}) {
        f.preferences->SetFitTable(static_cast<int16_t>(fit));
        f.window->LayoutTable();
        f.Start("Spider One Suit", move->number);
        const int rider = f.Top(move->from);
        const int lead = f.Top(move->onto);
        f.Drag(f.On(rider), f.On(lead));
        f.Table().CompleteAnimations();
        QCOMPARE(f.Top(move->onto), rider);
        const QPointF leadStart = f.Item(lead)->pos();
        const QPointF riderStart = f.Item(rider)->pos();
        // The fixed table carries a run at the fixed step; the fitted one as its pile spaces it.
        const double step = fit == 1 ? f.games.GetFanSteps(move->onto).faceUp : 250;
        QCOMPARE(riderStart - leadStart, QPointF(0, step));

        // The lead card is grabbed where it shows above the rider.
        const QPoint grab = f.Pixel(leadStart + QPointF(530, 60));
        f.Press(grab);
        QVERIFY(f.engine.DragActive());
        QCOMPARE(f.engine.DragExtra(), 1);
        f.MoveTo(grab + QPoint(-7, 333));
        QCOMPARE(f.Item(rider)->pos(), f.Item(lead)->pos() + QPointF(0, step));
        QVERIFY(f.Item(rider)->zValue() > f.Item(lead)->zValue());
        // Nothing takes the pair in the empty middle of the table.
        f.Release(grab + QPoint(-7, 333));
        QCOMPARE(f.Item(lead)->pos(), leadStart);
        QCOMPARE(f.Item(rider)->pos(), riderStart);
        QCOMPARE(f.Top(move->onto), rider);
    }
}

void TestMainWindow::faceDownCardsDoNotMove() {
    TableFixture f;
    f.Start("Spider One Suit", 3);
    const int hidden = f.engine.GetPicID(Area::Home, 0, 0);
    QCOMPARE(f.engine.Card(hidden).FaceMode(), 1);
    const QPointF start = f.Item(hidden)->pos();
    // The bottom card of pile 0 shows only its top edge.
    const QPoint at = f.Pixel(start + QPointF(530, 20));
    f.Press(at);
    QVERIFY(!f.engine.DragActive());
    f.MoveTo(at + QPoint(50, 200));
    f.Release(at + QPoint(50, 200));
    QCOMPARE(f.Item(hidden)->pos(), start);
    QVERIFY(f.sounds.events.isEmpty());
}

// A command or key that moves cards while others are held (undo, say) ends the drag: the held
// cards go back, the moved ones go where the engine sends them, and the release then moves
// nothing and puts nothing back where it was picked up before the move.
void TestMainWindow::aMoveWhileCardsAreHeldEndsTheDrag() {
    TableFixture f;
    const auto move = FindLegalMove(f);
    QVERIFY(move);
    f.Start("Spider One Suit", move->number);
    const int card = f.Top(move->from);
    const int other = f.Top(move->refusing);
    f.Drag(f.On(card), f.On(f.Top(move->onto)));
    f.Table().CompleteAnimations();
    QCOMPARE(f.Top(move->onto), card);
    QAction* undo = f.window->Actions()->MenuActionOf(QStringLiteral("Undo"));
    QAction* redo = f.window->Actions()->MenuActionOf(QStringLiteral("Redo"));

    // The held card is the one the undo takes back. A press of another button before the release
    // must not find it still lifted: put back where it was taken, on the pile the undo took it
    // from, it would be shown there and the release would make the undone move again.
    const QPoint grab = f.On(card);
    f.Press(grab);
    f.MoveTo(grab + QPoint(60, 280));
    undo->trigger();
    QCOMPARE(f.Top(move->from), card);
    QVERIFY(!f.engine.DragActive());
    f.Table().CompleteAnimations();
    f.Press(f.On(other), Qt::RightButton);
    f.Release(f.On(other), Qt::RightButton);
    f.Release(grab + QPoint(60, 280));
    f.Table().CompleteAnimations();
    QCOMPARE(f.Item(card)->pos(), f.PlaceOf(card));
    QCOMPARE(f.Top(move->from), card);

    // Another card is held while the undone move comes back: it returns to its own place.
    redo->trigger();
    f.Table().CompleteAnimations();
    const QPointF otherPlace = f.Item(other)->pos();
    f.Press(f.On(other));
    f.MoveTo(f.On(other) + QPoint(70, 300));
    undo->trigger();
    QCOMPARE(f.Item(other)->pos(), otherPlace);
    f.Table().CompleteAnimations();
    // A press elsewhere before any release finds nothing left lifted.
    f.Press(f.On(f.Top(move->onto)));
    f.Release(f.On(f.Top(move->onto)));
    f.Table().CompleteAnimations();
    for (const int picId : {card, other}) {
        QCOMPARE(f.Item(picId)->pos(), f.PlaceOf(picId));
    }
    QCOMPARE(f.Top(move->from), card);
}

void TestMainWindow::aPressFirstCompletesTheRunningAnimation() {
    TableFixture f;
    QVERIFY(f.play.Play(QStringLiteral("Spider One Suit"), TableFixture::Number(11)));
    // The deal is still sliding in; a press on the stock finishes it before dealing a row.
    QVERIFY(f.Table().Animating());
    const int stockTop = f.engine.GetTopPicID(Area::Stock, 0);
    const int lastDealt = f.Top(3);
    const QPointF place = f.PlaceOf(lastDealt);
    QVERIFY(f.Item(lastDealt)->pos() != place);
    f.window->Drag()->PicCards_MouseDown(stockTop, 100, 100);
    QCOMPARE(f.Item(lastDealt)->pos(), place);
    QCOMPARE(f.play.Moves(), 10);
}

void TestMainWindow::aPressResumesAPausedGame() {
    TableFixture f;
    f.Start("Spider One Suit", 5);
    f.play.PauseGame(true);
    QVERIFY(!f.play.ClockRunning());
    f.window->Drag()->PicCards_MouseDown(f.engine.GetPicID(Area::Home, 3, 0), 10, 10);
    QVERIFY(!f.play.PauseStatus());
    QVERIFY(f.play.ClockRunning());
    QVERIFY(!f.engine.DragActive());
}

void TestMainWindow::noGameNoPlay() {
    TableFixture f;
    f.Start("Spider One Suit", 5);
    const QString file = f.Path(QStringLiteral("won.qx1"));
    QVERIFY(f.play.SaveGame(file));
    QVERIFY(f.play.PlayFile(file, false));
    QCOMPARE(f.play.Game_Status(), GameStatus::Replaying);
    f.Table().CompleteAnimations();
    const int card = f.Top(2);
    const QPointF start = f.Item(card)->pos();
    f.Drag(f.On(card), f.On(card) + QPoint(200, 200));
    QCOMPARE(f.Item(card)->pos(), start);
    QVERIFY(f.sounds.events.isEmpty());
    QVERIFY(f.window->Replay()->ForwardRunning());

    f.play.ClearArea();
    f.window->Drag()->PicCards_MouseDown(card, 1, 1);
    f.window->Drag()->PicStock_Click();
    QVERIFY(!f.engine.DragActive());
}

void TestMainWindow::anEmptyTableSaysHowToStart() {
    TableFixture f;
    f.window->RefreshState();
    QCOMPARE(f.Table().TableNote(), frmMain::EmptyTableNote());
    f.Start("Spider", 7);
    QCOMPARE(f.Table().TableNote(), QString());
    f.play.ClearArea();
    QCOMPARE(f.Table().TableNote(), frmMain::EmptyTableNote());
    // Whole and in the middle of what the window shows.
    const QGraphicsItem* note = nullptr;
    for (const QGraphicsItem* item : f.Table().items()) {
        if (const auto* text = dynamic_cast<const QGraphicsSimpleTextItem*>(item); text && text->isVisible()) {
            note = text;
        }
    }
    QVERIFY(note);
    const QRect shown = f.window->View()->mapFromScene(note->sceneBoundingRect()).boundingRect();
    QVERIFY(f.window->View()->viewport()->rect().contains(shown));
    QVERIFY(qAbs(shown.center().x() - f.window->View()->viewport()->rect().center().x()) <= 2);
}

void TestMainWindow::pressingTheStockDealsARow() {
    TableFixture f;
    f.Start("Spider One Suit", 21);
    const int stockCards = f.engine.GetTop(Area::Stock, 0) + 1;
    QCOMPARE(stockCards, 60);
    const int stockTop = f.engine.GetTopPicID(Area::Stock, 0);
    f.Press(f.On(stockTop));
    f.Release(f.On(stockTop));
    QCOMPARE(f.engine.GetTop(Area::Stock, 0) + 1, 50);
    QCOMPARE(f.play.Moves(), 10);
    // No drag follows a press on the stock, so the release plays nothing.
    QVERIFY(f.sounds.events.isEmpty());
    QVERIFY(f.Table().Animating());
    f.Table().CompleteAnimations();
    for (int pile = 0; pile < 10; ++pile) {
        const int top = f.Top(pile);
        QCOMPARE(f.Item(top)->FaceMode(), 0);
        QCOMPARE(f.Item(top)->pos(), f.PlaceOf(top));
    }
}

void TestMainWindow::stockSlotRedealsOnlyWhereTheGameSaysSo() {
    TableFixture f;
    f.Start("Klondike Spider", 4);
    QCOMPARE(f.games.StockNum(), 1);
    while (f.engine.GetTop(Area::Stock, 0) >= 0) {
        QVERIFY(f.engine.AddtoWaste(f.engine.GetTopPicID(Area::Stock, 0)));
    }
    f.Table().CompleteAnimations();
    const int waste = f.engine.GetTop(Area::Waste, 0) + 1;
    KavEmpty* slot = f.Table().StockMarker();
    QVERIFY(slot->isVisible());
    const int picture = f.Table().MarkerPicture(slot);
    const QPoint at = f.Pixel(slot->pos() + QPointF(500, 700));
    f.Press(at);
    f.Release(at);
    QCOMPARE(f.engine.GetTop(Area::Waste, 0) + 1, waste);
    // The engine's refresh of the slot after every move leaves it alone in such a game.
    f.engine.RefreshStockSlot();
    QCOMPARE(f.Table().MarkerPicture(slot), picture);

    // A game whose stock slot redeals takes the waste back on a click, with any button.
    f.games.SetStockNum(2);
    f.engine.RefreshStockSlot();
    QCOMPARE(f.Table().MarkerPicture(slot), 16);
    f.Press(at, Qt::RightButton);
    f.Release(at, Qt::RightButton);
    QCOMPARE(f.engine.GetTop(Area::Waste, 0), -1);
    QCOMPARE(f.engine.GetTop(Area::Stock, 0) + 1, waste);
    QCOMPARE(f.play.RedealsComp(), 1);
}

void TestMainWindow::layoutTable_data() {
    QTest::addColumn<QSize>("client"); // twips
    QTest::addColumn<int>("toolbar");
    QTest::addColumn<bool>("minimized");
    QTest::addColumn<QRect>("picMain");
    QTest::addColumn<double>("left");
    QTest::newRow("wide") << QSize(21000, 13500) << 1 << false << QRect(0, 380, 21000, 13120) << 2740.0;
    QTest::newRow("no toolbar") << QSize(21000, 13500) << 0 << false << QRect(0, 0, 21000, 13500) << 2740.0;
    QTest::newRow("other value") << QSize(21000, 13500) << 2 << false << QRect(0, 0, 21000, 13500) << 2740.0;
    QTest::newRow("exact fit") << QSize(15520, 11000) << 1 << false << QRect(0, 380, 15520, 10620) << 0.0;
    QTest::newRow("narrow, cut both sides")
        << QSize(12000, 9000) << 1 << false << QRect(0, 380, 12000, 8620) << -1760.0;
    QTest::newRow("odd width") << QSize(15481, 9000) << 1 << false << QRect(0, 380, 15481, 8620) << -19.5;
    QTest::newRow("lower than the band")
        << QSize(3000, 200) << 1 << false << QRect(0, 380, 3000, 0) << -6260.0;
    QTest::newRow("minimized keeps the area")
        << QSize(0, 0) << 1 << true << QRect(0, 380, 18000, 9000) << 1240.0;
}

void TestMainWindow::layoutTable() {
    QFETCH(QSize, client);
    QFETCH(int, toolbar);
    QFETCH(bool, minimized);
    TableGeometry current;
    current.picMain = QRect(0, 380, 18000, 9000);
    const TableGeometry next = ComputeTableLayout(current, client.width(), client.height(),
                                                  static_cast<int16_t>(toolbar), minimized);
    QTEST(next.picMain, "picMain");
    QTEST(next.picBackLeft, "left");
    QCOMPARE(next.picBackTop, 0);
    // When the table is cut on both sides, 40 twips more of it is cut on the left.
    const double cutLeft = -next.picBackLeft;
    const double cutRight = TableGeometry::TableWidth + next.picBackLeft - next.picMain.width();
    if (cutLeft > 0 && cutRight > 0) {
        QCOMPARE(cutLeft - cutRight, 40.0);
    }
}

void TestMainWindow::tableFollowsTheWindow() {
    TableFixture f;
    // The fixed table.
    f.preferences->SetFitTable(0);
    f.window->LayoutTable();
    const QList<QSize> sizes{{1300, 900}, {700, 500}, {1033, 800}};
    for (const QSize& size : sizes) {
        f.window->resize(size);
        QCoreApplication::processEvents();
        const QSize client = f.window->ClientArea()->size();
        const QRect view = f.window->View()->geometry();
        QCOMPARE(view.top(), 25); // 380 twips
        QCOMPARE(view.width(), client.width());
        QCOMPARE(view.height(), client.height() - 25);
        const double left = (client.width() * 15.0 - 15480) / 2 - 20;
        QCOMPARE(f.window->Geometry().picBackLeft, left);
        QCOMPARE(f.Pixel(QPointF(0, 0)), QPoint(qRound(left / 15), 0));
        QCOMPARE(f.Pixel(QPointF(15480, 11205)), QPoint(qRound(left / 15) + 1032, 747));
    }
    f.preferences->SetShowToolbar(0);
    f.window->LayoutTable();
    QCOMPARE(f.window->View()->geometry().top(), 0);
    QCOMPARE(f.window->View()->height(), f.window->ClientArea()->height());
}

void TestMainWindow::statusItems_data() {
    QTest::addColumn<int>("status");          // 0 none, 1 playing, 2 finished game
    QTest::addColumn<QList<int>>("settings"); // ShowScore, ShowTime, ShowMoves, ShowCardsLeft
    QTest::addColumn<QStringList>("captions");
    const QStringList none{QString(), QString(), QString(), QString()};
    QTest::newRow("no game") << 0 << QList<int>{1, 1, 1, 1} << none;
    QTest::newRow("playing") << 1 << QList<int>{1, 1, 1, 1}
                             << QStringList{QStringLiteral("Score:-6"), QStringLiteral("Time:0:00:03"),
                                            QStringLiteral("Moves:10"), QStringLiteral("Left:104")};
    QTest::newRow("only 1 shows") << 1 << QList<int>{0, 2, -1, 1}
                                  << QStringList{QString(), QString(), QString(), QStringLiteral("Left:104")};
    QTest::newRow("finished game shows its saved score")
        << 2 << QList<int>{1, 1, 1, 1}
        << QStringList{QStringLiteral("Score:-6"), QStringLiteral("Time:0:00:03"), QStringLiteral("Moves:0"),
                       QStringLiteral("Left:104")};
}

void TestMainWindow::statusItems() {
    QFETCH(int, status);
    QFETCH(QList<int>, settings);
    QFETCH(QStringList, captions);
    TableFixture f;
    if (status != 0) {
        f.Start("Spider", 77);
        f.play.SetTime(3);
        f.DealRow();
        if (status == 2) {
            const QString file = f.Path(QStringLiteral("done.qx1"));
            QVERIFY(f.play.SaveGame(file));
            QVERIFY(f.play.PlayFile(file, false));
            f.window->StopReplay();
        }
    }
    f.preferences->SetShowScore(static_cast<int16_t>(settings[0]));
    f.preferences->SetShowTime(static_cast<int16_t>(settings[1]));
    f.preferences->SetShowMoves(static_cast<int16_t>(settings[2]));
    f.preferences->SetShowCardsLeft(static_cast<int16_t>(settings[3]));
    f.window->RefreshStatusItems();
    const QStringList shown{Caption(*f.window, "mScore"), Caption(*f.window, "mTime"),
                            Caption(*f.window, "mMoves"), Caption(*f.window, "mCardsLeft")};
    QCOMPARE(shown, captions);
    for (const char* name : {"mScore", "mTime", "mMoves", "mCardsLeft"}) {
        const auto* item = f.window->findChild<QAction*>(QLatin1String(name));
        QCOMPARE(item->isVisible(), !item->text().isEmpty());
    }
}

void TestMainWindow::aWonGameOpensTheFinishWindow() {
    TableFixture f;
    f.Start("Spider One Suit", 9);
    f.play.SetTime(75);
    f.DealRow();
    QVERIFY(f.Table().Animating());
    int shown = 0;
    bool restedWhenShown = false;
    DialogWatch watch([&](QDialog* dialog) {
        ++shown;
        restedWhenShown = !f.Table().Animating() && qobject_cast<frmFinish*>(dialog) != nullptr;
        dialog->reject();
    });
    f.play.FinishGame();
    QVERIFY(f.window->FinishPending());
    // A press while the last cards go home only hurries them; the finish follows.
    f.window->Drag()->PicCards_MouseDown(f.Top(0), 1, 1);
    QVERIFY(!f.Table().Animating());
    QTRY_VERIFY(!f.window->FinishPending());
    QCOMPARE(shown, 1);
    QVERIFY(restedWhenShown);
    QCOMPARE(watch.Classes(), QStringList{QStringLiteral("frmFinish")});
    // The finish window plays the win; the main window does not play it a second time.
    QCOMPARE(f.sounds.events, QStringList{QStringLiteral("Win")});
    QVERIFY(f.prompts.Messages().isEmpty());
    QCOMPARE(f.play.Game_Status(), GameStatus::None);
    QVERIFY(!f.Item(0)->isVisible());
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Silkrow 5.0"));
}

void TestMainWindow::winningThroughTheEngineRecordsTheWin() {
    TableFixture f;
    DialogWatch watch([](QDialog* dialog) { dialog->reject(); });
    WinANearlyWonGame(f);
    QTRY_COMPARE(watch.Classes(), QStringList{QStringLiteral("frmFinish")});
    QTRY_VERIFY(!f.window->FinishPending());
    // Recorded once, as won, by the finish window through the session's recorder.
    QCOMPARE(f.log.calls.count(QStringLiteral("AddScore 1")), 1);
    QCOMPARE(f.log.calls.count(QStringLiteral("AddScore 0")), 0);
    QCOMPARE(f.play.Game_Status(), GameStatus::None);
}

void TestMainWindow::aNewGameBeforeTheFinishWindowKeepsTheWinAlone() {
    // F2 pressed after the winning move, before the finish window comes up: the win stays
    // recorded once, the new game is dealt, and no finish window comes up over it.
    TableFixture f;
    DialogWatch watch([](QDialog* dialog) { dialog->reject(); });
    WinANearlyWonGame(f);
    QVERIFY(f.window->FinishPending());
    QCOMPARE(f.log.calls.count(QStringLiteral("AddScore 1")), 1);

    f.window->Dispatcher().DoAction(QStringLiteral("New"));
    f.Table().CompleteAnimations();
    QTRY_VERIFY(!f.window->FinishPending());
    QCoreApplication::processEvents();
    QVERIFY(watch.Classes().isEmpty());
    QCOMPARE(f.log.calls.count(QStringLiteral("AddScore 1")), 1);
    QCOMPARE(f.log.calls.count(QStringLiteral("AddScore 0")), 0);
    QCOMPARE(f.play.Game_Status(), GameStatus::Playing);
    QCOMPARE(f.play.Moves(), 0);
}

void TestMainWindow::menuBarAndToolbarFromTheCommandTables() {
    TableFixture f;
    const QList<QAction*> bar = f.window->menuBar()->actions();
    QStringList titles;
    for (const QAction* a : bar) {
        titles << (a->menu() ? a->menu()->objectName() : a->objectName());
    }
    QCOMPARE(titles, QStringList({QStringLiteral("mFile"), QStringLiteral("mGame"), QStringLiteral("mReplay"),
                                  QStringLiteral("mFav"), QStringLiteral("mPend"), QStringLiteral("mStat"),
                                  QStringLiteral("mCust"), QStringLiteral("mTools"), QStringLiteral("mHelp"),
                                  QStringLiteral("mmm"), QStringLiteral("mScore"), QStringLiteral("mTime"),
                                  QStringLiteral("mMoves"), QStringLiteral("mCardsLeft")}));
    QCOMPARE(bar.first()->text(), QStringLiteral("&File"));
    QCOMPARE(Caption(*f.window, "mFile(16)"), QStringLiteral("E&xit"));
    QVERIFY(!f.window->findChild<QAction*>(QStringLiteral("mGame(1)"))->icon().isNull());

    // The toolbar fills the band above the table, with the buttons the settings show.
    QToolBar* toolbar = f.window->Toolbar();
    QVERIFY(toolbar);
    QCOMPARE(toolbar->actions().size(), 43);
    QVERIFY(toolbar->isVisible());
    QCOMPARE(toolbar->height(), TwipsToPixels(TableGeometry::ToolbarBand));
    QCOMPARE(f.window->View()->y(), toolbar->height());
    QVERIFY(f.window->Actions()->ToolbarAction(QStringLiteral("Undo"))->isVisible());
    QVERIFY(!f.window->Actions()->ToolbarAction(QStringLiteral("UndoAll"))->isVisible()); // off by default

    // "View Toolbar" hides the band and the table area moves up into it, and back.
    f.window->findChild<QAction*>(QStringLiteral("mGame(11)"))->trigger();
    QCOMPARE(f.preferences->GetShowToolbar(), int16_t(0));
    QVERIFY(!toolbar->isVisible());
    QCOMPARE(f.window->View()->y(), 0);
    // Off the screen too: where the toolbar was, the player now sees the table.
    const QPoint band(toolbar->width() / 2, toolbar->height() / 2);
    QCOMPARE(f.window->ClientArea()->childAt(band), f.Viewport());
    f.window->Actions()->ToolbarAction(QStringLiteral("Undo"))->setVisible(true);
    f.window->findChild<QAction*>(QStringLiteral("mGame(11)"))->trigger();
    QVERIFY(toolbar->isVisible());
    QCOMPARE(f.window->View()->y(), toolbar->height());

    // A changed button setting shows once the toolbar is applied anew.
    QVERIFY(SetToolbarButtonVisible(*f.preferences, QStringLiteral("UndoAll"), 1));
    f.window->ApplyToolbarSettings();
    QVERIFY(f.window->Actions()->ToolbarAction(QStringLiteral("UndoAll"))->isVisible());
}

void TestMainWindow::menuItemsAndButtonsRunTheirCommands() {
    TableFixture f;
    f.Start("Spider One Suit", 31);
    const auto before = f.Position();
    f.DealRow();
    f.Table().CompleteAnimations();
    const auto after = f.Position();
    QVERIFY(after != before);

    f.window->findChild<QAction*>(QStringLiteral("mGame(1)"))->trigger(); // Undo
    f.Table().CompleteAnimations();
    QCOMPARE(f.Position(), before);
    f.window->Actions()->ToolbarAction(QStringLiteral("Redo"))->trigger();
    f.Table().CompleteAnimations();
    QCOMPARE(f.Position(), after);

    // Replay All walks back and then replays forward on the replay's timer, Stop on meanwhile.
    f.window->findChild<QAction*>(QStringLiteral("mReplay(4)"))->trigger();
    QCOMPARE(f.Position(), before);
    QVERIFY(f.window->Replay()->ForwardRunning());
    QAction* stop = f.window->findChild<QAction*>(QStringLiteral("mReplay(6)"));
    QVERIFY(stop->isEnabled());
    QVERIFY(f.window->Actions()->ToolbarAction(QStringLiteral("Stop"))->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!f.window->Replay()->IsRunning(), 5000);
    f.Table().CompleteAnimations();
    QCOMPARE(f.Position(), after);
    QVERIFY(!stop->isEnabled());

    // The session's replay of a finished game runs on the same controller.
    f.window->StartForwardReplay();
    QVERIFY(f.window->Replay()->ForwardRunning());
    f.window->StopReplay();
    QVERIFY(!f.window->Replay()->IsRunning());
    QVERIFY(!stop->isEnabled());
}

void TestMainWindow::menuStateFollowsTheGame() {
    TableFixture f;
    QAction* undo = f.window->findChild<QAction*>(QStringLiteral("mGame(1)"));
    QAction* undoButton = f.window->Actions()->ToolbarAction(QStringLiteral("Undo"));
    QAction* save = f.window->findChild<QAction*>(QStringLiteral("mFile(8)"));
    QAction* moves = f.window->findChild<QAction*>(QStringLiteral("mMoves"));
    f.Start("Spider One Suit", 31);
    QVERIFY(!undo->isEnabled());
    QVERIFY(!undoButton->isEnabled());
    QVERIFY(save->isEnabled());
    QCOMPARE(moves->text(), QStringLiteral("Moves:0"));

    // A move changes the items at once, without waiting for any timer.
    f.DealRow();
    QVERIFY(undo->isEnabled());
    QVERIFY(undoButton->isEnabled());
    QCOMPARE(moves->text(), QStringLiteral("Moves:10"));
    int16_t speed = 0;
    f.engine.UndoAll(speed);
    QVERIFY(!undo->isEnabled());
    QCOMPARE(moves->text(), QStringLiteral("Moves:0"));

    f.window->findChild<QAction*>(QStringLiteral("mGame(9)"))->trigger(); // Pause
    QVERIFY(f.play.PauseStatus());
    QVERIFY(f.window->Actions()->ToolbarAction(QStringLiteral("Pause"))->isChecked());
    QVERIFY(f.window->findChild<QAction*>(QStringLiteral("mGame(9)"))->isChecked());

    // The clock's tick shows the new time.
    QAction* time = f.window->findChild<QAction*>(QStringLiteral("mTime"));
    f.play.Tick();
    QCOMPARE(time->text(), QStringLiteral("Time:") + f.play.TimeString());
}

void TestMainWindow::commandsOpenTheirWindows_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("withMove");
    QTest::addColumn<QString>("window");
    QTest::newRow("About") << QStringLiteral("mHelp(4)") << false << QStringLiteral("AboutBox");
    QTest::newRow("Moves Manager") << QStringLiteral("mReplay(8)") << true
                                   << QStringLiteral("MovesManagerDialog");
    QTest::newRow("Moves Manager, empty log") << QStringLiteral("mReplay(8)") << false << QString();
    QTest::newRow("Game History") << QStringLiteral("mTools(5)") << true
                                  << QStringLiteral("GameHistoryDialog");
    QTest::newRow("Customize Toolbar")
        << QStringLiteral("mCust(1)") << false << QStringLiteral("CustomizeToolbarDialog");
    QTest::newRow("AutoSave") << QStringLiteral("mTools(2)") << false << QStringLiteral("frmAutoSave");
    QTest::newRow("Open Game") << QStringLiteral("mFile(7)") << false << QString();
    QTest::newRow("Select Game") << QStringLiteral("mFile(2)") << false << QStringLiteral("frmSelect");
    QTest::newRow("Select a Number") << QStringLiteral("mFile(5)") << false << QStringLiteral("frmChoose");
    QTest::newRow("Players") << QStringLiteral("mTools(1)") << false << QStringLiteral("frmPlayers");
    QTest::newRow("Hot Games") << QStringLiteral("mTools(4)") << false << QStringLiteral("frmHotGames");
}

void TestMainWindow::commandsOpenTheirWindows() {
    QFETCH(QString, item);
    QFETCH(bool, withMove);
    QFETCH(QString, window);
    TableFixture f;
    f.Start("Spider One Suit", 31);
    if (withMove) {
        f.DealRow();
        f.Table().CompleteAnimations();
    }
    DialogWatch watch([](QDialog* dialog) { dialog->reject(); });
    QAction* action = f.window->findChild<QAction*>(item);
    QVERIFY(action);
    action->setEnabled(true);
    action->trigger();
    QCOMPARE(watch.Classes(), window.isEmpty() ? QStringList() : QStringList{window});
}

void TestMainWindow::theBrowserOpensFromNewAndFromTheFinishWindow() {
    TableFixture f;
    QVERIFY(f.play.LastGName().isEmpty());
    DialogWatch watch([](QDialog* dialog) {
        auto* browser = qobject_cast<frmSelect*>(dialog);
        if (browser && browser->ChooseEntry(QStringLiteral("Beetle"))) {
            browser->Play();
        } else {
            dialog->reject();
        }
    });
    // Before any game was played "New" has no game to deal: the player chooses one.
    f.window->findChild<QAction*>(QStringLiteral("mFile(1)"))->trigger();
    QCOMPARE(watch.Classes(), QStringList{QStringLiteral("frmSelect")});
    QCOMPARE(f.play.GameName(), QStringLiteral("Beetle"));
    QCOMPARE(f.play.Game_Status(), GameStatus::Playing);
    // The finish window's "Select Game" is the same browser over the window it names.
    QVERIFY(f.window->Windows().showGameBrowser);
    f.window->Windows().showGameBrowser(f.window.get());
    QCOMPARE(watch.Classes().size(), 2);
    QCOMPARE(watch.Classes().last(), QStringLiteral("frmSelect"));
}

void TestMainWindow::previewsDrawTheActualDeal() {
    TableFixture f;
    const SessionWindows& windows = f.window->Windows();
    QVERIFY(windows.preview && windows.finishPreviews);
    const QSize size(276, 200);
    const QImage one =
        windows.preview(QStringLiteral("Spider"), GameNumber::FromNumber(1), size, 1.0).toImage();
    const QImage again =
        windows.preview(QStringLiteral("Spider"), GameNumber::FromNumber(1), size, 1.0).toImage();
    const QImage other =
        windows.preview(QStringLiteral("Spider"), GameNumber::FromNumber(2), size, 1.0).toImage();
    const QImage scorpion =
        windows.preview(QStringLiteral("Scorpion"), GameNumber::FromNumber(1), size, 1.0).toImage();
    const QImage none = windows.preview(QString(), GameNumber(), size, 1.0).toImage();
    QCOMPARE(one.size(), size);
    QCOMPARE(none.size(), size);
    QCOMPARE(one, again);
    QVERIFY(one != other);
    QVERIFY(one != scorpion);
    QVERIFY(one != none);
    // At twice the pixels the picture keeps its logical size.
    const QPixmap sharp = windows.preview(QStringLiteral("Spider"), GameNumber::FromNumber(1), size, 2.0);
    QCOMPARE(sharp.size(), size * 2);
    QCOMPARE(sharp.deviceIndependentSize().toSize(), size);
    windows.finishPreviews();
}

void TestMainWindow::choosingAPlayerRetitlesTheWindow() {
    TableFixture f;
    f.preferences->SetPlayer(1, QStringLiteral("Ann"));
    f.preferences->SetPlayer(2, QStringLiteral("Bob"));
    f.preferences->SetCurPlayer(QStringLiteral("Ann"));
    f.Start("Spider One Suit", 31);
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Silkrow 5.0 [Spider One Suit] [Ann] [31]"));
    DialogWatch watch([](QDialog* dialog) {
        if (auto* players = qobject_cast<frmPlayers*>(dialog)) {
            players->List()->setCurrentRow(1);
            players->Select();
        } else {
            dialog->reject();
        }
    });
    f.window->findChild<QAction*>(QStringLiteral("mTools(1)"))->trigger();
    QCOMPARE(watch.Classes(), QStringList{QStringLiteral("frmPlayers")});
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Silkrow 5.0 [Spider One Suit] [Bob] [31]"));
}

void TestMainWindow::openAndSaveUseTheFileDialogs() {
    TableFixture f;
    f.Start("Spider One Suit", 31);
    f.DealRow();
    f.Table().CompleteAnimations();
    const int16_t moves = f.play.Moves();
    QVERIFY(moves > 0);
    const QString path = f.Path(QStringLiteral("kept.qx0"));
    f.prompts.paths << path;
    f.window->findChild<QAction*>(QStringLiteral("mFile(8)"))->trigger();
    QVERIFY(QFile::exists(path));

    f.Start("Spider", 5);
    f.prompts.paths << path;
    f.window->Actions()->ToolbarAction(QStringLiteral("Open"))->trigger();
    f.Table().CompleteAnimations();
    QCOMPARE(f.play.GameName(), QStringLiteral("Spider One Suit"));
    QCOMPARE(f.play.Moves(), moves);
}

void TestMainWindow::recentMenusAreBuiltAndTheirItemsPlay() {
    TableFixture f;
    QAction* played = f.window->findChild<QAction*>(QStringLiteral("mFile(14)"));
    QVERIFY(played->menu());
    f.Start("Spider One Suit", 31);
    f.Start("Spider", 5);
    QAction* entry = nullptr;
    for (QAction* a : played->menu()->actions()) {
        if (a->text().contains(QStringLiteral("Spider One Suit"))) {
            entry = a;
        }
    }
    QVERIFY(entry);
    QVERIFY(!entry->icon().isNull());
    entry->trigger();
    f.Table().CompleteAnimations();
    QCOMPARE(f.play.GameName(), QStringLiteral("Spider One Suit"));
}

void TestMainWindow::closingKeepsTheGameOnce() {
    TableFixture f;
    f.Start("Spider One Suit", 31);
    f.DealRow();
    QSignalSpy closed(f.window.get(), &frmMain::Closed);
    QVERIFY(f.window->close());
    QCOMPARE(closed.count(), 1);
    QVERIFY(f.window->IsShutDown());
    QCOMPARE(f.preferences->GetUnFin(), 1);
    QVERIFY(QFile::exists(f.dataFolders->UnFinFile()));
    // A second request finds the game already kept and changes nothing.
    QFile::remove(f.dataFolders->UnFinFile());
    f.window->ShutDown();
    QVERIFY(!QFile::exists(f.dataFolders->UnFinFile()));
}

void TestMainWindow::theTableFillsTheWindow() {
    TableFixture f;
    // A maximized window on a 1280 x 1024 screen.
    f.window->resize(1280, 1000);
    QCoreApplication::processEvents();
    f.Start("Spider", 5);
    const auto pixel = [&f](int pile, double dx) {
        return f.Pixel(f.Place(Area::Home, pile, 0) + QPointF(dx, 0)).x();
    };
    QVERIFY(pixel(0, 1065) - pixel(0, 0) >= 100);
    QVERIFY(pixel(9, 1065) - pixel(0, 0) >= 0.8 * f.window->width());
    // Every card and place of the game is in sight, the foundations and the stock included.
    const QRect shown = f.Viewport()->rect();
    const auto inSight = [&](const QGraphicsItem* item) {
        return shown.contains(f.window->View()->mapFromScene(item->sceneBoundingRect()).boundingRect());
    };
    for (int picId = 0; picId < 104; ++picId) {
        QVERIFY(inSight(f.Item(picId)));
    }
    QVERIFY(inSight(f.Table().GoalMarker(7)));
    // Cards are drawn for the size they are shown at, not scaled.
    const QSize card = f.Table().CardSize();
    QCOMPARE(card.width(), qRound(1065 * f.window->View()->Scale()));
    const KavCard* top = f.Item(f.Top(3));
    QCOMPARE(top->ShownPicture().deviceIndependentSize().toSize(), card);

    // A smaller window fits the game again at once. In the middle of a resize (another one a
    // moment ago) the pictures wait for a pause, and then come for the new size.
    f.Table().ResizingTimer().start();
    f.window->resize(900, 650);
    QCoreApplication::processEvents();
    QVERIFY(pixel(9, 1065) - pixel(0, 0) >= 0.8 * f.window->width());
    QVERIFY(pixel(0, 1065) - pixel(0, 0) < card.width());
    QVERIFY(f.Table().RedrawTimer().isActive());
    QCOMPARE(f.Table().CardSize(), card);
    f.Table().DrawPendingPictures();
    QVERIFY(!f.Table().RedrawTimer().isActive());
    QCOMPARE(f.Table().CardSize().width(), qRound(1065 * f.window->View()->Scale()));
    QCOMPARE(top->ShownPicture().deviceIndependentSize().toSize(), f.Table().CardSize());
    // A single resize after a pause, as maximizing is, draws them at once.
    f.Table().ResizingTimer().stop();
    f.window->resize(1100, 800);
    QCoreApplication::processEvents();
    QVERIFY(!f.Table().RedrawTimer().isActive());
    QCOMPARE(f.Table().CardSize().width(), qRound(1065 * f.window->View()->Scale()));
    QCOMPARE(top->ShownPicture().deviceIndependentSize().toSize(), f.Table().CardSize());

    // Not fitted, the table is the fixed picture at 15 twips to a pixel.
    f.preferences->SetFitTable(0);
    f.window->LayoutTable();
    QCOMPARE(f.Table().CardSize(), QSize(71, 96));
    QCOMPARE(pixel(0, 1065) - pixel(0, 0), 71);
    QCOMPARE(top->ShownPicture().deviceIndependentSize().toSize(), QSize(71, 96));
}

void TestMainWindow::pilesSpreadAndTightenAndDropsLandWhereSeen() {
    TableFixture f;
    f.Start("Spider One Suit", 21);
    // Room enough: face-down cards lie as far apart as face-up ones did, face-up ones wider.
    QCOMPARE(f.games.GetFanSteps(0), (cGames::FanSteps{250, 312}));
    const int second = f.engine.GetPicID(Area::Home, 0, 1);
    QCOMPARE(f.Item(second)->pos() - f.Item(f.engine.GetPicID(Area::Home, 0, 0))->pos(), QPointF(0, 250));

    // A low window and a long pile: the pile tightens so that every card stays in sight.
    f.window->resize(1300, 420);
    QCoreApplication::processEvents();
    for (int row = 0; row < 4; ++row) {
        f.DealRow();
    }
    f.Table().CompleteAnimations();
    // Two other piles whose top cards make a move: `b`'s goes last onto pile 0, `a`'s follows it.
    int a = -1;
    int b = -1;
    for (int x = 1; x < 10 && a < 0; ++x) {
        for (int y = 1; y < 10; ++y) {
            if (x != y && f.engine.Card(f.Top(y)).Num() == f.engine.Card(f.Top(x)).Num() + 1) {
                a = x;
                b = y;
                break;
            }
        }
    }
    QVERIFY2(a > 0, "the deal has a move");
    const auto moveOnto0 = [&f](int pile) {
        int32_t mod = 0;
        QVERIFY(
            f.engine.MoveCard(f.Top(pile), Area::Home, 0, f.engine.GetTop(Area::Home, 0) + 1, mod, 0, 0, 0));
    };
    for (int i = 0, pile = 1; i < 12; ++i, pile = pile % 9 + 1) {
        while (pile == a || pile == b || f.engine.GetTop(Area::Home, pile) < 1) {
            pile = pile % 9 + 1;
        }
        moveOnto0(pile);
    }
    moveOnto0(b);
    f.Table().CompleteAnimations();
    f.Table().SettlePiles();
    QVERIFY(f.games.GetFanSteps(0).faceUp < 250);
    const double bottom = f.window->View()->mapToScene(f.Viewport()->rect().bottomLeft()).y();
    for (int pile = 0; pile < 10; ++pile) {
        QVERIFY(f.Item(f.Top(pile))->pos().y() + 1440 <= bottom);
    }
    // Each card lies where the engine puts a card on its place.
    const int top = f.engine.GetTop(Area::Home, 0);
    QCOMPARE(f.Item(f.Top(0))->pos(), f.Place(Area::Home, 0, top));

    // A card dropped by the mouse on the tightened pile goes where the player sees it.
    const int card = f.Top(a);
    f.Drag(f.On(card), f.On(f.Top(0)));
    QCOMPARE(f.engine.Card(card).Pile(), 0);
    QCOMPARE(f.engine.Card(card).Pos(), top + 1);
    f.Table().CompleteAnimations();
    QCOMPARE(f.Item(card)->pos(), f.Place(Area::Home, 0, top + 1));
    QVERIFY(f.Item(card)->pos().y() + 1440 <= bottom);
}

void TestMainWindow::statusStaysReadableInANarrowWindow() {
    TableFixture f;
    f.Start("Spider", 5);
    f.window->resize(800, 600);
    QCoreApplication::processEvents();
    f.window->RefreshStatusItems();
    StatusLine* status = f.window->Status();
    QVERIFY(status->InStatusBar());
    QVERIFY(status->Bar()->isVisible());
    const QStringList names{QStringLiteral("mScore"), QStringLiteral("mTime"), QStringLiteral("mMoves"),
                            QStringLiteral("mCardsLeft")};
    for (int i = 0; i < 4; ++i) {
        const auto* item = f.window->findChild<QAction*>(names[i]);
        QVERIFY(!item->isVisible());
        QCOMPARE(status->Label(i)->text(), item->text());
        QVERIFY(!item->text().isEmpty());
        // Readable: on screen inside the bar, whole.
        QVERIFY(status->Label(i)->isVisible());
        QVERIFY(status->Bar()->rect().contains(status->Label(i)->geometry()));
        QVERIFY(status->Label(i)->width() >= status->Label(i)->sizeHint().width());
    }
    // The table area ends where the status bar begins.
    const QPoint viewBottom = f.window->View()->mapTo(f.window.get(), QPoint(0, f.window->View()->height()));
    QVERIFY(viewBottom.y() <= status->Bar()->geometry().top());
    // A new value shows in the bar.
    f.play.SetTime(61);
    f.window->RefreshStatusItems();
    QCOMPARE(status->Label(1)->text(), QStringLiteral("Time:0:01:01"));

    // With room, the menu bar has them again and the bar goes.
    f.window->resize(1700, 800);
    QTRY_VERIFY(!status->InStatusBar());
    QVERIFY(!status->Bar()->isVisible());
    for (const QString& name : names) {
        QVERIFY(f.window->findChild<QAction*>(name)->isVisible());
    }
}

// A menu closed with Escape leaves the menu bar holding the keyboard, where a plain letter opens
// the menu it names; a click on the table takes the keyboard back.
void TestMainWindow::aClickOnTheTableTakesTheKeysFromTheMenuBar() {
    TableFixture f;
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QMenuBar* bar = f.window->menuBar();
    bar->setFocus();
    QCOMPARE(QApplication::focusWidget(), bar);
    const QPoint empty = f.Pixel(QPointF(100, 8000));
    QTest::mouseClick(f.Viewport(), Qt::LeftButton, {}, empty);
    QCOMPARE(QApplication::focusWidget(), f.window->View());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G);
    QVERIFY(!QApplication::activePopupWidget());
}

QTEST_MAIN(TestMainWindow)
#include "tst_frmmain.moc"
