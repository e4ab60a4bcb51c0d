/*
 * Drives the main window's settings panel the way a user would. Each test opens the panel with its
 * button, reads or changes the combo boxes, and then confirms with one of the two OK buttons or
 * closes the panel. It then checks what reached the program's ini file in its Config and Lock
 * sections, which message boxes were shown, and what the window did at once. Stored settings are
 * put in place before start() loads the window, so the panel reads them on its first opening.
 * Widgets are found by their object names.
 */
#include "account/AccountFile.h"
#include "files/WholeFile.h"
#include "ini/IniFile.h"
#include "login/LoginWindow.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/SettingsPanel.h"
#include "records/RecordTableEngine.h"
#include "support/ProgramFixture.h"
#include "support/ReadOnlyFolder.h"
#include "support/WindowUnits.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using orvane::core::MainWindow;
using orvane::testing::ProgramFixture;

namespace {

// The helpers below dereference window, so each test must call start() before using any of them.
class SettingsTest : public ::testing::Test {
protected:
    // Accounts and the current user must exist before MainWindow::load; the default user is the
    // administrator, and the restricted-user tests pass "用户" instead.
    void start(const QString& user = QStringLiteral("管理员")) {
        f.writeDefaultAccounts();
        f.setCurrentUser(user);
        window = MainWindow::load(f.state());
        ASSERT_NE(window, nullptr);
    }
    QWidget* unit(const char* name) { return orvane::tests::unitOf(*window, name); }
    QComboBox* combo(const char* name) { return window->findChild<QComboBox*>(QString::fromUtf8(name)); }
    // A real left-button click, so the button's clicked signal runs the panel's handler just as a
    // user's click would.
    void click(const char* name) { QTest::mouseClick(qobject_cast<QAbstractButton*>(unit(name)), Qt::LeftButton); }
    // Reads the Config section straight from the file on disk, so a check sees what was saved
    // rather than what a combo shows; an absent key reads empty, which the tests use to prove that
    // a key was never written.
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
    // For this user the button stays enabled: the refusal is a notice image at (64, 246) shown
    // instead of the panel, not a message box, and the main menu stays usable.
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

TEST_F(SettingsTest, FreshInstallShowsTheDefaultsInEffectAndConfirmingChangesNothing) {
    start();
    // The added record points at a file that does not exist, so any purge of dead shortcuts would
    // remove it; a count of 1 at the end shows that confirming ran no purge.
    orvane::records::RecordTableEngine tables;
    ASSERT_TRUE(tables.open(f.folder().file(QStringLiteral("data/Shortcut Path.dat")), QStringLiteral("t")));
    tables.append({QStringLiteral("文档"), QStringLiteral("gone"), f.folder().file(QStringLiteral("missing.txt")), 0});
    click("程序设置按钮");
    EXPECT_EQ(unit("程序设置图片框")->pos(), QPoint(16, 36));
    EXPECT_FALSE(unit("关闭程序设置图片框按钮")->isHidden());
    EXPECT_FALSE(unit("主菜单按钮")->isEnabled());
    EXPECT_EQ(combo("隐藏启动窗口组合框")->currentText(), QStringLiteral("关闭隐藏启动窗口"));
    EXPECT_EQ(combo("总在最前组合框")->currentText(), QStringLiteral("默认"));
    EXPECT_EQ(combo("删除失效快捷方式组合框")->currentText(), QStringLiteral("手动"));
    EXPECT_EQ(combo("在线音乐组合框")->currentText(), QStringLiteral("关闭"));
    // On a fresh install every section lock combo shows its key followed by "加锁".
    for (const char* key : {"快捷程序", "快速查询", "程序设置", "其它应用", "我的网页", "电话号簿"})
        EXPECT_EQ(combo((QByteArray(key) + "组合框").constData())->currentText(),
                  QString::fromUtf8(key) + QStringLiteral("加锁"))
            << key;
    EXPECT_EQ(window->x(), 626);

    // Each OK button confirms only its own page and closes the panel, so the panel is reopened
    // before the lock page is confirmed.
    click("确定设置按钮");
    click("程序设置按钮");
    click("确定权限设置按钮");
    // Nothing changed, so neither confirmation creates the ini file at all.
    EXPECT_FALSE(QFileInfo::exists(f.programIni()));
    EXPECT_TRUE(f.fakes().messageBoxes->shown.isEmpty());
    EXPECT_EQ(tables.count(), 1);
    EXPECT_EQ(window->x(), 626);
    EXPECT_FALSE(window->alwaysOnTop());
    EXPECT_TRUE(unit("程序设置图片框")->isHidden());
    EXPECT_EQ(unit("程序设置图片框")->x(), 400);
    EXPECT_TRUE(unit("主菜单按钮")->isEnabled());
}

TEST_F(SettingsTest, ConfirmingAnUnchangedPageLeavesTheFileByteForByte) {
    // Values the program takes as off although they are no item's index, and a comment.
    const QByteArray stored =
        "; mine\r\n[Config]\r\n总在最前=7\r\n启动=abc\r\n隐藏启动窗口=0\r\n[Lock]\r\n快捷程序=1.9\r\n";
    // The file is written as GBK bytes, and before keeps those exact bytes for a byte-for-byte
    // comparison after the two confirmations.
    f.folder().write(QStringLiteral("Program.dll"), orvane::text::toGbk(QString::fromUtf8(stored)));
    const QByteArray before = f.folder().read(QStringLiteral("Program.dll"));
    start();
    click("程序设置按钮");
    // "7" is not "0", so always-on-top shows as off (index 1), just as a switch is on only at its
    // exact value.
    EXPECT_EQ(combo("总在最前组合框")->currentIndex(), 1);
    // The music key is absent from the file and shows as off.
    EXPECT_EQ(combo("在线音乐组合框")->currentIndex(), 1);
    EXPECT_EQ(combo("隐藏启动窗口组合框")->currentIndex(), 0);
    EXPECT_EQ(combo("快捷程序组合框")->currentIndex(), 1);
    click("确定设置按钮");
    click("程序设置按钮");
    click("确定权限设置按钮");
    // Equal bytes prove that nothing was rewritten: the comment line, the odd values and the
    // encoding all survive.
    EXPECT_EQ(f.folder().read(QStringLiteral("Program.dll")), before);

    // A changed choice writes that key alone.
    click("程序设置按钮");
    combo("总在最前组合框")->setCurrentIndex(0);
    click("确定设置按钮");
    // Index 0 stores "0" and turns always-on-top on at once, while the untouched "启动=abc" stays as
    // it was.
    EXPECT_EQ(config("总在最前"), QStringLiteral("0"));
    EXPECT_EQ(config("启动"), QStringLiteral("abc"));
    EXPECT_TRUE(window->alwaysOnTop());
}

TEST_F(SettingsTest, LocksRoundTripAndTakeEffectAtOnce) {
    start();
    click("程序设置按钮");
    // The section locks sit on the panel's second tab.
    window->findChild<QTabWidget*>(QStringLiteral("设置高级选择夹"))->setCurrentIndex(1);
    // A fresh installation locks every section: unlocking one writes that lock alone.
    combo("快速查询组合框")->setCurrentIndex(0);
    click("确定权限设置按钮");
    EXPECT_TRUE(lock("快捷程序").isEmpty());
    EXPECT_EQ(lock("快速查询"), QStringLiteral("0"));
    EXPECT_TRUE(lock("我的网页").isEmpty());
    EXPECT_TRUE(config("总在最前").isEmpty());
    // Lock icons follow the saved locks at once: the unlocked section hides its icon and the
    // others keep theirs.
    EXPECT_FALSE(unit("快捷程序锁图片按钮")->isHidden());
    EXPECT_TRUE(unit("快速查询锁图片按钮")->isHidden());

    click("程序设置按钮");
    // Setting the lock back to index 1 now writes an explicit "1", because the key was stored as
    // "0" before.
    combo("快速查询组合框")->setCurrentIndex(1);
    combo("我的网页组合框")->setCurrentIndex(0);
    click("确定权限设置按钮");
    EXPECT_EQ(lock("快速查询"), QStringLiteral("1"));
    EXPECT_EQ(lock("我的网页"), QStringLiteral("0"));
    EXPECT_FALSE(unit("快速查询锁图片按钮")->isHidden());

    click("程序设置按钮");
    // The panel always reopens on its first tab, whichever tab was open when it closed.
    EXPECT_EQ(window->findChild<QTabWidget*>(QStringLiteral("设置高级选择夹"))->currentIndex(), 0);
    EXPECT_EQ(combo("快捷程序组合框")->currentIndex(), 1);
    EXPECT_EQ(combo("我的网页组合框")->currentIndex(), 0);
    EXPECT_EQ(combo("快速查询组合框")->currentIndex(), 1);
}

TEST_F(SettingsTest, CloseDropsChangesAndTheNextOpeningShowsTheStoredValues) {
    f.setSetting(QStringLiteral("Config"), QStringLiteral("总在最前"), QStringLiteral("1"));
    start();
    click("程序设置按钮");
    combo("总在最前组合框")->setCurrentIndex(0);
    // Closing throws away the edit: the file keeps "1", and the next opening shows the stored
    // index 1, not the dropped choice.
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
    // The dead record is added after start, so a purge run while loading could not reach it; a
    // count of 1 after saving shows that the save itself ran no purge.
    tables.append({QStringLiteral("文档"), QStringLiteral("gone"), f.folder().file(QStringLiteral("missing.txt")), 0});
    click("程序设置按钮");
    combo("删除失效快捷方式组合框")->setCurrentIndex(1);
    click("确定设置按钮");
    EXPECT_EQ(config("失效快捷方式自动删除"), QStringLiteral("1"));
    EXPECT_EQ(tables.count(), 1);
}

TEST_F(SettingsTest, StoredValuesShowAsTheLockTheyPutInEffect) {
    const struct {
        const char* key;
        const char* value;
        int shown;
    } cases[] = {
        {"快捷程序", "1.9", 1}, {"快速查询", "abc", 1}, {"程序设置", "1:", 1},
        {"其它应用", "0", 0},   {"我的网页", "-1", 1},  {"电话号簿", "00", 1},
    };
    for (const auto& c : cases)
        f.setSetting(QStringLiteral("Lock"), QString::fromUtf8(c.key), QString::fromUtf8(c.value));
    start();
    click("程序设置按钮");
    for (const auto& c : cases)
        EXPECT_EQ(combo((QByteArray(c.key) + "组合框").constData())->currentIndex(), c.shown) << c.key;
}

TEST_F(SettingsTest, ReloginButtonOpensTheLoginWindowModallyAndCancelKeepsTheUser) {
    start();
    click("程序设置按钮");
    bool sawLogin = false;
    // The login window runs its own modal event loop inside the click, so the check is queued with
    // a zero-delay timer that fires from within that loop.
    QTimer::singleShot(0, [&] {
        auto* login = qobject_cast<orvane::core::LoginWindow*>(QApplication::activeModalWidget());
        sawLogin = login != nullptr;
        if (login) login->LoginCancelButtonClick();
    });
    click("重登录按钮");
    EXPECT_TRUE(sawLogin);
    EXPECT_EQ(f.globals().CurrentUser, QStringLiteral("管理员"));
    // Cancelling keeps the administrator logged in and does not end the program.
    EXPECT_EQ(f.fakes().programEnd->ends, 0);
}

// The login closes the panel; its save still asks for the right of whoever saves.
TEST_F(SettingsTest, PanelLeftOpenAcrossAReloginAsUserCannotSaveLocks) {
    start();
    click("程序设置按钮");
    // This lock change is still pending in the panel when the user changes below.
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

    // The handler is called directly, as a stale click on the hidden panel would be. It checks the
    // right of the user logged in at save time, so it refuses with an Information box and writes
    // nothing.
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
        // The folder is read-only only inside this block; the second save below succeeds once the
        // block has been left.
        orvane::testing::ReadOnlyFolder readOnly(f.programFolder());
        click("确定设置按钮");
    }
    ASSERT_EQ(f.fakes().messageBoxes->shown.size(), 1);
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].text, QStringLiteral("程序设置保存失败！"));
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].style, orvane::services::MessageIcon::Stop);
    EXPECT_EQ(config("总在最前"), QStringLiteral("1"));
    // A failed save has no effect: the stored "1" stays, the window is not put on top, and the
    // panel stays open with the user's choice still selected, ready for a retry.
    EXPECT_FALSE(window->alwaysOnTop());
    EXPECT_FALSE(unit("程序设置图片框")->isHidden());
    EXPECT_EQ(combo("总在最前组合框")->currentIndex(), 0);

    click("确定设置按钮");
    EXPECT_EQ(config("总在最前"), QStringLiteral("0"));
    EXPECT_TRUE(unit("程序设置图片框")->isHidden());
}

// Refused whole, the file would show the defaults as if they were stored: the panel stays shut and
// says which file is too large.
TEST_F(SettingsTest, AProgramSettingsFileOverTheLimitIsToldByNameAndThePanelStaysShut) {
    // One byte over the limit; the refusal message names the file by its full path.
    f.folder().write(QStringLiteral("Program.dll"), QByteArray(orvane::files::SettingsFileLimit + 1, ';'));
    start();
    click("程序设置按钮");
    ASSERT_EQ(f.fakes().messageBoxes->shown.size(), 1);
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].text,
              QStringLiteral("设置文件“%1”超过 4 MB，文件过大，无法读取！").arg(f.programIni()));
    EXPECT_TRUE(unit("程序设置图片框")->isHidden());
    EXPECT_TRUE(unit("主菜单按钮")->isEnabled());
}

}  // namespace
