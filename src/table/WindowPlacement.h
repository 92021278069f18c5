#pragma once

#include "storage/Preferences.h"

#include <QRect>

class QWidget;

// Where the main window goes. The first time it opens maximized, and its restored size is about
// four fifths of the screen, in the middle; after that it comes back as the player left it,
// maximized or at the size and place it last had, kept on the screen it opens on.

// About 80% of the available area, centred in it.
QRect DefaultWindowRect(const QRect& available);
// The stored place moved and, where needed, shrunk to lie within the available area; a place
// never stored, or too small to use, gives the default.
QRect RestoredWindowRect(const Preferences::WindowPlace& stored, const QRect& available);
// Shows the window at its stored place and state.
void ShowAtStoredPlace(QWidget& window, Preferences& preferences);
// Stores the window's place when it is not maximized, and whether it is maximized.
void StoreWindowPlace(const QWidget& window, Preferences& preferences);
