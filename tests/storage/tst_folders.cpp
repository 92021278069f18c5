/*
 * Checks where the program keeps its files and when folders and default files come into being.
 * DataFolders works on a temporary home, and the tests compare the tree below it, byte for byte
 * where a file is written, so leftovers and needless folders show up too. Folders are made when
 * their getter is called. Failures are provoked with a size limit on files or with a plain file
 * placed where a folder should go, and the recorded prompts show how often the player is told.
 */
#include "FakePictureLibrary.h"
#include "FileSizeLimit.h"
#include "StorageFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTest>
#include <functional>

namespace {

// Gives paths relative to the root, at all depths and sorted, because the iterator promises no
// order. Hidden entries are included so that a temporary file with a leading dot would be noticed.
// An empty folder gives an empty list.
QStringList Tree(const QString& root) {
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        entries.append(QDir(root).relativeFilePath(it.next()));
    }
    entries.sort();
    return entries;
}

// A file that cannot be opened gives the same empty result as an empty file, so it is compared
// only with texts that are not empty.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using Getter = std::function<QString(DataFolders&)>;

} // namespace

class TestFolders : public QObject {
    Q_OBJECT
private slots:
    void gettersCreateWhatIsMissing_data();
    void gettersCreateWhatIsMissing();
    void unfinishedGameFileIsNotCreated();
    void defaultSchemeFile();
    void defaultCustomPicture();
    void aFailedFileWriteLeavesNothingBehind();
    void saveInitDir();
    void aFolderThatCannotBeMadeIsToldOnce();
    void silkrowHomeHoldsEverything();
};

// The paths are relative to the home and fall into two trees, one under AppData and one under
// Documents. GamesFolder and SavedFolder share a folder.
void TestFolders::gettersCreateWhatIsMissing_data() {
    // Getter wraps a pointer to a member function and takes the object as its argument, so one
    // test body can serve all the rows.
    QTest::addColumn<Getter>("getter");
    QTest::addColumn<QString>("path");
    const QString app = QStringLiteral("AppData/Kav Technologies/Silkrow 5.0");
    const QString games = QStringLiteral("Documents/My Games/Silkrow 5.0");
    QTest::newRow("AppDir") << Getter(&DataFolders::AppDir) << app;
    QTest::newRow("FavFolder") << Getter(&DataFolders::FavFolder) << app + QStringLiteral("/Favorites");
    QTest::newRow("SchemeFolder") << Getter(&DataFolders::SchemeFolder)
                                  << app + QStringLiteral("/Color Schemes");
    QTest::newRow("PendingFolder") << Getter(&DataFolders::PendingFolder)
                                   << app + QStringLiteral("/Pending List");
    QTest::newRow("GamesFolder") << Getter(&DataFolders::GamesFolder) << games;
    QTest::newRow("SavedFolder") << Getter(&DataFolders::SavedFolder) << games;
    QTest::newRow("AutoSaveFolder") << Getter(&DataFolders::AutoSaveFolder)
                                    << games + QStringLiteral("/AutoSave Files");
}

void TestFolders::gettersCreateWhatIsMissing() {
    QFETCH(Getter, getter);
    QFETCH(QString, path);
    StorageFixture f;
    QCOMPARE(getter(*f.dataFolders), f.Path(path));
    QVERIFY(QFileInfo(f.Path(path)).isDir());
    // Only that folder and the levels above it.
    QStringList expected;
    // Cuts off the last part on each pass. "Documents/My Games/Silkrow 5.0" gives itself, then
    // "Documents/My Games", then "Documents", and the loop ends when nothing is left.
    for (QString level = path; !level.isEmpty(); level = level.section(QLatin1Char('/'), 0, -2)) {
        expected.prepend(level);
    }
    expected.sort();
    QCOMPARE(Tree(f.home.path()), expected);

    // Only the deepest folder is removed. The second call has to make it again, so a getter may
    // not rely on having created it before.
    QDir(f.Path(path)).removeRecursively();
    QCOMPARE(getter(*f.dataFolders), f.Path(path));
    QCOMPARE(Tree(f.home.path()), expected);
    QVERIFY(f.prompts.asked.isEmpty());
}

void TestFolders::unfinishedGameFileIsNotCreated() {
    StorageFixture f;
    // Asking for this path must not create the file.
    QCOMPARE(f.dataFolders->UnFinFile(),
             f.Path(QStringLiteral("AppData/Kav Technologies/Silkrow 5.0/Unfin.qx0")));
    QCOMPARE(Tree(f.Path(QStringLiteral("AppData/Kav Technologies/Silkrow 5.0"))), QStringList());
}

void TestFolders::defaultSchemeFile() {
    StorageFixture f;
    // This call only names the file; writing it is left to CreateDefaultSchemeFile.
    const QString path = f.dataFolders->DefaultSchemeFile();
    QCOMPARE(path, f.Path(QStringLiteral(
                       "AppData/Kav Technologies/Silkrow 5.0/Color Schemes/Default Color Scheme")));
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(f.dataFolders->CreateDefaultSchemeFile());
    // The second call finds the file already there, and that counts as success.
    QVERIFY(f.dataFolders->CreateDefaultSchemeFile());
    QCOMPARE(FileBytes(path), QByteArray(" 0  128  0  128  0  0 \r\n"));

    // A scheme the player has changed is left as it is.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(" 1  2  3  4  5  6 \r\n");
    // Closed here so that the new bytes are on disk before the next call looks at the file.
    file.close();
    QVERIFY(f.dataFolders->CreateDefaultSchemeFile());
    QCOMPARE(FileBytes(path), QByteArray(" 1  2  3  4  5  6 \r\n"));
    // Nothing else may be left beside the file, such as a temporary one used in writing.
    QCOMPARE(Tree(QFileInfo(path).absolutePath()), QStringList{QStringLiteral("Default Color Scheme")});
}

void TestFolders::defaultCustomPicture() {
    StorageFixture f;
    const QString path = f.Path(QStringLiteral("Documents/My Games/Silkrow 5.0/CustomImage.bmp"));
    // Without the picture library there is nothing to write.
    QCOMPARE(f.dataFolders->DefaultCustImageFile(), path);
    QVERIFY(!QFileInfo::exists(path));

    FakePictureLibrary library;
    f.dataFolders->SetPictureLibrary(&library);
    QCOMPARE(f.dataFolders->DefaultCustImageFile(), path);
    const QImage written(path, "BMP");
    QCOMPARE(written.size(), QSize(4, 3));
    QCOMPARE(written.pixelColor(2, 1), QColor(0, 128, 0));

    // An existing picture is kept.
    library.picture.fill(Qt::red);
    f.dataFolders->DefaultCustImageFile();
    // The library's picture is red by now, so a green pixel shows that the file was not written
    // again.
    QCOMPARE(QImage(path, "BMP").pixelColor(2, 1), QColor(0, 128, 0));
    QCOMPARE(Tree(QFileInfo(path).absolutePath()), QStringList{QStringLiteral("CustomImage.bmp")});
}

void TestFolders::aFailedFileWriteLeavesNothingBehind() {
#ifdef Q_OS_UNIX
    StorageFixture f;
    FakePictureLibrary library;
    f.dataFolders->SetPictureLibrary(&library);
    // Both folders are made before the limit applies, so that what fails below is the writing of
    // the files and not the making of their folders.
    const QString schemes = f.dataFolders->SchemeFolder();
    const QString games = f.dataFolders->GamesFolder();
    {
        // The limit holds until the end of this block, so the files can be written again after it.
        FileSizeLimit full;
        QVERIFY(!f.dataFolders->CreateDefaultSchemeFile());
        f.dataFolders->DefaultCustImageFile();
    }
    QCOMPARE(Tree(schemes), QStringList());
    QCOMPARE(Tree(games), QStringList());
    // Two writes failed but only the scheme file is reported; the picture fails without a message.
    QCOMPARE(f.prompts.Messages().size(), 1);
    QVERIFY2(
        f.prompts.Messages().first().contains(QStringLiteral("Default Color Scheme\" could not be written")),
        qPrintable(f.prompts.Messages().first()));

    // With room again both are written whole.
    QVERIFY(f.dataFolders->CreateDefaultSchemeFile());
    QCOMPARE(FileBytes(f.dataFolders->DefaultSchemeFile()), QByteArray(" 0  128  0  128  0  0 \r\n"));
    QCOMPARE(QImage(f.dataFolders->DefaultCustImageFile(), "BMP").size(), QSize(4, 3));
#else
    QSKIP("needs a per-process file size limit");
#endif
}

void TestFolders::saveInitDir() {
    StorageFixture f;
    const QString saved = f.Path(QStringLiteral("Documents/My Games/Silkrow 5.0"));
    QCOMPARE(f.dataFolders->GetSaveInitDir(), saved);

    const QString mine = f.Path(QStringLiteral("Mine"));
    // The folder has to exist, since GetSaveInitDir gives up a stored folder that is missing.
    QVERIFY(QDir().mkpath(mine));
    QVERIFY(f.dataFolders->SetSaveInitDir(mine));
    QCOMPARE(f.dataFolders->GetSaveInitDir(), mine);

    // A folder that has gone is replaced by the saved-games folder, in the settings too.
    QVERIFY(QDir(mine).removeRecursively());
    QCOMPARE(f.dataFolders->GetSaveInitDir(), saved);
    // Reads the setting itself, with an empty default, so the replacement must really have been
    // stored and not just returned.
    QCOMPARE(f.settings->GetSettingText(QStringLiteral("General"), QStringLiteral("SaveInitDir"), QString()),
             saved);
}

void TestFolders::aFolderThatCannotBeMadeIsToldOnce() {
    StorageFixture f;
    QVERIFY(QDir().mkpath(f.Path(QStringLiteral("Documents"))));
    // A plain file with the name of a needed folder stops the folder from being made, whatever
    // rights the user has.
    QFile blocker(f.Path(QStringLiteral("Documents/My Games")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // The path is returned although the folder could not be made, so a caller cannot take it as
    // proof that the folder exists.
    QCOMPARE(f.dataFolders->GamesFolder(), f.Path(QStringLiteral("Documents/My Games/Silkrow 5.0")));
    // This needs the same blocked folder. The count below stays at one, so the obstacle is not
    // reported a second time.
    f.dataFolders->AutoSaveFolder();
    QCOMPARE(f.prompts.Messages().size(), 1);
    QVERIFY2(f.prompts.Messages().first().contains(QStringLiteral("My Games\" is in the way")),
             qPrintable(f.prompts.Messages().first()));

    // The scheme file cannot be written where its folder cannot be: reported, nothing claimed.
    QVERIFY(QDir().mkpath(f.Path(QStringLiteral("AppData/Kav Technologies/Silkrow 5.0"))));
    QFile schemes(f.Path(QStringLiteral("AppData/Kav Technologies/Silkrow 5.0/Color Schemes")));
    QVERIFY(schemes.open(QIODevice::WriteOnly));
    schemes.close();
    QVERIFY(!f.dataFolders->CreateDefaultSchemeFile());
    // The repeated call fails again but adds no message: the two in total are one for the blocked
    // games folder and one for the scheme file.
    QVERIFY(!f.dataFolders->CreateDefaultSchemeFile());
    QCOMPARE(f.prompts.Messages().size(), 2);
    QVERIFY(f.prompts.Messages().last().startsWith(QStringLiteral("Silkrow could not save a file: ")));
}

void TestFolders::silkrowHomeHoldsEverything() {
    QTemporaryDir home;
    qputenv("SILKROW_HOME", home.path().toLocal8Bit());
    const SpecialFolders folders = SpecialFolders::FromEnvironment();
    // Unset before the first comparison, because a failing QCOMPARE leaves the test and would let
    // the variable reach later code.
    qunsetenv("SILKROW_HOME");
    QCOMPARE(folders.appData, home.filePath(QStringLiteral("AppData")));
    QCOMPARE(folders.documents, home.filePath(QStringLiteral("Documents")));
    QCOMPARE(folders.config, home.filePath(QStringLiteral("Config")));

    // Without the variable the folders must no longer lie in the temporary home.
    const SpecialFolders user = SpecialFolders::FromEnvironment();
    QVERIFY(!user.appData.startsWith(home.path()));
    QVERIFY(!user.documents.isEmpty());
}

QTEST_GUILESS_MAIN(TestFolders)
#include "tst_folders.moc"
