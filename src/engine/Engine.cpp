/*
 * Holds the position and carries out moves on it. The matrix m_mx says which card lies on each
 * place, m_height caches the pile heights, and each card object repeats its own place; moves must
 * keep all three in step. MoveCard checks a move with MoveFits, logs it, shows it through
 * AnimateCard, records it with SetCardPlace, and then lets automatic moves follow. The Operation
 * guard counts nesting, so the host hears of a changed position or a win only when the outermost
 * operation ends.
 */
#include "engine/Engine.h"

#include "platform/Outside.h"

#include <algorithm>

cEngine::cEngine(cGames& games, RandomGenerator& random) : m_games(games), m_random(random) {
    // The games object keeps a pointer to this engine for counting face-down cards. The destructor
    // takes it back, so the games object must outlive the engine.
    m_games.SetPileCensus(this);
    m_markers.fill(-1);
    ClearMX();
    ClearTRANS();
}

cEngine::~cEngine() {
    m_games.SetPileCensus(nullptr);
}

cEngine::Operation::~Operation() {
    // Nested operations only lower the count. By the time the host is called the depth is 0, so
    // anything it starts counts as a new outermost operation.
    if (--m_engine.m_depth != 0) {
        return;
    }
    // The stock slot's picture follows the stock and the waste as they now stand.
    m_engine.RefreshStockSlot();
    if (m_engine.m_host) {
        m_engine.m_host->PositionChanged();
    }
    if (m_engine.m_winNoted) {
        // Cleared before the call, so an operation run from within FinishGame does not report the
        // same win again.
        m_engine.m_winNoted = false;
        if (m_engine.m_host) {
            m_engine.m_host->FinishGame();
        }
    }
}

// An id out of range gets a shared blank card, so callers may pass the -1 of an empty place
// straight in.
const CardObject& cEngine::Card(int picId) const {
    static const CardObject none{};
    if (picId < 0 || picId >= MaxCards) {
        return none;
    }
    return m_cards[static_cast<size_t>(picId)];
}

int cEngine::PileCount(int cell) const {
    return std::clamp<int>(m_games.Piles(cell), 0, MaxPiles);
}

void cEngine::PlaySound(const char* event) const {
    if (m_sounds) {
        m_sounds->PlayEvent(QLatin1String(event));
    }
}

// --- Position matrix ---------------------------------------------------------------------------

void cEngine::ClearMX() {
    // The matrix is sized for the loaded game, with m_total + 1 positions per pile. Index uses
    // m_total as its stride, so the two may change only together.
    m_total = static_cast<int16_t>(std::clamp<int>(m_games.TotalCards(), 0, MaxCards));
    m_mx.assign(static_cast<size_t>(Area::Count * MaxPiles * (m_total + 1)), -1);
    m_height.fill(0);
}

int16_t cEngine::GetTop(int cell, int pile) const {
    if (cell < 0 || cell >= Area::Count || pile < 0 || pile >= MaxPiles) {
        return -1;
    }
    // The height is one more than the top position, so an empty pile gives -1 and GetTop + 1 is
    // the next free place.
    return static_cast<int16_t>(m_height[static_cast<size_t>(cell * MaxPiles + pile)] - 1);
}

int16_t cEngine::GetPicID(int cell, int pile, int pos) const {
    if (!ValidPlace(cell, pile, pos)) {
        return -1;
    }
    return m_mx[static_cast<size_t>(Index(cell, pile, pos))];
}

int16_t cEngine::GetTopPicID(int cell, int pile) const {
    const int top = GetTop(cell, pile);
    return top < 0 ? int16_t{-1} : GetPicID(cell, pile, top);
}

// Does no range check, so callers must pass a valid place.
void cEngine::WriteEntry(int cell, int pile, int pos, int picId) {
    const int16_t value = picId < 0 ? int16_t{-1} : static_cast<int16_t>(picId);
    m_mx[static_cast<size_t>(Index(cell, pile, pos))] = value;
    int16_t& height = m_height[static_cast<size_t>(cell * MaxPiles + pile)];
    if (value >= 0) {
        height = std::max<int16_t>(height, static_cast<int16_t>(pos + 1));
    } else if (pos + 1 == height) {
        // Clearing the top entry also steps over gaps below it. When the cards at 3, 4 and 5 leave
        // a pile of 6 from the lowest up, the height stays 6 for the first two and drops to 3 with
        // the last.
        while (height > 0 && m_mx[static_cast<size_t>(Index(cell, pile, height - 1))] < 0) {
            --height;
        }
    }
}

// Writes the matrix alone and leaves the card object's own place as it was; a negative picId
// empties the entry.
void cEngine::UpdateMainMX(int cell, int pile, int pos, int picId) {
    if (ValidPlace(cell, pile, pos) && picId < m_total) {
        WriteEntry(cell, pile, pos, picId);
    }
}

int16_t cEngine::TotalGoalCards() const {
    int total = 0;
    for (int pile = 0; pile < AreaLimit::Goal; ++pile) {
        total += GetTop(Area::Goal, pile) + 1;
    }
    return static_cast<int16_t>(total);
}

int16_t cEngine::ClosedCards(int pile) const {
    const int top = GetTop(Area::Home, pile);
    int closed = 0;
    // An invalid pile has top -1, so the loop does not run and the direct matrix access stays in
    // range.
    for (int pos = 0; pos <= top; ++pos) {
        const int picId = m_mx[static_cast<size_t>(Index(Area::Home, pile, pos))];
        if (picId >= 0 && m_cards[static_cast<size_t>(picId)].FaceMode() == 1) {
            ++closed;
        }
    }
    return static_cast<int16_t>(closed);
}

// --- Card moves ----------------------------------------------------------------------------------

void cEngine::AnimateCard(int picId, int cell, int pile, int pos, int32_t speed, int32_t dFace) {
    const bool faceDown = dFace != 0;
    if (m_view) {
        // The target is taken before the card is recorded at its new place: the tableau fan counts
        // the face-down cards beneath the place, which the card itself must not join.
        CardMotion motion;
        motion.picId = static_cast<int16_t>(picId);
        motion.cell = static_cast<int16_t>(cell);
        motion.pile = static_cast<int16_t>(pile);
        motion.pos = static_cast<int16_t>(pos);
        motion.x = m_games.GetCordX(cell, pile, pos);
        motion.y = m_games.GetCordY(cell, pile, pos);
        motion.speed = speed;
        motion.faceDown = faceDown;
        m_view->CardPlaced(motion);
    }
    m_cards[static_cast<size_t>(picId)].SetFaceMode(faceDown ? 1 : 0);
}

void cEngine::TurnCard(int picId, bool faceDown) {
    if (!ValidCard(picId)) {
        return;
    }
    CardObject& card = m_cards[static_cast<size_t>(picId)];
    // A card already facing the right way is left alone, so the view gets no needless turn.
    if (card.IsFaceDown() == faceDown) {
        return;
    }
    card.SetFaceMode(faceDown ? 1 : 0);
    if (m_view) {
        m_view->CardTurned(picId, faceDown);
    }
}

void cEngine::SetCardPlace(int picId, int dCell, int dPile, int dPos) {
    CardObject& card = m_cards[static_cast<size_t>(picId)];
    // The old place is emptied only while it still names this card, so an entry that another card
    // has taken over is kept.
    if (GetPicID(card.Cell(), card.Pile(), card.Pos()) == picId) {
        WriteEntry(card.Cell(), card.Pile(), card.Pos(), -1);
    }
    card.SetLoc(dCell, dPile, dPos);
    WriteEntry(dCell, dPile, dPos, picId);
}

bool cEngine::MoveFits(int picId, int dCell, int dPile, int dPos, int mCards) const {
    if (!ValidCard(picId) || mCards < 0 || !ValidPlace(dCell, dPile, dPos) ||
        !ValidPlace(dCell, dPile, dPos + mCards)) {
        return false;
    }
    // Top 12 means thirteen cards, a full foundation.
    if (!m_games.IsSpiderTag() && dCell == Area::Goal && GetTop(Area::Goal, dPile) == 12) {
        return false;
    }
    const CardObject& card = m_cards[static_cast<size_t>(picId)];
    const int sCell = card.Cell();
    const int sPile = card.Pile();
    const int sPos = card.Pos();
    // The matrix must stay gap-free with every card in one place: the group has to be where the
    // card says, reach the top of its pile, and land on free places (or exactly where it lies).
    if (GetPicID(sCell, sPile, sPos) != picId || GetTop(sCell, sPile) != sPos + mCards) {
        return false;
    }
    for (int i = 1; i <= mCards; ++i) {
        if (GetPicID(sCell, sPile, sPos + i) < 0) {
            return false;
        }
    }
    const bool samePile = sCell == dCell && sPile == dPile;
    if (samePile) {
        // Within one pile only the exact place where the group already lies is accepted, since any
        // other would overlap it or leave a gap.
        return sPos == dPos;
    }
    for (int i = 0; i <= mCards; ++i) {
        if (GetPicID(dCell, dPile, dPos + i) >= 0) {
            return false;
        }
    }
    return true;
}

bool cEngine::MoveCard(int picId, int dCell, int dPile, int dPos, int32_t& tMod, int32_t speed, int mCards,
                       int32_t dFace) {
    if (!MoveFits(picId, dCell, dPile, dPos, mCards)) {
        return false;
    }
    // A replay writes no record, so undo and redo still work with a full log.
    if (tMod != MoveKind::Replay && m_transId >= MaxRecords) {
        return false;
    }
    const CardObject& card = m_cards[static_cast<size_t>(picId)];
    // The source is copied now because SetCardPlace overwrites the card's place, while the loop
    // below still needs it to find the riding cards.
    const int sCell = card.Cell();
    const int sPile = card.Pile();
    const int sPos = card.Pos();

    Operation operation(*this);
    const uint32_t serial = m_dealSerial;
    // The card beneath is turned before the move is logged, so that the record carries Uncover in
    // place of the kind passed in. The caller sees the change through tMod.
    if (tMod != MoveKind::Replay && sCell == Area::Home && sPos > 0) {
        const int below = GetPicID(Area::Home, sPile, sPos - 1);
        if (below >= 0 && m_cards[static_cast<size_t>(below)].FaceMode() == 1) {
            tMod = MoveKind::Uncover;
            TurnCard(below, false);
        }
    }
    if (tMod != MoveKind::Replay) {
        SaveTrans(picId, dCell, dPile, dPos, mCards, tMod);
    }
    AnimateCard(picId, dCell, dPile, dPos, speed, dFace);
    SetCardPlace(picId, dCell, dPile, dPos);
    // Riding cards follow from the bottom up with speed 0. Each is looked up at its old place,
    // which stays filled until its own turn comes.
    for (int i = 1; i <= mCards; ++i) {
        const int riding = GetPicID(sCell, sPile, sPos + i);
        AnimateCard(riding, dCell, dPile, dPos + i, 0, dFace);
        SetCardPlace(riding, dCell, dPile, dPos + i);
    }
    // A redeal is left out so that cards are not played away while the waste is still going back;
    // a replay must reproduce only what was logged.
    if (tMod != MoveKind::Replay && tMod != MoveKind::Redeal) {
        AutoMoves();
        // The move itself was made, hence true, but the table now belongs to another deal, whose
        // position must not be tested for a win here.
        if (serial != m_dealSerial) {
            return true;
        }
    }
    // Nested automatic moves may have noted the win already. It is only noted here; the outermost
    // Operation passes it on once all moves are done.
    if (m_host && !m_winNoted && m_host->GameRunning() && m_host->CheckWin()) {
        m_winNoted = true;
    }
    return true;
}

bool cEngine::AddtoWaste(int picId) {
    // Checked before MoveCard opens its Operation, since inside one the depth alone would let the
    // action through.
    if (!ActionAllowed()) {
        return false;
    }
    int32_t mod = MoveKind::FromStock;
    return MoveCard(picId, Area::Waste, 0, GetTop(Area::Waste, 0) + 1, mod, 1, 0, 0);
}
