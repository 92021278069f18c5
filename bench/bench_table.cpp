// The table window's two speed goals: the program shows its first window within a quarter of a
// second of being started, and a full repaint of the table with all 104 cards takes less than 4 ms.
#include "BenchApp.h"
#include "engine/Engine.h"
#include "platform/Random.h"
#include "rules/GameTable.h"
#include "rules/Games.h"
#include "table/CardTable.h"
#include "table/TableView.h"
#include "table/outside/PictureLibrary.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

QApplication& App() {
    return BenchApp<QApplication>("bench_table", true);
}

// The program: SILKROW_APP, or where the build puts it beside the benchmarks.
QString ProgramPath() {
    const QString given = qEnvironmentVariable("SILKROW_APP");
    if (!given.isEmpty()) {
        return given;
    }
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../src/app/silkrow");
}

// Starts the program with its start-up probe, which reports each window's first paint, clicks
// the splash away at once and closes after the main window is up. Returns the seconds from the
// start of the process to the line `until`, or a negative number when it never came.
double SecondsUntil(const QString& home, const QByteArray& until) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SILKROW_HOME"), home);
    env.insert(QStringLiteral("SILKROW_STARTUP_PROBE"), QStringLiteral("1"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")) && !env.contains(QStringLiteral("DISPLAY"))) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(ProgramPath(), QStringList());
    double seconds = -1;
    QByteArray seen;
    while (process.waitForReadyRead(10000)) {
        seen += process.readAllStandardOutput();
        if (seconds < 0 && seen.split('\n').contains(until)) {
            seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        }
        if (seen.split('\n').contains("main")) {
            break;
        }
    }
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
    return seconds;
}

// Arg 0: a first start in an empty home; arg 1: a player coming back to the game left last time.
void Startup(benchmark::State& state, const QByteArray& until) {
    App();
    QTemporaryDir home;
    if (state.range(0) == 1) {
        SecondsUntil(home.path(), "main");
    }
    for (auto _ : state) {
        QTemporaryDir fresh;
        const double seconds = SecondsUntil(state.range(0) == 1 ? home.path() : fresh.path(), until);
        if (seconds < 0) {
            state.SkipWithError("the program did not report its window");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void StartupToFirstWindow(benchmark::State& state) {
    Startup(state, "splash");
    state.SetLabel("process start to the splash painted");
}
BENCHMARK(StartupToFirstWindow)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

void StartupToMainWindow(benchmark::State& state) {
    Startup(state, "main");
    state.SetLabel("process start to the main window painted with its game, splash clicked away");
}
BENCHMARK(StartupToMainWindow)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

// Every card of a two-deck game on the table (five rows dealt from the stock, so nearly all lie
// face up and fanned), painted by the table area as the window does.
void TableRepaint(benchmark::State& state) {
    App();
    cGames games;
    RandomGenerator random;
    cEngine engine(games, random);
    PictureLibrary pictures;
    CardTable table(engine, games, pictures);
    table.CreateTableControls(7);
    engine.SetView(&table);
    LoadGameDefinition(games, QStringLiteral("Spider"));
    engine.DealGame(1234);
    for (int row = 0; row < 5; ++row) {
        engine.DealToPiles();
    }
    table.CompleteAnimations();
    TableView view(&table);
    view.resize(1400, 900);
    view.PlaceTable((1400 * 15 - 15480) / 2.0 - 20, 1400 * 15, 900 * 15);
    view.show();
    // A window that is not on screen yet is not painted at all.
    QElapsedTimer waited;
    waited.start();
    while (!(view.windowHandle() && view.windowHandle()->isExposed()) && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    view.viewport()->repaint();
    for (auto _ : state) {
        // The background is cached by the view; what a repaint costs is the cards.
        view.viewport()->repaint();
    }
    engine.SetView(nullptr);
    state.SetLabel("104 cards, 1400 x 900 table area");
}
BENCHMARK(TableRepaint)->Unit(benchmark::kMillisecond);

} // namespace
