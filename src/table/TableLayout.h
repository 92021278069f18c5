#pragma once

#include <QRect>
#include <cstdint>

// Where the table area and the table sit in the main window, in twips (15 to a pixel at 96 dots
// per inch). The table area (`PicMain`) fills the client area below the toolbar band; the table
// (`PicBack`) keeps its size, its top edge at the top of the area and its centre 20 twips left of
// the area's centre, so a narrow window cuts it on both sides and a low one at the bottom.
struct TableGeometry {
    static constexpr int TableWidth = 15480;
    static constexpr int TableHeight = 11205;
    static constexpr int ToolbarBand = 380;
    static constexpr int TwipsPerPixel = 15;

    QRect picMain;            // in the client area
    double picBackLeft = 0.0; // within the table area; negative when the table is cut
    int picBackTop = 0;
};

// The new geometry for a client area of the given size. A minimized window keeps its table area
// and only has the table centred again in it. The band above the table area is there only when
// the toolbar setting is 1.
TableGeometry ComputeTableLayout(const TableGeometry& current, int clientWidth, int clientHeight,
                                 int16_t showToolbar, bool minimized);

int TwipsToPixels(double twips);
