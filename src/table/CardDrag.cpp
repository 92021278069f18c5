#include "table/CardDrag.h"

#include "engine/Engine.h"
#include "platform/Outside.h"
#include "platform/Rounding.h"
#include "rules/Cards.h"
#include "rules/Games.h"
#include "session/GamePlay.h"
#include "table/CardTable.h"
#include "table/KavCard.h"
#include "table/KavEmpty.h"

namespace {

int16_t Whole(double value) {
    return SaturateInt16(RoundHalfEven(value));
}

// Cards carried in a drag follow the grabbed one at these fixed steps, whatever the pile's own
// spacing: sideways in piles fanned to the right, downwards in the others.
constexpr int kSideStep = 180;
constexpr int kDownStep = 250;

} // namespace

CardDrag::CardDrag(CardTable& table, cEngine& engine, const cGames& games, cGamePlay& play,
                   SoundEvents* sounds, QObject* parent)
    : QObject(parent), m_table(table), m_engine(engine), m_games(games), m_play(play), m_sounds(sounds) {
    ConnectCards();
    connect(&m_table, &CardTable::ChangedWhileHeld, this, &CardDrag::CancelDrag);
}

void CardDrag::CancelDrag() {
    // Back where they were taken from: the engine still had them there until now, and the cards
    // it moves slide from there to their new places. The release that follows does nothing.
    ReturnCards();
    m_lifted.clear();
    m_engine.CancelDrag();
}

void CardDrag::ConnectCards() {
    for (int i = 0; i < m_table.CardCount(); ++i) {
        KavCard* card = m_table.Card(i);
        // Connected once per card, however often the table grows.
        disconnect(card, nullptr, this, nullptr);
        connect(card, &KavCard::MouseDown, this, &CardDrag::PicCards_MouseDown);
        connect(card, &KavCard::MouseMove, this, &CardDrag::PicCards_MouseMove);
        connect(card, &KavCard::MouseUp, this, &CardDrag::PicCards_MouseUp);
    }
    disconnect(m_table.StockMarker(), nullptr, this, nullptr);
    connect(m_table.StockMarker(), &KavEmpty::Click, this, &CardDrag::PicStock_Click);
}

void CardDrag::PicCards_MouseDown(int index, double x, double y) {
    if (!m_play.Game_Running()) {
        return;
    }
    m_table.CompleteAnimations();
    if (m_held && m_held()) {
        return;
    }
    m_play.EnsureClockRunning();

    KavCard* card = m_table.Card(index);
    if (!card) {
        return;
    }
    // A press while cards are still lifted (another button, a release that never came) first puts
    // them back, or they would be left lying where the last drag carried them; unless the table
    // was dealt or cleared since, which placed every card anew.
    if (m_liftedDeal == m_engine.DealSerial()) {
        ReturnCards();
    }
    m_lifted.clear();
    m_liftedDeal = m_engine.DealSerial();
    m_grabX = Whole(x);
    m_grabY = Whole(y);
    const CardObject& place = m_engine.Card(index);
    if (!m_engine.PickCard(index, place.Cell(), place.Pile(), place.Pos())) {
        return;
    }
    // The lifted cards go above everything else, the grabbed one first.
    m_lifted.emplace_back(card, card->pos());
    m_table.BringToFront(card);
    for (int i = 1; i <= m_engine.DragExtra(); ++i) {
        if (KavCard* rider = m_table.Card(m_engine.GetPicID(Area::Home, place.Pile(), place.Pos() + i))) {
            m_lifted.emplace_back(rider, rider->pos());
            m_table.BringToFront(rider);
        }
    }
}

void CardDrag::PicCards_MouseMove(int index, double x, double y) {
    if (!m_play.Game_Running() || !m_engine.DragActive()) {
        return;
    }
    const CardObject& place = m_engine.Card(index);
    DragCards(index, place.Pile(), place.Pos(), x, y);
}

void CardDrag::DragCards(int index, int pile, int pos, double x, double y) {
    KavCard* card = m_table.Card(index);
    if (!card) {
        return;
    }
    const int16_t left = Whole(card->x() + x - m_grabX);
    const int16_t top = Whole(card->y() + y - m_grabY);
    card->setPos(left, top);
    m_table.BringToFront(card);
    const int32_t order = m_games.HomePileOrder();
    const bool sideways = order == 2 || order == 3;
    // A table fitted to its window carries the run as the pile spaces it, so it does not change
    // shape when it is lifted.
    const int step = m_table.Fitted() ? m_games.GetFanSteps(pile).faceUp : (sideways ? kSideStep : kDownStep);
    for (int i = 1; i <= m_engine.DragExtra(); ++i) {
        KavCard* rider = m_table.Card(m_engine.GetPicID(Area::Home, pile, pos + i));
        if (!rider) {
            continue;
        }
        rider->setPos(sideways ? left + step * i : left, sideways ? top : top + step * i);
        m_table.BringToFront(rider);
    }
}

void CardDrag::PicCards_MouseUp(int index, double /*x*/, double /*y*/) {
    if (!m_play.Game_Running() || !m_engine.DragActive()) {
        return;
    }
    KavCard* card = m_table.Card(index);
    const CardObject place = m_engine.Card(index);
    const bool moved =
        card && m_engine.DropCard(index, place.Cell(), place.Pile(), place.Pos(), card->x(), card->y());
    if (!moved) {
        ReturnCards();
    }
    m_lifted.clear();
    if (m_sounds) {
        m_sounds->PlayEvent(QStringLiteral("MoveCard"));
    }
    emit Dropped(moved);
}

void CardDrag::ReturnCards() {
    // Every lifted card goes back exactly where it was shown when it was taken, at once.
    for (const auto& [card, where] : m_lifted) {
        card->setPos(where);
    }
}

void CardDrag::PicStock_Click() {
    if (!m_play.Game_Running()) {
        return;
    }
    m_table.CompleteAnimations();
    const int redeals = m_games.Redeals();
    if (m_games.StockNum() == 2 && (redeals == -1 || m_play.RedealsComp() < redeals)) {
        m_engine.Redeal();
    }
}
