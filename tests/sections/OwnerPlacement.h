#pragma once

#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace orvane::testing {

// A screen, and where the main window is moved on it before a window of its own opens (none:
// where the main window places itself, against the right edge).
struct OwnerPlaceCase {
    QSize screen;
    std::optional<QPoint> ownerAt;
};

inline const OwnerPlaceCase OwnerPlaceCases[] = {
    {QSize(1024, 768), std::nullopt},      {QSize(1920, 1080), std::nullopt}, {QSize(800, 600), std::nullopt},
    {QSize(1920, 1080), QPoint(700, 300)}, {QSize(1024, 768), QPoint(0, 0)},
};

// The window lies over the middle of its owner, moved only as far as keeps it within the screen.
inline void expectPlacedOverOwner(const QWidget& window, const QWidget& owner, const QSize& screen) {
    const QRect area(QPoint(0, 0), screen);
    const QRect placed = window.frameGeometry();
    QRect centred(QPoint(), placed.size());
    centred.moveCenter(owner.frameGeometry().center());
    EXPECT_TRUE(area.contains(placed)) << placed.x() << "," << placed.y();
    EXPECT_EQ(placed.x(), std::clamp(centred.x(), 0, area.width() - placed.width()));
    EXPECT_EQ(placed.y(), std::clamp(centred.y(), 0, area.height() - placed.height()));
}

}  // namespace orvane::testing
