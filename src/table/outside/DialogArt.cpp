/*
 * Paints four pictures through the caller's QPainter and keeps nothing between calls. Each drawing
 * function takes its scale from one side of the target rectangle, the height for the splash and
 * the width for the others. Webs and fitted text come from ArtKit, cards and suit symbols from
 * CardArt, and Arrow serves only the resize button. Each of them saves the painter first and
 * restores it last, so its pens, clips and transforms end with the call.
 */
#include "table/outside/DialogArt.h"

#include "table/outside/ArtKit.h"
#include "table/outside/CardArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>

namespace DialogArt {

namespace {

// Gives an open path to be stroked: the shaft, then two barbs meeting at its tip. Each barb starts
// head back along the shaft and 0.8 of head to the side. The points must differ, because the
// direction is divided by their distance.
QPainterPath Arrow(QPointF from, QPointF to, double head) {
    QPainterPath path;
    path.moveTo(from);
    path.lineTo(to);
    const QPointF d = to - from;
    const double len = std::hypot(d.x(), d.y());
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    path.moveTo(to - u * head + n * head * 0.8);
    path.lineTo(to);
    path.lineTo(to - u * head - n * head * 0.8);
    return path;
}

} // namespace

void DrawSplash(QPainter& p, const QRectF& a) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(a, Qt::white);
    // The layout is 240 units high, so a height of 480 makes a unit 2. Extra width only moves the
    // web and widens the space for the title.
    const double u = a.height() / 240.0;

    // A web in the top right corner.
    p.save();
    p.setClipRect(a);
    ArtKit::Web(p, QPointF(a.right() - 10 * u, a.top() + 6 * u), 150 * u, QColor(40, 60, 110, 70), 1.1 * u);
    p.restore();

    // A fan of four cards on the left.
    const QSizeF card(71 * 1.45 * u, 96 * 1.45 * u);
    const QPointF pivot(a.left() + 118 * u, a.top() + 218 * u);
    const std::array<std::pair<int, int>, 4> fan{{{0, 0}, {1, 12}, {2, 11}, {3, 10}}};
    for (size_t i = 0; i < fan.size(); ++i) {
        p.save();
        p.translate(pivot);
        // The angles come out as -27, -9, 9 and 27 degrees. The card's lower edge lies 20 units
        // above the pivot, so the cards swing about a point below them.
        p.rotate(-27 + 18 * static_cast<double>(i));
        const QRectF r(-card.width() / 2, -card.height() - 20 * u, card.width(), card.height());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawPath(CardArt::CardOutline(r.translated(2 * u, 3 * u)));
        CardArt::DrawFace(p, r, fan[i].first, fan[i].second);
        p.restore();
    }

    // The name.
    const QRectF word(a.left() + 236 * u, a.top() + 78 * u, a.width() - 252 * u, 58 * u);
    const QPainterPath title = ArtKit::FittedText(QStringLiteral("Silkrow"), word, true);
    QLinearGradient ink(word.topLeft(), word.bottomLeft());
    ink.setColorAt(0, QColor(0x1f3f8f));
    ink.setColorAt(1, QColor(0x0d1d4a));
    p.setPen(Qt::NoPen);
    p.fillPath(title.translated(2 * u, 3 * u), QColor(0, 0, 0, 40));
    p.fillPath(title, ink);
    const double lineY = word.bottom() + 16 * u;
    const QRectF titleBounds = title.boundingRect();
    QLinearGradient gold(QPointF(titleBounds.left(), 0), QPointF(titleBounds.right(), 0));
    gold.setColorAt(0, QColor(0xe2ad3b));
    gold.setColorAt(1, QColor(0xe2ad3b).lighter(130));
    p.fillRect(QRectF(titleBounds.left(), lineY, titleBounds.width(), 4 * u), gold);
    const double pip = 18 * u;
    for (int s = 0; s < 4; ++s) {
        p.save();
        // The symbols are centred in four equal parts of the title's drawn width, at 0.125, 0.375,
        // 0.625 and 0.875 of it.
        p.translate(titleBounds.left() + titleBounds.width() * (0.125 + 0.25 * s), lineY + 26 * u);
        p.scale(pip, pip);
        p.fillPath(CardArt::SuitPath(s), CardArt::SuitColor(s));
        p.restore();
    }
    p.restore();
}

void DrawResizeButton(QPainter& p, const QRectF& a, bool enlarge) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const double u = a.width() / 24.0;
    const QRectF face = a.adjusted(u, u, -u, -u);
    QLinearGradient fill(face.topLeft(), face.bottomLeft());
    fill.setColorAt(0, QColor(0xfafbfd));
    fill.setColorAt(1, QColor(0xd9dfe8));
    p.setPen(QPen(QColor(0x7d8796), u));
    p.setBrush(fill);
    p.drawRoundedRect(face, 4 * u, 4 * u);
    p.setPen(QPen(QColor(0x1f3f8f), 1.8 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF c = a.center();
    const double inner = 2.2 * u;
    const double outer = 7.2 * u;
    for (int q = 0; q < 4; ++q) {
        // The quarters run clockwise from the top left: (-1,-1), (1,-1), (1,1), (-1,1). Swapping
        // the two end points turns an outward arrow into an inward one.
        const QPointF dir(q == 0 || q == 3 ? -1 : 1, q < 2 ? -1 : 1);
        const QPointF near = c + dir * inner;
        const QPointF far = c + dir * outer;
        p.drawPath(enlarge ? Arrow(near, far, 3 * u) : Arrow(far, near, 3 * u));
    }
    p.restore();
}

void DrawCustomImage(QPainter& p, const QRectF& a) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QRadialGradient ground(a.center(), std::hypot(a.width(), a.height()) * 0.6);
    ground.setColorAt(0, QColor(0x2f7d6d));
    ground.setColorAt(1, QColor(0x0b2b33));
    p.fillRect(a, ground);
    // Rows of suit symbols, each row shifted, fading towards the edges.
    const double step = a.width() / 10.0;
    int row = 0;
    for (double y = a.top() + step / 2; y < a.bottom() + step; y += step * 0.8, ++row) {
        int col = 0;
        for (double x = a.left() + (row % 2 == 0 ? step / 2 : step); x < a.right() + step; x += step, ++col) {
            const QPointF c(x, y);
            const QPointF d = c - a.center();
            // Falls from 1 at the centre to 0 at 0.7 of the width, and stays 0 beyond. The opacity
            // thus runs from 58 down to 18; at 0.35 of the width it is 38.
            const double fall = 1.0 - std::min(1.0, std::hypot(d.x(), d.y()) / (a.width() * 0.7));
            p.save();
            p.translate(c);
            p.rotate(-12);
            p.scale(step * 0.34, step * 0.34);
            p.fillPath(CardArt::SuitPath((row + col) % 4),
                       QColor(255, 255, 255, static_cast<int>(18 + 40 * fall)));
            p.restore();
        }
    }
    p.restore();
}

void DrawPreviewTable(QPainter& p, const QRectF& a) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QRadialGradient felt(a.center(), std::hypot(a.width(), a.height()) * 0.6);
    felt.setColorAt(0, QColor(0x238042));
    felt.setColorAt(1, QColor(0x0d4a22));
    p.fillRect(a, felt);
    p.setClipRect(a);
    // The line width has a floor of 0.6, which holds up to a width of 360; a table 1200 wide gets
    // lines of 2.
    ArtKit::Web(p, a.bottomRight() + QPointF(-a.width() * 0.02, -a.height() * 0.02), a.width() * 0.3,
                QColor(255, 255, 255, 28), std::max(0.6, a.width() / 600.0));
    p.restore();
}

} // namespace DialogArt
