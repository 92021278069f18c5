#pragma once

#include <QObject>
#include <QPointF>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class CardTable;
class KavCard;
class SoundEvents;
class cEngine;
class cGamePlay;
class cGames;

// Mouse play on the table, with every button alike: a press asks the pick-up rule whether the card
// may be taken with the cards lying on it (a press on the stock deals instead), dragging carries
// the lifted cards at fixed steps, and a release asks the drop rule for a move under the grabbed
// card; refused, every lifted card goes back where it was shown. A click on the stock place
// redeals where the game allows it. The engine decides every move; the drag only moves items.
class CardDrag : public QObject {
    Q_OBJECT
public:
    CardDrag(CardTable& table, cEngine& engine, const cGames& games, cGamePlay& play,
             SoundEvents* sounds = nullptr, QObject* parent = nullptr);

    // While this answers true (a won game's cards on their way home) a press only hurries the
    // moving cards.
    void SetHeld(std::function<bool()> held) { m_held = std::move(held); }

    // Connects every card item and the stock marker; again after the table made more cards.
    void ConnectCards();

    // Pointer positions in the card's own twips, as the card items report them.
    void PicCards_MouseDown(int index, double x, double y);
    void PicCards_MouseMove(int index, double x, double y);
    void PicCards_MouseUp(int index, double x, double y);
    void PicStock_Click();

    bool Dragging() const { return !m_lifted.empty(); }

signals:
    // A drag ended: the lifted cards made a move, or went back.
    void Dropped(bool moved);

private:
    void DragCards(int index, int pile, int pos, double x, double y);
    void ReturnCards();
    void CancelDrag();

    CardTable& m_table;
    cEngine& m_engine;
    const cGames& m_games;
    cGamePlay& m_play;
    SoundEvents* m_sounds;
    std::function<bool()> m_held;

    // Where the pointer took the card, and where each lifted card was shown.
    int16_t m_grabX = 0;
    int16_t m_grabY = 0;
    std::vector<std::pair<KavCard*, QPointF>> m_lifted;
    uint32_t m_liftedDeal = 0; // the engine's deal the lifted cards belong to
};
