#include "engine/MoveCheck.h"

#include "engine/Engine.h"

namespace {

constexpr int kRunLength = 13;

QString Problem(const char* text) {
    return QString::fromLatin1(text);
}

// A card of the tableau, the reserve, the waste or the stock going onto a foundation, as a drop or
// the automatic play puts it there.
bool FoundationTakes(const cEngine& e, const cGames& g, int picId, int pile) {
    if (pile >= g.Piles(Area::Goal)) {
        return false;
    }
    const int top = e.GetTop(Area::Goal, pile);
    if (top < 0) {
        return e.Card(picId).Num() == g.GoalBase();
    }
    return e.MatchOrder(e.GetPicID(Area::Goal, pile, top), picId, g.Order(Area::Goal, pile),
                        g.AK(Area::Goal) != 0);
}

// In the Spider family only completed runs reach the foundations, one card after another from the
// top of the tableau pile: the first is the top card of a full run lying in order, going to its
// suit group's foundation; each further one follows the card that went before it.
bool RunCardFits(const cEngine& e, const cGames& g, const MoveRecord& r) {
    if (r.SCell != Area::Home) {
        return false;
    }
    const int32_t code = g.Order(Area::Goal, 0);
    const bool wrap = g.AK(Area::Home) != 0;
    const int goalTop = e.GetTop(Area::Goal, r.DPile);
    if (goalTop >= 0 && (goalTop + 1) % kRunLength != 0) {
        return e.MatchOrder(e.GetPicID(Area::Goal, r.DPile, goalTop), r.PicID, code, wrap);
    }
    const CardObject& lead = e.Card(r.PicID);
    const int goal = g.GoalDiv() != 0 ? lead.Suitpile() % g.GoalDiv() : lead.Suitpile();
    if (lead.Num() != g.GoalBase() || goal != r.DPile || r.SPos < kRunLength - 1) {
        return false;
    }
    for (int i = r.SPos; i > r.SPos - (kRunLength - 1); --i) {
        if (!e.MatchOrder(e.GetPicID(Area::Home, r.SPile, i), e.GetPicID(Area::Home, r.SPile, i - 1), code,
                          wrap)) {
            return false;
        }
    }
    return true;
}

// Whether the card (with the cards on it) may be picked up from where it lies.
bool PickUpAllowed(const cEngine& e, const cGames& g, const MoveRecord& r) {
    if (r.mCards > 0) {
        return r.SCell == Area::Home && !e.Card(r.PicID).IsFaceDown() && g.MultiMove() &&
               e.IsMovableRun(r.PicID, r.mCards) &&
               (!g.MovesLimitedByFreeSpace() || r.mCards <= e.MultiMoveLimit());
    }
    // Only a face-up stock is dragged from; any other stock deals or turns its cards instead.
    return r.SCell != Area::Stock || g.StockType() == 1;
}

bool DropAllowed(const cEngine& e, const cGames& g, const MoveRecord& r) {
    switch (r.DCell) {
    case Area::Home: {
        if (r.DPile >= g.Piles(Area::Home)) {
            return false;
        }
        const int top = e.GetTop(Area::Home, r.DPile);
        if (top < 0) {
            return g.EmptyNum() == -1 || g.EmptyNum() == e.Card(r.PicID).Num();
        }
        return e.MatchOrder(e.GetPicID(Area::Home, r.DPile, top), r.PicID, g.Order(Area::Home, 0),
                            g.AK(Area::Home) != 0);
    }
    case Area::Res:
        return r.mCards == 0 && r.DPile < g.Piles(Area::Res) && r.DPos == 0 && g.ResNum() == -1;
    case Area::Goal:
        if (r.mCards != 0) {
            return false;
        }
        return g.IsSpiderTag() ? RunCardFits(e, g, r) : FoundationTakes(e, g, r.PicID, r.DPile);
    default:
        return false;
    }
}

} // namespace

QString MoveRuleProblem(const cEngine& e, const cGames& g, const MoveRecord& r) {
    if (r.PicID < 0 || r.PicID >= e.TotalCards()) {
        return Problem("names a card this game does not have");
    }
    const CardObject& card = e.Card(r.PicID);
    if (card.Cell() != r.SCell || card.Pile() != r.SPile || card.Pos() != r.SPos ||
        e.GetTop(r.SCell, r.SPile) != r.SPos + r.mCards) {
        return Problem("takes a card that does not lie where the move says");
    }
    if ((r.DCell == r.SCell && r.DPile == r.SPile) || r.DPos != e.GetTop(r.DCell, r.DPile) + 1) {
        return Problem("does not put the card on top of another pile");
    }
    switch (r.tMod) {
    case MoveKind::FromStock: {
        // A press on a face-down stock: one card turned onto the waste, or a card dealt onto each
        // tableau pile.
        const bool dealsToPiles = g.StockMove() == 2;
        const bool fits = r.SCell == Area::Stock && r.mCards == 0 && g.StockType() != 1 &&
                          ((r.DCell == Area::Waste && !dealsToPiles && r.DPile == 0) ||
                           (r.DCell == Area::Home && dealsToPiles && r.DPile < g.Piles(Area::Home)));
        return fits ? QString() : Problem("deals from the stock in a way this game does not");
    }
    case MoveKind::Redeal: {
        const bool fits = r.SCell == Area::Waste && r.DCell == Area::Stock && r.DPile == 0 && r.mCards == 0 &&
                          g.StockNum() == 2;
        return fits ? QString() : Problem("turns the waste over where this game has no redeal");
    }
    default:
        break;
    }
    // Whatever leaves a tableau pile turns the face-down card it uncovers, and its record says so.
    const int below = r.SCell == Area::Home && r.SPos > 0 ? e.GetPicID(Area::Home, r.SPile, r.SPos - 1) : -1;
    const bool uncovers = below >= 0 && e.Card(below).IsFaceDown();
    if (uncovers != (r.tMod == MoveKind::Uncover)) {
        return Problem("does not match the face-down card it would uncover");
    }
    if (!PickUpAllowed(e, g, r)) {
        return Problem("lifts cards that the game's rules do not let go");
    }
    if (!DropAllowed(e, g, r)) {
        return Problem("puts a card where the game's rules do not allow it");
    }
    return {};
}
