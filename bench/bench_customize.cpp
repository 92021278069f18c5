// The customization's speed goals: a background applied to a 1920 x 1080 table area within 20 ms
// (a tiled texture and a centred picture), a deck switch repainting 104 cards within 15 ms, and
// "Customize Background" open within 150 ms with 200 pictures in its image folder.
#include "BenchApp.h"
#include "StorageFixture.h"
#include "custom/ui/frmBackGround.h"
#include "engine/Engine.h"
#include "platform/Random.h"
#include "rules/GameTable.h"
#include "rules/Games.h"
#include "table/CardTable.h"
#include "table/KavCard.h"
#include "table/LibraryPictures.h"
#include "table/TableBackground.h"
#include "table/TableView.h"
#include "table/outside/PictureLibrary.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QWindow>
#include <benchmark/benchmark.h>

namespace {

QApplication& App() {
    return BenchApp<QApplication>("bench_customize", true);
}

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A photo-like picture: smooth colours with some detail, so that it compresses as photos do.
QImage Photo(int width, int height, int seed) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0, QColor::fromHsv((seed * 37) % 360, 120, 230));
    sky.setColorAt(1, QColor::fromHsv((seed * 37 + 120) % 360, 200, 90));
    painter.fillRect(image.rect(), sky);
    for (int i = 0; i < 40; ++i) {
        painter.setBrush(QColor::fromHsv((seed * 13 + i * 29) % 360, 150, 200, 120));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPoint((i * 97 + seed * 31) % width, (i * 53 + seed * 17) % height), 30 + i % 50,
                            20 + i % 40);
    }
    return image;
}

// Waits until a widget is on screen and painted once.
void ShowAndPaint(QWidget& widget) {
    widget.show();
    QElapsedTimer waited;
    waited.start();
    while (!(widget.windowHandle() && widget.windowHandle()->isExposed()) && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    widget.repaint();
}

// The table of a running Spider game in a 1920 x 1080 area, every card face down on it.
struct TableScene {
    // The application comes before any window object.
    QApplication& app = App();
    cGames games;
    RandomGenerator random;
    cEngine engine{games, random};
    PictureLibrary pictures;
    CardTable table{engine, games, pictures};
    TableView view{&table};

    TableScene() {
        table.CreateTableControls(7);
        engine.SetView(&table);
        LoadGameDefinition(games, QStringLiteral("Spider"));
        engine.DealGame(99);
        table.CompleteAnimations();
        for (int i = 0; i < table.CardCount(); ++i) {
            KavCard* card = table.Card(i);
            card->SetFaceMode(1);
            card->setPos(400 + (i % 13) * 1100, 300 + (i / 13) * 1300);
            card->show();
        }
        view.resize(kWidth, kHeight);
        view.PlaceTable((kWidth * 15 - 15480) / 2.0 - 20, kWidth * 15, kHeight * 15);
        ShowAndPaint(view);
    }
    ~TableScene() { engine.SetView(nullptr); }
};

// Arg 0: texture 1 tiled; arg 1: a 1024 x 768 photo of the player's, drawn once in the middle.
void ApplyBackground(benchmark::State& state) {
    TableScene scene;
    StorageFixture storage;
    const bool picture = state.range(0) == 1;
    if (picture) {
        const QString path = storage.Path(QStringLiteral("photo.jpg"));
        Photo(1024, 768, 1).save(path, "JPG", 90);
        storage.func->AddtoLIST(0, path);
        storage.preferences->SetCustImageFile(path);
        storage.preferences->SetEnableTile(0);
        storage.preferences->SetBackIndex(4);
    } else {
        storage.preferences->SetTextureIndex(1);
        storage.preferences->SetBackIndex(0);
    }
    BackgroundChooser chooser(*storage.preferences, *storage.dataFolders, *storage.func, scene.pictures,
                              scene.random);
    for (auto _ : state) {
        // What "Apply" sets off: the choice read from the settings, the table given it, the
        // library's pictures let go, and the area painted anew.
        scene.table.SetBackground(chooser.Stored());
        scene.pictures.FinishBackgrounds();
        scene.view.viewport()->repaint();
    }
    if (!chooser.Problem().isEmpty()) {
        state.SkipWithError(qPrintable(chooser.Problem()));
    }
    state.SetLabel(picture ? "1024 x 768 photo centred, 1920 x 1080 area"
                           : "texture tiled, 1920 x 1080 area");
}
BENCHMARK(ApplyBackground)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Each step gives all 104 cards the next deck's back and repaints the table with every card
// showing it.
void SwitchDeck(benchmark::State& state) {
    TableScene scene;
    int deck = 1;
    for (auto _ : state) {
        deck = deck % scene.pictures.DeckCount() + 1;
        scene.table.SetDeck(deck);
        scene.view.viewport()->repaint();
    }
    state.SetLabel("104 face-down cards, 1920 x 1080 area");
}
BENCHMARK(SwitchDeck)->Unit(benchmark::kMillisecond);

// From the command to the dialog painted on screen, showing its "Image Folders" tab on a folder
// of 200 photos (800 x 600); their thumbnails come afterwards, in the background.
void OpenBackgroundDialog(benchmark::State& state) {
    App();
    StorageFixture storage;
    const QString folder = storage.Path(QStringLiteral("Photos"));
    QDir().mkpath(folder);
    for (int i = 0; i < 200; ++i) {
        Photo(800, 600, i)
            .save(QStringLiteral("%1/photo%2.jpg").arg(folder).arg(i, 3, 10, QLatin1Char('0')), "JPG", 85);
    }
    storage.preferences->SetImageFolderFile(folder + QStringLiteral("/photo000.jpg"));
    storage.preferences->SetBackIndex(5);
    PictureLibrary library;
    LibraryPictures pictures(library);
    const CustomizeContext context{storage.data,
                                   *storage.preferences,
                                   *storage.dataFolders,
                                   *storage.func,
                                   *storage.recent,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   &pictures,
                                   {}};
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto dialog = std::make_unique<frmBackGround>(context);
        ShowAndPaint(*dialog);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        dialog.reset();
    }
    state.SetLabel("200 photos in the image folder, Image Folders tab shown");
}
BENCHMARK(OpenBackgroundDialog)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
