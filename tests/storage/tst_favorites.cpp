#include "RecordingMenuIcons.h"
#include "StorageFixture.h"
#include "storage/Favorites.h"
#include "storage/MenuItemCodes.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// The two image numbers differ, so a folder entry drawn with the game's image, or the reverse,
// shows up in menuFollowsTheFolder.
constexpr int kFolderImage = 0;
constexpr int kGameImage = 2;

// The favorites are listed under mFavMain; mFav(3) is the separator, which is shown only while
// there is something to list.
const QStringList kFavoriteItems = {QStringLiteral("mFavMain"), QStringLiteral("mFav(3)")};

// The player goes through UTF-8 so that rows may hold names beyond ASCII; the game name is read as
// Latin-1.
FavoriteEntry Entry(const char* game, GameNumber number, const char* player, QDateTime added) {
    return {QLatin1String(game), number, QString::fromUtf8(player), added};
}

// Makes a number that keeps its typed form, so "0042" stays different from 42. The result is
// dereferenced without a check, so the digits have to be a text that FromText accepts.
GameNumber Text(const char* digits) {
    return *GameNumber::FromText(QLatin1String(digits));
}

// The file is closed when the helper returns, so its bytes are on disk before the caller goes on.
// A QVERIFY that fails in here leaves only the helper: the failure is recorded and the calling
// test runs on.
void Touch(const QString& path, const QByteArray& bytes = QByteArray("x")) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Keeps the order of the items, since the tests compare the order of the menu as well as its
// content.
QStringList Captions(const QList<RecordingMenuIcons::Item>& items) {
    QStringList captions;
    for (const auto& item : items) {
        captions << item.caption;
    }
    return captions;
}

// The favorites folder of a fresh home, with a menu control attached.
struct Fixture : StorageFixture {
    // Member order matters. The base class is built first, so data, dataFolders and prompts exist
    // when favorites takes them. Menus stands before favorites and is therefore destroyed after
    // it, so the pointer given to SetMenus stays valid for as long as favorites lives.
    RecordingMenuIcons menus{kFavoriteItems};
    Favorites favorites{data, *dataFolders, &prompts};
    QString root;

    // Attaches the menus but builds nothing. The first menu content comes from BuildFavoritesMenu
    // or from the first change a test makes.
    Fixture() {
        favorites.SetMenus(&menus, kFolderImage, kGameImage);
        root = favorites.Root();
    }
    QString At(const QString& relative) const { return QDir(root).filePath(relative); }
    // The date is left null, so this entry suits tests that look at names, menus and files but not
    // at the time added. Its default file name is "Arena - 10231", made from game and number.
    FavoriteEntry Arena() const { return Entry("Arena", GameNumber::FromNumber(10231), "Ann", {}); }
    // Lists one level only, files and folders together, sorted by name so that two listings can be
    // compared directly. Without an argument it lists the root.
    QStringList Files(const QString& folder = QString()) const {
        return QDir(folder.isEmpty() ? root : At(folder))
            .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
};

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls a slot ending in
// _data first, to fill the rows for the slot it is named after.
class TestFavorites : public QObject {
    Q_OBJECT
private slots:
    void nameRule_data();
    void nameRule();
    void fileBytes_data();
    void fileBytes();
    void singleByteFilesAreRead();
    void notFavoriteFiles_data();
    void notFavoriteFiles();
    void menuFollowsTheFolder();
    void addReplacesAndRefusesNothingSilently();
    void createMoveRenameDelete();
    void refusalsChangeNothing();
};

// Each row gives a name, the kind of thing to be named, and the exact message expected. The kind
// matters because a clash with something already there is worded differently for games and
// folders.
void TestFavorites::nameRule_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message"); // empty with ok false: a silent refusal
    QTest::addColumn<bool>("ok");

    const QString chars = QStringLiteral("Name should not contain these characters : /\\:*?\"<>|");
    const QString trailing = QStringLiteral("Name should not end with a dot or a blank.");
    const QString device =
        QStringLiteral("Name should not be a device name such as CON, PRN, AUX, NUL, COM1 or LPT1.");
    const int game = int(FavNameKind::Game);
    const int folder = int(FavNameKind::Folder);
    // The folder holds a favorite "Arena - 1" and a subfolder "Cards".
    QTest::newRow("plain") << QStringLiteral("Arena - 10231") << game << QString() << true;
    // Only the end of a name is checked for blanks; one at the front is allowed.
    QTest::newRow("leading blank") << QStringLiteral(" lead") << game << QString() << true;
    // The only row that is refused without a message.
    QTest::newRow("empty") << QString() << game << QString() << false;
    QTest::newRow("colon") << QStringLiteral("a:b") << game << chars << false;
    // A path that climbs out of the folder needs no rule of its own: the slash or backslash in it
    // is already a forbidden character.
    QTest::newRow("slash") << QStringLiteral("../x") << folder << chars << false;
    QTest::newRow("backslash") << QStringLiteral("..\\x") << game << chars << false;
    QTest::newRow("quote") << QStringLiteral("say \"hi\"") << game << chars << false;
    QTest::newRow("pipe") << QStringLiteral("a|b") << folder << chars << false;
    QTest::newRow("star, query, angles") << QStringLiteral("<*?>") << game << chars << false;
    // "." and ".." have no separator in them, so it is the rule about a trailing dot that keeps
    // them from being used as folder names.
    QTest::newRow("dot") << QStringLiteral(".") << folder << trailing << false;
    QTest::newRow("dot dot") << QStringLiteral("..") << folder << trailing << false;
    QTest::newRow("trailing dot") << QStringLiteral("Arena.") << game << trailing << false;
    QTest::newRow("trailing blank") << QStringLiteral("Arena ") << game << trailing << false;
    // Unlike the empty name, a name of blanks is refused aloud, because it ends with a blank.
    QTest::newRow("blanks only") << QStringLiteral("   ") << folder << trailing << false;
    QTest::newRow("tab") << QStringLiteral("a\tb") << game
                         << QStringLiteral(
                                "Name should not contain control characters such as tabs or line breaks.")
                         << false;
    // This row and the next hold the limit from both sides: 100 characters pass, 101 do not.
    QTest::newRow("100 characters") << QString(100, QLatin1Char('x')) << game << QString() << true;
    QTest::newRow("101 characters") << QString(101, QLatin1Char('x')) << game
                                    << QStringLiteral("Name should not be longer than 100 characters.")
                                    << false;
    QTest::newRow("device") << QStringLiteral("CON") << folder << device << false;
    // Letter case and an extension make no difference to a device name: "nul.txt" is refused as
    // NUL.
    QTest::newRow("device, extension, case") << QStringLiteral("nul.txt") << game << device << false;
    QTest::newRow("numbered device") << QStringLiteral("Lpt9") << game << device << false;
    // A name that merely begins like a device must pass, so a plain comparison of the first three
    // letters would be too strict.
    QTest::newRow("not a device") << QStringLiteral("COM0 Console") << game << QString() << true;
    QTest::newRow("game exists") << QStringLiteral("Arena - 1") << game
                                 << QStringLiteral("Game already exists") << false;
    // Names are compared without regard to case, even where the file system itself would keep
    // both.
    QTest::newRow("game exists, other case")
        << QStringLiteral("ARENA - 1") << game << QStringLiteral("Game already exists") << false;
    QTest::newRow("folder exists") << QStringLiteral("cards") << folder
                                   << QStringLiteral("Folder already exists") << false;
    // Files and folders share one set of names on disk, so a clash with the other kind is refused
    // too, with a message that names what is in the way.
    QTest::newRow("game where a folder is")
        << QStringLiteral("Cards") << game
        << QStringLiteral("A folder named \"Cards\" is already there, so no game can take that name.")
        << false;
    QTest::newRow("folder where a game is")
        << QStringLiteral("Arena - 1") << folder
        << QStringLiteral("A game named \"Arena - 1\" is already there, so no folder can take that name.")
        << false;
    QTest::newRow("new folder") << QStringLiteral("Arena - 2") << folder << QString() << true;
}

// Runs each row twice, first through CheckFavName, which only returns a verdict, then through
// ValidateFavName, which returns the same answer and also shows the message.
void TestFavorites::nameRule() {
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(QString, message);
    QFETCH(bool, ok);
    Fixture f;
    // These two entries are what the rows about existing games and folders run into, and they have
    // to be there before the name is checked.
    Touch(f.At(QStringLiteral("Arena - 1")));
    QVERIFY(QDir(f.root).mkdir(QStringLiteral("Cards")));
    // Taken before both checks, so the comparison at the end shows that checking a name neither
    // creates nor removes anything.
    const QStringList before = f.Files();

    const FavNameVerdict verdict = CheckFavName(name, FavNameKind(kind), f.root);
    QCOMPARE(verdict.ok, ok);
    QCOMPARE(verdict.message, message);

    // The window's form tells the refusal, once, as a critical message under the program's title.
    QCOMPARE(f.favorites.ValidateFavName(name, FavNameKind(kind), f.root), ok);
    // An empty message means no prompt at all, not a prompt with an empty text. That covers
    // accepted names and the silently refused empty one.
    QCOMPARE(f.prompts.Messages(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
        QCOMPARE(f.prompts.asked.first().icon, PromptIcon::Critical);
        QCOMPARE(f.prompts.asked.first().title, QStringLiteral("Silkrow 5.0"));
    }
    QCOMPARE(f.Files(), before);
}

// Each row pairs an entry with the exact line it is stored as: game, number, player and time,
// separated by commas, with the time between # marks and CR LF at the end.
void TestFavorites::fileBytes_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<GameNumber>("number");
    QTest::addColumn<QString>("player");
    QTest::addColumn<QDateTime>("added");
    QTest::addColumn<QByteArray>("bytes");
    // The 450 milliseconds are there to be lost: the file holds whole seconds, so 14:07:09.450 is
    // written as 14:07:09.
    const QDateTime afternoon(QDate(2024, 3, 5), QTime(14, 7, 9, 450));
    // A number made with FromNumber is written bare, one made from text is written in quotes. The
    // quotes are what preserves the leading zeros of "0042" and tells the two forms apart on
    // reading.
    QTest::newRow("random number") << QStringLiteral("Arena") << GameNumber::FromNumber(10231)
                                   << QStringLiteral("Ann") << afternoon
                                   << QByteArray("\"Arena\",10231,\"Ann\",#2024-03-05 14:07:09#\r\n");
    QTest::newRow("typed number") << QStringLiteral("Spider One Suit") << Text("0042") << QStringLiteral("Bo")
                                  << QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59))
                                  << QByteArray(
                                         "\"Spider One Suit\",\"0042\",\"Bo\",#1999-12-31 23:59:59#\r\n");
    // At exactly midnight the time is left out and only the date is written. The next row, one
    // second later, has its time in full.
    QTest::newRow("midnight") << QStringLiteral("Scorpion") << GameNumber::FromNumber(7)
                              << QStringLiteral("Cy") << QDateTime(QDate(2024, 1, 2), QTime(0, 0, 0))
                              << QByteArray("\"Scorpion\",7,\"Cy\",#2024-01-02#\r\n");
    QTest::newRow("one second past midnight")
        << QStringLiteral("Scorpion") << GameNumber::FromNumber(7) << QStringLiteral("Cy")
        << QDateTime(QDate(2024, 1, 2), QTime(0, 0, 1))
        << QByteArray("\"Scorpion\",7,\"Cy\",#2024-01-02 00:00:01#\r\n");
    // Double quotes delimit the values, so those in a name become single quotes, and the line
    // break becomes a blank to keep the entry on one line.
    QTest::newRow("player with a quote")
        << QStringLiteral("Arena") << GameNumber::FromNumber(1) << QStringLiteral("Jo \"Ace\"\nX")
        << afternoon << QByteArray("\"Arena\",1,\"Jo 'Ace' X\",#2024-03-05 14:07:09#\r\n");
    // The text is written as UTF-8: the first letter takes the two bytes C5 81 and the last one C3
    // AB.
    QTest::newRow("player beyond Latin-1")
        << QStringLiteral("Arena") << GameNumber::FromNumber(1) << QString::fromUtf8("Łucja Zoë") << afternoon
        << QByteArray("\"Arena\",1,\"\xc5\x81ucja Zo\xc3\xab\",#2024-03-05 14:07:09#\r\n");
}

void TestFavorites::fileBytes() {
    QFETCH(QString, game);
    QFETCH(GameNumber, number);
    QFETCH(QString, player);
    QFETCH(QDateTime, added);
    QFETCH(QByteArray, bytes);
    Fixture f;
    // With a path given, that path is used instead of the default name and is returned on success.
    const QString path = f.favorites.AddFavorite(f.At(QStringLiteral("fav")), {game, number, player, added});
    QCOMPARE(path, f.At(QStringLiteral("fav")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);

    // Read back: the number keeps its form, the time its seconds.
    const auto entry = f.favorites.ReadFavorite(path);
    QVERIFY(entry);
    QCOMPARE(entry->GameName, game);
    QCOMPARE(entry->GameNo, number);
    // Milliseconds are dropped from the expected time as well, since the file cannot give them
    // back. A time left out of the file is read as 0:00:00, so the midnight row passes here too.
    QCOMPARE(entry->Added, QDateTime(added.date(), QTime(added.time().hour(), added.time().minute(),
                                                         added.time().second())));
    // Formatting what was read must give the same bytes again, so saving an entry repeatedly does
    // not change it.
    QCOMPARE(FavoriteFile::Format(*entry), bytes);
    // A name with double quotes was altered on writing and cannot come back as it was. For that
    // row the comparison of the bytes above is the check.
    if (!player.contains(QLatin1Char('"'))) {
        QCOMPARE(entry->Player, player);
    }
}

void TestFavorites::singleByteFilesAreRead() {
    // A file written in a single-byte code page is not valid UTF-8 and reads as Latin-1.
    const auto entry = FavoriteFile::Parse(QByteArray("\"Arena\",1,\"Zo\xeb\",#2024-03-05#\r\n"));
    QVERIFY(entry);
    QCOMPARE(entry->Player, QString::fromUtf8("Zoë"));
}

// Most of the rows are a valid line with one thing changed, so that a row fails for the reason in
// its name. A date without a time is no such reason: singleByteFilesAreRead has one accepted.
void TestFavorites::notFavoriteFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("a saved game") << QByteArray("Spider\r\n 5 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n");
    QTest::newRow("three values") << QByteArray("\"Arena\",1,\"Ann\"\r\n");
    QTest::newRow("five values") << QByteArray("\"Arena\",1,\"Ann\",#2024-03-05#,2\r\n");
    QTest::newRow("number not a number") << QByteArray("\"Arena\",\"12a\",\"Ann\",#2024-03-05#\r\n");
    QTest::newRow("date not a date") << QByteArray("\"Arena\",1,\"Ann\",#yesterday#\r\n");
    QTest::newRow("date not marked") << QByteArray("\"Arena\",1,\"Ann\",2024-03-05\r\n");
    QTest::newRow("quote not closed") << QByteArray("\"Arena,1,\"Ann\",#2024-03-05#\r\n");
    QTest::newRow("no game") << QByteArray("\"\",1,\"Ann\",#2024-03-05#\r\n");
    // The length is passed because the text holds a zero byte, at which QByteArray would otherwise
    // stop. The 28 bytes include the closing CR LF. Such a game name is refused, as the empty one
    // is.
    QTest::newRow("game of control characters")
        << QByteArray("\"\x01\x00\t\",1,\"Ann\",#2024-03-05#\r\n", 28);
    QTest::newRow("binary") << QByteArray("\x00\xff\x01,\x02", 5);
    // Apart from the 5000 letters of the player's name the line is well formed, so it is the
    // length alone that has it refused.
    QTest::newRow("far too long") << (QByteArray("\"Arena\",1,\"") + QByteArray(5000, 'a') +
                                      QByteArray("\",#2024-03-05#\r\n"));
}

void TestFavorites::notFavoriteFiles() {
    QFETCH(QByteArray, bytes);
    Fixture f;
    QString why;
    QVERIFY(!FavoriteFile::Parse(bytes, &why));
    // Only the opening is compared, because the rest of the reason depends on the row.
    QVERIFY(why.startsWith(QStringLiteral("It is not a favorite file: ")));
    Touch(f.At(QStringLiteral("odd")), bytes);
    // ReadFavorite has to refuse the same bytes when they come from a file in the folder.
    QVERIFY(!f.favorites.ReadFavorite(f.At(QStringLiteral("odd"))));
    // It is still listed, like any file in the folder.
    QCOMPARE(f.favorites.List().games.size(), 1);
}

void TestFavorites::menuFollowsTheFolder() {
    Fixture f;
    // Building from an empty folder must leave no entry and hide the separator.
    f.favorites.BuildFavoritesMenu();
    QVERIFY(f.menus.Children(QStringLiteral("mFavMain")).isEmpty());
    // The default is true, so this fails not only when the separator is shown but also when its
    // visibility was never set.
    QCOMPARE(f.menus.visible.value(QStringLiteral("mFav(3)"), true), false);

    // The first favorite brings the separator and its entry.
    f.favorites.AddFavorite(QString(), f.Arena());
    QCOMPARE(f.menus.visible.value(QStringLiteral("mFav(3)")), true);
    auto top = f.menus.Children(QStringLiteral("mFavMain"));
    QCOMPARE(top.size(), 1);
    QCOMPARE(top.first().caption, QStringLiteral("Arena - 10231"));
    // The key of an entry is the full path of its file, which keeps equal names in different
    // folders apart.
    QCOMPARE(top.first().key, f.At(QStringLiteral("Arena - 10231")));
    QCOMPARE(top.first().code, CodeValue(MenuItemCode::FavoriteGame));
    QCOMPARE(top.first().image, kGameImage);

    // Folders first (an empty one too), their favorites under them, then the root's.
    QVERIFY(f.favorites.CreateFolder(QStringLiteral("Tough")));
    QVERIFY(f.favorites.CreateFolder(QStringLiteral("Easy")));
    // The folders were made as Tough, Easy and these favorites are added as b, a, so the
    // alphabetical order checked below cannot come from the order of creation.
    f.favorites.AddFavorite(f.At(QStringLiteral("Tough/b")), f.Arena());
    f.favorites.AddFavorite(f.At(QStringLiteral("Tough/a")), f.Arena());
    // Fetched again because top is a copy and does not follow the rebuilt menu.
    top = f.menus.Children(QStringLiteral("mFavMain"));
    QCOMPARE(Captions(top),
             QStringList({QStringLiteral("Easy"), QStringLiteral("Tough"), QStringLiteral("Arena - 10231")}));
    QCOMPARE(top[1].key, f.At(QStringLiteral("Tough")));
    // A folder only opens its submenu, so its entry has no command code.
    QCOMPARE(top[1].code, CodeValue(MenuItemCode::None));
    QCOMPARE(top[1].image, kFolderImage);
    QVERIFY(f.menus.Children(QStringLiteral("Easy")).isEmpty());
    // A folder's entries hang under its key, which is the folder's full path.
    const auto tough = f.menus.Children(f.At(QStringLiteral("Tough")));
    QCOMPARE(Captions(tough), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(tough.first().code, CodeValue(MenuItemCode::FavoriteGame));

    // A folder going takes its entries along; nothing of an earlier build is left over.
    QVERIFY(f.favorites.Delete(f.At(QStringLiteral("Tough"))));
    // Items holds the entries of all levels in one list, so this also shows that "a" and "b" went
    // with their folder.
    QCOMPARE(Captions(f.menus.items), QStringList({QStringLiteral("Easy"), QStringLiteral("Arena - 10231")}));
    QVERIFY(f.favorites.Delete(f.At(QStringLiteral("Easy"))));
    QVERIFY(f.favorites.Delete(f.At(QStringLiteral("Arena - 10231"))));
    QVERIFY(f.menus.items.isEmpty());
    // With the last favorite gone the separator is hidden again.
    QCOMPARE(f.menus.visible.value(QStringLiteral("mFav(3)")), false);
}

void TestFavorites::addReplacesAndRefusesNothingSilently() {
    Fixture f;
    Touch(f.At(QStringLiteral("Arena - 10231")), "old");
    // Without a path the favorite goes to the root under its default name, replacing the old file
    // without a word.
    QCOMPARE(f.favorites.AddFavorite(QString(), f.Arena()), f.At(QStringLiteral("Arena - 10231")));
    // The file held "old" before, so a readable entry shows that its content was replaced and not
    // merely left in place.
    QCOMPARE(f.favorites.ReadFavorite(f.At(QStringLiteral("Arena - 10231")))->Player, QStringLiteral("Ann"));
    QVERIFY(f.prompts.asked.isEmpty());

    // A folder where the file would go cannot be replaced: the player is told, nothing changes.
    QVERIFY(QDir(f.root).mkdir(QStringLiteral("Arena - 5")));
    // Number 5 gives the default name "Arena - 5", which the folder made above already has.
    FavoriteEntry five = f.Arena();
    five.GameNo = GameNumber::FromNumber(5);
    // An empty path is how AddFavorite reports failure.
    QCOMPARE(f.favorites.AddFavorite(QString(), five), QString());
    QCOMPARE(f.prompts.Messages().size(), 1);
    QVERIFY(f.prompts.Messages().first().startsWith(QStringLiteral("Silkrow could not add the favorite")));
    QVERIFY(QFileInfo(f.At(QStringLiteral("Arena - 5"))).isDir());
}

// Walks one favorite through the changes that are allowed, checking disk and menu after most
// steps. The steps build on each other, so their order is fixed.
void TestFavorites::createMoveRenameDelete() {
    Fixture f;
    f.favorites.AddFavorite(QString(), f.Arena());
    const QString arena = f.At(QStringLiteral("Arena - 10231"));
    QVERIFY(f.favorites.CreateFolder(QStringLiteral("Keep")));
    QCOMPARE(f.menus.Children(QStringLiteral("mFavMain")).size(), 2);

    // The second argument is the folder to move to, not a new path; the file keeps its name.
    QVERIFY(f.favorites.MoveFavorite(arena, f.At(QStringLiteral("Keep"))));
    QCOMPARE(f.Files(QStringLiteral("Keep")), QStringList({QStringLiteral("Arena - 10231")}));
    QCOMPARE(Captions(f.menus.Children(f.At(QStringLiteral("Keep")))),
             QStringList({QStringLiteral("Arena - 10231")}));

    const QString moved = f.At(QStringLiteral("Keep/Arena - 10231"));
    // Rename takes a full path but a bare new name, so the file stays in its folder.
    QVERIFY(f.favorites.Rename(moved, QStringLiteral("Best")));
    QCOMPARE(f.Files(QStringLiteral("Keep")), QStringList({QStringLiteral("Best")}));
    // Only the file name changes. The game stored inside is still Arena, so a renamed favorite
    // opens the same game.
    QCOMPARE(f.favorites.ReadFavorite(f.At(QStringLiteral("Keep/Best")))->GameName, QStringLiteral("Arena"));
    QVERIFY(f.favorites.Rename(f.At(QStringLiteral("Keep")), QStringLiteral("Kept")));
    // The favorite inside came along with the renamed folder and follows it in the list of items.
    QCOMPARE(Captions(f.menus.items), QStringList({QStringLiteral("Kept"), QStringLiteral("Best")}));

    QVERIFY(f.favorites.MoveFavorite(f.At(QStringLiteral("Kept/Best")), f.root));
    QVERIFY(f.favorites.Delete(f.At(QStringLiteral("Kept"))));
    QCOMPARE(f.Files(), QStringList({QStringLiteral("Best")}));
    QCOMPARE(Captions(f.menus.items), QStringList({QStringLiteral("Best")}));
    // Nothing in the whole sequence may have caused a prompt, not even the deletions.
    QVERIFY(f.prompts.asked.isEmpty());
}

void TestFavorites::refusalsChangeNothing() {
    Fixture f;
    // Sets up the clashes used below: "Arena" both in the root and in Keep, and "Other" in Keep
    // only.
    f.favorites.AddFavorite(f.At(QStringLiteral("Arena")), f.Arena());
    QVERIFY(f.favorites.CreateFolder(QStringLiteral("Keep")));
    f.favorites.AddFavorite(f.At(QStringLiteral("Keep/Arena")), f.Arena());
    f.favorites.AddFavorite(f.At(QStringLiteral("Keep/Other")), f.Arena());
    // Both listings are taken before the first refusal and compared after the last one.
    const QStringList root = f.Files();
    const QStringList keep = f.Files(QStringLiteral("Keep"));

    // Expects a failed call with exactly one critical message, then clears the record so that the
    // next call is counted from zero. A check that fails leaves the lambda before the clearing, so
    // later calls then report a wrong count as well.
    const auto refused = [&f](bool done, const QString& message) {
        QVERIFY(!done);
        QCOMPARE(f.prompts.Messages().size(), 1);
        QCOMPARE(f.prompts.Messages().first(), message);
        QCOMPARE(f.prompts.asked.first().icon, PromptIcon::Critical);
        f.prompts.asked.clear();
    };
    // Moving to the folder that holds it, in any letter case.
    refused(f.favorites.MoveFavorite(f.At(QStringLiteral("Keep/Arena")), f.At(QStringLiteral("KEEP"))),
            QStringLiteral("Same Source and Destination Folders !"));
    refused(f.favorites.MoveFavorite(f.At(QStringLiteral("Keep/Arena")), f.At(QStringLiteral("Keep"))),
            QStringLiteral("Same Source and Destination Folders !"));
    refused(f.favorites.MoveFavorite(f.At(QStringLiteral("Keep/Arena")), f.root),
            QStringLiteral("Game Already Exists in the destination Folder."));
    // Keeping the old name, or taking a name of the other kind.
    refused(f.favorites.Rename(f.At(QStringLiteral("Keep/Other")), QStringLiteral("Other")),
            QStringLiteral("Game already exists"));
    refused(f.favorites.Rename(f.At(QStringLiteral("Keep")), QStringLiteral("Keep")),
            QStringLiteral("Folder already exists"));
    // "arena" runs into the file "Arena", and the message spells the name as it is on disk, not as
    // it was typed.
    refused(f.favorites.Rename(f.At(QStringLiteral("Keep")), QStringLiteral("arena")),
            QStringLiteral("A game named \"Arena\" is already there, so no folder can take that name."));
    refused(f.favorites.CreateFolder(QStringLiteral("Arena")),
            QStringLiteral("A game named \"Arena\" is already there, so no folder can take that name."));
    refused(f.favorites.Rename(f.At(QStringLiteral("Keep/Other")), QStringLiteral("..")),
            QStringLiteral("Name should not end with a dot or a blank."));
    // The root itself and whatever lies outside the folder are out of reach.
    refused(f.favorites.Delete(f.root),
            QStringLiteral("\"Favorites\" is no longer in the favorites folder."));
    // This path lies in the same home but beside the favorites folder. The message gives only the
    // last part of the path.
    refused(f.favorites.Delete(f.Path(QStringLiteral("settings"))),
            QStringLiteral("\"settings\" is no longer in the favorites folder."));
    QCOMPARE(f.Files(), root);
    QCOMPARE(f.Files(QStringLiteral("Keep")), keep);
}

// Supplies main with an application object that needs no display. The moc file is included after
// it because the class with Q_OBJECT is defined in a .cpp.
QTEST_GUILESS_MAIN(TestFavorites)
#include "tst_favorites.moc"
