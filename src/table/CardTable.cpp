#include "table/CardTable.h"

#include "engine/Engine.h"
#include "rules/Cards.h"
#include "rules/Games.h"
#include "table/KavCard.h"
#include "table/KavEmpty.h"
#include "table/TableFit.h"
#include "table/TableLayout.h"
#include "table/outside/PictureLibrary.h"

#include <QGraphicsView>
#include <QPainter>
#include <cmath>

namespace {

constexpr double kMarkerZ = -1.0;
// Fits closer together than this are one resize going on.
constexpr int kResizePauseMs = 200;

QSize FixedCardSize() {
    return {PictureLibrary::CardWidth, PictureLibrary::CardHeight};
}

} // namespace

CardTable::CardTable(const cEngine& engine, cGames& games, PictureLibrary& pictures, QObject* parent)
    : QGraphicsScene(parent), m_engine(engine), m_games(games), m_pictures(pictures),
      m_backdrop(0, 0, TableGeometry::TableWidth, TableGeometry::TableHeight), m_cardSize(FixedCardSize()) {
    setObjectName(QStringLiteral("PicBack"));
    setSceneRect(0, 0, TableGeometry::TableWidth, TableGeometry::TableHeight);
    // Cards move all the time and there are few of them: a spatial index would cost more than it
    // saves.
    setItemIndexMethod(QGraphicsScene::NoIndex);
    m_frames.setInterval(FrameMs);
    m_frames.setTimerType(Qt::PreciseTimer);
    connect(&m_frames, &QTimer::timeout, this, &CardTable::StepFrame);
    m_resizing.setSingleShot(true);
    m_resizing.setInterval(kResizePauseMs);
    m_redraw.setSingleShot(true);
    m_redraw.setInterval(kResizePauseMs);
    connect(&m_redraw, &QTimer::timeout, this, [this] { SetCardSize(m_pendingSize); });
    m_background = TableBackground::Plain(TableBackground::TableGreen());

    // Only the first of each array exists until the table controls are created.
    auto* first = new KavCard(0);
    addItem(first);
    m_cards.push_back(first);
    m_home.push_back(NewMarker());
    m_goal.push_back(NewMarker());
    m_res.push_back(NewMarker());
    m_waste = NewMarker();
    m_stock = NewMarker();
}

CardTable::~CardTable() = default;

KavEmpty* CardTable::NewMarker() {
    auto* marker = new KavEmpty;
    marker->setZValue(kMarkerZ);
    addItem(marker);
    return marker;
}

QPixmap CardTable::BackPicture() const {
    return m_pictures.CardBack(m_deck, m_cardSize, m_dpr);
}

void CardTable::CreateTableControls(int deckIndex) {
    m_deck = deckIndex;
    m_cards.front()->DeckPic(BackPicture());
    for (int i = static_cast<int>(m_cards.size()); i < MaxCards; ++i) {
        auto* card = new KavCard(i);
        card->DeckPic(BackPicture());
        addItem(card);
        m_cards.push_back(card);
        if (i < HomeMarkers) {
            m_home.push_back(NewMarker());
        }
        if (i < GoalMarkers) {
            m_goal.push_back(NewMarker());
        }
        if (i < ResMarkers) {
            m_res.push_back(NewMarker());
        }
    }
}

void CardTable::SetDeck(int deckIndex) {
    m_deck = deckIndex;
    // The faces may have changed with the deck too (a deck of the machine's own). The faces drawn
    // so far have the size in use, so they are drawn again here, or let go for the cards face down,
    // which would otherwise show the old deck's face when turned.
    for (KavCard* card : m_cards) {
        if (card->FaceMode() == 1) {
            card->ForgetFace();
        } else {
            card->MainPic(m_pictures.CardFace(card->Suit() * 13 + card->Num() + 1, m_cardSize, m_dpr));
        }
    }
    RefreshPictures();
}

KavCard* CardTable::Card(int index) const {
    if (index < 0 || index >= static_cast<int>(m_cards.size())) {
        return nullptr;
    }
    return m_cards[static_cast<size_t>(index)];
}

namespace {
KavEmpty* At(const std::vector<KavEmpty*>& markers, int pile) {
    if (pile < 0 || pile >= static_cast<int>(markers.size())) {
        return nullptr;
    }
    return markers[static_cast<size_t>(pile)];
}
} // namespace

KavEmpty* CardTable::HomeMarker(int pile) const {
    return At(m_home, pile);
}
KavEmpty* CardTable::GoalMarker(int pile) const {
    return At(m_goal, pile);
}
KavEmpty* CardTable::ResMarker(int pile) const {
    return At(m_res, pile);
}

KavEmpty* CardTable::Marker(int cell, int pile) const {
    switch (cell) {
    case Area::Home:
        return HomeMarker(pile);
    case Area::Goal:
        return GoalMarker(pile);
    case Area::Res:
        return ResMarker(pile);
    case Area::Waste:
        return pile == 0 ? m_waste : nullptr;
    case Area::Stock:
        return pile == 0 ? m_stock : nullptr;
    default:
        return nullptr;
    }
}

int CardTable::MarkerPicture(KavEmpty* marker) const {
    return m_markerPictures.value(marker, -1);
}

void CardTable::BringToFront(KavCard* card) {
    m_topZ += 1.0;
    card->setZValue(m_topZ);
}

void CardTable::ClearTable() {
    m_pending.clear();
    m_current.reset();
    m_frames.stop();
    for (KavCard* card : m_cards) {
        card->hide();
        card->SetLoc(0, 0, 0);
        card->SetValue(0, 0, 0);
    }
    for (const auto* markers : {&m_home, &m_goal, &m_res}) {
        for (KavEmpty* marker : *markers) {
            marker->hide();
        }
    }
    m_waste->hide();
    m_stock->hide();
    m_topZ = 0;
}

// --- Pictures and background ------------------------------------------------------------------

void CardTable::SetDevicePixelRatio(double dpr) {
    if (dpr <= 0 || dpr == m_dpr) {
        return;
    }
    m_dpr = dpr;
    m_pictures.SetCardSize(m_cardSize, dpr);
    RefreshPictures();
}

void CardTable::SetCardSize(QSize size) {
    if (size == m_cardSize || size.isEmpty()) {
        return;
    }
    m_cardSize = size;
    m_pictures.SetCardSize(m_cardSize, m_dpr);
    RefreshPictures();
}

void CardTable::EnsureFace(KavCard* card) {
    const QPixmap face = card->FacePicture();
    if (!face.isNull() && face.devicePixelRatio() == m_dpr &&
        face.size() == QSize(static_cast<int>(std::lround(m_cardSize.width() * m_dpr)),
                             static_cast<int>(std::lround(m_cardSize.height() * m_dpr)))) {
        return;
    }
    card->MainPic(m_pictures.CardFace(card->Suit() * 13 + card->Num() + 1, m_cardSize, m_dpr));
}

// --- The note on an empty table ---------------------------------------------------------------

void CardTable::SetTableNote(const QString& text) {
    if (!m_note) {
        if (text.isEmpty()) {
            return;
        }
        m_note = addSimpleText(QString());
        // Scene units are twips: 15 to a pixel at the table's own size, so this is 17 pixels.
        QFont font;
        font.setPixelSize(17 * TableGeometry::TwipsPerPixel);
        m_note->setFont(font);
        m_note->setBrush(QColor(255, 255, 255, 210));
        m_note->setAcceptedMouseButtons(Qt::NoButton);
        m_note->setZValue(-1);
    }
    // Asked at every tick of the game clock: a note that stands as it is is left alone.
    if (m_note->text() == text && m_note->isVisible() != text.isEmpty()) {
        return;
    }
    m_note->setText(text);
    m_note->setVisible(!text.isEmpty());
    PlaceNote();
}

QString CardTable::TableNote() const {
    return m_note && m_note->isVisible() ? m_note->text() : QString();
}

void CardTable::PlaceNote() {
    if (m_note) {
        m_note->setPos(m_backdrop.center() - m_note->boundingRect().center());
    }
}

// --- Fitting the window -----------------------------------------------------------------------------

void CardTable::SetFit(const QRectF& visible, double scale, bool drawNow) {
    if (scale <= 0 || visible.isEmpty()) {
        return;
    }
    // Cards still on their way are put where they go, so that every pile is laid out anew.
    CompleteAnimations();
    m_fitted = true;
    m_backdrop = visible;
    const QSize size(std::max(1, static_cast<int>(std::lround(KavCard::Width * scale))),
                     std::max(1, static_cast<int>(std::lround(KavCard::Height * scale))));
    // A resize soon after the last one is a window being resized: its pictures wait for a pause.
    // A single resize, such as maximizing, draws them at once.
    const bool resizing = !drawNow && m_resizing.isActive();
    if (!drawNow) {
        m_resizing.start();
    }
    if (!resizing || size == m_cardSize) {
        m_redraw.stop();
        SetCardSize(size);
    } else {
        m_pendingSize = size;
        m_redraw.start();
    }
    invalidate(QRectF(), QGraphicsScene::BackgroundLayer);
    PlaceNote();
    SettlePiles();
}

void CardTable::DrawPendingPictures() {
    if (!m_redraw.isActive()) {
        return;
    }
    m_redraw.stop();
    SetCardSize(m_pendingSize);
}

void CardTable::SetFixed() {
    const bool was = m_fitted;
    m_fitted = false;
    m_redraw.stop();
    m_backdrop = QRectF(0, 0, TableGeometry::TableWidth, TableGeometry::TableHeight);
    PlaceNote();
    SetCardSize(FixedCardSize());
    if (was) {
        CompleteAnimations();
        invalidate(QRectF(), QGraphicsScene::BackgroundLayer);
        SettlePiles();
    }
}

void CardTable::SettlePiles() {
    if (Animating() || m_engine.DragActive()) {
        return;
    }
    const int piles = std::min<int>(m_games.Piles(Area::Home), cGames::FanPiles);
    if (!m_fitted) {
        // The fixed table keeps every card where the engine sent it; only piles that were spread
        // for a window come back to the game's spacing.
        bool spread = false;
        for (int pile = 0; pile < cGames::FanPiles; ++pile) {
            spread = spread || m_games.HasFanSteps(pile);
        }
        if (!spread) {
            return;
        }
        m_games.ClearFanSteps();
    } else {
        const std::vector<TableFit::PileRoom> rooms = TableFit::PileRooms(m_games, m_backdrop);
        const int posWidth = m_games.Def(Area::Home).PosWidth;
        for (int pile = 0; pile < piles && pile < static_cast<int>(rooms.size()); ++pile) {
            const int cards = m_engine.GetTop(Area::Home, pile) + 1;
            const cGames::FanSteps steps = TableFit::StepsFor(rooms[static_cast<size_t>(pile)], cards,
                                                              m_engine.ClosedCards(pile), posWidth);
            m_games.SetFanSteps(pile, steps.faceDown, steps.faceUp);
        }
    }
    // Every card where the spacing puts it, by the face-down cards beneath it.
    for (int pile = 0; pile < piles; ++pile) {
        int faceDown = 0;
        const int top = m_engine.GetTop(Area::Home, pile);
        for (int pos = 0; pos <= top; ++pos) {
            const int picId = m_engine.GetPicID(Area::Home, pile, pos);
            KavCard* card = Card(picId);
            if (card == nullptr) {
                continue;
            }
            card->setPos(m_games.GetCardCordX(Area::Home, pile, pos, faceDown),
                         m_games.GetCardCordY(Area::Home, pile, pos, faceDown));
            if (m_engine.Card(picId).FaceMode() == 1) {
                ++faceDown;
            }
        }
    }
}

void CardTable::RefreshPictures() {
    const QPixmap back = BackPicture();
    for (KavCard* card : m_cards) {
        card->DeckPic(back);
        // Faces are drawn as they come into sight: a face-down card gets its face when turned.
        if (card->isVisible() && card->FaceMode() != 1) {
            EnsureFace(card);
        }
    }
    for (auto it = m_markerPictures.cbegin(); it != m_markerPictures.cend(); ++it) {
        it.key()->Pic(m_pictures.SlotPicture(it.value(), m_cardSize, m_dpr));
    }
}

void CardTable::SetBackground(const TableBackground& background) {
    m_background = background;
    // The views keep the background in a cache of their own.
    invalidate(QRectF(), QGraphicsScene::BackgroundLayer);
    for (QGraphicsView* view : views()) {
        view->resetCachedContent();
    }
    update();
}

void CardTable::drawBackground(QPainter* painter, const QRectF& rect) {
    const QTransform world = painter->worldTransform();
    const QPointF origin = world.map(m_backdrop.topLeft());
    const QPointF far = world.map(m_backdrop.bottomRight());
    const QRect exposed = world.mapRect(rect).toAlignedRect();
    painter->save();
    painter->resetTransform();
    const QPoint corner(static_cast<int>(std::lround(origin.x())), static_cast<int>(std::lround(origin.y())));
    m_background.Paint(*painter, exposed, corner,
                       QSize(static_cast<int>(std::lround(far.x() - origin.x())),
                             static_cast<int>(std::lround(far.y() - origin.y()))));
    painter->restore();
}

// --- What the engine announces ------------------------------------------------------------------

void CardTable::CardIdentity(int picId, int facePicture) {
    KavCard* card = Card(picId);
    if (!card) {
        return;
    }
    const CardObject& object = m_engine.Card(picId);
    card->SetValue(object.Suit(), object.Num(), object.Suitpile());
    card->MainPic(m_pictures.CardFace(facePicture, m_cardSize, m_dpr));
    BringToFront(card);
}

void CardTable::FacesDone() {
    m_pictures.FinishCardFaces();
}

void CardTable::MarkersDone() {
    m_pictures.FinishSlotPictures();
    // Cards are coming: the empty table's note goes now, not when the game is declared started
    // (a message may come up over the dealt table first).
    SetTableNote(QString());
}

void CardTable::TableCleared() {
    ClearTable();
    // A new deal begins, maybe of another game: its piles are spaced before any card is placed.
    emit GameLayoutChanged();
}

void CardTable::EndHeldDrag() {
    // The drop itself ends the drag before it moves anything, so a drag still on here means the
    // change came from elsewhere.
    if (m_engine.DragActive()) {
        emit ChangedWhileHeld();
    }
}

void CardTable::CardTurned(int picId, bool faceDown) {
    EndHeldDrag();
    Notice notice;
    notice.kind = Notice::Kind::Turn;
    notice.picId = picId;
    notice.faceDown = faceDown;
    Enqueue(std::move(notice));
}

void CardTable::MarkerShown(int cell, int pile, int picture) {
    EndHeldDrag();
    Notice notice;
    notice.kind = Notice::Kind::Marker;
    notice.cell = cell;
    notice.pile = pile;
    notice.picture = picture;
    notice.at = QPointF(m_games.GetCordX(cell, pile, 0), m_games.GetCordY(cell, pile, 0));
    Enqueue(std::move(notice));
}

void CardTable::CardPlaced(const CardMotion& motion) {
    if (!Card(motion.picId)) {
        return;
    }
    EndHeldDrag();
    // The cards that lie on a moved card arrive as jumps right after it; they travel with it.
    if (motion.speed <= 0) {
        const auto rides = [&motion](const CardMotion& lead, int riders) {
            return lead.speed > 0 && lead.cell == motion.cell && lead.pile == motion.pile &&
                   motion.pos == lead.pos + riders + 1;
        };
        if (!m_pending.empty()) {
            Notice& last = m_pending.back();
            if (last.kind == Notice::Kind::Place &&
                rides(last.motion, static_cast<int>(last.riders.size()))) {
                last.riders.push_back(motion);
                return;
            }
        } else if (m_current && m_current->frame == 0 && rides(m_current->lead, m_current->riders)) {
            ++m_current->riders;
            m_current->slides.push_back(StartSlide(motion));
            return;
        }
    }
    Notice notice;
    notice.kind = Notice::Kind::Place;
    notice.motion = motion;
    Enqueue(std::move(notice));
}

// --- Playing the announcements -----------------------------------------------------------------

void CardTable::Enqueue(Notice notice) {
    if (Animating()) {
        m_pending.push_back(std::move(notice));
        return;
    }
    if (notice.kind == Notice::Kind::Place && notice.motion.speed > 0) {
        StartGroup(notice);
        m_frames.start();
        return;
    }
    Apply(notice);
}

void CardTable::ApplyPlace(const CardMotion& motion) {
    KavCard* card = Card(motion.picId);
    if (!card) {
        return;
    }
    BringToFront(card);
    if (!motion.faceDown) {
        EnsureFace(card);
    }
    card->SetFaceMode(motion.faceDown ? 1 : 0);
    card->SetLoc(motion.cell, motion.pile, motion.pos);
    card->setPos(motion.x, motion.y);
    card->show();
}

void CardTable::Apply(const Notice& notice) {
    switch (notice.kind) {
    case Notice::Kind::Place:
        ApplyPlace(notice.motion);
        for (const CardMotion& rider : notice.riders) {
            ApplyPlace(rider);
        }
        break;
    case Notice::Kind::Turn:
        if (KavCard* card = Card(notice.picId)) {
            if (!notice.faceDown) {
                EnsureFace(card);
            }
            card->SetFaceMode(notice.faceDown ? 1 : 0);
        }
        break;
    case Notice::Kind::Marker:
        if (KavEmpty* marker = Marker(notice.cell, notice.pile)) {
            marker->Pic(m_pictures.SlotPicture(notice.picture, m_cardSize, m_dpr));
            m_markerPictures.insert(marker, notice.picture);
            marker->setPos(notice.at);
            marker->show();
        }
        break;
    }
}

CardTable::Slide CardTable::StartSlide(const CardMotion& motion) {
    KavCard* card = Card(motion.picId);
    BringToFront(card);
    if (!motion.faceDown) {
        EnsureFace(card);
    }
    card->SetFaceMode(motion.faceDown ? 1 : 0);
    card->SetLoc(motion.cell, motion.pile, motion.pos);
    card->show();
    return Slide{card, card->pos(), QPointF(motion.x, motion.y)};
}

void CardTable::StartGroup(const Notice& notice) {
    Group group;
    group.lead = notice.motion;
    group.frames = std::max(1, notice.motion.speed);
    group.slides.push_back(StartSlide(notice.motion));
    for (const CardMotion& rider : notice.riders) {
        group.slides.push_back(StartSlide(rider));
    }
    group.riders = static_cast<int>(notice.riders.size());
    m_current = std::move(group);
}

void CardTable::LandCurrent() {
    if (!m_current) {
        return;
    }
    for (const Slide& slide : m_current->slides) {
        slide.card->setPos(slide.to);
    }
    m_current.reset();
}

void CardTable::RunInstantNotices() {
    while (!m_current && !m_pending.empty()) {
        Notice notice = std::move(m_pending.front());
        m_pending.pop_front();
        if (notice.kind == Notice::Kind::Place && notice.motion.speed > 0) {
            StartGroup(notice);
        } else {
            Apply(notice);
        }
    }
}

void CardTable::FinishIfIdle() {
    if (!Animating()) {
        m_frames.stop();
        SettlePiles();
        emit Idle();
    }
}

void CardTable::StepFrame() {
    if (m_current) {
        Group& group = *m_current;
        ++group.frame;
        if (group.frame >= group.frames) {
            LandCurrent();
        } else {
            const double t = static_cast<double>(group.frame) / group.frames;
            for (const Slide& slide : group.slides) {
                slide.card->setPos(slide.from + (slide.to - slide.from) * t);
            }
        }
    }
    RunInstantNotices();
    FinishIfIdle();
}

void CardTable::CompleteAnimations() {
    if (!Animating()) {
        return;
    }
    LandCurrent();
    while (!m_pending.empty()) {
        Notice notice = std::move(m_pending.front());
        m_pending.pop_front();
        Apply(notice);
    }
    FinishIfIdle();
}
