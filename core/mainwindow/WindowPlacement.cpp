#include "mainwindow/WindowPlacement.h"

#include <algorithm>

namespace orvane::core {

namespace {

// The wanted start where [start, start + length) lies within [first, first + room + overhang),
// else the place within [first, first + room) nearest to it, or first when the length exceeds room.
int placeAlong(int start, int length, int first, int room, int overhang) {
    if (start >= first && start + length <= first + room + overhang) return start;
    return std::max(first, std::min(start, first + room - length));
}

}  // namespace

QPoint placeWithin(const QRect& wanted, const QRect& available, int rightOverhang) {
    return {placeAlong(wanted.x(), wanted.width(), available.x(), available.width(), rightOverhang),
            placeAlong(wanted.y(), wanted.height(), available.y(), available.height(), 0)};
}

}  // namespace orvane::core
