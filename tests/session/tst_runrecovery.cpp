#include "StorageFixture.h"
#include "session/RunRecovery.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// A file with the given contents, last changed `age` seconds before `now`.
void Leave(const QString& path, const QDateTime& now, int age) {
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Spider\r\n 1 \r\n");
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(now.addSecs(-age), QFileDevice::FileModificationTime));
}

} // namespace

// What one run leaves for the next: the remains of writes cut off by a crash or a kill, and the
// messages of a close that could not wait.
class TestRunRecovery : public QObject {
    Q_OBJECT
private slots:
    void interruptedWritesAreRemoved();
    void closeNotesWaitForTheNextStart();
};

void TestRunRecovery::interruptedWritesAreRemoved() {
    StorageFixture f;
    const QDateTime now(QDate(2024, 6, 1), QTime(12, 0));
    const QString app = f.dataFolders->AppDir();
    const QString pending = f.dataFolders->PendingFolder();
    const QString autoSaves = f.dataFolders->AutoSaveFolder();
    const QString saved = f.dataFolders->SavedFolder();
    const QString config = QFileInfo(f.SettingsFile()).absolutePath();
    const QStringList gone = {
        app + QStringLiteral("/Unfin.qx0.Ab12Cd"),
        pending + QStringLiteral("/Spider-12.qx0.a1B2c3"),
        autoSaves + QStringLiteral("/Spider-12.QX1.zzzzzz"),
        saved + QStringLiteral("/My game.qx0.000000"),
        config + QStringLiteral("/Silkrow 5.0.ini.Qw3rty"),
        config + QStringLiteral("/Silkrow 5.0.ini.lock"),
        config + QStringLiteral("/Silkrow 5.0.ini.bak.x1Y2z3"),
    };
    const QStringList kept = {
        app + QStringLiteral("/Unfin.qx0"),             // the file itself
        app + QStringLiteral("/Unfin.qx0.Xy34Zw"),      // a write that may still be going on
        pending + QStringLiteral("/Spider-13.qx0.old"), // not what a write leaves
        pending + QStringLiteral("/Later.abcdef"),      // a pending game under any name
        saved + QStringLiteral("/Photo.jpg.abcdef"),    // not one of the program's files
        config + QStringLiteral("/Silkrow 5.0.ini"),
        app + QStringLiteral("/Favorites/Spider - 1.aBcDeF"), // subfolders are not searched
    };
    for (const QString& path : gone) {
        Leave(path, now, 61);
    }
    for (const QString& path : kept) {
        Leave(path, now, path.endsWith(QLatin1String("Xy34Zw")) ? 59 : 3600);
    }

    QStringList removed = RemoveInterruptedWrites(*f.dataFolders, f.SettingsFile(), now);
    removed.sort();
    QStringList expected = gone;
    expected.sort();
    QCOMPARE(removed, expected);
    for (const QString& path : kept) {
        QVERIFY2(QFile::exists(path), qPrintable(path));
    }
    // A minute later the write that was under way is over, and what it left goes too.
    QCOMPARE(RemoveInterruptedWrites(*f.dataFolders, f.SettingsFile(), now.addSecs(2)),
             QStringList{app + QStringLiteral("/Unfin.qx0.Xy34Zw")});
}

void TestRunRecovery::closeNotesWaitForTheNextStart() {
    StorageFixture f;
    QCOMPARE(TakeCloseNotes(*f.dataFolders), QString());
    QVERIFY(KeepCloseNotes(*f.dataFolders, {}));
    QVERIFY(!QFile::exists(CloseNotesFile(*f.dataFolders)));

    QVERIFY(KeepCloseNotes(*f.dataFolders, {QStringLiteral("First."), QStringLiteral("Second.")}));
    QVERIFY(KeepCloseNotes(*f.dataFolders, {QStringLiteral("Third.")}));
    QCOMPARE(TakeCloseNotes(*f.dataFolders),
             QStringLiteral("When Silkrow was last closed, it could not wait to tell you this:\n\nFirst.\n\n"
                            "Second.\n\nThird."));
    QVERIFY(!QFile::exists(CloseNotesFile(*f.dataFolders)));
    QCOMPARE(TakeCloseNotes(*f.dataFolders), QString());

    // Nowhere to keep them: they go to the standard error stream, and the caller hears so.
    QVERIFY(QDir().mkpath(CloseNotesFile(*f.dataFolders)));
    QVERIFY(!KeepCloseNotes(*f.dataFolders, {QStringLiteral("Lost.")}));
    QCOMPARE(TakeCloseNotes(*f.dataFolders), QString());
}

QTEST_GUILESS_MAIN(TestRunRecovery)
#include "tst_runrecovery.moc"
