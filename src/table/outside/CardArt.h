#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QString>

class QPainter;

// The card pictures, drawn as vectors into any rectangle, so a card is crisp at every zoom and
// device pixel ratio. Every drawing works in a design space of 710 x 960 units (ten units to a
// pixel of the card's natural 71 x 96 size) that the painter maps onto the target rectangle.
namespace CardArt {

inline constexpr double DesignWidth = 710.0;
inline constexpr double DesignHeight = 960.0;

// Suits in the natural order: 0 spades, 1 hearts, 2 clubs, 3 diamonds; 0 and 2 black, 1 and 3 red.
inline constexpr int SuitCount = 4;
inline constexpr int RankCount = 13;
QColor SuitColor(int suit);
// The suit symbol in a unit box centred on the origin (-0.5 .. 0.5 both ways).
QPainterPath SuitPath(int suit);
// "A", "2" ... "10", "J", "Q", "K" for ranks 0 .. 12.
QString RankText(int rank);

// The outline of every card: rounded corners, transparent outside.
QPainterPath CardOutline(const QRectF& card);

void DrawFace(QPainter& painter, const QRectF& card, int suit, int rank);

// Card backs: a few pattern families, each in several colour families.
struct DeckStyle {
    const char* group;
    int pattern; // see the Pattern enumeration in CardArt.cpp
    QRgb field;  // the pattern's ground
    QRgb ink;    // its lines
    QRgb accent; // frames and medallions
};
int DeckCount();
const DeckStyle& Deck(int n); // n from 1; a number out of range gives deck 1
void DrawBack(QPainter& painter, const QRectF& card, int deck);

// Empty-place markers: 0..12 a rank (Ace .. King), 13 a completed run, 14 a plain place, 15 the
// stock with no redeal left, 16 the stock that redeals.
inline constexpr int SlotCount = 17;
void DrawSlot(QPainter& painter, const QRectF& card, int slot);

} // namespace CardArt
