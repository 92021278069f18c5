#pragma once

#include <QRectF>

class QPainter;

// The artwork of the windows around the table, drawn as vectors at the size asked, so it stays
// sharp at any device pixel ratio.
namespace DialogArt {

void DrawSplash(QPainter& painter, const QRectF& area);
void DrawResizeButton(QPainter& painter, const QRectF& area, bool enlarge);
void DrawCustomImage(QPainter& painter, const QRectF& area);
// The felt of a game preview, with a faint web in one corner.
void DrawPreviewTable(QPainter& painter, const QRectF& area);

} // namespace DialogArt
