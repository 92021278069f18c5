/*
 * Opens the history dialog on a prepared log of 21 moves and checks its rows, the place it opens
 * at and its export. The export gets its answers from the fixture's prompts: a test queues file
 * paths in prompts.paths beforehand, and each dialog or message shown is recorded in
 * prompts.asked. An empty queue acts as a cancelled file dialog. One test clicks the export
 * button, while the failure tests call Export directly to read its result.
 */
#include "DialogFixture.h"
#include "table/commands/MoveTexts.h"
#include "table/dialogs/GameHistory.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

namespace {

// Rows are compared cell by cell with these three. An item without a foreground of its own reports
// a default brush, which is black as well, so kBlack also fits rows that were left uncoloured.
const QColor kLastMove(128, 0, 0);
const QColor kUndone(128, 128, 0);
const QColor kBlack(0, 0, 0);

// A file that cannot be opened reads as empty, so a missing export shows up as a failed
// comparison.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestGameHistory : public QObject {
    Q_OBJECT
private slots:
    void rows();
    void opensAtTheCurrentMove();
    void exportWritesTheFile();
    void exportWithoutAPlace();
    void exportFailureIsTold();
};

void TestGameHistory::rows() {
    DialogFixture f;
    int16_t speed = 0;
    f.engine.Undo(speed); // the second row can be redone
    GameHistoryDialog dialog(f.Context());
    QCOMPARE(dialog.objectName(), QStringLiteral("frmHistory"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Game History"));
    // The sound belongs to building the dialog, which has not been shown at this point.
    QCOMPARE(f.sounds.events, QStringList({QStringLiteral("History")}));
    auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("lvHistory"));
    QVERIFY(list != nullptr);
    QCOMPARE(list->headerItem()->text(0), QString());
    QCOMPARE(list->headerItem()->text(1), QStringLiteral("Source"));
    QCOMPARE(list->headerItem()->text(2), QStringLiteral("Destination"));
    QCOMPARE(list->headerItem()->text(3), QStringLiteral("Cards"));
    QCOMPARE(list->topLevelItemCount(), 21);

    QTreeWidgetItem* first = list->topLevelItem(0);
    QCOMPARE(first->text(0), QStringLiteral("1"));
    // The engine numbers its moves from 1 but its positions from 0, hence SPos(1) together with +
    // 1.
    QCOMPARE(first->text(1), QStringLiteral("Stock (Pile 1, Card %1)").arg(f.engine.SPos(1) + 1));
    QCOMPARE(first->text(2), QStringLiteral("Tableau (Pile 1, Card %1)").arg(f.engine.DPos(1) + 1));
    QCOMPARE(first->text(3), QStringLiteral("1"));
    for (int n = 1; n <= 21; ++n) {
        QTreeWidgetItem* row = list->topLevelItem(n - 1);
        // After the undo the game stands at move 11. Rows 1 to 10 are black, 11 is bold in the
        // last-move colour, and 12 to 21 have the undone colour.
        const QColor expected = n == 11 ? kLastMove : (n > 11 ? kUndone : kBlack);
        for (int column = 0; column < 4; ++column) {
            QCOMPARE(row->foreground(column).color(), expected);
            QCOMPARE(row->font(column).bold(), n == 11);
        }
    }
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblUndo"))->text(), QStringLiteral("Undo"));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblLast"))->text(), QStringLiteral("Last Move"));
    QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("cmdClose"))->isDefault());
}

void TestGameHistory::opensAtTheCurrentMove() {
    DialogFixture f;
    // Three more rows bring the log from 21 to 51 moves, too many for the list to show at once at
    // the height set below.
    for (int row = 0; row < 3; ++row) {
        f.DealRow();
    }
    QCOMPARE(f.engine.GetTransID(), 51);
    // Every dealt row is one step back.
    for (const int undone : {0, 2}) {
        // The undos add up over the passes, and the formula holds because the first pass undoes
        // nothing: the game stands at 51, then at 51 - 20 = 31.
        for (int i = 0; i < undone; ++i) {
            int16_t speed = 0;
            f.engine.Undo(speed);
        }
        const int current = f.engine.GetTransID();
        QCOMPARE(current, 51 - undone * 10);
        GameHistoryDialog dialog(f.Context());
        dialog.resize(dialog.width(), 300);
        dialog.show();
        // The scroll values and row rectangles below depend on the final layout, so the window has
        // to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("lvHistory"));
        QTreeWidgetItem* row = list->topLevelItem(current - 1);
        // The move the game stands at is the current row and in sight, the list scrolled down to
        // it; not selected, it shows in the legend's colour. The columns fit across.
        QCOMPARE(list->currentItem(), row);
        QVERIFY(!row->isSelected());
        QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
        QVERIFY(list->verticalScrollBar()->value() > 0);
        // The rectangle is in viewport coordinates: a top of at least 0 and a bottom inside the
        // viewport mean that the row is visible in its full height.
        const QRect shown = list->visualItemRect(row);
        QVERIFY(shown.top() >= 0 && shown.bottom() <= list->viewport()->rect().bottom());
    }
}

void TestGameHistory::exportWritesTheFile() {
    DialogFixture f;
    GameHistoryDialog dialog(f.Context());
    const QDateTime when(QDate(2024, 3, 5), QTime(9, 30));
    // The export takes its date from this clock. Fixing it allows the written bytes to be compared
    // with an export built here from the same time.
    dialog.SetClock([when] { return when; });
    const QString path = f.Path(QStringLiteral("history.txt"));
    f.prompts.paths << path;

    dialog.findChild<QPushButton*>(QStringLiteral("cmdExport"))->click();
    // First the file dialog, then the success message.
    QCOMPARE(f.prompts.asked.size(), 2);
    const FileDialogRequest& request = f.prompts.asked.first().file;
    QCOMPARE(request.filter, QStringLiteral(" Game History (*.txt)|*.txt"));
    QCOMPARE(request.fileName, QStringLiteral("Spider-31.txt"));
    QCOMPARE(request.startFolder, f.dataFolders->GetSaveInitDir());
    QCOMPARE(request.defaultExtension, QStringLiteral(".txt"));
    QVERIFY(request.confirmOverwrite);
    QCOMPARE(f.prompts.Messages(), QStringList({QStringLiteral("Successfully Exported")}));
    QCOMPARE(f.prompts.asked.last().icon, PromptIcon::Information);

    const QByteArray written = Read(path);
    QCOMPARE(written, GameHistoryExport(ReadHistoryHeader(f.play, *f.preferences, when), f.engine));
    QVERIFY(written.startsWith("Game Name: Spider\r\nGame Number:  31 \r\nPlayer: Ann\r\nMoves:  21 \r\n"));
    // Eight lines of header with its separator, then one line per move.
    QCOMPARE(written.count("\r\n"), 8 + 21);
}

void TestGameHistory::exportWithoutAPlace() {
    DialogFixture f;
    GameHistoryDialog dialog(f.Context());
    QVERIFY(!dialog.Export()); // cancelled
    // The paths are used up in order, one by each call. None of the three refusals shows a
    // message; the false result is the sole sign.
    f.prompts.paths << f.Path(QStringLiteral("missing/history.txt")) << QStringLiteral("history.txt");
    QVERIFY(!dialog.Export()); // a folder that does not exist
    QVERIFY(!dialog.Export()); // a bare file name
    QVERIFY(f.prompts.Messages().isEmpty());
    QVERIFY(!QFile::exists(f.Path(QStringLiteral("missing/history.txt"))));
}

void TestGameHistory::exportFailureIsTold() {
    DialogFixture f;
    GameHistoryDialog dialog(f.Context());
    const QString taken = f.Path(QStringLiteral("taken"));
    // The parent folder exists, so the path gets past the check that turns down a missing folder,
    // and it is the writing that fails. Unlike a refused place, this is reported to the user.
    QVERIFY(QDir().mkpath(taken)); // a folder where the file should be
    f.prompts.paths << taken;
    QVERIFY(!dialog.Export());
    QCOMPARE(f.prompts.Messages().size(), 1);
    QVERIFY(
        f.prompts.Messages().first().startsWith(QStringLiteral("The game history could not be exported")));
    QCOMPARE(f.prompts.asked.last().icon, PromptIcon::Exclamation);
}

// The dialog is a widget and needs the full application object that QTEST_MAIN creates.
QTEST_MAIN(TestGameHistory)
#include "tst_gamehistory.moc"
