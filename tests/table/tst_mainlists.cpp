/*
 * Runs the whole program over a temporary home and checks the Favorites and pending menus of the
 * main window against the files in their two folders. A test builds a Run, which creates the
 * context and the start-up object, puts files or preferences in place, and then calls Open, which
 * starts the program and sets the window pointer that the menu helpers work on. Modal dialogs
 * would block the test, so a DialogWatch answers them from a timer, while messages and questions
 * are collected by the scripted prompts.
 */
#include "BrowserAnswer.h"
#include "ScriptedPrompts.h"
#include "app/AppContext.h"
#include "app/Startup.h"
#include "app/frmSplash.h"
#include "engine/Engine.h"
#include "engine/SavedGame.h"
#include "platform/SoundPlayer.h"
#include "rules/Catalogue.h"
#include "rules/Games.h"
#include "session/GamePlay.h"
#include "storage/DataFolders.h"
#include "storage/Favorites.h"
#include "storage/Preferences.h"
#include "table/CardTable.h"
#include "table/commands/CommandActions.h"
#include "table/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Reports each sound as played and nothing as still sounding, so the tests are quiet and need no
// audio device.
struct SilentPlayer : SoundPlayer {
    bool PlayWave(const QString& /*path*/) override { return true; }
    bool IsPlaying() const override { return false; }
};

// The program over its own home, started and with its splash clicked away.
struct Run {
    BrowserAnswer browser; // a new player is shown the game browser at start
    QTemporaryDir home;
    // Borrowed: the constructor moves the prompts into the context, so this pointer must not be
    // used after the context is reset.
    ScriptedPrompts* prompts = nullptr;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<Startup> startup;
    // Null until Open has run. Entries, SeparatorShown, Entry and Trigger use it without a check,
    // so they must come after Open.
    frmMain* window = nullptr;

    // Builds the objects without starting them, which leaves a test room to fill the folders or
    // set preferences before Open. The raw pointer has to be taken before the prompts are moved
    // away.
    Run() {
        auto scripted = std::make_unique<ScriptedPrompts>();
        prompts = scripted.get();
        context = std::make_unique<AppContext>(SpecialFolders::UnderHome(home.path()), std::move(scripted),
                                               std::make_unique<SilentPlayer>());
        startup = std::make_unique<Startup>(*context, nullptr, nullptr, false);
    }
    // The start-up was built on the context, so it goes first. The temporary home is a member and
    // is removed after both.
    ~Run() {
        startup.reset();
        context.reset();
    }
    void Open() {
        startup->Start();
        // Ends the splash at once instead of waiting for its timer; the main window exists when
        // this returns.
        startup->Splash()->UnloadSplash();
        window = startup->MainWindow();
        QVERIFY(window);
        // Brings the dealing animation to its end, so that a test begins with the cards at rest.
        window->Table()->CompleteAnimations();
    }
    cGamePlay& Play() const { return *context->play; }
    QString Favorites() const { return context->folders->FavFolder(); }
    QString Pending() const { return context->folders->PendingFolder(); }
    QStringList PendingFiles() const { return QDir(Pending()).entryList(QDir::Files, QDir::Name); }

    // The run-time entries of a menu: caption, and whether it can be chosen.
    QStringList Entries(const char* menuName) const {
        QStringList entries;
        const QMenu* menu = window->findChild<QMenu*>(QLatin1String(menuName));
        const QList<QAction*> actions = menu->actions();
        // The first three actions are the fixed part of the menu, for example mFav(1), mFav(2) and
        // the separator mFav(3), so the run-time entries begin at index 3.
        for (int i = 3; i < actions.size(); ++i) {
            const QAction* a = actions[i];
            QString entry = a->text() + (a->isEnabled() ? QString() : QStringLiteral(" [off]"));
            // A folder is written as its caption with its children in braces: Keep holding Deep
            // gives "Keep {Deep}". One level is followed; a folder inside a folder would show just
            // its caption.
            if (a->menu()) {
                QStringList inside;
                for (const QAction* child : a->menu()->actions()) {
                    inside << child->text();
                }
                entry += QStringLiteral(" {") + inside.join(QStringLiteral(", ")) + QLatin1Char('}');
            }
            entries << entry;
        }
        return entries;
    }
    // The separator action is found whether it is visible or not, so a false answer means hidden,
    // not absent. The name has to exist, because the result of the lookup is used directly.
    bool SeparatorShown(const char* name) const {
        return window->findChild<QAction*>(QLatin1String(name))->isVisible();
    }
    // Compares the whole caption and looks at the top level of the menu; an entry inside a folder
    // is reached through the folder's own menu(). Returns null when nothing matches.
    QAction* Entry(const char* menuName, const QString& caption) const {
        for (QAction* a : window->findChild<QMenu*>(QLatin1String(menuName))->actions()) {
            if (a->text() == caption) {
                return a;
            }
        }
        return nullptr;
    }
    void Trigger(const char* item) const { window->findChild<QAction*>(QLatin1String(item))->trigger(); }
};

// Hands every modal dialog to `act` (which closes it), and remembers its class.
class DialogWatch {
public:
    // A modal dialog holds up the line that opened it, but its event loop still serves timers, so
    // a poll every 5 ms can reach it. Create the watch before the command that opens the dialog.
    // `act` has to close the dialog, or the next tick would record it a second time.
    explicit DialogWatch(std::function<void(QDialog*)> act) : m_act(std::move(act)) {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QDialog*>(widget);
                if (dialog && dialog->isVisible() && QApplication::activeModalWidget() == dialog) {
                    m_classes << QString::fromLatin1(dialog->metaObject()->className());
                    m_act(dialog);
                    // `act` may have closed or deleted widgets, so the rest of the list is not
                    // looked at; a further dialog is found at the next tick.
                    return;
                }
            }
        });
        m_timer.start();
    }
    const QStringList& Classes() const { return m_classes; }

private:
    QTimer m_timer;
    std::function<void(QDialog*)> m_act;
    QStringList m_classes;
};

// Writes a game with a header and an empty last argument, which is enough for the pending list to
// show it and for the program to continue it.
void WriteSpider(const QString& path, int16_t percentage) {
    SavedHeader header;
    header.GameName = QStringLiteral("Spider");
    header.GameNo = GameNumber::FromNumber(77);
    header.Percentage = percentage;
    QVERIFY(SavedGameFile::Write(path, header, {}));
}

} // namespace

// Each slot makes its own Run with its own home, so the tests do not depend on their order.
class TestMainLists : public QObject {
    Q_OBJECT
private slots:
    void startUpBuildsBothMenusAndTheirEntriesPlay();
    void theCommandsOfTheTwoMenus();
    void theFinishWindowAddsTheWonGame();
};

void TestMainLists::startUpBuildsBothMenusAndTheirEntriesPlay() {
    Run run;
    // Works on the context's own folders before the program is started, so the menus built during
    // Open already find these favorites.
    Favorites favorites(*run.context->data, *run.context->folders);
    QVERIFY(QDir(run.Favorites()).mkdir(QStringLiteral("Keep")));
    favorites.AddFavorite(QDir(run.Favorites()).filePath(QStringLiteral("Keep/Deep")),
                          {QStringLiteral("Scorpion"), GameNumber::FromNumber(12), QStringLiteral("Bo"), {}});
    // With an empty path the favorite gets its default name in the top folder: Arena with number
    // 10231 becomes "Arena - 10231", the caption and file name used below.
    favorites.AddFavorite(QString(),
                          {QStringLiteral("Arena"), GameNumber::FromNumber(10231), QStringLiteral("Bo"), {}});
    WriteSpider(QDir(run.Pending()).filePath(QStringLiteral("Spider-77.qx0")), 0);
    run.Open();

    QVERIFY(run.SeparatorShown("mFav(3)"));
    QCOMPARE(run.Entries("mFav"),
             QStringList({QStringLiteral("Keep {Deep}"), QStringLiteral("Arena - 10231")}));
    QVERIFY(run.SeparatorShown("mPend(3)"));
    QCOMPARE(run.Entries("mPend"), QStringList{QStringLiteral("Spider-77 (0% Completed)")});

    // A favorite deals its game afresh.
    run.Entry("mFav", QStringLiteral("Arena - 10231"))->trigger();
    QCOMPARE(run.Play().GameName(), QStringLiteral("Arena"));
    QCOMPARE(run.Play().GameNo().Display(), QStringLiteral("10231"));
    run.Entry("mFav", QStringLiteral("Keep"))->menu()->actions().first()->trigger();
    QCOMPARE(run.Play().GameName(), QStringLiteral("Scorpion"));
    // One deleted behind the program's back is told about and leaves the menu; the game goes on.
    QVERIFY(QFile::remove(QDir(run.Favorites()).filePath(QStringLiteral("Arena - 10231"))));
    run.Entry("mFav", QStringLiteral("Arena - 10231"))->trigger();
    QCOMPARE(run.prompts->Messages(),
             QStringList{QStringLiteral("Silkrow cannot play \"Arena - 10231\".\n\nIt is "
                                        "no longer in the favorites folder.")});
    QCOMPARE(run.Entries("mFav"), QStringList{QStringLiteral("Keep {Deep}")});
    QCOMPARE(run.Play().GameName(), QStringLiteral("Scorpion"));
    // Forgets the message just checked, so the last check of this test sees what the pending game
    // alone has caused.
    run.prompts->asked.clear();

    // A pending game is continued: off the list, its entry marked; it comes back when the program
    // closes.
    run.Entry("mPend", QStringLiteral("Spider-77 (0% Completed)"))->trigger();
    QVERIFY(run.Play().IsPending());
    // The file leaves the folder as soon as play begins, so closing the program has to write it
    // back.
    QVERIFY(run.PendingFiles().isEmpty());
    QCOMPARE(run.Entries("mPend"),
             QStringList{QStringLiteral("Spider-77 (0% Completed) - (Now Playing) [off]")});
    QCOMPARE(run.window->windowTitle(),
             QStringLiteral("Silkrow 5.0 [Spider] [Player1] [77] [Pending List Game]"));
    run.window->close();
    QCOMPARE(run.PendingFiles(), QStringList{QStringLiteral("Spider-77.qx0")});
    QVERIFY(run.prompts->asked.isEmpty());
}

void TestMainLists::theCommandsOfTheTwoMenus() {
    Run run;
    run.Open();
    QVERIFY(!run.SeparatorShown("mFav(3)"));
    QVERIFY(!run.SeparatorShown("mPend(3)"));
    QVERIFY(run.Entries("mFav").isEmpty());

    // The dialogs of the two menus, from their items and their toolbar buttons.
    {
        // Rejecting lets the blocked trigger return without adding anything, so the favorites menu
        // is still empty for the next step.
        DialogWatch watch([](QDialog* dialog) { dialog->reject(); });
        run.Trigger("mFav(1)");
        run.Trigger("mFav(2)");
        run.Trigger("mPend(2)");
        run.window->Actions()->ToolbarAction(QStringLiteral("OrgPend"))->trigger();
        QCOMPARE(watch.Classes(), QStringList({QStringLiteral("frmAddtoFav"), QStringLiteral("frmOrgFav"),
                                               QStringLiteral("frmPending"), QStringLiteral("frmPending")}));
    }
    // "Add to Favorites" adds under the default name once its OK is pressed.
    const QString name = DefaultFavoriteName(run.Play().GameName(), run.Play().GameNo());
    {
        DialogWatch watch(
            [](QDialog* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click(); });
        run.window->Actions()->ToolbarAction(QStringLiteral("AddFav"))->trigger();
        QCOMPARE(watch.Classes().size(), 1);
    }
    QVERIFY(QFileInfo::exists(QDir(run.Favorites()).filePath(name)));
    QCOMPARE(run.Entries("mFav"), QStringList{name});
    QVERIFY(run.SeparatorShown("mFav(3)"));

    // "Move to Pending List" puts the game aside and clears the table; the menu lists it.
    const QString pendingName = run.Play().GameName() + QLatin1Char('-') + run.Play().GameNo().Display();
    // The name was read beforehand, because after this command there is no game on the table to
    // read it from.
    run.Trigger("mPend(1)");
    QCOMPARE(run.Play().Game_Status(), GameStatus::None);
    QCOMPARE(run.PendingFiles(), QStringList{pendingName + QStringLiteral(".qx0")});
    QCOMPARE(run.Entries("mPend"), QStringList{pendingName + QStringLiteral(" (0% Completed)")});
    QVERIFY(run.SeparatorShown("mPend(3)"));
    // Nothing to move without a game, and nothing to add.
    QVERIFY(!run.window->findChild<QAction*>(QStringLiteral("mPend(1)"))->isEnabled());
    QVERIFY(!run.window->findChild<QAction*>(QStringLiteral("mFav(1)"))->isEnabled());
    QVERIFY(run.prompts->asked.isEmpty());
}

// Loads a game that is one move from won, makes that move through the engine, and expects the
// favorite to be there once the finish window has been dismissed.
void TestMainLists::theFinishWindowAddsTheWonGame() {
    Run run;
    // The finish window is merely rejected below, so the favorite has to come from this setting
    // and not from a button.
    run.context->preferences->SetAddtoFav(1);
    run.Open();
    const QString file = QDir(run.home.path()).filePath(QStringLiteral("nearly-won.qx0"));
    // Plays a copy in the temporary home, which leaves the test data untouched.
    QVERIFY(QFile::copy(QStringLiteral(SILKROW_TEST_DATA "/saved/nearly-won.qx0"), file));
    QVERIFY(run.Play().PlayFile(file, false));
    run.window->Table()->CompleteAnimations();
    DialogWatch watch([](QDialog* dialog) { dialog->reject(); });

    cEngine& e = *run.context->engine;
    cGames& g = *run.context->games;
    const int picId = e.GetPicID(Area::Home, 5, 0);
    QVERIFY(e.PickCard(picId, Area::Home, 5, 0));
    // DropCard takes a point on the table for its target, so the top position of pile 1 is looked
    // up and turned into coordinates.
    const int dPos = e.GetTop(Area::Home, 1);
    QVERIFY(e.DropCard(picId, Area::Home, 5, 0, g.GetCordX(Area::Home, 1, dPos),
                       g.GetCordY(Area::Home, 1, dPos)));
    // The finish window comes up from the event loop after the drop, so both this check and the
    // next one wait.
    QTRY_COMPARE(watch.Classes(), QStringList{QStringLiteral("frmFinish")});
    QTRY_VERIFY(!run.window->FinishPending());
    QVERIFY(QFileInfo::exists(QDir(run.Favorites()).filePath(QStringLiteral("Stripped Spider - 1"))));
    QCOMPARE(run.Entries("mFav"), QStringList{QStringLiteral("Stripped Spider - 1")});
}

QTEST_MAIN(TestMainLists)
#include "tst_mainlists.moc"
