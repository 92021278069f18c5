#include "TableFixture.h"
#include "table/KavEmpty.h"
#include "table/TableLayout.h"

#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTimer>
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

QString Caption(const frmMain& window, const char* name) {
    const auto* item = window.findChild<QAction*>(QLatin1String(name));
    return item ? item->text() : QStringLiteral("<missing>");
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
    void aPressFirstCompletesTheRunningAnimation();
    void aPressResumesAPausedGame();
    void noGameNoPlay();
    void pressingTheStockDealsARow();
    void stockSlotRedealsOnlyWhereTheGameSaysSo();
    void layoutTable_data();
    void layoutTable();
    void tableFollowsTheWindow();
    void statusItems_data();
    void statusItems();
    void aWonGameIsToldAndCleared();
    void closingKeepsTheGameOnce();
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
    const struct {
        const char* name;
        int interval;
        bool running;
    } timers[] = {{"tmrTime", 500, true},
                  {"tmrMain", 100, true},
                  {"tmrForward", 500, false},
                  {"tmrBackward", 500, false}};
    for (const auto& t : timers) {
        QVERIFY2(timer(t.name), t.name);
        QCOMPARE(timer(t.name)->interval(), t.interval);
        QCOMPARE(timer(t.name)->isActive(), t.running);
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
    f.Start("Spider One Suit", move->number);
    const int rider = f.Top(move->from);
    const int lead = f.Top(move->onto);
    f.Drag(f.On(rider), f.On(lead));
    f.Table().CompleteAnimations();
    QCOMPARE(f.Top(move->onto), rider);
    const QPointF leadStart = f.Item(lead)->pos();
    const QPointF riderStart = f.Item(rider)->pos();

    // The lead card is grabbed where it shows above the rider.
    const QPoint grab = f.Pixel(leadStart + QPointF(530, 60));
    f.Press(grab);
    QVERIFY(f.engine.DragActive());
    QCOMPARE(f.engine.DragExtra(), 1);
    f.MoveTo(grab + QPoint(-7, 333));
    QCOMPARE(f.Item(rider)->pos(), f.Item(lead)->pos() + QPointF(0, 250));
    QVERIFY(f.Item(rider)->zValue() > f.Item(lead)->zValue());
    // Nothing takes the pair in the empty middle of the table.
    f.Release(grab + QPoint(-7, 333));
    QCOMPARE(f.Item(lead)->pos(), leadStart);
    QCOMPARE(f.Item(rider)->pos(), riderStart);
    QCOMPARE(f.Top(move->onto), rider);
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

void TestMainWindow::aPressFirstCompletesTheRunningAnimation() {
    TableFixture f;
    QVERIFY(f.play.Play(QStringLiteral("Spider One Suit"), TableFixture::Number(11)));
    // The deal is still sliding in; a press on the stock finishes it before dealing a row.
    QVERIFY(f.Table().Animating());
    const int stockTop = f.engine.GetTopPicID(Area::Stock, 0);
    const int lastDealt = f.Top(3);
    const QPointF place = f.PlaceOf(lastDealt);
    QVERIFY(f.Item(lastDealt)->pos() != place);
    f.window->PicCards_MouseDown(stockTop, 100, 100);
    QCOMPARE(f.Item(lastDealt)->pos(), place);
    QCOMPARE(f.play.Moves(), 10);
}

void TestMainWindow::aPressResumesAPausedGame() {
    TableFixture f;
    f.Start("Spider One Suit", 5);
    f.play.PauseGame(true);
    QVERIFY(!f.play.ClockRunning());
    f.window->PicCards_MouseDown(f.engine.GetPicID(Area::Home, 3, 0), 10, 10);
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
    QVERIFY(f.window->findChild<QTimer*>(QStringLiteral("tmrForward"))->isActive());

    f.play.ClearArea();
    f.window->PicCards_MouseDown(card, 1, 1);
    f.window->PicStock_Click();
    QVERIFY(!f.engine.DragActive());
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
    // The status tick leaves the slot alone in such a game.
    f.window->RefreshStatusItems();
    QCOMPARE(f.Table().MarkerPicture(slot), picture);

    // A game whose stock slot redeals takes the waste back on a click, with any button.
    f.games.SetStockNum(2);
    f.window->RefreshStatusItems();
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

void TestMainWindow::aWonGameIsToldAndCleared() {
    TableFixture f;
    f.Start("Spider One Suit", 9);
    f.play.SetTime(75);
    f.DealRow();
    QVERIFY(f.Table().Animating());
    f.play.FinishGame();
    QVERIFY(f.window->FinishPending());
    // A press while the last cards go home only hurries them; the finish follows.
    f.window->PicCards_MouseDown(f.Top(0), 1, 1);
    QVERIFY(!f.Table().Animating());
    QTRY_VERIFY(!f.window->FinishPending());
    QCOMPARE(f.prompts.Messages(),
             QStringList{QStringLiteral("You have won this game.\n\nTime: 0:01:15\nMoves: 10\nScore: -30")});
    QCOMPARE(f.sounds.events, QStringList{QStringLiteral("Win")});
    QCOMPARE(f.play.Game_Status(), GameStatus::None);
    QVERIFY(!f.Item(0)->isVisible());
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Silkrow 5.0"));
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

QTEST_MAIN(TestMainWindow)
#include "tst_frmmain.moc"
