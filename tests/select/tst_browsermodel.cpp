/*
 * Runs GameBrowserModel against real files, recent entries and hot marks in a storage fixture. A
 * test sets these up first, then calls Fill for one category, and after that asks the model for
 * texts, tags, numbers, details or the best entry. Fill comes after the set-up because the
 * expected tree is what it finds at that moment, and a further Fill replaces the tree of the one
 * before. Table-driven tests get their rows from the function with the same name and the ending
 * _data, and those that use the model build a new fixture for each row.
 */
#include "StorageFixture.h"
#include "engine/SavedGame.h"
#include "select/BrowserModel.h"
#include "session/GamePlay.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Keeps the order given, so comparing a tree with the result checks the order of the entries as
// well as their texts.
QStringList Texts(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts) {
        list << QString::fromUtf8(text);
    }
    return list;
}

// The base class is constructed before the model and destroyed after it, so the folders,
// preferences and recent list handed to the model exist for its whole life.
struct BrowserFixture : StorageFixture {
    GameBrowserModel model{data, *dataFolders, *preferences, *recent, &TimeToString};

    // A saved game with the given header and no moves.
    static void WriteGame(const QString& path, const char* game, double number, int time, int moves,
                          int score, int percentage) {
        SavedHeader header;
        header.GameName = QLatin1String(game);
        header.GameNo = GameNumber::FromNumber(number);
        header.Time = time;
        // The parameters are int so that tests can pass plain literals, but these header fields
        // get 16 bits. Values must stay within -32768 to 32767 to come through the cast unchanged;
        // the largest used here is 810.
        header.Moves = static_cast<int16_t>(moves);
        header.Score = static_cast<int16_t>(score);
        header.Percentage = static_cast<int16_t>(percentage);
        // QVERIFY leaves only this helper when the write fails. The test is marked as failed, but
        // its body goes on with the next line.
        QVERIFY(SavedGameFile::Write(path, header, {}));
    }
    // Opened without the Text flag, so the bytes, including each \r\n, reach the disk as given.
    // The file is closed when the helper returns, before the test calls Fill. The folder must
    // exist already, because opening a file does not create it.
    static void WriteText(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Builds the path without creating anything. Entries for saved games and favorites have their
    // full path as key, so the same call serves to write a file and to find its entry again.
    QString In(const QString& folder, const char* name) const {
        return QDir(folder).filePath(QLatin1String(name));
    }

    // The texts of the root's children, with a folder's children after it, indented.
    QStringList Tree() const {
        // Two levels are walked and no more: an entry in a folder within a folder would not turn
        // up in the result. A folder without children looks like a plain entry.
        QStringList texts;
        const QModelIndex root = model.RootIndex();
        for (int row = 0; row < model.rowCount(root); ++row) {
            const QModelIndex entry = model.index(row, 0, root);
            texts << model.Text(entry);
            for (int inner = 0; inner < model.rowCount(entry); ++inner) {
                texts << QStringLiteral("  ") + model.Text(model.index(inner, 0, entry));
            }
        }
        return texts;
    }
    // Searches the category filled last. The tests fetch an index after the Fill it belongs to and
    // keep none across another Fill.
    QModelIndex Entry(const QString& key) const { return model.FindKey(key); }
};

} // namespace

// Qt Test calls the private slots as tests in the order declared here, except for those ending in
// _data, which it calls to get the rows for their partner. There is no shared set-up slot, so each
// test prepares its own data.
class TestBrowserModel : public QObject {
    Q_OBJECT
private slots:
    void theTwelveCategories();
    void catalogueTrees_data();
    void catalogueTrees();
    void fileCategoryTexts_data();
    void fileCategoryTexts();
    void filesAreReadOnlyWhenShown();
    void details_data();
    void details();
    void unreadableFilesNameNoGame();
    void splittingAnEntry_data();
    void splittingAnEntry();
    void theFilterNarrowsEveryCategory();
};

void TestBrowserModel::theTwelveCategories() {
    QStringList keys;
    QStringList captions;
    for (const BrowserCategoryInfo& info : BrowserCategories()) {
        keys << info.key;
        captions << info.caption;
        // The way from key back to category has to hold for each entry; a mismatch ends the test
        // before the two lists are compared.
        QCOMPARE(CategoryFromKey(info.key), info.category);
    }
    // No key contains a blank, so splitting at blanks gives back the twelve keys. Comparing whole
    // lists also catches a category that is added, dropped or moved.
    QCOMPARE(keys, QString::fromLatin1("All Pend Fav Hot Inc Fin Std Org Save rSave rOpen rPlay")
                       .split(QLatin1Char(' ')));
    QCOMPARE(captions, (Texts({"All Games", "Pending List", "Favorites", "Hot Games", "Incomplete AutoSave",
                               "Finished AutoSave", "Standard Games", "Original Games", "Saved Games",
                               "Recently Saved", "Recently Opened", "Recently Played"})));
    // Case counts in keys: "All" is a category, "all" is not, and an unknown key gives an empty
    // optional. The other tests dereference the result directly because their keys come from the
    // list above.
    QCOMPARE(CategoryFromKey(QStringLiteral("all")), std::nullopt);
}

void TestBrowserModel::catalogueTrees_data() {
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    // The totals depend on each other: 11 standard and 51 original games make the 62 listed here.
    // A game added to the catalogue therefore changes this row and one of the next two.
    QTest::newRow("All") << "All" << 62 << "Arena"
                         << "Will o' the Wisp";
    QTest::newRow("Std") << "Std" << 11 << "Beetle"
                         << "Will o' the Wisp";
    QTest::newRow("Org") << "Org" << 51 << "Arena"
                         << "Vertical Spider";
    // Marked hot: Spider, then Arena; listed in id order.
    QTest::newRow("Hot") << "Hot" << 2 << "Arena"
                         << "Spider";
}

void TestBrowserModel::catalogueTrees() {
    QFETCH(QString, category);
    QFETCH(int, entries);
    QFETCH(QString, first);
    QFETCH(QString, last);
    BrowserFixture f;
    f.preferences->SetHotGame(QStringLiteral("Spider"), 1);
    f.preferences->SetHotGame(QStringLiteral("Arena"), 1);
    // A stored value of 0 means not hot. The Hot row expects two entries, so it would fail with
    // three if a game were listed merely for having a stored value.
    f.preferences->SetHotGame(QStringLiteral("Beacon"), 0);
    f.model.Fill(*CategoryFromKey(category));
    const QStringList tree = f.Tree();
    // The size goes first because first() and last() must not be called on an empty list; a failed
    // comparison leaves the test before they are reached.
    QCOMPARE(tree.size(), entries);
    QCOMPARE(tree.first(), first);
    QCOMPARE(tree.last(), last);
    const QModelIndex root = f.model.RootIndex();
    QCOMPARE(f.model.Text(root), CategoryInfo(*CategoryFromKey(category)).caption);
    // The root carries the category's caption but stands for no game, hence the empty tag.
    QVERIFY(f.model.Tag(root).isEmpty());
    const QModelIndex game = f.model.index(0, 0, root);
    // For a catalogue entry the text, the tag and the key are one and the same game name. It has
    // no number, which the details show as "Random".
    QCOMPARE(f.model.Tag(game), first);
    QCOMPARE(f.model.Key(game), first);
    QCOMPARE(f.model.Number(game), std::nullopt);
}

void TestBrowserModel::fileCategoryTexts_data() {
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("texts");
    // The texts come from the headers, but the order is that of the file names: Broken.qx0,
    // Done.qx1, Spider-77.qx0. Done.qx1 shows as "Arena - 5 (100%)" and still stands after Broken,
    // which an order by text would reverse.
    QTest::newRow("Save") << "Save"
                          << Texts({"Broken.qx0 (unreadable)", "Arena - 5 (100%)", "Spider - 77 (45%)"});
    // Both auto-save categories look at the same folder, and the extension decides: .qx0 is
    // incomplete, .qx1 is finished. The percentage is padded to three places, so 45 becomes " 45".
    QTest::newRow("Inc") << "Inc" << Texts({"Spider-77 ( 45%)"});
    // The order fits full file names compared by character code: after "Arena-5" one goes on with
    // '-' (45), the other with '.' (46). Without the extensions the shorter name would come first.
    QTest::newRow("Fin") << "Fin" << Texts({"Arena-5-(1)", "Arena-5"});
    // The pending list takes odd.dat in spite of its extension and shows it without one, whereas
    // the saved games keep the ".qx0" of an unreadable file. Capitals sort before small letters
    // here, so Scorpion precedes odd.
    QTest::newRow("Pend") << "Pend" << Texts({"Scorpion-9 ( 12%)", "odd (unreadable)"});
    // The deleted file is not shown.
    QTest::newRow("rSave") << "rSave" << Texts({"Spider - 77 (45%)"});
    QTest::newRow("rOpen") << "rOpen" << Texts({"Arena - 5 (100%)"});
    // The newest entry comes first: the test adds the Spider game before the Arena game.
    QTest::newRow("rPlay") << "rPlay" << Texts({"Arena - 10231", "Spider - 123"});
    // Folders go before files, since "Mine" would otherwise follow "Arena - 10231".
    QTest::newRow("Fav") << "Fav" << Texts({"Mine", "  Spider - 8", "Arena - 10231"});
}

void TestBrowserModel::fileCategoryTexts() {
    QFETCH(QString, category);
    QFETCH(QStringList, texts);
    // The complete set of files is built for each row, whichever category it fills. A row thus
    // also proves that its category leaves out what belongs to the others.
    BrowserFixture f;
    const QString saved = f.dataFolders->SavedFolder();
    const QString autoSaves = f.dataFolders->AutoSaveFolder();
    const QString pending = f.dataFolders->PendingFolder();
    const QString favorites = f.dataFolders->FavFolder();
    f.WriteGame(f.In(saved, "Spider-77.qx0"), "Spider", 77, 100, 20, 45, 45);
    f.WriteGame(f.In(saved, "Done.qx1"), "Arena", 5, 300, 120, 800, 100);
    f.WriteText(f.In(saved, "Broken.qx0"), "not a saved game\r\n");
    // Together with Broken.qx0 this shows that the extension, not the content, admits a file to
    // the saved games: the broken one is listed, this one is not.
    f.WriteText(f.In(saved, "notes.txt"), "not listed\r\n");
    f.WriteGame(f.In(autoSaves, "Spider-77.qx0"), "Spider", 77, 100, 20, 45, 45);
    f.WriteGame(f.In(autoSaves, "Arena-5.qx1"), "Arena", 5, 300, 120, 800, 100);
    f.WriteGame(f.In(autoSaves, "Arena-5-(1).qx1"), "Arena", 5, 200, 110, 810, 100);
    f.WriteGame(f.In(pending, "Scorpion-9.qx0"), "Scorpion", 9, 10, 3, 4, 12);
    f.WriteText(f.In(pending, "odd.dat"), "junk");
    // A game being played from the pending list waits in a folder the list does not show.
    QVERIFY(QDir(pending).mkpath(QStringLiteral("In Play")));
    f.WriteGame(f.In(pending + QStringLiteral("/In Play"), "Spider-1.qx0"), "Spider", 1, 0, 0, 0, 0);
    const QString gone = f.In(saved, "Gone.qx0");
    f.WriteGame(gone, "Spider", 3, 0, 0, 0, 0);
    f.recent->AddRecent(RecentList::Saved, gone);
    f.recent->AddRecent(RecentList::Saved, f.In(saved, "Spider-77.qx0"));
    // Removed after it was added, so the recent list already holds the path of a missing file when
    // Fill runs.
    QVERIFY(QFile::remove(gone));
    f.recent->AddRecent(RecentList::Opened, f.In(saved, "Done.qx1"));
    // Played entries are texts of the form "name - number", while the saved and opened lists hold
    // file paths.
    f.recent->AddRecent(RecentList::Played, QStringLiteral("Spider - 123"));
    f.recent->AddRecent(RecentList::Played, QStringLiteral("Arena - 10231"));
    // The folder has to be made first, because WriteText cannot create it.
    QVERIFY(QDir(favorites).mkpath(QStringLiteral("Mine")));
    f.WriteText(f.In(favorites + QStringLiteral("/Mine"), "Spider - 8"),
                "\"Spider\",8,\"Ann\",#2024-05-01 18:30:00#\r\n");
    f.WriteText(f.In(favorites, "Arena - 10231"), "\"Arena\",10231,\"Bob\",#2024-05-02#\r\n");

    f.model.Fill(*CategoryFromKey(category));
    QCOMPARE(f.Tree(), texts);
    // The favorites' root is the favorites folder.
    if (category == QLatin1String("Fav")) {
        QCOMPARE(f.model.Key(f.model.RootIndex()), favorites);
    }
}

// Pins down that listing a folder costs no file reads: a header is read when something of its
// entry is asked for.
void TestBrowserModel::filesAreReadOnlyWhenShown() {
    BrowserFixture f;
    const QString saved = f.dataFolders->SavedFolder();
    for (const char* name : {"A.qx0", "B.qx0", "C.qx0"}) {
        f.WriteGame(f.In(saved, name), "Spider", 1, 0, 0, 0, 0);
    }
    f.model.Fill(BrowserCategory::Save);
    QCOMPARE(f.model.rowCount(f.model.RootIndex()), 3);
    // Counting the rows needs the folder's listing alone, so three files are known and none has
    // been read.
    QCOMPARE(f.model.FilesRead(), 0);
    const QModelIndex b = f.Entry(f.In(saved, "B.qx0"));
    QCOMPARE(f.model.data(b).toString(), QStringLiteral("Spider - 1 (0%)"));
    QCOMPARE(f.model.Tag(b), QStringLiteral("Spider"));
    // One read answers both questions: the text and the tag of B come from the same reading. A.qx0
    // and C.qx0 stay unread, otherwise the count would be 3.
    QCOMPARE(f.model.FilesRead(), 1);
    // The finished auto-saves show their file names: nothing is read to list them.
    f.model.Fill(BrowserCategory::Fin);
    f.Tree();
    // The count stood at 1 before, so this 0 also shows that Fill starts it again.
    QCOMPARE(f.model.FilesRead(), 0);
}

void TestBrowserModel::details_data() {
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("key"); // a file name below the category's folder, or the entry itself
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("number");
    // Blanks after the colons are compared exactly and are not uniform: a catalogue entry has
    // "Game Name : Arena", a file has "Game Name :Spider", and the game type has no blank at all.
    QTest::newRow("an original game")
        << "Org"
        << "Arena"
        << Texts({"Game Name : Arena", "Game Number : Random", "Game Type :Original",
                  "No of Decks :One (52 Cards)", "Hot Game :No"})
        << QString();
    // Hot because details() marks Spider before the model is filled; Arena and Stripped Spider
    // stay unmarked.
    QTest::newRow("a hot standard game")
        << "Std"
        << "Spider"
        << Texts({"Game Name : Spider", "Game Number : Random", "Game Type :Standard",
                  "No of Decks :Two (104 Cards)", "Hot Game :Yes"})
        << QString();
    // The key is the entry's own text. Its number replaces the "Random" of a catalogue entry, and
    // the rest of the lines describe the game in the same form.
    QTest::newRow("recently played") << "rPlay"
                                     << "Stripped Spider - 123"
                                     << Texts({"Game Name : Stripped Spider", "Game Number : 123",
                                               "Game Type :Original", "No of Decks :Half (26 Cards)",
                                               "Hot Game :No"})
                                     << "123";
    // A number that is not negative has a blank where the minus would stand: 20 gives " 20", but
    // -12 gives "-12". The time of 3725 seconds is 1 hour (3600), 2 minutes (120) and 5 seconds,
    // shown as 1:02:05.
    QTest::newRow("saved") << "Save"
                           << "Spider-77.qx0"
                           << Texts({"Game Name :Spider", "Game Number :77", "Date Played :<created>",
                                     "Total Moves : 20", "Score Achieved :-12", "Time Taken : 1:02:05",
                                     "Percentage Completed : 45%"})
                           << "77";
    // A finished game has no percentage line, although its header holds 100. Its 300 seconds show
    // as 0:05:00, with the hour written even when it is 0.
    QTest::newRow("finished") << "Fin"
                              << "Arena-5.qx1"
                              << Texts({"Game Name :Arena", "Game Number :5", "Date Played :<created>",
                                        "Total Moves : 120", "Score Achieved : 800", "Time Taken : 0:05:00"})
                              << "5";
    QTest::newRow("favorite") << "Fav"
                              << "My best"
                              << Texts({"Game Name :Spider", "Game Number :8",
                                        "Date Added :2024-05-01 18:30:00", "Added By :Ann"})
                              << "8";
}

void TestBrowserModel::details() {
    QFETCH(QString, category);
    QFETCH(QString, key);
    QFETCH(QStringList, lines);
    QFETCH(QString, number);
    BrowserFixture f;
    f.preferences->SetHotGame(QStringLiteral("Spider"), 1);
    const QString saved = f.In(f.dataFolders->SavedFolder(), "Spider-77.qx0");
    f.WriteGame(saved, "Spider", 77, 3725, 20, -12, 45);
    const QString finished = f.In(f.dataFolders->AutoSaveFolder(), "Arena-5.qx1");
    f.WriteGame(finished, "Arena", 5, 300, 120, 800, 100);
    // A favorite renamed by the player: its game is read from the file, not from its name.
    const QString favorite = f.In(f.dataFolders->FavFolder(), "My best");
    f.WriteText(favorite, "\"Spider\",8,\"Ann\",#2024-05-01 18:30:00#\r\n");
    f.recent->AddRecent(RecentList::Played, QStringLiteral("Stripped Spider - 123"));

    const BrowserCategory which = *CategoryFromKey(category);
    f.model.Fill(which);
    // In the three file categories the key is the full path, which is known only once the fixture
    // exists, so the path written above is used instead of the table's file name. A row for a
    // further file category needs its own branch here.
    const QString path = which == BrowserCategory::Save  ? saved
                         : which == BrowserCategory::Fin ? finished
                         : which == BrowserCategory::Fav ? favorite
                                                         : key;
    const QModelIndex entry = f.Entry(path);
    // Checked first, so that a key that is not found fails here and not as a puzzling difference
    // in the details.
    QVERIFY(entry.isValid());
    const QStringList shown = f.model.Details(entry);
    // The loop runs over the expected lines and indexes the shown ones with the same number, so
    // the sizes must agree before it starts.
    QCOMPARE(shown.size(), lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].endsWith(QLatin1String("<created>"))) {
            // The date depends on when the test runs, so it is not compared. "Date Played :" has
            // 13 characters; a longer line means that something follows the colon.
            QVERIFY2(shown[i].startsWith(QStringLiteral("Date Played :")) && shown[i].size() > 13,
                     qPrintable(shown[i]));
        } else {
            QCOMPARE(shown[i], lines[i]);
        }
    }
    const std::optional<GameNumber> own = f.model.Number(entry);
    // A missing number is turned into an empty string, which is what the catalogue rows have in
    // their number column.
    QCOMPARE(own ? own->Display() : QString(), number);
}

// A file that cannot be read as a game stays in the list as a valid entry with a problem text, but
// yields no tag, number or details, and is not offered as the best game.
void TestBrowserModel::unreadableFilesNameNoGame() {
    BrowserFixture f;
    const QString broken = f.In(f.dataFolders->SavedFolder(), "Broken.qx0");
    f.WriteText(broken, "Not A Game\r\n1\r\n0\r\n0\r\n0\r\n0\r\n");
    const QString notFavorite = f.In(f.dataFolders->FavFolder(), "Shopping list");
    f.WriteText(notFavorite, "eggs, milk\r\n");
    for (const auto& [category, path] :
         {std::pair{BrowserCategory::Save, broken}, std::pair{BrowserCategory::Fav, notFavorite}}) {
        f.model.Fill(category);
        const QModelIndex entry = f.Entry(path);
        QVERIFY(entry.isValid());
        QVERIFY(f.model.Tag(entry).isEmpty());
        QCOMPARE(f.model.Number(entry), std::nullopt);
        QVERIFY(f.model.Details(entry).isEmpty());
        QVERIFY(!f.model.Problem(entry).isEmpty());
        // The broken file is the sole entry of its category, so there is no other game that could
        // be chosen instead.
        QVERIFY(!f.model.BestGameEntry().isValid());
    }
    // A recently played entry that names no game cannot be played either.
    f.recent->AddRecent(RecentList::Played, QStringLiteral("Nothing - 5"));
    // The two entries fail for different halves: "Nothing - 5" has a number but no known game,
    // "Spider - x" has a known game but no number. Both stay in the list, newest first.
    f.recent->AddRecent(RecentList::Played, QStringLiteral("Spider - x"));
    f.model.Fill(BrowserCategory::rPlay);
    QCOMPARE(f.Tree(), (Texts({"Spider - x", "Nothing - 5"})));
    QVERIFY(!f.model.BestGameEntry().isValid());
}

void TestBrowserModel::splittingAnEntry_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("number");
    QTest::newRow("plain") << "Spider - 1234"
                           << "Spider"
                           << "1234";
    QTest::newRow("apostrophe") << "Baker's Spider - 7"
                                << "Baker's Spider"
                                << "7";
    // The number part is handed back as text and not converted, so the fraction stays as typed.
    QTest::newRow("text number") << "Spider - 12.5"
                                 << "Spider"
                                 << "12.5";
    // Without a dash the text is not taken for a name: both parts come back empty.
    QTest::newRow("no dash") << "Spider"
                             << ""
                             << "";
}

void TestBrowserModel::splittingAnEntry() {
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QString, number);
    const NameAndNumber split = SplitNameAndNumber(text);
    QCOMPARE(split.name, name);
    QCOMPARE(split.number, number);
}

void TestBrowserModel::theFilterNarrowsEveryCategory() {
    BrowserFixture f;
    // The filter ignores case and matches anywhere in the name, which is how "SCORP" finds "Double
    // Scorpion".
    f.model.Fill(BrowserCategory::All, QStringLiteral("SCORP"));
    QCOMPARE(f.Tree(), (Texts({"Double Scorpion", "Scorpion", "Scorpion Freecell", "Vertical Scorpion"})));
    // The name that is the filter goes first, then a name that begins with it, then tree order.
    QCOMPARE(f.model.Text(f.model.BestGameEntry()), QStringLiteral("Scorpion"));
    // The blank at the end is dropped; taken literally, "spiderette " would not match
    // "Spiderette".
    f.model.Fill(BrowserCategory::All, QStringLiteral("spiderette "));
    QCOMPARE(f.model.Text(f.model.BestGameEntry()), QStringLiteral("Spiderette"));
    // A blank inside the filter does count. No name equals "scorpion f", so the one that begins
    // with it is chosen.
    f.model.Fill(BrowserCategory::All, QStringLiteral("scorpion f"));
    QCOMPARE(f.model.Text(f.model.BestGameEntry()), QStringLiteral("Scorpion Freecell"));
    // No name equals or begins with "corpion", so the first match in tree order is taken.
    f.model.Fill(BrowserCategory::All, QStringLiteral("corpion"));
    QCOMPARE(f.model.Text(f.model.BestGameEntry()), QStringLiteral("Double Scorpion"));
    // Category and filter work together: of the four matches in All, the two standard games are
    // left.
    f.model.Fill(BrowserCategory::Std, QStringLiteral("scorp"));
    QCOMPARE(f.Tree(), (Texts({"Double Scorpion", "Scorpion"})));
    f.model.Fill(BrowserCategory::All, QStringLiteral("no such game"));
    // The root is counted as a node and remains when no entry matches.
    QCOMPARE(f.model.NodeCount(), 1);

    // Files by their names; a folder while it holds a match, or matches itself.
    const QString favorites = f.dataFolders->FavFolder();
    QVERIFY(QDir(favorites).mkpath(QStringLiteral("Mine")));
    QVERIFY(QDir(favorites).mkpath(QStringLiteral("Spiders")));
    f.WriteText(f.In(favorites + QStringLiteral("/Mine"), "Spider - 8"),
                "\"Spider\",8,\"Ann\",#2024-05-01#\r\n");
    f.WriteText(f.In(favorites + QStringLiteral("/Mine"), "Arena - 9"),
                "\"Arena\",9,\"Ann\",#2024-05-01#\r\n");
    f.WriteText(f.In(favorites + QStringLiteral("/Spiders"), "Beacon - 3"),
                "\"Beacon\",3,\"Ann\",#2024-05-01#\r\n");
    f.WriteText(f.In(favorites, "Arena - 10"), "\"Arena\",10,\"Ann\",#2024-05-01#\r\n");
    f.model.Fill(BrowserCategory::Fav, QStringLiteral("spider"));
    // "Mine" stays for the sake of "Spider - 8" and loses "Arena - 9". "Spiders" matches by its
    // own name and so keeps "Beacon - 3", which does not match. "Arena - 10" at the top level is
    // gone.
    QCOMPARE(f.Tree(), (Texts({"Mine", "  Spider - 8", "Spiders", "  Beacon - 3"})));
    f.WriteGame(f.In(f.dataFolders->SavedFolder(), "Spider-1.qx0"), "Spider", 1, 0, 0, 0, 0);
    f.WriteGame(f.In(f.dataFolders->SavedFolder(), "Arena-1.qx0"), "Arena", 1, 0, 0, 0, 0);
    f.model.Fill(BrowserCategory::Save, QStringLiteral("arena"));
    QCOMPARE(f.Tree(), Texts({"Arena - 1 (0%)"}));
}

// Runs the tests with a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(TestBrowserModel)
#include "tst_browsermodel.moc"
