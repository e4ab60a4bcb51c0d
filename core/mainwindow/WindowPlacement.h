#pragma once

#include <QPoint>
#include <QRect>

namespace orvane::core {

// Where a window meant for a frame goes on a screen: along each axis its own place where its
// extent lies within the available area (its right edge may pass the area's by rightOverhang
// pixels, as a window placed to dock at once does), else moved into the area. A window wider than
// the area lies against its left edge; one taller than the area against its bottom edge, so that
// its bottom row, where the main window keeps the button back to its main menu, is on screen.
QPoint placeWithin(const QRect& wanted, const QRect& available, int rightOverhang = 0);

// Where a window taller than the area that windows may take goes so that the row under the pointer
// shows: its rows are laid over the area's in proportion, the area's first row showing the
// window's first and its last the window's last. Its left edge stays; a pointer outside the
// window's columns leaves the window where it is.
QPoint showRowUnderPointer(const QRect& window, const QRect& area, QPoint pointer);

}  // namespace orvane::core
