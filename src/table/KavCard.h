#pragma once

#include <QGraphicsObject>
#include <QPixmap>
#include <cstdint>

// One card on the table. It shows the back picture while the card lies face down and the face
// picture otherwise, and carries the card's identity and place as the table last showed them.
// It only displays: the play engine's card objects are the truth, and the table keeps these
// items in step with what the engine announces. Coordinates are table twips.
class KavCard : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr int Width = 1065;
    static constexpr int Height = 1440;

    explicit KavCard(int index, QGraphicsItem* parent = nullptr);

    // The card's place in the card-control array, its picture id.
    int Index() const { return m_index; }

    void SetValue(int16_t mSuit, int16_t mNum, int16_t mSuitPile);
    // Changes only the recorded place; what is shown stays.
    void SetLoc(int16_t cell, int16_t pile, int16_t pos);
    // A null picture is ignored and the old one kept.
    void DeckPic(const QPixmap& mPic);
    void MainPic(const QPixmap& mPic);
    // Lets the face go; the card gets a new one when it next shows its face.
    void ForgetFace() { m_face = QPixmap(); }

    int16_t Suit() const { return m_suit; }
    int16_t Num() const { return m_num; }
    int16_t Suitpile() const { return m_suitpile; }
    int16_t Cell() const { return m_cell; }
    int16_t Pile() const { return m_pile; }
    int16_t Pos() const { return m_pos; }
    // 1: face down; any other value shows the face.
    int32_t FaceMode() const { return m_faceMode; }
    // Writing the value it already has does nothing.
    void SetFaceMode(int32_t value);
    // 1 for suits 0 and 2, 2 for suits 1 and 3.
    int16_t Color() const;

    // The picture now shown (null when the shown side has none).
    QPixmap ShownPicture() const { return m_faceMode == 1 ? m_back : m_face; }
    QPixmap FacePicture() const { return m_face; }
    // How often the card has redrawn itself; lets a test see that nothing was redrawn.
    int RedrawCount() const { return m_redraws; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    // Pointer positions in the card's own twips, whichever button is used.
    void MouseDown(int index, double x, double y);
    void MouseMove(int index, double x, double y);
    void MouseUp(int index, double x, double y);
    void DblClick(int index);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void Redraw();

    int m_index;
    int16_t m_suit = 0;
    int16_t m_num = 0;
    int16_t m_suitpile = 0;
    int16_t m_cell = 0;
    int16_t m_pile = 0;
    int16_t m_pos = 0;
    int32_t m_faceMode = 1;
    QPixmap m_back;
    QPixmap m_face;
    int m_redraws = 0;
};

// Draws a picture made for the table's card size with its top-left corner on a whole device pixel,
// unscaled, so that cards stay crisp wherever the twip coordinates put them. A picture of another
// size (the window being resized) is scaled to the card until it is drawn anew.
void PaintCardPicture(QPainter* painter, const QPixmap& picture, const QColor& blank);
