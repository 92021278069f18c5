#include "TableFixture.h"
#include "table/HintController.h"
#include "table/KavCard.h"
#include "table/KavEmpty.h"
#include "solver/SolverMoves.h"
#include "table/commands/CommandDispatcher.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Plays a drag the way the table hands a player's drop to the engine.
void PlayDrag(TableFixture& f, const SolverMove& m) {
    const int picId = f.engine.GetPicID(m.sCell, m.sPile, m.sPos);
    QVERIFY(f.engine.PickCard(picId, m.sCell, m.sPile, m.sPos));
    const int dPos = f.engine.GetTop(m.dCell, m.dPile);
    QVERIFY(f.engine.DropCard(picId, m.sCell, m.sPile, m.sPos, f.games.GetCordX(m.dCell, m.dPile, dPos),
                              f.games.GetCordY(m.dCell, m.dPile, dPos)));
    QCoreApplication::processEvents();
}

// A drag the solver sees in the table's position other than `other`.
SolverMove AnotherDrag(const TableFixture& f, const SolverMove& other) {
    SolverStart start;
    [&] { QVERIFY(start.Load(f.games, f.engine, f.play.AutoPlayOption())); }();
    std::vector<SolverMove> moves;
    GenerateMoves(start.game, start.position, moves, false, true);
    for (const SolverMove& m : moves) {
        if (m.kind == SolverMove::Drag && PlayCommand(m) != PlayCommand(other)) {
            return m;
        }
    }
    [] { QFAIL("no other drag"); }();
    return other;
}

} // namespace

class TestTableHint : public QObject {
    Q_OBJECT

private slots:
    void hintOutlinesTheCardAndItsPlace();
    void aGroupIsOutlinedWhole();
    void aNewGameStopsTheSearch();
    void onceAskedHintsAreWorkedOutAhead();
    void theSearchsAnswerTakesTheStandInsPlace();
    void outlinesWaitForTheCardsToLand();
    void aLostDealIsToldWithTheOutline();
    void aWonGameGetsNoHint();
};

// The Hint command outlines the card the solver would move and the card it goes on; the move
// itself takes the outlines away.
void TestTableHint::hintOutlinesTheCardAndItsPlace() {
    TableFixture f;
    f.Start("Spider One Suit", 2);
    HintController* hint = f.window->Hint();
    QVERIFY(hint);
    hint->Search().SetPatient(false);
    QSignalSpy shown(hint, &HintController::HintShown);
    f.window->Dispatcher().DoAction(QStringLiteral("Hint"));
    QVERIFY(hint->Searching());
    QVERIFY(shown.wait(120000));
    const SolverHint& answer = hint->LastHint();
    QVERIFY(answer.kind == SolverHint::Kind::Winning || answer.kind == SolverHint::Kind::Best);
    QCOMPARE(answer.move.kind, uint8_t{SolverMove::Drag});
    QVERIFY(hint->Showing());

    const SolverMove& m = answer.move;
    const int picId = f.engine.GetPicID(m.sCell, m.sPile, m.sPos);
    QVERIFY(hint->CardMarkRect().contains(f.Item(picId)->sceneBoundingRect()));
    const int under = f.engine.GetTopPicID(m.dCell, m.dPile);
    const QRectF place = under >= 0 ? f.Item(under)->sceneBoundingRect()
                                    : f.Table().Marker(m.dCell, m.dPile)->sceneBoundingRect();
    QVERIFY(hint->PlaceMarkRect().contains(place));
    QVERIFY(!hint->CardMarkRect().contains(place));
    // The card and its destination are told apart.
    QVERIFY(hint->CardMarkColor().isValid() && hint->PlaceMarkColor().isValid());
    QVERIFY(hint->CardMarkColor() != hint->PlaceMarkColor());

    // Played, the hint is gone. A deal that can still be won brings no word of a loss.
    QCOMPARE(hint->NoteText(), QString());
    PlayDrag(f, m);
    QVERIFY(!hint->Showing());
    QVERIFY(f.prompts.Messages().isEmpty());
}

// A card that moves with the cards lying on it is outlined with all of them, and the outline stops
// at the group: the cards under it stay outside.
void TestTableHint::aGroupIsOutlinedWhole() {
    TableFixture f;
    f.Start("Scorpion", 367035);
    HintController* hint = f.window->Hint();
    hint->Search().SetPatient(false);
    // One search, so that the answer does not hang on which of several comes first: its first
    // move takes four cards.
    hint->Search().SetSearches(1);
    QSignalSpy shown(hint, &HintController::HintShown);
    f.window->Dispatcher().DoAction(QStringLiteral("Hint"));
    QVERIFY(shown.wait(120000));
    const SolverMove& m = hint->LastHint().move;
    QCOMPARE(m.kind, uint8_t{SolverMove::Drag});
    const int top = f.engine.GetTop(m.sCell, m.sPile);
    QVERIFY(top > m.sPos);
    for (int pos = 0; pos <= top; ++pos) {
        const QRectF card = f.Item(f.engine.GetPicID(m.sCell, m.sPile, pos))->sceneBoundingRect();
        QCOMPARE(hint->CardMarkRect().contains(card), pos >= m.sPos);
    }
}

// A hint still being looked for when a new game starts is dropped at once and never shown.
void TestTableHint::aNewGameStopsTheSearch() {
    TableFixture f;
    f.Start("Spider", 11);
    HintController* hint = f.window->Hint();
    QSignalSpy shown(hint, &HintController::HintShown);
    f.window->Dispatcher().DoAction(QStringLiteral("Hint"));
    QVERIFY(hint->Searching());
    f.Start("Spider", 12);
    QVERIFY(!hint->Searching());
    QCoreApplication::processEvents();
    QCOMPARE(shown.count(), 0);
    QVERIFY(!hint->Showing());
}

// Moves start no search until the player asks for a hint; from then on each move that leaves the
// known line starts looking for the next hint at once, and asking later shows it without another
// search. The deals after that are looked at from their first position.
void TestTableHint::onceAskedHintsAreWorkedOutAhead() {
    TableFixture f;
    f.Start("Spider One Suit", 2);
    HintController* hint = f.window->Hint();
    hint->Search().SetPatient(false);
    QSignalSpy shown(hint, &HintController::HintShown);
    PlayDrag(f, AnotherDrag(f, SolverMove{}));
    QVERIFY(!hint->Working());

    f.window->Dispatcher().DoAction(QStringLiteral("Hint"));
    QVERIFY(shown.wait(120000));
    PlayDrag(f, AnotherDrag(f, hint->LastHint().move));
    QVERIFY(hint->Working());
    QVERIFY(!hint->Searching());
    QTRY_VERIFY_WITH_TIMEOUT(!hint->Working(), 120000);
    QCOMPARE(shown.count(), 1);
    QVERIFY(!hint->Showing());

    f.window->Dispatcher().DoAction(QStringLiteral("Hint"));
    QVERIFY(!hint->Working());
    QVERIFY(shown.wait(5000));
    QVERIFY(hint->Showing());

    f.Start("Spider One Suit", 3);
    QVERIFY(hint->Working());
    QVERIFY(!hint->Searching());
    QVERIFY(!hint->Showing());
    QTRY_VERIFY_WITH_TIMEOUT(!hint->Working(), 120000);
    QCOMPARE(shown.count(), 2);
    f.window->Dispatcher().DoAction(QStringLiteral("Hint"));
    QVERIFY(!hint->Working());
    QVERIFY(shown.wait(5000));
    QVERIFY(hint->Showing());
}

// A search slower than the patience: a stand-in is outlined first, and the search's answer then
// takes its place, in one set of outlines. Open Spider's searches take the whole budget.
void TestTableHint::theSearchsAnswerTakesTheStandInsPlace() {
    TableFixture f;
    f.Start("Open Spider", 3);
    HintController* hint = f.window->Hint();
    QSignalSpy shown(hint, &HintController::HintShown);
    f.window->Dispatcher().DoAction(QStringLiteral("Hint"));
    QVERIFY(hint->Search().PatienceTimer().isActive());
    hint->Search().PatienceOver();
    QVERIFY(shown.wait(60000));
    QCOMPARE(shown.count(), 1);
    QCOMPARE(hint->LastHint().kind, SolverHint::Kind::Best);
    QVERIFY(hint->Showing());
    QVERIFY(hint->Searching());
    QVERIFY(shown.wait(120000));
    QCOMPARE(shown.count(), 2);
    QVERIFY(hint->Showing());
    QVERIFY(!hint->Searching());
    const SolverMove& m = hint->LastHint().move;
    QCOMPARE(m.kind, uint8_t{SolverMove::Drag});
    QVERIFY(hint->CardMarkRect().contains(f.Item(f.engine.GetPicID(m.sCell, m.sPile, m.sPos))->sceneBoundingRect()));
    int marks = 0;
    for (QGraphicsItem* item : f.Table().items()) {
        marks += item->zValue() >= 1e6 ? 1 : 0;
    }
    QCOMPARE(marks, 2);
}

// Asked while the deal is still flying in, the answer is outlined only once the cards have
// landed, round the card where it lies.
void TestTableHint::outlinesWaitForTheCardsToLand() {
    TableFixture f;
    QVERIFY(f.play.Play(QStringLiteral("Spider One Suit"), GameNumber::FromNumber(2)));
    QVERIFY(f.Table().Animating());
    f.Table().FrameTimer().stop();
    HintController* hint = f.window->Hint();
    hint->Search().SetPatient(false);
    QSignalSpy shown(hint, &HintController::HintShown);
    f.window->Dispatcher().DoAction(QStringLiteral("Hint"));
    QTRY_VERIFY_WITH_TIMEOUT(!hint->Searching(), 120000);
    QVERIFY(f.Table().Animating());
    QVERIFY(!hint->Showing());
    QCOMPARE(shown.count(), 0);

    f.Table().CompleteAnimations();
    QCOMPARE(shown.count(), 1);
    QVERIFY(hint->Showing());
    const SolverMove& m = hint->LastHint().move;
    const KavCard* card = f.Item(f.engine.GetPicID(m.sCell, m.sPile, m.sPos));
    QCOMPARE(card->pos(), f.Place(m.sCell, m.sPile, m.sPos));
    QVERIFY(hint->CardMarkRect().contains(card->sceneBoundingRect()));
}

// Where the solver proves that no win is left, a line on the table says so with the outline of
// the best move; it stops nothing (no box to close), and goes with the outline when a move is made.
void TestTableHint::aLostDealIsToldWithTheOutline() {
    TableFixture f;
    f.Start("Scorpion", 469964); // lost from the deal
    HintController* hint = f.window->Hint();
    hint->Search().SetPatient(false);
    hint->Search().SetSearches(1); // the same best move every run
    QSignalSpy shown(hint, &HintController::HintShown);
    f.window->Dispatcher().DoAction(QStringLiteral("Hint"));
    QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 120000);
    QCOMPARE(hint->LastHint().verdict, SolveVerdict::Lost);
    QVERIFY(hint->LastHint().kind == SolverHint::Kind::Best);
    QVERIFY(hint->Showing());
    QVERIFY(hint->NoteText().startsWith(QLatin1String("This deal can no longer be won from here.")));
    QVERIFY(f.prompts.Messages().isEmpty());
    // On the table, over the cards and outlines, in the part the window shows.
    const QGraphicsItem* note = nullptr;
    for (const QGraphicsItem* item : f.Table().items()) {
        note = item->zValue() > 1e6 ? item : note;
    }
    QVERIFY(note);
    QVERIFY(f.Table().Backdrop().contains(note->sceneBoundingRect()));

    const SolverMove m = hint->LastHint().move;
    QCOMPARE(m.kind, uint8_t{SolverMove::Drag});
    PlayDrag(f, m);
    QVERIFY(!hint->Showing());
    QCOMPARE(hint->NoteText(), QString());
    for (const QGraphicsItem* item : f.Table().items()) {
        QVERIFY(item->zValue() < 1e6);
    }
}

// Between the winning move and the finish window, while the last cards fly home, the Hint
// command finds nothing to do, though the engine would let a King leave its foundation.
void TestTableHint::aWonGameGetsNoHint() {
    TableFixture f;
    f.Start("Stripped Spider", 784277);
    HintController* hint = f.window->Hint();
    hint->Search().SetPatient(false);
    SolverStart start;
    QVERIFY(start.Load(f.games, f.engine, f.play.AutoPlayOption()));
    const SolveResult solved = Solve(start, SolveBudget{});
    QCOMPARE(solved.verdict, SolveVerdict::Won);
    // Asked once during play, so that every move also prepares the next hint.
    QSignalSpy shown(hint, &HintController::HintShown);
    f.window->Dispatcher().DoAction(QStringLiteral("Hint"));
    QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 120000);
    for (size_t i = 0; i + 1 < solved.moves.size(); ++i) {
        PlayDrag(f, solved.moves[i]);
        f.Table().CompleteAnimations();
    }
    f.Table().FrameTimer().stop();
    PlayDrag(f, solved.moves.back());
    QVERIFY(f.Table().Animating());
    QVERIFY(f.play.CheckWin());
    QVERIFY(!hint->Searching());
    f.window->Dispatcher().DoAction(QStringLiteral("Hint"));
    QVERIFY(!hint->Searching());
    QCoreApplication::processEvents();
    QVERIFY(!hint->Showing());
    QCOMPARE(shown.count(), 1);
}

QTEST_MAIN(TestTableHint)
#include "tst_tablehint.moc"
