/*
 * Carries the main window's geometry between the screen and the stored preferences. Opening reads
 * the stored place, fits it to the screen's available area and then picks the window state;
 * storing goes the other way and squeezes the geometry into 16-bit values.
 */
#include "table/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// Smaller than this, a stored window is taken for a mistake.
constexpr int kMinWidth = 320;
constexpr int kMinHeight = 240;

// Clamps before the cast: a plain cast of 40000 would wrap to -25536, here it becomes 32767.
int16_t Narrow(int value) {
    return static_cast<int16_t>(std::clamp(value, -32768, 32767));
}

QRect AvailableArea(const QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

} // namespace

QRect DefaultWindowRect(const QRect& available) {
    // An area of 1920 by 1080 gives 1536 by 864, set 192 and 108 in from its corner.
    const QSize size(available.width() * 4 / 5, available.height() * 4 / 5);
    return QRect(available.topLeft() +
                     QPoint((available.width() - size.width()) / 2, (available.height() - size.height()) / 2),
                 size);
}

QRect RestoredWindowRect(const Preferences::WindowPlace& stored, const QRect& available) {
    if (stored.width < kMinWidth || stored.height < kMinHeight) {
        return DefaultWindowRect(available);
    }
    // Shrinking comes first: std::clamp below needs an upper bound that is not under its lower
    // one.
    const QSize size(std::min<int>(stored.width, available.width()),
                     std::min<int>(stored.height, available.height()));
    // QRect::right() is left plus width minus 1, hence the + 1. In an area 1920 wide from 0, a
    // window 800 wide stored at 1500 moves back to 1120.
    const int left = std::clamp<int>(stored.left, available.left(), available.right() + 1 - size.width());
    const int top = std::clamp<int>(stored.top, available.top(), available.bottom() + 1 - size.height());
    return QRect(QPoint(left, top), size);
}

void ShowAtStoredPlace(QWidget& window, Preferences& preferences) {
    const Preferences::WindowPlace stored = preferences.GetWindowPlace();
    // The place is set before the window is shown, so that un-maximizing it goes back there.
    window.setGeometry(RestoredWindowRect(stored, AvailableArea(window)));
    if (stored.maximized != 0) {
        window.showMaximized();
    } else {
        window.showNormal();
    }
}

void StoreWindowPlace(const QWidget& window, Preferences& preferences) {
    const QRect normal = window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry();
    Preferences::WindowPlace place;
    place.left = Narrow(normal.x());
    place.top = Narrow(normal.y());
    place.width = Narrow(normal.width());
    place.height = Narrow(normal.height());
    place.maximized = (window.windowState() & Qt::WindowMaximized) ? 1 : 0;
    preferences.SetWindowPlace(place);
}
