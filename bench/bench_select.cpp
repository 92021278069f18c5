// The game browser's speed goals: it opens in at most 150 ms on a category of a thousand saved,
// automatically saved or pending games, and a game's preview is drawn in at most 20 ms.
#include "BenchApp.h"
#include "app/AppContext.h"
#include "custom/Sound.h"
#include "platform/Prompts.h"
#include "platform/SoundPlayer.h"
#include "rules/Catalogue.h"
#include "session/ui/SessionWindows.h"
#include "session/ui/frmSelect.h"
#include "storage/DataFolders.h"
#include "storage/Preferences.h"
#include "table/GamePreviews.h"
#include "table/outside/PictureLibrary.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QApplication& App() {
    return BenchApp<QApplication>("bench_select", false);
}

struct Silent : Prompts, SoundPlayer {
    PromptAnswer Message(const QString&, PromptIcon, PromptButtons, const QString&) override {
        return PromptAnswer::Ok;
    }
    std::optional<QString> Input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    QString OpenFile(const FileDialogRequest&) override { return {}; }
    QString SaveFile(const FileDialogRequest&) override { return {}; }
    QString ChooseFolder(const QString&, const QString&, const QString&) override { return {}; }
    bool PlayWave(const QString&) override { return true; }
    bool IsPlaying() const override { return false; }
};

// A saved game as the program writes it: the header and `moves` move records.
QByteArray GameFile(const QString& game, int number, int moves) {
    QByteArray bytes = game.toLatin1() + "\r\n " + QByteArray::number(number) + " \r\n 600 \r\n " +
                       QByteArray::number(moves) + " \r\n 120 \r\n 35 \r\n";
    for (int i = 0; i < moves; ++i) {
        bytes += " 40  0  3  4  0  5  6  1  0  0 \r\n";
    }
    return bytes;
}

// A home with a thousand games in each of the saved games, the unfinished automatic saves and the
// pending list, each of 200 moves.
struct Home {
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;

    Home() {
        auto silent = std::make_unique<Silent>();
        context = std::make_unique<AppContext>(SpecialFolders::UnderHome(dir.path()), std::move(silent),
                                               std::make_unique<Silent>());
        DataFolders& folders = *context->folders;
        const QString names[] = {QStringLiteral("Spider"), QStringLiteral("Scorpion"),
                                 QStringLiteral("Arena")};
        for (const QString& folder :
             {folders.SavedFolder(), folders.AutoSaveFolder(), folders.PendingFolder()}) {
            for (int i = 0; i < 1000; ++i) {
                const QString& game = names[i % 3];
                QFile file(QDir(folder).filePath(game + QLatin1Char('-') + QString::number(i) +
                                                 QStringLiteral(".qx0")));
                if (file.open(QIODevice::WriteOnly)) {
                    file.write(GameFile(game, i, 200));
                }
            }
        }
    }

    SessionWindows Windows() {
        AppContext& c = *context;
        SessionWindows windows{*c.data,
                               *c.play,
                               *c.preferences,
                               *c.folders,
                               *c.recent,
                               *c.autoSaves,
                               nullptr,
                               c.sound.get(),
                               {},
                               {},
                               {},
                               {},
                               {}};
        windows.score = c.score.get();
        PictureLibrary* pictures = c.pictures.get();
        Preferences* prefs = c.preferences.get();
        windows.preview = [pictures, prefs](const QString& game, const GameNumber& number, QSize size,
                                            qreal dpr) {
            return DrawDealPreview(*pictures, game, number.Value(), size, dpr, prefs->GetDeckIndex());
        };
        return windows;
    }
};

// Arg: the category shown, 0 saved games, 1 incomplete automatic saves, 2 the pending list. The
// window is made, filled and painted, with the last entry chosen in that category (so its file is
// read and its preview drawn).
void BrowserOpens(benchmark::State& state) {
    App();
    static Home home;
    const char* keys[] = {"Save", "Inc", "Pend"};
    const QString key = QLatin1String(keys[state.range(0)]);
    Preferences& prefs = *home.context->preferences;
    prefs.SetMainKey(key);
    const QString folder = state.range(0) == 0   ? home.context->folders->SavedFolder()
                           : state.range(0) == 1 ? home.context->folders->AutoSaveFolder()
                                                 : home.context->folders->PendingFolder();
    prefs.SetSelectItem(key, QDir(folder).filePath(QStringLiteral("Arena-998.qx0")));
    const SessionWindows windows = home.Windows();
    for (auto _ : state) {
        frmSelect browser(windows);
        browser.resize(860, 560);
        const QPixmap shown = browser.grab();
        benchmark::DoNotOptimize(shown);
        if (!browser.GameChosen() || browser.Model().rowCount(browser.Model().RootIndex()) != 1000) {
            state.SkipWithError("the browser did not list the thousand games");
            break;
        }
    }
    state.SetLabel(QString(QStringLiteral("1000 files, opened on ") + key).toStdString());
}
BENCHMARK(BrowserOpens)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Arg: the device pixel ratio. A new deal every time, so nothing drawn before is reused but the
// card pictures of the preview's size.
void PreviewDraw(benchmark::State& state) {
    App();
    PictureLibrary pictures;
    const qreal dpr = static_cast<qreal>(state.range(0));
    int number = 1;
    for (auto _ : state) {
        const QPixmap preview =
            DrawDealPreview(pictures, QStringLiteral("Spider"), number++, QSize(276, 200), dpr, 7);
        benchmark::DoNotOptimize(preview);
    }
    state.SetLabel("Spider, 104 cards, 276 x 200");
}
BENCHMARK(PreviewDraw)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
