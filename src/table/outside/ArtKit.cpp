/*
 * Builds what the picture drawings share: text as outlines, repeatable numbers from integers,
 * tiling noise and a web. FittedText stretches outlines that UnitText keeps in an unlocked static
 * cache, so it belongs on one thread. Noise blends values from one table built on first use, and
 * Fbm layers Noise. Web takes its irregularities from Unit rather than a random source, so a
 * repeated call draws the same threads. Web also leaves its own pen and brush set on the painter,
 * so a caller that needs the old ones must save them.
 */
#include "table/outside/ArtKit.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTransform>
#include <QtMath>
#include <array>
#include <cmath>

namespace ArtKit {

namespace {

// The letter outline scaled to a capital height of 1, its baseline at 0 and centred on x = 0.
QPainterPath UnitText(const QString& text, bool bold) {
    static QHash<QString, QPainterPath> cache;
    const QString key = (bold ? QLatin1Char('b') : QLatin1Char('r')) + text;
    const auto found = cache.constFind(key);
    if (found != cache.constEnd()) {
        return *found;
    }
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Serif"), QStringLiteral("Georgia"), QStringLiteral("Cambria"),
                      QStringLiteral("Times New Roman"), QStringLiteral("Nimbus Roman")});
    font.setStyleHint(QFont::Serif, QFont::PreferOutline);
    font.setPixelSize(200);
    font.setBold(bold);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const double capHeight = std::max(1.0, QFontMetricsF(font).capHeight());
    const QRectF bounds = path.boundingRect();
    QTransform t;
    t.scale(1.0 / capHeight, 1.0 / capHeight);
    // The later call acts on the points first, so this shift is in font pixels. Letters spanning
    // 10 to 150 move by -80 and, at a capital height of 140, then shrink to -0.5 to 0.5.
    t.translate(-bounds.center().x(), 0);
    path = t.map(path);
    cache.insert(key, path);
    return path;
}

// Shifts with xor and odd multipliers can each be undone in 32 bits, so two different inputs never
// give the same result; 0 stays 0.
uint32_t Mix(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// The lattice of the value noise: a permutation table and a value per entry, made once with our
// own generator so that every platform draws the same pictures.
constexpr int TableSize = 1024;
constexpr int TableMask = TableSize - 1;

struct LatticeTable {
    std::array<uint16_t, TableSize> perm{};
    std::array<double, TableSize> value{};
    LatticeTable() {
        uint32_t state = 0x2545f491U;
        const auto next = [&state] {
            state = state * 1664525U + 1013904223U;
            return state;
        };
        // The generator's draws are taken in a fixed order, 1024 values and then the shuffle. An
        // extra or moved draw would change the pictures made with the noise.
        for (int i = 0; i < TableSize; ++i) {
            perm[static_cast<size_t>(i)] = static_cast<uint16_t>(i);
            value[static_cast<size_t>(i)] = (next() >> 8) * (1.0 / 16777216.0);
        }
        for (int i = TableSize - 1; i > 0; --i) {
            const int j = static_cast<int>(next() % static_cast<uint32_t>(i + 1));
            std::swap(perm[static_cast<size_t>(i)], perm[static_cast<size_t>(j)]);
        }
    }
};

const LatticeTable& Table() {
    static const LatticeTable table;
    return table;
}

double Smooth(double t) {
    return t * t * (3.0 - 2.0 * t);
}

} // namespace

QPainterPath FittedText(const QString& text, const QRectF& box, bool bold) {
    const QPainterPath unit = UnitText(text, bold);
    const double width = unit.boundingRect().width();
    double sy = box.height();
    double sx = sy;
    // Only the width gives way: a unit width of 1.5 in a 104 by 124 box would need 186, so sx
    // drops to about 69.3 while sy stays 124. Empty text has width 0 and skips the division.
    if (width * sx > box.width() && width > 0) {
        sx = box.width() / width;
    }
    QTransform t;
    t.translate(box.center().x(), box.bottom());
    t.scale(sx, sy);
    return t.map(unit);
}

double Unit(int64_t a, int64_t b, int64_t seed) {
    const uint32_t h =
        Mix(Mix(static_cast<uint32_t>(a) * 0x85ebca6bU) ^ Mix(static_cast<uint32_t>(b) + 0xc2b2ae35U) ^
            static_cast<uint32_t>(seed * 0x27d4eb2f));
    return (h >> 8) * (1.0 / 16777216.0);
}

double Noise(double u, double v, int px, int py, uint32_t seed) {
    const LatticeTable& t = Table();
    const double x = u * px;
    const double y = v * py;
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto wrap = [](int value, int period) {
        return value >= 0 && value < period ? value : ((value % period) + period) % period;
    };
    const int i0 = wrap(static_cast<int>(fx), px);
    const int j0 = wrap(static_cast<int>(fy), py);
    // The last column joins the first: at u = 0.99 with px = 4, x is 3.96, so cell 3 blends
    // towards column 0.
    const int i1 = i0 + 1 == px ? 0 : i0 + 1;
    const int j1 = j0 + 1 == py ? 0 : j0 + 1;
    const uint32_t mixed = Mix(seed);
    const int sx = static_cast<int>(mixed & TableMask);
    const int sy = static_cast<int>((mixed >> 10) & TableMask);
    const auto at = [&t, sx, sy](int i, int j) {
        const int row = t.perm[static_cast<size_t>((i + sx) & TableMask)];
        return t.value[t.perm[static_cast<size_t>((row + j + sy) & TableMask)]];
    };
    const double tx = Smooth(x - fx);
    const double ty = Smooth(y - fy);
    const double a = at(i0, j0);
    const double b = at(i1, j0);
    const double c = at(i0, j1);
    const double d = at(i1, j1);
    return (a + (b - a) * tx) * (1.0 - ty) + (c + (d - c) * tx) * ty;
}

double Fbm(double u, double v, int px, int py, int octaves, uint32_t seed) {
    double sum = 0.0;
    double amplitude = 0.5;
    double total = 0.0;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * Noise(u, v, px << o, py << o, seed + static_cast<uint32_t>(o) * 131U);
        total += amplitude;
        amplitude *= 0.5;
    }
    // Dividing by the summed weights, 0.875 for three octaves, keeps the range of a single Noise;
    // octaves must be at least 1, or this is 0 / 0.
    return sum / total;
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
                // The closing thread runs from spoke 15 near 5.89 to spoke 0 near 0. Their plain
                // mean would lie across the web, so a full turn is added and mid becomes about
                // 6.09.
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

} // namespace ArtKit
