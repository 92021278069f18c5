/*
 * Runs the real automatic-saves window against a real session and real save files, and checks what
 * it lists, asks, deletes and opens. A test builds its own fixture, puts saves on disk, constructs
 * the window and then works it through its buttons, tabs and lists, found by object name. The
 * saves have to exist before the window is constructed, because the tests read its lists without
 * refreshing them. Results are checked on several sides: the widgets, the files, the scripted
 * prompts, the stored preferences and the session's state.
 */
#include "SessionWindowsFixture.h"
#include "session/ui/frmAutoSave.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// Two unfinished automatic saves (Spider 5 with one row dealt, Scorpion 6 untouched) and one
// finished one (Arena 7), made the way the program makes them.
void MakeAutoSaves(SessionWindowsFixture& f) {
    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(5));
    f.DealRow();
    f.play.SetTime(3725);
    // Ending an unfinished game is what writes its save, through the automatic saver the fixture
    // gave to the session. Scorpion below is saved this way too, though no move was made in it.
    f.play.EndGame(false, false);
    f.play.Play(QStringLiteral("Scorpion"), SessionFixture::Number(6));
    f.play.EndGame(false, false);
    f.play.Play(QStringLiteral("Arena"), SessionFixture::Number(7));
    f.play.SetTime(59);
    // The finished save is written directly, so the game need not be played to its end. ClearArea
    // then leaves no game in play, which the vanished-file test relies on when it expects the
    // status None.
    f.saves.AutoSaveGame(true);
    f.play.ClearArea();
}

// Holds the window under test and finds its widgets. The fixture must be declared first, so that
// it outlives the window built on its context.
struct Window {
    explicit Window(SessionWindowsFixture& f) : w(f.context) {}
    frmAutoSave w;
    // The name must be the widget's exact object name: findChild gives null for an unknown one,
    // and the helpers use the result unchecked.
    QTreeWidget* List(const char* name) const { return w.findChild<QTreeWidget*>(QString::fromLatin1(name)); }
    QPushButton* Button(const char* name) const {
        return w.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    QTabWidget* Tabs() const { return w.findChild<QTabWidget*>(QStringLiteral("SSTab1")); }
    bool Enabled(const char* name) const { return Button(name)->isEnabled(); }

    // Compares the whole text of the first column. Gives null when nothing matches and the first
    // item when several do.
    QTreeWidgetItem* Find(const char* list, const QString& text) const {
        const auto items = List(list)->findItems(text, Qt::MatchExactly);
        return items.isEmpty() ? nullptr : items.constFirst();
    }
    // Selects an item as a click does.
    void Click(const char* list, const QString& text) {
        QTreeWidgetItem* item = Find(list, text);
        if (!item) {
            return;
        }
        QTreeWidget* tree = List(list);
        // Making an item current does not emit itemClicked, so the signal is sent by hand; a real
        // click does both.
        tree->setCurrentItem(item);
        emit tree->itemClicked(item, 0);
    }
    // A missing item gives an empty list, which differs from a row whose cells are all blank.
    QStringList Row(const char* list, const QString& text) const {
        QStringList cells;
        if (const QTreeWidgetItem* item = Find(list, text)) {
            for (int c = 0; c < List(list)->columnCount(); ++c) {
                cells << item->text(c);
            }
        }
        return cells;
    }
    QStringList Headers(const char* list) const {
        QStringList headers;
        const QTreeWidgetItem* header = List(list)->headerItem();
        for (int c = 0; c < header->columnCount(); ++c) {
            headers << header->text(c);
        }
        return headers;
    }
};

} // namespace

class TestAutoSaveWindow : public QObject {
    Q_OBJECT
private slots:
    void listsBothKinds();
    void emptyButtonsFollowTheirLists();
    void clickEnablesPlayAndDeleteUntilTheTabChanges();
    void deleteAsksFirst();
    void vanishedFileIsReportedAndDropped();
    void playOpensTheGameAndRemembersTheTab_data();
    void playOpensTheGameAndRemembersTheTab();
    void reopensOnTheTabItWasClosedOn();
    void emptyingAKind();
    void unreadableFileIsListedAndCanBeDeleted();
};

void TestAutoSaveWindow::listsBothKinds() {
    SessionWindowsFixture f;
    MakeAutoSaves(f);
    Window win(f);
    QCOMPARE(win.w.windowTitle(), QStringLiteral("Auto Save"));
    QCOMPARE(win.Tabs()->tabText(0), QStringLiteral(" Incomplete Games"));
    QCOMPARE(win.Tabs()->tabText(1), QStringLiteral("Finished Games"));
    QCOMPARE(win.Headers("lvInc"), QStringList({QStringLiteral("Game"), QStringLiteral("Date Played"),
                                                QStringLiteral("Time"), QStringLiteral("Perc")}));
    QCOMPARE(win.Headers("lvFin"), QStringList({QStringLiteral("Game "), QStringLiteral("Date Played"),
                                                QStringLiteral("Time"), QStringLiteral("Score")}));
    QCOMPARE(win.List("lvInc")->topLevelItemCount(), 2);
    QCOMPARE(win.List("lvFin")->topLevelItemCount(), 1);

    const QStringList spider = win.Row("lvInc", QStringLiteral("Spider-5"));
    QCOMPARE(spider.size(), 4);
    QVERIFY(!spider.at(1).isEmpty()); // the file's creation time
    // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds.
    QCOMPARE(spider.mid(2), QStringList({QStringLiteral("1:02:05"), QStringLiteral("0%")}));
    const QTreeWidgetItem* item = win.Find("lvInc", QStringLiteral("Spider-5"));
    // The key is the file's full path, while the tag is the readable name that the delete question
    // shows.
    QCOMPARE(item->data(0, frmAutoSave::KeyRole).toString(),
             f.dataFolders->AutoSaveFolder() + QStringLiteral("/Spider-5.qx0"));
    QCOMPARE(item->data(0, frmAutoSave::TagRole).toString(), QStringLiteral("Spider - 5"));
    QCOMPARE(win.Row("lvFin", QStringLiteral("Arena-7")).mid(2),
             QStringList({QStringLiteral("0:00:59"), QStringLiteral("-20")}));
    // Comparing the whole list also proves that opening the window plays no second sound.
    QCOMPARE(f.sounds.events, QStringList({QStringLiteral("AutoSave")}));
    QVERIFY(!win.Enabled("cmdPlay"));
    QVERIFY(!win.Enabled("cmdDelete"));
}

void TestAutoSaveWindow::emptyButtonsFollowTheirLists() {
    SessionWindowsFixture f;
    {
        Window win(f);
        QVERIFY(!win.Enabled("cmdEmpInc"));
        QVERIFY(!win.Enabled("cmdEmpFin"));
    }
    // Finished saves alone leave "Empty Incomplete Games" disabled.
    f.play.Play(QStringLiteral("Arena"), SessionFixture::Number(7));
    f.saves.AutoSaveGame(true);
    f.play.ClearArea();
    Window win(f);
    QVERIFY(!win.Enabled("cmdEmpInc"));
    QVERIFY(win.Enabled("cmdEmpFin"));
}

void TestAutoSaveWindow::clickEnablesPlayAndDeleteUntilTheTabChanges() {
    SessionWindowsFixture f;
    MakeAutoSaves(f);
    Window win(f);
    win.Click("lvInc", QStringLiteral("Scorpion-6"));
    QVERIFY(win.Enabled("cmdPlay"));
    QVERIFY(win.Enabled("cmdDelete"));
    // A selection counts only while its own tab is in front, so both buttons go off until an item
    // of the other list is clicked.
    win.Tabs()->setCurrentIndex(1);
    QVERIFY(!win.Enabled("cmdPlay"));
    QVERIFY(!win.Enabled("cmdDelete"));
    win.Click("lvFin", QStringLiteral("Arena-7"));
    QVERIFY(win.Enabled("cmdPlay"));
}

void TestAutoSaveWindow::deleteAsksFirst() {
    SessionWindowsFixture f;
    MakeAutoSaves(f);
    Window win(f);
    const QString path = f.dataFolders->AutoSaveFolder() + QStringLiteral("/Spider-5.qx0");
    // The answers are used up in order: the first delete is refused, the second confirmed.
    f.prompts.answers = {PromptAnswer::No, PromptAnswer::Yes};
    win.Click("lvInc", QStringLiteral("Spider-5"));
    win.Button("cmdDelete")->click();
    QVERIFY(QFileInfo::exists(path));
    // This reference points into the list of questions, so it is read before the next delete adds
    // to that list.
    const ScriptedPrompts::Asked& asked = f.prompts.asked.constLast();
    QCOMPARE(asked.text, QStringLiteral("Are you sure you want to delete Spider - 5 ?"));
    QCOMPARE(asked.icon, PromptIcon::Critical);
    QCOMPARE(asked.buttons, PromptButtons::YesNo);
    // Refreshed after the answer: nothing is selected any more.
    QVERIFY(!win.Enabled("cmdDelete"));

    win.Click("lvInc", QStringLiteral("Spider-5"));
    win.w.Delete();
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(win.List("lvInc")->topLevelItemCount(), 1);
    // Scorpion-6 is still listed, so there is something left to empty.
    QVERIFY(win.Enabled("cmdEmpInc"));
}

void TestAutoSaveWindow::vanishedFileIsReportedAndDropped() {
    SessionWindowsFixture f;
    MakeAutoSaves(f);
    Window win(f);
    win.Click("lvInc", QStringLiteral("Scorpion-6"));
    // The file goes after the list was filled, so the item now points to nothing.
    QVERIFY(QFile::remove(f.dataFolders->AutoSaveFolder() + QStringLiteral("/Scorpion-6.qx0")));
    win.w.Delete();
    win.Click("lvInc", QStringLiteral("Spider-5"));
    QVERIFY(QFile::remove(f.dataFolders->AutoSaveFolder() + QStringLiteral("/Spider-5.qx0")));
    win.w.Play();
    // One message for each failed action: a missing file is reported with a plain Ok, and no
    // delete confirmation comes before it.
    QCOMPARE(f.prompts.asked.size(), 2);
    QVERIFY(f.prompts.Messages().constFirst().contains(QStringLiteral("Scorpion - 6")));
    QCOMPARE(f.prompts.asked.constFirst().buttons, PromptButtons::Ok);
    QCOMPARE(win.List("lvInc")->topLevelItemCount(), 0);
    QVERIFY(!win.Enabled("cmdEmpInc"));
    QCOMPARE(f.play.Game_Status(), GameStatus::None);
}

void TestAutoSaveWindow::playOpensTheGameAndRemembersTheTab_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("file");
    // The status travels as an int, so the enum needs no registration as a meta type.
    QTest::addColumn<int>("status");
    QTest::newRow("incomplete") << 0 << QStringLiteral("Spider-5") << int(GameStatus::Playing);
    QTest::newRow("finished") << 1 << QStringLiteral("Arena-7") << int(GameStatus::Replaying);
}

void TestAutoSaveWindow::playOpensTheGameAndRemembersTheTab() {
    QFETCH(int, tab);
    QFETCH(QString, file);
    QFETCH(int, status);
    SessionWindowsFixture f;
    MakeAutoSaves(f);
    // Stores the opposite tab first (1 for tab 0, 0 for tab 1), so the later check passes only if
    // the window really wrote the new one.
    f.preferences->SetAutoSaveTab(static_cast<int16_t>(1 - tab));
    Window win(f);
    // Shown so that the visibility check after the click proves the window closed itself.
    win.w.show();
    win.Tabs()->setCurrentIndex(tab);
    const char* list = tab == 0 ? "lvInc" : "lvFin";
    win.Click(list, file);
    win.Button("cmdPlay")->click();
    QVERIFY(!win.w.isVisible());
    QCOMPARE(win.w.result(), int(QDialog::Accepted));
    QCOMPARE(int(f.play.Game_Status()), status);
    QCOMPARE(f.play.GameName() + QLatin1Char('-') + f.play.GameNo().Display(), file);
    QCOMPARE(f.preferences->GetAutoSaveTab(), int16_t(tab));
    // Accepting only hides the window, so its list can still supply the path.
    QVERIFY(f.recent->GetRecent(RecentList::Opened)
                .contains(win.Find(list, file)->data(0, frmAutoSave::KeyRole).toString()));
    if (status == int(GameStatus::Playing)) {
        // The single row dealt before saving counts as ten moves, and both moves and time must
        // survive the reload.
        QCOMPARE(f.play.Moves(), int16_t(10));
        QCOMPARE(f.play.Time(), 3725);
    }
}

void TestAutoSaveWindow::reopensOnTheTabItWasClosedOn() {
    SessionWindowsFixture f;
    {
        Window win(f);
        QCOMPARE(win.Tabs()->currentIndex(), 0);
        win.Tabs()->setCurrentIndex(1);
        win.Button("cmdClose")->click();
        // Read while the window still exists, so the close button itself must have stored the tab.
        QCOMPARE(f.preferences->GetAutoSaveTab(), int16_t(1));
    }
    {
        Window win(f);
        QCOMPARE(win.Tabs()->currentIndex(), 1);
        win.Tabs()->setCurrentIndex(0);
        win.w.reject(); // the window's own close button
    }
    QCOMPARE(f.preferences->GetAutoSaveTab(), int16_t(0));
    // A stored tab that does not exist opens the first.
    f.preferences->SetAutoSaveTab(7);
    Window win(f);
    QCOMPARE(win.Tabs()->currentIndex(), 0);
}

void TestAutoSaveWindow::emptyingAKind() {
    SessionWindowsFixture f;
    MakeAutoSaves(f);
    Window win(f);
    f.prompts.answers = {PromptAnswer::No, PromptAnswer::Yes};
    win.Button("cmdEmpInc")->click();
    QCOMPARE(win.List("lvInc")->topLevelItemCount(), 2);
    win.Button("cmdEmpInc")->click();
    // The same question twice, once for the refusal and once for the confirmation.
    QCOMPARE(f.prompts.Messages(),
             QStringList(2, QStringLiteral("Are you sure you want to delete all Games ?")));
    QCOMPARE(win.List("lvInc")->topLevelItemCount(), 0);
    QVERIFY(!win.Enabled("cmdEmpInc"));
    QCOMPARE(win.List("lvFin")->topLevelItemCount(), 1);
    QVERIFY(win.Enabled("cmdEmpFin"));
    // Asks the store as well, since an emptied list alone would not prove the files are gone.
    QVERIFY(f.saves.ListAutoSaves(false).isEmpty());
}

void TestAutoSaveWindow::unreadableFileIsListedAndCanBeDeleted() {
    SessionWindowsFixture f;
    {
        // The upper-case extension must be recognised too. The inner scope closes the file, so its
        // text is written out before the window reads it.
        QFile junk(f.dataFolders->AutoSaveFolder() + QStringLiteral("/junk.QX0"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a game\r\n");
    }
    Window win(f);
    QCOMPARE(win.Row("lvInc", QStringLiteral("junk")).mid(1), QStringList({QString(), QString(), QString()}));
    win.Click("lvInc", QStringLiteral("junk"));
    // No answer is scripted here; the test counts on the prompts confirming by default.
    win.w.Delete();
    QCOMPARE(f.prompts.asked.constFirst().text, QStringLiteral("Are you sure you want to delete junk ?"));
    QCOMPARE(win.List("lvInc")->topLevelItemCount(), 0);
}

// The tests create widgets, so they need the full application object that this macro sets up, not
// the GUI-less one.
QTEST_MAIN(TestAutoSaveWindow)
#include "tst_autosavewindow.moc"
