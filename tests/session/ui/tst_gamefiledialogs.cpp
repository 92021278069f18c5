/*
 * Checks opening, saving, listing and folder picking for game files without showing a real dialog.
 * Each test queues its replies in f.prompts, paths for the file dialogs and answers for the
 * questions, before it calls the function. The scripted prompts use them up in order and record
 * each request. The tests then compare that record, the messages, the files on disk, the recent
 * lists and the game on f.play.
 */
#include "SessionWindowsFixture.h"
#include "engine/SavedGame.h"
#include "session/ui/GameFileDialogs.h"

#include <QTest>

class TestGameFileDialogs : public QObject {
    Q_OBJECT
private slots:
    void openPlaysTheChosenFile();
    void openIgnoresACancelAndAMissingFile();
    void openRefusesAFileThatIsNoGame();
    void saveWritesTheGameOnTheTable();
    void saveCases_data();
    void saveCases();
    void anExtendedNameIsReplacedOnlyWhenTheAnswerIsYes();
    void listSavedGames();
    void pickFolder();
};

// Saves Spider with one row dealt, then puts Arena on the table, so that opening the file has to
// bring back a different game.
void TestGameFileDialogs::openPlaysTheChosenFile() {
    SessionWindowsFixture f;
    QVERIFY(QDir().mkpath(f.Path(QStringLiteral("Kept"))));
    const QString file = f.Path(QStringLiteral("Kept/Spider-5.qx0"));
    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(5));
    f.DealRow();
    QVERIFY(f.play.SaveGame(file));
    f.play.Play(QStringLiteral("Arena"), SessionFixture::Number(1));
    // Read before the call, because a successful open moves the start folder to that of the file,
    // as checked further down.
    const QString startFolder = f.dataFolders->GetSaveInitDir();

    f.prompts.paths = {file};
    QVERIFY(OpenGameDialog(f.context));
    const ScriptedPrompts::Asked& asked = f.prompts.asked.constFirst();
    QCOMPARE(asked.kind, ScriptedPrompts::Kind::OpenFile);
    QCOMPARE(asked.file.filter,
             QStringLiteral("Silkrow 5.0 InComplete Game (*.qx0)|*.qx0|Silkrow 5.0 Finished Game "
                            "(*.qx1)|*.qx1"));
    QCOMPARE(asked.file.startFolder, startFolder);
    QVERIFY(asked.file.fileName.isEmpty());

    QCOMPARE(f.play.GameName(), QStringLiteral("Spider"));
    QCOMPARE(f.play.Game_LoadingType(), LoadType::Incomplete);
    // The row dealt before saving counts as ten moves, which shows that the moves came back and
    // not just a fresh deal of number 5.
    QCOMPARE(f.play.Moves(), int16_t(10));
    QCOMPARE(f.dataFolders->GetSaveInitDir(), f.Path(QStringLiteral("Kept")));
    // The newest entry is read at index 1, not 0.
    QCOMPARE(f.recent->GetRecent(RecentList::Opened).value(1), file);
    // The games it replaced were ended as usual: Spider by Arena, Arena by the opened file.
    QCOMPARE(f.Records(), 2);
}

// The two replies serve the two calls in turn: an empty path is a cancel, and the second names a
// file that does not exist. Both end without a message and leave Arena in play.
void TestGameFileDialogs::openIgnoresACancelAndAMissingFile() {
    SessionWindowsFixture f;
    f.play.Play(QStringLiteral("Arena"), SessionFixture::Number(1));
    f.prompts.paths = {QString(), f.Path(QStringLiteral("nowhere.qx0"))};
    QVERIFY(!OpenGameDialog(f.context));
    QVERIFY(!OpenGameDialog(f.context));
    QCOMPARE(f.play.GameName(), QStringLiteral("Arena"));
    QCOMPARE(f.play.Game_Status(), GameStatus::Playing);
    QCOMPARE(f.recent->GetRecentCount(RecentList::Opened), int16_t(0));
    QVERIFY(f.prompts.Messages().isEmpty());
}

// This file exists but is refused, and unlike a missing one it brings a message. Arena must still
// be playing, so the current game may be ended only after the file has proved readable.
void TestGameFileDialogs::openRefusesAFileThatIsNoGame() {
    SessionWindowsFixture f;
    f.play.Play(QStringLiteral("Arena"), SessionFixture::Number(1));
    f.prompts.paths = {f.DataFile(QStringLiteral("unknown-game.qx0"))};
    QVERIFY(!OpenGameDialog(f.context));
    QCOMPARE(f.prompts.Messages().size(), 1);
    QCOMPARE(f.play.GameName(), QStringLiteral("Arena"));
    QCOMPARE(f.play.Game_Status(), GameStatus::Playing);
    QCOMPARE(f.recent->GetRecentCount(RecentList::Opened), int16_t(0));
}

// Checks the request made to the dialog, then the effects of the save, and last that the file
// restores the table.
void TestGameFileDialogs::saveWritesTheGameOnTheTable() {
    SessionWindowsFixture f;
    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(77));
    f.DealRow();
    const auto position = f.Position();
    QVERIFY(QDir().mkpath(f.Path(QStringLiteral("Kept"))));
    const QString file = f.Path(QStringLiteral("Kept/mine.qx0"));
    const QString startFolder = f.dataFolders->GetSaveInitDir();
    f.prompts.paths = {file};
    QVERIFY(SaveGameDialog(f.context, f.data.IncExt()));

    const FileDialogRequest& request = f.prompts.asked.constFirst().file;
    QCOMPARE(f.prompts.asked.constFirst().kind, ScriptedPrompts::Kind::SaveFile);
    QCOMPARE(request.filter, QStringLiteral(" InComplete Game (*.qx0)|*.qx0"));
    QCOMPARE(request.defaultExtension, QStringLiteral(".qx0"));
    // The suggested name is built from game, number and extension.
    QCOMPARE(request.fileName, QStringLiteral("Spider-77.qx0"));
    QCOMPARE(request.startFolder, startFolder);
    QVERIFY(request.confirmOverwrite);

    QCOMPARE(f.dataFolders->GetSaveInitDir(), f.Path(QStringLiteral("Kept")));
    QCOMPARE(f.recent->GetRecent(RecentList::Saved).value(1), file);
    // The game goes on, and the file brings it back to where it was.
    QCOMPARE(f.play.Game_Status(), GameStatus::Playing);
    // Empties the table first, so that the position compared below can come only from the file.
    f.play.ClearArea();
    QVERIFY(f.play.PlayFile(file, false));
    QCOMPARE(f.Position(), position);
}

// The extension is added unless the name already ends in it, whatever the case: "plain" becomes
// "plain.qx0" and "notes.txt" becomes "notes.txt.qx0", while "LOUD.QX0" stays. Cancelling is
// silent; the two failures each bring one message.
void TestGameFileDialogs::saveCases_data() {
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("chosen");  // relative to the home; empty = cancelled
    QTest::addColumn<QString>("written"); // the file expected, or empty for none
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("told"); // a part of the one message expected, or empty for none
    const QString incomplete = QStringLiteral(" InComplete Game (*.qx0)|*.qx0");
    QTest::newRow("finished kind") << QStringLiteral(".qx1") << QStringLiteral("a.qx1")
                                   << QStringLiteral("a.qx1")
                                   << QStringLiteral(" Finished Game (*.qx1)|*.qx1") << QString();
    QTest::newRow("typed without extension") << QStringLiteral(".qx0") << QStringLiteral("plain")
                                             << QStringLiteral("plain.qx0") << incomplete << QString();
    QTest::newRow("another extension") << QStringLiteral(".qx0") << QStringLiteral("notes.txt")
                                       << QStringLiteral("notes.txt.qx0") << incomplete << QString();
    QTest::newRow("extension in capitals") << QStringLiteral(".qx0") << QStringLiteral("LOUD.QX0")
                                           << QStringLiteral("LOUD.QX0") << incomplete << QString();
    QTest::newRow("cancelled") << QStringLiteral(".qx0") << QString() << QString() << incomplete << QString();
    QTest::newRow("folder missing") << QStringLiteral(".qx0") << QStringLiteral("Gone/a.qx0") << QString()
                                    << incomplete << QStringLiteral("does not exist");
    QTest::newRow("a folder's name") << QStringLiteral(".qx0") << QStringLiteral("Taken.qx0") << QString()
                                     << incomplete << QStringLiteral("A folder of that name is there.");
}

void TestGameFileDialogs::saveCases() {
    QFETCH(QString, ext);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(QString, filter);
    QFETCH(QString, told);
    SessionWindowsFixture f;
    // Made for each row, though only the last one chooses this name.
    QVERIFY(QDir().mkpath(f.Path(QStringLiteral("Taken.qx0"))));
    f.play.Play(QStringLiteral("Scorpion"), SessionFixture::Number(2));
    // A cancel has to be an empty string. Passing the empty name through f.Path() would give a
    // path instead.
    f.prompts.paths = {chosen.isEmpty() ? QString() : f.Path(chosen)};
    // The dialog returns true exactly when a file is expected.
    QCOMPARE(SaveGameDialog(f.context, ext), !written.isEmpty());
    const QStringList said = f.prompts.Messages();
    QCOMPARE(said.size(), told.isEmpty() ? 0 : 1);
    if (!told.isEmpty()) {
        QVERIFY2(said.first().contains(told), qPrintable(said.first()));
    }
    QCOMPARE(f.play.Game_Status(), GameStatus::Playing);
    QCOMPARE(f.prompts.asked.constFirst().file.filter, filter);
    QCOMPARE(f.prompts.asked.constFirst().file.fileName, QStringLiteral("Scorpion-2") + ext);
    if (!written.isEmpty()) {
        // Reading the file back proves that a proper game was written, not merely that the name
        // exists.
        QVERIFY(SavedGameFile::Read(f.Path(written), f.data));
        QCOMPARE(f.recent->GetRecent(RecentList::Saved).value(1), f.Path(written));
    } else {
        QCOMPARE(f.recent->GetRecentCount(RecentList::Saved), int16_t(0));
        // Saving into a missing folder must fail without creating it.
        QVERIFY(!QFileInfo::exists(f.Path(QStringLiteral("Gone"))));
    }
}

// "notes.txt" is saved as "notes.txt.qx0"; the dialog asked about the first name only.
void TestGameFileDialogs::anExtendedNameIsReplacedOnlyWhenTheAnswerIsYes() {
    SessionWindowsFixture f;
    const QString made = f.Path(QStringLiteral("notes.txt.qx0"));
    QFile old(made);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("kept");
    // Closed so that the four bytes are on disk before the save looks at the file.
    old.close();
    f.play.Play(QStringLiteral("Scorpion"), SessionFixture::Number(2));
    // One path for each of the two calls below; the answers are used up in the same order, No
    // first.
    f.prompts.paths = {f.Path(QStringLiteral("notes.txt")), f.Path(QStringLiteral("notes.txt"))};
    f.prompts.answers = {PromptAnswer::No, PromptAnswer::Yes};
    QVERIFY(!SaveGameDialog(f.context, f.data.IncExt()));
    QCOMPARE(f.prompts.Messages().size(), 1);
    QVERIFY(f.prompts.Messages().first().startsWith(QStringLiteral("notes.txt.qx0 already exists.")));
    // Still the four bytes of "kept", so answering No left the old file alone.
    QCOMPARE(QFileInfo(made).size(), 4);
    QVERIFY(SaveGameDialog(f.context, f.data.IncExt()));
    QCOMPARE(f.prompts.Messages().size(), 2);
    QVERIFY(SavedGameFile::Read(made, f.data));
}

// Files are listed by extension in any case, so a.qx0 and b.QX1 appear and c.txt and d.qx2 do not.
// Contents play no part, as all four are left empty.
void TestGameFileDialogs::listSavedGames() {
    SessionWindowsFixture f;
    const QDir saved(f.dataFolders->SavedFolder());
    for (const char* name : {"a.qx0", "b.QX1", "c.txt", "d.qx2"}) {
        QFile file(saved.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The automatic saves lie in a folder of their own and are not listed.
    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(1));
    f.play.EndGame(false, false);
    QStringList names;
    for (const QString& path : ListSavedGames(*f.dataFolders, f.data)) {
        names << QFileInfo(path).fileName();
    }
    // Sorted because the order of the list is not under test.
    names.sort();
    QCOMPARE(names, QStringList({QStringLiteral("a.qx0"), QStringLiteral("b.QX1")}));
}

// One path is queued, so the second call gets the empty reply of a cancelled dialog. A null
// prompts pointer must give an empty string as well.
void TestGameFileDialogs::pickFolder() {
    SessionWindowsFixture f;
    f.prompts.paths = {QStringLiteral("chosen")};
    QCOMPARE(PickFolder(&f.prompts, QStringLiteral("Save Folder"), QStringLiteral("start")),
             QStringLiteral("chosen"));
    QCOMPARE(PickFolder(&f.prompts, QStringLiteral("Save Folder"), QStringLiteral("start")), QString());
    QCOMPARE(f.prompts.asked.constFirst().initial, QStringLiteral("start"));
    QCOMPARE(f.prompts.asked.constFirst().title, QStringLiteral("Save Folder"));
    QCOMPARE(PickFolder(nullptr, QStringLiteral("Save Folder"), QStringLiteral("start")), QString());
}

QTEST_MAIN(TestGameFileDialogs)
#include "tst_gamefiledialogs.moc"
