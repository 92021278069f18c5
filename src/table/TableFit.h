#pragma once

#include "rules/Games.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <vector>

// How the table fits its window. Everything stays in table twips; only the view's scale and the
// spacing of the tableau's piles follow the window:
//  - the game's area is every place of the game plus room below (or beside) each tableau pile
//    for a run from King to Ace, and the view shows that area as large as the window allows,
//    centred across and from the top, so the room the window has beyond it lies under the piles;
//  - each tableau pile spreads its cards wider where there is room, up to face-down cards as far
//    apart as face-up ones were, and tightens where its last card would otherwise pass the next
//    place or the window's edge.
namespace TableFit {

inline constexpr int CardWidth = 1065;
inline constexpr int CardHeight = 1440;
// Table twips kept free around the game's area and before the window's edge.
inline constexpr int Margin = 180;
// The free space a pile keeps before the next place in its way.
inline constexpr int Gap = 90;
// The room a pile is given to grow: this many face-up steps.
inline constexpr int RunSteps = 12;
// The smallest scale: a card stays at least about 35 pixels wide.
inline constexpr double MinScale = 1.0 / 30.0;

// The game's area, margin included, in table twips; empty when the game has no places.
QRectF GameArea(const cGames& games);

struct Fit {
    double scale = 1.0 / 15.0; // device-independent pixels per twip
    QRectF visible;            // the part of the table the view shows, in twips
};
// The scale and the shown part for a view of this size (device-independent pixels).
Fit FitToView(const QRectF& area, QSizeF view);

// Where one tableau pile may grow: its first card's place, whether it fans to the right, and
// the coordinate (y, or x for a pile fanned to the right) that its last card must not pass.
struct PileRoom {
    QPointF start;
    bool sideways = false;
    double limit = 0;
};
// One per tableau pile of the loaded game, for a view showing `visible`.
std::vector<PileRoom> PileRooms(const cGames& games, const QRectF& visible);

// The steps for a pile of `cards` cards whose `faceDown` lowest cards lie face down, within its
// room; `posWidth` is the game's face-up spacing.
cGames::FanSteps StepsFor(const PileRoom& room, int cards, int faceDown, int posWidth);

} // namespace TableFit
