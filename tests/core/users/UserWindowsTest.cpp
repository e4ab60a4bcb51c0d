#include "account/ProtectedIni.h"
#include "text/Gbk.h"
#include "users/UserManagement.h"
#include "users/UserWindows.h"
#include "users/UsersFixture.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

using orvane::core::AddUserWindow;
using orvane::core::ChangePasswordWindow;
using orvane::core::DeleteUserWindow;
using orvane::testing::UsersFixture;

namespace {

QLineEdit* edit(QWidget* window, const char* name) { return window->findChild<QLineEdit*>(QString::fromUtf8(name)); }
void press(QWidget* window, const char* button) {
    window->findChild<QAbstractButton*>(QString::fromUtf8(button))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct AddCase {
    const char* name;
    const char* password;
    const char* confirm;
    const char* text;  // nullptr: added without a message
    int style;
    const char* title;
};

const char* const Forbidden = "用户名不能含有“[”、“]”、“=”或换行，也不能是“分类信息”，请重新输入用户名！";

const AddCase AddCases[] = {
    {"   ", "a", "a", "用户名不能为空，请输入用户名！", 64, "错误"},
    {"用户", "a", "a", "用户名“用户”已经存在，请勿重复添加！", 64, "错误"},
    {" 用户 ", "a", "a", "用户名“ 用户 ”已经存在，请勿重复添加！", 64, "错误"},
    {"ALICE", "a", "a", "用户名“ALICE”已经存在，请勿重复添加！", 64, "错误"},
    {"a[b", "a", "a", Forbidden, 64, "错误"},
    {"x=y", "a", "a", Forbidden, 64, "错误"},
    {"分类信息", "a", "a", Forbidden, 64, "错误"},
    {"new", "p1", "p2", "密码复核错误，请重新设置密码！", 16, ""},
    {"new", "", "p2", "密码复核错误，请重新设置密码！", 16, ""},
    {"new", "", "", "用户口令不能为空，请重新输入用户口令！", 64, "错误"},
    {"用 户", "pw", "pw", nullptr, 0, ""},
    {" 新人 ", "pw", "pw", nullptr, 0, ""},
};

class AddUserTest : public ::testing::TestWithParam<AddCase> {
protected:
    AddUserTest() {
        orvane::core::AccountFile(u.f.state())
            .StoreNewUser(QStringLiteral("Alice"), orvane::text::md5Hex("x"), QStringLiteral("用户"));
        u.reload();
    }
    UsersFixture u;
};

TEST_P(AddUserTest, ChecksInOrderAndAddsWithoutAMessage) {
    const AddCase& c = GetParam();
    u.window->settingsPanel()->MainMenuSettingsButtonClick();
    u.click("添加用户按钮");
    AddUserWindow* window = u.open<AddUserWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), QSize(358, 238));
    EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
    auto* category = window->findChild<QComboBox*>(QStringLiteral("分类组合框"));
    EXPECT_EQ(category->count(), 2);
    EXPECT_EQ(category->currentIndex(), -1);
    category->setCurrentIndex(0);
    edit(window, "用户编辑框")->setText(QString::fromUtf8(c.name));
    edit(window, "口令编辑框")->setText(QString::fromUtf8(c.password));
    edit(window, "复核口令编辑框")->setText(QString::fromUtf8(c.confirm));
    const QStringList before = u.f.globals().UserNames;
    const QByteArray fileBefore = u.f.folder().read(QStringLiteral("data/sysdl.dat"));
    press(window, "确定按钮");

    ASSERT_EQ(u.open<AddUserWindow>(), window);  // it stays open either way
    if (c.text) {
        ASSERT_EQ(u.shown().size(), 1);
        EXPECT_EQ(u.shown()[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(u.shown()[0].style, c.style);
        EXPECT_EQ(u.shown()[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(u.f.globals().UserNames, before);
        EXPECT_EQ(u.f.folder().read(QStringLiteral("data/sysdl.dat")), fileBefore);
        EXPECT_EQ(edit(window, "用户编辑框")->text(), QString::fromUtf8(c.name));
        return;
    }
    const QString name = QString::fromUtf8(c.name).trimmed();
    EXPECT_TRUE(u.shown().isEmpty());
    EXPECT_EQ(u.f.globals().UserNames, before + QStringList{name});
    EXPECT_EQ(u.value(name, QStringLiteral("口令")), orvane::text::md5Hex(QString::fromUtf8(c.password)));
    EXPECT_EQ(u.value(name, QStringLiteral("所属分类")), category->itemText(0));
    for (const char* box : {"用户编辑框", "口令编辑框", "复核口令编辑框"})
        EXPECT_TRUE(edit(window, box)->text().isEmpty());
    EXPECT_TRUE(edit(window, "用户编辑框")->hasFocus() || !window->isActiveWindow());
}

INSTANTIATE_TEST_SUITE_P(Cases, AddUserTest, ::testing::ValuesIn(AddCases));

TEST(AddUser, AFailedWriteIsReportedAndAddsNobody) {
    UsersFixture u;
    u.window->settingsPanel()->MainMenuSettingsButtonClick();
    u.click("添加用户按钮");
    AddUserWindow* window = u.open<AddUserWindow>();
    // A file the configured password cannot open is never overwritten.
    u.f.folder().write(QStringLiteral("data/sysdl.dat"), QByteArray(200, 'x'));
    edit(window, "用户编辑框")->setText(QStringLiteral("乙"));
    edit(window, "口令编辑框")->setText(QStringLiteral("pw"));
    edit(window, "复核口令编辑框")->setText(QStringLiteral("pw"));
    const QStringList before = u.f.globals().UserNames;
    press(window, "确定按钮");
    ASSERT_EQ(u.shown().size(), 1);
    EXPECT_EQ(u.shown()[0].title, QStringLiteral("错误"));
    EXPECT_EQ(u.f.globals().UserNames, before);
    EXPECT_EQ(edit(window, "用户编辑框")->text(), QStringLiteral("乙"));
}

TEST(AddUser, ARestrictedUserIsRefusedWithTheDesignedMessage) {
    UsersFixture u(QStringLiteral("用户"));
    orvane::core::SettingsAddUserButtonClick(u.f.state(), u.window);
    orvane::core::SettingsDeleteUserButtonClick(u.f.state(), u.window);
    ASSERT_EQ(u.shown().size(), 2);
    EXPECT_EQ(u.shown()[0].text, orvane::core::permissionRefusalText(QStringLiteral("用户")));
    EXPECT_EQ(u.shown()[0].style, 64);
    EXPECT_EQ(u.open<AddUserWindow>(), nullptr);
    EXPECT_EQ(u.open<DeleteUserWindow>(), nullptr);
}

// Without a stored digest the new boxes never open, not even for a text that has no digest of its
// own because GBK cannot hold it.
TEST(ChangePassword, AUserWithoutADigestCannotChangeIt) {
    UsersFixture u(QStringLiteral("用户"));
    u.f.setCurrentUser(QStringLiteral("无口令"));
    u.click("用户修改密码按钮");
    ChangePasswordWindow* window = u.open<ChangePasswordWindow>();
    ASSERT_NE(window, nullptr);
    edit(window, "原口令编辑框")->setText(QStringLiteral("\U0001F600"));
    EXPECT_FALSE(edit(window, "新口令编辑框")->isEnabled());
    press(window, "确定按钮");
    ASSERT_EQ(u.shown().size(), 1);
    EXPECT_EQ(u.shown()[0].text, QStringLiteral("原始口令错误，请重新输入。如果你不知道原始口令，你将无权修改。"));
}

TEST(ChangePassword, TheNewBoxesWaitForTheRightOldPassword) {
    UsersFixture u(QStringLiteral("用户"));
    u.click("用户修改密码按钮");  // from the main menu, without any right
    ChangePasswordWindow* window = u.open<ChangePasswordWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(edit(window, "用户编辑框")->text(), QStringLiteral("用户"));
    EXPECT_TRUE(edit(window, "用户编辑框")->isReadOnly());
    QLineEdit* newBox = edit(window, "新口令编辑框");
    EXPECT_FALSE(newBox->isEnabled());

    edit(window, "原口令编辑框")->setText(QStringLiteral("wrong"));
    EXPECT_FALSE(newBox->isEnabled());
    press(window, "确定按钮");
    ASSERT_EQ(u.shown().size(), 1);
    EXPECT_EQ(u.shown()[0].text, QStringLiteral("原始口令错误，请重新输入。如果你不知道原始口令，你将无权修改。"));
    EXPECT_EQ(u.shown()[0].style, 64);
    EXPECT_EQ(u.shown()[0].title, QStringLiteral("警告"));

    edit(window, "原口令编辑框")->setText(orvane::testing::ProgramFixture::userPassword());
    EXPECT_TRUE(newBox->isEnabled());
    EXPECT_TRUE(edit(window, "复核口令编辑框")->isEnabled());
    newBox->setText(QStringLiteral("n1"));
    edit(window, "复核口令编辑框")->setText(QStringLiteral("n2"));
    press(window, "确定按钮");
    EXPECT_EQ(u.shown().last().text, QStringLiteral("新密码复核错误，请重新设置密码！"));
    EXPECT_EQ(u.shown().last().style, 16);
    newBox->clear();
    edit(window, "复核口令编辑框")->clear();
    press(window, "确定按钮");
    EXPECT_EQ(u.shown().last().text, QStringLiteral("用户口令不能为空，请重新输入用户新口令！"));
    EXPECT_EQ(u.value(QStringLiteral("用户"), QStringLiteral("口令")),
              orvane::text::md5Hex(orvane::testing::ProgramFixture::userPassword()));

    newBox->setText(QStringLiteral("新密码"));
    edit(window, "复核口令编辑框")->setText(QStringLiteral("新密码"));
    press(window, "确定按钮");
    EXPECT_EQ(u.shown().size(), 3);
    EXPECT_EQ(u.open<ChangePasswordWindow>(), nullptr);
    EXPECT_EQ(u.value(QStringLiteral("用户"), QStringLiteral("口令")), orvane::text::md5Hex(QStringLiteral("新密码")));
    EXPECT_EQ(u.value(QStringLiteral("管理员"), QStringLiteral("口令")),
              orvane::text::md5Hex(orvane::testing::ProgramFixture::adminPassword()));
}

class DeleteUserTest : public ::testing::Test {
protected:
    DeleteUserWindow* openDelete() {
        u.window->settingsPanel()->MainMenuSettingsButtonClick();
        u.click("删除用户按钮");
        return u.open<DeleteUserWindow>();
    }
    QComboBox* users(QWidget* window) { return window->findChild<QComboBox*>(QStringLiteral("用户组合框")); }
    UsersFixture u;
};

TEST_F(DeleteUserTest, WithOneUserThereIsNothingToDelete) {
    QString file = u.accountFile();
    ASSERT_TRUE(orvane::core::DeleteProtectedIniSection(file, u.f.state().deployment().accountFilePassword,
                                                        QStringLiteral("用户")));
    u.reload();
    EXPECT_EQ(openDelete(), nullptr);
    ASSERT_EQ(u.shown().size(), 1);
    EXPECT_EQ(u.shown()[0].text, QStringLiteral("没有可以删除的用户！"));
    EXPECT_EQ(u.shown()[0].style, 64);
    EXPECT_EQ(u.shown()[0].title, QStringLiteral("错误"));
}

TEST_F(DeleteUserTest, CancelKeepsTheUserAndOkDeletesIt) {
    DeleteUserWindow* window = openDelete();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(users(window)->count(), 1);  // the first user is never offered
    EXPECT_EQ(users(window)->currentText(), QStringLiteral("用户"));
    u.f.fakes().messageBoxes->setNextAnswer(1);  // Cancel
    press(window, "删除按钮");
    ASSERT_EQ(u.shown().size(), 1);
    EXPECT_EQ(u.shown()[0].text, QStringLiteral("真的要删除用户用户吗？"));
    EXPECT_EQ(u.shown()[0].style, 33);
    EXPECT_EQ(u.shown()[0].title, QStringLiteral("删除用户"));
    EXPECT_FALSE(u.value(QStringLiteral("用户"), QStringLiteral("口令")).isEmpty());
    EXPECT_EQ(u.f.globals().UserNames.size(), 2);

    press(window, "删除按钮");  // OK
    EXPECT_TRUE(u.value(QStringLiteral("用户"), QStringLiteral("口令")).isEmpty());
    EXPECT_EQ(u.f.globals().UserNames, QStringList{QStringLiteral("管理员")});
    EXPECT_EQ(u.open<DeleteUserWindow>(), nullptr);  // its last user went
    EXPECT_EQ(u.f.fakes().programEnd->ends, 0);
}

TEST(DeleteUser, DeletingOneselfEndsTheProgramWithZero) {
    UsersFixture u;
    orvane::core::AccountFile(u.f.state())
        .StoreNewUser(QStringLiteral("甲"), orvane::text::md5Hex("x"), QStringLiteral("管理员"));
    u.reload();
    u.f.setCurrentUser(QStringLiteral("甲"));
    orvane::core::SettingsDeleteUserButtonClick(u.f.state(), u.window);
    DeleteUserWindow* window = u.open<DeleteUserWindow>();
    ASSERT_NE(window, nullptr);
    window->findChild<QComboBox*>(QStringLiteral("用户组合框"))->setCurrentIndex(1);
    press(window, "删除按钮");
    ASSERT_EQ(u.shown().size(), 2);
    EXPECT_EQ(u.shown()[1].text,
              QStringLiteral("当前登录用户被删除，程序将被关闭。请重新运行本程序并以其他用户身份登录。"));
    EXPECT_EQ(u.shown()[1].style, 64);
    EXPECT_EQ(u.f.fakes().programEnd->ends, 1);
    EXPECT_EQ(u.f.fakes().programEnd->lastExitCode, 0);
}

TEST(DeleteUser, TheLastPrivilegedUserStays) {
    orvane::testing::ProgramFixture f;
    QString file = f.folder().file(QStringLiteral("data/sysdl.dat"));
    const QString password = f.state().deployment().accountFilePassword;
    using orvane::core::WriteProtectedIniValue;
    WriteProtectedIniValue(file, password, QStringLiteral("分类信息"), QStringLiteral("管理员"), QStringLiteral("真"));
    WriteProtectedIniValue(file, password, QStringLiteral("分类信息"), QStringLiteral("用户"), QStringLiteral("假"));
    // The first user, never offered for deletion, is a restricted one.
    const QString users[][2] = {{QStringLiteral("甲"), QStringLiteral("用户")},
                                {QStringLiteral("乙"), QStringLiteral("管理员")}};
    for (const auto& [user, category] : users) {
        WriteProtectedIniValue(file, password, user, QStringLiteral("口令"), orvane::text::md5Hex("x"));
        WriteProtectedIniValue(file, password, user, QStringLiteral("所属分类"), category);
    }
    orvane::core::AccountFile accounts(f.state());
    accounts.LoadUserNames();
    accounts.LoadCategoryNames();
    ASSERT_EQ(f.globals().UserNames, (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
    f.setCurrentUser(QStringLiteral("乙"));
    QWidget owner;
    orvane::core::SettingsDeleteUserButtonClick(f.state(), &owner);
    auto* window = owner.findChild<DeleteUserWindow*>();
    ASSERT_NE(window, nullptr);
    press(window, "删除按钮");
    const auto& shown = f.fakes().messageBoxes->shown;
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, QStringLiteral("“乙”是最后一个有管理权限的用户，不能删除！"));
    EXPECT_EQ(shown[0].title, QStringLiteral("错误"));
    EXPECT_EQ(f.globals().UserNames.size(), 2);
    EXPECT_EQ(f.fakes().programEnd->ends, 0);
}

}  // namespace
