/*
 * Checks the card table and the widgets, pictures and dialogs around it. Most table tests deal a
 * real game through the engine, whose notices reach the table and wait there as animations. A test
 * then moves time itself, one StepFrame at a time, or jumps to the end with CompleteAnimations,
 * and compares the cards on the table with the engine's state. The engine is ahead of the table
 * while notices are still waiting, and several tests depend on that gap. The remaining tests cover
 * single cards, backgrounds, game previews, file filters and dialog frames without a dealt game.
 */
#include "MotionLog.h"
#include "engine/Engine.h"
#include "platform/Random.h"
#include "rules/Catalogue.h"
#include "rules/GameTable.h"
#include "rules/Games.h"
#include "table/CardTable.h"
#include "table/FixedDialogFrames.h"
#include "table/GamePreviews.h"
#include "table/KavCard.h"
#include "table/KavEmpty.h"
#include "table/QtPrompts.h"
#include "table/TableBackground.h"
#include "table/outside/PictureLibrary.h"

#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWindow>
#include <cmath>

namespace {

// A dealt game on a table with every control created; no session, so nothing moves by itself.
struct DealtTable {
    // The order of these members matters: the engine is built from games and random, and the table
    // from the engine, games and pictures. Members are built from top to bottom and destroyed in
    // reverse, so each outlives those built from it.
    cGames games;
    RandomGenerator random;
    cEngine engine{games, random};
    PictureLibrary pictures;
    CardTable table{engine, games, pictures};
    MotionLog motions;

    // The controls are created and the log is given its table before the engine gets its view, so
    // the cards exist when the deal's notices arrive. The fixed default number makes each test
    // start from the same deal.
    explicit DealtTable(const char* game, double number = 7) {
        table.CreateTableControls(7);
        motions.table = &table;
        engine.SetView(&motions);
        LoadGameDefinition(games, QLatin1String(game));
        engine.DealGame(number);
    }
    // The log is destroyed before the engine, so the engine must let go of it first.
    ~DealtTable() { engine.SetView(nullptr); }

    // Where the log last saw the card sent. A card without a recorded target gives (-1, -1).
    QPointF Place(int picId) const { return motions.target.value(picId, QPointF(-1, -1)); }
    // True once the card lies exactly on its target; a card still sliding is not shown yet.
    bool Shown(int picId) const { return table.Card(picId)->pos() == Place(picId); }
    int TopOf(int pile) const { return engine.GetTopPicID(Area::Home, pile); }
};

} // namespace

class TestCardTable : public QObject {
    Q_OBJECT
private slots:
    void cardRedrawsOnlyWhenItsLookChanges();
    void cardColour_data();
    void cardColour();
    void nullPicturesKeepTheOldOnes();
    void tableControlsAreCreatedOnce();
    void theEmptyTableNoteGoesWithTheDeal();
    void dealShowsWhatTheEngineHolds();
    void dealSlidesCardByCard();
    void speedZeroNeverAnimates();
    void cardsOnAMovedCardTravelWithIt();
    void noticesArePlayedInOrder();
    void clearingTheTableStopsEverything();
    void picturesFollowThePixelDensity();
    void cardsAreDrawnPixelForPixelAtAnyScale_data();
    void cardsAreDrawnPixelForPixelAtAnyScale();
    void tilesLineUpWithTheTable();
    void schemeFiles_data();
    void schemeFiles();
    void previewsAreDealtByTheEngine();
    void dialogFilters_data();
    void dialogFilters();
    void aShortMessageLeavesRoomForItsTitle();
    void fileDialogsHaveRoomForTheirColumns();
    void fixedDialogsOfferNoMinimizeOrMaximize();
};

// RedrawCount is the measure here: it may grow when the visible picture changes, but not when the
// same face is set again or the card only gets another place.
void TestCardTable::cardRedrawsOnlyWhenItsLookChanges() {
    PictureLibrary pictures;
    KavCard card(3);
    // A new card is face down, mode 1, and hidden until something shows it.
    QCOMPARE(card.FaceMode(), 1);
    QVERIFY(!card.isVisible());
    QCOMPARE(card.boundingRect().width() > KavCard::Width, true);
    card.DeckPic(pictures.DeckBack(7));
    card.MainPic(pictures.CardFace(1));
    // Giving the pictures may itself redraw, so the count is taken after that and later checks are
    // relative to it.
    const int before = card.RedrawCount();

    card.SetFaceMode(1);
    card.SetLoc(3, 4, 5);
    QCOMPARE(card.RedrawCount(), before);
    QCOMPARE(card.Cell(), 3);
    QCOMPARE(card.Pile(), 4);
    QCOMPARE(card.Pos(), 5);
    // Equal cache keys mean the very same pixmap, which is stricter and cheaper than comparing
    // pixels.
    QCOMPARE(card.ShownPicture().cacheKey(), pictures.DeckBack(7).cacheKey());

    card.SetFaceMode(0);
    QCOMPARE(card.RedrawCount(), before + 1);
    QCOMPARE(card.ShownPicture().cacheKey(), pictures.CardFace(1).cacheKey());
    card.SetFaceMode(1);
    QCOMPARE(card.RedrawCount(), before + 2);
    QCOMPARE(card.ShownPicture().cacheKey(), pictures.DeckBack(7).cacheKey());

    // A card that was given no face shows nothing when turned up.
    KavCard blank(4);
    blank.DeckPic(pictures.DeckBack(1));
    blank.SetFaceMode(0);
    QVERIFY(blank.ShownPicture().isNull());
}

// The suits alternate between the two colours, so in these rows the colour is suit % 2 + 1: clubs
// are 2 and give 1, diamonds are 3 and give 2.
void TestCardTable::cardColour_data() {
    QTest::addColumn<int>("suit");
    QTest::addColumn<int>("colour");
    QTest::newRow("spades") << 0 << 1;
    QTest::newRow("hearts") << 1 << 2;
    QTest::newRow("clubs") << 2 << 1;
    QTest::newRow("diamonds") << 3 << 2;
}

void TestCardTable::cardColour() {
    QFETCH(int, suit);
    QFETCH(int, colour);
    KavCard card(0);
    card.SetValue(static_cast<int16_t>(suit), 5, 1);
    QCOMPARE(card.Color(), colour);
    QCOMPARE(card.Suit(), suit);
    QCOMPARE(card.Num(), 5);
    QCOMPARE(card.Suitpile(), 1);
}

void TestCardTable::nullPicturesKeepTheOldOnes() {
    PictureLibrary pictures;
    KavCard card(0);
    card.DeckPic(pictures.DeckBack(2));
    card.MainPic(pictures.CardFace(9));
    const int redraws = card.RedrawCount();
    // A null pixmap is ignored: it neither replaces the picture nor counts as a redraw.
    card.DeckPic(QPixmap());
    card.MainPic(QPixmap());
    QCOMPARE(card.RedrawCount(), redraws);
    QCOMPARE(card.ShownPicture().cacheKey(), pictures.DeckBack(2).cacheKey());
    // The face was given while the card was face down, so it has to be turned up to see that the
    // null picture did not replace it.
    card.SetFaceMode(0);
    QCOMPARE(card.ShownPicture().cacheKey(), pictures.CardFace(9).cacheKey());

    KavEmpty marker;
    marker.Pic(pictures.SlotPicture(14));
    marker.Pic(QPixmap());
    QCOMPARE(marker.Picture().cacheKey(), pictures.SlotPicture(14).cacheKey());
    // The one redraw comes from the real picture; the null one added none.
    QCOMPARE(marker.RedrawCount(), 1);
}

void TestCardTable::tableControlsAreCreatedOnce() {
    cGames games;
    RandomGenerator random;
    cEngine engine(games, random);
    PictureLibrary pictures;
    CardTable table(engine, games, pictures);
    // A fresh table already has one card and one marker of each kind checked here;
    // CreateTableControls adds the rest.
    QCOMPARE(table.CardCount(), 1);
    QVERIFY(table.HomeMarker(0) && !table.HomeMarker(1));
    QVERIFY(table.StockMarker() && table.WasteMarker());

    table.CreateTableControls(3);
    QCOMPARE(table.CardCount(), 104);
    // Indices count from 0, so 18 tableau markers end at 17. An index past the end gives null
    // instead of failing, and so does an area the table does not know.
    QVERIFY(table.HomeMarker(17) && !table.HomeMarker(18));
    QVERIFY(table.GoalMarker(7) && !table.GoalMarker(8));
    QVERIFY(table.ResMarker(9) && !table.ResMarker(10));
    QVERIFY(!table.Marker(Area::Waste, 1) && !table.Marker(Area::Stock, 1) && !table.Marker(9, 0));
    const qint64 back = pictures.DeckBack(3).cacheKey();
    for (int i = 0; i < 104; ++i) {
        QCOMPARE(table.Card(i)->Index(), i);
        QCOMPARE(table.Card(i)->ShownPicture().cacheKey(), back);
        QVERIFY(!table.Card(i)->isVisible());
    }
    const auto items = table.items().size();
    table.CreateTableControls(3);
    // The second call must find the controls in place. If it made them again, the scene would hold
    // duplicate cards and markers.
    QCOMPARE(table.items().size(), items);

    table.SetDeck(5);
    // A new deck reaches cards that already exist, here one that is hidden and face down.
    QCOMPARE(table.Card(50)->ShownPicture().cacheKey(), pictures.DeckBack(5).cacheKey());
}

// A message may come up between the deal and the game's start: the cards are not drawn over the note.
void TestCardTable::theEmptyTableNoteGoesWithTheDeal() {
    cGames games;
    RandomGenerator random;
    cEngine engine(games, random);
    PictureLibrary pictures;
    CardTable table(engine, games, pictures);
    table.CreateTableControls(7);
    table.SetTableNote(QStringLiteral("Nothing here"));
    // The table itself is the view here, without a log in between, so clearing the note is the
    // table's own doing.
    engine.SetView(&table);
    LoadGameDefinition(games, QStringLiteral("Spider"));
    engine.DealGame(7);
    // The table is declared after the engine and so destroyed before it; the engine must not keep
    // it as its view.
    engine.SetView(nullptr);
    QCOMPARE(table.TableNote(), QString());
}

void TestCardTable::dealShowsWhatTheEngineHolds() {
    DealtTable t("Spider");
    QVERIFY(t.table.Animating());
    // Puts every waiting notice into effect at once, so that the table has caught up with the
    // engine before the comparison.
    t.table.CompleteAnimations();
    QVERIFY(!t.table.Animating());
    for (int i = 0; i < 104; ++i) {
        const CardObject& c = t.engine.Card(i);
        const KavCard* card = t.table.Card(i);
        QVERIFY(card->isVisible());
        QCOMPARE(card->pos(), t.Place(i));
        QCOMPARE(card->FaceMode(), c.FaceMode());
        QCOMPARE(card->Suit(), c.Suit());
        QCOMPARE(card->Num(), c.Num());
        QCOMPARE(card->Cell(), c.Cell());
        QCOMPARE(card->Pos(), c.Pos());
    }
    // The tableau's top cards lie above the cards below them.
    for (int pile = 0; pile < 10; ++pile) {
        // GetTop gives the position of the last card in the pile, counted from 0, so top - 1 is
        // the card right under it.
        const int top = t.engine.GetTop(Area::Home, pile);
        QVERIFY(t.table.Card(t.engine.GetPicID(Area::Home, pile, top))->zValue() >
                t.table.Card(t.engine.GetPicID(Area::Home, pile, top - 1))->zValue());
    }
    for (const cEngine::Marker& m : t.engine.VisibleMarkers()) {
        KavEmpty* marker = t.table.Marker(m.cell, m.pile);
        QVERIFY(marker && marker->isVisible());
        // The marker's picture is compared by the number the engine gave, not by its pixels.
        QCOMPARE(t.table.MarkerPicture(marker), m.picture);
        // A tableau marker lies where the pile's first card went.
        const QPointF place = m.cell == Area::Home ? t.Place(t.engine.GetPicID(Area::Home, m.pile, 0))
                                                   : QPointF(t.games.GetCordX(m.cell, m.pile, 0),
                                                             t.games.GetCordY(m.cell, m.pile, 0));
        QCOMPARE(marker->pos(), place);
        // Below zero keeps the marker under the cards that lie on it.
        QVERIFY(marker->zValue() < 0);
    }
    // Spider uses ten tableau piles, 0 to 9. The eleventh marker exists as a control but must stay
    // hidden.
    QVERIFY(!t.table.HomeMarker(10)->isVisible());
}

void TestCardTable::dealSlidesCardByCard() {
    DealtTable t("Spider");
    // The first tableau card goes to pile 0, position 0; it and the 43 after it slide in two
    // frames each, one after the other; the stock is in place at once.
    const auto landed = [&t] {
        int n = 0;
        for (int i = 0; i < 104; ++i) {
            // The stock is in place from the start, so counting it would hide how far the deal has
            // come; only tableau cards count.
            n += t.engine.Card(i).Cell() == Area::Home && t.Shown(i) ? 1 : 0;
        }
        return n;
    };
    QCOMPARE(landed(), 0);
    const int first = t.engine.GetPicID(Area::Home, 0, 0);
    const QPointF start = t.table.Card(first)->pos();
    t.table.StepFrame();
    // After one of its two frames the card is exactly halfway between where it started and its
    // target.
    QCOMPARE(t.table.Card(first)->pos(), (start + t.Place(first)) / 2);
    t.table.StepFrame();
    QCOMPARE(landed(), 1);
    for (int k = 0; k < 10; ++k) {
        t.table.StepFrame();
    }
    // Twelve frames so far at two per card: 12 / 2 = 6 cards have landed, one after the other.
    QCOMPARE(landed(), 6);
    t.table.CompleteAnimations();
    // All 44 tableau cards; stepping them one by one would have taken 88 frames.
    QCOMPARE(landed(), 44);
}

void TestCardTable::speedZeroNeverAnimates() {
    DealtTable t("Spider");
    t.table.CompleteAnimations();
    const int card = t.TopOf(3);
    int32_t mod = MoveKind::Ordinary;
    // The position after the pile's top is the next free one. The first of the last three numbers
    // is the count of frames, and with 0 the card is there as soon as the call returns.
    QVERIFY(t.engine.MoveCard(card, Area::Home, 4, t.engine.GetTop(Area::Home, 4) + 1, mod, 0, 0, 0));
    QVERIFY(!t.table.Animating());
    QVERIFY(t.Shown(card));
}

void TestCardTable::cardsOnAMovedCardTravelWithIt() {
    DealtTable t("Spider");
    t.table.CompleteAnimations();
    // Two cards from pile 0 go onto pile 1 together, in three frames.
    const int lead = t.engine.GetPicID(Area::Home, 0, t.engine.GetTop(Area::Home, 0) - 1);
    // The card lying on lead. The test names only lead in the move, yet this one has to go along.
    const int rider = t.TopOf(0);
    const QPointF riderStart = t.table.Card(rider)->pos();
    int32_t mod = MoveKind::Ordinary;
    QVERIFY(t.engine.MoveCard(lead, Area::Home, 1, t.engine.GetTop(Area::Home, 1) + 1, mod, 3, 1, 0));
    t.table.StepFrame();
    // Having left its place after the first frame without having arrived shows that the rider
    // slides along and does not jump at the end.
    QVERIFY(t.table.Card(rider)->pos() != riderStart);
    QVERIFY(!t.Shown(rider));
    t.table.StepFrame();
    t.table.StepFrame();
    QVERIFY(t.Shown(lead));
    QVERIFY(t.Shown(rider));
    QVERIFY(!t.table.Animating());
    // On the new pile the rider must still be drawn over the card it lies on.
    QVERIFY(t.table.Card(rider)->zValue() > t.table.Card(lead)->zValue());
}

void TestCardTable::noticesArePlayedInOrder() {
    DealtTable t("Spider");
    t.table.CompleteAnimations();
    int32_t mod = MoveKind::Ordinary;
    // A slow move first; the next move uncovers a face-down card, which must not turn before the
    // first move has been seen to end.
    const int slow = t.TopOf(5);
    // Four frames for this move; the next one gets a single frame, so it would be over first if
    // the two ran side by side.
    QVERIFY(t.engine.MoveCard(slow, Area::Home, 6, t.engine.GetTop(Area::Home, 6) + 1, mod, 4, 0, 0));
    const int uncovering = t.TopOf(2);
    const int below = t.engine.GetPicID(Area::Home, 2, t.engine.GetTop(Area::Home, 2) - 1);
    QCOMPARE(t.table.Card(below)->FaceMode(), 1);
    // Set afresh, so the second move does not depend on what the first call left in the variable.
    mod = MoveKind::Ordinary;
    QVERIFY(t.engine.MoveCard(uncovering, Area::Home, 7, t.engine.GetTop(Area::Home, 7) + 1, mod, 1, 0, 0));
    // The engine has turned the card already, while the table still shows its back. This is the
    // gap the loop below watches.
    QCOMPARE(t.engine.Card(below).FaceMode(), 0);
    for (int i = 0; i < 3; ++i) {
        t.table.StepFrame();
        QCOMPARE(t.table.Card(below)->FaceMode(), 1);
    }
    // The fourth frame ends the slow move, and the turn that was waiting behind it happens in the
    // same step.
    t.table.StepFrame();
    QVERIFY(t.Shown(slow));
    QCOMPARE(t.table.Card(below)->FaceMode(), 0);
    // The spy is set up with one frame still to go, so it counts just the signal for the queue
    // running empty.
    QSignalSpy idle(&t.table, &CardTable::Idle);
    t.table.StepFrame();
    QVERIFY(t.Shown(uncovering));
    QCOMPARE(idle.count(), 1);
}

void TestCardTable::clearingTheTableStopsEverything() {
    DealtTable t("Scorpion");
    QVERIFY(t.table.Animating());
    // Called while the deal is still sliding, so the table has to drop the waiting notices as well
    // as hide the cards. Otherwise a later frame could bring cards back.
    t.engine.ClearTable();
    QVERIFY(!t.table.Animating());
    for (int i = 0; i < 104; ++i) {
        const KavCard* card = t.table.Card(i);
        QVERIFY(!card->isVisible());
        // One sum stands for six checks. It shows that each value is back to 0 as long as none of
        // them is negative.
        QCOMPARE(card->Cell() + card->Pile() + card->Pos() + card->Suit() + card->Num() + card->Suitpile(),
                 0);
    }
    for (int pile = 0; pile < 18; ++pile) {
        QVERIFY(!t.table.HomeMarker(pile)->isVisible());
    }
    QVERIFY(!t.table.StockMarker()->isVisible());
    QVERIFY(!t.table.WasteMarker()->isVisible());
}

void TestCardTable::picturesFollowThePixelDensity() {
    DealtTable t("Spider");
    t.table.CompleteAnimations();
    t.table.SetDevicePixelRatio(2.0);
    QCOMPARE(t.table.Card(0)->ShownPicture().devicePixelRatio(), 2.0);
    // A face-down card gets its face for the new density when it is turned.
    const int top = t.engine.GetPicID(Area::Home, 0, 0);
    QCOMPARE(t.table.Card(top)->FaceMode(), 1);
    // Tells the table directly, as the engine's notice would, that the card now lies face up; the
    // engine's own card is left as it is.
    t.table.CardTurned(top, false);
    QCOMPARE(t.table.Card(top)->ShownPicture().devicePixelRatio(), 2.0);
    // Size in device pixels: at a density of 2.0 the card covers 71 by 96 logical pixels.
    QCOMPARE(t.table.Card(top)->ShownPicture().size(), QSize(142, 192));
    QCOMPARE(t.table.StockMarker()->Picture().devicePixelRatio(), 2.0);
}

void TestCardTable::cardsAreDrawnPixelForPixelAtAnyScale_data() {
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("scale");
    // The scale turns table units into logical pixels, here 15 units to one. The fitted rows use
    // scales that do not divide evenly, where rounding errors would show.
    QTest::newRow("1x, fixed table") << 1.0 << 1.0 / 15.0;
    QTest::newRow("1x, fitted") << 1.0 << 0.1037;
    QTest::newRow("1.5x, fitted") << 1.5 << 0.1037;
    QTest::newRow("2x, fitted") << 2.0 << 0.0871;
}

// A picture made for the card's size on screen lands on whole device pixels, unscaled, wherever
// the table's coordinates put the card: a checkerboard of single device pixels comes out exact,
// where any scaling or half-pixel offset would blur it into greys.
void TestCardTable::cardsAreDrawnPixelForPixelAtAnyScale() {
    QFETCH(double, ratio);
    QFETCH(double, scale);
    // The picture gets the card's size rounded to whole device pixels, which is the size that can
    // be drawn without scaling.
    const QSize pixels(static_cast<int>(std::lround(KavCard::Width * scale * ratio)),
                       static_cast<int>(std::lround(KavCard::Height * scale * ratio)));
    QImage checker(pixels, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            checker.setPixel(x, y, (x + y) % 2 == 0 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        }
    }
    QPixmap picture = QPixmap::fromImage(checker);
    // With the ratio set, the painter takes the picture as smaller in logical pixels and does not
    // enlarge it on a dense screen.
    picture.setDevicePixelRatio(ratio);

    // The 80 extra device pixels leave room for the card's offset. At 1.5x it is about 24 across
    // and 35 down.
    QImage target(pixels + QSize(80, 80), QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(ratio);
    // Red does not occur in the checkerboard, so any other colour must come from the card.
    target.fill(Qt::red);
    {
        // The painter ends with this block, so drawing is finished before the pixels are read.
        QPainter painter(&target);
        // A card at an odd place in twips, as a fitted table puts it.
        painter.setTransform(QTransform::fromScale(scale, scale).translate(157.3, 221.9));
        PaintCardPicture(&painter, picture, QColor());
    }
    // The card's corner: the first device pixel that is not the red ground.
    QPoint corner(-1, -1);
    // Goes row by row, and the outer condition stops the search after the first hit. The card is a
    // filled rectangle, so that hit is its top left corner.
    for (int y = 0; y < target.height() && corner.x() < 0; ++y) {
        for (int x = 0; x < target.width(); ++x) {
            if (target.pixel(x, y) != qRgb(255, 0, 0)) {
                corner = QPoint(x, y);
                break;
            }
        }
    }
    QVERIFY(corner.x() >= 0);
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            // The comparison is exact. A single blended pixel is enough to fail, and the message
            // says where.
            if (target.pixel(corner + QPoint(x, y)) != checker.pixel(x, y)) {
                QFAIL(qPrintable(QStringLiteral("blurred at %1,%2").arg(x).arg(y)));
            }
        }
    }
}

void TestCardTable::tilesLineUpWithTheTable() {
    QImage tileImage(4, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Each of the twelve pixels gets its own colour, so a match tells which tile pixel was
            // drawn.
            tileImage.setPixel(x, y, qRgb(x * 60, y * 100, 7));
        }
    }
    const TableBackground tiled = TableBackground::Tiled(QPixmap::fromImage(tileImage));
    QImage out(40, 30, QImage::Format_RGB32);
    out.fill(Qt::white);
    {
        QPainter p(&out);
        // The whole image is painted, but the tiling starts at the table's corner, (10, 9).
        tiled.Paint(p, out.rect(), QPoint(10, 9), QSize(20, 12));
    }
    // The table's corner shows the tile's corner, and the area before it continues the tiling.
    QCOMPARE(out.pixel(10, 9), tileImage.pixel(0, 0));
    // One pixel left of and above the corner is the end of the tile before it: -1 wraps to column
    // 3 of 4 and row 2 of 3.
    QCOMPARE(out.pixel(9, 8), tileImage.pixel(3, 2));
    // Ten columns left of the corner: -10 wraps to 2 in a tile 4 wide. Nine rows up is a multiple
    // of 3, so row 0.
    QCOMPARE(out.pixel(0, 0), tileImage.pixel(2, 0));

    const TableBackground gradient = TableBackground::Gradient(QColor(0, 128, 0), QColor(128, 0, 0));
    {
        QPainter p(&out);
        gradient.Paint(p, out.rect(), QPoint(10, 10), QSize(20, 10));
    }
    // The table covers rows 10 to 19. Row 2 lies above it and has the pure first colour; row 29
    // lies below and has the pure second one. Both columns differ, so the gradient runs from top
    // to bottom.
    QCOMPARE(QColor(out.pixel(25, 2)), QColor(0, 128, 0));
    QCOMPARE(QColor(out.pixel(0, 29)), QColor(128, 0, 0));
    // Two equal colours leave nothing to blend, so the background becomes a plain one.
    QCOMPARE(TableBackground::Gradient(Qt::red, Qt::red).GetKind(), TableBackground::Kind::Plain);
}

// A scheme is six numbers from 0 to 255, three for the top colour and three for the bottom. Any
// white space separates them, line ends included, and one bad number rejects the whole file.
void TestCardTable::schemeFiles_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QColor>("top");
    QTest::addColumn<QColor>("bottom");
    QTest::newRow("default") << QByteArray(" 0  128  0  128  0  0 \r\n") << true << QColor(0, 128, 0)
                             << QColor(128, 0, 0);
    QTest::newRow("on lines") << QByteArray("1\n2\n3\n4\n5\n255") << true << QColor(1, 2, 3)
                              << QColor(4, 5, 255);
    QTest::newRow("too few") << QByteArray("1 2 3 4 5") << false << QColor() << QColor();
    QTest::newRow("above 255") << QByteArray("1 2 3 4 5 256") << false << QColor() << QColor();
    QTest::newRow("negative") << QByteArray("-1 2 3 4 5 6") << false << QColor() << QColor();
    QTest::newRow("words") << QByteArray("red green blue 1 2 3") << false << QColor() << QColor();
    QTest::newRow("empty") << QByteArray() << false << QColor() << QColor();
}

void TestCardTable::schemeFiles() {
    QFETCH(QByteArray, text);
    QFETCH(bool, read);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("Scheme")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    QColor top;
    QColor bottom;
    QCOMPARE(BackgroundChooser::ReadSchemeFile(file.fileName(), top, bottom), read);
    // The colours are compared only after a successful read; the rows that fail have no colours to
    // expect.
    if (read) {
        QTEST(top, "top");
        QTEST(bottom, "bottom");
    }
    // A file that is not there gives false, like one that cannot be understood.
    QVERIFY(!BackgroundChooser::ReadSchemeFile(dir.filePath(QStringLiteral("missing")), top, bottom));
}

void TestCardTable::previewsAreDealtByTheEngine() {
    cData data;
    data.RegisterCatalogue();
    const PreviewSource source = EnginePreviewSource(data);
    QVERIFY(!source(0));
    // Game numbers start at 1. The loop below wants a layout for each number up to TotalGames, so
    // 63 must lie beyond the last game.
    QVERIFY(!source(63));
    for (int id = 1; id <= data.TotalGames(); ++id) {
        const auto layout = source(id);
        QVERIFY2(layout, qPrintable(data.GetGName(id)));
        // A new definition for every game, so nothing carries over from the one before when the
        // cards are counted.
        cGames games;
        LoadGameDefinition(games, data.GetGName(id));
        QCOMPARE(layout->cards.size(), games.TotalCards());
        QVERIFY(!layout->places.isEmpty());
        for (const PreviewCard& card : layout->cards) {
            // Faces are numbered 1 to 52. Games with two decks use the same face more than once.
            QVERIFY(card.face >= 1 && card.face <= 52);
            QVERIFY(card.x > 0 && card.x < 15480 && card.y >= 0 && card.y < 11205);
        }
    }
    // Spider shows its ten open cards on top of the tableau, the rest face down.
    const auto spider = source(data.GetGameID(QStringLiteral("Spider")));
    int open = 0;
    for (const PreviewCard& card : spider->cards) {
        open += card.faceDown ? 0 : 1;
    }
    // One open card for each of Spider's ten piles.
    QCOMPARE(open, 10);
    QVERIFY(!spider->cards.constLast().faceDown);

    PictureLibrary pictures;
    pictures.SetPreviewSource(source);
    // With a source set, a game's preview must be a picture of its own and not the general
    // placeholder.
    QVERIFY(pictures.GamePreview(1).cacheKey() != pictures.NoPreview().cacheKey());
}

// The text holds pairs of label and patterns divided by bars. Each pair becomes one Qt filter: the
// label is trimmed, semicolons turn into spaces, and the patterns are added in brackets unless the
// label shows them already. "Pictures|*.bmp;*.jpg" becomes "Pictures (*.bmp *.jpg)". Without a
// label the patterns serve as one, and a label without patterns gives no filter.
void TestCardTable::dialogFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("qt");
    QTest::newRow("one") << QStringLiteral("Finished Game (*.qx1)|*.qx1")
                         << QStringList{QStringLiteral("Finished Game (*.qx1)")};
    QTest::newRow("two, leading blank")
        << QStringLiteral(" Game History (*.txt)|*.txt|All Files|*.*")
        << QStringList{QStringLiteral("Game History (*.txt)"), QStringLiteral("All Files (*.*)")};
    QTest::newRow("several patterns")
        << QStringLiteral("Pictures|*.bmp;*.jpg") << QStringList{QStringLiteral("Pictures (*.bmp *.jpg)")};
    QTest::newRow("patterns only") << QStringLiteral("|*.wav")
                                   << QStringList{QStringLiteral("*.wav (*.wav)")};
    QTest::newRow("unpaired") << QStringLiteral("Sound Files (*.wav)") << QStringList{};
    QTest::newRow("empty") << QString() << QStringList{};
}

void TestCardTable::dialogFilters() {
    QFETCH(QString, filter);
    QTEST(QtPrompts::QtFilters(filter), "qt");
}

void TestCardTable::aShortMessageLeavesRoomForItsTitle() {
    // A title of the box's own, or else the program's name, which a box without one shows.
    const QString title = QStringLiteral("Silkrow 5.0 has a rather long title here");
    // The display name belongs to the whole application, so it is kept here and put back at the
    // end for the tests that follow.
    const QString name = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(title + title);
    // The first round has a title of its own. The second leaves it empty, so the doubled program
    // name is the text that must fit.
    for (const QString& own : {title, QString()}) {
        const QString shown = own.isEmpty() ? title + title : own;
        QMessageBox box(QMessageBox::Information, own, QStringLiteral("No moves left."), QMessageBox::Ok);
        box.show();
        // The width that the short message alone gives, measured on a separate box after showing
        // it, because layout settles the size then.
        const int narrow = box.width();
        box.hide();
        QMessageBox fitted(QMessageBox::Information, own, QStringLiteral("No moves left."), QMessageBox::Ok);
        // Fitted before it is shown, since the box must come up at the right width.
        QtPrompts::FitTitle(fitted);
        fitted.show();
        QVERIFY(fitted.width() > narrow);
        QVERIFY(fitted.width() >= fitted.fontMetrics().horizontalAdvance(shown) + 100);
    }
    QGuiApplication::setApplicationDisplayName(name);
}

void TestCardTable::fileDialogsHaveRoomForTheirColumns() {
    QFileDialog dialog(nullptr, QStringLiteral("Open"));
    // Qt's own dialog is needed: its size can be set and its list is a tree view that can be found
    // below.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    const QSize before = dialog.size();
    QtPrompts::GiveRoom(dialog);
    const QSize screen = dialog.screen()->availableGeometry().size() * 9 / 10;
    // The wanted 820 by 520 is first cut to nine tenths of the screen, then used only where it is
    // larger than before. A screen of 800 by 600 allows 720 by 540, which gives 720 by 520. A
    // dialog that is already larger keeps its size.
    QCOMPARE(dialog.size(), before.expandedTo(QSize(820, 520).boundedTo(screen)));
    QVERIFY(dialog.width() > before.width());
    // The list's size, type and date show whole; the name takes the rest.
    const QHeaderView* header = dialog.findChild<QTreeView*>()->header();
    QCOMPARE(header->sectionResizeMode(0), QHeaderView::Stretch);
    // Starts at 1 because column 0, the name, is the one that stretches.
    for (int column = 1; column < header->count(); ++column) {
        QCOMPARE(header->sectionResizeMode(column), QHeaderView::ResizeToContents);
    }
}

// A dialog of a fixed size offers the window manager its title and close button only; one the
// player may resize keeps its buttons.
void TestCardTable::fixedDialogsOfferNoMinimizeOrMaximize() {
    FixedDialogFrames frames;
    // Installed on the application, the filter sees the events of every dialog, and it has to be
    // in place before the dialogs are shown.
    qApp->installEventFilter(&frames);
    QDialog fixed;
    auto* layout = new QVBoxLayout(&fixed);
    layout->addWidget(new QLabel(QStringLiteral("A fixed dialog")));
    // This constraint is what makes the first dialog a fixed one; no size is set by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    QDialog sizable;
    // Asks for the buttons outright, so that their absence could only come from the filter.
    sizable.setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    sizable.resize(300, 200);
    fixed.show();
    sizable.show();
    // The flags are read from the native window, which exists once the dialog has been shown.
    const Qt::WindowFlags offered = fixed.windowHandle()->flags();
    QVERIFY(!(offered & Qt::WindowMinimizeButtonHint) && !(offered & Qt::WindowMaximizeButtonHint));
    // CustomizeWindowHint tells Qt to take the listed buttons as they are instead of adding its
    // defaults.
    QVERIFY((offered & Qt::WindowCloseButtonHint) && (offered & Qt::CustomizeWindowHint));
    QVERIFY(sizable.windowHandle()->flags() & Qt::WindowMaximizeButtonHint);
    qApp->removeEventFilter(&frames);
}

// Widgets, pixmaps and message boxes need a full QApplication, which this main creates.
QTEST_MAIN(TestCardTable)
#include "tst_cardtable.moc"
