#include "table/TableView.h"

#include "table/CardTable.h"
#include "table/TableLayout.h"

#include <QScrollBar>
#include <algorithm>
#include <cmath>

TableView::TableView(CardTable* table, QWidget* parent) : QGraphicsView(table, parent), m_table(table) {
    setObjectName(QStringLiteral("PicMain"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    // The background is costly (textures, gradients) and changes seldom; cards are pixmap blits.
    setCacheMode(QGraphicsView::CacheBackground);
    setOptimizationFlag(QGraphicsView::DontSavePainterState, true);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setFocusPolicy(Qt::NoFocus);
    const double scale = 1.0 / TableGeometry::TwipsPerPixel;
    setTransform(QTransform::fromScale(scale, scale));
}

void TableView::PlaceTable(double left, int areaWidth, int areaHeight) {
    m_left = left;
    // The visible part of the scene starts `left` twips before the table; the view shows it from
    // its top-left corner, so the table lands exactly there, on a whole pixel so that every card
    // and tile stays crisp.
    const double snapped = std::round(left / TableGeometry::TwipsPerPixel) * TableGeometry::TwipsPerPixel;
    const QRectF visible(-snapped, 0, std::max(areaWidth, TableGeometry::TwipsPerPixel),
                         std::max(areaHeight, TableGeometry::TwipsPerPixel));
    setSceneRect(visible);
    const double scale = 1.0 / TableGeometry::TwipsPerPixel;
    setTransform(QTransform::fromScale(scale, scale));
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    resetCachedContent();
}

void TableView::paintEvent(QPaintEvent* event) {
    // A window moved to a screen of another pixel density gets pictures made for that screen.
    m_table->SetDevicePixelRatio(viewport()->devicePixelRatioF());
    QGraphicsView::paintEvent(event);
}
