#include "mainwindow/WindowPlacement.h"

#include <algorithm>

namespace orvane::core {

namespace {

// The wanted start where [start, start + length) lies within [first, first + room + overhang),
// else the place within [first, first + room) nearest to it; when the length exceeds room, against
// the end of the room when asked, else against its first.
int placeAlong(int start, int length, int first, int room, int overhang, bool largerAgainstEnd) {
    if (start >= first && start + length <= first + room + overhang) return start;
    if (length > room && largerAgainstEnd) return first + room - length;
    return std::max(first, std::min(start, first + room - length));
}

}  // namespace

QPoint placeWithin(const QRect& wanted, const QRect& available, int rightOverhang) {
    return {placeAlong(wanted.x(), wanted.width(), available.x(), available.width(), rightOverhang, false),
            placeAlong(wanted.y(), wanted.height(), available.y(), available.height(), 0, true)};
}

QPoint showRowUnderPointer(const QRect& window, const QRect& area, QPoint pointer) {
    if (pointer.x() < window.x() || pointer.x() > window.x() + window.width() || area.height() < 2)
        return window.topLeft();
    const int row = std::clamp(pointer.y(), area.top(), area.bottom()) - area.top();
    const int hidden = window.height() - area.height();
    // Rounded to the nearest pixel: the area's last row shows the window's last.
    const int shift = static_cast<int>((static_cast<qint64>(row) * hidden * 2 + (area.height() - 1)) /
                                       (2 * static_cast<qint64>(area.height() - 1)));
    return {window.x(), area.top() - shift};
}

}  // namespace orvane::core
