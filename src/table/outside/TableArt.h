#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

// The table's pictures: seamless textures drawn pixel by pixel from tiling noise, full background
// pictures drawn as vectors, and the named colours of the colour schemes. Every drawing is deterministic and
// takes the size to render at, so it stays sharp at any device pixel ratio.
namespace TableArt {

struct TextureStyle {
    const char* group;
    int kind; // see the Kind enumeration in TableArt.cpp
    QRgb base;
    QRgb second;
};
int TextureCount();
const TextureStyle& Texture(int n); // n from 1; a number out of range gives texture 1
// One seamless tile, side pixels square.
QImage RenderTexture(int n, int side);

struct BackgroundStyle {
    const char* name;
    int kind;
};
int BackgroundCount();
const BackgroundStyle& Background(int n);
void DrawBackground(QPainter& painter, const QRectF& area, int n);

struct NamedColor {
    const char* name;
    QRgb rgb;
};
int SchemeCount();
const NamedColor& Scheme(int n);

} // namespace TableArt
