// Where the main window goes on small screens.

#include "main/MainWindow.h"
#include "main/WindowPlacement.h"
#include "support/ProgramFixture.h"

#include <gtest/gtest.h>

#include <utility>

using orvane::core::MainWindow;
using orvane::testing::ProgramFixture;

namespace {

struct PlaceCase {
    const char* label;
    QRect designed;
    QRect available;
    int overhang;
    QPoint expected;
};

TEST(WindowPlacementTest, KeepsTheDesignedPlaceWhereItFitsElseMovesIntoTheArea) {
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
        EXPECT_EQ(orvane::core::placeWithin(c.designed, c.available, c.overhang), c.expected) << c.label;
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

// A screen of 1600 x 1000 pixels at a scale factor of 2 is 800 x 500 to the window.
TEST(MainWindowPlacementTest, ATooSmallScreenPutsTheWindowAgainstItsTopAndTheRefreshDoesToo) {
    for (const auto& [mode, left] : {std::pair{"0", 412}, std::pair{"1", 402}}) {
        SCOPED_TRACE(mode);
        ProgramFixture f;
        MainWindow* window = startOn(f, mode, {800, 500});
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->geometry(), QRect(left, 0, 389, 538));
        window->move(100, 300);
        window->RefreshMainWindowLayout();
        EXPECT_EQ(window->geometry(), QRect(left, 0, 389, 538));
    }
}

}  // namespace
