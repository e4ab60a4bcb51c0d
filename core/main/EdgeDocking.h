#pragma once

#include <QPoint>
#include <QRect>

namespace orvane::core {

// One tick of edge docking: where the window goes, given its frame, the screen width and the
// pointer. Docked windows leave a strip of 2 pixels on screen; the window position alone tells
// whether it is docked.
QPoint dockStep(const QRect& window, int screenWidth, QPoint pointer);

}  // namespace orvane::core
