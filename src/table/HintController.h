#pragma once

#include "solver/Hint.h"

#include <QColor>
#include <QObject>
#include <QRectF>
#include <QString>
#include <cstdint>

class CardTable;
class Prompts;
class QGraphicsRectItem;
class cEngine;
class cGamePlay;
class cGames;

// The Hint command: the solver looks for the next move on its own thread while play goes on, and
// its answer is shown by outlining the card to move (gold) and the place it goes to (dashed green).
// A move on the table or a new game takes the outlines away and stops a search that is still
// running. Once the player has asked for a hint, the next one is looked for as each move lands and
// as each later deal begins, so that it is ready when asked for. A search that takes longer than a
// moment has a stand-in shown first (HintSearch); its own answer then takes the outlines' place.
// An answer that comes while cards are still moving is shown once they have landed, so that the
// outlines go round the cards where they lie. Where the solver has proven that no win is left, the
// player is told so, once, along with the best move.
class HintController : public QObject {
    Q_OBJECT
public:
    // How long a search for one hint may take.
    static constexpr int64_t BudgetMs = 3000;

    HintController(cGamePlay& play, const cEngine& engine, const cGames& games, CardTable& table,
                   Prompts* prompts, QObject* parent = nullptr);
    ~HintController() override;

    // Asks for a hint for the position on the table (nothing happens without a game in play).
    void RequestHint();

    // A hint asked for is still being looked for.
    bool Searching() const { return m_search.Busy(); }
    // A search is running, asked for or ahead of the asking.
    bool Working() const { return m_search.Searching(); }
    bool Showing() const { return m_cardMark != nullptr; }
    // The outlines' places and colours on the table, for tests.
    QRectF CardMarkRect() const;
    QRectF PlaceMarkRect() const;
    QColor CardMarkColor() const;
    QColor PlaceMarkColor() const;
    // The line shown on the table with the outlines, empty when none.
    QString NoteText() const;
    const SolverHint& LastHint() const { return m_hint; }
    // The search behind the hints, for its patience.
    HintSearch& Search() { return m_search; }

signals:
    void HintShown(const SolverHint& hint);

private:
    void OnReady(const SolverHint& hint);
    // Outlines m_hint, or tells that no move is left.
    void Show();
    // A line at the foot of the table that goes with the outlines: where the solver has proven the
    // deal lost, the move outlined is only the best one left, and the line says so. It does not
    // stop play, as a message box would.
    void ShowNote(const QString& text);
    void OnPositionMaybeChanged();
    // When the engine has dealt anew: stops the search, forgets what it knew of the old deal and
    // takes the outlines away. True when it had.
    bool TakeNewDeal();
    void ClearMarks();
    QGraphicsRectItem* Mark(const QRectF& rect, const QColor& color, Qt::PenStyle style);
    // The table rectangle of the top card of (cell, pile), or of its empty place.
    QRectF PlaceRect(int cell, int pile) const;
    // The table rectangle of the card at (cell, pile, pos) and the cards lying on it.
    QRectF MovingRect(int cell, int pile, int pos) const;
    // Every card's place and face in one number, to tell a real change of position from the clock.
    uint64_t Fingerprint() const;

    cGamePlay& m_play;
    const cEngine& m_engine;
    const cGames& m_games;
    CardTable& m_table;
    Prompts* m_prompts;
    HintSearch m_search;
    SolverHint m_hint;
    uint32_t m_dealSerial = 0;
    uint64_t m_position = 0;     // the fingerprint of the position last seen
    bool m_ahead = false;        // hints are looked for ahead of the asking (once asked for)
    bool m_showWhenIdle = false; // m_hint waits for the cards in motion to land
    QGraphicsRectItem* m_cardMark = nullptr;
    QGraphicsRectItem* m_placeMark = nullptr;
    QGraphicsRectItem* m_note = nullptr; // its text is a child item
};
