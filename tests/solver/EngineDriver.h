#pragma once

#include "engine/Engine.h"
#include "platform/Random.h"
#include "rules/Catalogue.h"
#include "rules/GameTable.h"
#include "rules/Games.h"
#include "solver/Solver.h"

#include <QString>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

// A game in play as the table plays it: in play from the deal on, automatic play on, never
// finished (a won position stays on the table, so that searches can look past it).
class DriverHost : public EngineHost {
public:
    GameStatus Game_Status() const override { return GameStatus::Playing; }
    bool AutoPlayOption() const override { return autoPlay; }
    bool CheckWin() override { return false; }
    void FinishGame() override {}
    bool autoPlay = true;
};

struct DealtGame {
    DealtGame(const QString& name, double number) {
        known = LoadGameDefinition(games, name);
        engine.DealGame(number);
        engine.ClearTRANS();
        engine.SetHost(&host);
    }
    ~DealtGame() { engine.SetHost(nullptr); }
    DealtGame(const DealtGame&) = delete;
    DealtGame& operator=(const DealtGame&) = delete;

    // The solver's view of the position on the table.
    bool Start(SolverStart& start) const { return start.Load(games, engine, host.autoPlay); }

    bool Won() const { return engine.TotalGoalCards() == engine.TotalCards(); }

    // Plays a solver move the way a player does: a press on the card, a release exactly on the
    // place the drop tests for the destination pile; a press on the stock; a click on the empty
    // stock slot. False when the engine refused it.
    bool Play(const SolverMove& m) {
        cEngine& e = engine;
        const int logId = e.GetTransID();
        switch (m.kind) {
        case SolverMove::Stock: {
            const int top = e.GetTop(Area::Stock, 0);
            return top >= 0 && !e.PickCard(e.GetTopPicID(Area::Stock, 0), Area::Stock, 0, top) &&
                   e.GetTransID() != logId;
        }
        case SolverMove::Slot:
            return e.GetTop(Area::Stock, 0) < 0 && e.Redeal();
        default: {
            const int picId = e.GetPicID(m.sCell, m.sPile, m.sPos);
            if (picId < 0 || !e.PickCard(picId, m.sCell, m.sPile, m.sPos)) {
                return false;
            }
            return Drop(picId, m.sCell, m.sPile, m.sPos, m.dCell, m.dPile);
        }
        }
    }

    bool Drop(int picId, int sCell, int sPile, int sPos, int dCell, int dPile) {
        const int dPos = dCell == Area::Home ? engine.GetTop(Area::Home, dPile) : 0;
        return engine.DropCard(picId, sCell, sPile, sPos, games.GetCordX(dCell, dPile, dPos),
                               games.GetCordY(dCell, dPile, dPos));
    }

    // Every card's place and face, and the stock's counters: equal texts, equal positions.
    std::string Snapshot() const {
        std::string s;
        for (int cell = 0; cell < Area::Count; ++cell) {
            for (int pile = 0; pile < cEngine::MaxPiles; ++pile) {
                const int top = engine.GetTop(cell, pile);
                if (top < 0) {
                    continue;
                }
                s += static_cast<char>('a' + cell);
                s += static_cast<char>('A' + pile);
                for (int pos = 0; pos <= top; ++pos) {
                    const int picId = engine.GetPicID(cell, pile, pos);
                    s += static_cast<char>(picId + (engine.Card(picId).IsFaceDown() ? 128 : 0));
                }
                s += '|';
            }
        }
        s += std::to_string(engine.RedealsComp()) + ',' + std::to_string(games.StockNum());
        return s;
    }

    cGames games;
    RandomGenerator random;
    cEngine engine{games, random};
    DriverHost host;
    bool known = false;
};

// A plain exhaustive search over the engine itself: from every position it tries every press and
// every drop on every pile the engine offers, takes each back with undo, and remembers every
// position it met by its full snapshot. It shares nothing with the solver but the engine.
class PlainSearch {
public:
    enum class Outcome { Won, Lost, TooBig };

    PlainSearch(DealtGame& game, size_t maxPositions) : m_game(game), m_max(maxPositions) {}

    Outcome Run() {
        m_won = false;
        m_tooBig = false;
        Visit();
        return m_won ? Outcome::Won : (m_tooBig ? Outcome::TooBig : Outcome::Lost);
    }
    size_t Positions() const { return m_seen.size(); }

private:
    // Tries one action: `act` changes the position or returns false; afterwards the log goes back.
    template <typename Act> bool Try(Act&& act) {
        cEngine& e = m_game.engine;
        const int mark = e.GetTransID();
        if (!act()) {
            return false;
        }
        Visit();
        e.MoveTo(mark);
        return m_won || m_tooBig;
    }

    void Visit() {
        if (m_game.Won()) {
            m_won = true;
            return;
        }
        if (!m_seen.insert(m_game.Snapshot()).second) {
            return;
        }
        if (m_seen.size() > m_max || m_depth >= kMaxDepth) {
            m_tooBig = true;
            return;
        }
        ++m_depth;
        Expand();
        --m_depth;
    }

    void Expand() {
        cEngine& e = m_game.engine;
        const cGames& g = m_game.games;
        // Drags: every card that can be picked up, to every pile of the tableau, the reserve and
        // the foundations.
        for (int cell = 0; cell < Area::Count; ++cell) {
            for (int pile = 0; pile < cEngine::MaxPiles; ++pile) {
                for (int pos = 0; pos <= e.GetTop(cell, pile); ++pos) {
                    const int picId = e.GetPicID(cell, pile, pos);
                    if (cell == Area::Stock && g.StockType() != 1) {
                        continue; // a press on the stock acts instead of dragging, see below
                    }
                    for (const int dCell : {int{Area::Home}, int{Area::Res}, int{Area::Goal}}) {
                        for (int dPile = 0; dPile < g.Piles(dCell); ++dPile) {
                            const bool stop = Try([&] {
                                return e.PickCard(picId, cell, pile, pos) &&
                                       m_game.Drop(picId, cell, pile, pos, dCell, dPile);
                            });
                            if (stop) {
                                return;
                            }
                        }
                    }
                }
            }
        }
        const int stockTop = e.GetTop(Area::Stock, 0);
        if (stockTop >= 0 && g.StockType() != 1) {
            if (Try([&] {
                    const int before = e.GetTransID();
                    e.PickCard(e.GetTopPicID(Area::Stock, 0), Area::Stock, 0, stockTop);
                    return e.GetTransID() != before;
                })) {
                return;
            }
        }
        if (stockTop < 0) {
            Try([&] { return e.Redeal(); });
        }
    }

    static constexpr int kMaxDepth = 3000;
    DealtGame& m_game;
    size_t m_max;
    int m_depth = 0;
    std::set<std::string> m_seen;
    bool m_won = false;
    bool m_tooBig = false;
};
