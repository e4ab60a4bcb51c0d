#include "account/AccountFile.h"
#include "ini/IniFile.h"
#include "login/LoginWindow.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/SettingsPanel.h"
#include "records/RecordTableEngine.h"
#include "support/ProgramFixture.h"
#include "support/ReadOnlyFolder.h"
#include "support/WindowUnits.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using orvane::core::MainWindow;
using orvane::testing::ProgramFixture;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void start(const QString& user = QStringLiteral("管理员")) {
        f.writeDefaultAccounts();
        f.setCurrentUser(user);
        window = MainWindow::load(f.state());
        ASSERT_NE(window, nullptr);
    }
    QWidget* unit(const char* name) { return orvane::tests::unitOf(*window, name); }
    QComboBox* combo(const char* name) { return window->findChild<QComboBox*>(QString::fromUtf8(name)); }
    void click(const char* name) { QTest::mouseClick(qobject_cast<QAbstractButton*>(unit(name)), Qt::LeftButton); }
    QString config(const char* key) {
        return orvane::ini::readValue(f.programIni(), QStringLiteral("Config"), QString::fromUtf8(key));
    }
    QString lock(const char* key) {
        return orvane::ini::readValue(f.programIni(), QStringLiteral("Lock"), QString::fromUtf8(key));
    }

    ProgramFixture f;
    MainWindow* window = nullptr;
};

TEST_F(SettingsTest, RestrictedUserGetsTheNoPermissionNoticeInstead) {
    f.setSetting(QStringLiteral("Lock"), QStringLiteral("程序设置"), QStringLiteral("0"));
    start(QStringLiteral("用户"));
    ASSERT_TRUE(unit("程序设置按钮")->isEnabled());
    click("程序设置按钮");
    EXPECT_EQ(unit("无权提示图片框")->pos(), QPoint(64, 246));
    EXPECT_FALSE(unit("无权提示图片框")->isHidden());
    EXPECT_TRUE(unit("程序设置图片框")->isHidden());
    EXPECT_TRUE(unit("主菜单按钮")->isEnabled());
    EXPECT_TRUE(f.fakes().messageBoxes->shown.isEmpty());
}

TEST_F(SettingsTest, FreshInstallShowsFirstItemsAndSavingWritesZerosAndAppliesThemAtOnce) {
    start();
    click("程序设置按钮");
    EXPECT_EQ(unit("程序设置图片框")->pos(), QPoint(16, 36));
    EXPECT_FALSE(unit("关闭程序设置图片框按钮")->isHidden());
    EXPECT_FALSE(unit("主菜单按钮")->isEnabled());
    EXPECT_EQ(combo("隐藏启动窗口组合框")->currentText(), QStringLiteral("打开隐藏启动窗口"));
    EXPECT_EQ(combo("总在最前组合框")->currentText(), QStringLiteral("最前"));
    EXPECT_EQ(combo("删除失效快捷方式组合框")->currentText(), QStringLiteral("自动"));
    EXPECT_EQ(combo("在线音乐组合框")->currentText(), QStringLiteral("启动"));
    EXPECT_EQ(combo("快捷程序组合框")->currentText(), QStringLiteral("快捷程序解锁"));
    EXPECT_EQ(combo("电话号簿组合框")->currentText(), QStringLiteral("电话号簿解锁"));
    EXPECT_EQ(window->x(), 626);

    click("确定设置按钮");
    for (const char* key : {"隐藏启动窗口", "失效快捷方式自动删除", "总在最前", "启动"})
        EXPECT_EQ(config(key), QStringLiteral("0")) << key;
    EXPECT_TRUE(lock("快捷程序").isEmpty());
    EXPECT_EQ(window->x(), 636);
    EXPECT_TRUE(window->alwaysOnTop());
    EXPECT_TRUE(unit("程序设置图片框")->isHidden());
    EXPECT_EQ(unit("程序设置图片框")->x(), 400);
    EXPECT_TRUE(unit("主菜单按钮")->isEnabled());
}

TEST_F(SettingsTest, LocksRoundTripAndTakeEffectAtOnce) {
    start();
    click("程序设置按钮");
    window->findChild<QTabWidget*>(QStringLiteral("设置高级选择夹"))->setCurrentIndex(1);
    combo("快捷程序组合框")->setCurrentIndex(1);
    combo("我的网页组合框")->setCurrentIndex(1);
    click("确定权限设置按钮");
    EXPECT_EQ(lock("快捷程序"), QStringLiteral("1"));
    EXPECT_EQ(lock("快速查询"), QStringLiteral("0"));
    EXPECT_EQ(lock("我的网页"), QStringLiteral("1"));
    EXPECT_TRUE(config("总在最前").isEmpty());
    EXPECT_FALSE(unit("快捷程序锁图片按钮")->isHidden());
    EXPECT_TRUE(unit("快速查询锁图片按钮")->isHidden());

    click("程序设置按钮");
    EXPECT_EQ(window->findChild<QTabWidget*>(QStringLiteral("设置高级选择夹"))->currentIndex(), 0);
    EXPECT_EQ(combo("快捷程序组合框")->currentIndex(), 1);
    EXPECT_EQ(combo("我的网页组合框")->currentIndex(), 1);
    EXPECT_EQ(combo("快速查询组合框")->currentIndex(), 0);
}

TEST_F(SettingsTest, CloseDropsChangesAndTheNextOpeningShowsTheStoredValues) {
    f.setSetting(QStringLiteral("Config"), QStringLiteral("总在最前"), QStringLiteral("1"));
    start();
    click("程序设置按钮");
    combo("总在最前组合框")->setCurrentIndex(0);
    click("关闭程序设置图片框按钮");
    EXPECT_EQ(config("总在最前"), QStringLiteral("1"));
    EXPECT_TRUE(unit("关闭程序设置图片框按钮")->isHidden());
    EXPECT_TRUE(unit("主菜单按钮")->isEnabled());
    click("程序设置按钮");
    EXPECT_EQ(combo("总在最前组合框")->currentIndex(), 1);
}

TEST_F(SettingsTest, SavingManualPurgeStopsThePurgeAtOnce) {
    f.setSetting(QStringLiteral("Config"), QStringLiteral("失效快捷方式自动删除"), QStringLiteral("0"));
    start();
    orvane::records::RecordTableEngine tables;
    ASSERT_TRUE(tables.open(f.folder().file(QStringLiteral("data/Shortcut Path.dat")), QStringLiteral("t")));
    tables.append({QStringLiteral("文档"), QStringLiteral("gone"), f.folder().file(QStringLiteral("missing.txt")), 0});
    click("程序设置按钮");
    combo("删除失效快捷方式组合框")->setCurrentIndex(1);
    click("确定设置按钮");
    EXPECT_EQ(config("失效快捷方式自动删除"), QStringLiteral("1"));
    EXPECT_EQ(tables.count(), 1);
}

TEST_F(SettingsTest, UnusualStoredValuesLoadAsTheirNumber) {
    f.setSetting(QStringLiteral("Lock"), QStringLiteral("快捷程序"), QStringLiteral("1.9"));
    f.setSetting(QStringLiteral("Lock"), QStringLiteral("快速查询"), QStringLiteral("abc"));
    f.setSetting(QStringLiteral("Lock"), QStringLiteral("程序设置"), QStringLiteral("1:"));
    start();
    click("程序设置按钮");
    EXPECT_EQ(combo("快捷程序组合框")->currentIndex(), 1);
    EXPECT_EQ(combo("快速查询组合框")->currentIndex(), 0);
    EXPECT_EQ(combo("程序设置组合框")->currentIndex(), 1);
}

TEST_F(SettingsTest, ReloginButtonOpensTheLoginWindowModallyAndCancelKeepsTheUser) {
    start();
    click("程序设置按钮");
    bool sawLogin = false;
    QTimer::singleShot(0, [&] {
        auto* login = qobject_cast<orvane::core::LoginWindow*>(QApplication::activeModalWidget());
        sawLogin = login != nullptr;
        if (login) login->LoginCancelButtonClick();
    });
    click("重登录按钮");
    EXPECT_TRUE(sawLogin);
    EXPECT_EQ(f.globals().CurrentUser, QStringLiteral("管理员"));
    EXPECT_EQ(f.fakes().programEnd->ends, 0);
}

// The login closes the panel; its save still asks for the right of whoever saves.
TEST_F(SettingsTest, PanelLeftOpenAcrossAReloginAsUserCannotSaveLocks) {
    start();
    click("程序设置按钮");
    combo("快捷程序组合框")->setCurrentIndex(1);
    QTimer::singleShot(0, [] {
        auto* login = qobject_cast<orvane::core::LoginWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(login, nullptr);
        login->findChild<QComboBox*>(QStringLiteral("用户组合框"))->setCurrentText(QStringLiteral("用户"));
        login->findChild<QLineEdit*>(QStringLiteral("口令编辑框"))->setText(ProgramFixture::userPassword());
        login->LoginLoginButtonClick();
    });
    click("重登录按钮");
    ASSERT_EQ(f.globals().CurrentUser, QStringLiteral("用户"));
    ASSERT_TRUE(unit("程序设置图片框")->isHidden());

    window->settingsPanel()->SettingsLocksOkButtonClick();
    ASSERT_EQ(f.fakes().messageBoxes->shown.size(), 1);
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].text, orvane::core::permissionRefusalText(QStringLiteral("用户")));
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].style, orvane::services::MessageIcon::Information);
    EXPECT_TRUE(lock("快捷程序").isEmpty());
    EXPECT_TRUE(unit("程序设置图片框")->isHidden());
    EXPECT_TRUE(unit("主菜单按钮")->isEnabled());
}

TEST_F(SettingsTest, SavingIntoAReadOnlyProgramFolderSaysSoAndKeepsThePanelOpen) {
    f.setSetting(QStringLiteral("Config"), QStringLiteral("总在最前"), QStringLiteral("1"));
    start();
    click("程序设置按钮");
    combo("总在最前组合框")->setCurrentIndex(0);
    {
        orvane::testing::ReadOnlyFolder readOnly(f.programFolder());
        click("确定设置按钮");
    }
    ASSERT_EQ(f.fakes().messageBoxes->shown.size(), 1);
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].text, QStringLiteral("程序设置保存失败！"));
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].style, orvane::services::MessageIcon::Stop);
    EXPECT_EQ(config("总在最前"), QStringLiteral("1"));
    EXPECT_FALSE(window->alwaysOnTop());
    EXPECT_FALSE(unit("程序设置图片框")->isHidden());
    EXPECT_EQ(combo("总在最前组合框")->currentIndex(), 0);

    click("确定设置按钮");
    EXPECT_EQ(config("总在最前"), QStringLiteral("0"));
    EXPECT_TRUE(unit("程序设置图片框")->isHidden());
}

}  // namespace
