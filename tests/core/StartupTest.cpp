#include "entry/ProgramEntry.h"
#include "files/WholeFile.h"
#include "login/LoginWindow.h"
#include "mainwindow/MainWindow.h"
#include "paths/Paths.h"
#include "support/ProgramFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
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

// A program folder named in GBK (程序, from an archive made on Chinese Windows) on a UTF-8 system
// has no name Qt can carry back to it: the start is refused with the folder's name as the user knows
// it, instead of taking the file system's root for the program folder.
TEST(StartupTest, AProgramFolderWhoseNameIsNoUtf8IsRefusedByName) {
    orvane::testing::TempFolder tmp;
    const QByteArray gbkFolder = QFile::encodeName(tmp.path()) + "/\xb3\xcc\xd0\xf2";
    const QByteArray executable = gbkFolder + "/Orvane";
    EXPECT_TRUE(orvane::paths::folderOfExecutable(executable).isEmpty());
    EXPECT_EQ(orvane::paths::shownFolderOfExecutable(executable), tmp.path() + QStringLiteral("/程序"));
    EXPECT_EQ(orvane::core::startRefusal(executable),
              orvane::core::programFolderRefusedText(tmp.path() + QStringLiteral("/程序")));

    // Names that are UTF-8, blanks and all, are the folder itself.
    for (const char* name : {"/程序", "/a b ", "/Orvane"}) {
        const QByteArray folder = QFile::encodeName(tmp.path()) + name;
        EXPECT_EQ(orvane::paths::folderOfExecutable(folder + "/Orvane"), QFile::decodeName(folder)) << name;
        EXPECT_EQ(orvane::core::startRefusal(folder + "/Orvane"), QString()) << name;
    }
    EXPECT_EQ(orvane::paths::folderOfExecutable("/Orvane"), QStringLiteral("/"));
    EXPECT_TRUE(orvane::paths::folderOfExecutable({}).isEmpty());
    EXPECT_EQ(orvane::paths::executableFolder(), QCoreApplication::applicationDirPath());
}

// The installation's settings over the size limit end the start with a word naming them, before
// the account file is opened with the shipped password instead of the installation's.
TEST(StartupTest, InstallationSettingsOverTheLimitAreToldByName) {
    orvane::testing::TempFolder program;
    const QByteArray executable = QFile::encodeName(program.file(QStringLiteral("Orvane")));
    program.write(QStringLiteral("orvane.conf"), QByteArray(orvane::files::SettingsFileLimit, ';'));
    EXPECT_EQ(orvane::core::startRefusal(executable), QString());
    program.write(QStringLiteral("orvane.conf"), QByteArray(orvane::files::SettingsFileLimit + 1, ';'));
    EXPECT_EQ(
        orvane::core::startRefusal(executable),
        QStringLiteral("设置文件“%1”超过 4 MB，文件过大，无法读取！").arg(program.file(QStringLiteral("orvane.conf"))));
}

}  // namespace
