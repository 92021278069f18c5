#pragma once

#include <QString>
#include <cstdint>

// The table's areas. A place on the table is (Cell, Pile, Pos); Pos 0 is the bottom card.
namespace Area {
enum : int16_t { Home = 0, Stock = 1, Waste = 2, Goal = 3, Res = 4 };
inline constexpr int Count = 5;
} // namespace Area

// How many piles the table can show in each area (its empty-place markers).
namespace AreaLimit {
inline constexpr int Home = 18;
inline constexpr int Goal = 8;
inline constexpr int Res = 10;
} // namespace AreaLimit

// A card id (0 .. TotalCards - 1) names one physical card of the game's deck or decks; its rank,
// suit group, suit, colour and face picture follow from the id and the game's suit type.
// Rank: 0 = Ace ... 12 = King. Suit group: 13 consecutive ids, one of each rank.
int16_t CardNum(int cardId);
int16_t CardSuitpile(int cardId);
int16_t CardSuit(int cardId, int suitType);
// Colour 1 for suits 0 and 2, colour 2 for suits 1 and 3.
int16_t SuitColor(int suit);
// Face picture 1..52 (suit * 13 + rank + 1).
int16_t FacePicture(int cardId, int suitType);

// Display name of an area, or an empty text for a number that names none.
QString AreaName(int cell);

// One card object of the table: the identity it received at the deal, its face and its place.
class CardObject {
public:
    void SetValue(int mSuit, int mNum, int mSuitPile);
    void SetLoc(int cell, int pile, int pos);

    int16_t Suit() const { return m_suit; }
    int16_t Num() const { return m_num; }
    int16_t Suitpile() const { return m_suitpile; }
    int16_t Color() const { return SuitColor(m_suit); }
    int16_t FacePicture() const { return static_cast<int16_t>(m_suit * 13 + m_num + 1); }

    int32_t FaceMode() const { return m_faceMode; }
    void SetFaceMode(int32_t faceMode) { m_faceMode = faceMode; }
    bool IsFaceDown() const { return m_faceMode != 0; }

    int16_t Cell() const { return m_cell; }
    int16_t Pile() const { return m_pile; }
    int16_t Pos() const { return m_pos; }

private:
    int16_t m_suit = 0;
    int16_t m_num = 0;
    int16_t m_suitpile = 0;
    int32_t m_faceMode = 1; // 1 face down, 0 face up
    int16_t m_cell = 0;
    int16_t m_pile = 0;
    int16_t m_pos = 0;
};
