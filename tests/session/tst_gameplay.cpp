/*
 * Drives cGamePlay through whole game lives: starting, pausing, saving, reopening, replaying,
 * winning, closing and resuming after a restart. The game tests build their own SessionFixture,
 * act through f.play and f.engine, and read the results from the game's state, the ordered call
 * log in f.log, the messages in f.prompts and the files under f.dataFolders. Order matters in the
 * log, so several tests clear it after their set-up and compare the exact sequence. A restart is
 * played by a second fixture that receives the unfinished-game file and its flag by hand. The last
 * tests check the plain functions for score, percentage and time.
 */
#include "OddFiles.h"
#include "RecordingMenuIcons.h"
#include "SessionFixture.h"
#include "session/AutoSaves.h"
#include "session/WinnableDeals.h"

#include <QTest>
#include <atomic>
#include <chrono>
#include <mutex>

namespace {

QStringList Texts(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts) {
        list.append(QString::fromUtf8(text));
    }
    return list;
}

} // namespace

// Slots run in the order declared here, and a slot ending in _data feeds the test of the same
// name, which then runs once per row. The class has no data members, so no test depends on what
// another left behind.
class TestGamePlay : public QObject {
    Q_OBJECT
private slots:
    void newGame();
    void startingOverARunningGameRecordsItAsLost();
    void pauseStopsTheClockAndShowsInTheTitle();
    void playString_data();
    void playString();
    void playRandomUsesTheLastGame();
    void randomNumbersStayInRange();
    void winnableDealsOnlyDealsTheNumberFoundWinnable();
    void unknownGameIsRefused();
    void savedGameReopensAtTheSamePosition();
    void failedSavesAreToldAsAsked();
    void aRecentFileGoneSinceIsToldAndLeavesTheMenu();
    void finishedGameReplaysAndNeverRuns();
    void pendingGameIsSetAsideAndWrittenBack();
    void setAsidePendingGamesComeBackAtStart();
    void wonPendingGameLeavesTheList();
    void unloadKeepsTheGameForTheNextStart();
    void unloadBranches();
    void theGameInPlayIsKeptAsItGoes();
    void whatIsNotKept_data();
    void whatIsNotKept();
    void closingTellsWhatBecameOfTheGame_data();
    void closingTellsWhatBecameOfTheGame();
    void badUnfinishedFileIsSetAsideAndTold_data();
    void badUnfinishedFileIsSetAsideAndTold();
    void seedCorpusResumesOrIsSetAside();
    void figures_data();
    void figures();
    void timeToString_data();
    void timeToString();
};

void TestGamePlay::newGame() {
    SessionFixture f;
    QCOMPARE(f.play.Title(), QStringLiteral("Silkrow 5.0"));
    QVERIFY(f.play.Play(QStringLiteral("Spider"), GameNumber::FromNumber(1234)));
    QCOMPARE(f.play.Game_Status(), GameStatus::Playing);
    QVERIFY(f.play.Game_Running());
    QVERIFY(f.play.ClockRunning());
    QCOMPARE(f.log.title, QStringLiteral("Silkrow 5.0 [Spider] [Ann] [1234]"));
    QCOMPARE(f.play.Score(), 0);
    QCOMPARE(f.play.Percentage(), 0);
    QCOMPARE(f.play.CardsLeft(), 104);
    QCOMPARE(f.play.Moves(), 0);
    QCOMPARE(f.play.LastGName(), QStringLiteral("Spider"));
    // The newest entry sits at index 1 of the list. value() gives an empty string when the entry
    // is missing, so the comparison fails instead of reading past the end.
    QCOMPARE(f.recent->GetRecent(RecentList::Played).value(1), QStringLiteral("Spider - 1234"));
    QVERIFY(f.log.calls.isEmpty());

    // The clock counts while the game runs; undo lowers the move count and so raises the score.
    f.DealRow();
    QCOMPARE(f.play.Moves(), 10);
    for (int i = 0; i < 30; ++i) {
        f.play.Tick();
    }
    QCOMPARE(f.play.TimeString(), QStringLiteral("0:00:30"));
    QCOMPARE(f.play.Score(), -15); // -(30 / 3 + 10 / 2)
    int16_t speed = 0;
    // One undo takes back the whole row of 10 moves, so only the time part is left: -(30 / 3 + 0 /
    // 2) = -10.
    QVERIFY(f.engine.Undo(speed));
    QCOMPARE(f.play.Score(), -10);
}

void TestGamePlay::startingOverARunningGameRecordsItAsLost() {
    SessionFixture f;
    f.play.Play(QStringLiteral("Spider"), GameNumber::FromNumber(1));
    f.DealRow();
    f.play.Play(QStringLiteral("Scorpion"), GameNumber::FromNumber(2));
    // The 0 after each name marks a game that was not won; wonPendingGameLeavesTheList expects 1
    // there. The score is recorded before the auto-save here, while a won game is auto-saved
    // first.
    QCOMPARE(f.log.calls, QStringList({QStringLiteral("AddScore 0"), QStringLiteral("AddSesGame 0"),
                                       QStringLiteral("AutoSave 0")}));
    QCOMPARE(f.play.GameName(), QStringLiteral("Scorpion"));
    QCOMPARE(f.play.Moves(), 0);
    QCOMPARE(f.games.TotalCards(), 52);
    QCOMPARE(f.recent->GetRecent(RecentList::Played).mid(1, 2),
             QStringList({QStringLiteral("Scorpion - 2"), QStringLiteral("Spider - 1")}));
}

void TestGamePlay::pauseStopsTheClockAndShowsInTheTitle() {
    SessionFixture f;
    f.play.Play(QStringLiteral("Spider"), GameNumber::FromNumber(5));
    f.play.PauseGame(true);
    QVERIFY(!f.play.ClockRunning());
    QVERIFY(f.play.PauseStatus());
    // A paused game still counts as running. Only the clock stops, so code that asks
    // Game_Running() must not take the answer for a ticking clock.
    QVERIFY(f.play.Game_Running());
    QCOMPARE(f.log.title, QStringLiteral("Silkrow 5.0 [Spider] [Ann] [5] [Game Paused]"));
    // A press on a card resumes the game.
    f.play.EnsureClockRunning();
    QVERIFY(!f.play.PauseStatus());
    QVERIFY(f.play.ClockRunning());
    QCOMPARE(f.log.title, QStringLiteral("Silkrow 5.0 [Spider] [Ann] [5]"));
}

void TestGamePlay::playString_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("started");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("number");
    // An accepted entry is a known game name, the separator " - " and a number. The rejected rows
    // below each break one of these: no separator, a number that is not one, a name that is
    // unknown, or nothing at all.
    QTest::newRow("typical") << "Spider - 1234" << true << "Spider"
                             << "1234";
    QTest::newRow("apostrophe") << "Will o' the Wisp - 77" << true << "Will o' the Wisp"
                                << "77";
    QTest::newRow("decimal") << "Beige - 12.5" << true << "Beige"
                             << "12.5";
    QTest::newRow("no separator") << "Spider 1234" << false << ""
                                  << "";
    QTest::newRow("number is a path") << "Spider - ../../x" << false << ""
                                      << "";
    QTest::newRow("unknown game") << "Spyder - 12" << false << ""
                                  << "";
    QTest::newRow("empty") << "" << false << ""
                           << "";
}

void TestGamePlay::playString() {
    QFETCH(QString, entry);
    QFETCH(bool, started);
    QFETCH(QString, name);
    QFETCH(QString, number);
    SessionFixture f;
    QCOMPARE(f.play.PlayString(entry), started);
    QCOMPARE(f.prompts.Messages().size(), started ? 0 : 1);
    if (started) {
        QCOMPARE(f.play.GameName(), name);
        // The number keeps its text form, as it came from typed text; "12.5" must come back as
        // written.
        QVERIFY(f.play.GameNo().IsText());
        QCOMPARE(f.play.GameNo().Display(), number);
    } else {
        QCOMPARE(f.play.Game_Status(), GameStatus::None);
    }
}

void TestGamePlay::playRandomUsesTheLastGame() {
    SessionFixture f;
    f.play.SetLastGName(QStringLiteral("Simple Simon"));
    QVERIFY(f.play.PlayRandom());
    QCOMPARE(f.play.GameName(), QStringLiteral("Simple Simon"));
    QVERIFY(f.play.PlayRandom(QStringLiteral("Fortune")));
    QCOMPARE(f.play.LastGName(), QStringLiteral("Fortune"));
}

void TestGamePlay::randomNumbersStayInRange() {
    SessionFixture f;
    for (int i = 0; i < 200; ++i) {
        const double n = f.play.RandomGameNo().Value();
        QVERIFY(n >= 1 && n <= 999999);
        QCOMPARE(n, std::floor(n));
    }
    // Index 1 narrows the draw to 1 through 9, and index 0 leaves 1 as the expected result, so a
    // single draw is enough there.
    f.preferences->SetRangeIndex(1);
    for (int i = 0; i < 50; ++i) {
        const double n = f.play.RandomGameNo().Value();
        QVERIFY(n >= 1 && n <= 9);
    }
    f.preferences->SetRangeIndex(0);
    QCOMPARE(f.play.RandomGameNo().Value(), 1.0);
}

void TestGamePlay::winnableDealsOnlyDealsTheNumberFoundWinnable() {
    // The judge may run away from the test's own thread, hence the lock around asked. Both mutex
    // and asked are declared before deals, so they are destroyed after it and outlive the judge
    // that refers to them.
    std::mutex mutex;
    QStringList asked; // "game number autoPlay" for every candidate judged
    WinnableDeals deals(
        [&](const QString& game, const GameNumber& number, bool autoPlay, const std::atomic<bool>&) {
            std::lock_guard lock(mutex);
            asked << QStringLiteral("%1 %2 %3").arg(game, number.Display()).arg(autoPlay);
            return true;
        },
        3, 5, std::chrono::minutes(5));
    auto lastAsked = [&] {
        // Waits for the search before reading, because the number is judged in the background.
        // With nothing asked yet the index is -1 and value() returns an empty string.
        deals.Wait();
        std::lock_guard lock(mutex);
        return asked.value(asked.size() - 1);
    };
    SessionFixture f;
    f.play.SetWinnableDeals(&deals);

    // Off (the default): games start with no search.
    QVERIFY(f.play.Play(QStringLiteral("Spider"), GameNumber::FromNumber(7)));
    QVERIFY(f.play.PlayRandom());
    QVERIFY(lastAsked().isEmpty());

    // Turned on: a number is readied for the game on the table, and the next random game is dealt it.
    f.preferences->SetWinnableOnly(1);
    f.play.WinnableOptionChanged();
    const QString ready = lastAsked();
    QVERIFY(ready.startsWith(QStringLiteral("Spider ")));
    QVERIFY(ready.endsWith(QStringLiteral(" 1")));
    // Dealing the readied number also sets off the search for the next one, which is why
    // lastAsked() gives a different number below.
    QVERIFY(f.play.PlayRandom());
    QCOMPARE(QStringLiteral("%1 %2 1").arg(f.play.GameName(), f.play.GameNo().Display()), ready);
    // The game browser's numbers come from the same place.
    const QString next = lastAsked();
    QVERIFY(next != ready);
    QCOMPARE(QStringLiteral("Spider %1 1").arg(f.play.RandomGameNo(QStringLiteral("Spider")).Display()),
             next);

    // Another game: its first random deal waits for the search; then the setting of automatic
    // moves: each is readied for when it changes.
    QVERIFY(f.play.PlayRandom(QStringLiteral("Fortune")));
    {
        deals.Wait();
        std::lock_guard lock(mutex);
        // The whole list is searched and not just its last entry: after the Fortune deal a further
        // number is already being readied, so the dealt one may no longer be last.
        QVERIFY(asked.contains(QStringLiteral("Fortune %1 1").arg(f.play.GameNo().Display())));
    }
    QVERIFY(lastAsked().startsWith(QStringLiteral("Fortune ")));
    f.preferences->SetAutoPlay(0);
    f.play.WinnableOptionChanged();
    QVERIFY(lastAsked().endsWith(QStringLiteral(" 0")));

    // Off again: what was readied is forgotten and no search starts.
    f.preferences->SetWinnableOnly(0);
    f.play.WinnableOptionChanged();
    const qsizetype count = asked.size();
    QVERIFY(f.play.PlayRandom());
    deals.Wait();
    QCOMPARE(asked.size(), count);
    f.play.SetWinnableDeals(nullptr);
}

void TestGamePlay::unknownGameIsRefused() {
    SessionFixture f;
    f.play.Play(QStringLiteral("Spider"), GameNumber::FromNumber(9));
    f.DealRow();
    // Names are matched with case: "spider" is not "Spider". The refusal must come before the
    // running game is ended, otherwise its 10 moves would be lost and the log would hold its
    // recording.
    QVERIFY(!f.play.Play(QStringLiteral("spider"), GameNumber::FromNumber(1)));
    QCOMPARE(f.prompts.Messages().size(), 1);
    QCOMPARE(f.play.GameName(), QStringLiteral("Spider"));
    QCOMPARE(f.play.Moves(), 10);
    QVERIFY(f.log.calls.isEmpty());
}

void TestGamePlay::savedGameReopensAtTheSamePosition() {
    SessionFixture f;
    f.play.Play(QStringLiteral("Spider"), *GameNumber::FromText(QStringLiteral("321")));
    f.DealRow();
    f.DealRow();
    int16_t speed = 0;
    f.engine.Undo(speed); // the undone row is not saved
    for (int i = 0; i < 75; ++i) {
        f.play.Tick();
    }
    const auto position = f.Position();
    const QString file = f.Path(QStringLiteral("game.qx0"));
    QVERIFY(f.play.SaveGame(file));

    // Another game takes the table, so the matching position below can only come from the file.
    // That game is then ended as not won when the file is opened.
    f.play.Play(QStringLiteral("Scorpion"), GameNumber::FromNumber(2));
    f.log.calls.clear();
    QVERIFY(f.play.PlayFile(file, true));
    QCOMPARE(f.log.calls, QStringList({QStringLiteral("AddScore 0"), QStringLiteral("AddSesGame 0"),
                                       QStringLiteral("AutoSave 0")}));
    QCOMPARE(f.play.GameName(), QStringLiteral("Spider"));
    QCOMPARE(f.play.GameNo().Display(), QStringLiteral("321"));
    QCOMPARE(f.play.Game_LoadingType(), LoadType::Incomplete);
    QCOMPARE(f.play.Game_Status(), GameStatus::Playing);
    QCOMPARE(f.play.Time(), 75);
    QCOMPARE(f.play.Moves(), 10);
    // Two rows make 20 moves and the undo takes 10 back, so 10 records are left to reload, with
    // none kept for a redo.
    QCOMPARE(f.engine.GetTransTop(), 10);
    QCOMPARE(f.Position(), position);
    QCOMPARE(f.recent->GetRecent(RecentList::Opened).value(1), file);
    QVERIFY(f.prompts.Messages().isEmpty());
}

// A save the player asked for is told at every failure; the automatic saves once until one of
// them succeeds again; a quiet save leaves the telling (with SaveFailure) to its caller.
void TestGamePlay::failedSavesAreToldAsAsked() {
    using Notice = cGamePlay::SaveNotice;
    SessionFixture f;
    f.play.Play(QStringLiteral("Spider"), GameNumber::FromNumber(3));
    const QString blocked = f.Path(QStringLiteral("blocked.qx0"));
    // A folder in place of the target file makes every save there fail, with no need for special
    // permissions.
    QVERIFY(QDir().mkpath(blocked));
    const QString good = f.Path(QStringLiteral("good.qx0"));
    struct Step {
        Notice notice;
        bool fails;
        int told; // messages so far
    };
    // Only a successful TellOnce save ends the silence of the automatic saves. Step 7 succeeds
    // with TellOnce, so step 8 is told and the count goes from 3 to 4. Steps 9 and 11 succeed with
    // Quiet and Tell, and the TellOnce failures after them still say nothing. Step 6 is silent
    // because step 1 was told already.
    const Step steps[] = {
        {Notice::TellOnce, true, 1},  {Notice::TellOnce, true, 1}, {Notice::Tell, true, 2},
        {Notice::Tell, true, 3},      {Notice::Quiet, true, 3},    {Notice::TellOnce, true, 3},
        {Notice::TellOnce, false, 3}, {Notice::TellOnce, true, 4}, {Notice::Quiet, false, 4},
        {Notice::TellOnce, true, 4},  {Notice::Tell, false, 4},    {Notice::TellOnce, true, 4},
    };
    int index = 0;
    for (const Step& step : steps) {
        QCOMPARE(f.play.SaveGame(step.fails ? blocked : good, step.notice), !step.fails);
        QVERIFY2(f.prompts.Messages().size() == step.told, qPrintable(QString::number(index)));
        // SaveFailure() reflects the last attempt whatever the notice, so a Quiet caller can fetch
        // the reason, and a later success clears it.
        QCOMPARE(f.play.SaveFailure().isEmpty(), !step.fails);
        ++index;
    }
    QVERIFY(f.prompts.Messages().constLast().contains(QStringLiteral("blocked.qx0")));
}

// A recently opened file deleted after the menu was built: the message says it is not there (and
// not that it was left as it is), and the menu no longer offers it. A file that is there but no
// game is left as it is.
void TestGamePlay::aRecentFileGoneSinceIsToldAndLeavesTheMenu() {
    SessionFixture f;
    RecordingMenuIcons menus(
        {QStringLiteral("mFile(12)"), QStringLiteral("mFile(13)"), QStringLiteral("mFile(14)")});
    f.recent->SetMenus(&menus, 17);
    const QString kept = f.Path(QStringLiteral("kept.qx0"));
    const QString odd = f.Path(QStringLiteral("odd.qx0"));
    f.play.Play(QStringLiteral("Spider"), GameNumber::FromNumber(3));
    QVERIFY(f.play.SaveGame(kept));
    QFile text(odd);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a game\r\n");
    text.close();
    f.recent->AddRecent(RecentList::Opened, kept);
    f.recent->AddRecent(RecentList::Opened, odd);
    // mFile(13) holds the recently opened files. Both entries must be there first, or the single
    // entry at the end would not prove a removal.
    QCOMPARE(menus.Children(QStringLiteral("mFile(13)")).size(), 2);

    QVERIFY(!f.play.PlayFile(odd, true));
    QVERIFY(f.prompts.Messages().constLast().endsWith(QStringLiteral("The file was left as it is.")));
    QVERIFY(QFile::remove(kept));
    QVERIFY(!f.play.PlayFile(kept, true));
    const QString said = f.prompts.Messages().constLast();
    QVERIFY2(said.contains(QStringLiteral("it does not exist")) &&
                 !said.contains(QStringLiteral("left as it is")),
             qPrintable(said));
    const auto offered = menus.Children(QStringLiteral("mFile(13)"));
    QCOMPARE(offered.size(), 1);
    QCOMPARE(offered.first().caption, odd);
    QCOMPARE(f.play.GameName(), QStringLiteral("Spider"));
}

void TestGamePlay::finishedGameReplaysAndNeverRuns() {
    SessionFixture f;
    f.play.Play(QStringLiteral("Spider"), GameNumber::FromNumber(8));
    f.DealRow();
    const QString file = f.Path(QStringLiteral("won.QX1")); // the extension in any case
    QVERIFY(f.play.SaveGame(file));
    // Taken before the table is cleared: the replay starts with no moves made, yet it has to show
    // the score of the game as saved.
    const int16_t savedScore = f.play.Score();
    f.play.ClearArea();
    f.log.calls.clear();

    // This game was never won, so it is the extension that makes it a finished game. The same kind
    // of save under .qx0 reopens as a game to go on with, as savedGameReopensAtTheSamePosition
    // shows.
    QVERIFY(f.play.PlayFile(file, false));
    QCOMPARE(f.play.Game_Status(), GameStatus::Replaying);
    QCOMPARE(f.play.Game_LoadingType(), LoadType::Finished);
    QVERIFY(!f.play.Game_Running());
    QVERIFY(!f.play.ClockRunning());
    QCOMPARE(f.log.calls, QStringList({QStringLiteral("StartForwardReplay")}));
    QCOMPARE(f.engine.GetTransID(), 0); // the replay timer brings the moves
    QCOMPARE(f.engine.GetTransTop(), 10);
    QCOMPARE(f.play.Score(), savedScore);
    QVERIFY(f.log.title.endsWith(QStringLiteral(" [Finished Game]")));
    QCOMPARE(f.recent->GetRecentCount(RecentList::Opened), 0);
    f.play.EnsureClockRunning();
    QVERIFY(!f.play.ClockRunning());

    // Closing the program while it replays saves and records nothing.
    f.play.Unload();
    QVERIFY(!QFile::exists(f.dataFolders->UnFinFile()));
    QCOMPARE(f.log.calls.size(), 1);
}

void TestGamePlay::pendingGameIsSetAsideAndWrittenBack() {
    SessionFixture f;
    f.play.Play(QStringLiteral("Spider"), GameNumber::FromNumber(44));
    const QString pending = QDir(f.dataFolders->PendingFolder()).filePath(QStringLiteral("Spider 44.qx0"));
    QVERIFY(f.play.SaveGame(pending));
    f.play.ClearArea();
    f.log.calls.clear();

    // PlayPendFile takes the file out of the pending folder, so the list no longer holds a game
    // that is on the table. Meanwhile it waits in the "In Play" subfolder, which
    // entryList(QDir::Files) leaves out.
    QVERIFY(f.play.PlayPendFile(pending));
    QVERIFY(f.play.IsPending());
    QVERIFY(!QFile::exists(pending));
    QCOMPARE(QDir(f.dataFolders->PendingFolder()).entryList(QDir::Files), QStringList());
    QCOMPARE(f.log.title, QStringLiteral("Silkrow 5.0 [Spider] [Ann] [44] [Pending List Game]"));
    f.play.PauseGame(true);
    QCOMPARE(f.log.title, QStringLiteral("Silkrow 5.0 [Spider] [Ann] [44] [Game Paused]"));
    f.play.PauseGame(false);

    f.DealRow();
    // Starting another game ends the pending one, but that is not a loss: it returns to its old
    // file and can be taken up again.
    f.play.Play(QStringLiteral("Spider"), GameNumber::FromNumber(45));
    // Written back with the new position; nothing recorded, nothing auto-saved.
    QCOMPARE(f.log.calls,
             QStringList({QStringLiteral("MarkNowPlaying"), QStringLiteral("RebuildPendingMenu")}));
    const auto back = SavedGameFile::Read(pending, f.data);
    QVERIFY(back);
    QCOMPARE(back->records.size(), size_t{10});
    // The set-aside copy has to go once the write back has succeeded; left there, it would return
    // to the list as a second game at the next start.
    QVERIFY(!QDir(f.dataFolders->PendingFolder()).exists(QStringLiteral("In Play/Spider 44.qx0")));

    // Closing the program with a pending game in play writes it back, never the unfinished file.
    QVERIFY(f.play.PlayPendFile(pending));
    f.DealRow();
    f.DealRow();
    f.play.Unload();
    QVERIFY(!QFile::exists(f.dataFolders->UnFinFile()));
    QCOMPARE(SavedGameFile::Read(pending, f.data)->records.size(), size_t{30}); // 10 reopened + 20 new
    QCOMPARE(f.preferences->GetUnFin(), 0);
}

void TestGamePlay::setAsidePendingGamesComeBackAtStart() {
    SessionFixture f;
    f.play.Play(QStringLiteral("Spider"), GameNumber::FromNumber(3));
    const QDir pending(f.dataFolders->PendingFolder());
    QVERIFY(pending.mkpath(QStringLiteral("In Play")));
    QVERIFY(f.play.SaveGame(pending.filePath(QStringLiteral("In Play/a.qx0"))));
    QVERIFY(f.play.SaveGame(pending.filePath(QStringLiteral("In Play/b.qx0"))));
    QVERIFY(f.play.SaveGame(pending.filePath(QStringLiteral("b.qx0")))); // a name taken meanwhile
    // Games still in "In Play" at start were taken from the list and never written back. They
    // return to the list, and a taken name gets a number so that neither file is overwritten: the
    // second b.qx0 shows up as "b (2).qx0".
    f.play.RestoreSetAsidePendingGames();
    QCOMPARE(pending.entryList(QDir::Files),
             QStringList({QStringLiteral("a.qx0"), QStringLiteral("b (2).qx0"), QStringLiteral("b.qx0")}));
    QVERIFY(QDir(pending.filePath(QStringLiteral("In Play"))).isEmpty());
}

void TestGamePlay::wonPendingGameLeavesTheList() {
    SessionFixture f;
    f.play.Play(QStringLiteral("Spider"), GameNumber::FromNumber(46));
    const QString pending = QDir(f.dataFolders->PendingFolder()).filePath(QStringLiteral("p.qx0"));
    QVERIFY(f.play.SaveGame(pending));
    QVERIFY(f.play.PlayPendFile(pending));
    f.log.calls.clear();
    f.play.FinishGame();
    // Recorded as won and saved as finished like any won game, then gone from the list.
    QCOMPARE(f.log.calls, QStringList({QStringLiteral("AutoSave 1"), QStringLiteral("AddScore 1"),
                                       QStringLiteral("AddSesGame 1"), QStringLiteral("RebuildPendingMenu"),
                                       QStringLiteral("ShowFinish")}));
    // A won game needs no place in the list: unlike Unload() or the start of another game,
    // FinishGame() drops the set-aside file and does not write it back.
    QVERIFY(QDir(f.dataFolders->PendingFolder()).entryList(QDir::Files).isEmpty());
    QVERIFY(!QFile::exists(QDir(f.dataFolders->PendingFolder()).filePath(QStringLiteral("In Play/p.qx0"))));
}

void TestGamePlay::unloadKeepsTheGameForTheNextStart() {
    QList<QList<int>> position;
    {
        SessionFixture f;
        f.play.Play(QStringLiteral("Spider"), GameNumber::FromNumber(99));
        f.DealRow();
        position = f.Position();
        f.play.Unload();
        QCOMPARE(f.preferences->GetUnFin(), 1);
        QVERIFY(QFile::exists(f.dataFolders->UnFinFile()));
        QVERIFY(f.log.calls.isEmpty());

        // The next start (same store) reopens it at the same position, not as a recently opened file.
        SessionFixture next;
        // The second fixture has its own preferences and folders, so the flag and the file are
        // carried over by hand before ResumeUnfinished() looks for them. The folder is made first
        // because QFile::copy does not create one.
        next.preferences->SetUnFin(1);
        QVERIFY(QDir().mkpath(QFileInfo(next.dataFolders->UnFinFile()).path()));
        QVERIFY(QFile::copy(f.dataFolders->UnFinFile(), next.dataFolders->UnFinFile()));
        QVERIFY(next.play.ResumeUnfinished());
        QCOMPARE(next.play.GameName(), QStringLiteral("Spider"));
        QCOMPARE(next.play.Moves(), 10);
        QCOMPARE(next.Position(), position);
        QCOMPARE(next.recent->GetRecentCount(RecentList::Opened), 0);
        QVERIFY(next.prompts.Messages().isEmpty());
    }
}

// A run that ends without closing (the machine went down) brings back the game that was in
// play as it stood at its last second, never a game that has left the table (and was recorded)
// since.
void TestGamePlay::theGameInPlayIsKeptAsItGoes() {
    SessionFixture f;
    const QString kept = f.dataFolders->UnFinFile();
    // Sums up the kept file as name and record count, for example "Spider 10" after one dealt row.
    // No file, or one that cannot be read, gives an empty string, which matches none of the
    // expected values.
    const auto keptGame = [&] {
        const auto game = SavedGameFile::Read(kept, f.data);
        return game ? QStringLiteral("%1 %2").arg(game->header.GameName).arg(game->records.size())
                    : QString();
    };
    f.play.Play(QStringLiteral("Spider"), GameNumber::FromNumber(99));
    QCOMPARE(f.preferences->GetUnFin(), 0);
    // Keeping happens on the clock's tick and not at the deal, so the flag is still 0 right after
    // Play() and turns 1 with the first Tick().
    f.play.Tick();
    QCOMPARE(f.preferences->GetUnFin(), 1);
    QCOMPARE(keptGame(), QStringLiteral("Spider 0"));
    f.DealRow();
    QCOMPARE(keptGame(), QStringLiteral("Spider 0")); // at the clock's next second
    f.play.Tick();
    QCOMPARE(keptGame(), QStringLiteral("Spider 10"));
    // A second without a change writes nothing; an undone move is a change.
    QVERIFY(QFile::remove(kept));
    f.play.Tick();
    QVERIFY(!QFile::exists(kept));
    int16_t speed = 0;
    QVERIFY(f.engine.Undo(speed));
    f.play.Tick();
    QCOMPARE(keptGame(), QStringLiteral("Spider 0"));

    // Another game replaces it (recording it as lost): the file no longer stands for it, and
    // then stands for the new one.
    f.DealRow();
    f.play.Play(QStringLiteral("Scorpion"), GameNumber::FromNumber(2));
    // The flag drops as soon as Scorpion is dealt. Were it left at 1 until the next tick, a crash
    // within that second would bring back Spider, which has already been recorded as lost.
    QCOMPARE(f.preferences->GetUnFin(), 0);
    f.play.Tick();
    QCOMPARE(f.preferences->GetUnFin(), 1);
    QCOMPARE(keptGame(), QStringLiteral("Scorpion 0"));

    // Closing keeps it as before, and what the closing windows do after that leaves it kept.
    f.play.Unload();
    // ClearArea() on a game in play drops the flag, as the "closed" row of whatIsNotKept shows.
    // After Unload() it must not, or the game just kept would be missing at the next start.
    f.play.ClearArea();
    QCOMPARE(f.preferences->GetUnFin(), 1);

    // Reopened at the next start, it stays kept until it leaves the table.
    SessionFixture next;
    next.preferences->SetUnFin(1);
    QVERIFY(QDir().mkpath(QFileInfo(next.dataFolders->UnFinFile()).path()));
    QVERIFY(QFile::copy(kept, next.dataFolders->UnFinFile()));
    QVERIFY(next.play.ResumeUnfinished());
    QCOMPARE(next.preferences->GetUnFin(), 1);
    // Once the reopened game ends, the flag goes and the loss is recorded a single time, so the
    // restart does not count it twice.
    next.play.EndGame(false, false);
    QCOMPARE(next.preferences->GetUnFin(), 0);
    QCOMPARE(next.log.calls.count(QStringLiteral("AddScore 0")), 1);
}

void TestGamePlay::whatIsNotKept_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("keeping switched off") << "GameSave off";
    QTest::newRow("a pending game (the list keeps it)") << "pending";
    QTest::newRow("won") << "won";
    QTest::newRow("closed") << "closed";
}

void TestGamePlay::whatIsNotKept() {
    QFETCH(QString, how);
    SessionFixture f;
    f.play.Play(QStringLiteral("Spider"), GameNumber::FromNumber(46));
    f.play.Tick();
    QCOMPARE(f.preferences->GetUnFin(), 1);
    // Each row starts from a game that was already kept. With the file removed and the flag still
    // at 1, any later write shows up as a new file, and the flag has to be cleared for the test to
    // pass.
    QVERIFY(QFile::remove(f.dataFolders->UnFinFile()));
    if (how == QLatin1String("GameSave off")) {
        f.preferences->SetGameSave(0);
    } else if (how == QLatin1String("pending")) {
        const QString pending = QDir(f.dataFolders->PendingFolder()).filePath(QStringLiteral("p.qx0"));
        QVERIFY(f.play.SaveGame(pending));
        QVERIFY(f.play.PlayPendFile(pending));
    } else if (how == QLatin1String("won")) {
        f.play.FinishGame();
    } else if (how == QLatin1String("closed")) {
        f.play.ClearArea();
    }
    // A tick without a change writes nothing anyway, so a row is dealt first; otherwise the
    // missing file would prove nothing.
    f.DealRow();
    if (how != QLatin1String("won")) {
        f.play.Tick();
    }
    QVERIFY(!QFile::exists(f.dataFolders->UnFinFile()));
    QCOMPARE(f.preferences->GetUnFin(), 0);
}

void TestGamePlay::unloadBranches() {
    // GameSave 0: the game is recorded as abandoned (without the session count) and auto-saved.
    SessionFixture f;
    f.preferences->SetGameSave(0);
    f.play.Play(QStringLiteral("Spider"), GameNumber::FromNumber(1));
    f.play.Unload();
    QCOMPARE(f.log.calls, QStringList({QStringLiteral("AddScore 0"), QStringLiteral("AutoSave 0")}));
    QCOMPARE(f.preferences->GetUnFin(), 0);
    QVERIFY(!QFile::exists(f.dataFolders->UnFinFile()));

    // No game: nothing but clearing the flag.
    SessionFixture g;
    // A flag left at 1 with no game on the table: Unload() has to clear it, or the next start
    // would look for a game that was never kept.
    g.preferences->SetUnFin(1);
    g.play.Unload();
    QCOMPARE(g.preferences->GetUnFin(), 0);
    QVERIFY(g.log.calls.isEmpty());
}

// Whatever keeps the game from being kept at close is told before the close returns, in one
// message that says what became of the game, even when a failed save was told earlier in the run.
void TestGamePlay::closingTellsWhatBecameOfTheGame_data() {
    // obstacle is made of keywords that the test searches for, and said holds fragments that must
    // all occur in one message. The first fragment also picks that message out, so it has to be
    // distinctive.
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QStringList>("said");
    QTest::newRow("unfinished file blocked")
        << "unfinished"
        << Texts({"Silkrow could not keep the game in play for the next start.", "Unfin.qx0",
                  "It was saved among the automatic saves instead, as \"Spider-7.qx0\"."});
    QTest::newRow("unfinished file blocked, auto-saves off")
        << "unfinished, auto-saves off"
        << Texts({"could not keep the game in play", "automatic saves of unfinished games are switched off"});
    QTest::newRow("unfinished file and auto-saves blocked")
        << "unfinished, auto-saves"
        << Texts({"could not keep the game in play",
                  "It could not be saved among the automatic saves either.", "AutoSave Files"});
    QTest::newRow("auto-saves blocked, game not kept")
        << "auto-saves, no keeping"
        << Texts({"Silkrow could not save the game in play among the automatic saves.", "AutoSave Files"});
    QTest::newRow("pending game blocked")
        << "pending"
        << Texts({"could not write the pending game back to the pending list",
                  "as it was when it was taken from the list", "Spider 7.qx0"});
}

void TestGamePlay::closingTellsWhatBecameOfTheGame() {
    QFETCH(QString, obstacle);
    QFETCH(QStringList, said);
    SessionFixture f;
    AutoSaves saves(f.data, *f.dataFolders, *f.preferences, f.play, &f.prompts);
    // A real AutoSaves takes over from the fixture's recorder, because this test needs the
    // fallback to reach the disk or fail there.
    f.play.SetAutoSaver(&saves);
    f.play.Play(QStringLiteral("Spider"), GameNumber::FromNumber(7));
    f.DealRow();
    // A save failed earlier in the run, and the player was told then.
    const QString blocked = f.Path(QStringLiteral("blocked.qx0"));
    QVERIFY(QDir().mkpath(blocked));
    QVERIFY(!f.play.SaveGame(blocked));
    QCOMPARE(f.prompts.Messages().size(), 1);

    if (obstacle.startsWith(QLatin1String("unfinished"))) {
        QVERIFY(QDir().mkpath(f.dataFolders->UnFinFile()));
    }
    // "auto-saves off" is tested first, since it also contains "auto-saves" and would otherwise
    // end up in the branch below.
    if (obstacle.contains(QLatin1String("auto-saves off"))) {
        f.preferences->SetEnableInc(0);
    } else if (obstacle.contains(QLatin1String("auto-saves"))) {
        // A plain file under the folder's name keeps the automatic saves from creating or entering
        // that folder.
        QFile file(f.dataFolders->GamesFolder() + QStringLiteral("/AutoSave Files"));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    if (obstacle.contains(QLatin1String("no keeping"))) {
        f.preferences->SetGameSave(0);
    }
    QString pending;
    if (obstacle == QLatin1String("pending")) {
        pending = QDir(f.dataFolders->PendingFolder()).filePath(QStringLiteral("Spider 7.qx0"));
        QVERIFY(f.play.SaveGame(pending));
        f.play.ClearArea();
        QVERIFY(f.play.PlayPendFile(pending));
        f.DealRow();
        // Only now is the name free: PlayPendFile has moved the file into "In Play", and a folder
        // put in its place makes the write back fail.
        QVERIFY(QDir().mkpath(pending));
    }
    const qsizetype before = f.prompts.Messages().size();

    f.play.Unload();
    const QStringList told = f.prompts.Messages().mid(before);
    const auto summary = std::find_if(told.begin(), told.end(),
                                      [&said](const QString& text) { return text.contains(said.first()); });
    QVERIFY2(summary != told.end(), qPrintable(told.join(QStringLiteral("\n---\n"))));
    for (const QString& part : said) {
        QVERIFY2(summary->contains(part), qPrintable(*summary));
    }
    // None of these rows leaves a game to resume, so the flag must be 0 even where the game
    // survived as an automatic save or a pending file.
    QCOMPARE(f.preferences->GetUnFin(), 0);
    if (obstacle == QLatin1String("unfinished")) {
        QVERIFY(QFile::exists(f.dataFolders->AutoSaveFolder() + QStringLiteral("/Spider-7.qx0")));
    }
    if (!pending.isEmpty()) {
        // The game set aside when it was taken from the list is still there for the next start.
        QCOMPARE(QDir(f.dataFolders->PendingFolder() + QStringLiteral("/In Play")).entryList(QDir::Files),
                 QStringList{QStringLiteral("Spider 7.qx0")});
    }
}

// An unfinished-game file that cannot be reopened is renamed with ".bad", so it is not tried at
// every start, and the player is told once why and where it went; a pipe or a folder in its place
// is refused at once.
void TestGamePlay::badUnfinishedFileIsSetAsideAndTold_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a move the deal does not allow") << "moves"
                                                    << "Move 1 of the file (line 7) names card 999";
    QTest::newRow("named pipe") << "pipe"
                                << "it is a named pipe, not an ordinary file";
    QTest::newRow("folder") << "folder"
                            << "it is a folder, not a file";
}

void TestGamePlay::badUnfinishedFileIsSetAsideAndTold() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    SessionFixture f;
    f.preferences->SetUnFin(1);
    const QString file = f.dataFolders->UnFinFile();
    if (kind == QLatin1String("moves")) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("Spider\r\n 5 \r\n 0 \r\n 1 \r\n 0 \r\n 0 \r\n 999  0  0  0  0  1  1  0  0  0 \r\n");
    } else if (!MakeOddFile(kind == QLatin1String("pipe") ? OddFile::Pipe : OddFile::Folder, file)) {
        QSKIP("this platform cannot make one");
    }
    cGamePlay& play = f.play;
    bool resumed = true;
    // Opening a named pipe for reading can wait for ever for a writer. The time limit turns such a
    // hang into a failed test.
    QVERIFY2(FinishesWithin(5, [&play, &resumed] { resumed = play.ResumeUnfinished(); }),
             "the start did not go on");
    QVERIFY(!resumed);
    QCOMPARE(f.play.Game_Status(), GameStatus::None);
    QVERIFY(!QFileInfo::exists(file));
    QVERIFY(QFileInfo::exists(file + QStringLiteral(".bad")));
    QCOMPARE(f.prompts.Messages().size(), 1);
    const QString told = f.prompts.Messages().first();
    QVERIFY2(told.startsWith(QStringLiteral(
                 "The game left unfinished when Silkrow was last closed could not be reopened.")),
             qPrintable(told));
    QVERIFY2(told.contains(reason), qPrintable(told));
    QVERIFY2(told.contains(QDir::toNativeSeparators(file + QStringLiteral(".bad"))), qPrintable(told));
    // Told once: the next start finds nothing to reopen and says nothing.
    QVERIFY(!f.play.ResumeUnfinished());
    QCOMPARE(f.prompts.Messages().size(), 1);
}

// The fuzzer's seeds for the unfinished game (and every saved game of the test data): each is
// either reopened with every card in one place, or set aside and told once.
void TestGamePlay::seedCorpusResumesOrIsSetAside() {
    QFileInfoList seeds;
    for (const char* folder : {"/unfinished", "/saved"}) {
        seeds += QDir(QStringLiteral(SILKROW_TEST_DATA) + QLatin1String(folder))
                     .entryInfoList(QDir::Files, QDir::Name);
    }
    QVERIFY(seeds.size() >= 10);
    int resumed = 0;
    SessionFixture f;
    const QString file = f.dataFolders->UnFinFile();
    for (const QFileInfo& seed : seeds) {
        // Both leftovers of the previous seed have to go: QFile::copy refuses to overwrite, and an
        // old .bad file would satisfy the check below for the wrong reason.
        QFile::remove(file);
        QFile::remove(file + QStringLiteral(".bad"));
        QVERIFY(QFile::copy(seed.filePath(), file));
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        f.preferences->SetUnFin(1);
        f.prompts.asked.clear();
        if (f.play.ResumeUnfinished()) {
            ++resumed;
            QVERIFY(f.prompts.asked.isEmpty());
            // A reopened game stands at the end of its recorded moves, unlike a replay, which
            // starts at 0.
            QCOMPARE(f.engine.GetTransID(), f.engine.GetTransTop());
            for (int picId = 0; picId < f.engine.TotalCards(); ++picId) {
                const CardObject& c = f.engine.Card(picId);
                // Looks the card up by its own place: if two cards claimed the same place, one of
                // them would get the other's id back.
                QCOMPARE(f.engine.GetPicID(c.Cell(), c.Pile(), c.Pos()), picId);
            }
            f.play.ClearArea();
        } else {
            QVERIFY2(f.prompts.Messages().size() == 1, qPrintable(seed.fileName()));
            QVERIFY(QFile::exists(file + QStringLiteral(".bad")));
        }
    }
    // Guards against a pass in which nearly every seed was merely set aside.
    QVERIFY(resumed >= 3);
}

void TestGamePlay::figures_data() {
    QTest::addColumn<int>("goal");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("moves");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("percentage");
    QTest::newRow("new game") << 0 << 0 << 0 << 104 << 0 << 0;
    // 10 points for each card home, less a third of the seconds and half of the moves: 130 - 10 -
    // 2 = 118. 13 of 52 cards is 25 percent.
    QTest::newRow("a run home") << 13 << 30 << 4 << 52 << 118 << 25;
    // 7 / 2 = 3.5 and 5 / 2 = 2.5 both lie halfway, and rounding to even gives 4 and 2. Rounding
    // away from zero would give 3 in the second case.
    QTest::newRow("-3.5 to even") << 0 << 0 << 7 << 104 << -4 << 0;
    QTest::newRow("-2.5 to even") << 0 << 0 << 5 << 104 << -2 << 0;
    QTest::newRow("12.5 % to even") << 13 << 0 << 0 << 104 << 130 << 12;
    QTest::newRow("all home") << 104 << 300 << 120 << 104 << 880 << 100;
    // 200000 / 3 is about 66667, beyond what 16 bits hold. The score stops at the lowest value,
    // -32768; wrapping around would show -1131 instead.
    QTest::newRow("very long game saturates") << 0 << 200000 << 0 << 52 << -32768 << 0;
}

void TestGamePlay::figures() {
    QFETCH(int, goal);
    QFETCH(int, seconds);
    QFETCH(int, moves);
    QFETCH(int, total);
    QFETCH(int, score);
    QFETCH(int, percentage);
    QCOMPARE(ComputeScore(goal, seconds, moves), score);
    QCOMPARE(ComputePercentage(goal, total), percentage);
}

void TestGamePlay::timeToString_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "0:00:00";
    QTest::newRow("59") << 59 << "0:00:59";
    // 3725 = 1 * 3600 + 2 * 60 + 5. Minutes and seconds are padded to two digits, while hours are
    // not and run on past 24.
    QTest::newRow("3725") << 3725 << "1:02:05";
    QTest::newRow("a day") << 86400 << "24:00:00";
    QTest::newRow("60 hours") << 216000 << "60:00:00";
    QTest::newRow("negative reads as 0") << -5 << "0:00:00";
}

void TestGamePlay::timeToString() {
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(TimeToString(seconds), text);
}

QTEST_GUILESS_MAIN(TestGamePlay)
#include "tst_gameplay.moc"
