/*
 * Draws playing-card faces, backs and empty places as vector shapes. DrawFace, DrawBack and
 * DrawSlot save the painter, enter one fixed design space and restore at the end, so the helpers
 * they call use plain design coordinates and may change pen and brush freely. Suits run 0 to 3 as
 * spade, heart, club, diamond, and ranks 0 to 12 from ace to king, while decks count from 1.
 * Shapes are painted back to front, so the order of calls decides what covers what. Suit outlines,
 * pip places and the deck table are built once, on first use.
 */
#include "table/outside/CardArt.h"

#include "table/outside/ArtKit.h"

#include <QPainter>
#include <QRadialGradient>
#include <QtMath>
#include <array>
#include <cmath>
#include <vector>

namespace CardArt {

namespace {

constexpr QRgb Black = 0xff141414;
constexpr QRgb Red = 0xffc8102e;
constexpr QRgb Paper = 0xfffffdf7;
constexpr QRgb Edge = 0xff8c8c8c;
constexpr QRgb Gold = 0xffe2ad3b;
constexpr QRgb GoldDark = 0xff9c6b12;
constexpr QRgb Skin = 0xfff6d8b8;
constexpr QRgb Outline = 0xff2a1d14;
constexpr QRgb Blue = 0xff1f3f8f;
constexpr QRgb Coal = 0xff2b2b2b;

// The design space: ten units to a pixel of the natural card.
constexpr double W = DesignWidth;
constexpr double H = DesignHeight;
constexpr double Corner = 52.0;

// Maps the design space onto the target rectangle; the caller saves and restores the painter.
void EnterDesignSpace(QPainter& p, const QRectF& card) {
    // Points are scaled first and then moved. The axes scale separately, so a rectangle of other
    // proportions stretches the whole card instead of cropping it.
    p.translate(card.topLeft());
    p.scale(card.width() / W, card.height() / H);
    p.setRenderHint(QPainter::Antialiasing, true);
}

// The body of the card, with its one-pixel edge centred on the pixel grid at the natural size.
QPainterPath Body() {
    // With the 10-unit pen that DrawFace and DrawBack use, an inset of 5 puts the outer side of
    // the edge at exactly 0, so none of it falls outside the card rectangle.
    QPainterPath path;
    path.addRoundedRect(QRectF(5, 5, W - 10, H - 10), Corner, Corner);
    return path;
}

// SuitPath is centred on the origin and about one unit high, so size is roughly the pip's height
// in the current units. The turn is made about that centre, which keeps a pip in place when it is
// upside down.
void FillPip(QPainter& p, QPointF centre, double size, int suit, bool upsideDown) {
    p.save();
    p.translate(centre);
    if (upsideDown) {
        p.rotate(180);
    }
    p.scale(size, size);
    p.fillPath(SuitPath(suit), SuitColor(suit));
    p.restore();
}

// ---------------------------------------------------------------------------------------------
// Faces

// Pip places for ranks 2..10 on a 3-column grid, column 0..2 and row 0..1 (top to bottom).
struct Place {
    // Used as an array index after a cast, so it must be a whole 0, 1 or 2; row is a true fraction
    // of the height between the top and bottom pips.
    double col;
    double row;
};

// Indexed by the zero-based rank, so t[1] is the two and t[9] the ten; the ace and the courts have
// empty lists. The rank is not checked here, as DrawFace has already clamped it.
const std::vector<Place>& PipPlaces(int rank) {
    static const std::array<std::vector<Place>, 13> places = [] {
        std::array<std::vector<Place>, 13> t;
        const double third = 1.0 / 3.0;
        t[1] = {{1, 0}, {1, 1}};
        t[2] = {{1, 0}, {1, 0.5}, {1, 1}};
        t[3] = {{0, 0}, {2, 0}, {0, 1}, {2, 1}};
        t[4] = {{0, 0}, {2, 0}, {1, 0.5}, {0, 1}, {2, 1}};
        t[5] = {{0, 0}, {2, 0}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}};
        t[6] = {{0, 0}, {2, 0}, {1, 0.25}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}};
        t[7] = {{0, 0}, {2, 0}, {1, 0.25}, {0, 0.5}, {2, 0.5}, {1, 0.75}, {0, 1}, {2, 1}};
        t[8] = {{0, 0},         {2, 0},         {0, third}, {2, third}, {1, 0.5},
                {0, 2 * third}, {2, 2 * third}, {0, 1},     {2, 1}};
        t[9] = {{0, 0},         {2, 0},         {1, third / 2},     {0, third}, {2, third},
                {0, 2 * third}, {2, 2 * third}, {1, 1 - third / 2}, {0, 1},     {2, 1}};
        return t;
    }();
    return places[static_cast<size_t>(rank)];
}

void DrawIndex(QPainter& p, int suit, int rank) {
    const QColor ink = SuitColor(suit);
    // The box runs from x 18 to 122, so its middle, 70, is also the x of the small pip drawn below
    // the text. The outline is built once and filled at both ends.
    const QPainterPath text = ArtKit::FittedText(RankText(rank), QRectF(18, 38, 104, 124), true);
    for (int end = 0; end < 2; ++end) {
        p.save();
        // Moving the origin to the far corner and turning by 180 degrees sends (x, y) to (W - x, H
        // - y), so the same drawing calls serve the opposite corner.
        if (end == 1) {
            p.translate(W, H);
            p.rotate(180);
        }
        p.fillPath(text, ink);
        FillPip(p, QPointF(70, 226), 80, suit, false);
        p.restore();
    }
}

void DrawPips(QPainter& p, int suit, int rank) {
    // The nine and ten have four pips in a side column where lower ranks have at most three, so
    // their pips are smaller.
    const double size = rank >= 8 ? 118 : 132;
    const double top = 168;
    const double bottom = H - 168;
    const std::array<double, 3> columns{218, W / 2, W - 218};
    for (const Place& place : PipPlaces(rank)) {
        const QPointF centre(columns[static_cast<size_t>(place.col)], top + (bottom - top) * place.row);
        // Pips below the middle are turned round; one at row 0.5, such as the centre of the five,
        // stays upright.
        FillPip(p, centre, size, suit, place.row > 0.5);
    }
}

void DrawAce(QPainter& p, int suit) {
    const QPointF centre(W / 2, H / 2);
    if (suit == 0) {
        // The ace of spades carries the maker's flourish: a large pip in a fine engraved ring.
        p.save();
        QPen ring(SuitColor(suit), 5);
        p.setPen(ring);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centre, 205, 205);
        ring.setWidthF(2.5);
        p.setPen(ring);
        p.drawEllipse(centre, 190, 190);
        for (int i = 0; i < 48; ++i) {
            const double a = i * M_PI / 24.0;
            p.drawLine(centre + QPointF(std::cos(a) * 190, std::sin(a) * 190),
                       centre + QPointF(std::cos(a) * 205, std::sin(a) * 205));
        }
        p.restore();
        FillPip(p, centre, 300, suit, false);
        return;
    }
    FillPip(p, centre, 250, suit, false);
}

// Court cards: a double-ended figure in a frame, drawn in the upper half and turned for the lower.
struct CourtPalette {
    QColor primary;
    QColor secondary;
    QColor hair;
};

// The suit picks the robe colours and the rank the hair. The six-digit colours carry no alpha;
// QColor ignores the alpha of such a number and makes the colour opaque.
CourtPalette PaletteFor(int suit, int rank) {
    CourtPalette c;
    switch (suit) {
    case 0:
        c = {QColor(Blue), QColor(Red), {}};
        break;
    case 1:
        c = {QColor(Red), QColor(Blue), {}};
        break;
    case 2:
        c = {QColor(Coal), QColor(Red), {}};
        break;
    default:
        c = {QColor(Red), QColor(Coal), {}};
        break;
    }
    c.hair = rank == 12 ? QColor(0xe9e6df) : rank == 11 ? QColor(Gold) : QColor(0x6b3e1f);
    return c;
}

// The line is centred on the path, so half its width lies outside the shape. The pen and brush
// stay set afterwards, so code that draws directly must choose its own first.
void Stroke(QPainter& p, const QPainterPath& path, const QColor& fill, double width = 4.0) {
    p.setPen(QPen(QColor(Outline), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(path);
}

// Works in the 450-unit figure sheet that DrawCourt sets up. DrawCourt calls it before DrawTorso,
// so the robe covers whatever part of the object lies behind it.
void DrawHeldObject(QPainter& p, int rank, const CourtPalette& c) {
    if (rank == 12) {
        // A sword upright behind the right shoulder.
        QPainterPath blade;
        blade.moveTo(368, 300);
        blade.lineTo(368, 58);
        blade.lineTo(378, 34);
        blade.lineTo(388, 58);
        blade.lineTo(388, 300);
        blade.closeSubpath();
        Stroke(p, blade, QColor(0xdfe3ea));
        p.setPen(QPen(QColor(0x9aa3b0), 3));
        p.drawLine(QPointF(378, 62), QPointF(378, 280));
        QPainterPath guard;
        guard.addRoundedRect(QRectF(340, 282, 76, 16), 8, 8);
        Stroke(p, guard, QColor(Gold));
        QPainterPath grip;
        grip.addRect(QRectF(370, 298, 16, 40));
        Stroke(p, grip, c.secondary);
    } else if (rank == 11) {
        // A flower held up at the left.
        QPainterPath stem;
        stem.moveTo(96, 330);
        stem.cubicTo(90, 270, 70, 230, 78, 170);
        p.setPen(QPen(QColor(0x2f6b2a), 7, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(stem);
        QPainterPath leaf;
        leaf.moveTo(84, 250);
        leaf.quadTo(40, 235, 36, 200);
        leaf.quadTo(72, 212, 84, 250);
        Stroke(p, leaf, QColor(0x4c8c3a), 3);
        // The petal centres lie 22 apart and each petal has radius 17, so neighbours overlap into
        // a closed ring. The heart of radius 13 then covers the gap left in the middle, which is
        // about 6 in radius.
        for (int i = 0; i < 6; ++i) {
            const double a = i * M_PI / 3.0;
            QPainterPath petal;
            petal.addEllipse(QPointF(78 + std::cos(a) * 22, 160 + std::sin(a) * 22), 17, 17);
            Stroke(p, petal, c.secondary, 3);
        }
        QPainterPath heart;
        heart.addEllipse(QPointF(78, 160), 13, 13);
        Stroke(p, heart, QColor(Gold), 3);
    } else {
        // A halberd at the left.
        QPainterPath staff;
        staff.addRect(QRectF(70, 40, 16, 300));
        Stroke(p, staff, QColor(0x8a5a2b), 3);
        QPainterPath head;
        head.moveTo(86, 62);
        head.quadTo(140, 60, 148, 98);
        head.quadTo(120, 92, 86, 112);
        head.closeSubpath();
        head.moveTo(70, 70);
        head.lineTo(40, 86);
        head.lineTo(70, 96);
        head.closeSubpath();
        head.moveTo(70, 42);
        head.lineTo(78, 8);
        head.lineTo(86, 42);
        head.closeSubpath();
        Stroke(p, head, QColor(0xd7dbe2), 3);
    }
}

// Paints from the robe outwards: shoulders, band, jewels, braid and collar lie on top of what came
// before. The hem ends at y 362, the line on which the two halves of the card meet, so a shape
// that went lower would run into the other half.
void DrawTorso(QPainter& p, int rank, const CourtPalette& c) {
    QPainterPath robe;
    robe.moveTo(62, 362);
    robe.lineTo(92, 262);
    robe.quadTo(104, 232, 142, 226);
    robe.lineTo(308, 226);
    robe.quadTo(346, 232, 358, 262);
    robe.lineTo(388, 362);
    robe.closeSubpath();
    Stroke(p, robe, c.primary);

    // Shoulder pieces and the folds of the sleeves.
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? 118 : 332;
        QPainterPath shoulder;
        shoulder.addEllipse(QPointF(x, 262), 34, 26);
        Stroke(p, shoulder, c.secondary, 3);
        QPainterPath trim;
        trim.addEllipse(QPointF(x, 262), 16, 11);
        Stroke(p, trim, QColor(Gold), 2.5);
    }

    // The central band of the robe with its row of jewels.
    QPainterPath band;
    band.moveTo(196, 226);
    band.lineTo(254, 226);
    band.lineTo(268, 362);
    band.lineTo(182, 362);
    band.closeSubpath();
    Stroke(p, band, QColor(Gold), 3);
    for (int i = 0; i < 3; ++i) {
        const double y = 270 + i * 36;
        QPainterPath jewel;
        jewel.moveTo(225, y - 13);
        jewel.lineTo(237, y);
        jewel.lineTo(225, y + 13);
        jewel.lineTo(213, y);
        jewel.closeSubpath();
        Stroke(p, jewel, c.secondary, 2.5);
    }
    // Braid along the hem of the robe.
    p.setPen(QPen(QColor(Gold), 6));
    // The braid stops at 182 and starts again at 268, so the gold band, which spans about x 188 to
    // 262 at this height, stays uncovered.
    p.drawLine(QPointF(84, 300), QPointF(182, 300));
    p.drawLine(QPointF(268, 300), QPointF(366, 300));
    p.setPen(QPen(QColor(Outline), 2));
    p.drawLine(QPointF(84, 296), QPointF(182, 296));
    p.drawLine(QPointF(84, 304), QPointF(182, 304));
    p.drawLine(QPointF(268, 296), QPointF(366, 296));
    p.drawLine(QPointF(268, 304), QPointF(366, 304));

    // The collar: ermine for the king and queen, a plain ruff for the jack.
    QPainterPath collar;
    collar.moveTo(136, 224);
    collar.quadTo(225, 300, 314, 224);
    collar.quadTo(225, 252, 136, 224);
    collar.closeSubpath();
    if (rank == 10) {
        Stroke(p, collar, c.secondary, 3);
    } else {
        Stroke(p, collar, QColor(0xfbfaf5), 3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(Outline));
        for (const QPointF& dot : {QPointF(168, 240), QPointF(200, 256), QPointF(250, 256), QPointF(282, 240),
                                   QPointF(225, 262)}) {
            p.drawEllipse(dot, 4.5, 6.5);
        }
    }
}

// Hair, neck, face and features go on in that order. The torso is already there, so the queen's
// hair, which reaches down to y 236, falls over the top of the robe at 226.
void DrawHead(QPainter& p, int rank, const CourtPalette& c) {
    // Hair behind the head.
    QPainterPath hair;
    if (rank == 11) {
        hair.moveTo(170, 110);
        hair.cubicTo(150, 170, 150, 220, 140, 236);
        hair.lineTo(310, 236);
        hair.cubicTo(300, 220, 300, 170, 280, 110);
        hair.closeSubpath();
    } else {
        hair.addRoundedRect(QRectF(172, 96, 106, 112), 40, 40);
    }
    Stroke(p, hair, c.hair, 3);

    QPainterPath neck;
    neck.addRect(QRectF(208, 186, 34, 44));
    Stroke(p, neck, QColor(Skin), 3);

    QPainterPath face;
    face.addEllipse(QPointF(225, 140), 43, 54);
    Stroke(p, face, QColor(Skin), 4);

    // Features.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(Outline));
    p.drawEllipse(QPointF(209, 134), 5, 4);
    p.drawEllipse(QPointF(241, 134), 5, 4);
    p.setPen(QPen(QColor(Outline), 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(199, 122), QPointF(217, 120));
    p.drawLine(QPointF(233, 120), QPointF(251, 122));
    QPainterPath nose;
    nose.moveTo(226, 138);
    nose.lineTo(220, 160);
    nose.lineTo(229, 161);
    p.drawPath(nose);
    // The king gets no mouth line, as his moustache is painted there later. Angles are in
    // sixteenths of a degree, anticlockwise from the right: the arc goes from 200 through 270, the
    // bottom, to 340, which bends the mouth into a smile.
    if (rank != 12) {
        p.setPen(QPen(QColor(0xb0283a), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(213, 166, 24, 12), 200 * 16, 140 * 16);
    }

    if (rank == 12) {
        // The king's beard and moustache.
        QPainterPath beard;
        beard.moveTo(184, 150);
        beard.cubicTo(186, 212, 206, 236, 225, 244);
        beard.cubicTo(244, 236, 264, 212, 266, 150);
        beard.cubicTo(254, 176, 240, 180, 225, 178);
        beard.cubicTo(210, 180, 196, 176, 184, 150);
        beard.closeSubpath();
        Stroke(p, beard, c.hair, 3);
        QPainterPath moustache;
        moustache.moveTo(225, 166);
        moustache.cubicTo(212, 160, 200, 166, 194, 178);
        moustache.cubicTo(206, 172, 216, 174, 225, 172);
        moustache.cubicTo(234, 174, 244, 172, 256, 178);
        moustache.cubicTo(250, 166, 238, 160, 225, 166);
        Stroke(p, moustache, c.hair, 2.5);
    } else if (rank == 10) {
        // The jack's short curls at his cheeks.
        for (int side = 0; side < 2; ++side) {
            const double x = side == 0 ? 186 : 264;
            QPainterPath curl;
            curl.addEllipse(QPointF(x, 176), 13, 17);
            Stroke(p, curl, c.hair, 3);
        }
    }
}

void DrawHeadwear(QPainter& p, int rank, const CourtPalette& c) {
    if (rank == 12) {
        QPainterPath cap;
        // The cloth cap is painted before the crown, so it shows above the dips between the
        // points: near x 198 the cap's top is at about y 50 and the crown dips to 62.
        cap.addEllipse(QPointF(225, 74), 44, 30);
        Stroke(p, cap, c.secondary, 3);
        QPainterPath crown;
        crown.moveTo(174, 98);
        crown.lineTo(170, 34);
        crown.lineTo(198, 62);
        crown.lineTo(225, 18);
        crown.lineTo(252, 62);
        crown.lineTo(280, 34);
        crown.lineTo(276, 98);
        crown.closeSubpath();
        Stroke(p, crown, QColor(Gold), 4);
        QPainterPath rim;
        rim.addRoundedRect(QRectF(170, 80, 110, 20), 6, 6);
        Stroke(p, rim, QColor(Gold), 3);
        p.setPen(QPen(QColor(Outline), 2));
        for (const QPointF& tip : {QPointF(170, 34), QPointF(225, 18), QPointF(280, 34)}) {
            p.setBrush(QColor(0xfbfaf5));
            p.drawEllipse(tip, 8, 8);
        }
        // The middle jewel takes a colour unlike the cap: spades and clubs have a red cap and get
        // blue, while hearts with a blue cap and diamonds with a dark one get red.
        p.setBrush(c.secondary == QColor(Red) ? QColor(Blue) : QColor(Red));
        p.drawEllipse(QPointF(225, 90), 8, 7);
        p.setBrush(QColor(0x2e8b57));
        p.drawEllipse(QPointF(193, 90), 6, 5);
        p.drawEllipse(QPointF(257, 90), 6, 5);
    } else if (rank == 11) {
        QPainterPath tiara;
        tiara.moveTo(180, 100);
        tiara.lineTo(182, 70);
        tiara.lineTo(202, 84);
        tiara.lineTo(225, 52);
        tiara.lineTo(248, 84);
        tiara.lineTo(268, 70);
        tiara.lineTo(270, 100);
        tiara.quadTo(225, 88, 180, 100);
        tiara.closeSubpath();
        Stroke(p, tiara, QColor(Gold), 3.5);
        p.setPen(QPen(QColor(Outline), 2));
        p.setBrush(QColor(0xfbfaf5));
        for (const QPointF& pearl : {QPointF(182, 68), QPointF(225, 50), QPointF(268, 68)}) {
            p.drawEllipse(pearl, 7, 7);
        }
        p.setBrush(c.secondary);
        p.drawEllipse(QPointF(225, 84), 7, 7);
    } else {
        // The feather goes on before the cap and brim so that they hide its foot.
        QPainterPath feather;
        feather.moveTo(258, 70);
        feather.cubicTo(290, 30, 330, 20, 352, 30);
        feather.cubicTo(328, 40, 300, 60, 272, 84);
        feather.closeSubpath();
        Stroke(p, feather, QColor(0xfbfaf5), 3);
        QPainterPath cap;
        cap.moveTo(166, 104);
        cap.cubicTo(160, 60, 200, 44, 232, 46);
        cap.cubicTo(268, 48, 292, 70, 286, 104);
        cap.closeSubpath();
        Stroke(p, cap, c.secondary, 3.5);
        QPainterPath brim;
        brim.addRoundedRect(QRectF(164, 92, 124, 18), 8, 8);
        Stroke(p, brim, QColor(Gold), 3);
    }
}

// Paints one half of the court twice, the second time turned about the card's centre. Each end
// goes through held object, torso, head and headwear, which is the covering order. The divider and
// frame come after the clip is gone, so they lie over the edges of the figures.
void DrawCourt(QPainter& p, int suit, int rank) {
    const QRectF frame(138, 118, W - 276, H - 236);
    // The figure is drawn on a 450-unit wide sheet whose point (225, 362) sits on the divider.
    const double figureScale = frame.width() / 450.0;
    const CourtPalette c = PaletteFor(suit, rank);

    p.save();
    // The frame's 5-unit pen reaches 2.5 inwards, so a clip 3 units inside stops the figures just
    // short of the frame line.
    p.setClipRect(frame.adjusted(3, 3, -3, -3));
    p.fillRect(frame, QColor(0xfff7e6));
    for (int end = 0; end < 2; ++end) {
        p.save();
        if (end == 1) {
            p.translate(W, H);
            p.rotate(180);
        }
        p.translate(W / 2, H / 2);
        p.scale(figureScale, figureScale);
        // Read upwards from here: the sheet point (225, 362) moves to the origin, is scaled there
        // and lands on the card's centre. The turned pass has the same centre, so the two hems
        // meet on the divider.
        p.translate(-225, -362);
        DrawHeldObject(p, rank, c);
        DrawTorso(p, rank, c);
        DrawHead(p, rank, c);
        DrawHeadwear(p, rank, c);
        FillPip(p, QPointF(36, 40), 52, suit, false);
        p.restore();
    }
    p.restore();

    // The dividing line between the two ends and the frame itself.
    p.setPen(QPen(QColor(GoldDark), 6));
    p.drawLine(QPointF(frame.left(), H / 2), QPointF(frame.right(), H / 2));
    p.setPen(QPen(SuitColor(suit), 5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(frame);
}

// ---------------------------------------------------------------------------------------------
// Backs

enum Pattern { Lattice, Rosette, Argyle, Waves, Stars, Rings };

// The position is the deck's number: entry 0 is deck 1, so a new row belongs at the end if
// existing numbers are to keep their picture. A new pattern also needs a case in DrawBack, where
// the default draws rings.
const std::array<DeckStyle, 12>& DeckTable() {
    static const std::array<DeckStyle, 12> decks{{
        {"Classic", Lattice, 0xff9b1c24, 0xfff3d7c6, 0xfff4e3bd},
        {"Classic", Lattice, 0xff1b3c78, 0xffd4e0f7, 0xffe9d9a8},
        {"Classic", Lattice, 0xff1d5a3a, 0xffd3ecd9, 0xffeed9a0},
        {"Rosette", Rosette, 0xff8e1a2a, 0xfff6d6d6, 0xfff1d9a2},
        {"Rosette", Rosette, 0xff1f5b45, 0xffd2efe2, 0xffefdca6},
        {"Rosette", Rosette, 0xff4c2a74, 0xffe4d6f4, 0xffeedcaa},
        {"Rosette", Rosette, 0xff173f86, 0xffd6e4fb, 0xffeed9a0},
        {"Modern", Argyle, 0xff6d1f2a, 0xffc9983e, 0xfff0d9a6},
        {"Modern", Waves, 0xff0f5e66, 0xffbfe7e6, 0xffe8f4f2},
        {"Modern", Stars, 0xff14204a, 0xffe7c25a, 0xffe7c25a},
        {"Modern", Rings, 0xffb5561c, 0xfffbe2c8, 0xfffff1dc},
        {"Modern", Argyle, 0xff2c3e57, 0xff8fb3d9, 0xffd9e6f5},
    }};
    return decks;
}

void PatternLattice(QPainter& p, const QRectF& r, const DeckStyle& s) {
    QColor ink(s.ink);
    ink.setAlpha(150);
    p.setPen(QPen(ink, 5));
    const double step = 56;
    // Each line moves as far sideways as the field is high, so the first one starts a full height
    // to the left to fill the left side too. Whatever overruns the field is cut by DrawBack's
    // clip.
    for (double d = -r.height(); d < r.width() + r.height(); d += step) {
        p.drawLine(QPointF(r.left() + d, r.top()), QPointF(r.left() + d + r.height(), r.bottom()));
        p.drawLine(QPointF(r.left() + d, r.bottom()), QPointF(r.left() + d + r.height(), r.top()));
    }
    // A dot in the middle of every diamond of the lattice.
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    for (double y = r.top(); y < r.bottom() + step; y += step / 2) {
        const int row = static_cast<int>((y - r.top()) / (step / 2));
        for (double x = r.left() + (row % 2 == 0 ? step / 2 : 0); x < r.right() + step; x += step) {
            p.drawEllipse(QPointF(x, y), 6, 6);
        }
    }
}

// Fills its disc with the field colour to blank the pattern beneath, so it must follow the ground
// and precede the ornament in the middle. The inner ring is 14 smaller, so radius has to be above
// 14.
void Medallion(QPainter& p, QPointF centre, double radius, const DeckStyle& s) {
    p.setPen(QPen(QColor(s.accent), 6));
    p.setBrush(QColor(s.field));
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(QColor(s.accent), 3));
    p.drawEllipse(centre, radius - 14, radius - 14);
}

void PatternRosette(QPainter& p, const QRectF& r, const DeckStyle& s) {
    QColor ink(s.ink);
    ink.setAlpha(90);
    // A fine ground of tiny diamonds.
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    const double step = 34;
    for (double y = r.top(); y < r.bottom() + step; y += step) {
        for (double x = r.left(); x < r.right() + step; x += step) {
            QPainterPath d;
            d.moveTo(x, y - 7);
            d.lineTo(x + 7, y);
            d.lineTo(x, y + 7);
            d.lineTo(x - 7, y);
            d.closeSubpath();
            p.drawPath(d);
        }
    }
    // The turned rosette of the centre, and quarter rosettes in the corners.
    const QPointF centre = r.center();
    // An ellipse looks the same after half a turn, so the petals share out 180 degrees rather than
    // 360: 18 petals stand 10 degrees apart. Saving around each petal keeps the turns from adding
    // up.
    auto rosette = [&](QPointF c, double rx, double ry, int petals, double width, int alpha) {
        QColor line(s.ink);
        line.setAlpha(alpha);
        p.setPen(QPen(line, width));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < petals; ++i) {
            p.save();
            p.translate(c);
            p.rotate(180.0 * i / petals);
            p.drawEllipse(QPointF(0, 0), rx, ry);
            p.restore();
        }
    };
    Medallion(p, centre, 236, s);
    rosette(centre, 210, 70, 18, 2.6, 220);
    rosette(centre, 120, 40, 12, 2.2, 200);
    p.setPen(QPen(QColor(s.accent), 4));
    p.setBrush(QColor(s.accent));
    p.drawEllipse(centre, 16, 16);
    for (const QPointF& corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
        rosette(corner, 150, 50, 12, 2.4, 170);
    }
}

void PatternArgyle(QPainter& p, const QRectF& r, const DeckStyle& s) {
    const double dw = 120;
    const double dh = 180;
    QColor ink(s.ink);
    ink.setAlpha(120);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    for (int row = -1; row * dh / 2 < r.height() + dh; ++row) {
        for (int col = -1; col * dw < r.width() + dw; ++col) {
            // Every other column is skipped in a row, and odd rows shift by 60: row 0 has centres
            // at 0 and 240, row 1 at 180 and 420. The test is against 0 because -1 % 2 is -1 in
            // C++.
            if ((row + col) % 2 != 0) {
                continue;
            }
            const double cx = r.left() + col * dw + (row % 2 != 0 ? dw / 2 : 0);
            const double cy = r.top() + row * dh / 2;
            QPainterPath d;
            d.moveTo(cx, cy - dh / 2);
            d.lineTo(cx + dw / 2, cy);
            d.lineTo(cx, cy + dh / 2);
            d.lineTo(cx - dw / 2, cy);
            d.closeSubpath();
            p.drawPath(d);
        }
    }
    // The thin over-check lines.
    QColor line(s.accent);
    line.setAlpha(200);
    p.setPen(QPen(line, 3, Qt::DashLine));
    // A diamond's side falls 90 over 60, a slope of 1.5, so lines that cross the field's height
    // while moving height / 1.5 sideways run parallel to the sides.
    const double slope = dh / dw;
    for (double x = r.left() - r.height(); x < r.right() + r.height(); x += dw) {
        p.drawLine(QPointF(x, r.top()), QPointF(x + r.height() / slope, r.bottom()));
        p.drawLine(QPointF(x, r.bottom()), QPointF(x + r.height() / slope, r.top()));
    }
}

void PatternWaves(QPainter& p, const QRectF& r, const DeckStyle& s) {
    QColor ink(s.ink);
    int index = 0;
    for (double y = r.top() - 20; y < r.bottom() + 40; y += 22, ++index) {
        ink.setAlpha(index % 3 == 0 ? 200 : 110);
        p.setPen(QPen(ink, index % 3 == 0 ? 5 : 3));
        QPainterPath wave;
        const double amp = 14 + 6 * std::sin(index * 0.7);
        wave.moveTo(r.left() - 10, y);
        for (double x = r.left() - 10; x <= r.right() + 10; x += 8) {
            // The width holds two full waves, 4 pi, and each row starts 0.35 radians further on,
            // so the crests drift sideways from row to row.
            wave.lineTo(x, y + amp * std::sin((x - r.left()) / r.width() * 4 * M_PI + index * 0.35));
        }
        p.setBrush(Qt::NoBrush);
        p.drawPath(wave);
    }
    Medallion(p, r.center(), 90, s);
    p.setBrush(QColor(s.accent));
    p.setPen(Qt::NoPen);
    p.save();
    p.translate(r.center());
    p.scale(90, 90);
    p.fillPath(SuitPath(0), QColor(s.accent));
    p.restore();
}

// Outer and inner corners alternate, starting straight up because y grows downwards: five points
// give ten corners, 36 degrees apart.
QPainterPath StarPath(QPointF c, double outer, double inner, int points) {
    QPainterPath star;
    for (int i = 0; i < points * 2; ++i) {
        const double a = -M_PI / 2 + i * M_PI / points;
        const double rad = i % 2 == 0 ? outer : inner;
        const QPointF pt = c + QPointF(std::cos(a) * rad, std::sin(a) * rad);
        if (i == 0) {
            star.moveTo(pt);
        } else {
            star.lineTo(pt);
        }
    }
    star.closeSubpath();
    return star;
}

void PatternStars(QPainter& p, const QRectF& r, const DeckStyle& s) {
    QColor ink(s.ink);
    p.setPen(Qt::NoPen);
    // The second argument to Unit gives star i separate numbers for x, y, size and opacity, and
    // the same arguments give the same sky at each drawing. Sizes run from 6 to under 18,
    // opacities from 120 to 239.
    for (int i = 0; i < 70; ++i) {
        const double x = r.left() + ArtKit::Unit(i, 1, 77) * r.width();
        const double y = r.top() + ArtKit::Unit(i, 2, 77) * r.height();
        const double size = 6 + 12 * ArtKit::Unit(i, 3, 77);
        ink.setAlpha(120 + static_cast<int>(120 * ArtKit::Unit(i, 4, 77)));
        p.setBrush(ink);
        p.drawPath(StarPath(QPointF(x, y), size, size * 0.42, 5));
    }
    // A compass star in the centre.
    Medallion(p, r.center(), 130, s);
    p.setBrush(QColor(s.accent));
    p.drawPath(StarPath(r.center(), 110, 26, 8));
    p.setBrush(QColor(s.field));
    p.drawEllipse(r.center(), 14, 14);
}

void PatternRings(QPainter& p, const QRectF& r, const DeckStyle& s) {
    QColor ink(s.ink);
    const QPointF c = r.center();
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i < 30; ++i) {
        ink.setAlpha(i % 2 == 0 ? 170 : 90);
        p.setPen(QPen(ink, i % 2 == 0 ? 6 : 3));
        const double rx = i * 22.0;
        // Height is 1.32 times the width and the corner radius grows with the ring, so all 29 have
        // one shape; any part past the field is clipped.
        p.drawRoundedRect(QRectF(c.x() - rx, c.y() - rx * 1.32, 2 * rx, 2 * rx * 1.32), rx * 0.55, rx * 0.55);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(s.accent));
    for (int i = 0; i < 4; ++i) {
        p.save();
        // The steps act on the path from the bottom up: enlarged to 50, pushed 44 upwards, turned,
        // then moved to the centre. Suit 0 therefore stands above the centre, 1 to the right, 2
        // below and 3 to the left, with their lower ends inward.
        p.translate(c);
        p.rotate(90.0 * i);
        p.translate(0, -44);
        p.scale(50, 50);
        p.fillPath(SuitPath(i), QColor(s.accent));
        p.restore();
    }
}

} // namespace

// Does not clamp as SuitPath does: a number other than 1 or 3 is black. DrawFace clamps the suit
// first, so shape and colour agree there.
QColor SuitColor(int suit) {
    return QColor((suit == 1 || suit == 3) ? Red : Black);
}

// The shapes lie in a box of one unit around the origin with y downwards, so a caller sets
// position and size by translating and scaling. A number out of range is clamped to the nearest
// suit.
QPainterPath SuitPath(int suit) {
    static const std::array<QPainterPath, 4> paths = [] {
        std::array<QPainterPath, 4> t;
        QPainterPath spade;
        spade.moveTo(0, -0.5);
        spade.cubicTo(0.12, -0.3, 0.5, -0.12, 0.5, 0.12);
        spade.cubicTo(0.5, 0.3, 0.36, 0.4, 0.23, 0.4);
        spade.cubicTo(0.12, 0.4, 0.05, 0.34, 0.03, 0.27);
        spade.cubicTo(0.05, 0.38, 0.1, 0.46, 0.2, 0.5);
        spade.lineTo(-0.2, 0.5);
        spade.cubicTo(-0.1, 0.46, -0.05, 0.38, -0.03, 0.27);
        spade.cubicTo(-0.05, 0.34, -0.12, 0.4, -0.23, 0.4);
        spade.cubicTo(-0.36, 0.4, -0.5, 0.3, -0.5, 0.12);
        spade.cubicTo(-0.5, -0.12, -0.12, -0.3, 0, -0.5);
        spade.closeSubpath();
        t[0] = spade;

        QPainterPath heart;
        heart.moveTo(0, 0.48);
        heart.cubicTo(-0.12, 0.3, -0.5, 0.1, -0.5, -0.18);
        heart.cubicTo(-0.5, -0.38, -0.36, -0.48, -0.24, -0.48);
        heart.cubicTo(-0.1, -0.48, -0.02, -0.4, 0, -0.28);
        heart.cubicTo(0.02, -0.4, 0.1, -0.48, 0.24, -0.48);
        heart.cubicTo(0.36, -0.48, 0.5, -0.38, 0.5, -0.18);
        heart.cubicTo(0.5, 0.1, 0.12, 0.3, 0, 0.48);
        heart.closeSubpath();
        t[1] = heart;

        // Three leaves and a stem, joined into one outline so the fill has no seams.
        QPainterPath leaves;
        leaves.addEllipse(QPointF(0, -0.27), 0.22, 0.22);
        leaves.addEllipse(QPointF(-0.27, 0.08), 0.22, 0.22);
        leaves.addEllipse(QPointF(0.27, 0.08), 0.22, 0.22);
        QPainterPath stem;
        stem.moveTo(-0.08, -0.05);
        stem.lineTo(0.08, -0.05);
        stem.lineTo(0.08, 0.08);
        stem.cubicTo(0.08, 0.34, 0.12, 0.44, 0.2, 0.5);
        stem.lineTo(-0.2, 0.5);
        stem.cubicTo(-0.12, 0.44, -0.08, 0.34, -0.08, 0.08);
        stem.closeSubpath();
        // The stem overlaps the side leaves between 0.05 and 0.08 on either side of the middle.
        // Under the path's default odd-even rule those slivers would stay unfilled if the outlines
        // were merely added together.
        QPainterPath club = leaves.united(stem);
        t[2] = club.simplified();

        QPainterPath diamond;
        diamond.moveTo(0, -0.5);
        diamond.quadTo(0.14, -0.22, 0.39, 0);
        diamond.quadTo(0.14, 0.22, 0, 0.5);
        diamond.quadTo(-0.14, 0.22, -0.39, 0);
        diamond.quadTo(-0.14, -0.22, 0, -0.5);
        diamond.closeSubpath();
        t[3] = diamond;
        return t;
    }();
    return paths[static_cast<size_t>(qBound(0, suit, 3))];
}

QString RankText(int rank) {
    static const std::array<const char*, 13> texts{"A", "2", "3",  "4", "5", "6", "7",
                                                   "8", "9", "10", "J", "Q", "K"};
    return QString::fromLatin1(texts[static_cast<size_t>(qBound(0, rank, 12))]);
}

// Works in the caller's coordinates, not the design space. The corner is scaled by width and
// height separately, as EnterDesignSpace does, so it keeps the shape of the drawn card's corner
// when the card is stretched.
QPainterPath CardOutline(const QRectF& card) {
    QPainterPath path;
    const double rx = Corner / W * card.width();
    const double ry = Corner / H * card.height();
    path.addRoundedRect(card, rx, ry);
    return path;
}

// Clamps before anything is chosen, so a rank of 15 is drawn as a king and -1 as an ace. The body
// goes down before the index and the picture, as its fill would hide them.
void DrawFace(QPainter& painter, const QRectF& card, int suit, int rank) {
    suit = qBound(0, suit, 3);
    rank = qBound(0, rank, 12);
    painter.save();
    EnterDesignSpace(painter, card);
    painter.setPen(QPen(QColor(Edge), 10));
    painter.setBrush(QColor(Paper));
    painter.drawPath(Body());
    DrawIndex(painter, suit, rank);
    if (rank == 0) {
        DrawAce(painter, suit);
    } else if (rank >= 10) {
        DrawCourt(painter, suit, rank);
    } else {
        DrawPips(painter, suit, rank);
    }
    painter.restore();
}

int DeckCount() {
    return static_cast<int>(DeckTable().size());
}

// Counts from 1 to DeckCount(); 0, 13 or a negative number gives deck 1 rather than failing. The
// reference is into the static table, so it stays valid after the call.
const DeckStyle& Deck(int n) {
    const auto& table = DeckTable();
    if (n < 1 || n > static_cast<int>(table.size())) {
        n = 1;
    }
    return table[static_cast<size_t>(n - 1)];
}

void DrawBack(QPainter& painter, const QRectF& card, int deck) {
    const DeckStyle& s = Deck(deck);
    painter.save();
    EnterDesignSpace(painter, card);
    painter.setPen(QPen(QColor(Edge), 10));
    painter.setBrush(QColor(0xfffdfdfb));
    painter.drawPath(Body());

    const QRectF field(40, 40, W - 80, H - 80);
    QPainterPath fieldPath;
    fieldPath.addRoundedRect(field, 26, 26);
    QRadialGradient glow(field.center(), field.height() * 0.75);
    glow.setColorAt(0, QColor(s.field).lighter(122));
    glow.setColorAt(1, QColor(s.field).darker(110));
    painter.fillPath(fieldPath, glow);

    // This inner save holds the clip. The patterns draw past the field, and the matching restore
    // removes both the clip and whatever pen and brush they left before the frame is drawn.
    painter.save();
    painter.setClipPath(fieldPath);
    switch (s.pattern) {
    case Lattice:
        PatternLattice(painter, field, s);
        break;
    case Rosette:
        PatternRosette(painter, field, s);
        break;
    case Argyle:
        PatternArgyle(painter, field, s);
        break;
    case Waves:
        PatternWaves(painter, field, s);
        break;
    case Stars:
        PatternStars(painter, field, s);
        break;
    default:
        PatternRings(painter, field, s);
        break;
    }
    painter.restore();

    // A double frame inside the field.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(s.accent), 7));
    painter.drawRoundedRect(field.adjusted(18, 18, -18, -18), 16, 16);
    painter.setPen(QPen(QColor(s.accent), 3));
    painter.drawRoundedRect(field.adjusted(32, 32, -32, -32), 10, 10);
    painter.setPen(QPen(QColor(s.field).darker(140), 4));
    painter.drawPath(fieldPath);
    painter.restore();
}

// Slots 0 to 12 show that rank, 13, 15 and 16 have signs of their own, and any other number leaves
// the plain outline. The colours are partly transparent, so what lies beneath shows through.
void DrawSlot(QPainter& painter, const QRectF& card, int slot) {
    painter.save();
    EnterDesignSpace(painter, card);
    const QRectF place(12, 12, W - 24, H - 24);
    painter.setPen(QPen(QColor(255, 255, 255, 120), 12));
    painter.setBrush(QColor(0, 0, 0, 34));
    painter.drawRoundedRect(place, Corner - 6, Corner - 6);

    const QColor mark(255, 255, 255, 110);
    if (slot >= 0 && slot <= 12) {
        painter.fillPath(ArtKit::FittedText(RankText(slot), QRectF(W / 2 - 200, H / 2 - 150, 400, 300), true),
                         mark);
    } else if (slot == 13) {
        // A completed run: King over an arrow down to Ace.
        painter.fillPath(ArtKit::FittedText(QStringLiteral("K"), QRectF(W / 2 - 90, 200, 180, 170), true),
                         mark);
        painter.fillPath(ArtKit::FittedText(QStringLiteral("A"), QRectF(W / 2 - 90, 590, 180, 170), true),
                         mark);
        painter.setPen(QPen(mark, 18, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(QPointF(W / 2, 410), QPointF(W / 2, 548));
        painter.drawPolyline(
            QPolygonF({QPointF(W / 2 - 40, 510), QPointF(W / 2, 552), QPointF(W / 2 + 40, 510)}));
    } else if (slot == 15) {
        // The stock is spent: a ring with a bar across it.
        painter.setPen(QPen(mark, 26, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(W / 2, H / 2), 170, 170);
        // The bar's ends are 120 across and 120 up or down from the centre, about 170 away, so
        // they land on the ring.
        painter.drawLine(QPointF(W / 2 - 120, H / 2 + 120), QPointF(W / 2 + 120, H / 2 - 120));
    } else if (slot == 16) {
        // The stock redeals: a circling arrow.
        painter.setPen(QPen(mark, 26, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        const QRectF ring(W / 2 - 170, H / 2 - 170, 340, 340);
        // Starts at 100 degrees and turns 300, leaving a gap of 60 degrees for the arrowhead.
        painter.drawArc(ring, 100 * 16, 300 * 16);
        // The arc ends at 40 degrees, running anticlockwise; the head points along it.
        const double a = qDegreesToRadians(40.0);
        const QPointF end(W / 2 + std::cos(a) * 170, H / 2 - std::sin(a) * 170);
        // The y terms are negative because the painter's y grows downwards while the angle runs
        // anticlockwise. At 40 degrees the direction is about (-0.64, -0.77), up and to the left,
        // and outward is at right angles to it.
        const QPointF along(-std::sin(a), -std::cos(a));
        const QPointF outward(std::cos(a), -std::sin(a));
        QPainterPath head;
        head.moveTo(end + along * 62);
        head.lineTo(end - along * 20 + outward * 58);
        head.lineTo(end - along * 20 - outward * 58);
        head.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(mark);
        painter.drawPath(head);
    }
    painter.restore();
}

} // namespace CardArt
