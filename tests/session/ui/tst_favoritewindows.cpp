/*
 * Drives frmAddtoFav and frmOrgFav the way a player does and checks the result in four places: the
 * folders on disk, the tree, the recorded menu and the prompts that were asked. A test builds a
 * Fixture, fills it with MakeFavorites and then constructs the window, in that order, because the
 * window reads the folders while it is being built. Answers are queued in f.prompts before the
 * action that asks for them, and f.prompts.asked keeps questions and messages together in the
 * order they came. Tree, Node and Select reach tree nodes by their text, so a test keeps no node
 * pointer across a refill.
 */
#include "RecordingMenuIcons.h"
#include "SessionWindowsFixture.h"
#include "session/FavoriteGames.h"
#include "session/ui/frmAddtoFav.h"
#include "session/ui/frmOrgFav.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Fixed moment handed to the favorites clock, so the date in a written favorite can be compared
// byte for byte: #2024-03-05 14:07:09#.
const QDateTime kAdded(QDate(2024, 3, 5), QTime(14, 7, 9));

// Adds a favorites store and a recording menu to the shared session fixture. Members are destroyed
// in reverse order, so favorites goes before the menus it was given. A test declares its window
// after the fixture for the same reason, as the window works on f.context and f.favorites.
struct Fixture : SessionWindowsFixture {
    RecordingMenuIcons menus{{QStringLiteral("mFavMain"), QStringLiteral("mFav(3)")}};
    FavoriteGames favorites{data, *dataFolders, *preferences, play, &prompts};
    QString root;

    // The wiring has to be finished before a window is built: the clock fixes the dates, the menus
    // receive what a rebuild produces, and play gets the reader for favorite files.
    Fixture() {
        favorites.SetClock([] { return kAdded; });
        favorites.Store().SetMenus(&menus, 0, 2);
        play.SetFavoriteReader(&favorites);
        root = favorites.Store().Root();
    }
    QString At(const QString& relative) const { return QDir(root).filePath(relative); }
    // "Tough" holding "b" and "a" (Spider 31 and 32), "Empty", and "Arena - 10231" in the root.
    void MakeFavorites() {
        // A QVERIFY that fails in a helper leaves only the helper. The test is marked as failed
        // but carries on with whatever was made up to then.
        QVERIFY(QDir(root).mkpath(QStringLiteral("Tough")));
        QVERIFY(QDir(root).mkpath(QStringLiteral("Empty")));
        // Writes through the store itself, so the files have the real format. The player is "Bo",
        // while a favorite added from the window carries "Ann", which keeps the two sources apart.
        const auto add = [this](const char* game, double number, const char* where) {
            favorites.Store().AddFavorite(
                At(QLatin1String(where)),
                {QLatin1String(game), SessionFixture::Number(number), QStringLiteral("Bo"), kAdded});
        };
        // "b" is added before "a" on purpose: the expected lists have "a" first, so they show
        // sorting by name and not the order of adding.
        add("Spider", 31, "Tough/b");
        add("Spider", 32, "Tough/a");
        add("Arena", 10231, "Arena - 10231");
    }
    // Captions in the order the recorder holds them, which lets a test compare the whole menu or
    // just look for one new entry.
    QStringList MenuCaptions() const {
        QStringList captions;
        for (const auto& item : menus.items) {
            captions << item.caption;
        }
        return captions;
    }
    // Lists one level only, files and folders mixed by name; an empty argument means the root. A
    // file added inside "Empty" therefore leaves Entries() for the root unchanged, which
    // addRefusesAndStaysOpen relies on.
    QStringList Entries(const QString& folder = QString()) const {
        return QDir(folder.isEmpty() ? root : At(folder))
            .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
};

// Finds a widget by object name and type, at any depth. The result is null when either does not
// match, and the callers use it unchecked, so renaming a widget in a window breaks these tests
// with a crash and not with a message.
template <typename T> T* Child(QWidget& w, const char* name) {
    return w.findChild<T*>(QLatin1String(name));
}

// The tree as text: each node's indent, text and tag.
QStringList Tree(QTreeWidget* tree, int role) {
    // Walks depth first, parent before children, two spaces per level. With a role the tag follows
    // the text, as in "    a FL" for a favorite in a folder below the root; a negative role leaves
    // the tag out.
    QStringList lines;
    // A std::function, since the lambda has to call itself by name.
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
        lines << QString(depth * 2, QLatin1Char(' ')) + item->text(0) +
                     (role >= 0 ? QLatin1Char(' ') + item->data(0, role).toString() : QString());
        for (int i = 0; i < item->childCount(); ++i) {
            walk(item->child(i), depth + 1);
        }
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        walk(tree->topLevelItem(i), 0);
    }
    return lines;
}

// First node at any depth with exactly this text, or null. The null result is also used as proof
// that a node has gone after a delete.
QTreeWidgetItem* Node(QTreeWidget* tree, const QString& text) {
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Makes the node current, which sends the tree's selection signal to the window just as a click
// would. If the node is missing the check leaves this helper, and the old selection stays while
// the test goes on.
void Select(QTreeWidget* tree, const char* text) {
    QTreeWidgetItem* node = Node(tree, QLatin1String(text));
    QVERIFY2(node, text);
    tree->setCurrentItem(node);
}

} // namespace

// Tests for both windows; the add tests come first, then the organize tests. Each slot builds its
// own Fixture, so no selection, queued answer or menu carries over to the next one.
class TestFavoriteWindows : public QObject {
    Q_OBJECT
private slots:
    void addOffersTheGameAndTheFolders();
    void addWritesIntoTheChosenFolder();
    void addRefusesAndStaysOpen();
    void addMakesANewFolder();
    void organizeShowsTheTreeAndTheDetails();
    void organizeButtonsFollowTheNodeOnTheTimer();
    void organizeChangesRefillAndRebuildTheMenu();
    void organizePlayNow();
};

void TestFavoriteWindows::addOffersTheGameAndTheFolders() {
    Fixture f;
    f.MakeFavorites();
    // The game on the table supplies the suggested name, "Arena - 10231", made of the game's name
    // and number.
    f.play.Play(QStringLiteral("Arena"), SessionFixture::Number(10231));
    frmAddtoFav w(f.context, f.favorites);
    QCOMPARE(w.windowTitle(), QStringLiteral("Add to Favorites"));
    QTreeWidget* tree = Child<QTreeWidget>(w, "tvFav");
    // Folders only, no favorites, under the root, which is open and chosen.
    QCOMPARE(Tree(tree, -1), QStringList({QStringLiteral("Favorites"), QStringLiteral("  Empty"),
                                          QStringLiteral("  Tough")}));
    QVERIFY(tree->topLevelItem(0)->isExpanded());
    QCOMPARE(w.SelectedFolder(), f.root);
    QCOMPARE(Child<QLineEdit>(w, "txFav")->text(), QStringLiteral("Arena - 10231"));
    QCOMPARE(f.sounds.events, QStringList{QStringLiteral("AddFav")});
    // Filling the tree built the menu.
    QCOMPARE(f.MenuCaptions(),
             QStringList({QStringLiteral("Empty"), QStringLiteral("Tough"), QStringLiteral("a"),
                          QStringLiteral("b"), QStringLiteral("Arena - 10231")}));
}

void TestFavoriteWindows::addWritesIntoTheChosenFolder() {
    Fixture f;
    f.MakeFavorites();
    f.play.Play(QStringLiteral("Scorpion"), SessionFixture::Number(8));
    frmAddtoFav w(f.context, f.favorites);
    // The chosen folder and the typed name together make the path: "Tough" and "Keep me" become
    // Tough/Keep me under the root, whatever the suggested name was.
    Select(Child<QTreeWidget>(w, "tvFav"), "Tough");
    Child<QLineEdit>(w, "txFav")->setText(QStringLiteral("Keep me"));
    QTest::mouseClick(Child<QPushButton>(w, "cmdOK"), Qt::LeftButton);
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(w.Added(), f.At(QStringLiteral("Tough/Keep me")));
    QFile file(w.Added());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The record is one line: name, bare number and player, then the date between # signs, ended
    // by CR LF. The game's own name is stored inside, so the file name is free for the player to
    // choose.
    QCOMPARE(file.readAll(), QByteArray("\"Scorpion\",8,\"Ann\",#2024-03-05 14:07:09#\r\n"));
    QVERIFY(f.MenuCaptions().contains(QStringLiteral("Keep me")));
    QVERIFY(f.prompts.asked.isEmpty());
}

void TestFavoriteWindows::addRefusesAndStaysOpen() {
    Fixture f;
    f.MakeFavorites();
    f.play.Play(QStringLiteral("Arena"), SessionFixture::Number(10231));
    // Taken before the window exists, so the later comparisons also cover anything that building
    // the window might write.
    const QStringList before = f.Entries();
    frmAddtoFav w(f.context, f.favorites);
    // The default name is taken in the root.
    w.Ok();
    QCOMPARE(f.prompts.Messages(), QStringList{QStringLiteral("Game already exists")});
    Child<QLineEdit>(w, "txFav")->setText(QStringLiteral("a:b"));
    w.Ok();
    QCOMPARE(f.prompts.Messages().last(),
             QStringLiteral("Name should not contain these characters : /\\:*?\"<>|"));
    // No name at all: OK says what is missing, rather than doing nothing.
    Child<QLineEdit>(w, "txFav")->clear();
    w.Ok();
    QCOMPARE(f.prompts.Messages().last(), QStringLiteral("Please enter a name for the favorite."));
    // Rejected is also the value of a dialog that has not finished, so this says that none of the
    // three refused tries accepted the window.
    QCOMPARE(w.result(), int(QDialog::Rejected));
    QCOMPARE(f.Entries(), before);

    // The same name in another folder is a new favorite; Cancel adds nothing.
    Select(Child<QTreeWidget>(w, "tvFav"), "Empty");
    Child<QLineEdit>(w, "txFav")->setText(QStringLiteral("Arena - 10231"));
    w.Ok();
    QCOMPARE(f.Entries(QStringLiteral("Empty")), QStringList{QStringLiteral("Arena - 10231")});
    // A second window is needed because the OK above succeeded and finished the first one. Its
    // suggested name is already taken in the root, but Cancel adds nothing, and Added() stays
    // empty.
    frmAddtoFav cancelled(f.context, f.favorites);
    QTest::mouseClick(Child<QPushButton>(cancelled, "cmdCancel"), Qt::LeftButton);
    QCOMPARE(cancelled.Added(), QString());
    QCOMPARE(f.Entries(), before);
}

void TestFavoriteWindows::addMakesANewFolder() {
    Fixture f;
    f.MakeFavorites();
    f.play.Play(QStringLiteral("Arena"), SessionFixture::Number(10231));
    frmAddtoFav w(f.context, f.favorites);
    QTreeWidget* tree = Child<QTreeWidget>(w, "tvFav");

    // Three queued replies for two calls: the first call takes the cancel, the second takes
    // "Tough" and, after the refusal, "Hard".
    f.prompts.inputs << std::nullopt << QStringLiteral("Tough") << QStringLiteral("Hard");
    w.NewFolder(); // cancelled: nothing said, nothing made
    QCOMPARE(f.prompts.asked.size(), 1);
    QCOMPARE(f.prompts.asked[0].text, QStringLiteral("Please Enter a Folder Name"));
    QCOMPARE(f.prompts.asked[0].initial, QStringLiteral("New Folder"));
    // A name taken: said so, and asked again with the name typed, which the player mends.
    w.NewFolder();
    QCOMPARE(f.prompts.Messages(), QStringList{QStringLiteral("Folder already exists")});
    // One question from the cancelled call, then question, message and question again from the
    // second: 1 + 3 = 4. Index 3 is therefore the repeated question.
    QCOMPARE(f.prompts.asked.size(), 4);
    QCOMPARE(f.prompts.asked[3].text, QStringLiteral("Please Enter a Folder Name"));
    QCOMPARE(f.prompts.asked[3].initial, QStringLiteral("Tough"));
    // The queue is empty by now, and an empty queue answers as a cancel. The tree and the
    // selection must stay as the previous call left them.
    QTest::mouseClick(Child<QPushButton>(w, "cmdNewFolder"), Qt::LeftButton); // cancelled
    QCOMPARE(Tree(tree, -1), QStringList({QStringLiteral("Favorites"), QStringLiteral("  Empty"),
                                          QStringLiteral("  Hard"), QStringLiteral("  Tough")}));
    // The new folder is where the favorite goes.
    QCOMPARE(w.SelectedFolder(), f.At(QStringLiteral("Hard")));
    QVERIFY(f.MenuCaptions().contains(QStringLiteral("Hard")));
    w.Ok();
    QCOMPARE(f.Entries(QStringLiteral("Hard")), QStringList{QStringLiteral("Arena - 10231")});
}

void TestFavoriteWindows::organizeShowsTheTreeAndTheDetails() {
    Fixture f;
    f.MakeFavorites();
    // A file that is no favorite, put in the root before the window reads the folder.
    QFile junk(f.At(QStringLiteral("junk")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("hello");
    junk.close();
    frmOrgFav w(f.context, f.favorites);
    QCOMPARE(w.windowTitle(), QStringLiteral("Organize Favorites"));
    QCOMPARE(f.sounds.events, QStringList{QStringLiteral("OrgFav")});
    QTreeWidget* tree = Child<QTreeWidget>(w, "tvFav");
    // RFLD marks the root, FLD a folder and FL a file. Folders come before files within the root,
    // and "junk" gets FL like the others, because the tag does not depend on the file's content;
    // that shows only when its details are read.
    QCOMPARE(
        Tree(tree, frmOrgFav::TagRole),
        QStringList({QStringLiteral("Favorites RFLD"), QStringLiteral("  Empty FLD"),
                     QStringLiteral("  Tough FLD"), QStringLiteral("    a FL"), QStringLiteral("    b FL"),
                     QStringLiteral("  Arena - 10231 FL"), QStringLiteral("  junk FL")}));
    // The full path is kept beside the text, since the text alone does not say which folder a
    // favorite is in.
    QCOMPARE(Node(tree, QStringLiteral("a"))->data(0, frmOrgFav::KeyRole).toString(),
             f.At(QStringLiteral("Tough/a")));
    QComboBox* selector = Child<QComboBox>(w, "icFav");
    // Root, "Empty" and "Tough": the selector lists the possible targets of a move, so favorites
    // are left out. It indents a folder below the root by four spaces and keeps the path as item
    // data.
    QCOMPARE(selector->count(), 3);
    QCOMPARE(selector->itemText(0), QStringLiteral("Favorites"));
    QCOMPARE(selector->itemData(0).toString(), f.root);
    QCOMPARE(selector->itemText(2), QStringLiteral("    Tough"));
    QCOMPARE(selector->itemData(2).toString(), f.At(QStringLiteral("Tough")));
    QCOMPARE(selector->currentIndex(), 0);

    // The root's details first.
    QCOMPARE(w.SelectedKind(), QStringLiteral("RFLD"));
    // Uses isHidden and not isVisible: the window is never shown here, so isVisible would be false
    // for both boxes and tell nothing.
    QVERIFY(Child<QGroupBox>(w, "fraGame")->isHidden());
    QVERIFY(!Child<QGroupBox>(w, "fraFolder")->isHidden());
    QCOMPARE(Child<QLabel>(w, "lblFolderName")->text(), QStringLiteral("Folder Name : Favorites"));
    const QFileInfo rootInfo(f.root);
    QCOMPARE(Child<QLabel>(w, "lblModified")->text(),
             QStringLiteral("Last Modified : ") +
                 QLocale::system().toString(rootInfo.lastModified(), QLocale::ShortFormat));
    // Only the label is compared, as reading the folder can itself move the access time. For the
    // creation time it is enough that some text follows the label.
    QVERIFY(Child<QLabel>(w, "lblAccessed")->text().startsWith(QStringLiteral("Last Accessed : ")));
    QVERIFY(Child<QLabel>(w, "lblCreated")->text().size() > QStringLiteral("Date Created : ").size());

    Select(tree, "b");
    QVERIFY(!Child<QGroupBox>(w, "fraGame")->isHidden());
    QVERIFY(Child<QGroupBox>(w, "fraFolder")->isHidden());
    QCOMPARE(Child<QLabel>(w, "lblGameName")->text(), QStringLiteral("Game Name : Spider"));
    QCOMPARE(Child<QLabel>(w, "lblGameNo")->text(), QStringLiteral("Game No : 31"));
    QCOMPARE(Child<QLabel>(w, "lblAddedBy")->text(), QStringLiteral("Added By : Bo"));
    // For a favorite the date comes from the record in the file, so it equals kAdded and not the
    // time at which the test wrote the file.
    QCOMPARE(Child<QLabel>(w, "lblAdded")->text(),
             QStringLiteral("Date Created : ") + QLocale::system().toString(kAdded, QLocale::ShortFormat));
    Select(tree, "junk");
    QCOMPARE(Child<QLabel>(w, "lblGameName")->text(), QStringLiteral("not a favorite file"));
    // Selected straight after "b", so an empty label proves that the number 31 was cleared and
    // does not linger beside a file that cannot be read.
    QCOMPARE(Child<QLabel>(w, "lblGameNo")->text(), QString());
    Select(tree, "Tough");
    QCOMPARE(Child<QLabel>(w, "lblFolderName")->text(), QStringLiteral("Folder Name : Tough"));
}

void TestFavoriteWindows::organizeButtonsFollowTheNodeOnTheTimer() {
    Fixture f;
    f.MakeFavorites();
    frmOrgFav w(f.context, f.favorites);
    QCOMPARE(w.ButtonTimer().objectName(), QStringLiteral("tmrFav"));
    QCOMPARE(w.ButtonTimer().interval(), 250);
    QVERIFY(w.ButtonTimer().isActive());

    // One digit per control in the order of the list, 1 for enabled. So "000111" for a folder
    // means no move, selector or play, but delete, rename and create.
    const auto states = [&w] {
        QString s;
        for (const char* name : {"cmdMove", "icFav", "cmdPlay", "cmdDelete", "cmdRename", "cmdCreate"}) {
            s += Child<QWidget>(w, name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        }
        return s;
    };
    QTreeWidget* tree = Child<QTreeWidget>(w, "tvFav");
    QCOMPARE(states(), QStringLiteral("000001")); // the root
    Select(tree, "Tough");
    QCOMPARE(states(), QStringLiteral("000111"));
    Select(tree, "a");
    QCOMPARE(states(), QStringLiteral("111111"));

    // Whatever else touched the buttons, the next tick puts them right.
    for (const char* name : {"cmdMove", "icFav", "cmdPlay", "cmdDelete", "cmdRename"}) {
        Child<QWidget>(w, name)->setEnabled(false);
    }
    // Fires the timer's signal by name instead of waiting 250 ms. The node has not changed here,
    // so the tick must set the buttons even when the selection is the same.
    QVERIFY(QMetaObject::invokeMethod(&w.ButtonTimer(), "timeout"));
    QCOMPARE(states(), QStringLiteral("111111"));
    // With the signals blocked the window is not told of the new node. Only the tick can then
    // bring the buttons from "111111" to the root's "000001".
    tree->blockSignals(true);
    Select(tree, "Favorites");
    tree->blockSignals(false);
    QVERIFY(QMetaObject::invokeMethod(&w.ButtonTimer(), "timeout"));
    QCOMPARE(states(), QStringLiteral("000001"));
}

void TestFavoriteWindows::organizeChangesRefillAndRebuildTheMenu() {
    Fixture f;
    f.MakeFavorites();
    frmOrgFav w(f.context, f.favorites);
    QTreeWidget* tree = Child<QTreeWidget>(w, "tvFav");

    // Create Folder: a refused name is asked for again as it was typed.
    f.prompts.inputs << QStringLiteral("N:ew") << QStringLiteral("New");
    QTest::mouseClick(Child<QPushButton>(w, "cmdCreate"), Qt::LeftButton);
    QCOMPARE(f.prompts.asked.size(), 3);
    QCOMPARE(f.prompts.asked[0].text, QStringLiteral("Please enter a name for the new folder"));
    QCOMPARE(f.prompts.asked[0].title, QStringLiteral("Create a Folder"));
    QCOMPARE(f.prompts.asked[0].initial, QStringLiteral("New Folder"));
    QCOMPARE(f.prompts.asked[1].text,
             QStringLiteral("Name should not contain these characters : /\\:*?\"<>|"));
    QCOMPARE(f.prompts.asked[2].title, QStringLiteral("Create a Folder"));
    QCOMPARE(f.prompts.asked[2].initial, QStringLiteral("N:ew"));
    QVERIFY(Node(tree, QStringLiteral("New")));
    QVERIFY(f.MenuCaptions().contains(QStringLiteral("New")));
    QCOMPARE(w.SelectedKind(), QStringLiteral("RFLD")); // a refill starts at the root

    // Move: to the folder that holds it, then elsewhere.
    Select(tree, "a");
    // Indexes follow the sorted folders after the refill: Favorites 0, Empty 1, New 2, Tough 3.
    // "New" has pushed "Tough" from 2 to 3, so adding a folder to this test shifts these numbers.
    Child<QComboBox>(w, "icFav")->setCurrentIndex(3); // Tough
    w.Move();
    QCOMPARE(f.prompts.Messages().last(), QStringLiteral("Same Source and Destination Folders !"));
    Select(tree, "a");
    Child<QComboBox>(w, "icFav")->setCurrentIndex(2); // New
    QTest::mouseClick(Child<QPushButton>(w, "cmdMove"), Qt::LeftButton);
    QCOMPARE(f.Entries(QStringLiteral("New")), QStringList{QStringLiteral("a")});
    QCOMPARE(Node(tree, QStringLiteral("a"))->parent()->text(0), QStringLiteral("New"));

    // Rename a favorite and a folder.
    Select(tree, "b");
    f.prompts.inputs << QStringLiteral("Best");
    QTest::mouseClick(Child<QPushButton>(w, "cmdRename"), Qt::LeftButton);
    QCOMPARE(f.prompts.asked.last().text, QStringLiteral("Please enter a new name for the game:\nb"));
    QCOMPARE(f.prompts.asked.last().title, QStringLiteral("Rename Game"));
    QCOMPARE(f.prompts.asked.last().initial, QStringLiteral("b"));
    // "a" was moved out above, so the renamed favorite is alone in the folder.
    QCOMPARE(f.Entries(QStringLiteral("Tough")), QStringList{QStringLiteral("Best")});
    // Keeping the name is refused; Cancel on the second asking leaves it.
    Select(tree, "Best");
    f.prompts.inputs << QStringLiteral("Best");
    // Counted relative to this point, as earlier steps have already added prompts. One queued name
    // gives question, refusal and question again, and the empty queue cancels the last: three
    // more.
    const qsizetype asked = f.prompts.asked.size();
    w.Rename();
    QCOMPARE(f.prompts.asked.size(), asked + 3);
    QCOMPARE(f.prompts.Messages().last(), QStringLiteral("Game already exists"));
    QCOMPARE(f.prompts.asked.last().initial, QStringLiteral("Best"));
    QCOMPARE(f.Entries(QStringLiteral("Tough")), QStringList{QStringLiteral("Best")});
    Select(tree, "Tough");
    f.prompts.inputs << QStringLiteral("Hard");
    w.Rename();
    QCOMPARE(f.prompts.asked.last().text, QStringLiteral("Please enter a new name for the folder:\nTough"));
    QCOMPARE(f.prompts.asked.last().title, QStringLiteral("Rename Folder"));
    QCOMPARE(f.Entries(), QStringList({QStringLiteral("Arena - 10231"), QStringLiteral("Empty"),
                                       QStringLiteral("Hard"), QStringLiteral("New")}));
    QVERIFY(f.MenuCaptions().contains(QStringLiteral("Hard")));

    // Delete asks first; No keeps it.
    Select(tree, "Best");
    // Yes and No answers have a queue of their own, apart from the typed names in inputs.
    f.prompts.answers << PromptAnswer::No;
    QTest::mouseClick(Child<QPushButton>(w, "cmdDelete"), Qt::LeftButton);
    QCOMPARE(f.prompts.asked.last().text, QStringLiteral("Are you sure you want to delete the Game Best ?"));
    QCOMPARE(f.prompts.asked.last().title, QStringLiteral("Delete Game"));
    QCOMPARE(f.prompts.asked.last().icon, PromptIcon::Critical);
    QCOMPARE(f.prompts.asked.last().buttons, PromptButtons::YesNo);
    // "Best" is now found under "Hard", so renaming the folder took its content along, and the No
    // left it in place.
    QCOMPARE(f.Entries(QStringLiteral("Hard")), QStringList{QStringLiteral("Best")});
    Select(tree, "Hard");
    f.prompts.answers << PromptAnswer::Yes;
    w.Delete();
    QCOMPARE(f.prompts.asked.last().text,
             QStringLiteral("Are you sure you want to remove the Folder Hard and all its contents ?"));
    QCOMPARE(f.prompts.asked.last().title, QStringLiteral("Delete Folder"));
    QVERIFY(!Node(tree, QStringLiteral("Hard")));
    // The favorite inside the deleted folder must be gone as well, which the final menu confirms:
    // of the folders only "Empty" and "New" are left, with "a" in "New".
    QVERIFY(!Node(tree, QStringLiteral("Best")));
    QCOMPARE(f.MenuCaptions(), QStringList({QStringLiteral("Empty"), QStringLiteral("New"),
                                            QStringLiteral("a"), QStringLiteral("Arena - 10231")}));

    // Closing rebuilds the menu, whatever happened behind the window's back.
    QVERIFY(QDir(f.root).mkdir(QStringLiteral("Later")));
    QTest::mouseClick(Child<QPushButton>(w, "cmdClose"), Qt::LeftButton);
    QVERIFY(f.MenuCaptions().contains(QStringLiteral("Later")));
    QVERIFY(!w.ButtonTimer().isActive());
}

void TestFavoriteWindows::organizePlayNow() {
    Fixture f;
    f.MakeFavorites();
    QFile junk(f.At(QStringLiteral("junk")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.close();
    // A game in progress, which must survive the refused file and then give way to the chosen
    // favorite.
    f.play.Play(QStringLiteral("Arena"), SessionFixture::Number(5));
    f.DealRow();
    {
        frmOrgFav w(f.context, f.favorites);
        Select(Child<QTreeWidget>(w, "tvFav"), "junk");
        w.PlayNow();
        QCOMPARE(f.prompts.Messages().size(), 1);
        // Only the start of the message is compared, which leaves the reason after it free to
        // change.
        QVERIFY(f.prompts.Messages().first().startsWith(QStringLiteral("Silkrow cannot play \"junk\".")));
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(f.play.GameNo(), SessionFixture::Number(5));
    }
    frmOrgFav w(f.context, f.favorites);
    Select(Child<QTreeWidget>(w, "tvFav"), "b");
    QTest::mouseClick(Child<QPushButton>(w, "cmdPlay"), Qt::LeftButton);
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(f.play.GameName(), QStringLiteral("Spider"));
    QCOMPARE(f.play.GameNo(), SessionFixture::Number(31));
    // Moves and time at zero show that the favorite starts as a new deal, with nothing carried
    // over from the Arena game.
    QCOMPARE(f.play.Moves(), int16_t(0));
    QCOMPARE(f.play.Time(), 0);
}

// QTEST_MAIN supplies the application object that widgets need. The test class is declared in a
// .cpp file, so its moc output has to be included below or the link fails.
QTEST_MAIN(TestFavoriteWindows)
#include "tst_favoritewindows.moc"
