#include "ScriptedPrompts.h"
#include "app/AppContext.h"
#include "app/Startup.h"
#include "app/frmSplash.h"
#include "engine/Engine.h"
#include "platform/SoundPlayer.h"
#include "rules/Catalogue.h"
#include "session/GamePlay.h"
#include "session/RunRecovery.h"
#include "storage/DataFolders.h"
#include "storage/Preferences.h"
#include "storage/RecentMenus.h"
#include "storage/Settings.h"
#include "table/CardTable.h"
#include "table/frmMain.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

namespace {

struct SilentPlayer : SoundPlayer {
    bool PlayWave(const QString& /*path*/) override { return true; }
    bool IsPlaying() const override { return false; }
};

// One run of the program over a home folder: its objects, its start-up and its windows.
struct Run {
    ScriptedPrompts* prompts = nullptr;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<Startup> startup;
    std::unique_ptr<QSignalSpy> finished;

    explicit Run(const QString& home, bool listenForSignals = false) {
        auto scripted = std::make_unique<ScriptedPrompts>();
        prompts = scripted.get();
        context = std::make_unique<AppContext>(SpecialFolders::UnderHome(home), std::move(scripted),
                                               std::make_unique<SilentPlayer>());
        startup = std::make_unique<Startup>(*context, nullptr, nullptr, listenForSignals);
        finished = std::make_unique<QSignalSpy>(startup.get(), &Startup::Finished);
    }
    ~Run() {
        startup.reset();
        context.reset();
    }

    // Starts and clicks the splash away at once.
    frmMain* Open() {
        startup->Start();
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
    void DealRow() const {
        cEngine& e = *context->engine;
        const int pos = e.GetTop(Area::Stock, 0);
        e.PickCard(e.GetPicID(Area::Stock, 0, pos), Area::Stock, 0, pos);
    }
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

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void theObjectsComeUpReady();
    void firstStartDealsSpiderForANewPlayer();
    void theLastGamePlayedIsDealtAgain();
    void splashGoes_data();
    void splashGoes();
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

private:
    QTemporaryDir m_dir;
    int m_homes = 0;
    QString NewHome() { return m_dir.filePath(QString::number(++m_homes)); }
};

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

void TestStartup::firstStartDealsSpiderForANewPlayer() {
    Run run(NewHome());
    run.startup->Start();
    frmSplash* splash = run.startup->Splash();
    QVERIFY(splash && splash->isVisible());
    QCOMPARE(splash->VersionText(), QStringLiteral("Version : 5.0"));
    QVERIFY(splash->Timer1().isActive());
    QCOMPARE(splash->Timer1().interval(), 2000);
    QVERIFY(!run.startup->MainWindow());

    splash->UnloadSplash();
    frmMain* window = run.startup->MainWindow();
    QVERIFY(window && window->isVisible());
    QVERIFY(window->windowState() & Qt::WindowMaximized);
    QCOMPARE(run.Prefs().PlayerCount(), 1);
    QCOMPARE(run.Prefs().GetCurPlayer(), QStringLiteral("Player1"));
    QCOMPARE(run.Play().Game_Status(), GameStatus::Playing);
    QCOMPARE(run.Play().GameName(), QStringLiteral("Spider"));
    QCOMPARE(window->windowTitle(),
             QStringLiteral("Silkrow 5.0 [Spider] [Player1] [%1]").arg(run.Play().GameNo().Display()));
    QCOMPARE(run.Prefs().GetUnFin(), 0);
    QVERIFY(run.prompts->asked.isEmpty());
    QTRY_VERIFY(!run.startup->Splash());
}

void TestStartup::theLastGamePlayedIsDealtAgain() {
    Run run(NewHome());
    run.Prefs().SetLastGName(QStringLiteral("Spider One Suit"));
    QVERIFY(run.Open());
    QCOMPARE(run.Play().GameName(), QStringLiteral("Spider One Suit"));

    // A name that is no longer a game falls back to Spider, without a word to the player.
    Run other(NewHome());
    other.Prefs().SetLastGName(QStringLiteral("No Such Game"));
    QVERIFY(other.Open());
    QCOMPARE(other.Play().GameName(), QStringLiteral("Spider"));
    QVERIFY(other.prompts->asked.isEmpty());
}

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
    QPointer<frmSplash> splash = run.startup->Splash();
    if (how == QLatin1String("timer")) {
        splash->Timer1().start(30);
        QVERIFY(!run.startup->MainWindow());
        QTRY_VERIFY(run.startup->MainWindow());
    } else if (how == QLatin1String("click")) {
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
        splash->UnloadSplash();
        QCOMPARE(run.startup->MainWindow(), window);
    }
    QTRY_VERIFY(!splash);
    QCOMPARE(run.Play().Game_Status(), GameStatus::Playing);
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
        run.Play().SetTime(42);
        name = run.Play().GameName();
        number = run.Play().GameNo().Display();
        position = run.Position();
        window->close();
        QCOMPARE(run.finished->count(), 1);
        QCOMPARE(run.Prefs().GetUnFin(), 1);
        QVERIFY(QFile::exists(run.UnFinFile()));
    }
    Run again(home);
    frmMain* window = again.Open();
    QVERIFY(window);
    QCOMPARE(again.Play().GameName(), name);
    QCOMPARE(again.Play().GameNo().Display(), number);
    QCOMPARE(again.Play().Moves(), 10);
    QCOMPARE(again.Play().Time(), 42);
    QCOMPARE(again.Position(), position);
    // Shown where the engine has it, not still dealing.
    QVERIFY(!window->Table()->Animating());
    QCOMPARE(again.context->recent->GetRecentCount(RecentList::Opened), 0);
    QVERIFY(again.prompts->asked.isEmpty());
}

void TestStartup::withoutGameSaveTheGameIsNotKept() {
    const QString home = NewHome();
    {
        Run run(home);
        QVERIFY(run.Open());
        run.Prefs().SetGameSave(0);
        run.DealRow();
        run.startup->MainWindow()->close();
        QCOMPARE(run.Prefs().GetUnFin(), 0);
        QVERIFY(!QFile::exists(run.UnFinFile()));
    }
    Run again(home);
    QVERIFY(again.Open());
    QCOMPARE(again.Play().Game_Status(), GameStatus::Playing);
    QCOMPARE(again.Play().Moves(), 0);
}

void TestStartup::aPendingGameGoesBackToTheList() {
    Run run(NewHome());
    QVERIFY(run.Open());
    run.DealRow();
    const QString pending = run.context->folders->PendingFolder() + QStringLiteral("/Later.qx0");
    QVERIFY(run.Play().SaveGame(pending));
    QVERIFY(run.Play().PlayPendFile(pending));
    QVERIFY(run.Play().IsPending());
    QVERIFY(!QFile::exists(pending));
    run.DealRow();
    run.startup->MainWindow()->close();
    QCOMPARE(run.Prefs().GetUnFin(), 0);
    QVERIFY(!QFile::exists(run.UnFinFile()));
    QVERIFY(QFile::exists(pending));
}

void TestStartup::aFinishedGameBeingViewedIsNotKept() {
    Run run(NewHome());
    QVERIFY(run.Open());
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
    run.Prefs().SetUnFin(1);
    QFile file(run.UnFinFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a saved game\r\n");
    file.close();
    QVERIFY(run.Open());
    QCOMPARE(run.Play().Game_Status(), GameStatus::None);
    // Told once, with where the file went.
    QCOMPARE(run.prompts->Messages().size(), 1);
    QVERIFY2(run.prompts->Messages().first().contains(QStringLiteral("Unfin.qx0.bad")),
             qPrintable(run.prompts->Messages().first()));
}

void TestStartup::whatTheCloseCouldNotSaveIsToldBeforeTheWindowGoes() {
    Run run(NewHome());
    frmMain* window = run.Open();
    QVERIFY(window);
    run.DealRow();
    QVERIFY(QDir().mkpath(run.UnFinFile()));
    QStringList toldWhileShown;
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
    QCOMPARE(run.prompts->asked.size(), 1);
}

void TestStartup::aCloseThatCannotWaitTellsAtTheNextStart() {
    const QString home = NewHome();
    {
        Run run(home, true);
        frmMain* window = run.Open();
        QVERIFY(window);
        run.DealRow();
        QVERIFY(QDir().mkpath(run.UnFinFile()));
        std::raise(SIGTERM);
        QTRY_COMPARE(run.finished->count(), 1);
        // Nothing waited for an answer on the way out.
        QVERIFY(run.prompts->asked.isEmpty());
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
        Run run(home);
        old = run.context->folders->PendingFolder() + QStringLiteral("/Spider-1.qx0.Ab12Cd");
        fresh = run.context->folders->AppDir() + QStringLiteral("/Unfin.qx0.Zz99Yy");
        lock = SettingsFilePath(run.context->Folders(), *run.context->data) + QStringLiteral(".lock");
    }
    for (const QString& path : {old, fresh, lock}) {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QDateTime when = QDateTime::currentDateTime().addSecs(path == fresh ? -5 : -300);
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
    Run run(NewHome(), true);
    frmMain* window = run.Open();
    QVERIFY(window);
    run.DealRow();
    std::raise(signal);
    QTRY_COMPARE(run.finished->count(), 1);
    QVERIFY(window->IsShutDown());
    QVERIFY(!window->isVisible());
    QCOMPARE(run.Prefs().GetUnFin(), 1);
    QVERIFY(QFile::exists(run.UnFinFile()));
}

void TestStartup::aCloseBeforeTheMainWindowEndsQuietly() {
    Run run(NewHome(), true);
    run.startup->Start();
    run.startup->RequestClose();
    QCOMPARE(run.finished->count(), 1);
    QVERIFY(!run.startup->MainWindow());
    QTRY_VERIFY(!run.startup->Splash());
    QCOMPARE(run.Prefs().GetUnFin(), 0);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
