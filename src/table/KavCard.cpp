#include "table/KavCard.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

// A card rounded to whole pixels may reach a pixel beyond its twip rectangle; the margin keeps
// that pixel inside the area that is repainted when the card moves.
constexpr double kMargin = 30.0;

} // namespace

void PaintCardPicture(QPainter* painter, const QPixmap& picture, const QColor& blank) {
    const QTransform world = painter->worldTransform();
    const QPointF corner = world.map(QPointF(0, 0));
    const QPointF far = world.map(QPointF(KavCard::Width, KavCard::Height));
    const QSizeF size(far.x() - corner.x(), far.y() - corner.y());
    // On a whole device pixel, also where a point is one and a half pixels (a ratio of 1.5).
    const double ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const auto snap = [ratio](double v) {
        return std::round(v * ratio) / ratio;
    };
    painter->save();
    painter->setWorldTransform(QTransform::fromTranslate(snap(corner.x()), snap(corner.y())));
    if (!picture.isNull()) {
        const QSizeF own = picture.deviceIndependentSize();
        if (std::abs(own.width() - size.width()) * ratio < 1.0 &&
            std::abs(own.height() - size.height()) * ratio < 1.0) {
            painter->drawPixmap(0, 0, picture);
        } else {
            // A picture of another size only while the window is being resized: scaled until the
            // table draws it for the new size.
            painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter->drawPixmap(QRectF(QPointF(0, 0), size), picture, QRectF(picture.rect()));
        }
    } else if (blank.isValid()) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(Qt::NoPen);
        painter->setBrush(blank);
        const double radius = size.width() / 14.0;
        painter->drawRoundedRect(QRectF(QPointF(0, 0), size), radius, radius);
    }
    painter->restore();
}

KavCard::KavCard(int index, QGraphicsItem* parent) : QGraphicsObject(parent), m_index(index) {
    setAcceptedMouseButtons(Qt::AllButtons);
    setVisible(false);
}

void KavCard::SetValue(int16_t mSuit, int16_t mNum, int16_t mSuitPile) {
    m_suit = mSuit;
    m_num = mNum;
    m_suitpile = mSuitPile;
    Redraw();
}

void KavCard::SetLoc(int16_t cell, int16_t pile, int16_t pos) {
    m_cell = cell;
    m_pile = pile;
    m_pos = pos;
}

void KavCard::DeckPic(const QPixmap& mPic) {
    if (mPic.isNull()) {
        return;
    }
    m_back = mPic;
    Redraw();
}

void KavCard::MainPic(const QPixmap& mPic) {
    if (mPic.isNull()) {
        return;
    }
    m_face = mPic;
    Redraw();
}

void KavCard::SetFaceMode(int32_t value) {
    if (value == m_faceMode) {
        return;
    }
    m_faceMode = value;
    Redraw();
}

int16_t KavCard::Color() const {
    return (m_suit == 0 || m_suit == 2) ? 1 : 2;
}

void KavCard::Redraw() {
    ++m_redraws;
    update();
}

QRectF KavCard::boundingRect() const {
    return QRectF(-kMargin, -kMargin, Width + 2 * kMargin, Height + 2 * kMargin);
}

QPainterPath KavCard::shape() const {
    QPainterPath path;
    path.addRect(0, 0, Width, Height);
    return path;
}

void KavCard::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/, QWidget* /*widget*/) {
    // A side without a picture shows the card's own light grey.
    PaintCardPicture(painter, ShownPicture(), QColor(224, 224, 224));
}

void KavCard::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    event->accept();
    // Only the first button of a press starts anything; further buttons pressed during a drag
    // belong to that drag.
    if (event->buttons() != event->button()) {
        return;
    }
    emit MouseDown(m_index, event->pos().x(), event->pos().y());
}

void KavCard::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    // The scene gives the card that holds the mouse its event position as seen from where the
    // card lay at the press; the card has moved since, so the position is taken afresh.
    const QPointF at = mapFromScene(event->scenePos());
    emit MouseMove(m_index, at.x(), at.y());
}

void KavCard::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    // The drag ends when the last held button comes up.
    if (event->buttons() != Qt::NoButton) {
        return;
    }
    const QPointF at = mapFromScene(event->scenePos());
    emit MouseUp(m_index, at.x(), at.y());
}

void KavCard::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
    // A double click is a second press as far as play goes.
    mousePressEvent(event);
    emit DblClick(m_index);
}
