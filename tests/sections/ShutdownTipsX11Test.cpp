#include "mainwindow/MainWindow.h"
#include "power/PowerSection.h"
#include "power/ScheduledShutdownWindow.h"
#include "support/ProgramFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <ostream>

// Runs under Xvfb with the real X platform (see tests/cmake/power.cmake): a tip counts as shown
// when its window is on screen once the click or key that moved the focus is over.
namespace {

using orvane::core::MainWindow;
using orvane::desk::ScheduledShutdownWindow;

// The text of the tip window on screen; empty when none is.
QString tipOnScreen() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->inherits("QTipLabel") && w->isVisible()) {
            if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
        }
    }
    return {};
}

struct TipCase {
    const char* box;
    bool byKeyboard;  // reached with Tab from the other box instead of a click
    const char* tip;
};

void PrintTo(const TipCase& c, std::ostream* out) { *out << c.box << (c.byKeyboard ? " by Tab" : " by a click"); }

class ShutdownTipsX11Test : public ::testing::TestWithParam<TipCase> {};

TEST_P(ShutdownTipsX11Test, TheTipOfTheFocusedBoxStaysOnScreen) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "needs a real X server";
    const TipCase& c = GetParam();
    orvane::testing::ProgramFixture f;
    f.writeDefaultAccounts();
    f.setCurrentUser(QStringLiteral("管理员"));
    f.state().sections = {std::make_shared<orvane::desk::PowerSection>()};
    std::unique_ptr<MainWindow> main(MainWindow::load(f.state()));
    ASSERT_NE(main, nullptr);
    f.fakes().desktop->cursor = QPoint(400, 300);
    // A holiday, so that the picture below shows all of the date's lines.
    f.fakes().desktop->clock = QDateTime(QDate(2026, 10, 1), QTime(21, 45, 30));
    ScheduledShutdownWindow* window = ScheduledShutdownWindow::load(*main);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // No window manager here to give the new window the focus.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* timeBox = window->findChild<QLineEdit*>(QStringLiteral("关机时间"));
    auto* musicBox = window->findChild<QLineEdit*>(QStringLiteral("音乐路径"));
    ASSERT_NE(timeBox, nullptr);
    ASSERT_NE(musicBox, nullptr);
    auto* box = QString::fromUtf8(c.box) == timeBox->objectName() ? timeBox : musicBox;
    auto* other = box == timeBox ? musicBox : timeBox;

    // The box starts without the focus (the window opens with it in the time box).
    other->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return other->hasFocus(); }, 5000));
    // The other box's own tip goes first.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(QTest::qWaitFor([] { return tipOnScreen().isEmpty(); }, 5000));
    if (c.byKeyboard) {
        QTest::keyClick(other, box == musicBox ? Qt::Key_Tab : Qt::Key_Backtab);
    } else {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(10, 10));
    }
    ASSERT_TRUE(box->hasFocus());
    EXPECT_TRUE(QTest::qWaitFor([&] { return tipOnScreen() == QString::fromUtf8(c.tip); }, 5000))
        << "on screen: '" << tipOnScreen().toStdString() << "'";
    // With ORVANE_SHOT_DIR set, the test also leaves a picture of the screen with the tip.
    const QString shots = qEnvironmentVariable("ORVANE_SHOT_DIR");
    if (!shots.isEmpty())
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            QStringLiteral("%1/shutdown-tip-%2%3.png")
                .arg(shots, QString::fromUtf8(c.box), c.byKeyboard ? "-tab" : ""));
    window->ScheduledShutdownCloseButtonClick();
}

INSTANTIATE_TEST_SUITE_P(Boxes, ShutdownTipsX11Test,
                         ::testing::Values(TipCase{"关机时间", false, "请输入关机时间格式为(00:00)"},
                                           TipCase{"音乐路径", false, "请直接输入路径或者双击选择"},
                                           TipCase{"关机时间", true, "请输入关机时间格式为(00:00)"},
                                           TipCase{"音乐路径", true, "请直接输入路径或者双击选择"}));

}  // namespace
