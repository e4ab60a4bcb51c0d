/*
 * Works out one step of edge docking and applies it each tick of the main window's dock timer:
 * dockStep reads the frame, screen width and pointer, and MainDockTimerTick moves the window only
 * when that step gives a new place.
 */
#include "main/EdgeDocking.h"

#include "app/ProgramState.h"
#include "main/MainWindow.h"

#include <cmath>

namespace orvane::core {

QPoint dockStep(const QRect& window, int screenWidth, QPoint pointer) {
    constexpr double Tolerance = 0.0000001;
    const double left = window.x(), top = window.y(), width = window.width(), height = window.height();
    const double x = pointer.x(), y = pointer.y();
    // A pointer on the right or bottom bound still counts as inside; the tolerance absorbs
    // rounding of the doubles.
    const bool outside = x < left || x - (left + width) > Tolerance || y < top || y - (top + height) > Tolerance;
    QPoint place = window.topLeft();
    // Pointer away: a window at the left edge leaves 2 pixels on screen, so a width of 389 gives x
    // = -387.
    if (outside) {
        if (left <= 0)
            place.setX(2 - window.width());
        else if ((left + width) - screenWidth >= -Tolerance)
            place.setX(screenWidth - 2);
        else if (top <= 1)
            place.setY(2 - window.height());
    } else {
        // Pointer over it: a window docked left (x = -387 is <= 0) comes back to x = 0.
        if (left <= 0)
            place.setX(0);
        else if (std::abs(left - (screenWidth - 2)) <= Tolerance)
            place.setX(screenWidth - window.width());
        else if (top <= 1)
            place.setY(0);
    }
    return place;
}

void MainWindow::MainDockTimerTick() {
    const services::Desktop& desktop = *state_.services().desktop;
    const QPoint place = dockStep(geometry(), desktop.screenWidth(), desktop.cursorPosition());
    if (place != pos()) move(place);
}

}  // namespace orvane::core
