/*
 * Checks frmFinish and the flow that opens it when a game is won: what the window shows, what it
 * stores and what is left of the game once it closes. Two tests go the whole way, where the view's
 * onFinish calls RunFinishFlow and a WhenShown watcher acts on the open window; the others
 * construct the window directly over a game in play. Closing is the turning point: saving, adding
 * to the favorites and clearing the table happen then, and a follow-up such as a new game may
 * start only afterwards. The results are read from the score records, the auto-saves, the
 * preferences and the fixture's list of calls.
 */
#include "SessionWindowsFixture.h"
#include "engine/SavedGame.h"
#include "session/ui/frmFinish.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChartView>

namespace {

// The item texts exactly as shown, including the leading space that the window puts before each
// line.
QStringList Lines(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) {
        lines << list->item(i)->text();
    }
    return lines;
}

// The values of the chart's one row and its column labels.
std::pair<QList<qreal>, QStringList> ChartRow(const frmFinish* window) {
    const QChart* chart = window->findChild<QChartView*>(QStringLiteral("chFin"))->chart();
    // value(0) gives null on an empty list and qobject_cast passes null through, so a chart
    // without series or axis ends in the check below.
    const auto* series = qobject_cast<QBarSeries*>(chart->series().value(0));
    auto* columns = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
    if (!series || series->count() != 1 || !columns) {
        return {};
    }
    QList<qreal> values;
    const QBarSet* row = series->barSets().constFirst();
    for (int i = 0; i < row->count(); ++i) {
        values << row->at(i);
    }
    return {values, columns->categories()};
}

template <typename T> T* Child(const QWidget* window, const char* name) {
    return window->findChild<T*>(QString::fromLatin1(name));
}

// Runs a toolbar action by its object name. An unknown key is silently ignored, so the effect has
// to be checked by the caller.
void Trigger(const QWidget* window, const char* key) {
    if (auto* action = Child<QAction>(window, key)) {
        action->trigger();
    }
}

} // namespace

// Tests for the finish window. The slots ending in _data fill the table for the slot of the same
// name, which then runs once per row with a new fixture.
class TestFinish : public QObject {
    Q_OBJECT
private slots:
    void winningThroughTheEngineRunsTheFinishFlow();
    void boxesShowAndStoreTheSettings_data();
    void boxesShowAndStoreTheSettings();
    void closingSavesAndAddsAsAsked_data();
    void closingSavesAndAddsAsAsked();
    void browseChangesTheFolderOnly();
    void toolbar();
    void toolbarActionsRunAfterTheWindowCloses_data();
    void toolbarActionsRunAfterTheWindowCloses();
    void statisticsOpenOverTheOpenWindow();
    void negativeScoreShowsAsZeroInTheChart();
};

void TestFinish::winningThroughTheEngineRunsTheFinishFlow() {
    SessionWindowsFixture f;
    f.view.onFinish = [&f] {
        RunFinishFlow(f.context, nullptr);
    };
    // These variables carry what the watcher sees out of the window's lifetime. They are declared
    // before the watcher because its callback holds references to them, and they are compared
    // later because a failing check inside the callback would leave only the callback.
    QString frame;
    QStringList summary;
    std::pair<QList<qreal>, QStringList> chart;
    // Starts at -1, a count that cannot occur, so a callback that never ran is not mistaken for
    // zero records.
    int32_t recordsWhileOpen = -1;
    QStringList finishedWhileOpen;
    bool clockStopped = false;
    WhenShown<frmFinish> watch([&](frmFinish* window) {
        frame = Child<QGroupBox>(window, "Frame1")->title();
        summary = Lines(Child<QListWidget>(window, "ListView1"));
        chart = ChartRow(window);
        recordsWhileOpen = f.Records();
        finishedWhileOpen = f.AutoSaveNames(true);
        clockStopped = !f.play.ClockRunning();
        // The window has to be closed from in here, while the flow that opened it is still waiting
        // inside the Drag call below.
        Trigger(window, "Close");
    });

    // A recorded game of Stripped Spider one move before its end; the last move completes the
    // second run, which leaves the table by itself and wins the game.
    QVERIFY(f.play.PlayFile(f.DataFile(QStringLiteral("nearly-won.qx0")), false));
    QCOMPARE(f.play.Moves(), int16_t(213));
    // One run of 13 out of 26 cards is home, hence 50 percent.
    QCOMPARE(f.play.Percentage(), int16_t(50));
    // This drag is one move, and the 13 cards of the completed run count one each as they leave:
    // 213 + 1 + 13 = 227, the total shown in the summary.
    QVERIFY(f.Drag(5, 0, 1));

    QVERIFY(watch.Found());
    QCOMPARE(f.view.finishes, 1);
    QCOMPARE(frame, QStringLiteral("Stripped Spider"));
    // 26 cards home after 240 seconds and 227 moves: 260 - (80 + 113.5), halves to even.
    QCOMPARE(summary, QStringList({QStringLiteral(" Game : 1"), QStringLiteral(" Player : Ann"),
                                   QStringLiteral(" Time : 0:04:00"), QStringLiteral(" Moves : 227"),
                                   QStringLiteral(" Score : 66")}));
    QCOMPARE(chart.first, QList<qreal>({66, 227, 240}));
    QCOMPARE(chart.second,
             QStringList({QStringLiteral("Score"), QStringLiteral("Moves"), QStringLiteral("Time")}));
    QVERIFY(clockStopped);
    QCOMPARE(f.sounds.events, QStringList({QStringLiteral("Win")}));

    // Recorded once, as won, when the window opened; not as lost when it closed.
    QCOMPARE(recordsWhileOpen, 1);
    QCOMPARE(finishedWhileOpen, QStringList({QStringLiteral("Stripped Spider-1.qx1")}));
    QCOMPARE(f.Records(), 1);
    QCOMPARE(f.score.RecordAt(1).Won, int16_t(1));
    QCOMPARE(f.score.RecordAt(1).Score, 66);
    QCOMPARE(f.score.SesTop(), int16_t(1));
    QCOMPARE(f.score.SessionRecordAt(1).Won, int16_t(1));
    // The argument picks the finished or the unfinished auto-saves. A won game must leave none of
    // the unfinished kind, or it would look like a game still to be continued.
    QVERIFY(f.AutoSaveNames(false).isEmpty());
    QCOMPARE(f.play.Game_Status(), GameStatus::None);

    // The finished save holds the whole game and replays it.
    const QString finished = f.saves.ListAutoSaves(true).constFirst();
    const auto saved = SavedGameFile::Read(finished, f.data);
    QVERIFY(saved);
    // One record per counted move, so this has to agree with the 227 in the summary.
    QCOMPARE(int(saved->records.size()), 227);
    // An empty result means that the replay found nothing to complain about.
    QVERIFY(SavedGameFile::ReplayCheck(*saved).isEmpty());
    QVERIFY(f.play.PlayFile(finished, false));
    QCOMPARE(f.play.Game_LoadingType(), LoadType::Finished);
}

// The two settings as 0 or 1. Every row is also checked in reverse, since the test clicks both
// boxes.
void TestFinish::boxesShowAndStoreTheSettings_data() {
    QTest::addColumn<int>("saveFile");
    QTest::addColumn<int>("addToFav");
    QTest::newRow("both clear") << 0 << 0;
    QTest::newRow("save") << 1 << 0;
    QTest::newRow("favorite") << 0 << 1;
}

void TestFinish::boxesShowAndStoreTheSettings() {
    QFETCH(int, saveFile);
    QFETCH(int, addToFav);
    SessionWindowsFixture f;
    f.preferences->SetSaveFile(static_cast<int16_t>(saveFile));
    f.preferences->SetAddtoFav(static_cast<int16_t>(addToFav));
    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(77));
    frmFinish window(f.context);
    auto* save = Child<QCheckBox>(&window, "chkSave");
    auto* favorite = Child<QCheckBox>(&window, "chkFav");
    auto* path = Child<QLineEdit>(&window, "txtSave");
    auto* browse = Child<QPushButton>(&window, "cmdBrowse");
    QCOMPARE(save->isChecked(), saveFile == 1);
    QCOMPARE(favorite->isChecked(), addToFav == 1);
    QCOMPARE(path->isEnabled(), saveFile == 1);
    QCOMPARE(browse->isEnabled(), saveFile == 1);
    QVERIFY(path->isReadOnly());
    // The proposed path is filled in even while the save box is clear; it is then merely disabled.
    QCOMPARE(path->text(), f.dataFolders->SavedFolder() + QStringLiteral("/Spider-77.qx1"));

    save->click();
    favorite->click();
    // A click must reach the preferences at once, before the window closes. 1 - saveFile is the
    // flipped setting, so a row that starts with 1 expects 0 here.
    QCOMPARE(f.preferences->GetSaveFile(), int16_t(1 - saveFile));
    QCOMPARE(f.preferences->GetAddtoFav(), int16_t(1 - addToFav));
    QCOMPARE(path->isEnabled(), saveFile == 0);
    QCOMPARE(browse->isEnabled(), saveFile == 0);
    window.reject();
}

void TestFinish::closingSavesAndAddsAsAsked_data() {
    QTest::addColumn<int>("saveFile");
    QTest::addColumn<int>("addToFav");
    QTest::newRow("nothing") << 0 << 0;
    QTest::newRow("save") << 1 << 0;
    QTest::newRow("favorite") << 0 << 1;
    QTest::newRow("both") << 1 << 1;
}

void TestFinish::closingSavesAndAddsAsAsked() {
    QFETCH(int, saveFile);
    QFETCH(int, addToFav);
    SessionWindowsFixture f;
    f.preferences->SetSaveFile(static_cast<int16_t>(saveFile));
    f.preferences->SetAddtoFav(static_cast<int16_t>(addToFav));
    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(77));
    f.DealRow();
    const QString target = f.dataFolders->SavedFolder() + QStringLiteral("/Spider-77.qx1");
    {
        // An older file of that name is replaced without asking.
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("older game\r\n");
    }
    frmFinish window(f.context);
    // Shown first because QDialog turns a close into reject() only while the dialog is visible; on
    // a hidden one the closing work would not run.
    window.show();
    // Closed with the window's own close button, like any other way.
    window.close();

    const auto saved = SavedGameFile::Read(target, f.data);
    // Covers both cases: when saving is on, the old text has been replaced by a readable game, and
    // when it is off, "older game" is still there and does not read as a saved game.
    QCOMPARE(bool(saved), saveFile == 1);
    if (saved) {
        QCOMPARE(saved->header.GameName, QStringLiteral("Spider"));
        // Dealing one row is recorded as ten moves, one per card dealt.
        QCOMPARE(int(saved->records.size()), 10);
    }
    QCOMPARE(f.recent->GetRecent(RecentList::Saved).contains(target), saveFile == 1);
    QCOMPARE(f.calls, addToFav == 1 ? QStringList({QStringLiteral("AddFavorite Spider")}) : QStringList());
    QCOMPARE(f.play.Game_Status(), GameStatus::None);
    QVERIFY(f.prompts.Messages().isEmpty());
}

void TestFinish::browseChangesTheFolderOnly() {
    SessionWindowsFixture f;
    // Saving has to be on, since the browse button is disabled without it and click() does nothing
    // on a disabled button. The accept() at the end also writes the file only with this setting.
    f.preferences->SetSaveFile(1);
    f.play.Play(QStringLiteral("Arena"), SessionFixture::Number(10231));
    frmFinish window(f.context);
    const QString original = window.SavePath();
    QVERIFY(QDir().mkpath(f.Path(QStringLiteral("Elsewhere"))));
    // One reply per call, in order: cancelled, a folder that does not exist, and a real one. The
    // first two must leave the path alone; the third replaces the folder and keeps the name
    // Arena-10231.qx1.
    f.prompts.paths = {QString(), f.Path(QStringLiteral("Missing")), f.Path(QStringLiteral("Elsewhere"))};

    Child<QPushButton>(&window, "cmdBrowse")->click(); // cancelled
    QCOMPARE(window.SavePath(), original);
    window.Browse(); // a folder that does not exist
    QCOMPARE(window.SavePath(), original);
    window.Browse();
    QCOMPARE(window.SavePath(), f.Path(QStringLiteral("Elsewhere/Arena-10231.qx1")));

    const ScriptedPrompts::Asked& asked = f.prompts.asked.constFirst();
    QCOMPARE(asked.kind, ScriptedPrompts::Kind::Folder);
    QCOMPARE(asked.title, QStringLiteral("Save Folder"));
    QCOMPARE(asked.initial, f.dataFolders->SavedFolder());

    window.accept();
    QVERIFY(QFileInfo::exists(f.Path(QStringLiteral("Elsewhere/Arena-10231.qx1"))));
}

void TestFinish::toolbar() {
    SessionWindowsFixture f;
    QStringList pictures;
    // Set before the window is built, because the window asks for its pictures while filling the
    // toolbar. The empty icon is enough, as only the keys are compared.
    f.context.icons = [&pictures](const QString& key) {
        pictures << key;
        return QIcon();
    };
    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(5));
    frmFinish window(f.context);
    QStringList buttons;
    for (const QAction* action : window.Toolbar()->actions()) {
        buttons << action->text() + QStringLiteral(" / ") + action->objectName();
    }
    QCOMPARE(buttons,
             QStringList({QStringLiteral("New Game / New"), QStringLiteral("Select Game / Select"),
                          QStringLiteral("Restart Game / Restart"), QStringLiteral("Statistics / GameStat"),
                          QStringLiteral("High Score / HighScore"), QStringLiteral("Close / Close")}));
    // The keys match the action names except for the last one: the Close button asks for the
    // picture "History".
    QCOMPARE(pictures, QStringList({QStringLiteral("New"), QStringLiteral("Select"),
                                    QStringLiteral("Restart"), QStringLiteral("GameStat"),
                                    QStringLiteral("HighScore"), QStringLiteral("History")}));
    QCOMPARE(window.windowTitle(), QStringLiteral("Congrats"));
    window.reject();
}

// The status is the one expected after the whole flow has returned. New and Restart end with a
// game in play, Select and Close with an empty table. The statistics and high score buttons have
// no row here because they leave the window open.
void TestFinish::toolbarActionsRunAfterTheWindowCloses_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("New") << QStringLiteral("New") << int(GameStatus::Playing) << QStringList();
    QTest::newRow("Select") << QStringLiteral("Select") << int(GameStatus::None)
                            << QStringList({QStringLiteral("Select none")});
    QTest::newRow("Restart") << QStringLiteral("Restart") << int(GameStatus::Playing) << QStringList();
    QTest::newRow("Close") << QStringLiteral("Close") << int(GameStatus::None) << QStringList();
}

void TestFinish::toolbarActionsRunAfterTheWindowCloses() {
    QFETCH(QString, key);
    QFETCH(int, status);
    QFETCH(QStringList, calls);
    SessionWindowsFixture f;
    f.play.Play(QStringLiteral("Scorpion"), SessionFixture::Number(314));
    f.play.SetTime(30);
    bool tableClearedFirst = false;
    WhenShown<frmFinish> watch([&](frmFinish* window) {
        if (auto* action = window->findChild<QAction*>(key)) {
            // The next game must not start while the won one is still on the table.
            QObject::connect(window, &QDialog::finished, window,
                             [&] { tableClearedFirst = f.play.Game_Status() == GameStatus::None; });
            action->trigger();
        }
    });
    // The session finishes the won game, which opens the finish window.
    f.view.onFinish = [&f] {
        RunFinishFlow(f.context, nullptr);
    };
    // Ends the game as won without playing it out, which is enough to reach onFinish.
    f.play.FinishGame();
    QVERIFY(watch.Found());
    QVERIFY(tableClearedFirst);
    QCOMPARE(int(f.play.Game_Status()), status);
    QCOMPARE(f.calls, calls);
    if (status == int(GameStatus::Playing)) {
        // New and Restart both stay with Scorpion and reset the 30 seconds set above to 0. Only
        // Restart must also keep the number 314.
        QCOMPARE(f.play.GameName(), QStringLiteral("Scorpion"));
        QCOMPARE(f.play.Moves(), int16_t(0));
        QCOMPARE(f.play.Time(), 0);
        if (key == QLatin1String("Restart")) {
            QCOMPARE(f.play.GameNo().Display(), QStringLiteral("314"));
        }
    }
    // Only the win was recorded: the finished game was not ended again as lost.
    QCOMPARE(f.Records(), 1);
    QCOMPARE(f.score.RecordAt(1).Won, int16_t(1));
    QVERIFY(f.AutoSaveNames(false).isEmpty());
}

void TestFinish::statisticsOpenOverTheOpenWindow() {
    SessionWindowsFixture f;
    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(5));
    frmFinish window(f.context);
    window.show();
    Trigger(&window, "GameStat");
    Trigger(&window, "HighScore");
    // The second word names the window each call was given as its parent, so both open over the
    // finish window and not over the main one.
    QCOMPARE(f.calls,
             QStringList({QStringLiteral("GameStat frmFinish"), QStringLiteral("HighScore frmFinish")}));
    // The game is still on the table until the window closes.
    QVERIFY(window.isVisible());
    // Still playing because this window was built directly, without FinishGame; rejecting it is
    // what clears the table.
    QCOMPARE(f.play.Game_Status(), GameStatus::Playing);
    window.reject();
    QCOMPARE(f.play.Game_Status(), GameStatus::None);
}

void TestFinish::negativeScoreShowsAsZeroInTheChart() {
    SessionWindowsFixture f;
    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(8));
    f.DealRow();
    f.play.SetTime(90);
    frmFinish window(f.context);
    // No card is home, so the score is 0 - (90 / 3 + 10 / 2) = -35. The list shows it as it is,
    // while the chart raises it to 0 and leaves the 10 moves and 90 seconds unchanged.
    QCOMPARE(Lines(Child<QListWidget>(&window, "ListView1")).constLast(), QStringLiteral(" Score : -35"));
    QCOMPARE(ChartRow(&window).first, QList<qreal>({0, 10, 90}));
    window.reject();
}

QTEST_MAIN(TestFinish)
#include "tst_finish.moc"
