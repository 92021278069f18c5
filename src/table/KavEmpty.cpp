/*
 * Draws a place's marker picture at card size and reports a click when the last mouse button comes
 * up over it.
 */
#include "table/KavEmpty.h"

#include "table/KavCard.h"

#include <QGraphicsSceneMouseEvent>

KavEmpty::KavEmpty(QGraphicsItem* parent) : QGraphicsObject(parent) {
    setAcceptedMouseButtons(Qt::AllButtons);
    setVisible(false);
}

void KavEmpty::Pic(const QPixmap& mPic) {
    if (mPic.isNull()) {
        return;
    }
    m_picture = mPic;
    ++m_redraws;
    update();
}

QRectF KavEmpty::boundingRect() const {
    // The 30 twips on each side keep a picture snapped to whole device pixels inside the repainted
    // area.
    return QRectF(-30, -30, KavCard::Width + 60, KavCard::Height + 60);
}

QPainterPath KavEmpty::shape() const {
    QPainterPath path;
    path.addRect(0, 0, KavCard::Width, KavCard::Height);
    return path;
}

void KavEmpty::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/, QWidget* /*widget*/) {
    // The invalid colour leaves the place undrawn while it has no picture.
    PaintCardPicture(painter, m_picture, QColor());
}

void KavEmpty::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // An ignored press would send the release elsewhere, and no Click would follow.
    event->accept();
}

void KavEmpty::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (event->buttons() == Qt::NoButton && shape().contains(event->pos())) {
        emit Click();
    }
}
