#pragma once

#include <QGraphicsView>

class CardTable;

// The table area (`PicMain`), without scroll bars. Fixed, it shows the table at 15 twips to a
// pixel, its top-left corner where the layout puts it, and whatever lies beyond the table's edges
// is simply cut. Fitted, it shows the part of the table the game uses as large as the area allows
// and fits it again whenever the area's size or the game changes.
class TableView : public QGraphicsView {
    Q_OBJECT
public:
    explicit TableView(CardTable* table, QWidget* parent = nullptr);

    // Puts the table's left edge `left` twips from the area's left edge (negative: cut), its top
    // at the area's top, for an area of the given size in twips; the view is fixed from then on.
    void PlaceTable(double left, int areaWidth, int areaHeight);
    double TableLeft() const { return m_left; }

    // Fits the game to the area now and at every later change of size or game.
    void FitTable();
    bool Fitted() const { return m_fitted; }
    // Device-independent pixels per twip.
    double Scale() const { return transform().m11(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Fits the game to the area; unless forced, only when the area's size changed since.
    void Refit(bool force);

    CardTable* m_table;
    double m_left = 0;
    bool m_fitted = false;
    QSize m_fittedTo;
};
