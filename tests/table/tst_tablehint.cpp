#include "TableFixture.h"
#include "table/HintController.h"
#include "table/KavCard.h"
#include "table/KavEmpty.h"
#include "table/commands/CommandDispatcher.h"

#include <QSignalSpy>
#include <QTest>

class TestTableHint : public QObject {
    Q_OBJECT

private slots:
    void hintOutlinesTheCardAndItsPlace();
    void aNewGameStopsTheSearch();
};

// The Hint command outlines the card the solver would move and the card it goes on; the move
// itself takes the outlines away.
void TestTableHint::hintOutlinesTheCardAndItsPlace() {
    TableFixture f;
    f.Start("Spider One Suit", 2);
    HintController* hint = f.window->Hint();
    QVERIFY(hint);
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

    // Played, the hint is gone.
    QVERIFY(f.engine.PickCard(picId, m.sCell, m.sPile, m.sPos));
    const int dPos = f.engine.GetTop(m.dCell, m.dPile);
    QVERIFY(f.engine.DropCard(picId, m.sCell, m.sPile, m.sPos, f.games.GetCordX(m.dCell, m.dPile, dPos),
                              f.games.GetCordY(m.dCell, m.dPile, dPos)));
    QCoreApplication::processEvents();
    QVERIFY(!hint->Showing());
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

QTEST_MAIN(TestTableHint)
#include "tst_tablehint.moc"
