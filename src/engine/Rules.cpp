/*
 * Decides which card may lie on which, and turns picking up and dropping a card into moves. The
 * upper half works on plain ranks and suits, with OrderMatches as the common test that the
 * tableau, group, run and foundation rules call with their own order code. PickCard counts the
 * cards that come along into m_dragExtra, and DropCard relies on that count when it looks for a
 * target through TryDrop and HitTest, so a drop needs its pick-up first.
 */
#include "engine/Engine.h"
#include "platform/Rounding.h"

namespace {

constexpr int kCardWidth = 1065;
constexpr int kCardHeight = 1440;

} // namespace

cEngine::DropOutcome cEngine::Outcome(bool moved) {
    return moved ? DropOutcome::Moved : DropOutcome::Refused;
}

// The lower card lies on the pile and the upper one goes onto it. Ranks run from 0 to 12; wrap
// lets 12 follow 0 downwards and 0 follow 12 upwards. Code 4, for example, takes a 6 on a 7 of the
// other colour. A code not listed matches nothing.
bool cEngine::OrderMatches(int lowerNum, int lowerSuit, int upperNum, int upperSuit, int32_t code,
                           bool wrap) {
    const bool down = upperNum == lowerNum - 1 || (wrap && upperNum == 12 && lowerNum == 0);
    const bool up = upperNum == lowerNum + 1 || (wrap && upperNum == 0 && lowerNum == 12);
    const bool sameSuit = lowerSuit == upperSuit;
    const bool sameColour = SuitColor(lowerSuit) == SuitColor(upperSuit);
    switch (code) {
    case 1:
        return down && sameSuit;
    case 2:
        return up && sameSuit;
    case 3:
        return (up || down) && sameSuit;
    case 4:
        return down && !sameColour;
    case 5:
        return up && !sameColour;
    case 6:
        return (up || down) && !sameColour;
    case 7:
        return down;
    case 8:
        return up;
    case 9:
        return true;
    case 10:
        return upperNum == lowerNum;
    case 12:
        return up || down;
    case 15:
        return down && !sameSuit;
    case 16:
        return down && sameColour;
    case 17:
        return up && sameColour;
    case 18:
        return (up || down) && sameColour;
    case 19:
        return up && !sameSuit;
    default:
        return false;
    }
}

bool cEngine::TableauTakes(const cGames& games, int topNum, int topSuit, int num, int suit) {
    if (topNum < 0) {
        const int emptyNum = games.EmptyNum();
        return emptyNum == -1 || emptyNum == num;
    }
    return OrderMatches(topNum, topSuit, num, suit, games.Order(Area::Home, 0), games.AK(Area::Home) != 0);
}

bool cEngine::GroupLink(const cGames& games, int lowerNum, int lowerSuit, int upperNum, int upperSuit) {
    return OrderMatches(lowerNum, lowerSuit, upperNum, upperSuit, games.MultiOrder(),
                        games.AK(Area::Home) != 0);
}

// The card nearer the top of the pile comes first because it reaches the foundation first: with
// code 2, a 0 lying on a 1 of its suit is a link.
bool cEngine::RunLink(const cGames& games, int aboveNum, int aboveSuit, int belowNum, int belowSuit) {
    return OrderMatches(aboveNum, aboveSuit, belowNum, belowSuit, games.Order(Area::Goal, 0),
                        games.AK(Area::Home) != 0);
}

// A full pile needs its own test because with wrap the order alone would let the sequence go on, a
// 0 fitting on the 12 again.
bool cEngine::FoundationTakes(const cGames& games, int pile, int height, int topNum, int topSuit, int num,
                              int suit) {
    if (height <= 0) {
        return num == games.GoalBase();
    }
    // Thirteen cards make a foundation full.
    if (height == 13) {
        return false;
    }
    return OrderMatches(topNum, topSuit, num, suit, games.Order(Area::Goal, pile), games.AK(Area::Goal) != 0);
}

// With a GoalDiv of 4, suitpile 5 goes to foundation 1. A result outside the pile range becomes
// -1.
int cEngine::RunFoundation(const cGames& games, int suitpile) {
    int goal = suitpile;
    if (games.GoalDiv() != 0) {
        goal = static_cast<int16_t>(suitpile % games.GoalDiv());
    }
    return goal >= 0 && goal < MaxPiles ? goal : -1;
}

// Counts the cards that may lie on the grabbed one, not the whole run: one empty tableau pile and
// three empty reserve places give 1 * 4 + 3 = 7, so eight cards move together. With nothing empty
// the limit is 0, a single card.
int cEngine::MultiMoveLimitFor(int emptyTableau, int emptyReserve) {
    return emptyTableau * (emptyReserve + 1) + emptyReserve;
}

bool cEngine::MatchOrder(int lower, int upper, int32_t code, bool wrap) const {
    if (!ValidCard(lower) || !ValidCard(upper)) {
        return false;
    }
    const CardObject& l = m_cards[static_cast<size_t>(lower)];
    const CardObject& u = m_cards[static_cast<size_t>(upper)];
    return OrderMatches(l.Num(), l.Suit(), u.Num(), u.Suit(), code, wrap);
}

// Tests neighbouring pairs upwards from the card: position 4 with extra 3 compares 4-5, 5-6 and
// 6-7, and extra 0 is true at once. The card must lie in the tableau, and face-down cards are not
// looked for here.
bool cEngine::IsMovableRun(int picId, int extra) const {
    const CardObject& card = Card(picId);
    const int pile = card.Pile();
    const int start = card.Pos();
    for (int pos = start; pos < start + extra; ++pos) {
        const int lower = GetPicID(Area::Home, pile, pos);
        const int upper = GetPicID(Area::Home, pile, pos + 1);
        if (!ValidCard(lower) || !ValidCard(upper)) {
            return false;
        }
        const CardObject& l = m_cards[static_cast<size_t>(lower)];
        const CardObject& u = m_cards[static_cast<size_t>(upper)];
        if (!GroupLink(m_games, l.Num(), l.Suit(), u.Num(), u.Suit())) {
            return false;
        }
    }
    return true;
}

int16_t cEngine::CountEmptyPiles(int cell) const {
    int empty = 0;
    for (int pile = 0; pile < PileCount(cell); ++pile) {
        if (GetTop(cell, pile) < 0) {
            ++empty;
        }
    }
    return static_cast<int16_t>(empty);
}

int cEngine::MultiMoveLimit() const {
    return MultiMoveLimitFor(CountEmptyPiles(Area::Home), CountEmptyPiles(Area::Res));
}

// Without overlap the dragged card's centre must lie inside the place; with it the two rectangles
// need only intersect. Touching edges do not count: for a place at x 0, left 1064 overlaps and
// 1065 does not.
bool cEngine::HitTest(double left, double top, int cell, int pile, int pos, bool overlap) const {
    const int l = SaturateInt16(RoundHalfEven(left));
    const int t = SaturateInt16(RoundHalfEven(top));
    const int x = m_games.GetCordX(cell, pile, pos);
    const int y = m_games.GetCordY(cell, pile, pos);
    if (!overlap) {
        const auto cx = static_cast<int>(RoundHalfEven(l + kCardWidth / 2.0));
        const int cy = t + kCardHeight / 2;
        return x < cx && cx < x + kCardWidth && y < cy && cy < y + kCardHeight;
    }
    return x < l + kCardWidth && l < x + kCardWidth && y < t + kCardHeight && t < y + kCardHeight;
}

// Returns whether a drag has begun. On a stock that is not dragged from, the press itself deals or
// turns cards and the result is still false. m_dragExtra is cleared first so that an earlier count
// cannot reach the next drop.
bool cEngine::PickCard(int picId, int cell, int pile, int pos) {
    m_dragExtra = 0;
    m_dragActive = false;
    if (!ValidCard(picId) || GetPicID(cell, pile, pos) != picId) {
        return false;
    }
    const int top = GetTop(cell, pile);
    switch (cell) {
    case Area::Home:
        if (pos != top) {
            m_dragExtra = static_cast<int16_t>(top - pos);
            if (m_cards[static_cast<size_t>(picId)].FaceMode() != 0 || !m_games.MultiMove() ||
                !IsMovableRun(picId, m_dragExtra)) {
                return false;
            }
            if (m_games.MovesLimitedByFreeSpace() && m_dragExtra > MultiMoveLimit()) {
                return false;
            }
        }
        m_dragActive = true;
        break;
    case Area::Stock:
        if (m_games.StockType() == 1) {
            m_dragActive = pos == top;
        } else if (m_games.StockMove() == 2) {
            DealToPiles();
        } else {
            // Whichever stock card was pressed, the top one turns over.
            AddtoWaste(GetTopPicID(Area::Stock, 0));
        }
        break;
    default:
        // Waste, foundation and reserve: only the top card comes away, so a pile never gets a gap
        // even where its cards are fanned.
        m_dragActive = pos == top;
        break;
    }
    return m_dragActive;
}

// The first place that is hit and takes the card by the rules settles the drop. If MoveCard then
// fails, the answer is Refused and not NoTarget, which keeps DropCard from trying elsewhere.
cEngine::DropOutcome cEngine::TryDrop(int picId, int sCell, int sPile, double left, double top,
                                      bool overlap) {
    const CardObject& card = m_cards[static_cast<size_t>(picId)];
    int32_t mod = MoveKind::Ordinary;

    for (int pile = 0; pile < PileCount(Area::Home); ++pile) {
        const int pileTop = GetTop(Area::Home, pile);
        if (!HitTest(left, top, Area::Home, pile, pileTop, overlap)) {
            continue;
        }
        if (pileTop >= 0 && sCell == Area::Home && pile == sPile) {
            continue;
        }
        const CardObject& under = Card(GetPicID(Area::Home, pile, pileTop));
        if (TableauTakes(m_games, pileTop < 0 ? -1 : under.Num(), under.Suit(), card.Num(), card.Suit())) {
            return Outcome(MoveCard(picId, Area::Home, pile, pileTop + 1, mod, CardSpeed(), m_dragExtra, 0));
        }
    }

    for (int pile = 0; pile < PileCount(Area::Res); ++pile) {
        if (HitTest(left, top, Area::Res, pile, 0, overlap) && GetPicID(Area::Res, pile, 0) < 0 &&
            m_dragExtra == 0 && m_games.ResNum() == -1) {
            return Outcome(MoveCard(picId, Area::Res, pile, 0, mod, CardSpeed(), 0, 0));
        }
    }

    // Foundations take dropped cards one at a time, and in the Spider family they take no drops at
    // all.
    if (m_games.IsSpiderTag() || m_dragExtra != 0) {
        return DropOutcome::NoTarget;
    }
    for (int pile = 0; pile < PileCount(Area::Goal); ++pile) {
        // A foundation card put back where it came from is no move.
        if (!HitTest(left, top, Area::Goal, pile, 0, overlap) || (sCell == Area::Goal && pile == sPile)) {
            continue;
        }
        const int pileTop = GetTop(Area::Goal, pile);
        const CardObject& under = Card(GetPicID(Area::Goal, pile, pileTop));
        // pileTop + 1 is the number of cards on the foundation, 0 for an empty one.
        if (FoundationTakes(m_games, pile, pileTop + 1, under.Num(), under.Suit(), card.Num(), card.Suit())) {
            return Outcome(MoveCard(picId, Area::Goal, pile, pileTop + 1, mod, CardSpeed(), 0, 0));
        }
    }
    return DropOutcome::NoTarget;
}

bool cEngine::DropCard(int picId, int sCell, int sPile, int sPos, double left, double top) {
    m_dragActive = false;
    // The drop must belong to the pick-up: the card where it was taken, with the cards counted
    // then still lying on it.
    if (!ValidCard(picId) || GetPicID(sCell, sPile, sPos) != picId ||
        GetTop(sCell, sPile) != sPos + m_dragExtra) {
        return false;
    }
    if (!ActionAllowed()) {
        return false;
    }
    Operation operation(*this);
    // The first round tries all areas by the card's centre, the second by mere overlap. A reserve
    // place under the centre thus wins over a tableau pile that is only touched, though each round
    // searches the tableau first.
    for (const bool overlap : {false, true}) {
        const DropOutcome outcome = TryDrop(picId, sCell, sPile, left, top, overlap);
        if (outcome != DropOutcome::NoTarget) {
            return outcome == DropOutcome::Moved;
        }
    }
    return false;
}
