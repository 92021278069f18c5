/*
 * Sets up a game from its number. DealGame clears the table, shuffles, gives the card objects
 * their values, and places the foundation cards; all remaining cards then go into the stock, from
 * whose top the reserve and the tableau are dealt. The order matters: the stock skips cards
 * already on a foundation, and some markers depend on the foundation base. Shuffle, random base
 * and random piles draw on one generator in sequence, so an extra draw anywhere changes the later
 * ones. PutCard places cards without writing to the move log.
 */
#include "engine/Engine.h"
#include "platform/Random.h"
#include "platform/Rounding.h"
#include "rules/DealPlan.h"

#include <algorithm>

namespace {

// Empty-place pictures.
constexpr int kPictureCompleteRun = 13;
constexpr int kPicturePlain = 14;

} // namespace

int cEngine::ShufflePick(float r, int m) {
    // r carries 24 bits and m fewer than 8, so the product is exact in double precision: an exact
    // half is seen as one on every machine, whatever its float arithmetic.
    return static_cast<int>(RoundHalfEven(static_cast<double>(r) * m));
}

// Draws without replacement: work[0..m] holds the cards still to come, and the last of them fills
// the gap left by the pick. With 4 cards and a first pick of k = 1, card 1 is dealt and work
// becomes 0, 3, 2 for the next draw with m = 2.
void cEngine::ShuffleDeck(double gameNo) {
    const int n = m_total;
    m_deck.assign(static_cast<size_t>(n + 1), 0);
    std::vector<int16_t> work(static_cast<size_t>(n + 1), 0);
    for (int j = 0; j < n; ++j) {
        work[static_cast<size_t>(j)] = static_cast<int16_t>(j);
    }
    m_random.Reset(-10);
    int m = n;
    for (int j = 0; j < n; ++j) {
        m_random.Reseed(gameNo);
        --m;
        const auto k = static_cast<size_t>(ShufflePick(m_random.Next(), m));
        m_deck[static_cast<size_t>(j)] = work[k];
        work[k] = work[static_cast<size_t>(m)];
    }
}

int16_t cEngine::DealtCard(int i) const {
    if (i < 0 || i >= static_cast<int>(m_deck.size())) {
        return -1;
    }
    return m_deck[static_cast<size_t>(i)];
}

// Mode 1 moves a card that already lies on the table and empties its old place; mode 0 only writes
// the new one, for cards that have not been placed in this deal.
void cEngine::PutCard(int picId, int cell, int pile, int pos, int mode, int32_t speed, int32_t dFace) {
    if (!ValidCard(picId) || !ValidPlace(cell, pile, pos)) {
        return;
    }
    CardObject& card = m_cards[static_cast<size_t>(picId)];
    const int oldCell = card.Cell();
    const int oldPile = card.Pile();
    const int oldPos = card.Pos();
    AnimateCard(picId, cell, pile, pos, speed, dFace);
    WriteEntry(cell, pile, pos, picId);
    const bool samePlace = oldCell == cell && oldPile == pile && oldPos == pos;
    // The old entry is cleared only if it still names this card, so another card there survives,
    // and never when it is the place just written.
    if (mode == 1 && !samePlace && GetPicID(oldCell, oldPile, oldPos) == picId) {
        WriteEntry(oldCell, oldPile, oldPos, -1);
    }
    card.SetLoc(cell, pile, pos);
    // Events run only after the matrix and the card agree on the new place, so a handler finds a
    // consistent position.
    if (m_view) {
        m_view->ProcessPendingEvents();
    }
}

int cEngine::MarkerPicture(int cell, int pile) const {
    if (cell < 0 || cell >= Area::Count || pile < 0 || pile >= MaxPiles) {
        return -1;
    }
    return m_markers[static_cast<size_t>(cell * MaxPiles + pile)];
}

std::vector<cEngine::Marker> cEngine::VisibleMarkers() const {
    std::vector<Marker> markers;
    for (int cell = 0; cell < Area::Count; ++cell) {
        for (int pile = 0; pile < MaxPiles; ++pile) {
            const int picture = MarkerPicture(cell, pile);
            if (picture >= 0) {
                markers.push_back(
                    {static_cast<int16_t>(cell), static_cast<int16_t>(pile), static_cast<int16_t>(picture)});
            }
        }
    }
    return markers;
}

void cEngine::ShowMarker(int cell, int pile, int picture) {
    if (cell < 0 || cell >= Area::Count || pile < 0 || pile >= MaxPiles) {
        return;
    }
    // The picture is stored even without a view, so VisibleMarkers can report it later.
    m_markers[static_cast<size_t>(cell * MaxPiles + pile)] = static_cast<int16_t>(picture);
    if (m_view) {
        m_view->MarkerShown(cell, pile, picture);
    }
}

void cEngine::ClearTable() {
    // The new serial tells operations still on the call stack that their table is gone. Dropping
    // the noted win keeps the old game's result from being reported for the next one.
    ++m_dealSerial;
    m_winNoted = false;
    m_dragActive = false;
    m_dragExtra = 0;
    ClearMX();
    m_cards.fill(CardObject{});
    // Picture 0 is a real one, so hidden markers need -1.
    m_markers.fill(-1);
    if (m_view) {
        m_view->TableCleared();
    }
}

void cEngine::DealGame(double gameNo) {
    ClearTable();
    ShuffleDeck(gameNo);
    const int suitType = m_games.SuitType();
    // Object i becomes the i-th card of the shuffled deck. A picId is therefore a place in the
    // deal, not a fixed rank and suit.
    for (int i = 0; i < m_total; ++i) {
        const int id = DealtCard(i);
        CardObject& card = m_cards[static_cast<size_t>(i)];
        card.SetValue(CardSuit(id, suitType), CardNum(id), CardSuitpile(id));
        if (m_view) {
            m_view->CardIdentity(i, card.FacePicture());
        }
    }
    if (m_view) {
        m_view->FacesDone();
    }

    DealFoundations();
    DealMarkers();
    FillStock();
    DealReserve();
    PlaySound("StartGame");
    DealTableau();
}

void cEngine::DealFoundations() {
    const int goalType = m_games.GoalType();
    switch (goalType) {
    case 0:
        for (int i = 0; i < m_total; ++i) {
            const CardObject& card = m_cards[static_cast<size_t>(i)];
            // Only cards of rank 0 whose suit pile is below the goal's card count start out here:
            // with a count of 4, those of suit piles 0 to 3.
            if (card.Num() == 0 && card.Suitpile() < m_games.Cards(Area::Goal)) {
                PutCard(i, Area::Goal, card.Suitpile(), 0, 0, 0, 0);
            }
        }
        break;
    case 12:
        m_games.SetGoalBase(12);
        break;
    case 16:
        // The generator goes on from where the shuffle left it, so the base follows from the game
        // number too.
        m_games.SetGoalBase(static_cast<int>(static_cast<double>(m_random.Next()) * 12.0));
        break;
    default:
        break;
    }
    int picture = kPicturePlain;
    if (goalType == 13) {
        picture = kPictureCompleteRun;
    } else if (goalType == 0 || goalType == 12) {
        picture = goalType;
    } else if (goalType == 16) {
        picture = m_games.GoalBase();
    }
    for (int pile = 0; pile < PileCount(Area::Goal); ++pile) {
        ShowMarker(Area::Goal, pile, picture);
    }
}

void cEngine::DealMarkers() {
    for (int pile = 0; pile < PileCount(Area::Res); ++pile) {
        ShowMarker(Area::Res, pile, kPicturePlain);
    }
    // An empty pile here stands for the rank just below the foundation base, wrapping round: base
    // 5 gives 4 and base 0 gives 12. The base must be settled by DealFoundations first.
    if (m_games.IsPenguinTag()) {
        const int base = m_games.GoalBase();
        m_games.SetEmptyNum(base != 0 ? base - 1 : 12);
    }
    const int emptyNum = m_games.EmptyNum();
    for (int pile = 0; pile < PileCount(Area::Home); ++pile) {
        ShowMarker(Area::Home, pile, emptyNum >= 0 ? emptyNum : kPicturePlain);
    }
    if (m_games.Piles(Area::Waste) > 0) {
        ShowMarker(Area::Waste, 0, kPicturePlain);
    }
    if (m_view) {
        m_view->MarkersDone();
    }
}

void cEngine::FillStock() {
    if (m_games.StockNum() > 0) {
        ShowMarker(Area::Stock, 0, kPicturePlain + m_games.StockNum());
    }
    const int32_t face = m_games.StockType() == 1 ? 0 : 1;
    // Every card not on a foundation passes through the stock, even in games that leave none
    // there. Later steps deal from its top, so the last cards of the shuffled deck go out first.
    for (int i = 0; i < m_total; ++i) {
        if (m_cards[static_cast<size_t>(i)].Cell() != Area::Goal) {
            PutCard(i, Area::Stock, 0, GetTop(Area::Stock, 0) + 1, 0, 0, face);
        }
    }
}

void cEngine::DealReserve() {
    const int piles = PileCount(Area::Res);
    if (piles == 0) {
        return;
    }
    for (int i = 0; i < m_games.Cards(Area::Res); ++i) {
        const int top = GetTopPicID(Area::Stock, 0);
        if (top < 0) {
            return;
        }
        // Cards go round the piles row by row: with 3 piles, card 4 lands on pile 1 at position 1.
        // Mode 1 frees the stock place, so the next pass finds a new top.
        PutCard(top, Area::Res, i % piles, i / piles, 1, 2, 0);
    }
}

bool cEngine::DealFromStock(int pile, int pos, bool faceDown) {
    const int top = GetTopPicID(Area::Stock, 0);
    if (top < 0) {
        return false;
    }
    PutCard(top, Area::Home, pile, pos, 1, 2, faceDown ? 1 : 0);
    return true;
}

void cEngine::TurnTableauTopsUp() {
    for (int pile = 0; pile < PileCount(Area::Home); ++pile) {
        // An empty pile yields -1, which TurnCard ignores.
        TurnCard(GetTopPicID(Area::Home, pile), false);
    }
}

void cEngine::DealTableau() {
    const TableauDeal deal = PlanTableauDeal(m_games);
    if (deal.randomPiles) {
        const int piles = PileCount(Area::Home);
        // Each card draws its own pile from 0 to piles - 1 until the stock is used up, so pile
        // heights vary from deal to deal.
        while (GetTop(Area::Stock, 0) >= 0) {
            const int pile = ShufflePick(m_random.Next(), piles - 1);
            DealFromStock(pile, GetTop(Area::Home, pile) + 1, false);
        }
    }
    for (const TableauStep& step : deal.steps) {
        if (!DealFromStock(step.pile, step.pos, step.faceDown)) {
            break;
        }
    }
    // Tops are turned last, because only the finished layout shows which cards they are.
    if (deal.turnTopsUp) {
        TurnTableauTopsUp();
    }
}
