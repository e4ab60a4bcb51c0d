/*
 * Exercises the add-user, change-password and delete-user windows against a real protected account
 * file in a fixture folder. Each test starts from the fixture's default accounts, drives the
 * windows' widgets by object name, and then checks three things: the messages recorded by the fake
 * message box service, the user list held in the program globals, and the file's bytes or
 * sections. TwoCopiesTest gives a second ProgramState the same account file to stand for another
 * running copy. UserOpenersTest opens the windows through the main window's buttons and inspects
 * each modal window from a zero-time timer that runs inside that window's event loop.
 */
#include "account/AccountFile.h"
#include "account/ProtectedIni.h"
#include "mainwindow/MainWindow.h"
#include "paths/Paths.h"
#include "protectedfile/ProtectedFile.h"
#include "support/FileWritesFail.h"
#include "support/ProgramFixture.h"
#include "support/WindowUnits.h"
#include "text/Gbk.h"
#include "users/AddUserWindow.h"
#include "users/ChangePasswordWindow.h"
#include "users/DeleteUserWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <optional>
#include <utility>

using namespace orvane::core;
using orvane::testing::ProgramFixture;
using orvane::testing::ShownMessage;

namespace {

// Converts UTF-8 literals so that Chinese user names, messages and widget object names compare as
// QString.
QString u(const char* text) { return QString::fromUtf8(text); }

// The base fixture: the default account file (users 管理员 and 用户), names loaded into globals, and
// 管理员 logged in.
class UsersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The file must exist before reload reads it, and the current user is set only after the
        // names are loaded.
        f.writeDefaultAccounts();
        reload();
        f.setCurrentUser(u("管理员"));
    }
    // Copies category and user names from the file into the program state; call it after any
    // direct file change so that globals match the file.
    void reload() {
        AccountFile accounts(f.state());
        accounts.LoadCategoryNames();
        accounts.LoadUserNames();
    }
    // Replaces the account file with these lines.
    void storeAccounts(const QStringList& lines) {
        QByteArray plain;
        // Each line is encoded as GBK with CRLF, then the whole text is written under the
        // deployment's account password.
        for (const QString& line : lines) plain += orvane::text::toGbk(line + u("\r\n"));
        ASSERT_TRUE(orvane::protectedfile::write(f.globals().AccountFilePath,
                                                 f.state().deployment().accountFilePassword, plain));
        reload();
    }
    // Reads one key from a user's section through a fresh AccountFile over the current state.
    QString stored(const QString& user, const char* key) { return AccountFile(f.state()).readValue(user, u(key)); }
    // Read from the file's own path: ending the program releases the globals.
    QStringList fileUsers() {
        QStringList users;
        // Section names come back in file order; dropping "分类信息" leaves only user sections.
        QString file = f.programFolder() + u("/data/sysdl.dat");
        ReadProtectedIniSections(file, f.state().deployment().accountFilePassword, users);
        users.removeOne(u("分类信息"));
        return users;
    }
    template <typename T>
    T* unit(QWidget* window, const char* name) {
        return window->findChild<T*>(u(name));
    }
    void click(QWidget* window, const char* name) {
        // A real mouse click, so the button's handlers have run by the time this returns.
        QTest::mouseClick(unit<QAbstractButton>(window, name), Qt::LeftButton);
    }
    // Uses setText rather than keystrokes, so the windows are expected to react to programmatic
    // text changes as well.
    void type(QWidget* window, const char* name, const QString& text) { unit<QLineEdit>(window, name)->setText(text); }
    // Every message box the fake service recorded, in the order shown; tests clear or count it.
    const QList<ShownMessage>& shown() { return f.fakes().messageBoxes->shown; }

    // gtest builds a new fixture per test, so each test gets its own folder, state and fakes.
    ProgramFixture f;
};

// One input the add window must refuse, plus the single message box expected for it and the object
// name of the widget that must hold focus afterwards.
struct AddCase {
    const char* label;
    QString name;
    QString password;
    QString confirm;
    QString message;  // empty: the user is added
    orvane::services::MessageIcon style;
    QString title;
    const char* focus;
};

TEST_F(UsersTest, AddUserChecksEachRuleInItsOrderAndAddsOnlyAValidUser) {
    // A Latin name to show that a name differing only by case is a duplicate.
    AccountFile(f.state()).StoreNewUser(u("Admin"), orvane::text::md5Hex(u("x")), u("用户"));
    reload();
    // The tail of the duplicate message; cases prepend the name exactly as typed, so " 用户 " keeps
    // its blanks in the text.
    const QString exists = u("”已经存在，请勿重复添加！");
    const QString unusable = UnusableUserNameText;
    constexpr auto Info = orvane::services::MessageIcon::Information;
    constexpr auto Stop = orvane::services::MessageIcon::Stop;
    // Name cases use valid matching passwords and password cases use the valid name 张三, so only
    // one rule fails per case. An empty password with a filled confirmation gets the mismatch
    // message (Stop icon, empty title), not the empty message. The empty message appears only when
    // both boxes are empty.
    const AddCase cases[] = {
        {"blank name", u("   "), u("a"), u("a"), u("用户名不能为空，请输入用户名！"), Info, u("错误"), "用户编辑框"},
        {"existing name, repeated as typed", u(" 用户 "), u("a"), u("a"), u("用户名“ 用户 ") + exists, Info, u("错误"),
         "用户编辑框"},
        {"case variant", u("ADMIN"), u("a"), u("a"), u("用户名“ADMIN") + exists, Info, u("错误"), "用户编辑框"},
        {"bracket", u("a[b"), u("a"), u("a"), unusable, Info, u("错误"), "用户编辑框"},
        {"closing bracket", u("ab]"), u("a"), u("a"), unusable, Info, u("错误"), "用户编辑框"},
        {"equals sign", u("a=b"), u("a"), u("a"), unusable, Info, u("错误"), "用户编辑框"},
        {"line break", u("a\nb"), u("a"), u("a"), unusable, Info, u("错误"), "用户编辑框"},
        {"category section", u("分类信息"), u("a"), u("a"), unusable, Info, u("错误"), "用户编辑框"},
        {"mismatched passwords", u("张三"), u("abc"), u("abd"), u("密码复核错误，请重新设置密码！"), Stop, QString(),
         "口令编辑框"},
        {"empty password, filled confirmation", u("张三"), QString(), u("x"), u("密码复核错误，请重新设置密码！"), Stop,
         QString(), "口令编辑框"},
        {"empty passwords", u("张三"), QString(), QString(), u("用户口令不能为空，请重新输入用户口令！"), Info,
         u("错误"), "口令编辑框"},
    };
    // Each case gets a fresh window and a cleared message list; the before/after snapshots prove
    // that a refusal changes neither the globals nor the file bytes.
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.label);
        f.fakes().messageBoxes->shown.clear();
        const QStringList before = f.globals().UserNames;
        const QByteArray fileBefore = f.folder().read(u("data/sysdl.dat"));
        AddUserWindow window(f.state());
        window.AddUserWindowCreated();
        type(&window, "用户编辑框", c.name);
        type(&window, "口令编辑框", c.password);
        type(&window, "复核口令编辑框", c.confirm);
        // A category is always chosen, so the category rule cannot fire ahead of the rule under
        // test.
        unit<QComboBox>(&window, "分类组合框")->setCurrentIndex(1);
        click(&window, "确定按钮");
        // A refused add shows exactly one box and goes no further.
        ASSERT_EQ(shown().size(), 1);
        EXPECT_EQ(shown()[0].text, c.message);
        EXPECT_EQ(shown()[0].style, c.style);
        EXPECT_EQ(shown()[0].title, c.title);
        EXPECT_EQ(window.focusWidget(), unit<QWidget>(&window, c.focus));
        EXPECT_EQ(f.globals().UserNames, before);
        EXPECT_EQ(f.folder().read(u("data/sysdl.dat")), fileBefore);
    }
}

TEST_F(UsersTest, AddedUserIsStoredTrimmedWithItsCategoryAndTheBoxesClearForTheNext) {
    AddUserWindow window(f.state());
    window.AddUserWindowCreated();
    auto* categories = unit<QComboBox>(&window, "分类组合框");
    // Two categories come from the default file, and none is preselected (index -1).
    EXPECT_EQ(categories->count(), 2);
    EXPECT_EQ(categories->currentIndex(), -1);

    type(&window, "用户编辑框", u(" 张三 "));
    type(&window, "口令编辑框", u("pw1"));
    type(&window, "复核口令编辑框", u("pw1"));
    // Index 0 is the category 管理员, as the stored 所属分类 below confirms.
    categories->setCurrentIndex(0);
    click(&window, "确定按钮");
    ASSERT_EQ(shown().size(), 1);
    EXPECT_EQ(shown()[0].text, u("用户“张三”已添加。"));
    EXPECT_EQ(shown()[0].style, orvane::services::MessageIcon::Information);
    // The new name is appended after the existing users and stored trimmed: " 张三 " becomes "张三".
    EXPECT_EQ(f.globals().UserNames, (QStringList{u("管理员"), u("用户"), u("张三")}));
    // Only the MD5 hex digest of the typed password is stored.
    EXPECT_EQ(stored(u("张三"), "口令"), orvane::text::md5Hex(u("pw1")));
    EXPECT_EQ(stored(u("张三"), "所属分类"), u("管理员"));
    for (const char* box : {"用户编辑框", "口令编辑框", "复核口令编辑框"})
        EXPECT_TRUE(unit<QLineEdit>(&window, box)->text().isEmpty()) << box;
    // After a success the window stays open and resets for the next user, with focus back on the
    // name box.
    EXPECT_EQ(categories->currentIndex(), -1) << "the next user's category is chosen afresh";
    EXPECT_EQ(window.focusWidget(), unit<QWidget>(&window, "用户编辑框"));
    EXPECT_TRUE(window.isVisible());

    // A blank inside makes another name, which needs a category of its own.
    type(&window, "用户编辑框", u("用 户"));
    type(&window, "口令编辑框", u("pw2"));
    type(&window, "复核口令编辑框", u("pw2"));
    const QByteArray fileBefore = f.folder().read(u("data/sysdl.dat"));
    click(&window, "确定按钮");
    // The category was reset to -1 by the previous success, so this add stops at the category
    // rule; focus moves to the combo and the file bytes stay the same.
    ASSERT_EQ(shown().size(), 2);
    EXPECT_EQ(shown()[1].text, ChooseCategoryText);
    EXPECT_EQ(shown()[1].title, u("错误"));
    EXPECT_EQ(window.focusWidget(), categories);
    EXPECT_EQ(f.folder().read(u("data/sysdl.dat")), fileBefore);
    EXPECT_EQ(unit<QLineEdit>(&window, "口令编辑框")->text(), u("pw2")) << "what was typed stays";

    // Index 1 is the category 用户, as the stored value checked below confirms.
    categories->setCurrentIndex(1);
    click(&window, "确定按钮");
    EXPECT_EQ(shown().last().text, u("用户“用 户”已添加。"));
    // Reading the file directly shows the name appended as the last section, inner blank kept.
    EXPECT_EQ(fileUsers(), (QStringList{u("管理员"), u("用户"), u("张三"), u("用 户")}));
    EXPECT_EQ(stored(u("用 户"), "所属分类"), u("用户"));
}

TEST_F(UsersTest, AddThatCannotReachTheFileIsReportedAndListsNothing) {
    AddUserWindow window(f.state());
    window.AddUserWindowCreated();
    type(&window, "用户编辑框", u("张三"));
    type(&window, "口令编辑框", u("pw"));
    type(&window, "复核口令编辑框", u("pw"));
    unit<QComboBox>(&window, "分类组合框")->setCurrentIndex(1);
    {
        // Writes fail only inside this block, so the checks after it run with normal file access.
        orvane::testing::FileWritesFail full;
        click(&window, "确定按钮");
    }
    ASSERT_EQ(shown().size(), 1);
    EXPECT_EQ(shown()[0].text, AccountWriteFailedText);
    // Neither the globals nor the file gain the name, and the name box keeps its text so the add
    // can be retried.
    EXPECT_EQ(f.globals().UserNames, (QStringList{u("管理员"), u("用户")}));
    EXPECT_EQ(fileUsers(), (QStringList{u("管理员"), u("用户")}));
    EXPECT_EQ(unit<QLineEdit>(&window, "用户编辑框")->text(), u("张三"));
}

// Another running copy of the program adds the name after this window's list was read.
TEST_F(UsersTest, AddOfANameAnotherCopyAddedMeanwhileIsRefusedAndListsThatUser) {
    AddUserWindow window(f.state());
    window.AddUserWindowCreated();
    // The file gains Zed without a reload, so the window's list from its creation lacks it; only a
    // check against the file can catch the duplicate.
    ASSERT_TRUE(AccountFile(f.state()).StoreNewUser(u("Zed"), orvane::text::md5Hex(u("a")), u("用户")));
    const QByteArray fileBefore = f.folder().read(u("data/sysdl.dat"));

    type(&window, "用户编辑框", u("zed "));
    type(&window, "口令编辑框", u("b"));
    type(&window, "复核口令编辑框", u("b"));
    unit<QComboBox>(&window, "分类组合框")->setCurrentIndex(0);
    click(&window, "确定按钮");
    ASSERT_EQ(shown().size(), 1);
    // The match ignores case and outer blanks, while the message repeats the name as typed: "zed
    // ".
    EXPECT_EQ(shown()[0].text, u("用户名“zed ”已经存在，请勿重复添加！"));
    EXPECT_EQ(shown()[0].title, u("错误"));
    EXPECT_EQ(f.folder().read(u("data/sysdl.dat")), fileBefore);
    EXPECT_EQ(stored(u("Zed"), "口令"), orvane::text::md5Hex(u("a")));
    // After the refusal the globals list Zed, so the refusal refreshed the list from the file.
    EXPECT_EQ(f.globals().UserNames, (QStringList{u("管理员"), u("用户"), u("Zed")}));
    EXPECT_EQ(window.focusWidget(), unit<QWidget>(&window, "用户编辑框"));
}

TEST_F(UsersTest, EditBoxesTakeTenGbkBytesAndPasswordsShowAsterisks) {
    AddUserWindow window(f.state());
    window.AddUserWindowCreated();
    // These six characters take two GBK bytes each (12 bytes); the box keeps the first five, which
    // is 10 bytes.
    type(&window, "用户编辑框", u("一二三四五六"));
    EXPECT_EQ(unit<QLineEdit>(&window, "用户编辑框")->text(), u("一二三四五"));
    EXPECT_EQ(unit<QLineEdit>(&window, "口令编辑框")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(window.size(), QSize(358, 238));
}

// Each password box, typed into beyond what a password holds: it keeps what fits and says that the
// rest was not taken; a text that fits goes in without a word.
TEST_F(UsersTest, EveryPasswordBoxRefusesTypingBeyondTenBytesWithANotice) {
    AddUserWindow add(f.state());
    add.AddUserWindowCreated();
    ChangePasswordWindow change(f.state());
    change.ChangePasswordWindowCreated();
    // The right old password goes in first, so the change window's new-password boxes are enabled
    // when the loop reaches them.
    type(&change, "原口令编辑框", ProgramFixture::adminPassword());
    const std::pair<QWidget*, const char*> boxes[] = {
        {&add, "口令编辑框"},        {&add, "复核口令编辑框"},  {&change, "新口令编辑框"},
        {&change, "复核口令编辑框"}, {&change, "原口令编辑框"},  // last: the new boxes are open only while it holds the
                                                                 // password
    };
    for (const auto& [window, name] : boxes) {
        SCOPED_TRACE(name);
        auto* box = unit<QLineEdit>(window, name);
        ASSERT_TRUE(box->isEnabled());
        box->clear();
        // A known tooltip goes up first so the test can tell whether typing replaced it.
        QToolTip::showText(QPoint(0, 0), u("before"), box);
        // "Secret-123" is exactly 10 bytes, so it fits and the tooltip stays "before".
        QTest::keyClicks(box, u("Secret-123"));
        EXPECT_EQ(QToolTip::text(), u("before"));
        // Two more bytes would make 12; the text stays as it was and the tooltip becomes the
        // notice.
        QTest::keyClicks(box, u("45"));
        EXPECT_EQ(box->text(), u("Secret-123"));
        EXPECT_EQ(QToolTip::text(), PasswordTooLongNotice);
    }
    // The notice is only a tooltip; no message box is raised.
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(UsersTest, ChangePasswordOpensTheNewBoxesOnlyForTheRightOldPassword) {
    // Created on the heap and tracked by QPointer because a successful change ends the window
    // through its own handler.
    QPointer<ChangePasswordWindow> window = new ChangePasswordWindow(f.state());
    window->ChangePasswordWindowCreated();
    auto* user = unit<QLineEdit>(window, "用户编辑框");
    auto* fresh = unit<QLineEdit>(window, "新口令编辑框");
    auto* confirm = unit<QLineEdit>(window, "复核口令编辑框");
    EXPECT_EQ(user->text(), u("管理员"));
    EXPECT_TRUE(user->isReadOnly());
    // The fixture's current-user digest is the MD5 of the admin password; the typed old password
    // is checked against it.
    EXPECT_EQ(f.globals().CurrentUserDigest, orvane::text::md5Hex(ProgramFixture::adminPassword()));
    EXPECT_FALSE(fresh->isEnabled());

    // A wrong old password leaves the new boxes disabled, and OK shows a warning without touching
    // the stored digest.
    type(window, "原口令编辑框", u("wrong"));
    EXPECT_FALSE(fresh->isEnabled());
    click(window, "确定按钮");
    ASSERT_EQ(shown().size(), 1);
    EXPECT_EQ(shown()[0].text, u("原始口令错误，请重新输入。如果你不知道原始口令，你将无权修改。"));
    EXPECT_EQ(shown()[0].style, orvane::services::MessageIcon::Information);
    EXPECT_EQ(shown()[0].title, u("警告"));
    EXPECT_EQ(stored(u("管理员"), "口令"), orvane::text::md5Hex(ProgramFixture::adminPassword()));

    // The right old password enables both new boxes as soon as the text is set, with no click
    // needed.
    type(window, "原口令编辑框", ProgramFixture::adminPassword());
    EXPECT_TRUE(fresh->isEnabled());
    EXPECT_TRUE(confirm->isEnabled());
    type(window, "新口令编辑框", u("new1"));
    type(window, "复核口令编辑框", u("new2"));
    click(window, "确定按钮");
    // A mismatch is reported with the Stop icon, and focus goes to the confirmation box.
    EXPECT_EQ(shown().last().text, u("新密码复核错误，请重新设置密码！"));
    EXPECT_EQ(shown().last().style, orvane::services::MessageIcon::Stop);
    EXPECT_EQ(window->focusWidget(), confirm);

    type(window, "新口令编辑框", QString());
    type(window, "复核口令编辑框", QString());
    click(window, "确定按钮");
    EXPECT_EQ(shown().last().text, u("用户口令不能为空，请重新输入用户新口令！"));
    EXPECT_EQ(shown().last().title, u("错误"));

    type(window, "新口令编辑框", u("new1"));
    type(window, "复核口令编辑框", u("new1"));
    // A successful change adds no message; the saved count proves it.
    const qsizetype messages = shown().size();
    click(window, "确定按钮");
    EXPECT_EQ(shown().size(), messages);
    EXPECT_EQ(stored(u("管理员"), "口令"), orvane::text::md5Hex(u("new1")));
    EXPECT_TRUE(window->destroyedByHandler());
    // Changing one's own password keeps the same logged-in user.
    EXPECT_EQ(f.globals().CurrentUser, u("管理员"));
}

TEST_F(UsersTest, ChangePasswordWithoutAStoredDigestNeverOpens) {
    // 无名 has no section in the file, so there is no stored digest to compare with.
    f.setCurrentUser(u("无名"));
    ChangePasswordWindow window(f.state());
    window.ChangePasswordWindowCreated();
    // Even an empty old password leaves the new boxes closed, and OK still only warns.
    type(&window, "原口令编辑框", QString());
    EXPECT_FALSE(unit<QLineEdit>(&window, "新口令编辑框")->isEnabled());
    click(&window, "确定按钮");
    EXPECT_EQ(shown().last().title, u("警告"));
    // A text GBK cannot hold has no digest either; its empty one matches nothing.
    unit<QLineEdit>(&window, "原口令编辑框")->setText(QStringLiteral("\U0001F600"));
    EXPECT_FALSE(unit<QLineEdit>(&window, "新口令编辑框")->isEnabled());
    click(&window, "确定按钮");
    EXPECT_EQ(shown().last().text, u("原始口令错误，请重新输入。如果你不知道原始口令，你将无权修改。"));
}

// Two running copies of the program over one program folder: the second deletes 用户, or changes
// his password, while the first has his password change open.
class TwoCopiesTest : public UsersTest {
protected:
    void SetUp() override {
        UsersTest::SetUp();
        f.setCurrentUser(u("用户"));
        // The second copy reads the same account file and is logged in as 管理员, while the first
        // copy runs as 用户.
        other.InitGlobals();
        other.globals().AccountFilePath = f.globals().AccountFilePath;
        AccountFile(other).LoadUserNames();
        other.globals().CurrentUser = u("管理员");
    }
    // The first copy's password change, typed in full up to its OK button.
    ChangePasswordWindow* changeTyped() {
        // Kept in the member QPointer so tests can still query the window after its handler ends
        // it.
        window = new ChangePasswordWindow(f.state());
        window->ChangePasswordWindowCreated();
        type(window, "原口令编辑框", ProgramFixture::userPassword());
        type(window, "新口令编辑框", u("new"));
        type(window, "复核口令编辑框", u("new"));
        return window;
    }

    // Declared before other because members initialize in declaration order and other's
    // initializer calls otherFakes.make().
    orvane::testing::FakeServices otherFakes;
    // All three folders are the program folder, and SetUp then points the account path at the
    // first copy's file so both copies share it.
    ProgramState other{orvane::paths::Folders{f.programFolder(), f.programFolder(), f.programFolder()},
                       otherFakes.make()};
    QPointer<ChangePasswordWindow> window;
};

TEST_F(TwoCopiesTest, APasswordChangeForAUserTheOtherCopyDeletedIsRefusedAndChangesNothing) {
    changeTyped();
    // The second copy's delete window starts on 用户, and the click goes through: the file
    // afterwards holds only 管理员.
    DeleteUserWindow remover(other);
    remover.DeleteUserWindowCreated();
    click(&remover, "删除按钮");
    ASSERT_EQ(fileUsers(), QStringList{u("管理员")});
    const QByteArray fileBefore = f.folder().read(u("data/sysdl.dat"));

    // The first copy's OK finds its user gone; the unchanged file bytes show the section was not
    // recreated, and the window closes.
    click(window, "确定按钮");
    ASSERT_EQ(shown().size(), 1);
    EXPECT_EQ(shown()[0].text, u("用户“用户”已经不存在，无法修改密码！"));
    EXPECT_EQ(shown()[0].title, u("错误"));
    EXPECT_EQ(f.folder().read(u("data/sysdl.dat")), fileBefore);
    EXPECT_EQ(fileUsers(), QStringList{u("管理员")});
    EXPECT_TRUE(window->destroyedByHandler());
}

TEST_F(TwoCopiesTest, APasswordChangeChecksTheOldPasswordAgainstTheFileAsItIsThen) {
    changeTyped();
    // The file's digest for 用户 now differs from the one the first copy loaded at login.
    ASSERT_EQ(AccountFile(other).SetCurrentUserPasswordDigest(u("用户"), orvane::text::md5Hex(u("other"))),
              AccountFile::UserChange::Done);
    const QByteArray fileBefore = f.folder().read(u("data/sysdl.dat"));

    click(window, "确定按钮");
    ASSERT_EQ(shown().size(), 1);
    EXPECT_EQ(shown()[0].text, u("原始口令错误，请重新输入。如果你不知道原始口令，你将无权修改。"));
    EXPECT_EQ(f.folder().read(u("data/sysdl.dat")), fileBefore);
    // The window stays open with the new boxes disabled again, so the old password has to be
    // retyped.
    EXPECT_FALSE(window->destroyedByHandler());
    EXPECT_FALSE(unit<QLineEdit>(window, "新口令编辑框")->isEnabled());

    // With the password the file holds now, the change goes through.
    type(window, "原口令编辑框", u("other"));
    type(window, "新口令编辑框", u("new"));
    type(window, "复核口令编辑框", u("new"));
    click(window, "确定按钮");
    // Still one message: the successful change shows none of its own.
    EXPECT_EQ(shown().size(), 1);
    EXPECT_EQ(stored(u("用户"), "口令"), orvane::text::md5Hex(u("new")));
    EXPECT_TRUE(window->destroyedByHandler());
}

TEST_F(UsersTest, DeleteWithOneUserSaysSoAndCloses) {
    // Only 管理员 remains, logged in, so the window has nothing to offer, reports this during
    // creation and ends itself.
    storeAccounts({u("[分类信息]"), u("管理员=真"), u("[管理员]"), u("所属分类=管理员")});
    QPointer<DeleteUserWindow> window = new DeleteUserWindow(f.state());
    window->DeleteUserWindowCreated();
    ASSERT_EQ(shown().size(), 1);
    EXPECT_EQ(shown()[0].text, u("没有可以删除的用户！"));
    EXPECT_EQ(shown()[0].title, u("错误"));
    EXPECT_TRUE(window->destroyedByHandler());
}

TEST_F(UsersTest, DeleteAsksFirstAndRemovesTheSectionOnlyOnOk) {
    AccountFile(f.state()).StoreNewUser(u("张三"), orvane::text::md5Hex(u("x")), u("用户"));
    reload();
    QPointer<DeleteUserWindow> window = new DeleteUserWindow(f.state());
    window->DeleteUserWindowCreated();
    auto* users = unit<QComboBox>(window, "用户组合框");
    // 管理员 is not among the two entries offered; 用户 comes first and is preselected.
    ASSERT_EQ(users->count(), 2);
    EXPECT_EQ(users->itemText(0), u("用户"));
    EXPECT_EQ(users->currentIndex(), 0);

    users->setCurrentIndex(1);
    // The Cancel answer applies to this click; the next click below deletes without setting an
    // answer.
    f.fakes().messageBoxes->setNextAnswer(orvane::services::MessageAnswer::Cancel);
    click(window, "删除按钮");
    ASSERT_EQ(shown().size(), 1);
    EXPECT_EQ(shown()[0].text, u("真的要删除用户张三吗？"));
    EXPECT_EQ(shown()[0].style, orvane::services::MessageStyle(orvane::services::MessageIcon::Question,
                                                               orvane::services::MessageButtons::OkCancel));
    EXPECT_EQ(shown()[0].title, u("删除用户"));
    // Three sections remain after the cancel: 管理员, 用户 and 张三.
    EXPECT_EQ(fileUsers().size(), 3);
    EXPECT_EQ(users->count(), 2);

    click(window, "删除按钮");
    EXPECT_EQ(fileUsers(), (QStringList{u("管理员"), u("用户")}));
    EXPECT_EQ(f.globals().UserNames, (QStringList{u("管理员"), u("用户")}));
    // The combo drops the deleted name and reselects its remaining entry, and the window stays
    // open.
    EXPECT_EQ(users->count(), 1);
    EXPECT_EQ(users->currentIndex(), 0);
    EXPECT_FALSE(window->destroyedByHandler());

    // Deleting the last offered user closes the window without ending the program, since 管理员 is
    // still logged in.
    click(window, "删除按钮");
    EXPECT_EQ(fileUsers(), (QStringList{u("管理员")}));
    EXPECT_TRUE(window->destroyedByHandler());
    EXPECT_EQ(f.fakes().programEnd->ends, 0);
}

TEST_F(UsersTest, DeletingOneselfEndsTheProgramWithZero) {
    // 用户 deletes his own account, which the window offers first here.
    f.setCurrentUser(u("用户"));
    DeleteUserWindow window(f.state());
    window.DeleteUserWindowCreated();
    click(&window, "删除按钮");
    EXPECT_EQ(fileUsers(), (QStringList{u("管理员")}));
    ASSERT_EQ(shown().size(), 2);
    // After the confirmation, a second message announces the close; the fake program end records
    // one end with exit code 0.
    EXPECT_EQ(shown()[1].text, u("当前登录用户被删除，程序将被关闭。请重新运行本程序并以其他用户身份登录。"));
    EXPECT_EQ(shown()[1].style, orvane::services::MessageIcon::Information);
    EXPECT_EQ(f.fakes().programEnd->ends, 1);
    EXPECT_EQ(f.fakes().programEnd->lastExitCode, 0);
}

TEST_F(UsersTest, TheLastPrivilegedUserCannotBeDeleted) {
    f.setCurrentUser(u("用户"));
    // Only the 管理员 category is marked 真, and 管理员 is its only member; the combo starts on 管理员.
    storeAccounts({u("[分类信息]"), u("管理员=真"), u("用户=假"), u("[用户]"), u("所属分类=用户"), u("[管理员]"),
                   u("所属分类=管理员"), u("[王五]"), u("所属分类=用户")});
    DeleteUserWindow window(f.state());
    window.DeleteUserWindowCreated();
    click(&window, "删除按钮");
    ASSERT_EQ(shown().size(), 1);
    EXPECT_EQ(shown()[0].text, LastPrivilegedUserText);
    // The refusal leaves all three user sections in place.
    EXPECT_EQ(fileUsers().size(), 3);

    // A second administrator makes the first one deletable.
    AccountFile(f.state()).StoreNewUser(u("赵六"), orvane::text::md5Hex(u("x")), u("管理员"));
    reload();
    click(&window, "删除按钮");
    EXPECT_EQ(shown().last().text, u("真的要删除用户管理员吗？"));
    EXPECT_EQ(fileUsers(), (QStringList{u("用户"), u("王五"), u("赵六")}));
}

// Another running copy of the program changes the users while this window is open.
TEST_F(UsersTest, DeleteOfAUserAnotherCopyDeletedSaysSoAndShowsTheFileUsers) {
    // This AccountFile acts as the other copy, writing the file with no reload, so the window's
    // combo and the globals go stale.
    AccountFile accounts(f.state());
    ASSERT_TRUE(accounts.StoreNewUser(u("张三"), orvane::text::md5Hex(u("x")), u("用户")));
    reload();
    QPointer<DeleteUserWindow> window = new DeleteUserWindow(f.state());
    window->DeleteUserWindowCreated();
    auto* users = unit<QComboBox>(window, "用户组合框");
    ASSERT_EQ(users->count(), 2);

    ASSERT_TRUE(accounts.DeleteUserSection(u("张三")));
    ASSERT_TRUE(accounts.StoreNewUser(u("李四"), orvane::text::md5Hex(u("y")), u("用户")));
    // Index 1 is 张三, whose section is already gone.
    users->setCurrentIndex(1);
    click(window, "删除按钮");
    ASSERT_EQ(shown().size(), 2);
    EXPECT_EQ(shown()[1].text, u("用户“张三”已经不存在，请勿重复删除！"));
    EXPECT_EQ(shown()[1].style, orvane::services::MessageIcon::Information);
    EXPECT_EQ(shown()[1].title, u("错误"));
    // The refusal refreshes the globals and the combo from the file: 李四 appears, and the selection
    // returns to index 0.
    EXPECT_EQ(f.globals().UserNames, (QStringList{u("管理员"), u("用户"), u("李四")}));
    EXPECT_EQ(users->count(), 2);
    EXPECT_EQ(users->itemText(1), u("李四"));
    EXPECT_EQ(users->currentIndex(), 0);
    EXPECT_FALSE(window->destroyedByHandler());

    // With nobody left to offer, the window closes.
    ASSERT_TRUE(accounts.DeleteUserSection(u("用户")));
    ASSERT_TRUE(accounts.DeleteUserSection(u("李四")));
    // The selected 用户 is gone too; the refresh leaves the combo empty, so the window closes while
    // the 管理员 section stays.
    click(window, "删除按钮");
    EXPECT_EQ(shown().last().text, u("用户“用户”已经不存在，请勿重复删除！"));
    EXPECT_EQ(users->count(), 0);
    EXPECT_TRUE(window->destroyedByHandler());
    EXPECT_EQ(fileUsers(), (QStringList{u("管理员")}));
}

TEST_F(UsersTest, DeleteThatCannotReachTheFileIsReportedAndKeepsTheLists) {
    DeleteUserWindow window(f.state());
    window.DeleteUserWindowCreated();
    {
        orvane::testing::FileWritesFail full;
        click(&window, "删除按钮");
    }
    EXPECT_EQ(shown().last().text, AccountWriteFailedText);
    // With 管理员 logged in, the combo offers only 用户; a failed write leaves both the globals and the
    // combo as they were.
    EXPECT_EQ(f.globals().UserNames.size(), 2);
    EXPECT_EQ(unit<QComboBox>(&window, "用户组合框")->count(), 1);
}

// The openers, driven through the real buttons: each window runs modally and is closed by a
// cancel from inside its loop.
class UserOpenersTest : public UsersTest {
protected:
    void start(const QString& user) {
        f.setCurrentUser(user);
        // Loads the main window with the fixture's state and the given user logged in.
        window = MainWindow::load(f.state());
        ASSERT_NE(window, nullptr);
    }
    // Clicks the button and reports which user window opened (cancelled at once), if any.
    QString openedBy(const char* button) {
        // The zero-time timer is started before the click. A window that opens runs a modal loop,
        // which fires the timer; the callback records the window's objectName and clicks its
        // cancel button, and the button click returns after the loop ends. If the click is refused
        // instead, no loop runs, the timer is destroyed unfired on return, and the result stays
        // empty.
        QString opened;
        QTimer look;
        look.setSingleShot(true);
        look.callOnTimeout([this, &opened] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* userWindow = qobject_cast<UserWindow*>(w);
                if (!userWindow || !w->isVisible()) continue;
                opened = w->objectName();
                // It belongs to the main window, which a window manager then never lets cover it.
                EXPECT_EQ(w->windowType(), Qt::Dialog) << opened.toStdString();
                EXPECT_EQ(w->windowHandle()->transientParent(), window->windowHandle()) << opened.toStdString();
                w->findChild<QAbstractButton*>(u("取消按钮"))->click();
            }
        });
        look.start(0);
        // unitOf finds the main window's button by its object name.
        orvane::tests::unitOf<QAbstractButton>(*window, u(button))->click();
        return opened;
    }

    MainWindow* window = nullptr;
};

TEST_F(UserOpenersTest, AddAndDeleteNeedTheRightAndPasswordChangeDoesNot) {
    // 用户 lacks the right, so the add and delete buttons each show a refusal and open nothing.
    start(u("用户"));
    EXPECT_TRUE(openedBy("添加用户按钮").isEmpty());
    EXPECT_TRUE(openedBy("删除用户按钮").isEmpty());
    ASSERT_EQ(shown().size(), 2);
    // The refusal text is built from the refused user's name.
    EXPECT_EQ(shown()[0].text, permissionRefusalText(u("用户")));
    EXPECT_EQ(openedBy("修改密码按钮"), u("ChangePasswordWindow"));
    // Both password buttons open the change window and add no further message.
    EXPECT_EQ(openedBy("用户修改密码按钮"), u("ChangePasswordWindow"));
    EXPECT_EQ(shown().size(), 2);
}

// Each window opens over the main window at the screen's right edge, moved onto the screen where it
// would pass its edge, and Escape closes it as its cancel button does.
TEST_F(UserOpenersTest, EachWindowOpensOverTheMainWindowOnScreenAndEscapeClosesIt) {
    start(u("管理员"));
    window->show();
    // Placed so that a window opened beside the main window would run past the fake desktop's
    // right edge.
    window->move(700, 50);
    const QRect area = f.fakes().desktop->availableArea();
    for (const char* button : {"添加用户按钮", "删除用户按钮", "修改密码按钮"}) {
        SCOPED_TRACE(button);
        std::optional<QRect> placed;
        // Runs inside the opened window's modal loop: it records where the window was placed, then
        // presses Escape in its focus widget; a failed ASSERT here returns only from the lambda.
        QTimer::singleShot(0, [&] {
            auto* opened = qobject_cast<UserWindow*>(QApplication::activeModalWidget());
            ASSERT_NE(opened, nullptr);
            placed = opened->frameGeometry();
            QTest::keyClick(opened->focusWidget(), Qt::Key_Escape);
        });
        orvane::tests::unitOf<QAbstractButton>(*window, u(button))->click();
        ASSERT_TRUE(placed);
        EXPECT_TRUE(area.contains(*placed)) << placed->x() << "," << placed->y();
        // Moved left until it sits flush with the available area's right edge, centered vertically
        // on the main window.
        EXPECT_EQ(placed->right(), area.right());
        EXPECT_EQ(placed->center().y(), window->frameGeometry().center().y());
        // Once the click returns, no user window is left visible, so Escape closed it.
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<UserWindow*>(w) && w->isVisible()) << w->objectName().toStdString();
    }
    EXPECT_TRUE(shown().isEmpty());
    // Opening and escaping each window leaves the account file unchanged.
    EXPECT_EQ(fileUsers(), (QStringList{u("管理员"), u("用户")}));
}

TEST_F(UserOpenersTest, AnAdministratorOpensEachWindow) {
    start(u("管理员"));
    // An administrator gets each window, identified by its objectName, and no messages.
    EXPECT_EQ(openedBy("添加用户按钮"), u("AddUserWindow"));
    EXPECT_EQ(openedBy("删除用户按钮"), u("DeleteUserWindow"));
    EXPECT_EQ(openedBy("修改密码按钮"), u("ChangePasswordWindow"));
    EXPECT_TRUE(shown().isEmpty());
}

}  // namespace
