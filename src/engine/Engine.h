#pragma once

#include "engine/EngineInterfaces.h"
#include "rules/Cards.h"
#include "rules/Games.h"

#include <array>
#include <cstdint>
#include <vector>

class RandomGenerator;
class SoundEvents;

// One entry of the move log.
struct MoveRecord {
    int16_t PicID = 0; // the moved card (the lowest card of a moved group)
    int16_t SCell = 0;
    int16_t SPile = 0;
    int16_t SPos = 0;
    int16_t DCell = 0;
    int16_t DPile = 0;
    int16_t DPos = 0;
    int16_t mCards = 0; // cards that lay on PicID and travelled with it
    int32_t tMod = 0;   // move kind 0..3
    int16_t Multi = 0;  // 1: part of a group and not its last record

    bool operator==(const MoveRecord&) const = default;
};

// Move kinds.
namespace MoveKind {
inline constexpr int32_t Ordinary = 0;  // a drop, an automatic play, a completed run leaving
inline constexpr int32_t FromStock = 1; // a stock card that ends face up (waste, deal to the piles)
inline constexpr int32_t Redeal = 2;    // a waste card going back to the stock face down
inline constexpr int32_t Uncover = 3;   // the move uncovered a face-down tableau card and turned it
inline constexpr int32_t Replay = 4;    // undo and redo: neither logged nor followed by automatic moves
} // namespace MoveKind

// The play engine: the card objects, the position matrix that records which card lies on every
// place, the move log, the deal, and the pick-up, drop and automatic-move rules of the game loaded
// in cGames. Headless: it announces what changed to an optional view and asks an optional host
// about the session. Without a host no game counts as in play, so nothing moves by itself.
class cEngine : public PileCensus {
public:
    static constexpr int MaxCards = 104;
    static constexpr int MaxPiles = 21;
    static constexpr int MaxRecords = 32767;
    // A player's action is accepted only while the log has this many records free: more than any
    // one action can write (a deal onto 18 piles with the runs it completes, a redeal of 104
    // cards, or a drop followed by every card of the game going to the foundations), so an action
    // is never cut off half way.
    static constexpr int ActionRoom = 256;

    cEngine(cGames& games, RandomGenerator& random);
    ~cEngine() override;
    cEngine(const cEngine&) = delete;
    cEngine& operator=(const cEngine&) = delete;

    void SetView(EngineView* view) { m_view = view; }
    void SetHost(EngineHost* host) { m_host = host; }
    void SetSounds(SoundEvents* sounds) { m_sounds = sounds; }

    // Card objects 0 .. MaxCards - 1; the first TotalCards() take part in the game.
    const CardObject& Card(int picId) const;
    int16_t TotalCards() const { return m_total; }

    // --- Position matrix -------------------------------------------------------------------
    void ClearMX();
    int16_t GetTop(int cell, int pile) const;
    int16_t GetPicID(int cell, int pile, int pos) const;
    int16_t GetTopPicID(int cell, int pile) const;
    void UpdateMainMX(int cell, int pile, int pos, int picId);
    // Moves the card and the mCards cards on it to dPos, dPos + 1, ... of the destination pile.
    // tMod may come back as Uncover. Returns false when nothing moved: a full foundation (outside
    // the "Spider" family), a full log, or a move the matrix cannot take (a card that is not where
    // the move says, a group that does not reach the top of its pile, an occupied destination).
    bool MoveCard(int picId, int dCell, int dPile, int dPos, int32_t& tMod, int32_t speed, int mCards,
                  int32_t dFace);
    bool AddtoWaste(int picId);
    int16_t TotalGoalCards() const;
    int16_t ClosedCards(int pile) const;
    int FaceDownCount(int pile) const override { return ClosedCards(pile); }

    // --- Deal --------------------------------------------------------------------------------
    void DealGame(double gameNo);
    void ShuffleDeck(double gameNo);
    int16_t DealtCard(int i) const;
    void PutCard(int picId, int cell, int pile, int pos, int mode, int32_t speed, int32_t dFace);
    // The empty-place markers: the picture shown at (cell, pile), or -1 when none is shown.
    int MarkerPicture(int cell, int pile) const;
    struct Marker {
        int16_t cell;
        int16_t pile;
        int16_t picture;
    };
    std::vector<Marker> VisibleMarkers() const;
    // Takes the game off the table (the end of a game): every card object back to its state before
    // any deal, every marker hidden, the matrix emptied so that nothing can act on the old cards.
    // The move log stays, for the history views, until the next game empties it.
    void ClearTable();
    // Bumped by every deal and clearing; an operation that sees it change stops touching the table.
    uint32_t DealSerial() const { return m_dealSerial; }

    // --- Move log ----------------------------------------------------------------------------
    void ClearTRANS();
    void StartMulti();
    void EndMulti();
    bool Undo(int16_t& speed);
    bool Redo(int16_t& speed);
    // Redoes the next record alone, even inside a group: a saved game is checked one record at a
    // time.
    bool RedoRecord(int16_t& speed);
    bool UndoAll(int16_t& speed);
    bool RedoAll(int16_t& speed);
    bool MoveTo(int newTid);
    int16_t GetTransID() const { return m_transId; }
    int16_t GetTransTop() const { return m_transTop; }
    int TransCapacity() const { return m_transCapacity; }
    int16_t MultiActive() const { return m_multiActive; }
    bool UndoPossible() const { return m_transId > 0; }
    bool RedoPossible() const { return m_transId < m_transTop; }
    bool MoveStarted() const { return m_transTop > 0; }
    // Record id (0 .. TransCapacity); any other number reads as an empty record.
    const MoveRecord& Record(int id) const;
    int16_t PicID(int id) const { return Record(id).PicID; }
    int16_t SCell(int id) const { return Record(id).SCell; }
    int16_t SPile(int id) const { return Record(id).SPile; }
    int16_t SPos(int id) const { return Record(id).SPos; }
    int16_t DCell(int id) const { return Record(id).DCell; }
    int16_t DPile(int id) const { return Record(id).DPile; }
    int16_t DPos(int id) const { return Record(id).DPos; }
    int16_t mCards(int id) const { return Record(id).mCards; }
    int32_t tMod(int id) const { return Record(id).tMod; }
    int16_t Multi(int id) const { return Record(id).Multi; }
    // Replaces the log with records read from a saved game: TransTop becomes their number and
    // TransID 0, ready for RedoAll on a fresh deal. Refuses, leaving the log as it was, more than
    // MaxRecords records or a record with a field out of range.
    bool LoadRecords(const std::vector<MoveRecord>& records);

    // --- Pick-up and drop rules ----------------------------------------------------------------
    bool MatchOrder(int lower, int upper, int32_t code, bool wrap) const;
    bool IsMovableRun(int picId, int extra) const;
    int16_t CountEmptyPiles(int cell) const;
    int MultiMoveLimit() const;
    // Whether a card whose top-left corner lies at (left, top) is over the place.
    bool HitTest(double left, double top, int cell, int pile, int pos, bool overlap) const;
    // Mouse down on a card at its place. Returns true when a drag starts: the view then lifts the
    // card and the DragExtra() cards lying on it to the front, bottom first. A press on the stock
    // acts on the stock instead and returns false.
    bool PickCard(int picId, int cell, int pile, int pos);
    // Mouse up: the dragged card lies with its top-left corner at (left, top). Returns true when
    // it was moved; false means the view returns the cards to where they were picked up.
    bool DropCard(int picId, int sCell, int sPile, int sPos, double left, double top);
    bool DragActive() const { return m_dragActive; }
    // The drag ends without a move: something else (an undo, say) changed the position meanwhile.
    void CancelDrag() {
        m_dragActive = false;
        m_dragExtra = 0;
    }
    int16_t DragExtra() const { return m_dragExtra; }

    // --- Automatic moves and the stock ---------------------------------------------------------
    void AutoMoves();
    void RemoveCompletedRuns();
    bool AutoPlayCard(int picId);
    bool DealToPiles();
    bool Redeal();
    // Redeals made in this game; the session sets it at every game start.
    int16_t RedealsComp() const { return m_redealsComp; }
    void SetRedealsComp(int value) { m_redealsComp = static_cast<int16_t>(value); }
    // The status timer's refresh of the stock slot while it acts as a redeal button.
    void RefreshStockSlot();

    // The shuffle's pick from the m + 1 cards not drawn yet: r * m rounded half to even, so the
    // first and the last card are half as likely as the others.
    static int ShufflePick(float r, int m);
    // Rank and suit relation of an order code, on bare values.
    static bool OrderMatches(int lowerNum, int lowerSuit, int upperNum, int upperSuit, int32_t code,
                             bool wrap);

    // The rules of the game loaded in `games`, on bare card values (rank, suit), so that a search
    // keeping positions of its own asks exactly what the engine asks.
    // The card may go on a tableau pile whose top card is (topNum, topSuit); topNum -1: the pile is
    // empty.
    static bool TableauTakes(const cGames& games, int topNum, int topSuit, int num, int suit);
    // Neighbours of a group that may be picked up together (lower: the card beneath).
    static bool GroupLink(const cGames& games, int lowerNum, int lowerSuit, int upperNum, int upperSuit);
    // Neighbours of a complete run, reading the pile from its top card down: the card beneath goes
    // on the one above it as it would on a foundation.
    static bool RunLink(const cGames& games, int aboveNum, int aboveSuit, int belowNum, int belowSuit);
    // The card may go on foundation `pile`, which holds `height` cards, its top card (topNum,
    // topSuit) when it holds any.
    static bool FoundationTakes(const cGames& games, int pile, int height, int topNum, int topSuit, int num,
                                int suit);
    // The foundation that a complete run led by a card of this suit group goes to, or -1.
    static int RunFoundation(const cGames& games, int suitpile);
    // How many cards may ride on a picked card where free space limits a group.
    static int MultiMoveLimitFor(int emptyTableau, int emptyReserve);

private:
    // Every public operation that can move cards runs inside one; when the outermost ends, a win
    // noted on the way is handed to the host.
    class Operation {
    public:
        explicit Operation(cEngine& engine) : m_engine(engine) { ++m_engine.m_depth; }
        ~Operation();
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;

    private:
        cEngine& m_engine;
    };

    int Index(int cell, int pile, int pos) const { return (cell * MaxPiles + pile) * (m_total + 1) + pos; }
    bool ValidCard(int picId) const { return picId >= 0 && picId < m_total; }
    bool LiesAt(int picId, int cell, int pile, int pos) const {
        const CardObject& card = m_cards[static_cast<size_t>(picId)];
        return card.Cell() == cell && card.Pile() == pile && card.Pos() == pos;
    }
    bool ValidPlace(int cell, int pile, int pos) const {
        return cell >= 0 && cell < Area::Count && pile >= 0 && pile < MaxPiles && pos >= 0 && pos <= m_total;
    }
    int PileCount(int cell) const;
    // Whether MoveCard would move the card (and the mCards cards on it) to the place.
    bool MoveFits(int picId, int dCell, int dPile, int dPos, int mCards) const;
    void WriteEntry(int cell, int pile, int pos, int picId);
    void SetCardPlace(int picId, int dCell, int dPile, int dPos);
    void AnimateCard(int picId, int cell, int pile, int pos, int32_t speed, int32_t dFace);
    void TurnCard(int picId, bool faceDown);
    bool SaveTrans(int picId, int dCell, int dPile, int dPos, int mCards, int32_t tMod);
    bool ActionAllowed();
    // The speed of drops and automatic moves, as the host sets it.
    int32_t CardSpeed() const { return m_host ? m_host->CardSpeed() : 1; }
    void PlaySound(const char* event) const;
    void ShowMarker(int cell, int pile, int picture);

    void DealFoundations();
    void DealMarkers();
    void FillStock();
    void DealReserve();
    void DealTableau();
    bool DealFromStock(int pile, int pos, bool faceDown);
    void TurnTableauTopsUp();

    // An accepted target ends the drop, even when the move itself is then refused.
    enum class DropOutcome { NoTarget, Moved, Refused };
    static DropOutcome Outcome(bool moved);
    DropOutcome TryDrop(int picId, int sCell, int sPile, double left, double top, bool overlap);

    cGames& m_games;
    RandomGenerator& m_random;
    EngineView* m_view = nullptr;
    EngineHost* m_host = nullptr;
    SoundEvents* m_sounds = nullptr;

    std::array<CardObject, MaxCards> m_cards{};
    int16_t m_total = 0;
    std::vector<int16_t> m_mx;
    // Per pile: the highest occupied Pos + 1, kept with every matrix write so GetTop needs no scan.
    std::array<int16_t, Area::Count * MaxPiles> m_height{};
    std::array<int16_t, Area::Count * MaxPiles> m_markers{};
    std::vector<int16_t> m_deck;

    std::vector<MoveRecord> m_trans;
    int16_t m_transId = 0;
    int16_t m_transTop = 0;
    int m_transCapacity = 0;
    int16_t m_multiActive = 0;

    bool m_dragActive = false;
    int16_t m_dragExtra = 0;
    int16_t m_redealsComp = 0;

    int m_depth = 0;
    bool m_winNoted = false;
    uint32_t m_dealSerial = 0;
};
