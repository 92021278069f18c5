#pragma once

#include "engine/EngineInterfaces.h"
#include "table/TableBackground.h"

#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QHash>
#include <QTimer>
#include <deque>
#include <optional>
#include <vector>

class KavCard;
class KavEmpty;
class PictureLibrary;
class cEngine;
class cGames;

// The table (`PicBack`): a scene in twips, 15480 x 11205, holding one card item per physical card
// and the empty-place markers of every area. It shows what the play engine announces: the engine
// changes its model at once, and the table plays the announcements in order, sliding a card in as
// many frames (about 16 ms each) as the move's speed; speed 0 puts it there at once.
class CardTable : public QGraphicsScene, public EngineView {
    Q_OBJECT
public:
    static constexpr int MaxCards = 104;
    static constexpr int HomeMarkers = 18;
    static constexpr int GoalMarkers = 8;
    static constexpr int ResMarkers = 10;
    static constexpr int FrameMs = 16;

    CardTable(const cEngine& engine, cGames& games, PictureLibrary& pictures, QObject* parent = nullptr);
    ~CardTable() override;

    // --- The items ----------------------------------------------------------------------------
    // Creates the cards 1..103 and the markers beyond index 0 of each area, and gives every card
    // the back of deck `deckIndex`. Only the first run does anything.
    void CreateTableControls(int deckIndex);
    // Hides every card and marker and puts every card back to place and value zero.
    void ClearTable();
    // Gives every card the back of this deck, and the faces the picture library now draws.
    void SetDeck(int deckIndex);
    // A line in the middle of the table, for a table that holds no game; an empty text hides it.
    void SetTableNote(const QString& text);
    QString TableNote() const;
    // What the table's background covers: the table, or everything the window shows when fitted.
    QRectF Backdrop() const { return m_backdrop; }

    int CardCount() const { return static_cast<int>(m_cards.size()); }
    KavCard* Card(int index) const;
    KavEmpty* HomeMarker(int pile) const;
    KavEmpty* GoalMarker(int pile) const;
    KavEmpty* ResMarker(int pile) const;
    KavEmpty* WasteMarker() const { return m_waste; }
    KavEmpty* StockMarker() const { return m_stock; }
    // The marker of (cell, pile), or null.
    KavEmpty* Marker(int cell, int pile) const;
    // The empty-place picture (0..16) a marker was last given, -1 when none.
    int MarkerPicture(KavEmpty* marker) const;

    // Puts the card above every other card.
    void BringToFront(KavCard* card);

    // --- Motion -------------------------------------------------------------------------------
    bool Animating() const { return m_current.has_value() || !m_pending.empty(); }
    // Shows at once everything that is still to be played.
    void CompleteAnimations();
    // One frame of the animation; the frame timer calls it every FrameMs while anything moves.
    void StepFrame();
    QTimer& FrameTimer() { return m_frames; }

    // --- Pictures and background --------------------------------------------------------------
    // The device pixel ratio the table is shown at; every picture is fetched again for it.
    void SetDevicePixelRatio(double dpr);
    double DevicePixelRatio() const { return m_dpr; }
    void SetBackground(const TableBackground& background);
    const TableBackground& Background() const { return m_background; }

    // --- Fitting the window -------------------------------------------------------------------
    // The table fitted to its window: `visible` is the part of the table the view shows and
    // `scale` its device-independent pixels per twip. The background covers all that is shown and
    // the tableau's piles spread or tighten to it at once. Cards are drawn anew for the scale, at
    // once too, except while the window is being resized (`drawNow` false, in quick succession):
    // then they are drawn from the pictures they have until the resizing pauses (RedrawTimer),
    // since drawing a deck takes longer than a frame. A resize while ResizingTimer still runs
    // from the last one is such a succession.
    void SetFit(const QRectF& visible, double scale, bool drawNow);
    // Draws the pictures a resize left for later, now.
    void DrawPendingPictures();
    QTimer& RedrawTimer() { return m_redraw; }
    QTimer& ResizingTimer() { return m_resizing; }
    // The fixed table at 15 twips a pixel, every pile at the game's own spacing.
    void SetFixed();
    bool Fitted() const { return m_fitted; }
    // The size of a card on screen, in device-independent pixels.
    QSize CardSize() const { return m_cardSize; }
    // Gives every tableau pile the spacing its room allows (fitted) or the game's own (fixed) and
    // lays its cards out by it. While cards are moving, or one is being dragged, this waits: the
    // table settles when the motion ends, and the window asks again when the game changes.
    void SettlePiles();
    const cGames& Games() const { return m_games; }

    // --- What the engine announces ------------------------------------------------------------
    void CardIdentity(int picId, int facePicture) override;
    void FacesDone() override;
    void CardTurned(int picId, bool faceDown) override;
    void CardPlaced(const CardMotion& motion) override;
    void MarkerShown(int cell, int pile, int picture) override;
    void MarkersDone() override;
    void TableCleared() override;
    // The deal is played after the engine has finished it, so nothing needs to run here, and
    // nothing may: the engine is in the middle of dealing.
    void ProcessPendingEvents() override {}

signals:
    // Everything announced so far is shown.
    void Idle();
    // A game's layout was put on the table: the view fits it to the window.
    void GameLayoutChanged();
    // The engine moved or turned cards while the player held some (a command or key while the
    // button is down): the drag is over, and the held cards must be back in place before any
    // card slides from where it is shown.
    void ChangedWhileHeld();

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
    struct Notice {
        enum class Kind { Place, Turn, Marker } kind = Kind::Place;
        CardMotion motion;                   // Place
        std::vector<CardMotion> riders;      // Place: cards that travel on it, in the same frames
        int picId = 0;                       // Turn
        bool faceDown = false;               // Turn
        int cell = 0, pile = 0, picture = 0; // Marker
        QPointF at;                          // Marker: its place as the pile was when it was shown
    };
    struct Slide {
        KavCard* card = nullptr;
        QPointF from;
        QPointF to;
    };
    struct Group {
        std::vector<Slide> slides;
        int frames = 1;
        int frame = 0;
        CardMotion lead;
        int riders = 0;
    };

    void Enqueue(Notice notice);
    void EndHeldDrag();
    void Apply(const Notice& notice);
    void ApplyPlace(const CardMotion& motion);
    Slide StartSlide(const CardMotion& motion);
    void StartGroup(const Notice& notice);
    void LandCurrent();
    void RunInstantNotices();
    void FinishIfIdle();
    KavEmpty* NewMarker();
    QPixmap BackPicture() const;
    void RefreshPictures();
    // A card about to show its face gets one drawn for the size and density now in use.
    void EnsureFace(KavCard* card);
    void SetCardSize(QSize size);

    const cEngine& m_engine;
    cGames& m_games;
    PictureLibrary& m_pictures;

    std::vector<KavCard*> m_cards;
    std::vector<KavEmpty*> m_home;
    std::vector<KavEmpty*> m_goal;
    std::vector<KavEmpty*> m_res;
    KavEmpty* m_waste = nullptr;
    KavEmpty* m_stock = nullptr;
    QHash<KavEmpty*, int> m_markerPictures;
    int m_deck = 7;
    double m_topZ = 0;
    double m_dpr = 1.0;

    std::deque<Notice> m_pending;
    std::optional<Group> m_current;
    QTimer m_frames;
    TableBackground m_background;

    bool m_fitted = false;
    // Runs for a moment after each resize: another resize meanwhile is the window being resized.
    QTimer m_resizing;
    QSize m_pendingSize;
    QTimer m_redraw;
    // What the background covers: the table picture, or everything shown when fitted.
    QRectF m_backdrop;
    QSize m_cardSize;
    QGraphicsSimpleTextItem* m_note = nullptr;

    void PlaceNote();
};
