#pragma once

#include "engine/EngineInterfaces.h"
#include "table/TableBackground.h"

#include <QGraphicsScene>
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

    CardTable(const cEngine& engine, const cGames& games, PictureLibrary& pictures,
              QObject* parent = nullptr);
    ~CardTable() override;

    // --- The items ----------------------------------------------------------------------------
    // Creates the cards 1..103 and the markers beyond index 0 of each area, and gives every card
    // the back of deck `deckIndex`. Only the first run does anything.
    void CreateTableControls(int deckIndex);
    // Hides every card and marker and puts every card back to place and value zero.
    void ClearTable();
    // Gives every card the back of this deck, and the faces the picture library now draws.
    void SetDeck(int deckIndex);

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

    // --- Pictures and background --------------------------------------------------------------
    // The device pixel ratio the table is shown at; every picture is fetched again for it.
    void SetDevicePixelRatio(double dpr);
    double DevicePixelRatio() const { return m_dpr; }
    void SetBackground(const TableBackground& background);
    const TableBackground& Background() const { return m_background; }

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

    const cEngine& m_engine;
    const cGames& m_games;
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
};
