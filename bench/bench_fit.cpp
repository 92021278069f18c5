// The table fitted to its window, on a screen of twice the usual pixel density: a table area of
// 1280 x 800 points is 2560 x 1600 pixels. Software raster (Qt's offscreen platform), as a
// machine without a graphics card would draw. The goals: a full repaint of 104 cards within 4 ms,
// fitting the table again after a resize within 8 ms, and no frame of a drag over 16 ms.
#include "BenchApp.h"
#include "engine/Engine.h"
#include "platform/Random.h"
#include "rules/Cards.h"
#include "rules/GameTable.h"
#include "rules/Games.h"
#include "table/CardTable.h"
#include "table/KavCard.h"
#include "table/TableView.h"
#include "table/outside/PictureLibrary.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

QApplication& App() {
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) {
        qputenv("QT_SCALE_FACTOR", "2");
    }
    return BenchApp<QApplication>("bench_fit", false);
}

// Spider with every card on the table (five rows dealt from the stock, so nearly all lie face up
// and fanned), in a window whose only child is the fitted table area.
struct FittedTable {
    cGames games;
    RandomGenerator random;
    cEngine engine{games, random};
    PictureLibrary pictures;
    CardTable table{engine, games, pictures};
    QWidget window;
    TableView* view = nullptr;

    // The application must exist first (App()).
    explicit FittedTable(QSize area) {
        table.CreateTableControls(7);
        engine.SetView(&table);
        window.resize(area);
        view = new TableView(&table, &window);
        view->setGeometry(QRect(QPoint(0, 0), area));
        view->FitTable();
        LoadGameDefinition(games, QStringLiteral("Spider"));
        engine.DealGame(1234);
        for (int row = 0; row < 5; ++row) {
            engine.DealToPiles();
        }
        table.CompleteAnimations();
        window.show();
        // A window that is not on screen yet is not painted at all.
        QElapsedTimer waited;
        waited.start();
        while (!(window.windowHandle() && window.windowHandle()->isExposed()) && waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        }
        view->viewport()->repaint();
    }
    ~FittedTable() { engine.SetView(nullptr); }

    double Ratio() const { return view->viewport()->devicePixelRatioF(); }
};

void FullRepaint(benchmark::State& state) {
    App();
    FittedTable t(QSize(1280, 800));
    for (auto _ : state) {
        // The background is cached by the view; what a repaint costs is the cards.
        t.view->viewport()->repaint();
    }
    state.counters["ratio"] = t.Ratio();
    state.counters["card_px"] = t.table.CardSize().width() * t.Ratio();
    state.SetLabel("104 cards, 2560 x 1600 pixels");
}
BENCHMARK(FullRepaint)->Unit(benchmark::kMillisecond);

// The window changes size: the table is fitted anew, its pictures drawn for the new scale once
// (the library keeps them), and its piles laid out again.
void FitAfterResize(benchmark::State& state) {
    App();
    FittedTable t(QSize(1280, 800));
    const QList<QSize> sizes{{1240, 780}, {1280, 800}};
    int next = 0;
    for (auto _ : state) {
        t.view->resize(sizes[next]);
        next = 1 - next;
    }
    state.SetLabel("table area 1280 x 800 <-> 1240 x 780 points");
}
BENCHMARK(FitAfterResize)->Unit(benchmark::kMillisecond);

// The pictures a resize left for its pause: every face in sight and the back, drawn for the new
// size once the player stops resizing.
void PicturesAfterResize(benchmark::State& state) {
    App();
    FittedTable t(QSize(1280, 800));
    const QList<QSize> sizes{{1240, 780}, {1280, 800}};
    int next = 0;
    for (auto _ : state) {
        t.view->resize(sizes[next]);
        next = 1 - next;
        t.table.DrawPendingPictures();
    }
    state.SetLabel("resize and its pictures, as after a pause");
}
BENCHMARK(PicturesAfterResize)->Unit(benchmark::kMillisecond);

// One frame of a drag: the lifted run (the longest pile's face-up cards) follows the pointer a few
// pixels and the view repaints what changed. The slowest frame is reported too.
void DragFrame(benchmark::State& state) {
    App();
    FittedTable t(QSize(1280, 800));
    int longest = 0;
    for (int pile = 1; pile < 10; ++pile) {
        if (t.engine.GetTop(Area::Home, pile) > t.engine.GetTop(Area::Home, longest)) {
            longest = pile;
        }
    }
    std::vector<KavCard*> run;
    for (int pos = t.engine.GetTop(Area::Home, longest); pos >= 0; --pos) {
        const int picId = t.engine.GetPicID(Area::Home, longest, pos);
        if (t.engine.Card(picId).FaceMode() != 0) {
            break;
        }
        run.insert(run.begin(), t.table.Card(picId));
    }
    std::vector<QPointF> start;
    for (KavCard* card : run) {
        start.push_back(card->pos());
        t.table.BringToFront(card);
    }
    double slowest = 0;
    int frame = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        ++frame;
        // Across the table and back, 40 twips (about 4 pixels) a frame.
        const QPointF offset((frame % 200 < 100 ? frame % 100 : 100 - frame % 100) * 40.0,
                             (frame % 50) * 10.0);
        for (size_t i = 0; i < run.size(); ++i) {
            run[i]->setPos(start[i] + offset);
        }
        // The scene tells the view what changed, and the view paints just that.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        slowest = std::max(slowest, static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    state.counters["cards"] = static_cast<double>(run.size());
    state.counters["slowest_ms"] = slowest;
    state.SetLabel("the lifted run moved and repainted");
}
BENCHMARK(DragFrame)->Unit(benchmark::kMillisecond);

} // namespace
