/*
 * Drives a game session, the pending list and its menu together, and compares three views of the
 * same game after a step: the files in the list's folder, the captions in the menu and the state
 * of the table. Prompts, sounds and session calls are recorded, and tests clear those records just
 * before the step they examine, so that only its own effects count. Tests that start from a game
 * already in the list copy a nearly won one into the folder; continuing it, abandoning it, winning
 * it or deleting it then has to leave all three views in agreement.
 */
#include "RecordingMenuIcons.h"
#include "SessionFixture.h"
#include "platform/Outside.h"
#include "session/PendingGames.h"
#include "storage/MenuItemCodes.h"

#include <QTest>

namespace {

// Keeps the event names in order, so that a test can demand exactly one sound, or none after a
// refusal.
struct Sounds : SoundEvents {
    QStringList events;
    void PlayEvent(const QString& event) override { events << event; }
};

// The session with the real pending list and its menu in place of the recorder's.
struct Fixture : SessionFixture {
    RecordingMenuIcons menus{{QStringLiteral("mPendMain"), QStringLiteral("mPend(3)")}};
    Sounds sounds;
    // Declared after the sounds and menus it points to: members are built in this order and
    // destroyed in reverse, so the list never outlives either.
    PendingGames pending{data, *dataFolders, play, &prompts, &sounds};

    // The list received the session when it was built; here the session receives the list, which
    // closes the circle.
    Fixture() {
        pending.Menus().SetMenus(&menus, 2);
        play.SetPendingMenu(&pending);
    }
    QString Folder() { return pending.Menus().Folder(); }
    // Plain files only, so a game set aside in the "In Play" subfolder does not count as listed.
    QStringList Files() { return QDir(Folder()).entryList(QDir::Files, QDir::Name); }
    QStringList Captions() const {
        QStringList captions;
        for (const auto& item : menus.Children(QStringLiteral("mPendMain"))) {
            // The mark puts the enabled state into the text, so one comparison of strings checks
            // both.
            captions << item.caption + (item.enabled ? QString() : QStringLiteral(" [off]"));
        }
        return captions;
    }
    // A game one move from being won, put aside in the pending list.
    QString NearlyWon() {
        // The file arrives behind the list's back, so the menu has to be rebuilt before it shows
        // the game.
        const QString path = QDir(Folder()).filePath(QStringLiteral("Stripped Spider-1.qx0"));
        QFile::copy(DataFile(QStringLiteral("nearly-won.qx0")), path);
        pending.RebuildPendingMenu();
        return path;
    }
    // Fits only the position in nearly-won.qx0: the run starting at the bottom of home pile 5 goes
    // onto the top card of home pile 1. The drop is given as coordinates, as a mouse would give
    // it, so they are worked out from that top card.
    bool WinningMove() {
        const int picId = engine.GetPicID(Area::Home, 5, 0);
        if (!engine.PickCard(picId, Area::Home, 5, 0)) {
            return false;
        }
        const int dPos = engine.GetTop(Area::Home, 1);
        return engine.DropCard(picId, Area::Home, 5, 0, games.GetCordX(Area::Home, 1, dPos),
                               games.GetCordY(Area::Home, 1, dPos));
    }
};

} // namespace

class TestPendingGames : public QObject {
    Q_OBJECT
private slots:
    void movingToTheListSavesAndEndsTheGame();
    void aGameFromTheListCannotBeMovedAgain();
    void aFailedMoveSaysWhyAndKeepsTheGame();
    void continuedThenAbandonedComesBackWithItsProgress();
    void continuedThenWonLeavesTheListRecordedAsWon();
    void deleting();
};

void TestPendingGames::movingToTheListSavesAndEndsTheGame() {
    Fixture f;
    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(77));
    f.DealRow();
    f.play.SetTime(125);
    // Starting and dealing may have logged calls of their own; the check for an empty log below is
    // about the move alone.
    f.log.calls.clear();
    const QString first = f.pending.MoveToPending();
    QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("Spider-77.qx0"));
    // The game has left the table without a score, a session record or an automatic save.
    QCOMPARE(f.play.Game_Status(), GameStatus::None);
    QCOMPARE(f.log.title, QStringLiteral("Silkrow 5.0"));
    QVERIFY(f.log.calls.isEmpty());
    QCOMPARE(f.sounds.events, QStringList{QStringLiteral("AddPend")});
    const auto saved = SavedGameFile::Read(first, f.data);
    QVERIFY(saved);
    // One dealt row makes ten records, one for each card dealt.
    QCOMPARE(saved->records.size(), size_t{10});
    QCOMPARE(saved->header.Time, 125);

    // The same game again, so its file name is taken and the second copy gets "-1" instead of
    // replacing the first.
    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(77));
    QCOMPARE(QFileInfo(f.pending.MoveToPending()).fileName(), QStringLiteral("Spider-77-1.qx0"));
    // "Spider-77-1" sorts before "Spider-77.qx0" because '-' comes before '.' in the character
    // order.
    QCOMPARE(f.Files(), QStringList({QStringLiteral("Spider-77-1.qx0"), QStringLiteral("Spider-77.qx0")}));
    QCOMPARE(f.Captions(), QStringList({QStringLiteral("Spider-77-1 (0% Completed)"),
                                        QStringLiteral("Spider-77 (0% Completed)")}));
    QCOMPARE(f.menus.visible.value(QStringLiteral("mPend(3)")), true);
    QVERIFY(f.prompts.asked.isEmpty());

    // Without a game in play there is nothing to move.
    QCOMPARE(f.pending.MoveToPending(), QString());
    QCOMPARE(f.Files().size(), 2);
}

void TestPendingGames::aGameFromTheListCannotBeMovedAgain() {
    Fixture f;
    const QString path = f.NearlyWon();
    QVERIFY(f.play.PlayPendFile(path));
    // While it is being played the game keeps its menu entry, switched off, although its file is
    // no longer among the listed ones.
    QCOMPARE(f.Captions(),
             QStringList{QStringLiteral("Stripped Spider-1 (50% Completed) - (Now Playing) [off]")});
    f.sounds.events.clear();

    QCOMPARE(f.pending.MoveToPending(), QString());
    QCOMPARE(f.prompts.Messages(),
             QStringList{
                 QStringLiteral("This game is already in Pending List. Once added, the game will remain in "
                                "Pending List till you finish it or delete it.")});
    QCOMPARE(f.prompts.asked.first().icon, PromptIcon::Information);
    QCOMPARE(f.prompts.asked.first().title, QStringLiteral("Silkrow 5.0"));
    QVERIFY(f.play.IsPending());
    QCOMPARE(f.play.Game_Status(), GameStatus::Playing);
    QVERIFY(f.Files().isEmpty());
    QVERIFY(f.sounds.events.isEmpty());
}

void TestPendingGames::aFailedMoveSaysWhyAndKeepsTheGame() {
    Fixture f;
    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(77));
    f.DealRow();
    // A file where the list's folder should be, and a save that failed (and was told) before.
    const QString folder = QDir(f.Folder()).absolutePath();
    QVERIFY(QDir(folder).removeRecursively());
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Leaves an older failure behind, about another file. The message for the move must name
    // Spider-77.qx0, so a stale reason would show.
    QVERIFY(!f.play.SaveGame(folder + QStringLiteral("/elsewhere.qx0")));
    // The second round shows that a failed move leaves the game fit to be tried again, with the
    // same full explanation.
    for (int attempt = 0; attempt < 2; ++attempt) {
        f.prompts.asked.clear();
        QCOMPARE(f.pending.MoveToPending(), QString());
        // (The folder that is not one is told first, by the folders.)
        const QString said = f.prompts.Messages().constLast();
        QVERIFY(said.startsWith(
            QStringLiteral("The game could not be moved to the pending list; it stays on the table.")));
        QVERIFY(said.contains(QStringLiteral("Spider-77.qx0")));
        QVERIFY(said.contains(f.play.SaveFailure()));
        // Every string contains the empty one, so the check above means something only together
        // with this.
        QVERIFY(!f.play.SaveFailure().isEmpty());
        QCOMPARE(f.play.Game_Status(), GameStatus::Playing);
        QCOMPARE(f.play.Moves(), 10);
    }
}

void TestPendingGames::continuedThenAbandonedComesBackWithItsProgress() {
    Fixture f;
    const QString path = f.NearlyWon();
    QVERIFY(f.play.PlayPendFile(path));
    // Undone until a run has come back from the foundations.
    for (int16_t speed = 0; f.play.Percentage() == 50 && f.engine.Undo(speed);) {
    }
    // Read now, because the next Play puts another game's numbers in their place.
    const int16_t moves = f.play.Moves();
    const int16_t percentage = f.play.Percentage();
    // The undo loop also ends when nothing is left to undo; this makes sure that it ended because
    // progress was lost.
    QVERIFY(percentage < 50);
    f.log.calls.clear();

    // Another game replaces it: the pending game goes back to the list as it now stands.
    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(5));
    QCOMPARE(f.Files(), QStringList{QStringLiteral("Stripped Spider-1.qx0")});
    const auto header = SavedGameFile::ReadHeader(path, f.data);
    QVERIFY(header);
    QCOMPARE(header->Moves, moves);
    QCOMPARE(header->Percentage, percentage);
    QCOMPARE(f.Captions(), QStringList{QStringLiteral("Stripped Spider-1 (%1% Completed)").arg(percentage)});
    // Leaving a continued game is neither a loss to be scored nor a reason for an automatic save.
    QVERIFY(f.log.calls.filter(QStringLiteral("AddScore")).isEmpty());
    QVERIFY(f.log.calls.filter(QStringLiteral("AutoSave")).isEmpty());
}

void TestPendingGames::continuedThenWonLeavesTheListRecordedAsWon() {
    Fixture f;
    const QString path = f.NearlyWon();
    QVERIFY(f.play.PlayPendFile(path));
    f.log.calls.clear();
    QVERIFY(f.WinningMove());
    QVERIFY(f.log.calls.contains(QStringLiteral("AddScore 1")));
    QVERIFY(!f.log.calls.contains(QStringLiteral("AddScore 0")));
    // The finish is shown after the score has been added, not before.
    QCOMPARE(f.log.calls.last(), QStringLiteral("ShowFinish"));
    // Gone for good: not in the list, not waiting aside, not in the menu.
    QVERIFY(f.Files().isEmpty());
    QVERIFY(QDir(QDir(f.Folder()).filePath(QStringLiteral("In Play"))).isEmpty());
    QVERIFY(f.Captions().isEmpty());
    QCOMPARE(f.menus.visible.value(QStringLiteral("mPend(3)")), false);
    // The finish window clears the table; nothing comes back.
    f.play.ClearArea();
    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(6));
    QVERIFY(f.Files().isEmpty());
}

void TestPendingGames::deleting() {
    Fixture f;
    const QString path = f.NearlyWon();
    QVERIFY(f.pending.DeletePending(path));
    QVERIFY(f.Files().isEmpty());
    QVERIFY(f.Captions().isEmpty());
    // A file that has gone already is as good as deleted.
    QVERIFY(f.pending.DeletePending(path));
    QVERIFY(f.prompts.asked.isEmpty());
}

// A core application without a GUI is enough, so the tests need no display.
QTEST_GUILESS_MAIN(TestPendingGames)
#include "tst_pendinggames.moc"
