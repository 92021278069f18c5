/*
 * Draws a small picture of a game's opening deal without a table on screen. DealLayout deals on an
 * engine of its own, with a DealRecorder as the view that notes where cards and markers end up;
 * DrawDealPreview scales that layout down and paints it. EnginePreviewSource offers the same
 * layouts by game id.
 */
#include "table/GamePreviews.h"

#include "engine/Engine.h"
#include "platform/Random.h"
#include "rules/Catalogue.h"
#include "rules/GameTable.h"
#include "rules/Games.h"
#include "table/KavCard.h"
#include "table/TableLayout.h"
#include "table/outside/DialogArt.h"

#include <QHash>
#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <vector>

namespace {

// Keeps the last place of every card and marker, in the order the cards were last laid down.
class DealRecorder : public EngineView {
public:
    explicit DealRecorder(const cGames& games) : m_games(games) {}

    void CardIdentity(int picId, int facePicture) override { m_faces.insert(picId, facePicture); }
    void CardTurned(int picId, bool faceDown) override { m_down.insert(picId, faceDown); }
    // A card placed again moves to the end of the order and keeps only its latest position, so
    // painting in this order puts later cards on top. The motion's speed is ignored: only the end
    // place counts.
    void CardPlaced(const CardMotion& motion) override {
        m_order.erase(std::remove(m_order.begin(), m_order.end(), motion.picId), m_order.end());
        m_order.push_back(motion.picId);
        m_at.insert(motion.picId, QPoint(motion.x, motion.y));
        m_down.insert(motion.picId, motion.faceDown);
    }
    void MarkerShown(int cell, int pile, int picture) override {
        m_places.append(
            PreviewPlace{m_games.GetCordX(cell, pile, 0), m_games.GetCordY(cell, pile, 0), picture});
    }

    PreviewLayout Layout() const {
        PreviewLayout layout;
        layout.places = m_places;
        for (const int picId : m_order) {
            const QPoint at = m_at.value(picId);
            layout.cards.append(PreviewCard{at.x(), at.y(), Face(picId), m_down.value(picId, true)});
        }
        return layout;
    }

private:
    // A card whose identity was never announced gets face 1.
    int Face(int picId) const { return m_faces.value(picId, 1); }

    const cGames& m_games;
    QHash<int, int> m_faces;
    QHash<int, QPoint> m_at;
    QHash<int, bool> m_down;
    std::vector<int> m_order;
    QVector<PreviewPlace> m_places;
};

} // namespace

// Gives nullopt for an empty name or one whose definition does not load.
std::optional<PreviewLayout> DealLayout(const QString& game, double number) {
    cGames games;
    if (game.isEmpty() || !LoadGameDefinition(games, game)) {
        return std::nullopt;
    }
    RandomGenerator random;
    cEngine engine(games, random);
    DealRecorder recorder(games);
    engine.SetView(&recorder);
    engine.DealGame(number);
    // The recorder, declared last, is destroyed before the engine, so the engine lets go of it
    // first.
    engine.SetView(nullptr);
    return recorder.Layout();
}

// The returned function holds `data` by reference, so `data` must outlive it.
PreviewSource EnginePreviewSource(const cData& data) {
    return [&data](int gameId) -> std::optional<PreviewLayout> {
        return DealLayout(data.GetGName(gameId), 1);
    };
}

QPixmap DrawDealPreview(const PictureLibrary& pictures, const QString& game, double number, QSize size,
                        qreal dpr, int deck) {
    if (size.isEmpty() || dpr <= 0) {
        return {};
    }
    // Rounded up to whole device pixels: 101 wide at a ratio of 1.5 gives 152. Painting below
    // still uses device-independent units.
    QPixmap picture(QSize(qCeil(size.width() * dpr), qCeil(size.height() * dpr)));
    picture.setDevicePixelRatio(dpr);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    const std::optional<PreviewLayout> layout = DealLayout(game, number);
    if (!layout) {
        const QPixmap none = pictures.NoPreview();
        painter.drawPixmap(area, none, QRectF(none.rect()));
        return picture;
    }
    DialogArt::DrawPreviewTable(painter, area);
    // The smaller ratio keeps the whole table in view. For an area of 258 x 200, 258/15480 (1/60)
    // is below 200/11205, so a card at x 1500 lands at 25 and the space left over stays at the
    // bottom.
    const double scale =
        std::min(area.width() / TableGeometry::TableWidth, area.height() / TableGeometry::TableHeight);
    const QSizeF card(KavCard::Width * scale, KavCard::Height * scale);
    const QSize cardPixels(qCeil(card.width()), qCeil(card.height()));
    const auto draw = [&](int x, int y, const QPixmap& face) {
        painter.drawPixmap(QRectF(QPointF(x * scale, y * scale), card), face, QRectF(face.rect()));
    };
    // Markers go first so that cards cover them.
    for (const PreviewPlace& place : layout->places) {
        draw(place.x, place.y, pictures.SlotPicture(place.slot, cardPixels, dpr));
    }
    for (const PreviewCard& c : layout->cards) {
        draw(c.x, c.y,
             c.faceDown ? pictures.DeckBack(deck, cardPixels, dpr)
                        : pictures.CardFace(c.face, cardPixels, dpr));
    }
    return picture;
}
