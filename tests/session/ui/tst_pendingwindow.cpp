/*
 * Drives the pending games window against real files on disk and checks what the user would see.
 * Each test builds its own Fixture, puts games aside through the play object, then opens
 * frmPending on the resulting folder and works its list and buttons. The effects are read back
 * from several sides: the rows, the files left in the folder, the recorded menu entries, the
 * prompts and the state of play.
 */
#include "RecordingMenuIcons.h"
#include "SessionWindowsFixture.h"
#include "session/PendingGames.h"
#include "session/ui/frmPending.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

struct Fixture : SessionWindowsFixture {
    // Declared ahead of pending and so destroyed after it, because pending's menus are handed this
    // object's address in the constructor.
    RecordingMenuIcons menus{{QStringLiteral("mPendMain"), QStringLiteral("mPend(3)")}};
    // The base is complete before any member is built, so dataFolders can already be dereferenced
    // here.
    PendingGames pending{data, *dataFolders, play, &prompts, &sounds};

    Fixture() {
        pending.Menus().SetMenus(&menus, 2);
        play.SetPendingMenu(&pending);
    }
    QString Folder() { return pending.Menus().Folder(); }
    // The name order is case-sensitive: "Scorpion-4.qx0" comes before "notes.txt", the reverse of
    // the order the window shows.
    QStringList Files() { return QDir(Folder()).entryList(QDir::Files, QDir::Name); }
    // Scorpion 4 with 65 seconds played and Spider 9 with a row dealt, put aside, and a file that
    // is no saved game.
    void MakePending() {
        play.Play(QStringLiteral("Scorpion"), SessionFixture::Number(4));
        play.SetTime(65);
        pending.MoveToPending();
        play.Play(QStringLiteral("Spider"), SessionFixture::Number(9));
        DealRow();
        pending.MoveToPending();
        QFile junk(QDir(Folder()).filePath(QStringLiteral("notes.txt")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("shopping");
        junk.close();
        // Forgets the sounds of playing and putting aside, so that a test sees only those the
        // window causes.
        sounds.events.clear();
    }
};

struct Window {
    // Declare the Fixture before the Window in a test, so that it outlives the dialog built on it.
    explicit Window(Fixture& f) : w(f.context, f.pending) {}
    frmPending w;
    // The lookup goes by object name and gives null when the form has no such widget; the callers
    // dereference it unchecked.
    QTreeWidget* List() const { return w.findChild<QTreeWidget*>(QStringLiteral("lvPend")); }
    QPushButton* Button(const char* name) const { return w.findChild<QPushButton*>(QLatin1String(name)); }
    // One string per row with all four cells, so an unreadable file with three empty cells ends in
    // "|||".
    QStringList Rows() const {
        QStringList rows;
        for (int i = 0; i < List()->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < 4; ++c) {
                cells << List()->topLevelItem(i)->text(c);
            }
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    void Select(int row) const { List()->setCurrentItem(List()->topLevelItem(row)); }
};

} // namespace

// Qt Test runs each private slot as a test of its own; no state passes between them, as the class
// has no fields.
class TestPendingWindow : public QObject {
    Q_OBJECT
private slots:
    void listsEveryPendingFile();
    void playNowContinuesTheSelectedGame();
    void deleteTakesRowsWithoutAsking();
    void theGameColumnTakesTheRoom();
};

void TestPendingWindow::listsEveryPendingFile() {
    Fixture f;
    f.MakePending();
    Window win(f);
    QCOMPARE(win.w.windowTitle(), QStringLiteral("Pending List Manager"));
    const QTreeWidgetItem* header = win.List()->headerItem();
    QCOMPARE(QStringList({header->text(0), header->text(1), header->text(2), header->text(3)}),
             QStringList({QStringLiteral("Game (% Completed)"), QStringLiteral("Time"),
                          QStringLiteral("Moves"), QStringLiteral("Score")}));
    // The 65 seconds set on Scorpion read 0:01:05, and the single row dealt in Spider counts as 10
    // moves. The list ignores case when sorting, which puts notes first.
    QCOMPARE(win.Rows(), QStringList({QStringLiteral("notes (unreadable)|||"),
                                      QStringLiteral("Scorpion-4 (0%)|0:01:05|0|-22"),
                                      QStringLiteral("Spider-9 (0%)|0:00:00|10|-5")}));
    // The row carries the full path of its file, while its text shows neither folder nor
    // extension.
    QCOMPARE(win.List()->topLevelItem(1)->data(0, frmPending::KeyRole).toString(),
             QDir(f.Folder()).filePath(QStringLiteral("Scorpion-4.qx0")));
    QCOMPARE(f.sounds.events, QStringList{QStringLiteral("OrgPend")});
    // The first row is selected on opening, even an unreadable one, and both buttons are on for
    // it.
    QCOMPARE(win.w.Selected(), win.List()->topLevelItem(0));
    QVERIFY(win.Button("cmdPlay")->isEnabled());
    QVERIFY(win.Button("cmdDelete")->isEnabled());
    QCOMPARE(win.Button("cmdDelete")->text(), QStringLiteral("Delete "));
}

void TestPendingWindow::playNowContinuesTheSelectedGame() {
    Fixture f;
    f.MakePending();
    {
        // A file that is no saved game is refused, and the window stays.
        Window win(f);
        // No Select is needed: the row selected on opening is notes.txt.
        win.w.PlayNow();
        QCOMPARE(
            f.prompts.Messages(),
            QStringList{QStringLiteral("The file notes.txt is not a saved game and cannot be played. It can "
                                       "be deleted.\n\nThe file is not a saved game: its header is "
                                       "incomplete.")});
        QCOMPARE(win.w.result(), int(QDialog::Rejected));
        QCOMPARE(f.play.Game_Status(), GameStatus::None);
    }
    Window win(f);
    // Row 2 is Spider-9, after notes and Scorpion-4.
    win.Select(2);
    QTest::mouseClick(win.Button("cmdPlay"), Qt::LeftButton);
    QCOMPARE(win.w.result(), int(QDialog::Accepted));
    QVERIFY(f.play.IsPending());
    QCOMPARE(f.play.GameName(), QStringLiteral("Spider"));
    // The move count comes back with the game: the same 10 the list showed.
    QCOMPARE(f.play.Moves(), int16_t(10));
    // Off the list while it is played; its menu entry says so.
    QCOMPARE(f.Files(), QStringList({QStringLiteral("Scorpion-4.qx0"), QStringLiteral("notes.txt")}));
    QVERIFY(f.menus.Children(QStringLiteral("mPendMain"))
                .last()
                .caption.endsWith(QStringLiteral(" - (Now Playing)")));
}

void TestPendingWindow::deleteTakesRowsWithoutAsking() {
    Fixture f;
    f.MakePending();
    Window win(f);
    win.Select(1);
    QTest::mouseClick(win.Button("cmdDelete"), Qt::LeftButton);
    QCOMPARE(win.Rows().size(), 2);
    QCOMPARE(f.Files(), QStringList({QStringLiteral("Spider-9.qx0"), QStringLiteral("notes.txt")}));
    QCOMPARE(f.menus.Children(QStringLiteral("mPendMain")).size(), 2);
    // The row that took its place is the one selected now.
    QCOMPARE(win.w.Selected()->text(0), QStringLiteral("Spider-9 (0%)"));
    // The first call takes Spider-9, the last row, so the selection has to fall back to notes for
    // the second call to empty the folder.
    win.w.Delete();
    win.w.Delete();
    QVERIFY(f.prompts.asked.isEmpty());
    QVERIFY(f.Files().isEmpty());
    QVERIFY(f.menus.Children(QStringLiteral("mPendMain")).isEmpty());
    QCOMPARE(f.menus.visible.value(QStringLiteral("mPend(3)")), false);
    QVERIFY(!win.Button("cmdPlay")->isEnabled());
    QVERIFY(!win.Button("cmdDelete")->isEnabled());
    // With the list empty both do nothing.
    win.w.Delete();
    win.w.PlayNow();
    QCOMPARE(f.play.Game_Status(), GameStatus::None);
    QVERIFY(f.prompts.asked.isEmpty());

    // An empty folder opens an empty list with both buttons off.
    Window empty(f);
    QCOMPARE(empty.List()->topLevelItemCount(), 0);
    QVERIFY(!empty.Button("cmdPlay")->isEnabled());
}

// The test class is fully declared above, so main can stand ahead of the last test's body.
QTEST_MAIN(TestPendingWindow)
void TestPendingWindow::theGameColumnTakesTheRoom() {
    Fixture f;
    f.play.Play(QStringLiteral("Stripped Spider"), SessionFixture::Number(409867));
    f.pending.MoveToPending();
    Window win(f);
    // Column widths are measured only once the window is on screen, since showing it is what
    // settles the layout.
    win.w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&win.w));
    const QTreeWidgetItem* row = win.List()->topLevelItem(0);
    QCOMPARE(row->text(0), QStringLiteral("Stripped Spider-409867 (0%)"));
    // The name shows whole at the window's own size; the figures keep theirs.
    const QFontMetrics metrics(win.List()->font());
    // Asks for more than the bare text width, because an item view insets its text and cuts short
    // what does not fit.
    QVERIFY(win.List()->columnWidth(0) > metrics.horizontalAdvance(row->text(0)) + 8);
    for (int column = 1; column < 4; ++column) {
        QVERIFY(win.List()->columnWidth(column) >= metrics.horizontalAdvance(row->text(column)));
    }
}

#include "tst_pendingwindow.moc"
