#pragma once

#include <QGraphicsObject>
#include <QPixmap>

// The marker of a place where a pile may be empty: a tableau pile, a foundation, a reserve cell,
// the waste or the stock. It shows one picture and reports clicks. Coordinates are table twips.
class KavEmpty : public QGraphicsObject {
    Q_OBJECT
public:
    explicit KavEmpty(QGraphicsItem* parent = nullptr);

    // A null picture is ignored and the old one kept.
    void Pic(const QPixmap& mPic);
    QPixmap Picture() const { return m_picture; }
    int RedrawCount() const { return m_redraws; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    // A press and release of any button over the marker.
    void Click();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QPixmap m_picture;
    int m_redraws = 0;
};
