/*
 * Moves cards without a drop by the player: plays to the foundations, removal of completed runs, a
 * deal of the stock over the tableau and the return of the waste to the stock. Each card goes
 * through MoveCard, which calls AutoMoves again after a move that is neither a replay nor a
 * redeal, so one play can set off the next. The methods that move several cards keep the
 * m_dealSerial they started with and stop when it changes, because the table then belongs to
 * another deal.
 */
#include "engine/Engine.h"

namespace {
constexpr int kRunLength = 13;
// These two match FillStock's rule of 14 plus StockNum: 15 for StockNum 1, and 16 for StockNum 2,
// the value Redeal requires.
constexpr int kPictureStockEmpty = 15;
constexpr int kPictureStockLeft = 16;
} // namespace

// With 32767 records and 256 kept free, a new action passes up to m_transId 32511; from 32512 on
// the host is told and the action is refused.
bool cEngine::ActionAllowed() {
    // Inside an operation the action was already admitted as a whole.
    if (m_depth > 0 || m_transId <= MaxRecords - ActionRoom) {
        return true;
    }
    if (m_host) {
        m_host->MoveLogFull();
    }
    return false;
}

void cEngine::AutoMoves() {
    if (!m_host || m_host->Game_Status() != GameStatus::Playing || !ActionAllowed()) {
        return;
    }
    Operation operation(*this);
    // Completed runs leave before the auto-play setting is looked at, so that setting has no
    // effect on them.
    if (m_games.IsSpiderTag()) {
        RemoveCompletedRuns();
        return;
    }
    if (m_games.DisAutoPlay() == -1 || !m_host->AutoPlayOption()) {
        return;
    }
    const uint32_t serial = m_dealSerial;
    // Each pile is offered once per call. A card uncovered by a play gets its chance in the nested
    // AutoMoves that MoveCard runs, so the top is read afresh here.
    const auto playTop = [&](int cell, int pile) {
        if (serial == m_dealSerial && GetTop(cell, pile) >= 0) {
            AutoPlayCard(GetTopPicID(cell, pile));
        }
    };
    for (int pile = 0; pile < PileCount(Area::Home); ++pile) {
        playTop(Area::Home, pile);
    }
    for (int pile = 0; pile < PileCount(Area::Res); ++pile) {
        playTop(Area::Res, pile);
    }
    playTop(Area::Waste, 0);
    if (m_games.StockType() == 1) {
        playTop(Area::Stock, 0);
    }
}

void cEngine::RemoveCompletedRuns() {
    Operation operation(*this);
    const uint32_t serial = m_dealSerial;
    for (int pile = 0; pile < PileCount(Area::Home) && serial == m_dealSerial; ++pile) {
        const int top = GetTop(Area::Home, pile);
        if (top < kRunLength - 1) {
            continue;
        }
        // Read from the top card down, each card must go on the one above it as on a foundation,
        // and the top card must be the rank a foundation starts with.
        bool complete = false;
        for (int i = top; i >= 1; --i) {
            const CardObject& above = Card(GetPicID(Area::Home, pile, i));
            const CardObject& below = Card(GetPicID(Area::Home, pile, i - 1));
            if (!RunLink(m_games, above.Num(), above.Suit(), below.Num(), below.Suit())) {
                break;
            }
            // Twelve links join thirteen cards. With top at 15, the twelfth link compares
            // positions 4 and 3, where top - i is 11, so the run lies on 3 to 15.
            if (top - i == kRunLength - 2 &&
                Card(GetPicID(Area::Home, pile, top)).Num() == m_games.GoalBase()) {
                complete = true;
                break;
            }
        }
        if (!complete) {
            continue;
        }
        const int goal = RunFoundation(m_games, Card(GetPicID(Area::Home, pile, top)).Suitpile());
        if (goal < 0) {
            continue;
        }
        StartMulti();
        // The run leaves from its top card down. mod is set anew for each card because MoveCard
        // may change it to Uncover.
        for (int k = 0; k < kRunLength && serial == m_dealSerial; ++k) {
            int32_t mod = MoveKind::Ordinary;
            if (!MoveCard(GetTopPicID(Area::Home, pile), Area::Goal, goal, GetTop(Area::Goal, goal) + 1, mod,
                          CardSpeed(), 0, 0)) {
                break;
            }
        }
        if (serial == m_dealSerial) {
            EndMulti();
        }
    }
}

bool cEngine::AutoPlayCard(int picId) {
    if (!ValidCard(picId)) {
        return false;
    }
    Operation operation(*this);
    const CardObject& card = m_cards[static_cast<size_t>(picId)];
    for (int pile = 0; pile < PileCount(Area::Goal); ++pile) {
        const int top = GetTop(Area::Goal, pile);
        // On an empty foundation top is -1, so Card returns its blank object and the height passed
        // on is 0.
        const CardObject& under = Card(GetPicID(Area::Goal, pile, top));
        // A full foundation refuses the card; the next foundation may still take it.
        if (!FoundationTakes(m_games, pile, top + 1, under.Num(), under.Suit(), card.Num(), card.Suit())) {
            continue;
        }
        int32_t mod = MoveKind::Ordinary;
        if (MoveCard(picId, Area::Goal, pile, top + 1, mod, CardSpeed(), 0, 0)) {
            PlaySound("AutoPlay");
            return true;
        }
    }
    return false;
}

bool cEngine::DealToPiles() {
    if (GetTop(Area::Stock, 0) < 0 || !ActionAllowed()) {
        return false;
    }
    Operation operation(*this);
    const uint32_t serial = m_dealSerial;
    StartMulti();
    // A short stock serves the first piles only: with 10 piles and 4 cards left, piles 0 to 3 can
    // get one. The stock is checked on each pass because automatic moves may also draw on it.
    for (int pile = 0; pile < PileCount(Area::Home) && serial == m_dealSerial; ++pile) {
        if (GetTop(Area::Stock, 0) < 0) {
            continue;
        }
        int32_t mod = MoveKind::FromStock;
        MoveCard(GetTopPicID(Area::Stock, 0), Area::Home, pile, GetTop(Area::Home, pile) + 1, mod, 2, 0, 0);
    }
    if (serial == m_dealSerial) {
        EndMulti();
    }
    return true;
}

bool cEngine::Redeal() {
    const int allowed = m_games.Redeals();
    if (m_games.StockNum() != 2 || (allowed != -1 && m_redealsComp >= allowed) || !ActionAllowed()) {
        return false;
    }
    Operation operation(*this);
    const uint32_t serial = m_dealSerial;
    ++m_redealsComp;
    StartMulti();
    const int count = GetTop(Area::Waste, 0) + 1;
    // Taking the waste from its top reverses it: a waste of A, B, C with C on top becomes a stock
    // with A on top, ready to come out in the same order again.
    for (int i = 0; i < count && serial == m_dealSerial; ++i) {
        if (GetTop(Area::Waste, 0) < 0) {
            continue;
        }
        int32_t mod = MoveKind::Redeal;
        MoveCard(GetTopPicID(Area::Waste, 0), Area::Stock, 0, GetTop(Area::Stock, 0) + 1, mod, 2, 0, 1);
    }
    if (serial != m_dealSerial) {
        return true;
    }
    EndMulti();
    // With 3 redeals allowed, the third one ends here. StockNum 1 makes later calls fail and also
    // stops RefreshStockSlot from replacing the picture. An allowance of -1 sets no limit.
    if (m_redealsComp == allowed) {
        ShowMarker(Area::Stock, 0, kPictureStockEmpty);
        m_games.SetStockNum(1);
    }
    return true;
}

void cEngine::RefreshStockSlot() {
    if (!m_host || !m_host->GameRunning() || m_games.StockNum() != 2) {
        return;
    }
    const bool bothEmpty = GetTop(Area::Stock, 0) < 0 && GetTop(Area::Waste, 0) < 0;
    const int picture = bothEmpty ? kPictureStockEmpty : kPictureStockLeft;
    // This runs after every outermost operation, so the view is told only when the picture really
    // changes.
    if (MarkerPicture(Area::Stock, 0) != picture) {
        ShowMarker(Area::Stock, 0, picture);
    }
}
