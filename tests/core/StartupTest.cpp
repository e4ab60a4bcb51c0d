#include "login/LoginWindow.h"
#include "mainwindow/MainWindow.h"
#include "support/ProgramFixture.h"
#include "support/UnusableStores.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using orvane::core::LoginWindow;
using orvane::core::MainWindow;
using orvane::testing::ProgramFixture;
using orvane::testing::writeDatabaseWithoutTheTable;

namespace {

struct StoreCase {
    const char* file;
    bool empty;  // a 0-byte file; otherwise a database without the store's table
};

class UnusableStoreTest : public ::testing::TestWithParam<StoreCase> {};

TEST_P(UnusableStoreTest, EndsTheProgramWithItsMessageBeforeAnythingIsWritten) {
    ProgramFixture f;
    f.writeDefaultAccounts();
    f.setCurrentUser(QStringLiteral("管理员"));
    const QString file = f.folder().file(QString::fromUtf8(GetParam().file));
    if (GetParam().empty) {
        f.folder().write(QString::fromUtf8(GetParam().file), QByteArray());
    } else {
        writeDatabaseWithoutTheTable(file);
    }
    const QByteArray before = f.folder().read(QString::fromUtf8(GetParam().file));

    EXPECT_EQ(MainWindow::load(f.state()), nullptr);
    ASSERT_EQ(f.fakes().messageBoxes->shown.size(), 1);
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].text, QStringLiteral("数据库打开失败!程序关闭"));
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].style, 0);
    EXPECT_EQ(f.fakes().programEnd->ends, 1);
    EXPECT_FALSE(QFile::exists(f.folder().file(QStringLiteral("KSJ.dll"))));
    EXPECT_EQ(f.folder().read(QString::fromUtf8(GetParam().file)), before);
}

INSTANTIATE_TEST_SUITE_P(EachStore, UnusableStoreTest,
                         ::testing::Values(StoreCase{"data/Shortcut Path.dat", true},
                                           StoreCase{"data/Keyboard shortcuts.dat", true},
                                           StoreCase{"data/Information reminder.dat", true},
                                           StoreCase{"data/Shortcut Path.dat", false},
                                           StoreCase{"data/Keyboard shortcuts.dat", false},
                                           StoreCase{"data/Information reminder.dat", false}),
                         [](const ::testing::TestParamInfo<StoreCase>& info) {
                             return std::string(info.param.empty ? "Empty" : "TableLess") + std::to_string(info.index);
                         });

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

TEST(StartupTest, TimersCarryTheirNames) {
    ProgramFixture f;
    f.writeDefaultAccounts();
    f.setCurrentUser(QStringLiteral("管理员"));
    std::unique_ptr<MainWindow> window(MainWindow::load(f.state()));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->clockTimer().objectName(), QStringLiteral("时间显示"));
    EXPECT_EQ(window->clockTimer().interval(), 1000);
    EXPECT_EQ(window->dockTimer().objectName(), QStringLiteral("时钟2"));
}

}  // namespace
