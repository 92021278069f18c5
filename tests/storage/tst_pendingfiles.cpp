/*
 * Checks how pending games are named, listed and shown in a menu, using real files in a folder
 * supplied by the storage fixture. The tests write saves through SavedGameFile, then compare what
 * NextPendingFile, ListPendingFiles and PendingMenus make of that folder. Menu output goes to a
 * recorder, which has to be attached before a menu is built. Files added or removed later show up
 * in the recorded menu only after another build.
 */
#include "RecordingMenuIcons.h"
#include "StorageFixture.h"
#include "storage/MenuItemCodes.h"
#include "storage/PendingFiles.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

constexpr int kGameImage = 2;

struct Fixture : StorageFixture {
    // Declared before `pending`, so it is destroyed after it and the pointer passed to SetMenus
    // outlives its user.
    RecordingMenuIcons menus{{QStringLiteral("mPendMain"), QStringLiteral("mPend(3)")}};
    PendingMenus pending{data, *dataFolders};
    QString folder;

    Fixture() {
        pending.SetMenus(&menus, kGameImage);
        // Asking PendingMenus for the folder makes the test files land where Entries and
        // BuildPendingMenu look.
        folder = pending.Folder();
    }
    QString At(const QString& name) const { return QDir(folder).filePath(name); }

    // A pending game as the session writes it: `goal` of Spider's 104 cards on the foundations.
    QString Write(const QString& name, int16_t percentage, int32_t seconds = 65) {
        SavedHeader header;
        header.GameName = QStringLiteral("Spider");
        header.GameNo = GameNumber::FromNumber(77);
        header.Time = seconds;
        header.Moves = 12;
        header.Score = -9;
        header.Percentage = percentage;
        const QString path = At(name);
        // QVERIFY leaves with a bare return, which a function returning QString can't contain,
        // hence the void lambda. A failed write is recorded, but Write still returns the path.
        [&] {
            QVERIFY(SavedGameFile::Write(path, header, {}));
        }();
        return path;
    }
};

QStringList Captions(const QList<RecordingMenuIcons::Item>& items) {
    QStringList captions;
    for (const auto& item : items) {
        captions << item.caption;
    }
    return captions;
}

} // namespace

class TestPendingFiles : public QObject {
    Q_OBJECT
private slots:
    void suffixSequence();
    void everyFileOfTheFolderIsListed();
    void menuShowsProgressAndMarksTheGameInPlay();
};

void TestPendingFiles::suffixSequence() {
    Fixture f;
    const auto next = [&f] {
        return NextPendingFile(f.folder, QStringLiteral("Spider"), QStringLiteral("77"), f.data.IncExt());
    };
    QCOMPARE(next(), f.At(QStringLiteral("Spider-77.qx0")));
    f.Write(QStringLiteral("Spider-77.qx0"), 0);
    QCOMPARE(next(), f.At(QStringLiteral("Spider-77-1.qx0")));
    f.Write(QStringLiteral("Spider-77-1.qx0"), 0);
    f.Write(QStringLiteral("Spider-77-3.qx0"), 0);
    // With 1 and 3 taken the answer is 2, not 4: the lowest free suffix is used, not the highest
    // plus one.
    QCOMPARE(next(), f.At(QStringLiteral("Spider-77-2.qx0")));
    // The first free name wins, also when the plain one comes free again.
    QVERIFY(QFile::remove(f.At(QStringLiteral("Spider-77.qx0"))));
    QCOMPARE(next(), f.At(QStringLiteral("Spider-77.qx0")));
    // Another number of the same game is a name of its own.
    QCOMPARE(NextPendingFile(f.folder, QStringLiteral("Spider"), QStringLiteral("7"), f.data.IncExt()),
             f.At(QStringLiteral("Spider-7.qx0")));
}

void TestPendingFiles::everyFileOfTheFolderIsListed() {
    Fixture f;
    f.Write(QStringLiteral("b.qx0"), 10);
    f.Write(QStringLiteral("A.txt"), 20);
    QFile junk(f.At(QStringLiteral("c")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a game");
    // Closing flushes the text to disk before Entries reads the file.
    junk.close();
    // The game being played waits in a subfolder, which is not part of the list.
    QVERIFY(QDir(f.folder).mkpath(QStringLiteral("In Play")));
    // This is a valid save, so its absence below is due to the subfolder and not to its content.
    f.Write(QStringLiteral("In Play/d.qx0"), 30);

    QCOMPARE(ListPendingFiles(f.folder),
             QStringList(
                 {f.At(QStringLiteral("A.txt")), f.At(QStringLiteral("b.qx0")), f.At(QStringLiteral("c"))}));
    const QList<PendingEntry> entries = f.pending.Entries();
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries[0].displayName, QStringLiteral("A"));
    QCOMPARE(entries[0].ListCaption(), QStringLiteral("A (20%)"));
    // 65 is the default of Write, so the header really came back from the file.
    QCOMPARE(entries[0].header->Time, 65);
    QCOMPARE(entries[2].displayName, QStringLiteral("c"));
    QVERIFY(!entries[2].Readable());
    QCOMPARE(entries[2].ListCaption(), QStringLiteral("c (unreadable)"));
}

void TestPendingFiles::menuShowsProgressAndMarksTheGameInPlay() {
    Fixture f;
    f.pending.BuildPendingMenu();
    QVERIFY(f.menus.items.isEmpty());
    // The fallback is true, so this passes only if the build explicitly recorded the item as
    // hidden.
    QCOMPARE(f.menus.visible.value(QStringLiteral("mPend(3)"), true), false);

    const QString first = f.Write(QStringLiteral("Spider-77.qx0"), 12);
    f.Write(QStringLiteral("Spider-77-1.qx0"), 100);
    f.Write(QStringLiteral("broken.qx0"), 0);
    // Cutting a valid save to 5 bytes makes it unreadable while it stays in the folder.
    QFile::resize(f.At(QStringLiteral("broken.qx0")), 5);
    f.pending.BuildPendingMenu();
    QCOMPARE(f.menus.visible.value(QStringLiteral("mPend(3)")), true);
    const auto entries = f.menus.Children(QStringLiteral("mPendMain"));
    // The order ignores case, as "broken" precedes "Spider", and fits full file names: in
    // "Spider-77-1.qx0" the "-" sorts before the "." of "Spider-77.qx0".
    QCOMPARE(Captions(entries), QStringList({QStringLiteral("broken (unreadable)"),
                                             QStringLiteral("Spider-77-1 (100% Completed)"),
                                             QStringLiteral("Spider-77 (12% Completed)")}));
    // The key is the full path, the same value MarkNowPlaying takes to find the entry.
    QCOMPARE(entries[2].key, first);
    QCOMPARE(entries[2].code, CodeValue(MenuItemCode::PendingGame));
    QCOMPARE(entries[2].image, kGameImage);
    QVERIFY(entries[2].enabled);
    // A file that is no saved game is there to see, not to choose.
    QCOMPARE(entries[0].code, CodeValue(MenuItemCode::None));
    QVERIFY(!entries[0].enabled);

    f.pending.MarkNowPlaying(first);
    // Marking changes the recorded item without a rebuild, so the children are fetched again.
    const auto marked = f.menus.Children(QStringLiteral("mPendMain"))[2];
    QCOMPARE(marked.caption, QStringLiteral("Spider-77 (12% Completed) - (Now Playing)"));
    QVERIFY(!marked.enabled);

    // Every build starts afresh: the entries of the last one go, whatever became of their files.
    QVERIFY(QFile::remove(first));
    f.pending.BuildPendingMenu();
    // Compares all recorded items, not just one menu's children, so a leftover anywhere would
    // fail.
    QCOMPARE(Captions(f.menus.items), QStringList({QStringLiteral("broken (unreadable)"),
                                                   QStringLiteral("Spider-77-1 (100% Completed)")}));
}

QTEST_GUILESS_MAIN(TestPendingFiles)
#include "tst_pendingfiles.moc"
