/*
 * Holds the tables of textures, background pictures and plain colours, and draws the first two
 * from code. RenderTexture computes a texture pixel by pixel: TexturePixel turns a position in the
 * unit square into a colour, using noise and sine patterns for the material. DrawBackground
 * instead paints one of six scenes with gradients, paths and shapes, placed as fractions of the
 * given area. Random-looking detail comes from ArtKit with seeds fixed in the code or derived from
 * the texture number, so nothing is kept between calls.
 */
#include "table/outside/TableArt.h"

#include "table/outside/ArtKit.h"
#include "table/outside/CardArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cmath>

namespace TableArt {

namespace {

// Selects the branch in TexturePixel; Denim has no case of its own and is drawn by the default
// one.
enum Kind { Felt, Wood, Marble, Linen, Denim };

// A texture's number is its row here counted from 1, and PictureLibrary numbers groups by their
// first appearance, so inserting or moving a row can change both numberings. The colours are the
// material's ground and the one blended into it for shadows, grain, veins or threads.
const std::array<TextureStyle, 12>& TextureTable() {
    static const std::array<TextureStyle, 12> textures{{
        {"Felt", Felt, 0xff1d6b36, 0xff124d26},
        {"Felt", Felt, 0xff1d4c7c, 0xff12335a},
        {"Felt", Felt, 0xff7b1f26, 0xff561218},
        {"Felt", Felt, 0xff4a5058, 0xff30353b},
        {"Wood", Wood, 0xffc89d68, 0xff8d6236},
        {"Wood", Wood, 0xff7a4e2e, 0xff432816},
        {"Wood", Wood, 0xffa8532c, 0xff6a2c15},
        {"Marble", Marble, 0xffefebe5, 0xff8d8880},
        {"Marble", Marble, 0xff1f5c46, 0xffd8eadf},
        {"Marble", Marble, 0xff1c1c21, 0xffcfc7b6},
        {"Cloth", Linen, 0xffd8cbb0, 0xffb3a283},
        {"Cloth", Denim, 0xff2e4e7e, 0xffc9d4e8},
    }};
    return textures;
}

// The number beside each name picks the scene in DrawBackground, so rows can be reordered without
// touching the switch, though the public numbers follow the rows.
const std::array<BackgroundStyle, 6>& BackgroundTable() {
    static const std::array<BackgroundStyle, 6> pictures{{
        {"Night Sky", 0},
        {"Sunset Hills", 1},
        {"Ocean", 2},
        {"Spider Web", 3},
        {"Aurora", 4},
        {"Mountains", 5},
    }};
    return pictures;
}

const std::array<NamedColor, 12>& SchemeTable() {
    static const std::array<NamedColor, 12> colors{{
        {"Black", 0xff000000},
        {"Navy Blue", 0xff14245a},
        {"Royal Blue", 0xff2850a0},
        {"Teal", 0xff0f6b6b},
        {"Burgundy", 0xff6e1424},
        {"Purple", 0xff4e2a7a},
        {"Casino Green", 0xff0b6b2e},
        {"Forest Green", 0xff2b4a22},
        {"Slate Grey", 0xff4a5560},
        {"Chocolate", 0xff4e2f1e},
        {"Midnight", 0xff101828},
        {"Olive", 0xff5a5a1e},
    }};
    return colors;
}

// A number outside the table gives the first entry, so the reference returned is valid for any n.
// Callers that need to tell a wrong number apart must compare it with the count themselves.
template <typename Table> const typename Table::value_type& Pick(const Table& table, int n) {
    if (n < 1 || n > static_cast<int>(table.size())) {
        n = 1;
    }
    return table[static_cast<size_t>(n - 1)];
}

// Scales the channels and clamps them, since factors above 1 can overflow: 240 * 1.08 is 259 and
// becomes 255.
QRgb Shade(QRgb base, double factor) {
    const auto ch = [factor](int c) {
        return std::clamp(static_cast<int>(std::lround(c * factor)), 0, 255);
    };
    return qRgb(ch(qRed(base)), ch(qGreen(base)), ch(qBlue(base)));
}

// Goes from a at t = 0 to b at t = 1: channels 100 and 200 at 0.25 give 125. The clamp matters
// because callers add up weights; the marble veins can reach 0.28 + 0.55 + 0.3 = 1.13.
QRgb Blend(QRgb a, QRgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    const auto ch = [t](int x, int y) {
        return static_cast<int>(std::lround(x + (y - x) * t));
    };
    return qRgb(ch(qRed(a), qRed(b)), ch(qGreen(a), qGreen(b)), ch(qBlue(a), qBlue(b)));
}

// Rounding down keeps the result from 0 up to 1 for negative input too: -0.25 gives 0.75. The wood
// joints depend on this.
double Fract(double x) {
    return x - std::floor(x);
}

// x to a whole power by squaring; std::pow is far slower and textures call this per pixel.
double Power(double x, int n) {
    double result = 1.0;
    // Each set bit of n multiplies in the matching power of x: 40 is 32 + 8, so the result is x^8
    // * x^32, found in six rounds. An n of 0 leaves 1.
    while (n > 0) {
        if ((n & 1) != 0) {
            result *= x;
        }
        x *= x;
        n >>= 1;
    }
    return result;
}

QRgb TexturePixel(const TextureStyle& s, double u, double v, uint32_t seed) {
    using namespace ArtKit;
    switch (s.kind) {
    case Felt: {
        // The same cloud value lightens the ground and holds back the second colour, so dark
        // patches are both dimmer and more tinted. With cloud and grain at 0.5 the shade is 1.0
        // and the blend 0.175.
        const double cloud = Fbm(u, v, 4, 4, 3, seed);
        const double grain = Noise(u, v, 96, 96, seed + 7) * 0.6 + Noise(u, v, 192, 192, seed + 9) * 0.4;
        return Blend(Shade(s.base, 0.92 + 0.16 * cloud + 0.14 * (grain - 0.5)), s.second, 0.35 * (1 - cloud));
    }
    case Wood: {
        // Four planks lie across the tile. At v = 0.6, v * 4 is 2.4, so this is plank 2 at 0.4 of
        // its height. The plank number changes the seed and the tint, so neighbouring boards
        // differ.
        const int plank = static_cast<int>(std::floor(v * 4));
        const double across = Fract(v * 4);
        const double warp = Fbm(u, v, 3, 12, 3, seed + static_cast<uint32_t>(plank));
        // 24 whole rings fit the tile, six to a plank, and the warp bends them. The whole number
        // lets the sine meet itself at the top and bottom edges.
        const double rings = 0.5 + 0.5 * std::sin(2 * M_PI * (v * 24 + 2.4 * warp));
        const double streak = Noise(u, v, 3, 320, seed + 3) * 0.6 + Noise(u, v, 6, 640, seed + 5) * 0.4;
        const double tint = 0.9 + 0.2 * Unit(plank, 1, seed);
        QRgb c = Blend(s.second, s.base, 0.2 + 0.5 * rings * streak + 0.3 * streak);
        c = Shade(c, tint);
        // Each plank has one end joint at a pseudo-random u. The distance to it is measured around
        // the tile: for u = 0.98 and a joint at 0.02, Fract(1.46) - 0.5 is -0.04, so the pixel is
        // 0.04 away and not 0.96.
        const double joint = Unit(plank, 2, seed);
        const double toJoint = std::abs(Fract(u - joint + 0.5) - 0.5);
        // Darkens the gaps between boards and lightens the edge just below a gap. At side 256 a
        // plank has 64 rows: the first and last are dark and the second is lightened.
        if (across < 0.012 || across > 0.988 || toJoint < 0.0025) {
            c = Shade(c, 0.55);
        } else if (across < 0.03) {
            c = Shade(c, 1.08);
        }
        return c;
    }
    case Marble: {
        // Broad soft veins with sharp cores along a turbulent diagonal flow, over a cloudy ground.
        const double turbulence = Fbm(u, v, 2, 2, 6, seed);
        // One minus the absolute sine peaks at 1 where the sine crosses zero, which makes thin
        // ridges. The whole multiples of u and v let the sine itself match at opposite edges.
        const double flow = 1.0 - std::abs(std::sin(2 * M_PI * (u + v + 1.6 * turbulence)));
        const double cross =
            1.0 - std::abs(std::sin(2 * M_PI * (2 * u - v + 2.4 * Fbm(u, v, 4, 4, 4, seed + 11))));
        // The exponent sets the width of a vein. Where flow is 0.9, the fourth power is still 0.66
        // while the fortieth is 0.015, so the first gives the soft band and the second the sharp
        // core.
        const double veins = 0.28 * Power(flow, 4) + 0.55 * Power(flow, 40) + 0.3 * Power(cross, 60);
        const double cloud = Fbm(u, v, 3, 3, 5, seed + 21);
        return Blend(Shade(s.base, 0.92 + 0.14 * cloud), s.second, veins);
    }
    case Linen: {
        // The two noises use 128 and 8 the opposite way round, so one set of threads runs across
        // the other.
        const double warp = Noise(u, v, 128, 8, seed) - 0.5;
        const double weft = Noise(u, v, 8, 128, seed + 1) - 0.5;
        // At side 256 a cycle spans two pixels and the pixel centres fall on the peaks, so the
        // weave alternates between 1 and -1 like a chessboard. The second colour fills in where
        // the weave is low.
        const double weave = std::sin(2 * M_PI * u * 128) * std::sin(2 * M_PI * v * 128);
        const double slub = Fbm(u, v, 4, 4, 3, seed + 2);
        return Blend(Shade(s.base, 0.96 + 0.05 * weave + 0.16 * (warp + weft) + 0.08 * (slub - 0.5)),
                     s.second, 0.25 * (0.5 - weave * 0.5) * (1 - slub));
    }
    default: {
        // The phase depends on u + v, so the ridges run diagonally, and 96 whole cycles each way
        // let them continue at the tile's edges.
        const double twill = 0.5 + 0.5 * std::sin(2 * M_PI * (u * 96 + v * 96));
        const double thread = Noise(u, v, 6, 160, seed + 4);
        const double fade = Fbm(u, v, 3, 3, 4, seed + 6);
        QRgb c = Shade(s.base, 0.82 + 0.2 * twill + 0.2 * (fade - 0.5));
        // Only patches where fade passes 0.6 get extra wear: at 0.8 it adds 0.12 * 0.2 * 4 = 0.096
        // to the blend.
        c = Blend(c, s.second, 0.22 * thread * twill + 0.12 * (fade > 0.6 ? fade - 0.6 : 0) * 4);
        return c;
    }
    }
}

// Deterministic star field.
void Stars(QPainter& p, const QRectF& area, int count, double maxY, uint32_t seed) {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // The second argument of Unit gives a star separate values for x, y, size and brightness.
        // maxY keeps the stars in the upper part of the area, such as 0.8 of its height.
        const double x = area.left() + ArtKit::Unit(i, 1, seed) * area.width();
        const double y = area.top() + ArtKit::Unit(i, 2, seed) * area.height() * maxY;
        // The cube favours small stars: a value of 0.5 adds 0.175 rather than 0.7. Dividing by
        // 1032, the table's width, shrinks them in proportion on a thumbnail.
        const double r = (0.4 + 1.4 * std::pow(ArtKit::Unit(i, 3, seed), 3)) * area.width() / 1032.0;
        p.setBrush(QColor(255, 255, 245, 90 + static_cast<int>(165 * ArtKit::Unit(i, 4, seed))));
        p.drawEllipse(QPointF(x, y), r, r);
    }
}

// Builds a closed shape from the bottom left corner, along 161 points of a jagged skyline, to the
// bottom right, so that filling it covers everything below the line.
QPainterPath Ridge(const QRectF& area, double base, double height, int seed, double roughness) {
    QPainterPath path;
    path.moveTo(area.left(), area.bottom());
    const int steps = 160;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        double y = 0;
        double amp = 1.0;
        double freq = 1.0;
        for (int o = 0; o < 5; ++o) {
            // Five layers of noise are added, with 3, 6, 12, 24 and 48 as their frequency and
            // roughness as the factor between their strengths. They use seeds seed to seed + 4, so
            // callers space their seeds by more than that.
            y +=
                amp *
                (ArtKit::Noise(t, 0.5, static_cast<int>(3 * freq), 1, static_cast<uint32_t>(seed + o)) - 0.5);
            amp *= roughness;
            freq *= 2;
        }
        // The y axis points down, so a positive y is subtracted to raise a peak: base 0.6, height
        // 0.35 and y 0.4 put the point at 0.46 of the area's height.
        path.lineTo(area.left() + t * area.width(), area.top() + area.height() * (base - height * y));
    }
    path.lineTo(area.right(), area.bottom());
    path.closeSubpath();
    return path;
}

void NightSky(QPainter& p, const QRectF& a) {
    QLinearGradient sky(a.topLeft(), a.bottomLeft());
    sky.setColorAt(0, QColor(0x050a1c));
    sky.setColorAt(0.7, QColor(0x142350));
    sky.setColorAt(1, QColor(0x2a3b6e));
    p.fillRect(a, sky);
    // The band of the galaxy.
    p.save();
    // The band is drawn around the centre in rotated coordinates and is twice the area's width, so
    // its slanted ends lie outside the picture, where DrawBackground's clip cuts them off. The
    // state is restored before the stars, which use plain coordinates.
    p.translate(a.center());
    p.rotate(-24);
    QLinearGradient band(QPointF(0, -a.height() * 0.18), QPointF(0, a.height() * 0.18));
    band.setColorAt(0, QColor(120, 140, 200, 0));
    band.setColorAt(0.5, QColor(150, 165, 220, 60));
    band.setColorAt(1, QColor(120, 140, 200, 0));
    p.fillRect(QRectF(-a.width(), -a.height() * 0.18, 2 * a.width(), a.height() * 0.36), band);
    p.restore();
    Stars(p, a, 420, 1.0, 3);
    const QPointF moon(a.left() + a.width() * 0.8, a.top() + a.height() * 0.2);
    const double r = a.height() * 0.07;
    // The glow fades to full transparency at exactly the radius of the circle it fills, so no rim
    // shows. The moon follows the stars and hides those behind it.
    QRadialGradient glow(moon, r * 4);
    glow.setColorAt(0, QColor(255, 250, 220, 90));
    glow.setColorAt(1, QColor(255, 250, 220, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(moon, r * 4, r * 4);
    p.setBrush(QColor(0xf6f1dc));
    p.drawEllipse(moon, r, r);
    p.setBrush(QColor(0, 0, 0, 22));
    p.drawEllipse(moon + QPointF(-r * 0.3, -r * 0.2), r * 0.22, r * 0.22);
    p.drawEllipse(moon + QPointF(r * 0.35, r * 0.3), r * 0.16, r * 0.16);
}

void SunsetHills(QPainter& p, const QRectF& a) {
    QLinearGradient sky(a.topLeft(), a.bottomLeft());
    sky.setColorAt(0, QColor(0x2b1b4f));
    sky.setColorAt(0.45, QColor(0xb8465e));
    sky.setColorAt(0.7, QColor(0xf2a65a));
    sky.setColorAt(1, QColor(0xf7d08a));
    p.fillRect(a, sky);
    const QPointF sun(a.left() + a.width() * 0.32, a.top() + a.height() * 0.62);
    const double r = a.height() * 0.11;
    QRadialGradient glow(sun, r * 3.2);
    glow.setColorAt(0, QColor(255, 236, 170, 160));
    glow.setColorAt(1, QColor(255, 236, 170, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(sun, r * 3.2, r * 3.2);
    p.setBrush(QColor(0xfff0b8));
    p.drawEllipse(sun, r, r);
    const std::array<QColor, 4> layers{QColor(0x8a3f6b), QColor(0x5e2b5c), QColor(0x3b1d45),
                                       QColor(0x1f1030)};
    // Hills go from far to near, each lower and darker, and cover the sun and the layers behind.
    // Their seeds 40, 47, 54 and 61 are far enough apart that Ridge does not reuse a noise layer
    // between them.
    for (size_t i = 0; i < layers.size(); ++i) {
        p.setBrush(layers[i]);
        p.drawPath(Ridge(a, 0.6 + 0.1 * static_cast<double>(i), 0.35, 40 + static_cast<int>(i) * 7, 0.45));
    }
}

void Ocean(QPainter& p, const QRectF& a) {
    const double horizon = a.top() + a.height() * 0.42;
    QLinearGradient sky(a.topLeft(), QPointF(a.left(), horizon));
    sky.setColorAt(0, QColor(0x4f8fd0));
    sky.setColorAt(1, QColor(0xcfe6f5));
    p.fillRect(QRectF(a.left(), a.top(), a.width(), horizon - a.top()), sky);
    QLinearGradient sea(QPointF(a.left(), horizon), a.bottomLeft());
    sea.setColorAt(0, QColor(0x2e7bb0));
    sea.setColorAt(1, QColor(0x0b2f52));
    p.fillRect(QRectF(a.left(), horizon, a.width(), a.bottom() - horizon), sea);
    // Clouds.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 7; ++i) {
        const double cx = a.left() + a.width() * ArtKit::Unit(i, 1, 55);
        const double cy = a.top() + (horizon - a.top()) * (0.2 + 0.55 * ArtKit::Unit(i, 2, 55));
        const double w = a.width() * (0.08 + 0.1 * ArtKit::Unit(i, 3, 55));
        // One outline per cloud, so the puffs do not darken where they overlap.
        QPainterPath cloud;
        // With the default odd-even rule, the places where two puffs overlap would become holes.
        cloud.setFillRule(Qt::WindingFill);
        for (int k = 0; k < 5; ++k) {
            cloud.addEllipse(QPointF(cx + (k - 2) * w * 0.3, cy - (k % 2) * w * 0.12), w * 0.32, w * 0.2);
        }
        p.fillPath(cloud, QColor(255, 255, 255, 150));
    }
    // Wave crests, closer and larger towards the bottom.
    for (int row = 0; row < 26; ++row) {
        // Squaring t crowds the crests near the horizon, as distance would: row 5 has t = 0.2 and
        // lies only 4 percent of the way down, while row 25 reaches the bottom.
        const double t = row / 25.0;
        const double y = horizon + (a.bottom() - horizon) * t * t + 2;
        const double amp = 1 + 7 * t;
        QPainterPath wave;
        wave.moveTo(a.left(), y);
        for (double x = a.left(); x <= a.right(); x += 6) {
            // The divisor grows from 12 to 72, which stretches a wave from about 75 units at the
            // horizon to about 452 at the bottom. The shift by row keeps the crests from lining
            // up.
            wave.lineTo(x, y + amp * std::sin(x / (12 + 60 * t) + row * 1.7));
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(230, 245, 255, 40 + static_cast<int>(60 * t)), 0.8 + 1.6 * t));
        p.drawPath(wave);
    }
}

void SpiderWeb(QPainter& p, const QRectF& a) {
    QRadialGradient ground(a.center(), a.width() * 0.7);
    ground.setColorAt(0, QColor(0x1e4d52));
    ground.setColorAt(1, QColor(0x061a1e));
    p.fillRect(a, ground);
    // Thread widths and drops are given for the 1032 wide table and scaled with the area.
    const double scale = a.width() / 1032.0;
    ArtKit::Web(p, QPointF(a.left() + a.width() * 0.7, a.top() + a.height() * 0.34), a.width() * 0.55,
                QColor(230, 240, 240, 110), 1.4 * scale);
    ArtKit::Web(p, QPointF(a.left() + a.width() * 0.08, a.top() + a.height() * 0.92), a.width() * 0.22,
                QColor(230, 240, 240, 60), 1.0 * scale);
    // Dew on the threads.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 60; ++i) {
        const double ang = 2 * M_PI * ArtKit::Unit(i, 1, 8);
        const double rad = a.width() * 0.5 * ArtKit::Unit(i, 2, 8);
        // Drops are scattered by angle and distance around the larger web's centre. The 0.7 and
        // 0.34 repeat that web's position, so moving the web means changing them here too.
        const QPointF pt(a.left() + a.width() * 0.7 + std::cos(ang) * rad,
                         a.top() + a.height() * 0.34 + std::sin(ang) * rad);
        const double r = (1.2 + 2.2 * ArtKit::Unit(i, 3, 8)) * scale;
        p.setBrush(QColor(255, 255, 255, 170));
        p.drawEllipse(pt, r, r);
    }
}

void Aurora(QPainter& p, const QRectF& a) {
    QLinearGradient sky(a.topLeft(), a.bottomLeft());
    sky.setColorAt(0, QColor(0x020814));
    sky.setColorAt(1, QColor(0x0c2a3a));
    p.fillRect(a, sky);
    Stars(p, a, 260, 0.8, 21);
    p.save();
    // Plus adds the colours to what is below, so overlapping ribbons brighten like light. It is
    // undone by the restore before the ridge, which has to cover the sky normally.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    const std::array<QColor, 3> tints{QColor(40, 220, 140), QColor(90, 200, 255), QColor(170, 90, 220)};
    for (int ribbon = 0; ribbon < 3; ++ribbon) {
        const double baseY = a.top() + a.height() * (0.38 + 0.1 * ribbon);
        const double reach = a.height() * (0.3 - 0.05 * ribbon);
        const int columns = 220;
        for (int i = 0; i < columns; ++i) {
            const double t = static_cast<double>(i) / columns;
            const double x = a.left() + t * a.width();
            const double y =
                baseY + a.height() * 0.08 * std::sin(t * 2 * M_PI * (1.2 + 0.4 * ribbon) + ribbon * 1.3) +
                a.height() * 0.04 * (ArtKit::Noise(t, 0.5, 8, 1, static_cast<uint32_t>(ribbon)) - 0.5);
            const double strength =
                0.3 + 0.7 * ArtKit::Noise(t, 0.2, 12, 1, static_cast<uint32_t>(ribbon + 9));
            // Each column is a strip fading in from the top, strongest at 85 percent and gone
            // again at the bottom edge. Strength varies along the ribbon: 0.5 gives an alpha of
            // 35.
            QLinearGradient curtain(QPointF(x, y - reach), QPointF(x, y));
            QColor top = tints[static_cast<size_t>(ribbon)];
            top.setAlpha(0);
            QColor bottom = tints[static_cast<size_t>(ribbon)];
            bottom.setAlpha(static_cast<int>(70 * strength));
            curtain.setColorAt(0, top);
            curtain.setColorAt(0.85, bottom);
            curtain.setColorAt(1, QColor(0, 0, 0, 0));
            // One extra unit of width makes neighbouring strips overlap, so no dark gaps open
            // between them when the column width is a fraction such as 1032 / 220 = 4.69.
            p.fillRect(QRectF(x, y - reach, a.width() / columns + 1, reach), curtain);
        }
    }
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x03070c));
    p.drawPath(Ridge(a, 0.88, 0.22, 77, 0.55));
}

void Mountains(QPainter& p, const QRectF& a) {
    QLinearGradient sky(a.topLeft(), a.bottomLeft());
    sky.setColorAt(0, QColor(0x7fa9d6));
    sky.setColorAt(0.6, QColor(0xdce8f2));
    sky.setColorAt(1, QColor(0xeef2f4));
    p.fillRect(a, sky);
    const std::array<QColor, 5> layers{QColor(0xb3c6da), QColor(0x8ea8c4), QColor(0x6a87a8), QColor(0x48657f),
                                       QColor(0x2b4256)};
    p.setPen(Qt::NoPen);
    // Ranges further back start higher and have taller peaks: base and height go from 0.42 and 0.5
    // to 0.86 and 0.3, so the nearer ones leave them visible.
    for (size_t i = 0; i < layers.size(); ++i) {
        p.setBrush(layers[i]);
        p.drawPath(Ridge(a, 0.42 + 0.11 * static_cast<double>(i), 0.5 - 0.05 * static_cast<double>(i),
                         120 + static_cast<int>(i) * 13, 0.55));
    }
}

} // namespace

int TextureCount() {
    return static_cast<int>(TextureTable().size());
}
const TextureStyle& Texture(int n) {
    return Pick(TextureTable(), n);
}

QImage RenderTexture(int n, int side) {
    const TextureStyle& s = Texture(n);
    // A side of 0 or less would give a null image and no valid pixel positions, so at least one
    // pixel is made.
    side = std::max(side, 1);
    QImage image(side, side, QImage::Format_RGB32);
    // The large factor keeps seeds of different textures well apart: TexturePixel adds offsets of
    // up to 21 for its own layers, while textures 1 and 2 start at 7919 and 15838.
    const uint32_t seed = static_cast<uint32_t>(n) * 7919U;
    for (int y = 0; y < side; ++y) {
        // Format_RGB32 stores one 32-bit QRgb per pixel, which is what makes writing the row
        // through this pointer valid.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Samples at pixel centres, so u and v stay strictly between 0 and 1, and the wood branch
        // sees planks 0 to 3 and no fifth one.
        const double v = (y + 0.5) / side;
        for (int x = 0; x < side; ++x) {
            line[x] = TexturePixel(s, (x + 0.5) / side, v, seed);
        }
    }
    return image;
}

int BackgroundCount() {
    return static_cast<int>(BackgroundTable().size());
}
const BackgroundStyle& Background(int n) {
    return Pick(BackgroundTable(), n);
}

// The scenes leave pens and brushes changed and draw past the area, as with glows and the tilted
// band, so they need the clip set here and the save and restore around them. A number outside the
// table paints the first scene.
void DrawBackground(QPainter& painter, const QRectF& area, int n) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipRect(area);
    switch (Background(n).kind) {
    case 0:
        NightSky(painter, area);
        break;
    case 1:
        SunsetHills(painter, area);
        break;
    case 2:
        Ocean(painter, area);
        break;
    case 3:
        SpiderWeb(painter, area);
        break;
    case 4:
        Aurora(painter, area);
        break;
    default:
        Mountains(painter, area);
        break;
    }
    painter.restore();
}

int SchemeCount() {
    return static_cast<int>(SchemeTable().size());
}
const NamedColor& Scheme(int n) {
    return Pick(SchemeTable(), n);
}

} // namespace TableArt
