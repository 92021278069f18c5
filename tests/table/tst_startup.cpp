#include "BrowserAnswer.h"
#include "ScriptedPrompts.h"
#include "app/AppContext.h"
#include "app/CommandLine.h"
#include "app/Startup.h"
#include "app/frmSplash.h"
#include "engine/Engine.h"
#include "platform/SoundPlayer.h"
#include "rules/Catalogue.h"
#include "session/AutoSaves.h"
#include "session/GamePlay.h"
#include "session/RunRecovery.h"
#include "session/ui/frmSelect.h"
#include "storage/DataFolders.h"
#include "storage/Preferences.h"
#include "storage/RecentMenus.h"
#include "storage/Settings.h"
#include "table/CardTable.h"
#include "table/TableBackground.h"
#include "table/WindowPlacement.h"
#include "table/commands/CommandActions.h"
#include "table/frmMain.h"
#include "table/outside/PictureLibrary.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <functional>

namespace {

// Reports success and silence at once, so that starting and dealing need no audio device.
struct SilentPlayer : SoundPlayer {
    bool PlayWave(const QString& /*path*/) override { return true; }
    bool IsPlaying() const override { return false; }
};

// One run of the program over a home folder: its objects, its start-up and its windows.
struct Run {
    // Declared first, so it outlives the program objects that may call on it. `game` is the game
    // it chooses, and clearing it cancels the browser; `inspect` is called while the browser is
    // open, and `shown` counts its appearances.
    BrowserAnswer browser;
    // Owned by the context after the constructor has moved the prompts in; not to be used once the
    // context is gone.
    ScriptedPrompts* prompts = nullptr;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<Startup> startup;
    // Counts the Finished signals, so a test can tell a completed close from one that has not
    // happened or has happened twice.
    std::unique_ptr<QSignalSpy> finished;

    // The home is passed in and not owned, so that successive Runs can share one. Signal listening
    // is off unless asked for, as it concerns the whole process and few tests raise signals.
    explicit Run(const QString& home, bool listenForSignals = false) {
        auto scripted = std::make_unique<ScriptedPrompts>();
        prompts = scripted.get();
        context = std::make_unique<AppContext>(SpecialFolders::UnderHome(home), std::move(scripted),
                                               std::make_unique<SilentPlayer>());
        startup = std::make_unique<Startup>(*context, nullptr, nullptr, listenForSignals);
        finished = std::make_unique<QSignalSpy>(startup.get(), &Startup::Finished);
    }
    // The start-up refers to the context and so is taken down before it. The spy is still there at
    // that moment, which Qt allows: the connection ends with the sender.
    ~Run() {
        startup.reset();
        context.reset();
    }

    // Starts (opening `file` when one is given) and clicks the splash away at once; the browser
    // is answered by `browser`.
    frmMain* Open(const QString& file = QString()) {
        // Open relies on the splash being shown, since it calls UnloadSplash on it unchecked; a
        // test that turns the splash off calls Start itself. The browser, when it is due, runs and
        // is answered inside UnloadSplash.
        startup->Start(file);
        startup->Splash()->UnloadSplash();
        frmMain* window = startup->MainWindow();
        if (window) {
            window->Table()->CompleteAnimations();
        }
        return window;
    }
    cGamePlay& Play() const { return *context->play; }
    Preferences& Prefs() const { return *context->preferences; }
    QString UnFinFile() const { return context->folders->UnFinFile(); }
    // Picks the top card of the first stock pile, which deals a row. In Spider that is one card to
    // each of the ten columns, counted as ten moves.
    void DealRow() const {
        cEngine& e = *context->engine;
        const int pos = e.GetTop(Area::Stock, 0);
        e.PickCard(e.GetPicID(Area::Stock, 0, pos), Area::Stock, 0, pos);
    }
    // Takes down the place, face and number of every card in the engine's order, so that the
    // tables of two runs can be compared with a single QCOMPARE.
    QList<QList<int>> Position() const {
        QList<QList<int>> cards;
        for (int i = 0; i < context->engine->TotalCards(); ++i) {
            const CardObject& c = context->engine->Card(i);
            cards << QList<int>{c.Cell(), c.Pile(), c.Pos(), c.FaceMode(), c.Num(), c.Suitpile()};
        }
        return cards;
    }
};

} // namespace

// The tests share one temporary folder, but take a new home from NewHome for each program life
// that is to begin from nothing.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void theObjectsComeUpReady();
    void aNewPlayerSeesTheBrowserAndPlays();
    void cancellingTheBrowserLeavesTheTableEmpty();
    void theDefaultBackgroundShowsFromTheFirstStart();
    void splashGoes_data();
    void splashGoes();
    void withoutTheSplashTheTableComesAtOnce_data();
    void withoutTheSplashTheTableComesAtOnce();
    void theWindowComesBackAsItWasLeft();
    void aGameInPlayIsReopenedWhereItWasLeft();
    void withoutGameSaveTheGameIsNotKept();
    void aPendingGameGoesBackToTheList();
    void aFinishedGameBeingViewedIsNotKept();
    void aDamagedUnfinishedFileLeavesTheTableEmpty();
    void whatTheCloseCouldNotSaveIsToldBeforeTheWindowGoes();
    void aCloseThatCannotWaitTellsAtTheNextStart();
    void leftoversOfInterruptedWritesGoAtStart();
    void closeSignalsKeepTheGame_data();
    void closeSignalsKeepTheGame();
    void aCloseBeforeTheMainWindowEndsQuietly();
    void theCommandLine_data();
    void theCommandLine();
    void aFileNamedAtStartIsOpenedInsteadOfANewGame();
    void aFileNamedAtStartReplacesTheResumedGame();
    void aRefusedFileAtStartIsExplainedAndNoGameIsDealt();
    void aFileHandedOverByALaterStartIsOpened();

private:
    // A game of `name` with one row dealt, saved as `file` by a run over a home of its own.
    QString SavedGame(const QString& name, const QString& file);
    // Holds the homes and the saved games made by SavedGame, and is removed with everything in it
    // when the test object goes.
    QTemporaryDir m_dir;
    int m_homes = 0;
    // Counts up before use, so the homes are named "1", "2" and so on and do not repeat. It
    // returns just a path; the folder is not created here.
    QString NewHome() { return m_dir.filePath(QString::number(++m_homes)); }
};

// Looks at the context alone: the start-up object is built but not started, so no window is
// involved.
void TestStartup::theObjectsComeUpReady() {
    Run run(NewHome());
    AppContext& c = *run.context;
    QCOMPARE(c.data->ProdName(), QStringLiteral("Silkrow 5.0"));
    QCOMPARE(c.data->TotalGames(), 62);
    QVERIFY(c.games && c.engine && c.store && c.registry && c.settings && c.folders && c.pictures && c.func &&
            c.preferences && c.recent && c.score && c.play && c.sound);
    // The settings and folders live in the home given, under the product's name.
    QVERIFY(c.folders->AppDir().startsWith(c.Folders().appData));
    QVERIFY(c.folders->AppDir().contains(QStringLiteral("Silkrow 5.0")));
    // The deck setting is bounded by the library's decks.
    c.preferences->SetDeckIndex(999);
    QCOMPARE(c.preferences->GetDeckIndex(), 7);
}

// Goes through the first start step by step instead of using Open, because the splash and the
// browser are examined while they are up.
void TestStartup::aNewPlayerSeesTheBrowserAndPlays() {
    Run run(NewHome());
    bool nothingChosen = false;
    QString player;
    bool overTheMainWindow = false;
    // Begins as true because the loop below joins the states with &&: a single enabled command
    // turns it false for good. The other flags begin as false and have to be set.
    bool commandsOff = true;
    // Runs while the browser is open, inside UnloadSplash. It therefore just notes what it sees in
    // the variables above, which are checked after the browser has closed.
    run.browser.inspect = [&](frmSelect& browser) {
        nothingChosen = browser.CurrentCategory() == BrowserCategory::All && !browser.GameChosen() &&
                        browser.PlayButton()->isHidden();
        player = browser.PlayerChooser()->currentText();
        overTheMainWindow =
            browser.parentWidget() == run.startup->MainWindow() && run.startup->MainWindow()->isVisible();
        // Behind it, what needs a game is off until one is dealt.
        for (const char* key : {"Undo", "Redo", "Save"}) {
            // The menu item and the toolbar button are separate actions, so both are asked.
            const QString command = QString::fromLatin1(key);
            commandsOff = commandsOff &&
                          !run.startup->MainWindow()->Actions()->MenuActionOf(command)->isEnabled() &&
                          !run.startup->MainWindow()->Actions()->ToolbarAction(command)->isEnabled();
        }
    };
    run.startup->Start();
    frmSplash* splash = run.startup->Splash();
    QVERIFY(splash && splash->isVisible());
    QCOMPARE(splash->VersionText(), QStringLiteral("Version : 5.0"));
    QVERIFY(splash->Timer1().isActive());
    QCOMPARE(splash->Timer1().interval(), 2000);
    // The main window is not made until the splash goes.
    QVERIFY(!run.startup->MainWindow());

    splash->UnloadSplash();
    frmMain* window = run.startup->MainWindow();
    QVERIFY(window && window->isVisible());
    QVERIFY(window->windowState() & Qt::WindowMaximized);
    // The browser came up over the main window, for the first player, with nothing chosen yet.
    QCOMPARE(run.browser.shown, 1);
    QVERIFY(nothingChosen);
    QVERIFY(overTheMainWindow);
    QVERIFY(commandsOff);
    QCOMPARE(player, QStringLiteral("Player1"));
    // Un-maximized, the window takes four fifths of the screen, in the middle.
    QCOMPARE(window->normalGeometry(), DefaultWindowRect(window->screen()->availableGeometry()));
    QCOMPARE(run.Prefs().PlayerCount(), 1);
    QCOMPARE(run.Prefs().GetCurPlayer(), QStringLiteral("Player1"));
    // The game chosen is on the table.
    QCOMPARE(run.Play().Game_Status(), GameStatus::Playing);
    QCOMPARE(run.Play().GameName(), QStringLiteral("Spider"));
    QCOMPARE(window->windowTitle(),
             QStringLiteral("Silkrow 5.0 [Spider] [Player1] [%1]").arg(run.Play().GameNo().Display()));
    QCOMPARE(run.Prefs().GetMainKey(), QStringLiteral("All"));
    // No unfinished game is on record while one is being played; that is noted at the close.
    QCOMPARE(run.Prefs().GetUnFin(), 0);
    QVERIFY(run.prompts->asked.isEmpty());
    // The splash is deleted later from the event loop, so its end has to be waited for.
    QTRY_VERIFY(!run.startup->Splash());
}

void TestStartup::theDefaultBackgroundShowsFromTheFirstStart() {
    // Compares the kind and both colours, which tells apart the gradient and plain backgrounds
    // used in this test.
    const auto same = [](const TableBackground& a, const TableBackground& b) {
        return a.GetKind() == b.GetKind() && a.TopColor() == b.TopColor() &&
               a.BottomColor() == b.BottomColor();
    };
    const QString home = NewHome();
    {
        // A new player's table: the seventh colour, fading to black, though every game is to
        // change the background (the default).
        Run run(home);
        QCOMPARE(run.Prefs().GetWPTimerValue(), 4);
        frmMain* window = run.Open();
        QVERIFY(window);
        // A copy, so it keeps the first background while later games change the one on the table.
        const TableBackground shown = window->Table()->Background();
        QCOMPARE(shown.GetKind(), TableBackground::Kind::Gradient);
        QCOMPARE(shown.TopColor(), run.context->pictures->SchemeColor(7));
        QCOMPARE(shown.BottomColor(), QColor(Qt::black));
        // The next game changes it: each pick is one of twelve colours, so twenty picks that all
        // keep it mean the background no longer changes.
        bool changed = false;
        // Stops at the first change. If the twelve colours are equally likely, twenty equal picks
        // in a row have a chance of one in 12 to the power of 20, so a failure by bad luck can be
        // ruled out.
        for (int game = 0; game < 20 && !changed; ++game) {
            QVERIFY(run.Play().PlayRandom(QStringLiteral("Spider One Suit")));
            changed = !same(window->Table()->Background(), shown);
        }
        QVERIFY(changed);
        run.Prefs().SetColorIndex(3);
        // With fade index 0 the colour does not run into another: the later run expects scheme
        // colour 3 as a plain background.
        run.Prefs().SetFadeIndex(0);
        window->close();
    }
    // A later run starts with the colour the player chose.
    Run again(home);
    frmMain* window = again.Open();
    QVERIFY(window);
    QVERIFY(
        same(window->Table()->Background(), TableBackground::Plain(again.context->pictures->SchemeColor(3))));
}

void TestStartup::cancellingTheBrowserLeavesTheTableEmpty() {
    Run run(NewHome());
    // An empty game name makes the scripted browser cancel instead of choosing.
    run.browser.game.clear();
    frmMain* window = run.Open();
    QVERIFY(window && window->isVisible());
    QCOMPARE(run.browser.shown, 1);
    QCOMPARE(run.Play().Game_Status(), GameStatus::None);
    QCOMPARE(window->windowTitle(), QStringLiteral("Silkrow 5.0"));
    QVERIFY(run.prompts->asked.isEmpty());
}

// The three ways to get rid of the splash: its own timer, a mouse click and a key.
void TestStartup::splashGoes_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("timer") << QStringLiteral("timer");
    QTest::newRow("click") << QStringLiteral("click");
    QTest::newRow("key") << QStringLiteral("key");
}

void TestStartup::splashGoes() {
    QFETCH(QString, how);
    Run run(NewHome());
    run.startup->Start();
    // The splash deletes itself at a moment the test does not control; a QPointer turns null then,
    // where a plain pointer would dangle.
    QPointer<frmSplash> splash = run.startup->Splash();
    if (how == QLatin1String("timer")) {
        // Restarts the timer with 30 ms, to save the usual wait of two seconds. Nothing can happen
        // before the event loop runs, so the main window is still missing on the next line.
        splash->Timer1().start(30);
        QVERIFY(!run.startup->MainWindow());
        QTRY_VERIFY(run.startup->MainWindow());
    } else if (how == QLatin1String("click")) {
        // QTest delivers the click or key directly and the main window is made while it is
        // handled, so no waiting is needed before the check below.
        QTest::mouseClick(splash, Qt::LeftButton);
    } else {
        QTest::keyClick(splash, Qt::Key_Space);
    }
    frmMain* window = run.startup->MainWindow();
    QVERIFY(window);
    // The splash closes once the main window is up; a second trigger until then does nothing.
    if (splash) {
        QVERIFY(splash->Unloaded());
        QVERIFY(!splash->isVisible());
        // The splash can still be there although it is hidden. Unloading it again must not build a
        // second main window or start another game.
        splash->UnloadSplash();
        QCOMPARE(run.startup->MainWindow(), window);
    }
    QTRY_VERIFY(!splash);
    QCOMPARE(run.Play().Game_Status(), GameStatus::Playing);
}

// One row turns the splash off by the stored preference, the other by the flag for a single run.
void TestStartup::withoutTheSplashTheTableComesAtOnce_data() {
    QTest::addColumn<bool>("option");
    QTest::addColumn<bool>("flag");
    QTest::newRow("option off") << true << false;
    QTest::newRow("--no-splash") << false << true;
}

void TestStartup::withoutTheSplashTheTableComesAtOnce() {
    QFETCH(bool, option);
    QFETCH(bool, flag);
    Run run(NewHome());
    if (option) {
        run.Prefs().SetShowSplash(0);
    }
    // Called in both rows; in the first it passes false, so there the stored preference alone has
    // to keep the splash away.
    run.startup->SkipSplash(flag);
    run.startup->Start();
    QVERIFY(!run.startup->Splash());
    // The main window comes from the event loop, as it would after the splash.
    QVERIFY(!run.startup->MainWindow());
    QTRY_VERIFY(run.startup->MainWindow());
    QVERIFY(run.startup->MainWindow()->isVisible());
    QCOMPARE(run.Play().Game_Status(), GameStatus::Playing);
    // The flag is for this run only: nothing was stored.
    QCOMPARE(run.Prefs().GetShowSplash(), option ? 0 : 1);
}

// Three runs over one home: the first leaves the window at a chosen place, the second finds it
// there and maximizes it, and the third must come up maximized yet still know that place.
void TestStartup::theWindowComesBackAsItWasLeft() {
    const QString home = NewHome();
    const QRect place(60, 50, 700, 520);
    {
        Run run(home);
        frmMain* window = run.Open();
        QVERIFY(window);
        // A new player's window comes up maximized, so it is brought back to normal before the
        // place is set.
        window->showNormal();
        window->setGeometry(place);
        // Lets the move and resize events arrive before the close stores the geometry.
        QCoreApplication::processEvents();
        window->close();
    }
    {
        Run again(home);
        frmMain* window = again.Open();
        QVERIFY(window);
        QVERIFY(!(window->windowState() & Qt::WindowMaximized));
        QCOMPARE(window->geometry(), place);
        window->showMaximized();
        QCoreApplication::processEvents();
        window->close();
    }
    Run third(home);
    frmMain* window = third.Open();
    QVERIFY(window);
    QVERIFY(window->windowState() & Qt::WindowMaximized);
    // Maximizing in the second run must not replace the stored place with the full screen
    // rectangle.
    QCOMPARE(window->normalGeometry(), place);
}

void TestStartup::aGameInPlayIsReopenedWhereItWasLeft() {
    const QString home = NewHome();
    QString name;
    QString number;
    QList<QList<int>> position;
    {
        Run run(home);
        frmMain* window = run.Open();
        QVERIFY(window);
        run.DealRow();
        // A fixed value that can be recognised after the restart, instead of whatever time the
        // test has taken.
        run.Play().SetTime(42);
        name = run.Play().GameName();
        number = run.Play().GameNo().Display();
        position = run.Position();
        window->close();
        QCOMPARE(run.finished->count(), 1);
        // Two things mark a kept game, the flag in the preferences and the file itself; the next
        // start needs both.
        QCOMPARE(run.Prefs().GetUnFin(), 1);
        QVERIFY(QFile::exists(run.UnFinFile()));
    }
    Run again(home);
    frmMain* window = again.Open();
    QVERIFY(window);
    // With a game to resume, the player is not asked to choose one.
    QCOMPARE(again.browser.shown, 0);
    QCOMPARE(again.Play().GameName(), name);
    QCOMPARE(again.Play().GameNo().Display(), number);
    // The ten moves of the row dealt in the first run, which shows that the history came back
    // along with the cards.
    QCOMPARE(again.Play().Moves(), 10);
    QCOMPARE(again.Play().Time(), 42);
    QCOMPARE(again.Position(), position);
    // Shown where the engine has it, not still dealing.
    QVERIFY(!window->Table()->Animating());
    // Resuming does not count as opening a file, so the list of recently opened games stays empty.
    QCOMPARE(again.context->recent->GetRecentCount(RecentList::Opened), 0);
    QVERIFY(again.prompts->asked.isEmpty());
}

void TestStartup::withoutGameSaveTheGameIsNotKept() {
    const QString home = NewHome();
    {
        Run run(home);
        QVERIFY(run.Open());
        // Set while the game is already in play, so the close has to go by the setting as it is at
        // that moment.
        run.Prefs().SetGameSave(0);
        run.DealRow();
        run.startup->MainWindow()->close();
        QCOMPARE(run.Prefs().GetUnFin(), 0);
        QVERIFY(!QFile::exists(run.UnFinFile()));
    }
    Run again(home);
    QVERIFY(again.Open());
    QCOMPARE(again.browser.shown, 1);
    QCOMPARE(again.Play().Game_Status(), GameStatus::Playing);
    // The row dealt before the close would count as moves, so zero shows that this is a new game
    // and not the old one resumed.
    QCOMPARE(again.Play().Moves(), 0);
}

void TestStartup::aPendingGameGoesBackToTheList() {
    Run run(NewHome());
    QVERIFY(run.Open());
    run.DealRow();
    const QString pending = run.context->folders->PendingFolder() + QStringLiteral("/Later.qx0");
    QVERIFY(run.Play().SaveGame(pending));
    // Playing a pending file takes it out of the folder, as the checks below confirm. Saving alone
    // would leave it there, and the last check of the test would prove nothing.
    QVERIFY(run.Play().PlayPendFile(pending));
    QVERIFY(run.Play().IsPending());
    QVERIFY(!QFile::exists(pending));
    run.DealRow();
    run.startup->MainWindow()->close();
    // The game goes back to its own file and not into the unfinished one as well; otherwise it
    // would exist twice, once in the list and once at the next start.
    QCOMPARE(run.Prefs().GetUnFin(), 0);
    QVERIFY(!QFile::exists(run.UnFinFile()));
    QVERIFY(QFile::exists(pending));
}

void TestStartup::aFinishedGameBeingViewedIsNotKept() {
    Run run(NewHome());
    QVERIFY(run.Open());
    // The game has not been won. Saved under the .qx1 ending of finished games, it is opened for
    // replay, which is the state this test needs.
    const QString finished = run.context->folders->SavedFolder() + QStringLiteral("/Done.qx1");
    QVERIFY(run.Play().SaveGame(finished));
    QVERIFY(run.Play().PlayFile(finished, false));
    QCOMPARE(run.Play().Game_Status(), GameStatus::Replaying);
    run.startup->MainWindow()->close();
    QCOMPARE(run.Prefs().GetUnFin(), 0);
    QVERIFY(!QFile::exists(run.UnFinFile()));
}

void TestStartup::aDamagedUnfinishedFileLeavesTheTableEmpty() {
    Run run(NewHome());
    // Sets up by hand what a close leaves behind, the flag and the file, but with content that
    // cannot be read as a game.
    run.Prefs().SetUnFin(1);
    QFile file(run.UnFinFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a saved game\r\n");
    file.close();
    QVERIFY(run.Open());
    QCOMPARE(run.Play().Game_Status(), GameStatus::None);
    // Told once, with where the file went.
    QCOMPARE(run.prompts->Messages().size(), 1);
    // The damaged file is set aside under a name ending in .bad, and the message has to give that
    // name so that the player can find it.
    QVERIFY2(run.prompts->Messages().first().contains(QStringLiteral("Unfin.qx0.bad")),
             qPrintable(run.prompts->Messages().first()));
    // Nor does the browser come up: the player simply has no game on the table.
    QCOMPARE(run.browser.shown, 0);
}

void TestStartup::whatTheCloseCouldNotSaveIsToldBeforeTheWindowGoes() {
    Run run(NewHome());
    frmMain* window = run.Open();
    QVERIFY(window);
    run.DealRow();
    // Makes a folder where the unfinished file should go, so writing the file fails. Unlike
    // removed write permission, this also works for a user whom permissions do not stop.
    QVERIFY(QDir().mkpath(run.UnFinFile()));
    QStringList toldWhileShown;
    // Keeps just the messages that come while the window is visible. One entry in the list then
    // proves the order: told first, window closed afterwards.
    run.prompts->onMessage = [&](const ScriptedPrompts::Asked& asked) {
        if (window->isVisible()) {
            toldWhileShown << asked.text;
        }
    };
    window->close();
    QCOMPARE(run.finished->count(), 1);
    QCOMPARE(toldWhileShown.size(), 1);
    QVERIFY2(toldWhileShown.first().startsWith(
                 QStringLiteral("Silkrow could not keep the game in play for the next start.")),
             qPrintable(toldWhileShown.first()));
    QVERIFY(toldWhileShown.first().contains(QStringLiteral("saved among the automatic saves instead")));
    // Counts what was asked with the window shown or hidden, so nothing more came after it had
    // gone.
    QCOMPARE(run.prompts->asked.size(), 1);
}

void TestStartup::aCloseThatCannotWaitTellsAtTheNextStart() {
    const QString home = NewHome();
    {
        // Signal handling has to be on here; without it SIGTERM would end the test program itself.
        Run run(home, true);
        frmMain* window = run.Open();
        QVERIFY(window);
        run.DealRow();
        // The same obstacle as in the test before: a folder in the place of the file.
        QVERIFY(QDir().mkpath(run.UnFinFile()));
        std::raise(SIGTERM);
        // The signal is answered from the event loop and not inside raise, so the end of the run
        // is waited for.
        QTRY_COMPARE(run.finished->count(), 1);
        // Nothing waited for an answer on the way out.
        QVERIFY(run.prompts->asked.isEmpty());
        // The message that could not be shown is kept in a file for the next start.
        QVERIFY(QFile::exists(CloseNotesFile(*run.context->folders)));
    }
    {
        Run again(home);
        QVERIFY(again.Open());
        QCOMPARE(again.prompts->Messages().size(), 1);
        const QString told = again.prompts->Messages().first();
        QVERIFY2(told.startsWith(QStringLiteral("When Silkrow was last closed")), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("could not keep the game in play for the next start")),
                 qPrintable(told));
        again.startup->MainWindow()->close();
    }
    // Told once.
    Run third(home);
    QVERIFY(third.Open());
    // The notes were used up by the second run, so the third has nothing left to tell.
    QVERIFY(third.prompts->asked.isEmpty());
}

// Files an interrupted write left behind are gone once the program is up; a fresh one (a write
// that may still be going on) stays.
void TestStartup::leftoversOfInterruptedWritesGoAtStart() {
    const QString home = NewHome();
    QString old;
    QString fresh;
    QString lock;
    {
        // This run is not started; it is there to say where the folders and the settings file of
        // this home lie.
        Run run(home);
        old = run.context->folders->PendingFolder() + QStringLiteral("/Spider-1.qx0.Ab12Cd");
        fresh = run.context->folders->AppDir() + QStringLiteral("/Unfin.qx0.Zz99Yy");
        lock = SettingsFilePath(run.context->Folders(), *run.context->data) + QStringLiteral(".lock");
    }
    for (const QString& path : {old, fresh, lock}) {
        // The folders may not exist yet, as no program has been started in this home.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The fresh file is made 5 seconds old and the other two 300 seconds, so the age at which
        // the program clears a leftover has to lie between the two.
        const QDateTime when = QDateTime::currentDateTime().addSecs(path == fresh ? -5 : -300);
        // Qt sets the time on an open file. Nothing is written, so closing it at the end of the
        // loop body leaves the time as set.
        QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
    }
    Run run(home);
    QVERIFY(run.Open());
    QVERIFY(!QFile::exists(old));
    QVERIFY(!QFile::exists(lock));
    QVERIFY(QFile::exists(fresh));
    QVERIFY(run.prompts->asked.isEmpty());
}

void TestStartup::closeSignalsKeepTheGame_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

void TestStartup::closeSignalsKeepTheGame() {
    QFETCH(int, signal);
    // Listening must be on before the signal is raised, or its default action would end the whole
    // test program.
    Run run(NewHome(), true);
    frmMain* window = run.Open();
    QVERIFY(window);
    run.DealRow();
    std::raise(signal);
    QTRY_COMPARE(run.finished->count(), 1);
    // The window belongs to the run and is still there after the close, so it can be asked for its
    // state.
    QVERIFY(window->IsShutDown());
    QVERIFY(!window->isVisible());
    // A signal keeps the game just as closing the window does: flag set and file written.
    QCOMPARE(run.Prefs().GetUnFin(), 1);
    QVERIFY(QFile::exists(run.UnFinFile()));
}

// A close asked for during the splash: Finished is emitted before RequestClose returns, no main
// window is made later, and no game is noted as unfinished because none was dealt.
void TestStartup::aCloseBeforeTheMainWindowEndsQuietly() {
    Run run(NewHome(), true);
    run.startup->Start();
    run.startup->RequestClose();
    QCOMPARE(run.finished->count(), 1);
    QVERIFY(!run.startup->MainWindow());
    QTRY_VERIFY(!run.startup->Splash());
    QCOMPARE(run.Prefs().GetUnFin(), 0);
}

// Uses a home of its own, so that its recent files and automatic saves do not turn up in the run
// under test; the saved game itself lies outside all homes. The browser's game is set before Open
// because the browser is answered within it. Returns an empty string when saving fails.
QString TestStartup::SavedGame(const QString& name, const QString& file) {
    Run run(NewHome());
    run.browser.game = name;
    run.Open();
    run.DealRow();
    const QString path = m_dir.filePath(file);
    return run.Play().SaveGame(path) ? path : QString();
}

void TestStartup::theCommandLine_data() {
    QTest::addColumn<QStringList>("args");
    // The enum is passed as an int, which QTest can carry in a column without further
    // registration.
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("text"); // the start of the text printed
    QTest::addColumn<QString>("file");
    const auto play = static_cast<int>(CommandLine::Action::Play);
    const auto show = static_cast<int>(CommandLine::Action::ShowText);
    const auto refuse = static_cast<int>(CommandLine::Action::Refuse);
    // A relative name is expected back as an absolute path from the current folder.
    const QString here = QDir::current().absoluteFilePath(QStringLiteral("Spider-12.qx0"));
    QTest::newRow("nothing") << QStringList() << play << QString() << QString();
    QTest::newRow("relative file") << QStringList{QStringLiteral("Spider-12.qx0")} << play << QString()
                                   << here;
    // The URL is turned into a local path and decoded, so %20 comes back as a space.
    QTest::newRow("file URL") << QStringList{QStringLiteral("file:///tmp/My%20Game.qx1")} << play << QString()
                              << QStringLiteral("/tmp/My Game.qx1");
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << show
                            << QStringLiteral(
                                   "Usage: silkrow [options] [file]\nSilkrow 5.0, 62 patience games")
                            << QString();
    // Help wins over a file named beside it, and the file is then not reported.
    QTest::newRow("-h with a file") << QStringList{QStringLiteral("a.qx0"), QStringLiteral("-h")} << show
                                    << QStringLiteral("Usage: silkrow") << QString();
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << show
                               << QStringLiteral("Silkrow 5.0\n") << QString();
    // The version is shown even though -x alone would be refused.
    QTest::newRow("-v despite a bad option") << QStringList{QStringLiteral("-x"), QStringLiteral("-v")}
                                             << show << QStringLiteral("Silkrow 5.0\n") << QString();
    // -platform takes the next word as its value and -reverse takes none. If "offscreen" were not
    // skipped, it would count as a file, and with /a/b.qx1 there would be two.
    QTest::newRow("toolkit options") << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"),
                                                    QStringLiteral("-reverse"), QStringLiteral("/a/b.qx1")}
                                     << play << QString() << QStringLiteral("/a/b.qx1");
    QTest::newRow("-style with help")
        << QStringList{QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("-h")} << show
        << QStringLiteral("Usage: silkrow") << QString();
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--fly")} << refuse
                                    << QStringLiteral("silkrow: Unknown option 'fly'.\nTry 'silkrow --help'")
                                    << QString();
    QTest::newRow("--no-splash with a file")
        << QStringList{QStringLiteral("--no-splash"), QStringLiteral("/a/b.qx0")} << play << QString()
        << QStringLiteral("/a/b.qx0");
    // One game can be on the table, so a second file is refused instead of being ignored.
    QTest::newRow("two files") << QStringList{QStringLiteral("a.qx0"), QStringLiteral("b.qx0")} << refuse
                               << QStringLiteral("silkrow: only one saved game") << QString();
}

void TestStartup::theCommandLine() {
    QFETCH(QStringList, args);
    QFETCH(int, action);
    QFETCH(QString, text);
    QFETCH(QString, file);
    // The first argument is the path of the program, as in argv, and must not be taken for a file
    // to open.
    const CommandLine line = ReadCommandLine(QStringList{QStringLiteral("/usr/games/bin/silkrow")} + args);
    QCOMPARE(static_cast<int>(line.action), action);
    QVERIFY2(line.text.startsWith(text), qPrintable(line.text));
    // Starting to play prints nothing; the help, version and refusal texts end with a line break,
    // ready for the terminal.
    QVERIFY(line.action == CommandLine::Action::Play ? line.text.isEmpty()
                                                     : line.text.endsWith(QLatin1Char('\n')));
    QCOMPARE(line.file, file);
    // Holds for every row, so the flag is also checked to be off where the option was not given.
    QCOMPARE(line.noSplash, args.contains(QStringLiteral("--no-splash")));
    if (args == QStringList{QStringLiteral("--help")}) {
        QVERIFY(line.text.contains(QLatin1String("-v, --version")));
        QVERIFY(line.text.contains(QLatin1String(".qx0 incomplete, .qx1 finished")));
    }
}

void TestStartup::aFileNamedAtStartIsOpenedInsteadOfANewGame() {
    const QString file = SavedGame(QStringLiteral("Scorpion"), QStringLiteral("Double-clicked.qx0"));
    QVERIFY(!file.isEmpty());
    Run run(NewHome());
    frmMain* window = run.Open(file);
    QVERIFY(window);
    QCOMPARE(run.Play().Game_Status(), GameStatus::Playing);
    QCOMPARE(run.Play().GameName(), QStringLiteral("Scorpion"));
    // The .qx0 ending marks an incomplete game, which is played on and not replayed.
    QCOMPARE(run.Play().Game_LoadingType(), LoadType::Incomplete);
    // SavedGame dealt a row before saving, so a game without moves would not be the one from the
    // file.
    QVERIFY(run.Play().Moves() > 0);
    // No game was dealt first and thrown away: nothing was recorded or saved automatically.
    QVERIFY(run.context->autoSaves->ListAutoSaves(false).isEmpty());
    // Opening a named file does count as opening, unlike resuming the unfinished game: it is on
    // the recent list once.
    QCOMPARE(run.context->recent->GetRecentCount(RecentList::Opened), 1);
    QVERIFY(run.prompts->asked.isEmpty());
}

void TestStartup::aFileNamedAtStartReplacesTheResumedGame() {
    const QString file = SavedGame(QStringLiteral("Scorpion"), QStringLiteral("Replacing.qx0"));
    const QString home = NewHome();
    QString kept;
    {
        Run run(home);
        // A different game from the Scorpion in the file, so that the name tells which of the two
        // is on the table.
        run.browser.game = QStringLiteral("Spider One Suit");
        QVERIFY(run.Open());
        run.DealRow();
        // The number is drawn at the deal, so it is noted here to recognise the automatic save
        // later.
        kept = run.Play().GameNo().Display();
        run.startup->MainWindow()->close();
        QCOMPARE(run.Prefs().GetUnFin(), 1);
    }
    Run again(home);
    QVERIFY(again.Open(file));
    QCOMPARE(again.Play().GameName(), QStringLiteral("Scorpion"));
    // The game kept at the last exit was resumed, then ended as File > Open ends a game: it is
    // among the automatic saves, not lost.
    const QStringList saved = again.context->autoSaves->ListAutoSaves(false);
    QCOMPARE(saved.size(), 1);
    QCOMPARE(DisplayName(saved.first()), QStringLiteral("Spider One Suit-") + kept);
}

void TestStartup::aRefusedFileAtStartIsExplainedAndNoGameIsDealt() {
    const QString damaged = m_dir.filePath(QStringLiteral("Damaged.qx0"));
    QFile out(damaged);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // Begins with a game name and a number like a saved game and goes wrong at the third line, so
    // the reader has to notice the damage partway through.
    out.write("Spider\r\n 12 \r\nnot a number\r\n");
    out.close();
    // A file that is there but unreadable and one that does not exist must end the same way. Each
    // gets a new home, so the counts below begin at zero.
    for (const QString& file : {damaged, m_dir.filePath(QStringLiteral("Missing.qx0"))}) {
        Run run(NewHome());
        frmMain* window = run.Open(file);
        QVERIFY(window && window->isVisible());
        QCOMPARE(run.Play().Game_Status(), GameStatus::None);
        const QStringList messages = run.prompts->Messages();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().startsWith(QStringLiteral("Silkrow cannot open the saved game \"") +
                                             QFileInfo(file).fileName() + QStringLiteral("\".")),
                 qPrintable(messages.first()));
        // A file that could not be opened must not get onto the recent list.
        QCOMPARE(run.context->recent->GetRecentCount(RecentList::Opened), 0);
        // The program goes on: a game can be started from the window.
        QVERIFY(run.Play().PlayRandom(QStringLiteral("Spider")));
    }
}

// A later start hands its file over: before the main window it is opened as one named at start;
// while the game browser is up the browser gives way to it (no game is dealt and thrown away);
// during play it replaces the game as File > Open would, once the dialog open over the table is
// closed.
void TestStartup::aFileHandedOverByALaterStartIsOpened() {
    const QString file = SavedGame(QStringLiteral("Scorpion"), QStringLiteral("Handed.qx0"));
    QVERIFY(!file.isEmpty());
    {
        // First case: the file arrives during the splash, before there is a main window, and is
        // held until the splash goes.
        Run run(NewHome());
        run.startup->Start();
        run.startup->OpenFromOutside(file);
        run.startup->Splash()->UnloadSplash();
        QCOMPARE(run.Play().GameName(), QStringLiteral("Scorpion"));
        // The file takes the place of the choice of game, so the browser does not come up at all.
        QCOMPARE(run.browser.shown, 0);
    }
    {
        Run run(NewHome());
        bool gaveWay = false;
        // The scripted browser would cancel and so deal nothing; a game on the table can then have
        // come from the handed file alone.
        run.browser.game.clear();
        run.browser.inspect = [&](frmSelect& browser) {
            // Called from within the open browser, as a request from a later start would arrive.
            // The browser has to be hidden by the time the call returns.
            run.startup->OpenFromOutside(file);
            gaveWay = !browser.isVisible();
        };
        frmMain* window = run.Open();
        QVERIFY(window);
        QCOMPARE(run.browser.shown, 1);
        QVERIFY(gaveWay);
        // The browser first has to return to its caller, and the file is opened from the event
        // loop after that, hence the wait.
        QTRY_COMPARE(run.Play().GameName(), QStringLiteral("Scorpion"));
        QCOMPARE(run.Play().Game_LoadingType(), LoadType::Incomplete);
        QVERIFY(run.context->autoSaves->ListAutoSaves(false).isEmpty());
    }
    {
        Run run(NewHome());
        frmMain* window = run.Open();
        QVERIFY(window);
        QCOMPARE(run.Play().GameName(), QStringLiteral("Spider"));
        // A local object with the window as its parent. It is destroyed before `run`, which takes
        // it off the window's list of children, so it is not deleted twice.
        QDialog over(window);
        over.setModal(true);
        // Shown and not executed, so that the test goes on while the dialog counts as modal.
        over.show();
        QTRY_COMPARE(QApplication::activeModalWidget(), &over);
        run.startup->OpenFromOutside(file);
        // Gives the program the chance to open the file too early; without this the next check
        // would pass simply because nothing had run yet.
        QCoreApplication::processEvents();
        QCOMPARE(run.Play().GameName(), QStringLiteral("Spider")); // the dialog still open
        over.close();
        // The file was kept waiting, not dropped: closing the dialog is enough for it to be
        // opened.
        QTRY_COMPARE(run.Play().GameName(), QStringLiteral("Scorpion"));
        QCOMPARE(run.context->autoSaves->ListAutoSaves(false).size(), 1); // Spider, replaced
    }
}

// The test class with its Q_OBJECT stands in this .cpp, so the moc file has to be included after
// it.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
