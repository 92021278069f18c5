// The picture side of painting the table: a full repaint of 104 cards over the background must be
// a matter of pixmap blits, with every picture drawn once per size.
#include "BenchApp.h"
#include "table/outside/PictureLibrary.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

QGuiApplication& App() {
    return BenchApp<QGuiApplication>("bench_pictures", false);
}

struct Card {
    QPoint at;
    int face; // 0: face down
};

// Two decks dealt as in the widest games: ten fanned piles, the rest in the stock and on the
// foundations, so every card is painted and most overlap.
QVector<Card> Layout() {
    QVector<Card> cards;
    for (int i = 0; i < 104; ++i) {
        if (i < 54) {
            const int pile = i % 10;
            const int pos = i / 10;
            const bool down = pos < (pile < 4 ? 5 : 4);
            cards.append({QPoint(40 + pile * 85, 140 + pos * 14), down ? 0 : (i * 7) % 52 + 1});
        } else if (i < 78) {
            cards.append({QPoint(40 + (i % 5) * 2, 20), 0});
        } else {
            cards.append({QPoint(210 + ((i - 78) / 13) * 85, 20), (i - 78) % 52 + 1});
        }
    }
    return cards;
}

void TableRepaint(benchmark::State& state) {
    App();
    const double dpr = static_cast<double>(state.range(0));
    PictureLibrary lib;
    lib.SetCardSize(QSize(PictureLibrary::CardWidth, PictureLibrary::CardHeight), dpr);
    QImage table(static_cast<int>(PictureLibrary::TableWidth * dpr),
                 static_cast<int>(PictureLibrary::TableHeight * dpr), QImage::Format_ARGB32_Premultiplied);
    table.setDevicePixelRatio(dpr);
    QPixmap background(table.size());
    background.setDevicePixelRatio(dpr);
    PictureLibrary::PaintTiled(background, lib.Texture(1));
    const QVector<Card> cards = Layout();
    for (auto _ : state) {
        QPainter painter(&table);
        painter.drawPixmap(0, 0, background);
        for (const Card& card : cards) {
            painter.drawPixmap(card.at, card.face == 0 ? lib.DeckBack(7) : lib.CardFace(card.face));
        }
        painter.end();
        benchmark::DoNotOptimize(table.constBits());
    }
    state.SetLabel("104 cards over the table, cached pictures");
}
BENCHMARK(TableRepaint)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Drawing the 52 faces and a back from nothing: what a deal or a zoom costs once.
void RenderDeck(benchmark::State& state) {
    App();
    const QSize size(static_cast<int>(state.range(0)), static_cast<int>(state.range(0) * 96 / 71));
    for (auto _ : state) {
        PictureLibrary lib;
        lib.SetCardSize(size, 1.0);
        for (int n = 1; n <= 52; ++n) {
            benchmark::DoNotOptimize(lib.CardFace(n).cacheKey());
        }
        benchmark::DoNotOptimize(lib.DeckBack(7).cacheKey());
    }
}
BENCHMARK(RenderDeck)->Arg(71)->Arg(142)->Unit(benchmark::kMillisecond);

void RenderTexture(benchmark::State& state) {
    App();
    for (auto _ : state) {
        PictureLibrary lib;
        benchmark::DoNotOptimize(lib.Texture(static_cast<int>(state.range(0))).cacheKey());
    }
}
BENCHMARK(RenderTexture)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

} // namespace
