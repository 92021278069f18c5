/*
 * Checks the engine's moves and the move log behind undo and redo, then what happens when a game
 * is won. Most tests lay out a small position, make moves through the engine or a drag, and
 * compare the piles, the log records, the view's events or a snapshot of the table. The log has
 * two counters that many of these tests rely on: GetTransTop is the number of records kept,
 * GetTransID the position within them. Undo lowers the position and leaves the records, redo
 * raises it again, and a new move drops whatever lay ahead.
 */
#include "EngineFixture.h"

#include <QTest>

namespace {

// Makes a move and returns the move kind as MoveCard left it, since MoveCard takes the kind by
// reference and may change it. mCards is the number of cards riding on top of picId, so 0 moves a
// single card. MoveCard's own result is dropped, so a test for a refusal has to call it directly.
int32_t Move(Table& t, int picId, int cell, int pile, int pos, int32_t tMod = MoveKind::Ordinary,
             int mCards = 0, int32_t speed = 1) {
    t.engine.MoveCard(picId, cell, pile, pos, tMod, speed, mCards, 0);
    return tMod;
}

// Moves the one card lying in the first two reserve cells from one cell to the other, count times.
void Bounce(Table& t, int count) {
    for (int i = 0; i < count; ++i) {
        // Finds the card afresh each time: it lies in cell 0 or 1, and 1 - from is the other one.
        // A call can therefore go on from wherever an earlier one, or an undo, left the card.
        const int from = t.engine.GetPicID(Area::Res, 0, 0) >= 0 ? 0 : 1;
        int32_t mod = MoveKind::Ordinary;
        t.engine.MoveCard(t.engine.GetPicID(Area::Res, from, 0), Area::Res, 1 - from, 0, mod, 0, 0, 0);
    }
}

// One pile's faces from the bottom up, 'd' for down and 'u' for up. The top of an empty pile is
// -1, which gives an empty text.
QString Faces(const Table& t, int cell, int pile) {
    QString faces;
    for (int pos = 0; pos <= t.engine.GetTop(cell, pile); ++pos) {
        faces += t.engine.Card(t.engine.GetPicID(cell, pile, pos)).IsFaceDown() ? QLatin1Char('d')
                                                                                : QLatin1Char('u');
    }
    return faces;
}

} // namespace

class TestMoves : public QObject {
    Q_OBJECT
private slots:
    void pileTops();
    void uncovering_data();
    void uncovering();
    void fullFoundationGuard_data();
    void fullFoundationGuard();
    void groupMovesAsOneRecord();
    void goalCardsCountEightPiles();
    void replayKind();
    void inconsistentMovesChangeNothing_data();
    void inconsistentMovesChangeNothing();

    void undoAndRedoSingleMoves();
    void undoTurnsTheUncoveredCardBack();
    void stockAndRedealUndo();
    void groupUndoSpeedsAndSounds();
    void moveToStopsAtGroupBoundaries();
    void capacityGrowsByHundreds();
    void clearedLogOffersNothing();
    void groupsDoNotNest();
    void fullLogRefusesPlayerMoves();
    void loadedRecordsReplay();
    void loadRefusesBadRecords_data();
    void loadRefusesBadRecords();

    void winFinishesAfterTheCascade();
    void finishThatDealsLeavesTheNewGameAlone();
    void noWinCheckWhileNotRunning();
};

void TestMoves::pileTops() {
    Table t(QStringLiteral("Spider"));
    // A pile is described by its area, number, card ids from the bottom up and a text of faces.
    // Cards that are not named go to the stock.
    t.Layout({{Area::Res, 0, {CardId(4, 0)}, {}}});
    QCOMPARE(t.engine.GetTop(Area::Res, 1), int16_t(-1));
    QCOMPARE(t.engine.GetTop(Area::Res, 0), int16_t(0));
    QCOMPARE(t.engine.GetTopPicID(Area::Res, 0), int16_t(t.Pic(4, 0)));
    QCOMPARE(t.engine.GetTopPicID(Area::Res, 1), int16_t(-1));
    // Each triple breaks a single bound, so areas run from 0 to 4, piles from 0 to 20 and
    // positions from 0 to 104. Anything outside has to answer -1 and must not read beyond the
    // table.
    for (const auto& [cell, pile, pos] : {std::array{-1, 0, 0}, std::array{5, 0, 0}, std::array{0, 21, 0},
                                          std::array{0, 0, 105}, std::array{0, 0, -1}}) {
        QCOMPARE(t.engine.GetPicID(cell, pile, pos), int16_t(-1));
    }
    QCOMPARE(t.engine.GetTop(7, 0), int16_t(-1));
    // The top is the highest occupied place, gaps below it or not.
    t.engine.UpdateMainMX(Area::Res, 3, 5, 17);
    QCOMPARE(t.engine.GetTop(Area::Res, 3), int16_t(5));
    t.engine.UpdateMainMX(Area::Res, 3, 1, 18);
    t.engine.UpdateMainMX(Area::Res, 3, 5, -1);
    // With position 5 emptied, the top has to be found again below it, past the empty places 4 to
    // 2. Taking one off the old top would give 4, where no card lies.
    QCOMPARE(t.engine.GetTop(Area::Res, 3), int16_t(1));
    t.engine.UpdateMainMX(Area::Res, 3, 1, -1);
    QCOMPARE(t.engine.GetTop(Area::Res, 3), int16_t(-1));
}

// Kind 3 means that the move turned over the card it uncovered. This happens on the tableau when a
// face-down card comes free; in the other areas the next card stays face down and the kind stays
// 0.
void TestMoves::uncovering_data() {
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("faces");
    QTest::addColumn<int>("tMod");
    QTest::addColumn<QString>("after");
    QTest::newRow("tableau over a face-down card") << int(Area::Home) << "du" << 3 << "u";
    QTest::newRow("tableau over a face-up card") << int(Area::Home) << "uu" << 0 << "u";
    QTest::newRow("tableau bottom card") << int(Area::Home) << "u" << 0 << "";
    QTest::newRow("reserve") << int(Area::Res) << "du" << 0 << "d";
    QTest::newRow("waste") << int(Area::Waste) << "du" << 0 << "d";
    QTest::newRow("stock") << int(Area::Stock) << "du" << 0 << "d";
}

void TestMoves::uncovering() {
    QFETCH(int, cell);
    QFETCH(QString, faces);
    QFETCH(int, tMod);
    QFETCH(QString, after);
    Table t(QStringLiteral("Spider Freecell"));
    // Automatic moves are switched off, because one of them could add a record or take away the
    // uncovered card before it is looked at.
    t.host.autoPlay = false;
    std::vector<int> cards{CardId(9, 2), CardId(5, 3)};
    // Cuts the two cards down to the length of the face text, so that the row with a single 'u'
    // gets just the lower card and uncovers nothing.
    cards.resize(static_cast<size_t>(faces.size()));
    const int pile = cell == Area::Res ? 1 : 0;
    if (cell == Area::Stock) {
        t.Layout({}); // every card in the stock, face down
    } else {
        t.Layout({{cell, pile, cards, faces.toStdString()}});
    }
    const int top = t.engine.GetTop(cell, pile);
    const int picId = t.engine.GetPicID(cell, pile, top);
    // The destination is the first free place of pile 7: one above its top, which is 0 when the
    // pile is empty.
    QCOMPARE(Move(t, picId, Area::Home, 7, t.engine.GetTop(Area::Home, 7) + 1), tMod);
    QCOMPARE(t.engine.tMod(1), tMod);
    // The record keeps the position the card came from, which undo needs to put it back in the
    // right place.
    QCOMPARE(int(t.engine.SPos(1)), top);
    if (cell != Area::Stock) {
        QCOMPARE(Faces(t, cell, pile), after);
    } else {
        QVERIFY(t.engine.Card(t.engine.GetTopPicID(Area::Stock, 0)).IsFaceDown());
    }
}

// Whether a full foundation refuses a card depends on the kind of game, so the same position is
// tried in two of them.
void TestMoves::fullFoundationGuard_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<bool>("moves");
    QTest::newRow("Spider Freecell refuses") << "Spider Freecell" << false;
    QTest::newRow("Spider ignores the guard") << "Spider" << true;
}

void TestMoves::fullFoundationGuard() {
    QFETCH(QString, game);
    QFETCH(bool, moves);
    Table t(game);
    std::vector<int> run;
    // Thirteen cards from Ace to King fill positions 0 to 12, so the move below aims at 13, the
    // next free place. It is a sound position in itself; the guard alone can refuse it.
    for (int num = 0; num < 13; ++num) {
        run.push_back(CardId(num, 1));
    }
    t.Layout({{Area::Goal, 1, run, {}}, {Area::Home, 0, {CardId(0, 0)}, {}}});
    const Snapshot before = TakeSnapshot(t.engine);
    int32_t mod = MoveKind::Ordinary;
    QCOMPARE(t.engine.MoveCard(t.Pic(0, 0), Area::Goal, 1, 13, mod, 1, 0, 0), moves);
    QCOMPARE(t.engine.GetTransTop(), int16_t(moves ? 1 : 0));
    // A refused move must leave the table exactly as it was, and an accepted one must change it;
    // the row's flag decides which of the two is asked for.
    QCOMPARE(TakeSnapshot(t.engine) == before, !moves);
    // An empty or partly filled foundation takes the card in either family.
    QVERIFY(t.engine.MoveCard(t.Pic(0, 0), Area::Goal, 2, 0, mod, 1, 0, 0));
}

void TestMoves::groupMovesAsOneRecord() {
    Table t(QStringLiteral("Spider"));
    t.Layout({{Area::Home, 0, {CardId(12, 0), CardId(7, 0), CardId(6, 0), CardId(5, 0)}, "duuu"},
              {Area::Home, 4, {CardId(8, 1)}, {}}});
    // The Eight moves with two cards riding on it, so three cards leave pile 0 and land on
    // positions 1 to 3 of pile 4.
    Move(t, t.Pic(7, 0), Area::Home, 4, 1, MoveKind::Ordinary, 2);
    QCOMPARE(t.PileText(Area::Home, 4), QStringLiteral("8.1 7.0 6.0 5.0"));
    QCOMPARE(t.PileText(Area::Home, 0), QStringLiteral("12.0"));
    QCOMPARE(t.engine.GetTransTop(), int16_t(1));
    // Read in order: card, from area 0, pile 0, position 1, to area 0, pile 4, position 1, then 2
    // riding cards, kind 3 because the King beneath was turned over, and 0 for no group. One such
    // record is enough to undo all three cards.
    const MoveRecord expected{int16_t(t.Pic(7, 0)), 0, 0, 1, 0, 4, 1, 2, 3, 0};
    QCOMPARE(t.engine.Record(1), expected);
    QCOMPARE(int(t.view.placed.size()), 3);
    // The first card slides at the speed asked for and the riders are placed at speed 0, so they
    // do not wait for slides of their own.
    QCOMPARE(t.view.placed[0].speed, 1);
    QCOMPARE(t.view.placed[1].speed, 0);
    QCOMPARE(t.view.placed[2].speed, 0);
    // The last rider ends at the destination plus the number of riders, 1 + 2 = 3.
    QCOMPARE(int(t.view.placed[2].pos), 3);
    QVERIFY(MatrixFault(t.engine).isEmpty());
}

void TestMoves::goalCardsCountEightPiles() {
    Table t(QStringLiteral("Spider"));
    t.Layout({{Area::Goal, 0, {CardId(0, 0), CardId(1, 0)}, {}},
              {Area::Goal, 7, {CardId(0, 1)}, {}},
              {Area::Goal, 8, {CardId(0, 2)}, {}}});
    // The four cards on foundations 0, 7 and 8 give 3, because the count stops after pile 7 and
    // leaves out the card on pile 8.
    QCOMPARE(t.engine.TotalGoalCards(), int16_t(3));
}

void TestMoves::replayKind() {
    Table t(QStringLiteral("Spider"));
    std::vector<int> run;
    // King down to Two, 12 cards in positions 0 to 11, so the Ace completes the run at position
    // 12.
    for (int num = 12; num >= 1; --num) {
        run.push_back(CardId(num, 0));
    }
    t.Layout({{Area::Home, 0, run, {}}, {Area::Home, 1, {CardId(0, 0)}, {}}});
    const int checks = t.host.winChecks;
    QCOMPARE(Move(t, t.Pic(0, 0), Area::Home, 0, 12, MoveKind::Replay), MoveKind::Replay);
    // The run is complete, but a replayed move neither logs nor starts automatic moves.
    QCOMPARE(t.engine.GetTransTop(), int16_t(0));
    QCOMPARE(t.engine.GetTop(Area::Home, 0), int16_t(12));
    // A replayed move still asks the host for a win check, once; what it leaves out is the record
    // and the automatic moves.
    QCOMPARE(t.host.winChecks, checks + 1);
    // An ordinary move does both: the run leaves for the Ace's foundation.
    Move(t, t.Pic(0, 0), Area::Home, 1, 0, MoveKind::Replay);
    // The replayed move before this one has taken the Ace back without a trace in the log. Now the
    // finished run of 13 goes to the foundation: pile 0 is left empty with top -1, and the
    // foundation ends at top 12.
    Move(t, t.Pic(0, 0), Area::Home, 0, 12);
    QCOMPARE(t.engine.GetTop(Area::Home, 0), int16_t(-1));
    QCOMPARE(t.engine.GetTop(Area::Goal, 0), int16_t(12));
}

// A card of -1 stands for a card that does not exist; the test turns it into object number 104,
// since CardId can name none.
void TestMoves::inconsistentMovesChangeNothing_data() {
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("pile");
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("mCards");
    // Pile 0 holds 3.0 4.0 5.0 (5.0 on top); pile 1 holds 9.1.
    QTest::newRow("cards left above the group") << CardId(3, 0) << 0 << 2 << 0 << 0;
    // The Five on pile 0 has one card above it, so it cannot take two along.
    QTest::newRow("group longer than the pile") << CardId(4, 0) << 0 << 2 << 0 << 2;
    QTest::newRow("occupied destination") << CardId(5, 0) << 0 << 1 << 0 << 0;
    // Position 3 is free and lies just above the card, but once the card is lifted it would leave
    // a gap at position 2.
    QTest::newRow("within its own pile") << CardId(5, 0) << 0 << 0 << 3 << 0;
    QTest::newRow("beyond the matrix") << CardId(5, 0) << 0 << 2 << 105 << 0;
    QTest::newRow("no such area") << CardId(5, 0) << 5 << 0 << 0 << 0;
    QTest::newRow("no such card") << -1 << 0 << 2 << 0 << 0;
    QTest::newRow("negative group") << CardId(5, 0) << 0 << 2 << 0 << -1;
}

void TestMoves::inconsistentMovesChangeNothing() {
    QFETCH(int, card);
    QFETCH(int, cell);
    QFETCH(int, pile);
    QFETCH(int, pos);
    QFETCH(int, mCards);
    Table t(QStringLiteral("Spider"));
    t.Layout({{Area::Home, 0, {CardId(3, 0), CardId(4, 0), CardId(5, 0)}, {}},
              {Area::Home, 1, {CardId(9, 1)}, {}}});
    const Snapshot before = TakeSnapshot(t.engine);
    int32_t mod = MoveKind::Ordinary;
    // Spider's card objects run from 0 to 103, which makes 104 the first number that is out of
    // range.
    const int picId = card < 0 ? 104 : t.Pic(card);
    QVERIFY(!t.engine.MoveCard(picId, cell, pile, pos, mod, 1, mCards, 0));
    QVERIFY(TakeSnapshot(t.engine) == before);
    QCOMPARE(t.engine.GetTransTop(), int16_t(0));
    // The checks have to come before the first step of the move: no card was placed in the view,
    // no record written and no entry changed.
    QVERIFY(t.view.placed.empty());
}

void TestMoves::undoAndRedoSingleMoves() {
    Table t(QStringLiteral("Spider"));
    t.Layout({{Area::Home, 0, {CardId(3, 0), CardId(4, 0), CardId(5, 0)}, {}}});
    const Snapshot start = TakeSnapshot(t.engine);
    for (int pile = 1; pile <= 3; ++pile) {
        // Takes the top card each time, so the Six goes to pile 1, the Five to pile 2 and the Four
        // to pile 3.
        Move(t, t.engine.GetTopPicID(Area::Home, 0), Area::Home, pile, 0);
    }
    const Snapshot end = TakeSnapshot(t.engine);
    int16_t speed = 0;
    for (int i = 3; i >= 1; --i) {
        QVERIFY(t.engine.Undo(speed));
        // Undo moves the position down by one and leaves the number of records at 3. This
        // difference is what makes a redo possible.
        QCOMPARE(t.engine.GetTransID(), int16_t(i - 1));
        QCOMPARE(t.engine.GetTransTop(), int16_t(3));
    }
    QVERIFY(!t.engine.Undo(speed));
    QVERIFY(TakeSnapshot(t.engine) == start);
    QVERIFY(t.engine.RedoAll(speed));
    QVERIFY(TakeSnapshot(t.engine) == end);
    QVERIFY(!t.engine.Redo(speed));
    // A new move after undoing drops what could have been redone.
    QVERIFY(t.engine.Undo(speed));
    QVERIFY(t.engine.Undo(speed));
    // Two undos have brought the position to 1 with the Six alone on pile 1. The new move becomes
    // record 2, and the old records 2 and 3 are gone.
    Move(t, t.engine.GetTopPicID(Area::Home, 1), Area::Home, 5, 0);
    QCOMPARE(t.engine.GetTransID(), int16_t(2));
    QCOMPARE(t.engine.GetTransTop(), int16_t(2));
    QVERIFY(!t.engine.RedoPossible());
    QVERIFY(MatrixFault(t.engine).isEmpty());
}

void TestMoves::undoTurnsTheUncoveredCardBack() {
    Table t(QStringLiteral("Spider"));
    t.Layout({{Area::Home, 0, {CardId(3, 0), CardId(4, 0)}, "du"}});
    const int below = t.Pic(3, 0);
    const int moved = t.Pic(4, 0);
    Move(t, moved, Area::Home, 1, 0);
    QVERIFY(!t.engine.Card(below).IsFaceDown());
    t.view.Clear();
    int16_t speed = 5;
    QVERIFY(t.engine.Undo(speed));
    // Undo runs the steps of the move backwards: first the uncovered card is turned face down
    // again, then the moved card comes back onto it. Redo, below, places first and turns
    // afterwards. In the event text 1 means face down and 0 face up.
    QCOMPARE(t.view.events.mid(0, 2),
             (QStringList{QStringLiteral("turn %1 1").arg(below), QStringLiteral("place %1").arg(moved)}));
    QCOMPARE(Faces(t, Area::Home, 0), QStringLiteral("du"));
    t.view.Clear();
    QVERIFY(t.engine.Redo(speed));
    QCOMPARE(t.view.events,
             (QStringList{QStringLiteral("place %1").arg(moved), QStringLiteral("turn %1 0").arg(below)}));
    QCOMPARE(Faces(t, Area::Home, 0), QStringLiteral("u"));
    QCOMPARE(t.sounds.events, (QStringList{QStringLiteral("Undo"), QStringLiteral("Redo")}));
}

void TestMoves::stockAndRedealUndo() {
    Table t(QStringLiteral("Klondike Spider"));
    t.games.Stock(1, 1, 0, 0, 30, 2, 0); // the empty stock slot redeals
    const int first = t.engine.GetTopPicID(Area::Stock, 0);
    QVERIFY(t.engine.AddtoWaste(first));
    // The kind tells undo which way to turn the card. A card drawn from the stock goes back face
    // down, and redo turns it up again.
    QCOMPARE(t.engine.tMod(1), MoveKind::FromStock);
    QVERIFY(!t.engine.Card(first).IsFaceDown());
    int16_t speed = 0;
    QVERIFY(t.engine.Undo(speed));
    QCOMPARE(t.engine.GetTopPicID(Area::Stock, 0), int16_t(first));
    QVERIFY(t.engine.Card(first).IsFaceDown());
    QVERIFY(t.engine.Redo(speed));
    QVERIFY(!t.engine.Card(first).IsFaceDown());

    QVERIFY(t.engine.Redeal());
    // A redeal is the opposite case: the card goes back to the stock face down, so undoing it has
    // to turn the card up on the waste.
    QCOMPARE(t.engine.tMod(2), MoveKind::Redeal);
    QVERIFY(t.engine.Card(first).IsFaceDown());
    QVERIFY(t.engine.Undo(speed));
    QCOMPARE(t.engine.GetTopPicID(Area::Waste, 0), int16_t(first));
    QVERIFY(!t.engine.Card(first).IsFaceDown());
    QVERIFY(t.engine.Redo(speed));
    QVERIFY(t.engine.Card(first).IsFaceDown());
    QCOMPARE(t.engine.GetTopPicID(Area::Stock, 0), int16_t(first));
    QVERIFY(MatrixFault(t.engine).isEmpty());
}

void TestMoves::groupUndoSpeedsAndSounds() {
    Table t(QStringLiteral("Spider"));
    QVERIFY(t.engine.DealToPiles());
    // One deal from the stock makes ten records, one for each tableau pile, joined as a group.
    QCOMPARE(t.engine.GetTransTop(), int16_t(10));
    const Snapshot dealt = TakeSnapshot(t.engine);
    t.view.Clear();
    int16_t speed = 5;
    QVERIFY(t.engine.Undo(speed));
    // A single Undo takes back all ten records; stopping inside the group would leave a half-dealt
    // row.
    QCOMPARE(t.engine.GetTransID(), int16_t(0));
    QCOMPARE(int(t.view.placed.size()), 10);
    QCOMPARE(t.view.placed[0].speed, 5);
    QCOMPARE(int(t.view.placed[0].cell), int(Area::Stock));
    for (size_t i = 1; i < 10; ++i) {
        // The first card moves at the speed passed in and the other nine at 2, so a long group
        // does not take ten full slides. The speed variable is a reference and comes back as 2.
        QCOMPARE(t.view.placed[i].speed, 2);
    }
    QCOMPARE(speed, int16_t(2));
    QCOMPARE(t.sounds.events, QStringList{QStringLiteral("Undo")});
    for (int pile = 0; pile < 10; ++pile) {
        QCOMPARE(Faces(t, Area::Home, pile), pile < 4 ? QStringLiteral("ddddu") : QStringLiteral("dddu"));
    }
    t.view.Clear();
    // Undo has written 2 into the variable, so it has to be set again before Redo is tried with 5.
    speed = 5;
    QVERIFY(t.engine.Redo(speed));
    QCOMPARE(t.engine.GetTransID(), int16_t(10));
    QCOMPARE(t.view.placed[0].speed, 5);
    QCOMPARE(t.view.placed[1].speed, 2);
    QVERIFY(TakeSnapshot(t.engine) == dealt);
}

void TestMoves::moveToStopsAtGroupBoundaries() {
    Table t(QStringLiteral("Spider"));
    t.Layout({{Area::Home, 0, {CardId(3, 0)}, {}}});
    Move(t, t.Pic(3, 0), Area::Home, 1, 0);                          // record 1
    t.engine.DealToPiles();                                          // records 2..11, one group
    Move(t, t.engine.GetTopPicID(Area::Home, 9), Area::Home, 11, 0); // record 12
    // The last move went to pile 11, which Spider does not use. The engine accepts it because it
    // checks a move against the size of its table, not against the game's pile count.
    QCOMPARE(t.engine.GetTransTop(), int16_t(12));
    QVERIFY(t.engine.MoveTo(5));
    // Position 5 lies inside the group of records 2 to 11. Coming from 12, the undo reaches 11 and
    // then takes the whole group, which ends at 1.
    QCOMPARE(t.engine.GetTransID(), int16_t(1)); // undoing stops below the group
    QVERIFY(t.engine.MoveTo(5));
    // The same target from below redoes the whole group and ends at 11. A caller therefore cannot
    // expect to land on the number it asked for.
    QCOMPARE(t.engine.GetTransID(), int16_t(11)); // redoing stops above it
    // Nothing to do counts as a failure: the position is already 11. The two calls after it ask
    // for a position past the last record and for a negative one.
    QVERIFY(!t.engine.MoveTo(11));
    QVERIFY(!t.engine.MoveTo(13));
    QVERIFY(!t.engine.MoveTo(-1));
    QVERIFY(t.engine.MoveTo(0));
    QCOMPARE(t.engine.GetTransID(), int16_t(0));
    QVERIFY(t.engine.MoveTo(12));
    QCOMPARE(t.engine.GetTransID(), int16_t(12));
    QVERIFY(MatrixFault(t.engine).isEmpty());
}

void TestMoves::capacityGrowsByHundreds() {
    Table t(QStringLiteral("Spider"));
    t.Layout({{Area::Res, 0, {CardId(0, 0)}, {}}});
    Bounce(t, 100);
    QCOMPARE(t.engine.TransCapacity(), 100);
    // A copy taken before the log grows, to compare with record 1 afterwards: the growth must
    // carry the old records over.
    const MoveRecord first = t.engine.Record(1);
    Bounce(t, 1);
    QCOMPARE(t.engine.TransCapacity(), 200);
    QCOMPARE(t.engine.GetTransTop(), int16_t(101));
    QCOMPARE(t.engine.Record(1), first);
    QCOMPARE(int(t.engine.DPile(100)), 0);
    // Odd moves go from cell 0 to cell 1 and even ones back, so record 100 ends in cell 0 and
    // record 101, the first in the added space, in cell 1.
    QCOMPARE(int(t.engine.DPile(101)), 1);
}

void TestMoves::clearedLogOffersNothing() {
    Table t(QStringLiteral("Spider"));
    t.engine.DealToPiles();
    t.engine.ClearTRANS();
    QVERIFY(!t.engine.UndoPossible());
    QVERIFY(!t.engine.RedoPossible());
    QVERIFY(!t.engine.MoveStarted());
    QCOMPARE(t.engine.TransCapacity(), 100);
    QCOMPARE(t.engine.MultiActive(), int16_t(0));
    // A record number beyond the top reads as a default MoveRecord, not as what stood there before
    // the clearing.
    QCOMPARE(t.engine.Record(1), MoveRecord{});
    int16_t speed = 0;
    QVERIFY(!t.engine.UndoAll(speed));
}

// An inner group's end closes the outer group too; the outer moves after it are single moves.
void TestMoves::groupsDoNotNest() {
    Table t(QStringLiteral("Spider"));
    t.Layout({{Area::Res, 0, {CardId(0, 0)}, {}}});
    t.engine.StartMulti();
    Bounce(t, 1);
    t.engine.StartMulti();
    Bounce(t, 2);
    t.engine.EndMulti();
    // The inner EndMulti has closed everything, so the move after it is on its own, and the second
    // EndMulti finds no group to close.
    QCOMPARE(t.engine.MultiActive(), int16_t(0));
    Bounce(t, 1);
    t.engine.EndMulti();
    QCOMPARE(t.engine.Multi(1), int16_t(1));
    // The flag is 1 when the next record belongs to the same group, and 0 on the last one. Records
    // 1 to 3 read 1 1 0, and the single record 4 reads 0.
    QCOMPARE(t.engine.Multi(2), int16_t(1));
    QCOMPARE(t.engine.Multi(3), int16_t(0));
    QCOMPARE(t.engine.Multi(4), int16_t(0));
    int16_t speed = 0;
    QVERIFY(t.engine.Undo(speed));
    QCOMPARE(t.engine.GetTransID(), int16_t(3));
    QVERIFY(t.engine.Undo(speed));
    QCOMPARE(t.engine.GetTransID(), int16_t(0));
    // Ending a group with no record in it leaves the last record as it was.
    QVERIFY(t.engine.Redo(speed));
    // Redo has brought back records 1 to 3. Opening and closing a group without a move must not
    // touch record 3, or it would be tied to whatever is logged next.
    t.engine.StartMulti();
    t.engine.EndMulti();
    QCOMPARE(t.engine.Multi(3), int16_t(0));
    QCOMPARE(t.engine.Multi(1), int16_t(1));
}

// The log holds at most 32767 records. A player's move is refused once fewer than ActionRoom
// records are free, so no action is ever cut in half; undo makes room again.
void TestMoves::fullLogRefusesPlayerMoves() {
    Table t(QStringLiteral("Spider"), 1, false);
    t.Layout({{Area::Res, 0, {CardId(0, 0)}, {}}, {Area::Home, 0, {CardId(5, 1)}, {}}});
    const int limit = cEngine::MaxRecords - cEngine::ActionRoom;
    Bounce(t, limit + 1);
    // One record past the limit leaves ActionRoom - 1 free, one too few for a player's move.
    QCOMPARE(int(t.engine.GetTransTop()), limit + 1);
    QVERIFY(!t.Drag(Area::Home, 0, 0, Area::Home, 3));
    QVERIFY(!t.engine.DealToPiles());
    // The host is told once for each refusal, the drag and the deal.
    QCOMPARE(t.host.logFull, 2);
    QCOMPARE(int(t.engine.GetTransTop()), limit + 1);
    QVERIFY(MatrixFault(t.engine).isEmpty());

    int16_t speed = 0;
    // Frees one record, so exactly ActionRoom are left and the same drag goes through. It takes
    // the place of the record just undone, which brings the log back to limit + 1.
    QVERIFY(t.engine.Undo(speed));
    QVERIFY(t.Drag(Area::Home, 0, 0, Area::Home, 3));
    QCOMPARE(int(t.engine.GetTransTop()), limit + 1);

    // Moves made by the engine itself stop at the last record, without wrapping the counters.
    Bounce(t, cEngine::ActionRoom + 10);
    // These bounces ask for eleven records more than there is room for. The counters are int16_t
    // and the limit is the largest value they hold, so one record more would turn them negative.
    QCOMPARE(int(t.engine.GetTransTop()), cEngine::MaxRecords);
    QCOMPARE(int(t.engine.GetTransID()), cEngine::MaxRecords);
    QVERIFY(t.engine.TransCapacity() >= cEngine::MaxRecords);
    QVERIFY(MatrixFault(t.engine).isEmpty());
    QVERIFY(t.engine.UndoAll(speed));
    QCOMPARE(t.engine.GetTransID(), int16_t(0));
    // A full trip down and up again shows that the moves turned away at the limit did not put the
    // table and the log out of step.
    QVERIFY(t.engine.RedoAll(speed));
    QCOMPARE(int(t.engine.GetTransID()), cEngine::MaxRecords);
    QVERIFY(MatrixFault(t.engine).isEmpty());
}

void TestMoves::loadedRecordsReplay() {
    Table t(QStringLiteral("Spider"));
    t.engine.DealToPiles();
    Move(t, t.engine.GetTopPicID(Area::Home, 3), Area::Home, 2, t.engine.GetTop(Area::Home, 2) + 1);
    const Snapshot played = TakeSnapshot(t.engine);
    std::vector<MoveRecord> records;
    for (int id = 1; id <= t.engine.GetTransTop(); ++id) {
        records.push_back(t.engine.Record(id));
    }
    t.engine.DealGame(1);
    // The records name card objects and places, so they fit just the deal they were made on; that
    // is why the same number is dealt first. Loading does not play anything: the position stays at
    // 0 until the redo.
    QVERIFY(t.engine.LoadRecords(records));
    QCOMPARE(t.engine.GetTransTop(), int16_t(11));
    QCOMPARE(t.engine.GetTransID(), int16_t(0));
    int16_t speed = 0;
    QVERIFY(t.engine.RedoAll(speed));
    QVERIFY(TakeSnapshot(t.engine) == played);

    // A record that does not fit the table stops the replay where it stands: the log position
    // keeps counting exactly the moves made.
    std::vector<MoveRecord> misfit = records;
    // Becomes record 11, right after the ten of the group. It asks for the bottom card of pile 5
    // to go to the reserve alone while other cards lie on it. Its fields are all in range, so
    // loading accepts it and the replay is what finds the fault.
    misfit.insert(misfit.begin() + 10,
                  MoveRecord{t.engine.GetPicID(Area::Home, 5, 0), 0, 5, 0, 4, 0, 0, 0, 0, 0});
    t.engine.DealGame(1);
    QVERIFY(t.engine.LoadRecords(misfit));
    QVERIFY(t.engine.RedoAll(speed));
    // RedoAll still reports success because it made ten moves; the position tells where it
    // stopped.
    QCOMPARE(t.engine.GetTransID(), int16_t(10));
    QVERIFY(!t.engine.Redo(speed));
    QVERIFY(MatrixFault(t.engine).isEmpty());
    QCOMPARE(t.engine.GetTop(Area::Res, 0), int16_t(-1));
    QVERIFY(t.engine.UndoAll(speed));
    QCOMPARE(t.engine.GetTransID(), int16_t(0));

    std::vector<MoveRecord> many(250, records.back());
    QVERIFY(t.engine.LoadRecords(many));
    // Room is made in whole hundreds, so 250 records need 300. The copies of one move could not be
    // played in a row, which loading does not look at.
    QCOMPARE(t.engine.TransCapacity(), 300);
    QCOMPARE(t.engine.GetTransTop(), int16_t(250));
}

// Field numbers 0 to 7 follow the order of the record's int16_t members, 8 is the move kind, 9 the
// group flag, and -1 asks for one record more than the log can hold. The bad values lie just
// outside what is allowed, such as card 104 or pile 21.
void TestMoves::loadRefusesBadRecords_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("value");
    QTest::newRow("card") << 0 << 104;
    QTest::newRow("source area") << 1 << 5;
    QTest::newRow("pile") << 5 << 21;
    QTest::newRow("position") << 6 << -1;
    QTest::newRow("riding cards") << 7 << -2;
    QTest::newRow("move kind") << 8 << 4;
    QTest::newRow("group flag") << 9 << 2;
    QTest::newRow("too many") << -1 << 0;
}

void TestMoves::loadRefusesBadRecords() {
    QFETCH(int, field);
    QFETCH(int, value);
    Table t(QStringLiteral("Spider"));
    t.engine.DealToPiles();
    const MoveRecord keep = t.engine.Record(3);
    std::vector<MoveRecord> records(3, keep);
    if (field < 0) {
        records.resize(cEngine::MaxRecords + 1, keep);
    } else {
        // Spoils the second of three good records, so a check that looked at the first or last
        // alone would let it through.
        MoveRecord& r = records[1];
        int16_t* fields[] = {&r.PicID, &r.SCell, &r.SPile, &r.SPos, &r.DCell, &r.DPile, &r.DPos, &r.mCards};
        if (field < 8) {
            *fields[field] = static_cast<int16_t>(value);
        } else if (field == 8) {
            r.tMod = value;
        } else {
            r.Multi = static_cast<int16_t>(value);
        }
    }
    QVERIFY(!t.engine.LoadRecords(records));
    QCOMPARE(t.engine.GetTransTop(), int16_t(10));
    // A refused load has to leave the old log as it was, so all records must be checked before the
    // first one is replaced.
    QCOMPARE(t.engine.Record(3), keep);
}

namespace {
// Scorpion Freecell with every card but the Kings on the foundations; three Kings on the tableau,
// one in reserve cell 0.
void NearlyWon(Table& t) {
    std::vector<Table::Pile> piles;
    for (int suitpile = 0; suitpile < 4; ++suitpile) {
        std::vector<int> run;
        // Ace to Queen on each of four foundations makes 48 cards, and the four Kings placed below
        // complete the 52.
        for (int num = 0; num < 12; ++num) {
            run.push_back(CardId(num, suitpile));
        }
        piles.push_back({Area::Goal, suitpile, run, {}});
    }
    piles.push_back({Area::Home, 0, {CardId(12, 0)}, {}});
    piles.push_back({Area::Home, 1, {CardId(12, 1)}, {}});
    piles.push_back({Area::Home, 2, {CardId(12, 2)}, {}});
    piles.push_back({Area::Res, 0, {CardId(12, 3)}, {}});
    t.Layout(piles);
}
} // namespace

void TestMoves::winFinishesAfterTheCascade() {
    Table t(QStringLiteral("Scorpion Freecell"));
    NearlyWon(t);
    int goalCardsAtFinish = -1;
    int soundsAtFinish = -1;
    // The callback notes the state at the moment of the finish. Looking after the drag would not
    // show whether the finish came before or after the last automatic move.
    t.host.onFinish = [&] {
        goalCardsAtFinish = t.engine.TotalGoalCards();
        soundsAtFinish = int(t.sounds.events.size());
    };
    // Moving the King from one reserve cell to another does nothing for the foundations itself; it
    // is the player's move that sets the automatic ones going.
    QVERIFY(t.Drag(Area::Res, 0, 0, Area::Res, 1));
    QCOMPARE(t.host.finishes, 1);
    QCOMPARE(goalCardsAtFinish, 52);
    // The whole cascade, down to its last "AutoPlay" sound, ran before the finish.
    QCOMPARE(soundsAtFinish, 4);
    // One record for the drag and one for each of the four Kings.
    QCOMPARE(t.engine.GetTransTop(), int16_t(5));
}

void TestMoves::finishThatDealsLeavesTheNewGameAlone() {
    Table t(QStringLiteral("Scorpion Freecell"));
    NearlyWon(t);
    // The host deals a new game from inside the finish, while the engine is still busy with the
    // drag that won. After the callback returns, the engine must not touch cards or log on behalf
    // of the old game.
    t.host.onFinish = [&] {
        t.engine.DealGame(77);
        t.engine.ClearTRANS();
    };
    QVERIFY(t.Drag(Area::Res, 0, 0, Area::Res, 1));
    Table fresh(QStringLiteral("Scorpion Freecell"), 77);
    // The comparison with a separately dealt table would show a stray card or turn left over from
    // the old game, and the empty log below would show a late record.
    QVERIFY(TakeSnapshot(t.engine) == TakeSnapshot(fresh.engine));
    QCOMPARE(t.engine.GetTransTop(), int16_t(0));
    QVERIFY(MatrixFault(t.engine).isEmpty());
}

void TestMoves::noWinCheckWhileNotRunning() {
    Table t(QStringLiteral("Scorpion Freecell"));
    NearlyWon(t);
    t.host.status = GameStatus::Replaying;
    const int checks = t.host.winChecks;
    int32_t mod = MoveKind::Ordinary;
    // A foundation move that would normally be checked for a win and followed by the other three
    // Kings. Here the host's status holds both back, though the move kind is an ordinary one, so
    // the foundations end with 48 + 1 = 49 cards.
    QVERIFY(t.engine.MoveCard(t.Pic(12, 0), Area::Goal, 0, 12, mod, 1, 0, 0));
    QCOMPARE(t.host.winChecks, checks);
    QCOMPARE(t.host.finishes, 0);
    // Not in play: no automatic moves either.
    QCOMPARE(t.engine.TotalGoalCards(), int16_t(49));
}

// The generated moc code has to be included after this because the class with Q_OBJECT is defined
// in a source file and not in a header.
QTEST_GUILESS_MAIN(TestMoves)
#include "tst_moves.moc"
