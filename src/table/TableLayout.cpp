#include "table/TableLayout.h"

#include <algorithm>
#include <cmath>

TableGeometry ComputeTableLayout(const TableGeometry& current, int clientWidth, int clientHeight,
                                 int16_t showToolbar, bool minimized) {
    TableGeometry next = current;
    if (!minimized) {
        // Only the value 1 shows the toolbar band; any other stored value is treated as off, as
        // the other display switches are.
        const int band = showToolbar == 1 ? TableGeometry::ToolbarBand : 0;
        next.picMain = QRect(0, band, std::max(0, clientWidth), std::max(0, clientHeight - band));
    }
    next.picBackTop = 0;
    next.picBackLeft = (static_cast<double>(next.picMain.width()) - TableGeometry::TableWidth) / 2.0 - 20.0;
    return next;
}

int TwipsToPixels(double twips) {
    return static_cast<int>(std::lround(twips / TableGeometry::TwipsPerPixel));
}
