#pragma once

#include "rules/Cards.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// The layout and rule values of one table area.
struct CellDef {
    int16_t Piles = 0;
    int16_t Cards = 0;
    int32_t Order = 0;
    int16_t AK = 0;
    int16_t StartX = 0;
    int16_t StartY = 0;
    int16_t PileWidth = 0;
    int16_t PosWidth = 0;
    int16_t Div = 0;
    int16_t DivWidth = 0;
    int32_t PileOrder = 0;
};

// Tells the geometry how many face-down cards a tableau pile holds; the position matrix knows.
class PileCensus {
public:
    virtual ~PileCensus() = default;
    virtual int FaceDownCount(int pile) const = 0;
};

// The definition of the game being played: how many piles each area has, what is dealt where,
// which building rules apply, and where every card place lies on the table. Filled by
// LoadGameDefinition through the six setters; a setter writes only the fields it names.
class cGames {
public:
    static constexpr int CellCount = 6;
    // The table picture: a band of this width between two margins, in which a layout is centred.
    static constexpr int TableBand = 11900;
    static constexpr int TableMargin = 1790;

    void Home(int Piles, int Order, int Cards, int AK, int EmptyNum, int MultiMove, int StartX, int StartY,
              int PileWidth, int PosWidth, int Div, int DivWidth, int PileOrder, int cHomeType,
              int cMultiOrder, int SuitType, int cCardsOpen);
    void Stock(int Piles, int StockMove, int StartX, int StartY, int PosWidth, int StockNum, int StockType);
    void Waste(int Piles, int StartX, int StartY, int PileWidth, int Cards, int PosWidth);
    void Goal(int Piles, int Order, int Cards, int GoalType, int AK, int StartX, int StartY, int PileWidth,
              int PosWidth, int Div, int DivWidth, int PileOrder);
    void Res(int Piles, int Cards, int StartX, int StartY, int PileWidth, int PosWidth, int Div, int DivWidth,
             int PileOrder, int cResNum);
    void Ext(int BaseX, int BaseY, int Cards, int cRedeals, const QString& Tag, int cDisAutoPlay,
             int GoalDiv);

    // Per-area values; an area number outside 0..5 reads as an unused area.
    const CellDef& Def(int cell) const;
    int16_t Piles(int cell) const { return Def(cell).Piles; }
    int16_t Cards(int cell) const { return Def(cell).Cards; }
    int16_t AK(int cell) const { return Def(cell).AK; }
    int32_t Order(int cell, int pile) const;

    int32_t MultiOrder() const;
    int32_t StoredMultiOrder() const { return m_multiOrder; }
    int32_t HomePileOrder() const { return m_cells[0].PileOrder; }
    int32_t GoalType() const { return m_goalType; }
    bool MultiMove() const { return m_multiMove != 0; }
    int16_t MultiMoveValue() const { return m_multiMove; }
    int32_t StockType() const { return m_stockType; }
    int32_t StockMove() const { return m_stockMove; }
    const QString& Tag() const { return m_tag; }
    // What the tag says about the rules. "Spider": complete same-suit runs leave the tableau
    // and a run may be taken only when it is in suit.
    bool IsSpiderTag() const;
    // "Freecell", "FreecellAK", "Penguin": a group may be moved only as far as free cells and empty
    // piles would allow it card by card.
    bool MovesLimitedByFreeSpace() const;
    // "Penguin": an empty pile takes only a card one rank below the foundations' base.
    bool IsPenguinTag() const;
    // The foundations of "Petal" and of the "Stala" games fan their cards downwards.
    bool FannedFoundations() const;
    int32_t HomeType() const { return m_homeType; }
    int32_t SuitType() const { return m_suitType; }
    int16_t TotalCards() const { return m_totalCards; }
    int16_t BaseX() const { return m_baseX; }
    int16_t BaseY() const { return m_baseY; }
    int16_t DisAutoPlay() const { return m_disAutoPlay; }
    int16_t EmptyNum() const { return m_emptyNum; }
    void SetEmptyNum(int value) { m_emptyNum = static_cast<int16_t>(value); }
    int16_t CardsOpen() const { return m_cardsOpen; }
    int16_t StockNum() const { return m_stockNum; }
    void SetStockNum(int value) { m_stockNum = static_cast<int16_t>(value); }
    int16_t GoalDiv() const { return m_goalDiv; }
    int16_t ResNum() const { return m_resNum; }
    int16_t Redeals() const { return m_redeals; }

    // The rank foundation runs begin with; reset at every load, set by the deal.
    int16_t GoalBase() const { return m_goalBase; }
    void SetGoalBase(int value) { m_goalBase = static_cast<int16_t>(value); }

    // The name of the loaded game (some layouts depend on it).
    const QString& GameName() const { return m_gameName; }
    void SetGameName(const QString& name) { m_gameName = name; }

    // Table coordinates (twips) of a card place. For a tableau place, face-down cards below the
    // place are counted through the census; without one, none are.
    int16_t GetCordX(int cell, int pile, int pos) const;
    int16_t GetCordY(int cell, int pile, int pos) const;
    void SetPileCensus(const PileCensus* census) { m_census = census; }

    // --- Cascade spacing ---------------------------------------------------------------------
    // How far apart the cards of a tableau pile lie: every face-down card beneath a place moves
    // it one `faceDown` step along the pile, every face-up one a `faceUp` step. Unless the table
    // sets them, face-down cards lie FaceDownStep apart and face-up ones PosWidth. The table
    // spreads or tightens a pile to the window through these, and since the engine's targets and
    // hit tests read the same coordinates, a card drops where the player sees it. Loading a game
    // clears them (LoadGameDefinition).
    struct FanSteps {
        int16_t faceDown = 0;
        int16_t faceUp = 0;
        bool operator==(const FanSteps&) const = default;
    };
    static constexpr int FaceDownStep = 60;
    static constexpr int FanPiles = AreaLimit::Home;
    // The steps pile `pile` of the tableau uses now.
    FanSteps GetFanSteps(int pile) const;
    bool HasFanSteps(int pile) const;
    // A pile outside 0 .. FanPiles - 1 is ignored.
    void SetFanSteps(int pile, int faceDown, int faceUp);
    void ClearFanSteps();
    // The coordinates of the card at `pos` of a pile with `faceDownBelow` face-down cards lying
    // beneath it, whatever the pile holds now: how the table lays out every card of a pile, where
    // GetCordX and GetCordY answer for the card put on top.
    int16_t GetCardCordX(int cell, int pile, int pos, int faceDownBelow) const;
    int16_t GetCardCordY(int cell, int pile, int pos, int faceDownBelow) const;

private:
    struct Point {
        int64_t x = 0;
        int64_t y = 0;
    };
    // Without `faceDownBelow` the census counts the pile's face-down cards.
    Point LayoutPoint(int cell, int pile, int pos, std::optional<int> faceDownBelow = std::nullopt) const;
    int64_t Fan(int pile, int pos, int posWidth, std::optional<int> faceDownBelow) const;
    int16_t MapX(int64_t x) const;
    int16_t MapY(int64_t y) const;

    std::array<CellDef, CellCount> m_cells{};
    int16_t m_totalCards = 0;
    int32_t m_suitType = 0;
    int32_t m_homeType = 0;
    int32_t m_multiOrder = 0;
    int16_t m_multiMove = 0;
    int16_t m_emptyNum = 0;
    int16_t m_cardsOpen = 0;
    int32_t m_goalType = 0;
    int32_t m_stockMove = 0;
    int16_t m_stockNum = 0;
    int32_t m_stockType = 0;
    int16_t m_resNum = 0;
    int16_t m_baseX = 0;
    int16_t m_baseY = 0;
    int16_t m_redeals = 0;
    QString m_tag;
    int16_t m_disAutoPlay = 0;
    int16_t m_goalDiv = 0;
    int16_t m_goalBase = 0;
    QString m_gameName;
    const PileCensus* m_census = nullptr;
    std::array<std::optional<FanSteps>, FanPiles> m_fanSteps{};
};
