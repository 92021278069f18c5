/*
 * Checks what is left behind when a game ends: a record in the player's scores, a record in the
 * session list and a file in the automatic-save folder. Tests start a game through play and end it
 * by EndGame, Unload, a winning drag or the start of another game. The session then calls the
 * ScoreKeeper, which writes to the score store, and AutoSaves, which writes a .qx0 file for an
 * incomplete game or a .qx1 file for a finished one. Both are read back afterwards, and a player's
 * scores have to be opened with OpenScore before they are read.
 */
#include "SessionFixture.h"
#include "engine/SavedGame.h"
#include "session/AutoSaves.h"
#include "session/ScoreKeeper.h"
#include "stats/Score.h"

#include <QTest>

namespace {

// A session whose ended games go to the real score store and automatic-save folder.
struct AutoSaveFixture : SessionFixture {
    // The keeper is built from score, so score has to stay declared above it; play comes from the
    // base and already exists.
    cScore score{data, *dataFolders, *preferences, &prompts};
    ScoreKeeper keeper{score, play};
    AutoSaves saves{data, *dataFolders, *preferences, play, &prompts};

    // The base constructor has already put the log in both roles. Replacing it here means that
    // scores and saves no longer appear in log.calls, while view and pending-menu calls still do.
    AutoSaveFixture() {
        play.SetScoreRecorder(&keeper);
        play.SetAutoSaver(&saves);
    }

    QString AutoSaveFolder() { return dataFolders->AutoSaveFolder(); }
    // Sorts the names itself, so comparisons do not depend on the order of the listing. A test of
    // that order must read ListAutoSaves directly.
    QStringList Names(bool finished) {
        QStringList names;
        for (const QString& path : saves.ListAutoSaves(finished)) {
            names << QFileInfo(path).fileName();
        }
        names.sort();
        return names;
    }
    // Opening for writing creates the file, and an empty one will do because the lists go by name.
    // A failed check leaves only this helper, not the calling test.
    void Touch(const QString& name) {
        QFile file(QDir(AutoSaveFolder()).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
};

} // namespace

// The two slots ending in _data supply rows for the tests of the same name and are not run as
// tests themselves.
class TestAutoSaves : public QObject {
    Q_OBJECT
private slots:
    void successiveSavesTakeTheNextFreeName();
    void optionsTurnEachKindOff_data();
    void optionsTurnEachKindOff();
    void nothingIsSavedWithoutAGame();
    void abandonedGameIsRecordedLostAndSavedIncomplete();
    void closingTheProgramRecordsWithoutTheSessionCount();
    void wonGameIsRecordedWonAndSavedFinished();
    void closingOverTheFinishWindowKeepsTheWinAlone_data();
    void closingOverTheFinishWindowKeepsTheWinAlone();
    void aNewGameOverAWonOneKeepsTheWinAlone();
    void recordCarriesTheSessionFigures();
    void aGameIsRecordedForThePlayerItWasStartedFor();
    void listsMatchTheExtensionInAnyCase();
    void listsInNameOrder();
    void emptyingAsksAndDeletesOneKind();
    void displayName();
};

void TestAutoSaves::successiveSavesTakeTheNextFreeName() {
    AutoSaveFixture f;
    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(123));
    for (int i = 0; i < 3; ++i) {
        f.saves.AutoSaveGame(false);
    }
    f.saves.AutoSaveGame(true);
    // The first save takes the plain name and the next two add (1) and (2). The plain name comes
    // last here only because of the sorting, in which a hyphen precedes a full stop.
    QCOMPARE(f.Names(false),
             QStringList({QStringLiteral("Spider-123-(1).qx0"), QStringLiteral("Spider-123-(2).qx0"),
                          QStringLiteral("Spider-123.qx0")}));
    // The two kinds are numbered apart.
    QCOMPARE(f.Names(true), QStringList({QStringLiteral("Spider-123.qx1")}));
    // The path is that of the latest save of either kind, here the finished one.
    QCOMPARE(f.saves.LastSaved(), QDir(f.AutoSaveFolder()).filePath(QStringLiteral("Spider-123.qx1")));

    // A gap left by a deleted file is filled first; nothing is ever overwritten.
    QVERIFY(QFile::remove(QDir(f.AutoSaveFolder()).filePath(QStringLiteral("Spider-123-(1).qx0"))));
    // The plain name and (2) are still taken, so the search has to return to (1) instead of going
    // on to (3).
    QCOMPARE(QFileInfo(f.saves.NextAutoSaveName(false)).fileName(), QStringLiteral("Spider-123-(1).qx0"));
}

// The first two columns are the switches and the last two the number of files expected of each
// kind. The middle rows show that a switch does not affect the other kind.
void TestAutoSaves::optionsTurnEachKindOff_data() {
    QTest::addColumn<int>("enableInc");
    QTest::addColumn<int>("enableFin");
    QTest::addColumn<int>("incomplete");
    QTest::addColumn<int>("finished");
    QTest::newRow("both on") << 1 << 1 << 1 << 1;
    QTest::newRow("incomplete off") << 0 << 1 << 0 << 1;
    QTest::newRow("finished off") << 1 << 0 << 1 << 0;
    QTest::newRow("both off") << 0 << 0 << 0 << 0;
}

void TestAutoSaves::optionsTurnEachKindOff() {
    QFETCH(int, enableInc);
    QFETCH(int, enableFin);
    AutoSaveFixture f;
    f.preferences->SetEnableInc(static_cast<int16_t>(enableInc));
    f.preferences->SetEnableFin(static_cast<int16_t>(enableFin));
    f.play.Play(QStringLiteral("Scorpion"), SessionFixture::Number(9));
    // The finished save is asked for directly, since this game is not won. The incomplete one
    // comes through the session when EndGame gives the game up.
    f.saves.AutoSaveGame(true);
    f.play.EndGame(false, false);
    // QTEST takes the expected value from the data column named in its second argument.
    QTEST(int(f.saves.ListAutoSaves(false).size()), "incomplete");
    QTEST(int(f.saves.ListAutoSaves(true).size()), "finished");
    // The switch governs the save only: the game is recorded either way.
    f.score.OpenScore(QStringLiteral("Ann"));
    QCOMPARE(f.score.ScoreTop(), 1);
}

void TestAutoSaves::nothingIsSavedWithoutAGame() {
    AutoSaveFixture f;
    f.saves.AutoSaveGame(false);
    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(1));
    // The first attempt above was made before any game was started; this covers the other empty
    // case, a game that was started and then cleared away.
    f.play.ClearArea();
    f.saves.AutoSaveGame(true);
    QVERIFY(f.saves.ListAutoSaves(false).isEmpty());
    QVERIFY(f.saves.ListAutoSaves(true).isEmpty());
    QVERIFY(f.saves.LastSaved().isEmpty());
}

void TestAutoSaves::abandonedGameIsRecordedLostAndSavedIncomplete() {
    AutoSaveFixture f;
    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(48213));
    f.DealRow();
    // Ticks are made by hand, so the recorded time is exactly 45 and the test need not wait.
    for (int i = 0; i < 45; ++i) {
        f.play.Tick();
    }
    // Taken before the game ends, to be compared with the cards after the saved file is loaded.
    const auto position = f.Position();
    f.play.EndGame(false, false);

    f.score.OpenScore(QStringLiteral("Ann"));
    QCOMPARE(f.score.ScoreTop(), 1);
    const ScoreRecord record = f.score.RecordAt(1);
    QCOMPARE(record.Game, QStringLiteral("Spider"));
    QCOMPARE(record.NumberText(), QStringLiteral("48213"));
    QCOMPARE(record.Won, int16_t(0));
    QCOMPARE(record.Time, 45);
    // The one dealt row counts as ten moves, one for each card record.
    QCOMPARE(record.Moves, 10);
    QCOMPARE(record.Score, -20); // -(45 / 3 + 10 / 2)
    QCOMPARE(f.score.SesTop(), int16_t(1));
    QCOMPARE(f.score.SessionRecordAt(1).Won, int16_t(0));

    const QStringList files = f.saves.ListAutoSaves(false);
    QCOMPARE(files.size(), 1);
    QCOMPARE(QFileInfo(files.constFirst()).fileName(), QStringLiteral("Spider-48213.qx0"));
    QVERIFY(f.saves.ListAutoSaves(true).isEmpty());

    // The automatic save reopens at the position where the game was left.
    QVERIFY(f.play.PlayFile(files.constFirst(), true));
    QCOMPARE(f.play.Game_LoadingType(), LoadType::Incomplete);
    // The clock is restored from the file too; a game started afresh would not stand at 45.
    QCOMPARE(f.play.Time(), 45);
    QCOMPARE(f.Position(), position);
}

void TestAutoSaves::closingTheProgramRecordsWithoutTheSessionCount() {
    AutoSaveFixture f;
    // With this option at 0, unloading ends and records the game instead of keeping it for the
    // next start.
    f.preferences->SetGameSave(0);
    f.play.Play(QStringLiteral("Scorpion"), SessionFixture::Number(3));
    f.play.Unload();
    f.score.OpenScore(QStringLiteral("Ann"));
    QCOMPARE(f.score.ScoreTop(), 1);
    // The score file gets its record, but the session list stays empty when the program is
    // closing.
    QCOMPARE(f.score.SesTop(), int16_t(0));
    QCOMPARE(f.saves.ListAutoSaves(false).size(), 1);
}

void TestAutoSaves::wonGameIsRecordedWonAndSavedFinished() {
    // No window: the session alone records the win, before the window side is asked to show it.
    AutoSaveFixture f;
    QVERIFY(f.play.PlayFile(f.DataFile(QStringLiteral("nearly-won.qx0")), false));
    // Loading the file made calls of its own. They are dropped so that the comparison below sees
    // only what the winning move causes.
    f.log.calls.clear();
    // This one drag, of the run at the top of pile 5 onto pile 1, completes the game. Everything
    // checked below happens within it.
    QVERIFY(f.Drag(5, 0, 1));
    QCOMPARE(f.log.calls, QStringList({QStringLiteral("ShowFinish")}));

    f.score.OpenScore(QStringLiteral("Ann"));
    QCOMPARE(f.score.ScoreTop(), 1);
    QCOMPARE(f.score.RecordAt(1).Won, int16_t(1));
    QCOMPARE(f.score.RecordAt(1).Moves, 227);
    QCOMPARE(f.score.SesTop(), int16_t(1));
    QCOMPARE(f.score.SessionRecordAt(1).Won, int16_t(1));
    QCOMPARE(f.Names(true), QStringList({QStringLiteral("Stripped Spider-1.qx1")}));
    // A win must leave one file only, so no incomplete save may appear beside the finished one.
    QVERIFY(f.Names(false).isEmpty());
    const auto saved = SavedGameFile::Read(f.saves.ListAutoSaves(true).constFirst(), f.data);
    QVERIFY(saved);
    // Equals the 227 moves in the score record, so the winning move is already part of the saved
    // game.
    QCOMPARE(int(saved->records.size()), 227);
}

// Both settings are tried because Unload treats a game in play differently under each, and a won
// game must escape both treatments.
void TestAutoSaves::closingOverTheFinishWindowKeepsTheWinAlone_data() {
    QTest::addColumn<int>("gameSave");
    QTest::newRow("keep the game in play") << 1;
    QTest::newRow("record the game in play") << 0;
}

void TestAutoSaves::closingOverTheFinishWindowKeepsTheWinAlone() {
    // The program is closed (a log-out, say) while the finish window is still open: the win was
    // recorded when it was made, and the won game is neither kept for the next start nor recorded
    // again as a game left unwon.
    QFETCH(int, gameSave);
    AutoSaveFixture f;
    f.preferences->SetGameSave(static_cast<int16_t>(gameSave));
    QVERIFY(f.play.PlayFile(f.DataFile(QStringLiteral("nearly-won.qx0")), false));
    QVERIFY(f.Drag(5, 0, 1));
    // The game is won but has not been ended, so Unload still finds it on the table.
    f.play.Unload();

    f.score.OpenScore(QStringLiteral("Ann"));
    QCOMPARE(f.score.ScoreTop(), 1);
    QCOMPARE(f.score.RecordAt(1).Won, int16_t(1));
    QCOMPARE(f.score.SesTop(), int16_t(1));
    QVERIFY(f.Names(false).isEmpty());
    // With the option at 1 a game in play would be kept for the next start. Neither the flag nor
    // the file may be set for a won one.
    QCOMPARE(f.preferences->GetUnFin(), int16_t(0));
    QVERIFY(!QFileInfo::exists(f.dataFolders->UnFinFile()));
}

void TestAutoSaves::aNewGameOverAWonOneKeepsTheWinAlone() {
    // A game started before the finish window comes up (F2 while the last cards fly home) ends
    // the won game without recording it a second time.
    AutoSaveFixture f;
    QVERIFY(f.play.PlayFile(f.DataFile(QStringLiteral("nearly-won.qx0")), false));
    QVERIFY(f.Drag(5, 0, 1));
    // Play ends the game on the table before starting its own, which is where a second record,
    // marked lost, could slip in.
    QVERIFY(f.play.Play(QStringLiteral("Scorpion"), SessionFixture::Number(3)));
    f.score.OpenScore(QStringLiteral("Ann"));
    QCOMPARE(f.score.ScoreTop(), 1);
    QCOMPARE(f.score.RecordAt(1).Won, int16_t(1));
    QCOMPARE(f.score.SesTop(), int16_t(1));
    QVERIFY(f.Names(false).isEmpty());
    // Confirms that the new game did replace the won one.
    QCOMPARE(f.play.GameName(), QStringLiteral("Scorpion"));
}

void TestAutoSaves::recordCarriesTheSessionFigures() {
    AutoSaveFixture f;
    // A number typed by the player stays a text.
    f.play.Play(QStringLiteral("Spider One Suit"), *GameNumber::FromText(QStringLiteral("0042")));
    f.DealRow();
    f.play.SetTime(7);
    const GameResult result = f.keeper.Result();
    QCOMPARE(result.Game, QStringLiteral("Spider One Suit"));
    QVERIFY(result.Number.IsText());
    QCOMPARE(result.Number.Display(), QStringLiteral("0042"));
    QCOMPARE(result.Time, 7);
    QCOMPARE(result.Moves, 10);
    QCOMPARE(result.Score, int32_t(f.play.Score()));

    // Called directly, as the session would for a win, though this game is still in play. The won
    // flag therefore comes from the argument and not from the state of the cards.
    f.keeper.AddScore(true);
    f.keeper.AddSesGame(true);
    f.score.OpenScore(QStringLiteral("Ann"));
    QCOMPARE(f.score.RecordAt(1).Won, int16_t(1));
    QVERIFY(f.score.RecordAt(1).Number->IsText());
    QCOMPARE(f.score.SessionRecordAt(1).Won, int16_t(1));
    QCOMPARE(f.score.SessionRecordAt(1).Player, QStringLiteral("Ann"));
}

void TestAutoSaves::aGameIsRecordedForThePlayerItWasStartedFor() {
    AutoSaveFixture f;
    QVERIFY(f.preferences->SetPlayer(1, QStringLiteral("Ann")));
    QVERIFY(f.preferences->SetPlayer(2, QStringLiteral("Bob")));
    // Closes the open scores before opening the given player's, because the store shows one player
    // at a time. The game numbers it returns tell which games were recorded for whom; records
    // count from 1.
    const auto records = [&f](const char* player) {
        f.score.CloseScore();
        f.score.OpenScore(QLatin1String(player));
        QStringList games;
        for (int32_t i = 1; i <= f.score.ScoreTop(); ++i) {
            games << f.score.RecordAt(i).Number->Display();
        }
        return games;
    };
    // Ann plays; Bob is chosen in the game browser, which then starts his game: Ann's game ends
    // as hers, and the finish window would name her.
    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(1));
    f.DealRow();
    f.preferences->SetCurPlayer(QStringLiteral("Bob"));
    // The game keeps the player it was started for, even though the preferences already name Bob.
    QCOMPARE(f.play.Player(), QStringLiteral("Ann"));
    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(2));
    // Starting game 2 ended game 1, which goes to Ann. Bob has no record yet because his game is
    // still in play.
    QCOMPARE(records("Ann"), QStringList{QStringLiteral("1")});
    QCOMPARE(f.score.SessionRecordAt(1).Player, QStringLiteral("Ann"));
    QVERIFY(records("Bob").isEmpty());
    QCOMPARE(f.play.Player(), QStringLiteral("Bob"));

    // A player taken off the list meanwhile gets no score file back: the current player has it.
    f.DealRow();
    // Ann is made current before Bob's slot is emptied, so there is a listed player to take over
    // his unfinished game.
    f.preferences->SetCurPlayer(QStringLiteral("Ann"));
    QVERIFY(f.preferences->SetPlayer(2, QString()));
    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(3));
    // Bob's game 2 joins Ann's own game 1. Game 3 is missing because it has only just begun.
    QCOMPARE(records("Ann"), QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    QVERIFY(!QFileInfo::exists(f.score.ScoreFile(QStringLiteral("Bob"))));
}

void TestAutoSaves::listsMatchTheExtensionInAnyCase() {
    AutoSaveFixture f;
    // The last three are near misses: another extension, the bare letters without a dot, and the
    // extension followed by a further one.
    for (const char* name : {"a.qx0", "b.QX0", "c.Qx1", "d.qx1", "e.txt", "qx0", "f.qx0.bak"}) {
        f.Touch(QString::fromLatin1(name));
    }
    // A folder with a matching name must not be listed, since only files are saved games.
    QVERIFY(QDir(f.AutoSaveFolder()).mkdir(QStringLiteral("folder.qx0")));
    QCOMPARE(f.Names(false), QStringList({QStringLiteral("a.qx0"), QStringLiteral("b.QX0")}));
    QCOMPARE(f.Names(true), QStringList({QStringLiteral("c.Qx1"), QStringLiteral("d.qx1")}));
    for (const QString& path : f.saves.ListAutoSaves(false)) {
        QVERIFY(QFileInfo(path).isAbsolute());
    }
}

void TestAutoSaves::listsInNameOrder() {
    // The window and the game browser list a folder alike, whatever order the disk keeps.
    AutoSaveFixture f;
    const QStringList names = {QStringLiteral("Spider-909930.qx0"), QStringLiteral("Arena-42.qx0"),
                               QStringLiteral("Spider-588181.qx0"), QStringLiteral("Beetle-7.qx0"),
                               QStringLiteral("Spider-663683.qx0"), QStringLiteral("Spider-12.qx0")};
    // The files are created out of order, so a listing in order of creation would fail.
    for (const QString& name : names) {
        f.Touch(name);
    }
    QStringList listed;
    for (const QString& path : f.saves.ListAutoSaves(false)) {
        listed << QFileInfo(path).fileName();
    }
    QStringList sorted = names;
    // Gives Arena, then Beetle, then the four Spider files from 12 to 909930.
    sorted.sort();
    QCOMPARE(listed, sorted);
}

void TestAutoSaves::emptyingAsksAndDeletesOneKind() {
    AutoSaveFixture f;
    f.Touch(QStringLiteral("a.qx0"));
    f.Touch(QStringLiteral("b.qx0"));
    f.Touch(QStringLiteral("c.qx1"));

    f.prompts.answers = {PromptAnswer::No};
    // False means that nothing was deleted, which the two remaining files confirm.
    QVERIFY(!f.saves.EmptyAutoSaves(false));
    QCOMPARE(f.Names(false).size(), 2);
    QCOMPARE(f.prompts.asked.size(), 1);
    // Refers to an element of a list that the second EmptyAutoSaves call extends, so it is read
    // only before that call.
    const ScriptedPrompts::Asked& asked = f.prompts.asked.constFirst();
    QCOMPARE(asked.text, QStringLiteral("Are you sure you want to delete all Games ?"));
    QCOMPARE(asked.icon, PromptIcon::Critical);
    QCOMPARE(asked.buttons, PromptButtons::YesNo);
    QCOMPARE(asked.title, QStringLiteral("Silkrow 5.0"));

    f.prompts.answers = {PromptAnswer::Yes};
    QVERIFY(f.saves.EmptyAutoSaves(false));
    QVERIFY(f.Names(false).isEmpty());
    // The finished game survives, as only the incomplete kind was emptied.
    QCOMPARE(f.Names(true), QStringList({QStringLiteral("c.qx1")}));
    QCOMPARE(f.prompts.asked.size(), 2);
}

// Works on the text alone, as neither file exists. The folder and the extension go, the latter in
// either case, while the number in brackets stays to tell repeated saves apart.
void TestAutoSaves::displayName() {
    QCOMPARE(DisplayName(QStringLiteral("/x/y/Spider-123-(2).qx0")), QStringLiteral("Spider-123-(2)"));
    QCOMPARE(DisplayName(QStringLiteral("Arena-5.QX1")), QStringLiteral("Arena-5"));
}

// No window is created here, the log standing in for the view, so an application object without a
// GUI is enough.
QTEST_GUILESS_MAIN(TestAutoSaves)
#include "tst_autosaves.moc"
