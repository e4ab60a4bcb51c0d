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

}  // namespace orvane::core
