// The play engine's speed goals: a 104-card deal within 20 microseconds, one legal drop within 2
// microseconds, and replaying a full 32,767-record move log at speed 0 within 5 milliseconds, so
// that a saved game of any length opens at once.
#include "engine/Engine.h"
#include "platform/Random.h"
#include "rules/GameTable.h"

#include <benchmark/benchmark.h>

namespace {

// A session that keeps the game in play and never sees it won.
class PlayingHost : public EngineHost {
public:
    GameStatus Game_Status() const override { return GameStatus::Playing; }
    bool AutoPlayOption() const override { return true; }
    bool CheckWin() override { return false; }
    void FinishGame() override {}
};

// A table that drops instant placements and would animate the others.
class SkippingView : public EngineView {
public:
    void CardPlaced(const CardMotion& motion) override {
        if (motion.speed != 0) {
            benchmark::DoNotOptimize(motion);
        }
    }
};

struct Game {
    explicit Game(const char* name) {
        LoadGameDefinition(games, QLatin1String(name));
        engine.DealGame(1);
        engine.ClearTRANS();
    }
    cGames games;
    RandomGenerator random;
    cEngine engine{games, random};
};

// Spider 1 with tableau piles 1 and 2 emptied onto the stock: the top card of pile 3 can go to
// either empty pile and back again, a legal drop every time.
void EmptyTwoPiles(cEngine& e) {
    for (int pile = 1; pile <= 2; ++pile) {
        int32_t mod = MoveKind::Replay;
        e.MoveCard(e.GetPicID(Area::Home, pile, 0), Area::Stock, 0, e.GetTop(Area::Stock, 0) + 1, mod, 0,
                   e.GetTop(Area::Home, pile), 1);
    }
}

void BM_Deal104(benchmark::State& state) {
    Game game("Spider");
    double number = 1;
    for (auto _ : state) {
        game.engine.DealGame(number);
        number += 1;
        benchmark::DoNotOptimize(game.engine.GetTop(Area::Home, 0));
    }
}
BENCHMARK(BM_Deal104);

void BM_Deal104WithView(benchmark::State& state) {
    Game game("Spider");
    SkippingView view;
    game.engine.SetView(&view);
    double number = 1;
    for (auto _ : state) {
        game.engine.DealGame(number);
        number += 1;
        benchmark::DoNotOptimize(game.engine.GetTop(Area::Home, 0));
    }
}
BENCHMARK(BM_Deal104WithView);

void BM_DropCard(benchmark::State& state) {
    Game game("Spider");
    PlayingHost host;
    SkippingView view;
    game.engine.SetHost(&host);
    game.engine.SetView(&view);
    cEngine& e = game.engine;
    EmptyTwoPiles(e);
    int32_t mod = MoveKind::Replay;
    e.MoveCard(e.GetTopPicID(Area::Home, 3), Area::Home, 1, 0, mod, 0, 0, 0);
    const int left[] = {game.games.GetCordX(Area::Home, 1, -1), game.games.GetCordX(Area::Home, 2, -1)};
    const int top[] = {game.games.GetCordY(Area::Home, 1, -1), game.games.GetCordY(Area::Home, 2, -1)};
    int from = 1;
    for (auto _ : state) {
        if (e.GetTransTop() > cEngine::MaxRecords - cEngine::ActionRoom) {
            state.PauseTiming();
            e.ClearTRANS();
            state.ResumeTiming();
        }
        const int picId = e.GetPicID(Area::Home, from, 0);
        e.PickCard(picId, Area::Home, from, 0);
        const int to = 3 - from;
        if (!e.DropCard(picId, Area::Home, from, 0, left[to - 1], top[to - 1])) {
            state.SkipWithError("the drop was refused");
            break;
        }
        from = to;
    }
}
BENCHMARK(BM_DropCard);

// A log of 32,767 single moves, the most a game holds, replayed from the deal at speed 0.
void RedoAllFullLog(benchmark::State& state, EngineView* view) {
    Game game("Spider");
    cEngine& e = game.engine;
    EmptyTwoPiles(e);
    int32_t replay = MoveKind::Replay;
    e.MoveCard(e.GetTopPicID(Area::Home, 3), Area::Home, 1, 0, replay, 0, 0, 0);
    for (int i = 0; i < cEngine::MaxRecords; ++i) {
        const int from = e.GetTop(Area::Home, 1) >= 0 ? 1 : 2;
        int32_t mod = MoveKind::Ordinary;
        e.MoveCard(e.GetPicID(Area::Home, from, 0), Area::Home, 3 - from, 0, mod, 1, 0, 0);
    }
    if (e.GetTransTop() != cEngine::MaxRecords) {
        state.SkipWithError("the log is not full");
        return;
    }
    e.SetView(view);
    for (auto _ : state) {
        state.PauseTiming();
        int16_t speed = 0;
        e.UndoAll(speed);
        state.ResumeTiming();
        speed = 0;
        e.RedoAll(speed);
        benchmark::DoNotOptimize(e.GetTransID());
    }
}

void BM_RedoAllFullLog(benchmark::State& state) {
    RedoAllFullLog(state, nullptr);
}
BENCHMARK(BM_RedoAllFullLog)->Unit(benchmark::kMillisecond);

void BM_RedoAllFullLogSkippingView(benchmark::State& state) {
    SkippingView view;
    RedoAllFullLog(state, &view);
}
BENCHMARK(BM_RedoAllFullLogSkippingView)->Unit(benchmark::kMillisecond);

} // namespace
