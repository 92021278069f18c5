#pragma once

#include "engine/Engine.h"
#include "platform/Outside.h"
#include "platform/Random.h"
#include "rules/GameTable.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <string>
#include <vector>

// A view that writes down what it is told, in order.
class RecordingView : public EngineView {
public:
    void CardIdentity(int picId, int facePicture) override {
        events << QStringLiteral("identity %1 %2").arg(picId).arg(facePicture);
    }
    void FacesDone() override { events << QStringLiteral("faces done"); }
    void CardTurned(int picId, bool faceDown) override {
        events << QStringLiteral("turn %1 %2").arg(picId).arg(faceDown ? 1 : 0);
    }
    void CardPlaced(const CardMotion& motion) override {
        placed.push_back(motion);
        events << QStringLiteral("place %1").arg(motion.picId);
    }
    void MarkerShown(int cell, int pile, int picture) override {
        events << QStringLiteral("marker %1 %2 %3").arg(cell).arg(pile).arg(picture);
    }
    void MarkersDone() override { events << QStringLiteral("markers done"); }
    void TableCleared() override { events << QStringLiteral("cleared"); }
    void ProcessPendingEvents() override { events << QStringLiteral("events"); }

    void Clear() {
        events.clear();
        placed.clear();
    }

    QStringList events;
    std::vector<CardMotion> placed;
};

class RecordingSounds : public SoundEvents {
public:
    void PlayEvent(const QString& event) override { events << event; }
    QStringList events;
};

// The session as the engine sees it: a game in play, the option on, and a win when every card
// lies on the foundations.
class FakeHost : public EngineHost {
public:
    GameStatus Game_Status() const override { return status; }
    bool AutoPlayOption() const override { return autoPlay; }
    bool CheckWin() override {
        ++winChecks;
        return engine && engine->TotalGoalCards() == engine->TotalCards();
    }
    void FinishGame() override {
        ++finishes;
        if (onFinish) {
            onFinish();
        }
    }
    void MoveLogFull() override { ++logFull; }
    int32_t CardSpeed() const override { return cardSpeed; }

    const cEngine* engine = nullptr;
    GameStatus status = GameStatus::Playing;
    bool autoPlay = true;
    int32_t cardSpeed = 1;
    int winChecks = 0;
    int finishes = 0;
    int logFull = 0;
    std::function<void()> onFinish;
};

// A card's identity by rank (0 Ace .. 12 King) and suit group.
inline int CardId(int num, int suitpile) {
    return suitpile * 13 + num;
}

// One game on the table with a recording view, sounds and host, dealt and in play.
struct Table {
    explicit Table(const QString& name, double number = 1, bool attachView = true) {
        LoadGameDefinition(games, name);
        host.engine = &engine;
        engine.SetHost(&host);
        engine.SetSounds(&sounds);
        if (attachView) {
            engine.SetView(&view);
        }
        host.status = GameStatus::None;
        engine.DealGame(number);
        engine.ClearTRANS();
        host.status = GameStatus::Playing;
        view.Clear();
        sounds.events.clear();
    }

    // The card object that carries a card id.
    int Pic(int cardId) const {
        for (int picId = 0; picId < engine.TotalCards(); ++picId) {
            const CardObject& c = engine.Card(picId);
            if (c.Suitpile() * 13 + c.Num() == cardId) {
                return picId;
            }
        }
        return -1;
    }
    int Pic(int num, int suitpile) const { return Pic(CardId(num, suitpile)); }

    // Lays out a position: each listed pile gets the listed card ids from the bottom up (a
    // trailing 'd' in `faces` marks a card face down); every other card goes to the stock, face
    // down, in PicID order. No move is logged and nothing moves by itself.
    struct Pile {
        int cell;
        int pile;
        std::vector<int> cards;
        std::string faces; // one letter per card, 'u' or 'd'; empty = all face up
    };
    void Layout(const std::vector<Pile>& piles) {
        engine.ClearMX();
        std::vector<bool> used(static_cast<size_t>(engine.TotalCards()), false);
        for (const Pile& p : piles) {
            for (size_t i = 0; i < p.cards.size(); ++i) {
                const int picId = Pic(p.cards[i]);
                used[static_cast<size_t>(picId)] = true;
                const bool down = i < p.faces.size() && p.faces[i] == 'd';
                engine.PutCard(picId, p.cell, p.pile, static_cast<int>(i), 0, 0, down ? 1 : 0);
            }
        }
        for (int picId = 0; picId < engine.TotalCards(); ++picId) {
            if (!used[static_cast<size_t>(picId)]) {
                engine.PutCard(picId, Area::Stock, 0, engine.GetTop(Area::Stock, 0) + 1, 0, 0, 1);
            }
        }
        engine.ClearTRANS();
        view.Clear();
        sounds.events.clear();
    }

    // The cards of a pile as "rank.suitgroup" from the bottom up, face-down ones marked with '*'.
    QString PileText(int cell, int pile) const {
        QStringList parts;
        for (int pos = 0; pos <= engine.GetTop(cell, pile); ++pos) {
            const CardObject& c = engine.Card(engine.GetPicID(cell, pile, pos));
            parts << QStringLiteral("%1.%2%3")
                         .arg(c.Num())
                         .arg(c.Suitpile())
                         .arg(c.IsFaceDown() ? QLatin1String("*") : QLatin1String(""));
        }
        return parts.join(QLatin1Char(' '));
    }

    // Drags the card at a place and releases it with its corner exactly on the place that the drop
    // tests for the destination pile.
    bool Drag(int cell, int pile, int pos, int dCell, int dPile) {
        const int picId = engine.GetPicID(cell, pile, pos);
        if (!engine.PickCard(picId, cell, pile, pos)) {
            return false;
        }
        const int dPos = dCell == Area::Home ? engine.GetTop(Area::Home, dPile) : 0;
        return engine.DropCard(picId, cell, pile, pos, games.GetCordX(dCell, dPile, dPos),
                               games.GetCordY(dCell, dPile, dPos));
    }

    cGames games;
    RandomGenerator random;
    cEngine engine{games, random};
    RecordingView view;
    RecordingSounds sounds;
    FakeHost host;
};

// Everything that says where the cards are: place and face of every card, plus the log counters.
struct Snapshot {
    std::vector<std::array<int, 4>> cards;
    bool operator==(const Snapshot&) const = default;
};

inline Snapshot TakeSnapshot(const cEngine& e) {
    Snapshot s;
    for (int picId = 0; picId < e.TotalCards(); ++picId) {
        const CardObject& c = e.Card(picId);
        s.cards.push_back({c.Cell(), c.Pile(), c.Pos(), c.FaceMode()});
    }
    return s;
}

// Checks that the card objects and the matrix agree: every card at exactly one place, that place
// holding it, and every pile filled from Pos 0 without gaps. Returns a description of the first
// fault, or an empty text.
inline QString MatrixFault(const cEngine& e) {
    const int total = e.TotalCards();
    std::vector<int> seen(static_cast<size_t>(total), 0);
    for (int cell = 0; cell < Area::Count; ++cell) {
        for (int pile = 0; pile < cEngine::MaxPiles; ++pile) {
            const int top = e.GetTop(cell, pile);
            for (int pos = 0; pos <= total; ++pos) {
                const int picId = e.GetPicID(cell, pile, pos);
                if (picId < 0) {
                    if (pos <= top) {
                        return QStringLiteral("gap at %1 %2 %3 below top %4")
                            .arg(cell)
                            .arg(pile)
                            .arg(pos)
                            .arg(top);
                    }
                    continue;
                }
                if (pos > top) {
                    return QStringLiteral("card %1 above the top of %2 %3").arg(picId).arg(cell).arg(pile);
                }
                if (picId >= total) {
                    return QStringLiteral("card %1 out of range").arg(picId);
                }
                ++seen[static_cast<size_t>(picId)];
                const CardObject& c = e.Card(picId);
                if (c.Cell() != cell || c.Pile() != pile || c.Pos() != pos) {
                    return QStringLiteral("card %1 lies at %2 %3 %4 but says %5 %6 %7")
                        .arg(picId)
                        .arg(cell)
                        .arg(pile)
                        .arg(pos)
                        .arg(c.Cell())
                        .arg(c.Pile())
                        .arg(c.Pos());
                }
            }
        }
    }
    for (int picId = 0; picId < total; ++picId) {
        if (seen[static_cast<size_t>(picId)] != 1) {
            return QStringLiteral("card %1 lies at %2 places")
                .arg(picId)
                .arg(seen[static_cast<size_t>(picId)]);
        }
    }
    return {};
}
