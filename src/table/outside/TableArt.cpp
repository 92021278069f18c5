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

enum Kind { Felt, Wood, Marble, Linen, Denim };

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

template <typename Table> const typename Table::value_type& Pick(const Table& table, int n) {
    if (n < 1 || n > static_cast<int>(table.size())) {
        n = 1;
    }
    return table[static_cast<size_t>(n - 1)];
}

QRgb Shade(QRgb base, double factor) {
    const auto ch = [factor](int c) {
        return std::clamp(static_cast<int>(std::lround(c * factor)), 0, 255);
    };
    return qRgb(ch(qRed(base)), ch(qGreen(base)), ch(qBlue(base)));
}

QRgb Blend(QRgb a, QRgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    const auto ch = [t](int x, int y) {
        return static_cast<int>(std::lround(x + (y - x) * t));
    };
    return qRgb(ch(qRed(a), qRed(b)), ch(qGreen(a), qGreen(b)), ch(qBlue(a), qBlue(b)));
}

double Fract(double x) {
    return x - std::floor(x);
}

// x to a whole power by squaring; std::pow is far slower and textures call this per pixel.
double Power(double x, int n) {
    double result = 1.0;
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
        const double cloud = Fbm(u, v, 4, 4, 3, seed);
        const double grain = Noise(u, v, 96, 96, seed + 7) * 0.6 + Noise(u, v, 192, 192, seed + 9) * 0.4;
        return Blend(Shade(s.base, 0.92 + 0.16 * cloud + 0.14 * (grain - 0.5)), s.second, 0.35 * (1 - cloud));
    }
    case Wood: {
        const int plank = static_cast<int>(std::floor(v * 4));
        const double across = Fract(v * 4);
        const double warp = Fbm(u, v, 3, 12, 3, seed + static_cast<uint32_t>(plank));
        const double rings = 0.5 + 0.5 * std::sin(2 * M_PI * (v * 24 + 2.4 * warp));
        const double streak = Noise(u, v, 3, 320, seed + 3) * 0.6 + Noise(u, v, 6, 640, seed + 5) * 0.4;
        const double tint = 0.9 + 0.2 * Unit(plank, 1, seed);
        QRgb c = Blend(s.second, s.base, 0.2 + 0.5 * rings * streak + 0.3 * streak);
        c = Shade(c, tint);
        const double joint = Unit(plank, 2, seed);
        const double toJoint = std::abs(Fract(u - joint + 0.5) - 0.5);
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
        const double flow = 1.0 - std::abs(std::sin(2 * M_PI * (u + v + 1.6 * turbulence)));
        const double cross =
            1.0 - std::abs(std::sin(2 * M_PI * (2 * u - v + 2.4 * Fbm(u, v, 4, 4, 4, seed + 11))));
        const double veins = 0.28 * Power(flow, 4) + 0.55 * Power(flow, 40) + 0.3 * Power(cross, 60);
        const double cloud = Fbm(u, v, 3, 3, 5, seed + 21);
        return Blend(Shade(s.base, 0.92 + 0.14 * cloud), s.second, veins);
    }
    case Linen: {
        const double warp = Noise(u, v, 128, 8, seed) - 0.5;
        const double weft = Noise(u, v, 8, 128, seed + 1) - 0.5;
        const double weave = std::sin(2 * M_PI * u * 128) * std::sin(2 * M_PI * v * 128);
        const double slub = Fbm(u, v, 4, 4, 3, seed + 2);
        return Blend(Shade(s.base, 0.96 + 0.05 * weave + 0.16 * (warp + weft) + 0.08 * (slub - 0.5)),
                     s.second, 0.25 * (0.5 - weave * 0.5) * (1 - slub));
    }
    default: {
        const double twill = 0.5 + 0.5 * std::sin(2 * M_PI * (u * 96 + v * 96));
        const double thread = Noise(u, v, 6, 160, seed + 4);
        const double fade = Fbm(u, v, 3, 3, 4, seed + 6);
        QRgb c = Shade(s.base, 0.82 + 0.2 * twill + 0.2 * (fade - 0.5));
        c = Blend(c, s.second, 0.22 * thread * twill + 0.12 * (fade > 0.6 ? fade - 0.6 : 0) * 4);
        return c;
    }
    }
}

// Deterministic star field.
void Stars(QPainter& p, const QRectF& area, int count, double maxY, uint32_t seed) {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const double x = area.left() + ArtKit::Unit(i, 1, seed) * area.width();
        const double y = area.top() + ArtKit::Unit(i, 2, seed) * area.height() * maxY;
        const double r = (0.4 + 1.4 * std::pow(ArtKit::Unit(i, 3, seed), 3)) * area.width() / 1032.0;
        p.setBrush(QColor(255, 255, 245, 90 + static_cast<int>(165 * ArtKit::Unit(i, 4, seed))));
        p.drawEllipse(QPointF(x, y), r, r);
    }
}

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
            y +=
                amp *
                (ArtKit::Noise(t, 0.5, static_cast<int>(3 * freq), 1, static_cast<uint32_t>(seed + o)) - 0.5);
            amp *= roughness;
            freq *= 2;
        }
        path.lineTo(area.left() + t * area.width(), area.top() + area.height() * (base - height * y));
    }
    path.lineTo(area.right(), area.bottom());
    path.closeSubpath();
    return path;
}

void Web(QPainter& p, QPointF centre, double radius, const QColor& thread, double width) {
    const int spokes = 16;
    std::array<double, spokes> angles{};
    for (int i = 0; i < spokes; ++i) {
        angles[static_cast<size_t>(i)] = 2 * M_PI * i / spokes + 0.12 * (ArtKit::Unit(i, 5, 91) - 0.5);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(thread, width));
    for (double a : angles) {
        p.drawLine(centre, centre + QPointF(std::cos(a), std::sin(a)) * radius);
    }
    // The capture spiral: rings of threads that sag a little between spokes.
    QColor ring = thread;
    for (int r = 1; r <= 14; ++r) {
        const double rr = radius * (0.07 + 0.066 * r);
        QPainterPath path;
        for (int i = 0; i <= spokes; ++i) {
            const double a0 = angles[static_cast<size_t>(i % spokes)];
            const QPointF pt = centre + QPointF(std::cos(a0), std::sin(a0)) * rr;
            if (i == 0) {
                path.moveTo(pt);
            } else {
                const double a1 = angles[static_cast<size_t>((i - 1) % spokes)];
                double mid = (a0 + a1) / 2;
                if (i == spokes) {
                    mid = (a1 + a0 + 2 * M_PI) / 2;
                }
                const QPointF sag = centre + QPointF(std::cos(mid), std::sin(mid)) * rr * 0.93;
                path.quadTo(sag, pt);
            }
        }
        ring.setAlphaF(thread.alphaF() * (0.7 + 0.3 * ArtKit::Unit(r, 6, 17)));
        p.setPen(QPen(ring, width * 0.8));
        p.drawPath(path);
    }
}

void NightSky(QPainter& p, const QRectF& a) {
    QLinearGradient sky(a.topLeft(), a.bottomLeft());
    sky.setColorAt(0, QColor(0x050a1c));
    sky.setColorAt(0.7, QColor(0x142350));
    sky.setColorAt(1, QColor(0x2a3b6e));
    p.fillRect(a, sky);
    // The band of the galaxy.
    p.save();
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
        cloud.setFillRule(Qt::WindingFill);
        for (int k = 0; k < 5; ++k) {
            cloud.addEllipse(QPointF(cx + (k - 2) * w * 0.3, cy - (k % 2) * w * 0.12), w * 0.32, w * 0.2);
        }
        p.fillPath(cloud, QColor(255, 255, 255, 150));
    }
    // Wave crests, closer and larger towards the bottom.
    for (int row = 0; row < 26; ++row) {
        const double t = row / 25.0;
        const double y = horizon + (a.bottom() - horizon) * t * t + 2;
        const double amp = 1 + 7 * t;
        QPainterPath wave;
        wave.moveTo(a.left(), y);
        for (double x = a.left(); x <= a.right(); x += 6) {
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
    const double scale = a.width() / 1032.0;
    Web(p, QPointF(a.left() + a.width() * 0.7, a.top() + a.height() * 0.34), a.width() * 0.55,
        QColor(230, 240, 240, 110), 1.4 * scale);
    Web(p, QPointF(a.left() + a.width() * 0.08, a.top() + a.height() * 0.92), a.width() * 0.22,
        QColor(230, 240, 240, 60), 1.0 * scale);
    // Dew on the threads.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 60; ++i) {
        const double ang = 2 * M_PI * ArtKit::Unit(i, 1, 8);
        const double rad = a.width() * 0.5 * ArtKit::Unit(i, 2, 8);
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
            QLinearGradient curtain(QPointF(x, y - reach), QPointF(x, y));
            QColor top = tints[static_cast<size_t>(ribbon)];
            top.setAlpha(0);
            QColor bottom = tints[static_cast<size_t>(ribbon)];
            bottom.setAlpha(static_cast<int>(70 * strength));
            curtain.setColorAt(0, top);
            curtain.setColorAt(0.85, bottom);
            curtain.setColorAt(1, QColor(0, 0, 0, 0));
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
    for (size_t i = 0; i < layers.size(); ++i) {
        p.setBrush(layers[i]);
        p.drawPath(Ridge(a, 0.42 + 0.11 * static_cast<double>(i), 0.5 - 0.05 * static_cast<double>(i),
                         120 + static_cast<int>(i) * 13, 0.55));
    }
}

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

int TextureCount() {
    return static_cast<int>(TextureTable().size());
}
const TextureStyle& Texture(int n) {
    return Pick(TextureTable(), n);
}

QImage RenderTexture(int n, int side) {
    const TextureStyle& s = Texture(n);
    side = std::max(side, 1);
    QImage image(side, side, QImage::Format_RGB32);
    const uint32_t seed = static_cast<uint32_t>(n) * 7919U;
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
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

void DrawSplash(QPainter& p, const QRectF& a) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(a, Qt::white);
    const double u = a.height() / 240.0;

    // A web in the top right corner.
    p.save();
    p.setClipRect(a);
    Web(p, QPointF(a.right() - 10 * u, a.top() + 6 * u), 150 * u, QColor(40, 60, 110, 70), 1.1 * u);
    p.restore();

    // A fan of four cards on the left.
    const QSizeF card(71 * 1.45 * u, 96 * 1.45 * u);
    const QPointF pivot(a.left() + 118 * u, a.top() + 218 * u);
    const std::array<std::pair<int, int>, 4> fan{{{0, 0}, {1, 12}, {2, 11}, {3, 10}}};
    for (size_t i = 0; i < fan.size(); ++i) {
        p.save();
        p.translate(pivot);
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
    Web(p, a.bottomRight() + QPointF(-a.width() * 0.02, -a.height() * 0.02), a.width() * 0.3,
        QColor(255, 255, 255, 28), std::max(0.6, a.width() / 600.0));
    p.restore();
}

} // namespace TableArt
