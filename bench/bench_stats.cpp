// The statistics with every game twenty players ever finished: 32,767 records each, 655,340 in
// all. Loading them takes at most 400 ms; "High Score" fills its four tabs within 150 ms of the
// records being read, "Log Statistics" paints its full list within 100 ms, "Game Statistics"
// fills every tab within 300 ms; the report is written within 1.5 s; and the process grows by at
// most 200 MB through all of it.
#include "BenchApp.h"
#include "platform/SettingsStore.h"
#include "platform/SpecialFolders.h"
#include "rules/Catalogue.h"
#include "stats/Score.h"
#include "stats/ScoreLoad.h"
#include "stats/ui/frmGameStat.h"
#include "stats/ui/frmHighScore.h"
#include "stats/ui/frmLogStat.h"
#include "storage/DataFolders.h"
#include "storage/Lists.h"
#include "storage/Preferences.h"
#include "storage/Registry.h"
#include "storage/Settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>
#include <sys/resource.h>

namespace {

constexpr int kPlayers = 20;
constexpr int kRecordsEach = 32767;

// Qt needs a QApplication before any widget is built, so each benchmark that opens a window calls
// this first. LoadEveryRecord and ExportScoreboard build none and go without.
QApplication& App() {
    return BenchApp<QApplication>("bench_stats", true);
}

// ru_maxrss is a high-water mark that does not fall when memory is freed, so the difference
// between two calls tells how far the peak rose, not how much is in use now.
double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// Twenty players with their score files in a temporary home, written once for every benchmark.
struct Home {
    // Members are destroyed in reverse order, so the temporary folder, declared first, is deleted
    // only after the objects built on it are gone. Each pointer below is filled from those above
    // it, and the constructor must keep that order.
    QTemporaryDir dir;
    cData data;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<cRegistry> registry;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<DataFolders> folders;
    std::unique_ptr<cFunc> func;
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<cScore> score;

    Home() {
        data.RegisterCatalogue();
        const SpecialFolders special = SpecialFolders::UnderHome(dir.path());
        store = OpenSettingsStore(special, data);
        registry = std::make_unique<cRegistry>(*store);
        settings = std::make_unique<Settings>(*registry, data);
        folders = std::make_unique<DataFolders>(data, special, *settings);
        func = std::make_unique<cFunc>(*settings);
        preferences = std::make_unique<Preferences>(*settings, *folders, *func);
        score = std::make_unique<cScore>(data, *folders, *preferences);
        const QDate first(2015, 1, 1);
        for (int p = 1; p <= kPlayers; ++p) {
            const QString player = QStringLiteral("Player%1").arg(p);
            preferences->SetPlayer(p, player);
            QByteArray lines;
            // Without the game's name a line takes at most 49 bytes, line end included, so 70
            // leaves room for a name of 21 letters and the buffer need not grow while it is
            // filled.
            lines.reserve(kRecordsEach * 70);
            for (int i = 0; i < kRecordsEach; ++i) {
                // Steps of 7 days share no factor with 3650, so every day of the span comes up
                // before one repeats. The dates do not simply rise through the file: for player 1,
                // i = 521 gives day 3648 and i = 522 wraps round to day 5.
                const QDate day = first.addDays((i * 7 + p) % 3650);
                // The remainder runs from 0 to TotalGames() - 1, and adding 1 makes it a game
                // number counted from 1.
                const QString game = data.GetGName(1 + (i * 13 + p) % data.TotalGames());
                // For player 1, i = 1 gives 2015-01-09, then the game's name, 7920, 61, 81, -199
                // and 0. The last field is 1 in every third record. The largest product, 32766 *
                // 7919, is about 259 million and still fits an int.
                lines += '"' + day.toString(QStringLiteral("yyyy-MM-dd")).toLatin1() + " 14:02:03\",\"" +
                         game.toLatin1() + "\"," + QByteArray::number(1 + (i * 7919) % 999999) + ',' +
                         QByteArray::number(60 + i % 3000) + ',' + QByteArray::number(80 + i % 400) + ',' +
                         QByteArray::number(i % 900 - 200) + ',' + (i % 3 == 0 ? '1' : '0') + "\r\n";
            }
            // A short or failed write ends the process here, since figures taken over fewer
            // records would look better than they are.
            QFile file(score->ScoreFile(player));
            if (!file.open(QIODevice::WriteOnly) || file.write(lines) != lines.size()) {
                qFatal("the score files could not be written");
            }
        }
        preferences->SetCurPlayer(QStringLiteral("Player1"));
    }

    // With null the window reads the score files itself. Otherwise it gets a copy of `*read`,
    // whatever sources it asks for; only the pointer is captured, so the load must outlive the
    // window, as the static one in Loaded() does.
    StatsContext Context(const ScoreLoad* read) const {
        StatsContext context{*score, data, *preferences};
        context.currentGame = QStringLiteral("Spider");
        if (read != nullptr) {
            // The records read before: the window's own work is measured, not the reading.
            context.readScores = [read](const QList<ScoreSource>&, const QLocale&, const std::atomic<bool>*) {
                return *read;
            };
        }
        return context;
    }
};

// The home is written at the first call. The benchmarks call this ahead of their loops, so writing
// the files is never timed.
Home& TheHome() {
    static Home home;
    return home;
}

const ScoreLoad& Loaded() {
    static const ScoreLoad load = ReadScoreFiles(TheHome().score->Sources());
    return load;
}

// Waits until the window has its records, at most 60 seconds, and returns false if they have not
// come by then. IsLoaded() is asked first because a Loaded signal sent before the connection would
// be missed and the loop would wait out its full time.
template <typename Window> bool Open(Window& window) {
    if (window.IsLoaded()) {
        return true;
    }
    QEventLoop loop;
    QObject::connect(&window, &ScoreWindow::Loaded, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    return window.IsLoaded();
}

// Run first, in a fresh process: everything the other benchmarks do once, and how far the
// process's peak memory grew meanwhile.
void PeakMemory(benchmark::State& state) {
    App();
    Home& home = TheHome();
    // Taken once the home exists, so building the score lines is not counted as growth.
    const double before = PeakMegabytes();
    for (auto _ : state) {
        home.score->OpenAllScore();
        home.score->CloseScore();
        {
            frmHighScore high(home.Context(nullptr));
            Open(high);
        }
        {
            frmLogStat log(home.Context(nullptr));
            log.resize(900, 600);
            log.show();
            Open(log);
            log.grab();
        }
        {
            frmGameStat stats(home.Context(nullptr));
            Open(stats);
            QString problem;
            // The report is written while the statistics window is still open, so the peak covers
            // both together. The two windows before it were each destroyed at the end of their
            // block.
            cScore::Export(home.dir.filePath(QStringLiteral("Scoreboard.txt")), home.score->Sources(),
                           home.score->BoardInfo(), QLocale(), problem);
            home.score->CloseScore();
        }
    }
    state.counters["peak_growth_MB"] = PeakMegabytes() - before;
    state.SetLabel("load, the three windows over every record, and the report");
}
// Benchmarks run in the order they are registered, so this must stay above the rest: records kept
// by Loaded() would already be part of the starting peak. One pass is enough, as a second would
// hardly raise a peak already reached.
BENCHMARK(PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void LoadEveryRecord(benchmark::State& state) {
    Home& home = TheHome();
    const QList<ScoreSource> sources = home.score->Sources();
    int32_t records = 0;
    for (auto _ : state) {
        // The load is destroyed at the end of each pass, so the time includes freeing the records
        // as well as reading them.
        const ScoreLoad load = ReadScoreFiles(sources);
        records = load.records.Count();
    }
    state.counters["records"] = records;
}
BENCHMARK(LoadEveryRecord)->Unit(benchmark::kMillisecond);

template <typename Window> void FillWindow(benchmark::State& state, const char* label) {
    App();
    Home& home = TheHome();
    const ScoreLoad& read = Loaded();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        Window window(home.Context(&read));
        if (!Open(window)) {
            state.SkipWithError("the window did not fill");
            break;
        }
        // The clock covers building the window and waiting for it to fill. Closing and destroying
        // it come after the reading and stay out of the figure, which UseManualTime() takes from
        // here in seconds.
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        window.done(0);
    }
    state.SetLabel(label);
}

void HighScoreFill(benchmark::State& state) {
    FillWindow<frmHighScore>(state, "the four tabs filled once the records are read");
}
BENCHMARK(HighScoreFill)->UseManualTime()->Unit(benchmark::kMillisecond);

void GameStatisticsFill(benchmark::State& state) {
    FillWindow<frmGameStat>(state, "every tab with its charts filled once the records are read");
}
BENCHMARK(GameStatisticsFill)->UseManualTime()->Unit(benchmark::kMillisecond);

void LogFirstPaint(benchmark::State& state) {
    App();
    Home& home = TheHome();
    const ScoreLoad& read = Loaded();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        frmLogStat window(home.Context(&read));
        window.resize(900, 600);
        window.show();
        if (!Open(window)) {
            state.SkipWithError("the window did not fill");
            break;
        }
        // "Show All": every record, painted.
        auto* list = window.findChild<QTableView*>(QStringLiteral("lvLog"));
        // The list is found by its object name, so renaming it in the window means changing it
        // here and in LogSortByScore. grab() paints at once, without waiting for a paint event, so
        // the painting falls inside the measured time.
        list->grab();
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        state.counters["rows"] = list->model()->rowCount();
        window.done(0);
    }
    state.SetLabel("\"Show All\" listed and painted once the records are read");
}
BENCHMARK(LogFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

void LogSortByScore(benchmark::State& state) {
    App();
    Home& home = TheHome();
    const ScoreLoad& read = Loaded();
    frmLogStat window(home.Context(&read));
    Open(window);
    auto* list = window.findChild<QTableView*>(QStringLiteral("lvLog"));
    Qt::SortOrder order = Qt::AscendingOrder;
    for (auto _ : state) {
        // The order flips on each pass so that every sort has rows to move; the figure is a mean
        // over both directions. The window is never shown, so no painting is included.
        list->sortByColumn(3, order);
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
    state.SetLabel("a click on the Score heading of the full log");
}
BENCHMARK(LogSortByScore)->Unit(benchmark::kMillisecond);

void ExportScoreboard(benchmark::State& state) {
    Home& home = TheHome();
    const QString path = home.dir.filePath(QStringLiteral("Scoreboard.txt"));
    const QList<ScoreSource> sources = home.score->Sources();
    const ScoreboardInfo info = home.score->BoardInfo();
    for (auto _ : state) {
        QString problem;
        // Each pass writes to the same path, so the size reported below is that of one report, not
        // of all passes together.
        if (!cScore::Export(path, sources, info, QLocale(), problem).ok) {
            state.SkipWithError("the report could not be written");
            break;
        }
    }
    state.counters["MB"] = static_cast<double>(QFile(path).size()) / (1024.0 * 1024.0);
    state.SetLabel("every file read afresh and the report written");
}
BENCHMARK(ExportScoreboard)->Unit(benchmark::kMillisecond);

} // namespace
