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
        {"taller than the screen: against its top", {412, 50, 389, 538}, {0, 0, 800, 500}, 1, {412, 0}},
        {"a panel at the top", {412, 50, 389, 538}, {0, 30, 800, 470}, 1, {412, 30}},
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

// A screen of 1600 x 1000 pixels at a scale factor of 2 is 800 x 500 to the window. The window goes
// as high as it can without docking at the top edge (top 0 or 1 would).
TEST(MainWindowPlacementTest, ATooSmallScreenPutsTheWindowAgainstItsTopAndTheRefreshDoesToo) {
    for (const auto& [mode, left] : {std::pair{"0", 412}, std::pair{"1", 402}}) {
        SCOPED_TRACE(mode);
        ProgramFixture f;
        MainWindow* window = startOn(f, mode, {800, 500});
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->geometry(), QRect(left, 2, 389, 538));
        window->move(100, 300);
        window->RefreshMainWindowLayout();
        EXPECT_EQ(window->geometry(), QRect(left, 2, 389, 538));
        // With the pointer elsewhere it stays (the hidden start mode docks at the right).
        f.fakes().desktop->cursor = {10, 10};
        window->MainDockTimerTick();
        EXPECT_EQ(window->y(), 2);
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
