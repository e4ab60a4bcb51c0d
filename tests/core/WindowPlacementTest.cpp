// Where the main window goes on small screens, and how it docks when a window manager keeps
// windows on screen.

#include "mainwindow/EdgeDocking.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/WindowPlacement.h"
#include "support/ProgramFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>
#include <utility>

using orvane::core::MainWindow;
using orvane::testing::ProgramFixture;

namespace {

struct PlaceCase {
    const char* label;
    QRect wanted;
    QRect available;
    int overhang;
    QPoint expected;
};

TEST(WindowPlacementTest, KeepsTheWantedPlaceWhereItFitsElseMovesIntoTheArea) {
    const PlaceCase cases[] = {
        {"fits", {626, 50, 389, 538}, {0, 0, 1024, 768}, 0, {626, 50}},
        {"one pixel past the edge, allowed", {636, 50, 389, 538}, {0, 0, 1024, 768}, 1, {636, 50}},
        {"one pixel past the edge, not allowed", {636, 50, 389, 538}, {0, 0, 1024, 768}, 0, {635, 50}},
        {"taller than the screen: against its bottom", {412, 50, 389, 538}, {0, 0, 800, 500}, 1, {412, -38}},
        {"taller than the room below a panel at the top", {412, 50, 389, 538}, {0, 30, 800, 470}, 1, {412, -38}},
        {"a panel at the top", {412, 50, 389, 538}, {0, 30, 800, 600}, 1, {412, 50}},
        {"a panel at the top, over the wanted place", {412, 20, 389, 538}, {0, 30, 800, 600}, 1, {412, 30}},
        {"a panel at the bottom", {626, 50, 389, 538}, {0, 0, 1024, 560}, 0, {626, 22}},
        {"narrower than the window: against its left", {-98, 50, 389, 538}, {0, 0, 300, 768}, 0, {0, 50}},
        {"a panel at the right", {636, 50, 389, 538}, {0, 0, 990, 768}, 1, {601, 50}},
        {"a panel at the left", {-100, 50, 389, 538}, {48, 0, 976, 768}, 0, {48, 50}},
    };
    for (const PlaceCase& c : cases)
        EXPECT_EQ(orvane::core::placeWithin(c.wanted, c.available, c.overhang), c.expected) << c.label;
}

// The main window of a program in a fixture, started on a screen of that size.
MainWindow* startOn(ProgramFixture& f, const char* startMode, QSize screen) {
    f.setSetting(QStringLiteral("Config"), QStringLiteral("隐藏启动窗口"), QString::fromUtf8(startMode));
    f.fakes().desktop->width = screen.width();
    f.fakes().desktop->height = screen.height();
    f.writeDefaultAccounts();
    f.setCurrentUser(QStringLiteral("管理员"));
    return MainWindow::load(f.state());
}

// A screen of 1600 x 1000 pixels at a scale factor of 2 is 800 x 500 to the window, which is 538
// high: it starts with its bottom row, where the main-menu button lies, on screen.
TEST(MainWindowPlacementTest, ATooLowScreenShowsTheBottomRowAtStartAndAfterARefresh) {
    for (const auto& [mode, left] : {std::pair{"0", 412}, std::pair{"1", 402}}) {
        SCOPED_TRACE(mode);
        ProgramFixture f;
        MainWindow* window = startOn(f, mode, {800, 500});
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->geometry(), QRect(left, -38, 389, 538));
        window->move(100, 300);
        window->RefreshMainWindowLayout();
        EXPECT_EQ(window->geometry(), QRect(left, -38, 389, 538));
        // With the pointer elsewhere it never docks at the top, where it could never show whole (the
        // hidden start mode docks at the right).
        f.fakes().desktop->cursor = {10, 10};
        window->MainDockTimerTick();
        EXPECT_EQ(window->y(), -38);
    }
}

// Over a window taller than the screen, the pointer brings the row under it into view: at the
// screen's top row the window's first, at its bottom row the window's last, in proportion between;
// the pointer off the window's columns leaves it where it is.
TEST(MainWindowPlacementTest, ATooLowWindowShowsTheRowUnderThePointer) {
    const struct {
        QPoint pointer;
        int top;
    } steps[] = {
        {{500, 0}, 0},  {{500, 499}, -38}, {{402, 250}, -19}, {{791, 100}, -8},  {{500, 600}, -38},
        {{10, 0}, -38}, {{792, 0}, -38},   {{500, 1}, 0},     {{500, 480}, -37}, {{500, -5}, 0},
    };
    ProgramFixture f;
    MainWindow* window = startOn(f, "1", {800, 500});
    ASSERT_NE(window, nullptr);
    for (const auto& s : steps) {
        f.fakes().desktop->cursor = s.pointer;
        window->followPointer();
        EXPECT_EQ(window->geometry(), QRect(402, s.top, 389, 538)) << s.pointer.x() << "," << s.pointer.y();
        const int row = std::clamp(s.pointer.y(), 0, 499) - s.top;
        // The row under the pointer is the window's row at the same share of its height.
        if (s.pointer.x() >= 402 && s.pointer.x() <= 791) {
            EXPECT_NEAR(row, std::clamp(s.pointer.y(), 0, 499) * 537.0 / 499.0, 0.5) << s.pointer.y();
        }
    }

    // The dock timer's tick does the same, and a move of the pointer over the window sets it off.
    f.fakes().desktop->cursor = {500, 0};
    window->MainDockTimerTick();
    EXPECT_EQ(window->y(), 0);
    f.fakes().desktop->cursor = {500, 499};
    QMouseEvent move(QEvent::MouseMove, QPointF(98, 537), QPointF(500, 499), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(window->mainMenuButton(), &move);
    EXPECT_EQ(window->y(), -38);
    // A press held down is the user's own drag: the window is not moved under it.
    f.fakes().desktop->cursor = {500, 0};
    QMouseEvent drag(QEvent::MouseMove, QPointF(98, 0), QPointF(500, 0), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drag);
    EXPECT_EQ(window->y(), -38);
}

// In the hidden start mode the window taller than the screen docks at the right edge as any other,
// comes back when the pointer touches its strip, showing the row under the pointer, and docks again.
TEST(MainWindowPlacementTest, ATooLowWindowDocksAtTheRightAndComesBackAtThePointersRow) {
    ProgramFixture f;
    MainWindow* window = startOn(f, "0", {800, 500});
    ASSERT_NE(window, nullptr);
    const struct {
        QPoint pointer;
        QRect shown;
    } steps[] = {
        {{10, 10}, {798, -38, 2, 538}},
        {{799, 0}, {411, 0, 389, 538}},
        {{600, 499}, {411, -38, 389, 538}},
        {{10, 10}, {798, -38, 2, 538}},
    };
    for (const auto& s : steps) {
        f.fakes().desktop->cursor = s.pointer;
        window->MainDockTimerTick();
        EXPECT_EQ(window->geometry(), s.shown) << s.pointer.x() << "," << s.pointer.y();
    }
}

// Takes dragged files, as the launcher's list does.
class DropTarget : public QWidget {
public:
    explicit DropTarget(QWidget* parent) : QWidget(parent) { setAcceptDrops(true); }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override { event->acceptProposedAction(); }
    void dragMoveEvent(QDragMoveEvent* event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent* event) override { event->acceptProposedAction(); }
};

class EdgeDockingTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = startOn(f, "0", {1024, 768});
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->geometry(), QRect(636, 50, 389, 538));
    }
    void tick(QPoint pointer) {
        f.fakes().desktop->cursor = pointer;
        window->MainDockTimerTick();
    }

    ProgramFixture f;
    MainWindow* window = nullptr;
};

// Docked, the window shrinks to its strip of 2 pixels, which a window manager leaves on screen, and
// grows back to its whole frame when the pointer touches the strip.
TEST_F(EdgeDockingTest, DockedWindowIsItsStripOnScreenAndComesBackWhole) {
    const struct {
        QPoint moveTo;  // where the user puts the window first; (0, 0): where it is
        QPoint pointer;
        QRect shown;
    } steps[] = {
        {{}, {10, 10}, {1022, 50, 2, 538}},       // right edge
        {{}, {500, 300}, {1022, 50, 2, 538}},     // left of the strip: stays docked
        {{}, {1023, 300}, {635, 50, 389, 538}},   // touching the strip
        {{}, {700, 300}, {635, 50, 389, 538}},    // over the window
        {{-10, 50}, {900, 10}, {0, 50, 2, 538}},  // left edge
        {{}, {1, 100}, {0, 50, 389, 538}},        // back from the left
        {{300, 0}, {10, 700}, {300, 0, 389, 2}},  // top edge
        {{}, {400, 1}, {300, 0, 389, 538}},       // back from the top
        {{}, {10, 700}, {300, 0, 389, 2}},        // and up again
    };
    for (const auto& s : steps) {
        if (!s.moveTo.isNull()) window->move(s.moveTo);
        tick(s.pointer);
        EXPECT_EQ(window->geometry(), s.shown) << s.pointer.x() << "," << s.pointer.y();
    }

    // A refresh of the layout places the whole window at its start place, docked or not.
    window->RefreshMainWindowLayout();
    EXPECT_EQ(window->geometry(), QRect(636, 50, 389, 538));
    tick({10, 10});
    EXPECT_EQ(window->geometry(), QRect(1022, 50, 2, 538));
}

// Files dragged over the strip bring the window out; it stays out while the drag is over it, even
// when the pointer seems elsewhere, until the files drop, the drag leaves, or the pointer moves over
// the window again (which it cannot while a drag holds it).
TEST_F(EdgeDockingTest, ADragOverTheWindowKeepsItOutUntilItEnds) {
    auto* target = new DropTarget(window);
    target->setGeometry(20, 100, 300, 300);
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"))});

    for (const QEvent::Type end : {QEvent::Drop, QEvent::DragLeave, QEvent::MouseMove}) {
        tick({10, 10});
        ASSERT_EQ(window->geometry(), QRect(1022, 50, 2, 538));
        tick({1023, 300});
        ASSERT_EQ(window->geometry(), QRect(635, 50, 389, 538));

        QDragEnterEvent enter({50, 50}, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        tick({10, 10});
        tick({1010, 800});
        EXPECT_EQ(window->geometry(), QRect(635, 50, 389, 538)) << end;

        if (end == QEvent::Drop) {
            QDropEvent drop({60, 60}, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
        } else if (end == QEvent::DragLeave) {
            QDragLeaveEvent leave;
            QApplication::sendEvent(target, &leave);
        } else {
            QMouseEvent move(QEvent::MouseMove, QPointF(60, 60), QPointF(695, 210), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(target, &move);
        }
        tick({10, 10});
        EXPECT_EQ(window->geometry(), QRect(1022, 50, 2, 538)) << end;
    }
}

}  // namespace
