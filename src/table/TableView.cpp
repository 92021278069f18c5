#include "table/TableView.h"

#include "table/CardTable.h"
#include "table/TableFit.h"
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
    // A click on the table takes the keyboard, so that a menu bar left holding it (a menu closed
    // with Escape) lets go, and a key is a shortcut again rather than a menu's letter.
    setFocusPolicy(Qt::ClickFocus);
    const double scale = 1.0 / TableGeometry::TwipsPerPixel;
    setTransform(QTransform::fromScale(scale, scale));
    connect(table, &CardTable::GameLayoutChanged, this, [this] {
        if (m_fitted) {
            Refit(true);
        }
    });
}

void TableView::PlaceTable(double left, int areaWidth, int areaHeight) {
    m_fitted = false;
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
    m_table->SetFixed();
}

void TableView::FitTable() {
    const bool was = m_fitted;
    m_fitted = true;
    Refit(!was);
}

void TableView::Refit(bool force) {
    const QSize area = viewport()->size();
    if (!force && area == m_fittedTo) {
        return;
    }
    m_fittedTo = area;
    const TableFit::Fit fit = TableFit::FitToView(TableFit::GameArea(m_table->Games()), QSizeF(area));
    // A scene rectangle half a pixel smaller than the area never needs scrolling, so the view
    // puts its top-left corner exactly at the area's: the shown part starts where the fit says.
    const double half = 0.5 / fit.scale;
    setSceneRect(fit.visible.adjusted(0, 0, -half, -half));
    setTransform(QTransform::fromScale(fit.scale, fit.scale));
    resetCachedContent();
    // A new game or the first fit draws its pictures at once; a resize may leave them for later.
    m_table->SetFit(fit.visible, fit.scale, force);
}

void TableView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    if (m_fitted) {
        Refit(false);
    }
}

void TableView::paintEvent(QPaintEvent* event) {
    // A window moved to a screen of another pixel density gets pictures made for that screen.
    m_table->SetDevicePixelRatio(viewport()->devicePixelRatioF());
    QGraphicsView::paintEvent(event);
}
