/*
 * Stores one game's definition and turns a place on the table into coordinates. The setters from
 * Home to Ext fill the area records and the values the whole game shares; the layout methods read
 * them. LayoutPoint first places a card relative to the layout in 64-bit numbers, then MapX or
 * MapY adds the table's origin and brings the result down to 16 bits. Fan steps set for a pile and
 * the optional census also affect the spacing, so one place can give different points as the table
 * changes.
 */
#include "rules/Games.h"

#include "platform/Rounding.h"
#include "rules/Cards.h"

#include <cmath>

namespace {
// A value outside the 16-bit range wraps around here; it is not held at the limit.
int16_t n16(int value) {
    return static_cast<int16_t>(value);
}
// A Div of 0 would divide by zero; such an area simply forms one group.
int64_t groupSize(const CellDef& def) {
    return def.Div > 0 ? def.Div : 1;
}
} // namespace

void cGames::Home(int Piles, int Order, int Cards, int AK, int EmptyNum, int MultiMove, int StartX,
                  int StartY, int PileWidth, int PosWidth, int Div, int DivWidth, int PileOrder,
                  int cHomeType, int cMultiOrder, int SuitType, int cCardsOpen) {
    CellDef& d = m_cells[Area::Home];
    d.Piles = n16(Piles);
    d.Order = Order;
    d.Cards = n16(Cards);
    d.AK = n16(AK);
    d.StartX = n16(StartX);
    d.StartY = n16(StartY);
    d.PileWidth = n16(PileWidth);
    d.PosWidth = n16(PosWidth);
    d.Div = n16(Div);
    d.DivWidth = n16(DivWidth);
    d.PileOrder = PileOrder;
    m_emptyNum = n16(EmptyNum);
    m_multiMove = n16(MultiMove);
    m_homeType = cHomeType;
    m_multiOrder = cMultiOrder;
    m_suitType = SuitType;
    m_cardsOpen = n16(cCardsOpen);
}

// Sets no PileWidth or PileOrder, because LayoutPoint handles the stock before it reads either of
// them.
void cGames::Stock(int Piles, int StockMove, int StartX, int StartY, int PosWidth, int StockNum,
                   int StockType) {
    CellDef& d = m_cells[Area::Stock];
    d.Piles = n16(Piles);
    d.StartX = n16(StartX);
    d.StartY = n16(StartY);
    d.PosWidth = n16(PosWidth);
    m_stockMove = StockMove;
    m_stockNum = n16(StockNum);
    m_stockType = StockType;
}

// LayoutPoint does not look at the pile number for this area, so all waste piles share one
// starting point.
void cGames::Waste(int Piles, int StartX, int StartY, int PileWidth, int Cards, int PosWidth) {
    CellDef& d = m_cells[Area::Waste];
    d.Piles = n16(Piles);
    d.StartX = n16(StartX);
    d.StartY = n16(StartY);
    d.PileWidth = n16(PileWidth);
    d.Cards = n16(Cards);
    d.PosWidth = n16(PosWidth);
}

void cGames::Goal(int Piles, int Order, int Cards, int GoalType, int AK, int StartX, int StartY,
                  int PileWidth, int PosWidth, int Div, int DivWidth, int PileOrder) {
    CellDef& d = m_cells[Area::Goal];
    d.Piles = n16(Piles);
    d.Order = Order;
    d.Cards = n16(Cards);
    d.AK = n16(AK);
    d.StartX = n16(StartX);
    d.StartY = n16(StartY);
    d.PileWidth = n16(PileWidth);
    d.PosWidth = n16(PosWidth);
    d.Div = n16(Div);
    d.DivWidth = n16(DivWidth);
    d.PileOrder = PileOrder;
    m_goalType = GoalType;
}

void cGames::Res(int Piles, int Cards, int StartX, int StartY, int PileWidth, int PosWidth, int Div,
                 int DivWidth, int PileOrder, int cResNum) {
    CellDef& d = m_cells[Area::Res];
    d.Piles = n16(Piles);
    d.Cards = n16(Cards);
    d.StartX = n16(StartX);
    d.StartY = n16(StartY);
    d.PileWidth = n16(PileWidth);
    d.PosWidth = n16(PosWidth);
    d.Div = n16(Div);
    d.DivWidth = n16(DivWidth);
    d.PileOrder = PileOrder;
    m_resNum = n16(cResNum);
}

void cGames::Ext(int BaseX, int BaseY, int Cards, int cRedeals, const QString& Tag, int cDisAutoPlay,
                 int GoalDiv) {
    m_baseX = n16(BaseX);
    m_baseY = n16(BaseY);
    m_totalCards = n16(Cards);
    m_redeals = n16(cRedeals);
    m_tag = Tag;
    m_disAutoPlay = n16(cDisAutoPlay);
    m_goalDiv = n16(GoalDiv);
}

const CellDef& cGames::Def(int cell) const {
    // Static, so the returned reference stays valid for a cell number that names no area.
    static const CellDef unused{};
    if (cell < 0 || cell >= CellCount) {
        return unused;
    }
    return m_cells[static_cast<size_t>(cell)];
}

int32_t cGames::Order(int cell, int pile) const {
    // In these families the upper half of the foundations builds down in suit.
    if (cell == Area::Goal &&
        (m_tag == QLatin1String("KlondikeAK") || m_tag == QLatin1String("FreecellAK")) &&
        pile >= m_cells[Area::Goal].Piles / 2.0) {
        return 1;
    }
    return Def(cell).Order;
}

int32_t cGames::MultiOrder() const {
    // 0 means that no separate order was given and the tableau's own order applies.
    return m_multiOrder != 0 ? m_multiOrder : m_cells[Area::Home].Order;
}

int64_t cGames::Fan(int pile, int pos, int posWidth, std::optional<int> faceDownBelow) const {
    // Face-down cards lie closer together than face-up ones.
    const bool own = pile >= 0 && pile < FanPiles && m_fanSteps[static_cast<size_t>(pile)].has_value();
    // A pile with steps of its own ignores both the common face-down step and the posWidth passed
    // in.
    const int64_t down = own ? m_fanSteps[static_cast<size_t>(pile)]->faceDown : FaceDownStep;
    const int64_t up = own ? m_fanSteps[static_cast<size_t>(pile)]->faceUp : posWidth;
    int64_t faceDown = 0;
    // A count given by the caller wins over the census, which lets a card be placed for a state
    // the table is not in. With neither, the pile counts as fully face up.
    if (faceDownBelow) {
        faceDown = *faceDownBelow;
    } else if (m_census) {
        faceDown = m_census->FaceDownCount(pile);
    }
    if (faceDown > 0) {
        // With steps of 100 face down and 300 face up, pos 5 above 3 face-down cards lies at 3 *
        // 100 + 2 * 300 = 900.
        return faceDown * down + (pos - faceDown) * up;
    }
    return static_cast<int64_t>(pos) * up;
}

cGames::Point cGames::LayoutPoint(int cell, int pile, int pos, std::optional<int> faceDownBelow) const {
    const CellDef& d = Def(cell);
    Point p;
    if (cell == Area::Stock || cell == Area::Waste) {
        // A deep stock grows diagonally up and to the left, one step at 3, 13, 31, ... cards.
        const int64_t s = RoundHalfEven(std::sqrt(static_cast<double>(pos < 0 ? 0 : pos)));
        // Pos 12 has the root 3.46, rounds to 3 and stays on step 1; pos 13 has 3.61, rounds to 4
        // and moves to step 2. A negative pos counts as 0.
        const int64_t t = s / 2;
        p.x = d.StartX - t * d.PosWidth;
        p.y = d.StartY - t * d.PosWidth;
        return p;
    }
    const int64_t div = groupSize(d);
    // With Div 4, pile 5 is place 1 of group 1. With Div 0 the group size is 1, so pile 5 is place
    // 0 of group 5 and only DivWidth sets the piles apart.
    const int64_t inGroup = pile % div;
    const int64_t group = pile / div;
    const int64_t plain = static_cast<int64_t>(pos) * d.PosWidth;
    // Layouts 1 and 3 space a tableau pile evenly, unless the table gave the pile steps of its own.
    const int64_t straight =
        cell == Area::Home && HasFanSteps(pile) ? Fan(pile, pos, d.PosWidth, faceDownBelow) : plain;
    switch (d.PileOrder) {
    // Cards run downwards and the groups stand side by side.
    case 1:
        p.x = inGroup * d.PileWidth + d.StartX + group * d.DivWidth;
        p.y = straight + d.StartY;
        break;
    // Cards run to the right and the groups lie below one another, so the fan goes into x.
    case 2:
        p.x = inGroup * d.PileWidth + d.StartX + Fan(pile, pos, d.PosWidth, faceDownBelow);
        p.y = group * d.DivWidth + d.StartY;
        break;
    // Piles lie below one another with their cards running to the right, and a new group starts
    // further right.
    case 3:
        p.x = straight + d.StartX + group * d.DivWidth;
        p.y = inGroup * d.PileWidth + d.StartY;
        break;
    // Cards run downwards and each group starts a new row. Only the tableau closes up its
    // face-down cards here; other areas are spaced evenly.
    default:
        p.x = inGroup * d.PileWidth + d.StartX;
        p.y = d.StartY + group * d.DivWidth +
              (cell == Area::Home ? Fan(pile, pos, d.PosWidth, faceDownBelow) : plain);
        break;
    }
    // The shift is added once, whatever the pos, so it sets the bottom card apart from the rest
    // without widening the later steps.
    if (cell == Area::Goal && pos > 0 && FannedFoundations()) {
        p.y += 250;
    }
    return p;
}

int16_t cGames::MapX(int64_t x) const {
    // Centres the layout: half of what m_baseX leaves of the band goes to its left. The half is
    // kept as a double so that rounding happens once, on the final sum.
    const double origin = (TableBand - m_baseX) / 2.0 + TableMargin;
    return SaturateInt16(RoundHalfEven(origin + static_cast<double>(x)));
}

int16_t cGames::MapY(int64_t y) const {
    return SaturateInt16(m_baseY + y);
}

int16_t cGames::GetCordX(int cell, int pile, int pos) const {
    // Passes no face-down count, so the fan relies on the census if there is one; GetCardCordX
    // takes the count from its caller instead.
    return MapX(LayoutPoint(cell, pile, pos).x);
}

int16_t cGames::GetCordY(int cell, int pile, int pos) const {
    return MapY(LayoutPoint(cell, pile, pos).y);
}

int16_t cGames::GetCardCordX(int cell, int pile, int pos, int faceDownBelow) const {
    return MapX(LayoutPoint(cell, pile, pos, faceDownBelow).x);
}

int16_t cGames::GetCardCordY(int cell, int pile, int pos, int faceDownBelow) const {
    return MapY(LayoutPoint(cell, pile, pos, faceDownBelow).y);
}

cGames::FanSteps cGames::GetFanSteps(int pile) const {
    if (HasFanSteps(pile)) {
        return *m_fanSteps[static_cast<size_t>(pile)];
    }
    // The same steps Fan falls back to for a tableau pile without its own, so callers need not
    // tell the two cases apart.
    return FanSteps{static_cast<int16_t>(FaceDownStep), m_cells[Area::Home].PosWidth};
}

bool cGames::HasFanSteps(int pile) const {
    return pile >= 0 && pile < FanPiles && m_fanSteps[static_cast<size_t>(pile)].has_value();
}

void cGames::SetFanSteps(int pile, int faceDown, int faceUp) {
    // A pile number out of range is ignored, as there is no slot to hold its steps.
    if (pile < 0 || pile >= FanPiles) {
        return;
    }
    m_fanSteps[static_cast<size_t>(pile)] = FanSteps{n16(faceDown), n16(faceUp)};
}

void cGames::ClearFanSteps() {
    m_fanSteps.fill(std::nullopt);
}

bool cGames::IsSpiderTag() const {
    return m_tag == QLatin1String("Spider");
}

bool cGames::MovesLimitedByFreeSpace() const {
    return m_tag == QLatin1String("Freecell") || m_tag == QLatin1String("FreecellAK") ||
           m_tag == QLatin1String("Penguin");
}

bool cGames::IsPenguinTag() const {
    return m_tag == QLatin1String("Penguin");
}

bool cGames::FannedFoundations() const {
    // One game is known by its name and the other family by its tag, so changing either text also
    // moves the foundation cards in LayoutPoint.
    return m_gameName == QLatin1String("Petal") || m_tag == QLatin1String("Stala");
}
