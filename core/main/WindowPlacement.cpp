#include "main/WindowPlacement.h"

#include <algorithm>

namespace orvane::core {

namespace {

// The designed start where [start, start + length) lies within [first, first + room + overhang),
// else the place within [first, first + room) nearest to it, or first when the length exceeds room.
int placeAlong(int start, int length, int first, int room, int overhang) {
    if (start >= first && start + length <= first + room + overhang) return start;
    return std::max(first, std::min(start, first + room - length));
}

}  // namespace

QPoint placeWithin(const QRect& designed, const QRect& available, int rightOverhang) {
    return {placeAlong(designed.x(), designed.width(), available.x(), available.width(), rightOverhang),
            placeAlong(designed.y(), designed.height(), available.y(), available.height(), 0)};
}

}  // namespace orvane::core
