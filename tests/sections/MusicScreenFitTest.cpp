#include "ScreenFit.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace {

QRect workArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// The music window on a screen that cannot hold it whole: every row of it can still be reached.
// Without a frame here, so that the frame is the window; the program places the frame.
TEST(MusicScreenFit, AWindowIsPlacedWithinTheWorkAreaAndATallerOneFollowsThePointer) {
    const QRect area = workArea();
    ASSERT_GT(area.height(), 200);
    const struct {
        const char* what;
        QRect wanted;
        QRect placed;
    } cases[] = {
        {"fits where it is", QRect(area.topLeft() + QPoint(10, 10), QSize(200, 150)),
         QRect(area.topLeft() + QPoint(10, 10), QSize(200, 150))},
        {"beyond the bottom", QRect(area.left() + 10, area.bottom() - 50, 200, 150),
         QRect(area.left() + 10, area.bottom() + 1 - 150, 200, 150)},
        {"taller than the area", QRect(area.left() + 10, area.top() + 50, 200, area.height() + 100),
         QRect(area.left() + 10, area.top() - 100, 200, area.height() + 100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window(nullptr, Qt::FramelessWindowHint);
        window.setGeometry(c.wanted);
        new orvane::music::ScreenFit(window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry() == c.placed; }, 5000))
            << window.frameGeometry().y();
    }

    QWidget tall(nullptr, Qt::FramelessWindowHint);
    tall.setGeometry(area.left() + 10, area.top(), 200, area.height() + 100);
    new orvane::music::ScreenFit(tall);
    tall.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tall));
    const struct {
        int pointerRow;  // in the work area
        int top;         // of the window, in the work area
    } rows[] = {{0, 0}, {area.height() - 1, -100}, {0, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.pointerRow);
        const QPoint pointer(area.left() + 50, area.top() + r.pointerRow);
        QCursor::setPos(pointer);
        QTest::mouseMove(&tall, tall.mapFromGlobal(pointer));
        ASSERT_TRUE(QTest::qWaitFor([&] { return tall.frameGeometry().top() == area.top() + r.top; }, 5000))
            << tall.frameGeometry().top();
    }
}

}  // namespace
