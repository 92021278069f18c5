/*
 * Drives the player and hot-games windows from code, without showing them or running their event
 * loops. A test first puts players or hot games into the preferences, then constructs the window,
 * which fills its lists from them, and finally calls its methods or clicks its buttons. Results
 * are read back from the list widgets, the stored preferences, the recorded prompts and the
 * recorded sounds. Name entry goes through a callback that a test installs with SetNameEntry, so
 * the real dialog can be built and operated inside New or Edit without blocking.
 */
#include "StorageFixture.h"
#include "platform/Outside.h"
#include "select/ui/dlGInput.h"
#include "select/ui/frmHotGames.h"
#include "select/ui/frmPlayers.h"
#include "stats/Score.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Keeps event names in the order they were played, so a test can tell one sound on opening from
// none or several.
struct Sounds : SoundEvents {
    QStringList events;
    void PlayEvent(const QString& event) override { events << event; }
};

// Members are built in declaration order after the StorageFixture base. The context takes score
// and the address of sounds, so both must stay declared above it; they are then also destroyed
// after it.
struct WindowsFixture : StorageFixture {
    cScore score{data, *dataFolders, *preferences};
    Sounds sounds;
    SelectWindows context{data, *preferences, score, &prompts, &sounds};

    // Writes every slot, not just the given ones: with three names, slots 1 to 3 get names[0] to
    // names[2] and the rest become empty. Names beyond kSlots are ignored. Call it before
    // constructing a window, as the tests expect the window to open with these players.
    void SetPlayers(const QStringList& names, const QString& current) {
        for (int slot = 1; slot <= PlayerList::kSlots; ++slot) {
            preferences->SetPlayer(slot, slot <= names.size() ? names[slot - 1] : QString());
        }
        preferences->SetCurPlayer(current);
    }
    // Texts come in row order, so comparing the result checks the order of the list as well as its
    // content.
    static QStringList Items(const QListWidget* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) {
            texts << list->item(i)->text();
        }
        return texts;
    }
    // The name is the Qt object name, not the caption. findChild returns null when no push button
    // has it, and callers use the result at once, so the names here must match those set in the
    // windows.
    static QPushButton* Button(const QWidget& window, const char* name) {
        return window.findChild<QPushButton*>(QLatin1String(name));
    }
};

QStringList Names(std::initializer_list<const char*> names) {
    QStringList list;
    for (const char* name : names) {
        list << QLatin1String(name);
    }
    return list;
}

} // namespace

// Qt Test runs each private slot as a test, except that deleteAsksFirst_data only supplies the
// rows for deleteAsksFirst and is matched to it by name. Every test builds its own fixture, so
// none depends on another having run.
class TestSelectWindows : public QObject {
    Q_OBJECT
private slots:
    void playersOpensOnTheCurrentPlayer();
    void theCurrentPlayerCannotBeDeleted();
    void newWithTwentyPlayersOnlyTells();
    void newAddsThroughTheNameEntry();
    void editingWithoutAChangeSaysThePlayerExists();
    void editRenamesInPlace();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void selectMakesTheChoiceCurrent();
    void hotGamesMoveAcrossAndAreStored();
    void theLastGameMarkedHotDisablesTheArrow();
};

void TestSelectWindows::playersOpensOnTheCurrentPlayer() {
    WindowsFixture f;
    f.SetPlayers(Names({"Ann", "Bob", "Cy"}), QStringLiteral("Bob"));
    frmPlayers window(f.context);
    QCOMPARE(window.windowTitle(), QStringLiteral("Players"));
    QCOMPARE(f.Items(window.List()), Names({"Ann", "Bob", "Cy"}));
    QCOMPARE(window.SelectedName(), QStringLiteral("Bob"));
    QCOMPARE(f.sounds.events, QStringList{QStringLiteral("Players")});
    // The name is passed as the failure message, since the line number alone would not tell which
    // button of the loop was disabled.
    for (const char* name : {"cmdNew", "cmdEdit", "cmdSelect", "cmdCancel"}) {
        QVERIFY2(f.Button(window, name)->isEnabled(), name);
    }
    QVERIFY(f.Button(window, "cmdSelect")->isDefault());
    QVERIFY(!f.Button(window, "cmdDelete")->isEnabled());
    // Bob is current and sits in row 1, which is why Delete started disabled. Row 0 is Ann, who
    // may be deleted, so moving there has to enable it.
    window.List()->setCurrentRow(0);
    QVERIFY(f.Button(window, "cmdDelete")->isEnabled());
}

void TestSelectWindows::theCurrentPlayerCannotBeDeleted() {
    WindowsFixture f;
    f.SetPlayers(Names({"Ann", "Bob"}), QStringLiteral("Ann"));
    frmPlayers window(f.context);
    // Going to Bob first enables the button, so the move back to Ann proves that it is switched
    // off again and not merely still in its opening state.
    window.List()->setCurrentRow(1);
    QVERIFY(f.Button(window, "cmdDelete")->isEnabled());
    window.List()->setCurrentRow(0);
    QVERIFY(!f.Button(window, "cmdDelete")->isEnabled());
    // Even when asked directly nothing is asked or deleted.
    window.Delete();
    QVERIFY(f.prompts.asked.isEmpty());
    QCOMPARE(f.Items(window.List()), Names({"Ann", "Bob"}));
}

void TestSelectWindows::newWithTwentyPlayersOnlyTells() {
    WindowsFixture f;
    QStringList twenty;
    for (int i = 1; i <= 20; ++i) {
        twenty << QStringLiteral("P%1").arg(i);
    }
    f.SetPlayers(twenty, QStringLiteral("P1"));
    frmPlayers window(f.context);
    int entries = 0;
    // Counts calls in place of opening a dialog. New has to stop at the full list before it asks
    // for a name, which leaves the count at 0.
    window.SetNameEntry([&entries](const QString&, const QString&) { ++entries; });
    window.New();
    QCOMPARE(entries, 0);
    QCOMPARE(f.prompts.Messages(), QStringList{QStringLiteral("Maximum 20 Players Only!")});
    // The comparison of messages above leaves the test unless exactly one prompt was recorded, so
    // first() has an element to return.
    QCOMPARE(f.prompts.asked.first().icon, PromptIcon::Information);
    QCOMPARE(f.prompts.asked.first().title, QStringLiteral("Silkrow 5.0"));
}

void TestSelectWindows::newAddsThroughTheNameEntry() {
    WindowsFixture f;
    f.SetPlayers(Names({"Ann", "Bob"}), QStringLiteral("Bob"));
    frmPlayers window(f.context);
    QString prompt;
    // Runs inside New, where the program would open the dialog. It returns nothing, so New can
    // learn of Dee only from what the dialog changed. A failing check in here leaves just the
    // callback: the failure is recorded, but New and the rest of the test still run.
    window.SetNameEntry([&](const QString& text, const QString& name) {
        prompt = text;
        dlGInput entry(f.context, window.Players(), text, name, &window);
        QCOMPARE(entry.windowTitle(), QStringLiteral("Silkrow 5.0"));
        QCOMPARE(entry.Prompt()->text(), QStringLiteral("Add Player"));
        QCOMPARE(entry.NameBox()->maxLength(), 25);
        QVERIFY(entry.NameBox()->text().isEmpty());
        entry.NameBox()->setText(QStringLiteral("Dee"));
        // Ok is called without exec, so no event loop is needed; accepting a dialog sets its
        // result code at once.
        entry.Ok();
        QCOMPARE(entry.result(), int(QDialog::Accepted));
    });
    window.New();
    QCOMPARE(prompt, QStringLiteral("Add Player"));
    QCOMPARE(f.Items(window.List()), Names({"Ann", "Bob", "Dee"}));
    // The new player is selected, but Bob stays the current player.
    QCOMPARE(window.SelectedName(), QStringLiteral("Dee"));
    QCOMPARE(f.preferences->GetCurPlayer(), QStringLiteral("Bob"));
    QVERIFY(f.Button(window, "cmdDelete")->isEnabled());
}

void TestSelectWindows::editingWithoutAChangeSaysThePlayerExists() {
    WindowsFixture f;
    f.SetPlayers(Names({"Ann", "Bob"}), QStringLiteral("Bob"));
    frmPlayers window(f.context);
    window.SetNameEntry([&](const QString& text, const QString& name) {
        dlGInput entry(f.context, window.Players(), text, name, &window);
        QCOMPARE(entry.Prompt()->text(), QStringLiteral("Edit Player"));
        QCOMPARE(entry.NameBox()->text(), QStringLiteral("Bob"));
        // The whole name is selected, so typing replaces it.
        QCOMPARE(entry.NameBox()->selectedText(), QStringLiteral("Bob"));
        // Bob is still in the list under that very name, so the unchanged text counts as a
        // duplicate. The dialog's result stays at its initial value, which is not Accepted.
        entry.Ok();
        QVERIFY(entry.result() != QDialog::Accepted);
        // An empty name is refused too, and the box stays.
        entry.NameBox()->clear();
        entry.Ok();
        QVERIFY(entry.result() != QDialog::Accepted);
    });
    window.Edit();
    // One message for each Ok, in order: first the duplicate, then the empty name.
    QCOMPARE(f.prompts.Messages(),
             (QStringList{QStringLiteral("Player Exists !"), QStringLiteral("Please Enter a Valid Name")}));
    QCOMPARE(f.prompts.asked.first().icon, PromptIcon::Critical);
    QCOMPARE(f.Items(window.List()), Names({"Ann", "Bob"}));
}

void TestSelectWindows::editRenamesInPlace() {
    WindowsFixture f;
    f.SetPlayers(Names({"Ann", "Bob", "Cy"}), QStringLiteral("Bob"));
    {
        // Bob needs a score file before the rename, or the later check for Abe's file would have
        // nothing to find. The inner block closes the file first, so its bytes are written and no
        // open handle is in the way of the rename.
        QFile file(f.score.ScoreFile(QStringLiteral("Bob")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Bob's games\r\n");
    }
    frmPlayers window(f.context);
    window.SetNameEntry([&](const QString& text, const QString& name) {
        dlGInput entry(f.context, window.Players(), text, name, &window);
        entry.NameBox()->setText(QStringLiteral("Abe"));
        entry.Ok();
    });
    window.Edit();
    // Abe takes Bob's place in the middle instead of going to the end. Bob was the current player,
    // so the stored current name has to follow the rename, and Delete stays disabled for Abe.
    QCOMPARE(f.Items(window.List()), Names({"Ann", "Abe", "Cy"}));
    QCOMPARE(window.SelectedName(), QStringLiteral("Abe"));
    QCOMPARE(f.preferences->GetCurPlayer(), QStringLiteral("Abe"));
    QVERIFY(QFile::exists(f.score.ScoreFile(QStringLiteral("Abe"))));
    QVERIFY(!QFile::exists(f.score.ScoreFile(QStringLiteral("Bob"))));
    QVERIFY(!f.Button(window, "cmdDelete")->isEnabled());
}

void TestSelectWindows::deleteAsksFirst_data() {
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("yes") << true << Names({"A", "B", "D", "E"});
    QTest::newRow("no") << false << Names({"A", "B", "C", "D", "E"});
}

void TestSelectWindows::deleteAsksFirst() {
    QFETCH(bool, yes);
    QFETCH(QStringList, left);
    WindowsFixture f;
    f.SetPlayers(Names({"A", "B", "C", "D", "E"}), QStringLiteral("A"));
    frmPlayers window(f.context);
    window.List()->setCurrentRow(2);
    // The answer is queued beforehand because the question is put and answered within Delete.
    f.prompts.answers << (yes ? PromptAnswer::Yes : PromptAnswer::No);
    window.Delete();
    QCOMPARE(f.prompts.Messages(),
             QStringList{QStringLiteral("Are you sure you want to delete this player")});
    QCOMPARE(f.prompts.asked.first().buttons, PromptButtons::YesNo);
    QCOMPARE(f.prompts.asked.first().icon, PromptIcon::Critical);
    QCOMPARE(f.Items(window.List()), left);
    // Slot 5 shows whether the gap was closed: deleting C moves D and E up to slots 3 and 4 and
    // leaves 5 empty, while after a no it still holds E.
    QCOMPARE(f.preferences->GetPlayer(5).isEmpty(), yes);
    // After a deletion the list is filled again with the current player selected, which cannot be
    // deleted; after a no nothing changes.
    QCOMPARE(window.SelectedName(), yes ? QStringLiteral("A") : QStringLiteral("C"));
    QCOMPARE(f.Button(window, "cmdDelete")->isEnabled(), !yes);
}

void TestSelectWindows::selectMakesTheChoiceCurrent() {
    WindowsFixture f;
    f.SetPlayers(Names({"Ann", "Bob"}), QStringLiteral("Ann"));
    frmPlayers window(f.context);
    window.List()->setCurrentRow(1);
    f.Button(window, "cmdSelect")->click();
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(f.preferences->GetCurPlayer(), QStringLiteral("Bob"));

    // A second window checks the other way out. Row 0 is Ann, so if moving the selection were
    // enough to store a player, the current name would read Ann after Cancel instead of Bob.
    frmPlayers again(f.context);
    again.List()->setCurrentRow(0);
    f.Button(again, "cmdCancel")->click();
    QCOMPARE(again.result(), int(QDialog::Rejected));
    QCOMPARE(f.preferences->GetCurPlayer(), QStringLiteral("Bob"));
}

void TestSelectWindows::hotGamesMoveAcrossAndAreStored() {
    WindowsFixture f;
    // Stored before the window is built, so that it opens with the games already split: 1 hot and
    // 61 not hot, 62 in all.
    f.preferences->SetHotGame(QStringLiteral("Spider"), 1);
    frmHotGames window(f.context);
    QCOMPARE(window.windowTitle(), QStringLiteral("Hot Games"));
    QCOMPARE(f.sounds.events, QStringList{QStringLiteral("Hot")});
    QCOMPARE(window.NotHotList()->count(), 61);
    QCOMPARE(window.NotHotList()->item(0)->text(), QStringLiteral("Arena"));
    QCOMPARE(f.Items(window.HotList()), QStringList{QStringLiteral("Spider")});
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblHot"))->text(), QStringLiteral("Hot Games List"));

    window.NotHotList()->setCurrentRow(1); // Baker's Spider
    // The game goes to the end of the hot list, after Spider, and is stored at once; no closing
    // button is pressed before the preference is read.
    f.Button(window, "cmdAdd")->click();
    QCOMPARE(f.Items(window.HotList()),
             (QStringList{QStringLiteral("Spider"), QStringLiteral("Baker's Spider")}));
    QCOMPARE(f.preferences->IsHotGame(QStringLiteral("Baker's Spider")), 1);
    QCOMPARE(window.NotHotList()->count(), 60);
    window.HotList()->setCurrentRow(0);
    f.Button(window, "cmdRemove")->click();
    QCOMPARE(f.Items(window.HotList()), QStringList{QStringLiteral("Baker's Spider")});
    // Removal appends as well: the 60 games left become 61, and Spider lands at index 60, the last
    // row, not at its former place.
    QCOMPARE(window.NotHotList()->item(60)->text(), QStringLiteral("Spider"));
    QCOMPARE(f.preferences->IsHotGame(QStringLiteral("Spider")), 0);
}

void TestSelectWindows::theLastGameMarkedHotDisablesTheArrow() {
    WindowsFixture f;
    // Game ids start at 1 and the loop stops short of the last one, so exactly one game stays out
    // of the hot list.
    for (int id = 1; id < f.data.TotalGames(); ++id) {
        f.preferences->SetHotGame(f.data.GetGName(id), 1);
    }
    frmHotGames window(f.context);
    QCOMPARE(f.Items(window.NotHotList()), QStringList{QStringLiteral("Will o' the Wisp")});
    QVERIFY(f.Button(window, "cmdAdd")->isEnabled());
    window.MarkHot();
    QCOMPARE(window.NotHotList()->count(), 0);
    // With nothing left to move, the add button must go off while the remove button stays usable.
    // The hot list now holds all 62 games, and the newcomer is last, at index 61.
    QVERIFY(!f.Button(window, "cmdAdd")->isEnabled());
    QVERIFY(f.Button(window, "cmdRemove")->isEnabled());
    QCOMPARE(window.HotList()->item(61)->text(), QStringLiteral("Will o' the Wisp"));
}

// Widgets need a QApplication, which this macro creates. The include below it is needed because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestSelectWindows)
#include "tst_selectwindows.moc"
