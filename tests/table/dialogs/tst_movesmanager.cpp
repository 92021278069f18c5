/*
 * Drives the move log dialog through its own controls and checks that the slider, list, labels,
 * buttons and engine agree on the current position. The fixture's log has 21 moves in three
 * groups, 1 to 10, 11 alone and 12 to 21, so a jump can stop at 0, 10, 11 or 21. A test makes the
 * fixture, then the dialog on its context, then the lookup of the controls. Jumps change the
 * engine at once, while a replay moves the engine by itself and the dialog catches up through
 * FollowReplay.
 */
#include "DialogFixture.h"
#include "table/dialogs/MovesManager.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The list draws the current position in this colour and in bold. Of the other rows, a move inside
// a group is grey and the last of a group is black.
const QColor kHighlight(128, 0, 0);
const QColor kGrey(150, 150, 150);
const QColor kBlack(0, 0, 0);

// The dialog's controls, found by name.
struct Controls {
    explicit Controls(MovesManagerDialog& d)
        : dialog(d), slider(Find<QSlider>("sldMove")), prev(Find<QPushButton>("cmdPrev")),
          next(Find<QPushButton>("cmdNext")), more(Find<QPushButton>("cmdMore")),
          back(Find<QToolButton>("cmdBack")), stop(Find<QToolButton>("cmdStop")),
          forward(Find<QToolButton>("cmdForward")), list(Find<QTreeWidget>("lvQuick")),
          move(Find<QLabel>("lblMove")), moveNo(Find<QLabel>("lblMoveNo")), cards(Find<QLabel>("lblCards")) {}

    // Ends the run with the control's name when it is missing, so a renamed control gives a clear
    // message instead of a null pointer.
    template <typename T> T* Find(const char* name) {
        T* child = dialog.findChild<T*>(QString::fromLatin1(name));
        if (child == nullptr) {
            qFatal("no control %s", name);
        }
        return child;
    }

    // The rows drawn as the current position.
    QList<int> Highlighted() const {
        QList<int> rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list->topLevelItem(i);
            // Either sign counts, so a row that lost just its bold or just its colour still shows
            // up. Comparing the result with a single row therefore also proves that the previous
            // one was restored.
            if (item->font(0).bold() || item->foreground(0).color() == kHighlight) {
                rows << i;
            }
        }
        return rows;
    }

    // Needs a shown, expanded dialog and a row that exists. visualItemRect gives viewport
    // coordinates, so the row is scrolled into view before its rectangle is asked for; otherwise
    // the click could fall outside the viewport.
    void ClickRow(int row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }

    // Must stay the first member: members are initialized in the order of declaration, and Find
    // reads dialog to set the others.
    MovesManagerDialog& dialog;
    QSlider* slider;
    QPushButton* prev;
    QPushButton* next;
    QPushButton* more;
    QToolButton* back;
    QToolButton* stop;
    QToolButton* forward;
    QTreeWidget* list;
    QLabel* move;
    QLabel* moveNo;
    QLabel* cards;
};

} // namespace

class TestMovesManager : public QObject {
    Q_OBJECT
private slots:
    void opening();
    void sliderAndButtonsJumpToGroupBoundaries();
    void rowsJump();
    void stepButtonsAtTheEnds();
    void replayIsFollowed();
    void moreAndLess();
};

void TestMovesManager::opening() {
    DialogFixture f;
    MovesManagerDialog dialog(f.Context());
    Controls c(dialog);
    QCOMPARE(dialog.objectName(), QStringLiteral("frmMoves"));
    QCOMPARE(c.slider->minimum(), 0);
    // 21 moves give the positions 0 to 21, hence 22 rows with "Start" as row 0.
    QCOMPARE(c.slider->maximum(), 21);
    QCOMPARE(c.slider->value(), 21);
    QCOMPARE(c.list->topLevelItemCount(), 22);
    QCOMPARE(c.list->headerItem()->text(0), QStringLiteral("Moves"));
    QCOMPARE(c.list->headerItem()->text(3), QStringLiteral("Cards"));

    QTreeWidgetItem* start = c.list->topLevelItem(0);
    QCOMPARE(start->text(0), QStringLiteral("Start"));
    QCOMPARE(start->text(1), QStringLiteral("Name :Spider"));
    QCOMPARE(start->text(2), QStringLiteral("Game No.:31"));
    QCOMPARE(start->text(3), QString());
    // A dealt row: from the stock onto the piles, one card each, grey except the group's last.
    QTreeWidgetItem* first = c.list->topLevelItem(1);
    QCOMPARE(first->text(0), QStringLiteral("1"));
    QCOMPARE(first->text(1), QStringLiteral("Stock (Pile 0, Card %1)").arg(f.engine.SPos(1)));
    QCOMPARE(first->text(2), QStringLiteral("Tableau (Pile 0, Card %1)").arg(f.engine.DPos(1)));
    QCOMPARE(first->text(3), QStringLiteral("1"));
    for (int column = 0; column < 4; ++column) {
        QCOMPARE(first->foreground(column).color(), kGrey);
    }
    // Row 10 ends the first group and row 11 is a group of one, so both are black; row 12 opens
    // the third group and is grey.
    QCOMPARE(c.list->topLevelItem(10)->foreground(0).color(), kBlack);
    QCOMPARE(c.list->topLevelItem(11)->foreground(0).color(), kBlack);
    QCOMPARE(c.list->topLevelItem(12)->foreground(0).color(), kGrey);

    // The current position, the last move, is highlighted and described.
    QCOMPARE(c.Highlighted(), QList<int>({21}));
    QVERIFY(c.list->topLevelItem(21)->font(3).bold());
    QCOMPARE(c.list->topLevelItem(21)->foreground(3).color(), kHighlight);
    QCOMPARE(c.list->currentItem(), c.list->topLevelItem(21));
    const QString last = QStringLiteral("Stock (Pile 0, Card %1) -> Tableau (Pile 9, Card %2)")
                             .arg(f.engine.SPos(21))
                             .arg(f.engine.DPos(21));
    QCOMPARE(c.move->text(), last);
    QCOMPARE(c.moveNo->text(), QStringLiteral("Move : 21"));
    QCOMPARE(c.cards->text(), QStringLiteral("Cards Moved : 1"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Move: 21 - ") + last);
    // Whichever row is in bold shows its texts whole.
    QFont bold = c.list->topLevelItem(21)->font(1);
    for (int row = 0; row < c.list->topLevelItemCount(); ++row) {
        for (int column = 0; column < 4; ++column) {
            const QString text = c.list->topLevelItem(row)->text(column);
            QVERIFY2(QFontMetrics(bold).horizontalAdvance(text) < c.list->columnWidth(column), qPrintable(text));
        }
    }

    QVERIFY(!dialog.IsExpanded());
    // isHidden, not isVisible: the dialog is never shown in this test, so isVisible would be false
    // in any case.
    QVERIFY(c.list->isHidden());
    QVERIFY(!c.stop->isEnabled());
    QVERIFY(!c.next->isEnabled());
    QVERIFY(c.prev->isEnabled());
    // The two timers take turns: the replay timer idles while the move timer runs, and a replay
    // swaps them.
    QCOMPARE(dialog.ReplayTimer().interval(), 50);
    QVERIFY(!dialog.ReplayTimer().isActive());
    QCOMPARE(dialog.MoveTimer().interval(), 300);
    QVERIFY(dialog.MoveTimer().isActive());
}

// A target inside a group is moved to the group's edge in the direction of travel. From 21, the
// value 15 lies in 12 to 21 and gives 11; from 11, the value 5 lies in 1 to 10 and gives 0. The
// dialog writes the corrected position back to the slider.
void TestMovesManager::sliderAndButtonsJumpToGroupBoundaries() {
    DialogFixture f;
    MovesManagerDialog dialog(f.Context());
    Controls c(dialog);

    c.slider->setValue(15); // inside the second row: back to where it began
    QCOMPARE(f.engine.GetTransID(), 11);
    QCOMPARE(c.slider->value(), 11);
    QCOMPARE(c.Highlighted(), QList<int>({11}));
    QCOMPARE(c.moveNo->text(), QStringLiteral("Move : 11"));
    // A row that loses the highlight must get its own colour back: black for 21, which ends its
    // group, where a row such as 20 is grey.
    QCOMPARE(c.list->topLevelItem(21)->foreground(0).color(), kBlack); // no longer the current position
    QVERIFY(!c.list->topLevelItem(21)->font(0).bold());
    QCOMPARE(c.list->topLevelItem(20)->foreground(0).color(), kGrey);

    c.slider->setValue(5);
    QCOMPARE(f.engine.GetTransID(), 0);
    QCOMPARE(c.slider->value(), 0);
    QCOMPARE(c.Highlighted(), QList<int>({0}));
    // Position 0 has no move behind it, so the label names the game instead.
    QCOMPARE(c.move->text(), QStringLiteral("Game Name : Spider - Game No.: 31"));
    QCOMPARE(c.cards->text(), QStringLiteral("Cards Moved : 0"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Move: 0 - Game Name : Spider - Game No.: 31"));

    c.next->click(); // into the first row: to its end
    QCOMPARE(f.engine.GetTransID(), 10);
    QCOMPARE(c.slider->value(), 10);
    c.next->click();
    QCOMPARE(f.engine.GetTransID(), 11);
    QCOMPARE(c.Highlighted(), QList<int>({11}));
    c.next->click();
    QCOMPARE(f.engine.GetTransID(), 21);
    // Going back stops where the group began, which is the end of the group before it: 21, 11, 10.
    c.prev->click();
    QCOMPARE(f.engine.GetTransID(), 11);
    c.prev->click();
    QCOMPARE(f.engine.GetTransID(), 10);
    QCOMPARE(c.Highlighted(), QList<int>({10}));
    QCOMPARE(c.cards->text(), QStringLiteral("Cards Moved : 1"));
    // The log itself is never changed by walking it.
    QCOMPARE(f.engine.GetTransTop(), 21);
}

void TestMovesManager::rowsJump() {
    DialogFixture f;
    MovesManagerDialog dialog(f.Context());
    Controls c(dialog);
    // Real mouse clicks need the window on screen, and the list has to be opened with More first.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    c.more->click();

    c.ClickRow(0); // "Start": the deal
    QCOMPARE(f.engine.GetTransID(), 0);
    QCOMPARE(c.slider->value(), 0);
    QCOMPARE(c.Highlighted(), QList<int>({0}));
    c.ClickRow(11);
    QCOMPARE(f.engine.GetTransID(), 11);
    QCOMPARE(c.Highlighted(), QList<int>({11}));
    c.ClickRow(5); // inside a group, going back: to the group's start
    QCOMPARE(f.engine.GetTransID(), 0);
    c.ClickRow(14); // inside a group, going forward: to the group's end
    QCOMPARE(f.engine.GetTransID(), 21);
    QCOMPARE(c.slider->value(), 21);
    QCOMPARE(c.Highlighted(), QList<int>({21}));

    // While a replay runs, a click does nothing.
    c.back->click();
    QVERIFY(dialog.ReplayTimer().isActive());
    // Clicked and checked at once, without waiting for a replay step: a click that worked would
    // take the engine from 21 to 0.
    c.ClickRow(0);
    QCOMPARE(f.engine.GetTransID(), 21);
    f.replay.StopReplay();
}

void TestMovesManager::stepButtonsAtTheEnds() {
    DialogFixture f;
    MovesManagerDialog dialog(f.Context());
    Controls c(dialog);
    c.slider->setValue(0);
    // Called directly, so the button states can be checked without waiting for a timer.
    dialog.RefreshStepButtons();
    QVERIFY(!c.prev->isEnabled());
    QVERIFY(!c.back->isEnabled());
    QVERIFY(c.next->isEnabled());
    QVERIFY(c.forward->isEnabled());
    c.slider->setValue(11);
    dialog.RefreshStepButtons();
    QVERIFY(c.prev->isEnabled() && c.next->isEnabled() && c.back->isEnabled() && c.forward->isEnabled());
    c.slider->setValue(21);
    dialog.RefreshStepButtons();
    QVERIFY(!c.next->isEnabled());
    QVERIFY(!c.forward->isEnabled());
    QVERIFY(c.prev->isEnabled());
}

void TestMovesManager::replayIsFollowed() {
    DialogFixture f;
    int16_t speed = 0;
    // Undone before the dialog is built, so it opens at 0 with the whole log ahead of it.
    f.engine.UndoAll(speed);
    MovesManagerDialog dialog(f.Context());
    Controls c(dialog);
    QCOMPARE(c.slider->value(), 0);

    c.forward->click();
    QVERIFY(f.replay.ForwardRunning());
    QVERIFY(dialog.ReplayTimer().isActive());
    QVERIFY(!dialog.MoveTimer().isActive());
    QVERIFY(!c.slider->isEnabled());
    QVERIFY(!c.prev->isEnabled() && !c.next->isEnabled());
    QVERIFY(!c.back->isEnabled() && !c.forward->isEnabled());
    QVERIFY(c.stop->isEnabled());

    // One step by hand, then one look by the dialog: a forward step replays a whole group, 0 to
    // 10, and FollowReplay carries that over to the slider, the list and the labels.
    f.replay.TickForward();
    dialog.FollowReplay();
    QCOMPARE(c.slider->value(), 10);
    QCOMPARE(c.Highlighted(), QList<int>({10}));
    QCOMPARE(c.moveNo->text(), QStringLiteral("Move : 10"));

    c.stop->click();
    QVERIFY(!f.replay.IsRunning());
    // With the replay stopped, this call leaves the timers swapped back and the controls unlocked.
    // Position 10 has moves on both sides, so all four step buttons are on.
    dialog.FollowReplay();
    QVERIFY(!dialog.ReplayTimer().isActive());
    QVERIFY(dialog.MoveTimer().isActive());
    QVERIFY(c.slider->isEnabled());
    QVERIFY(!c.stop->isEnabled());
    QVERIFY(c.back->isEnabled() && c.forward->isEnabled() && c.prev->isEnabled() && c.next->isEnabled());

    // Backward to the deal on the real timers: the dialog follows and gives its controls back.
    c.back->click();
    // Runs the event loop for up to 5 seconds; from 10 there is a single group to undo.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.ReplayTimer().isActive(), 5000);
    QCOMPARE(f.engine.GetTransID(), 0);
    QCOMPARE(c.slider->value(), 0);
    QVERIFY(c.slider->isEnabled());
    QVERIFY(!c.back->isEnabled());
    QVERIFY(c.forward->isEnabled());
}

void TestMovesManager::moreAndLess() {
    DialogFixture f;
    MovesManagerDialog dialog(f.Context());
    Controls c(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Taken before the first expansion, because the last check wants exactly this height back.
    const int collapsed = dialog.height();
    QCOMPARE(c.more->text(), QStringLiteral("More >>"));
    c.more->click();
    QVERIFY(dialog.IsExpanded());
    QVERIFY(c.list->isVisible());
    QCOMPARE(c.more->text(), QStringLiteral("<< Less"));
    // The resize may arrive through later events, so the height is polled rather than read once.
    QTRY_VERIFY(dialog.height() > collapsed + 150);
    c.more->click();
    QVERIFY(!dialog.IsExpanded());
    QVERIFY(c.list->isHidden());
    QCOMPARE(c.more->text(), QStringLiteral("More >>"));
    QTRY_COMPARE(dialog.height(), collapsed);
}

QTEST_MAIN(TestMovesManager)
#include "tst_movesmanager.moc"
