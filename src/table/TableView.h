#pragma once

#include <QGraphicsView>

class CardTable;

// The table area (`PicMain`): shows the table at 15 twips to a pixel, its top-left corner where
// the layout puts it, without scroll bars; whatever lies beyond the table's edges is simply cut.
class TableView : public QGraphicsView {
    Q_OBJECT
public:
    explicit TableView(CardTable* table, QWidget* parent = nullptr);

    // Puts the table's left edge `left` twips from the area's left edge (negative: cut), its top
    // at the area's top, for an area of the given size in twips.
    void PlaceTable(double left, int areaWidth, int areaHeight);
    double TableLeft() const { return m_left; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CardTable* m_table;
    double m_left = 0;
};
