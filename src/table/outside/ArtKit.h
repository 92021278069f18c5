#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstdint>

class QPainter;

// Small tools shared by the picture drawings: fitted lettering and a deterministic noise that
// tiles seamlessly, so every picture comes out the same on every machine and at every size.
namespace ArtKit {

// The text as an outline filling the box's height at the font's capital height (condensed when it
// would be wider than the box), centred in the box. Outlines keep letters crisp at any scale.
QPainterPath FittedText(const QString& text, const QRectF& box, bool bold);

// A hash of three integers mapped to [0, 1).
double Unit(int64_t a, int64_t b, int64_t seed);

// Value noise with periods px and py (in cells): (u, v) in [0, 1) covers one period, so the
// noise tiles seamlessly. Returns [0, 1).
double Noise(double u, double v, int px, int py, uint32_t seed);
// Fractal sum of octaves of Noise, from period (px, py) doubling each octave; returns about [0, 1).
double Fbm(double u, double v, int px, int py, int octaves, uint32_t seed);

// A spider's web: sixteen spokes from `centre` and a sagging capture spiral, drawn with the
// painter's current transformation.
void Web(QPainter& painter, QPointF centre, double radius, const QColor& thread, double width);

} // namespace ArtKit
