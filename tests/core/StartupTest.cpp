#include "login/LoginWindow.h"
#include "mainwindow/MainWindow.h"
#include "support/ProgramFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using orvane::core::LoginWindow;
using orvane::core::MainWindow;
using orvane::testing::ProgramFixture;

namespace {

// After login the main window has the keyboard focus, so its hover tips work at once; also after a
// re-login over the main window already shown.
TEST(StartupTest, LoginActivatesTheMainWindow) {
    ProgramFixture f;
    f.state().mainWindowFactory = [](orvane::core::ProgramState& s) -> QWidget* { return MainWindow::load(s); };
    for (int login = 0; login < 2; ++login) {
        SCOPED_TRACE(login == 0 ? "first login" : "re-login");
        QPointer<LoginWindow> window = LoginWindow::load(f.state());
        ASSERT_NE(window, nullptr);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        window->findChild<QLineEdit*>(QStringLiteral("口令编辑框"))->setText(ProgramFixture::adminPassword());
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("登录按钮")), Qt::LeftButton);
        QWidget* main = f.state().mainWindow();
        ASSERT_NE(main, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowActive(main));
        EXPECT_EQ(QApplication::activeWindow(), main);
    }
    delete f.state().mainWindow();
}

}  // namespace
