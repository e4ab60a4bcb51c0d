/*
 * Drives the login window through its object-named controls on a fixture program state whose
 * message boxes, program end and desktop are fakes. Each test checks what a login path leaves in
 * the account file, the current user and the program's life. LoginTest replaces the main window
 * factory so that a successful first login only counts a load, and open() keeps the window in a
 * QPointer that the tests ask for destroyedByHandler(). Cases cover the first start, wrong
 * passwords (three end a first login but not a re-login), the remembered-password placeholder, the
 * initial-passwords window while shipped digests remain, damaged or odd account files with their
 * messages, and failed writes.
 */
#include "account/AccountFile.h"
#include "account/ProtectedIni.h"
#include "login/LoginWindow.h"
#include "protectedfile/ProtectedFile.h"
#include "support/ProgramFixture.h"
#include "support/ReadOnlyFolder.h"
#include "text/Gbk.h"
#include "users/UserWindow.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>

using orvane::core::AccountFile;
using orvane::core::LoginWindow;
using orvane::testing::ProgramFixture;

namespace {

class LoginTest : public ::testing::Test {
protected:
    // A stand-in for the main window, so a successful first login has something to load.
    void SetUp() override {
        f.state().mainWindowFactory = [this](orvane::core::ProgramState&) -> QWidget* {
            ++mainWindowLoads;
            mainWindow = std::make_unique<QWidget>();
            return mainWindow.get();
        };
    }

    LoginWindow* open() {
        // Each call stores the newest window and does not close the one before.
        window = LoginWindow::load(f.state());
        return window;
    }
    template <typename T>
    T* unit(const char* name) {
        // Returns null when no child of that type has the name.
        return window->findChild<T*>(QString::fromUtf8(name));
    }
    // On a non-editable combo box, setCurrentText only selects an item whose text matches.
    void choose(const QString& user) { unit<QComboBox>("用户组合框")->setCurrentText(user); }
    void type(const QString& password) { unit<QLineEdit>("口令编辑框")->setText(password); }
    void pressLogin() { QTest::mouseClick(unit<QPushButton>("登录按钮"), Qt::LeftButton); }
    QStringList shownTexts() {
        QStringList texts;
        // The texts stay in the order they were shown, so a whole sequence of messages can be
        // compared.
        for (const auto& m : f.fakes().messageBoxes->shown) texts << m.text;
        return texts;
    }

    ProgramFixture f;
    QPointer<LoginWindow> window;
    std::unique_ptr<QWidget> mainWindow;
    int mainWindowLoads = 0;
};

TEST_F(LoginTest, FirstStartWritesTheDefaultAccountsAndListsThem) {
    open();
    auto* users = unit<QComboBox>("用户组合框");
    // There are two default accounts in this order, and the first is preselected.
    ASSERT_EQ(users->count(), 2);
    EXPECT_EQ(users->itemText(0), QStringLiteral("管理员"));
    EXPECT_EQ(users->itemText(1), QStringLiteral("用户"));
    EXPECT_EQ(users->currentIndex(), 0);

    AccountFile accounts(f.state());
    // The stored digest is the MD5 hex of the fixture's administrator password.
    EXPECT_EQ(accounts.ReadStoredPasswordDigest(QStringLiteral("管理员")),
              orvane::text::md5Hex(ProgramFixture::adminPassword()));
    EXPECT_EQ(accounts.readValue(QStringLiteral("分类信息"), QStringLiteral("管理员")), QStringLiteral("真"));
    EXPECT_EQ(accounts.readValue(QStringLiteral("用户"), QStringLiteral("所属分类")), QStringLiteral("用户"));
    // A new account starts without the remember flag.
    EXPECT_FALSE(accounts.IsPasswordSaved(QStringLiteral("管理员")));
    // The account file holds no readable text on disk.
    QFile stored(f.globals().AccountFilePath);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // The GBK bytes of a section name must not appear, which shows the file is not plain INI text.
    EXPECT_FALSE(stored.readAll().contains(orvane::text::toGbk(QStringLiteral("分类信息"))));
    // The user bits are masked off, so the rest must be exactly owner read and write: no group or
    // other bit.
    EXPECT_EQ(stored.permissions() & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(LoginTest, RightPasswordLogsInLoadsTheMainWindowAndStoresTheRememberFlag) {
    open();
    type(ProgramFixture::adminPassword());
    pressLogin();
    EXPECT_EQ(f.globals().CurrentUser, QStringLiteral("管理员"));
    EXPECT_EQ(mainWindowLoads, 1);
    // The window was torn down by its own login handler.
    EXPECT_TRUE(window->destroyedByHandler());
    // Logging in writes 保存口令=假 for an unticked box, not only when the box is ticked.
    EXPECT_EQ(AccountFile(f.state()).readValue(QStringLiteral("管理员"), QStringLiteral("保存口令")),
              QStringLiteral("假"));
    EXPECT_EQ(f.fakes().programEnd->ends, 0);
    EXPECT_TRUE(f.fakes().messageBoxes->shown.isEmpty());
}

// An empty password also counts as a wrong try, and after two failures the third try may still
// succeed.
TEST_F(LoginTest, TwoWrongPasswordsThenTheRightOneLogsIn) {
    open();
    type(QStringLiteral("wrong"));
    pressLogin();
    type(QString());
    pressLogin();
    ASSERT_EQ(f.fakes().messageBoxes->shown.size(), 2);
    for (const auto& m : f.fakes().messageBoxes->shown) {
        EXPECT_EQ(m.text, QStringLiteral("用户口令不正确，请重新输入！"));
        EXPECT_EQ(m.style, orvane::services::MessageIcon::Information);
        EXPECT_EQ(m.title, QStringLiteral("错误"));
    }
    EXPECT_FALSE(window->destroyedByHandler());
    type(ProgramFixture::adminPassword());
    pressLogin();
    EXPECT_EQ(f.globals().CurrentUser, QStringLiteral("管理员"));
    EXPECT_EQ(f.fakes().programEnd->ends, 0);
}

// The third failure ends the program with exit code 0, frees the globals once and never loads the
// main window.
TEST_F(LoginTest, ThirdWrongPasswordAtFirstLoginEndsTheProgram) {
    open();
    for (int i = 0; i < 3; ++i) {
        type(QStringLiteral("wrong%1").arg(i));
        pressLogin();
    }
    const auto& last = f.fakes().messageBoxes->shown.last();
    EXPECT_EQ(last.text, QStringLiteral("用户口令不正确，请勿非法登录！"));
    EXPECT_EQ(last.style, orvane::services::MessageIcon::Warning);
    EXPECT_EQ(last.title, QStringLiteral("错误"));
    EXPECT_TRUE(window->destroyedByHandler());
    EXPECT_EQ(f.fakes().programEnd->ends, 1);
    EXPECT_EQ(f.fakes().programEnd->lastExitCode, 0);
    EXPECT_EQ(f.state().freeGlobalsRuns(), 1);
    EXPECT_EQ(mainWindowLoads, 0);
    EXPECT_TRUE(f.globals().CurrentUser.isEmpty());
}

TEST_F(LoginTest, RememberedPasswordLogsInWithoutTyping) {
    open();
    unit<QCheckBox>("选择框1")->setChecked(true);
    type(ProgramFixture::adminPassword());
    pressLogin();
    ASSERT_EQ(f.globals().CurrentUser, QStringLiteral("管理员"));

    // The next opening (a re-login over the loaded main window) shows the placeholder.
    f.globals().CurrentUser = QStringLiteral("用户");
    open();
    EXPECT_TRUE(unit<QCheckBox>("选择框1")->isChecked());
    // The twelve asterisks stand for the remembered digest, and pressing login over them untouched
    // logs in without the real password.
    EXPECT_EQ(unit<QLineEdit>("口令编辑框")->text(), QStringLiteral("************"));
    pressLogin();
    EXPECT_EQ(f.globals().CurrentUser, QStringLiteral("管理员"));
    // A re-login loads no second main window.
    EXPECT_EQ(mainWindowLoads, 1);
}

TEST_F(LoginTest, TypedTextReplacingThePlaceholderIsChecked) {
    f.writeDefaultAccounts();
    AccountFile(f.state()).WriteRememberPasswordFlag(QStringLiteral("管理员"), true);
    open();
    // Replacing the placeholder makes the check use the typed text, which is wrong here.
    type(QStringLiteral("something else"));
    pressLogin();
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("用户口令不正确，请重新输入！")});
}

// The box takes no more than a password holds, so the twelve asterisks of the placeholder can only
// be the program's: typed asterisks are checked as typed, never as another user's remembered digest.
TEST_F(LoginTest, TypedAsterisksAreCheckedAsTypedNeverAsTheRememberedDigest) {
    f.writeDefaultAccounts();
    AccountFile accounts(f.state());
    accounts.WriteRememberPasswordFlag(QStringLiteral("管理员"), true);
    // 用户 is given 管理员's digest, so if the typed asterisks were taken for a remembered digest, they
    // would let 用户 in.
    accounts.SetCurrentUserPasswordDigest(QStringLiteral("用户"),
                                          orvane::text::md5Hex(ProgramFixture::adminPassword()));
    open();  // 管理员 chosen: its digest is remembered
    // Choosing a user without the flag unticks the box and leaves no placeholder.
    choose(QStringLiteral("用户"));
    EXPECT_FALSE(unit<QCheckBox>("选择框1")->isChecked());
    EXPECT_TRUE(unit<QLineEdit>("口令编辑框")->text().isEmpty());
    QTest::keyClicks(unit<QLineEdit>("口令编辑框"), QStringLiteral("************"));
    // The box holds ten characters, so twelve keystrokes leave ten asterisks.
    EXPECT_EQ(unit<QLineEdit>("口令编辑框")->text(), QStringLiteral("**********"));
    pressLogin();
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("用户口令不正确，请重新输入！")});

    // A password of asterisks is a password like any other.
    accounts.SetCurrentUserPasswordDigest(QStringLiteral("用户"), orvane::text::md5Hex(QStringLiteral("**********")));
    // The box still holds the ten asterisks, which now match 用户's digest.
    pressLogin();
    EXPECT_EQ(f.globals().CurrentUser, QStringLiteral("用户"));
}

TEST_F(LoginTest, UntickingBeforeLoginStoresFalseAndTheNextOpeningIsEmpty) {
    f.writeDefaultAccounts();
    AccountFile(f.state()).WriteRememberPasswordFlag(QStringLiteral("管理员"), true);
    open();
    unit<QCheckBox>("选择框1")->setChecked(false);
    pressLogin();
    ASSERT_EQ(f.globals().CurrentUser, QStringLiteral("管理员"));
    // Unticking writes the flag back as false.
    EXPECT_FALSE(AccountFile(f.state()).IsPasswordSaved(QStringLiteral("管理员")));
    open();
    EXPECT_TRUE(unit<QLineEdit>("口令编辑框")->text().isEmpty());
}

TEST_F(LoginTest, ReloginCancelOrThreeFailuresKeepTheOldUserAndTheProgram) {
    open();
    type(ProgramFixture::adminPassword());
    pressLogin();
    ASSERT_EQ(mainWindowLoads, 1);

    open();
    // Cancel at a re-login only closes the window.
    QTest::mouseClick(unit<QPushButton>("取消按钮"), Qt::LeftButton);
    EXPECT_TRUE(window->destroyedByHandler());
    EXPECT_EQ(f.globals().CurrentUser, QStringLiteral("管理员"));

    open();
    choose(QStringLiteral("用户"));
    // Three failures at a re-login close the window but keep 管理员 and the program running.
    for (int i = 0; i < 3; ++i) {
        type(QStringLiteral("nope"));
        pressLogin();
    }
    EXPECT_TRUE(window->destroyedByHandler());
    EXPECT_EQ(f.globals().CurrentUser, QStringLiteral("管理员"));
    EXPECT_EQ(f.fakes().programEnd->ends, 0);

    // A later successful re-login switches the user without loading the main window again.
    open();
    choose(QStringLiteral("用户"));
    type(ProgramFixture::userPassword());
    pressLogin();
    EXPECT_EQ(f.globals().CurrentUser, QStringLiteral("用户"));
    EXPECT_EQ(mainWindowLoads, 1);
}

TEST_F(LoginTest, ModalReloginReturnsWhenTheWindowIsGone) {
    mainWindow = std::make_unique<QWidget>();
    f.state().setMainWindow(mainWindow.get());
    f.globals().CurrentUser = QStringLiteral("管理员");
    // runModal blocks in its own event loop, so the cancel is queued on a zero-delay timer that
    // fires inside that loop once the window is the active modal one.
    QTimer::singleShot(0, [this] {
        auto* login = qobject_cast<LoginWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(login, nullptr);
        login->LoginCancelButtonClick();
    });
    LoginWindow::runModal(f.state(), mainWindow.get());
    EXPECT_EQ(f.globals().CurrentUser, QStringLiteral("管理员"));
    EXPECT_EQ(f.fakes().programEnd->ends, 0);
}

TEST_F(LoginTest, CancelOrCloseBeforeTheMainWindowEndsTheProgramOnce) {
    open();
    QTest::mouseClick(unit<QPushButton>("取消按钮"), Qt::LeftButton);
    EXPECT_EQ(f.fakes().programEnd->ends, 1);
    EXPECT_EQ(f.state().freeGlobalsRuns(), 1);

    // A second fixture covers closing through close(), which must also end the program once, with
    // code 0.
    ProgramFixture other;
    auto* second = LoginWindow::load(other.state());
    second->close();
    EXPECT_EQ(other.fakes().programEnd->ends, 1);
    EXPECT_EQ(other.fakes().programEnd->lastExitCode, 0);
}

TEST_F(LoginTest, AccountFolderThatCannotBeCreatedEndsTheProgram) {
    // A file where the data folder should be.
    ProgramFixture blocked(false);
    // A file named data stands where the folder must be made.
    blocked.folder().write(QStringLiteral("data"), "not a folder");
    // Loading alone must show one Stop box, end the program and free the globals once.
    LoginWindow::load(blocked.state());
    ASSERT_EQ(blocked.fakes().messageBoxes->shown.size(), 1);
    EXPECT_EQ(blocked.fakes().messageBoxes->shown[0].text, QStringLiteral("创建配置文件路径失败。"));
    EXPECT_EQ(blocked.fakes().messageBoxes->shown[0].style, orvane::services::MessageIcon::Stop);
    EXPECT_EQ(blocked.fakes().programEnd->ends, 1);
    EXPECT_EQ(blocked.state().freeGlobalsRuns(), 1);
}

// A first start whose installation left the shipped digests, which nobody knows: the program asks
// for both passwords in a window of its own before it writes the account file.
class FirstStartWithShippedDigestsTest : public LoginTest {
protected:
    void SetUp() override {
        f.keepShippedAccountDigests();
        LoginTest::SetUp();
    }
    // Opens the login window; while the initial-passwords window is up, answer runs on it.
    void openAnswering(const std::function<void(QWidget*)>& answer) {
        // The timer fires inside the modal loop that open() starts for the initial-passwords
        // window. If no such window is visible then, answer never runs and askedSize stays empty.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() != QStringLiteral("InitialPasswordsWindow") || !w->isVisible()) continue;
                askedSize = w->size();
                answer(w);
            }
        });
        open();
    }
    static void fill(QWidget* w, const char* box, const QString& text) {
        w->findChild<QLineEdit*>(QString::fromUtf8(box))->setText(text);
    }
    static void press(QWidget* w, const char* button) {
        QTest::mouseClick(w->findChild<QAbstractButton*>(QString::fromUtf8(button)), Qt::LeftButton);
    }

    // The size of the window that asked; none when no window asked.
    std::optional<QSize> askedSize;
};

TEST_F(FirstStartWithShippedDigestsTest, AsksForBothPasswordsAndWritesTheirDigests) {
    QStringList refusals;
    openAnswering([&](QWidget* w) {
        // All four boxes exist and hide what is typed.
        for (const char* box : {"管理员口令编辑框", "管理员复核口令编辑框", "用户口令编辑框", "用户复核口令编辑框"}) {
            auto* edit = w->findChild<QLineEdit*>(QString::fromUtf8(box));
            ASSERT_NE(edit, nullptr) << box;
            EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        }
        // The boxes take ten GBK bytes, as the login window's does.
        fill(w, "管理员口令编辑框", QStringLiteral("一二三四五六"));
        // Each of these characters is two GBK bytes, so six would be twelve bytes and only five
        // fit in ten.
        EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("管理员口令编辑框"))->text(), QStringLiteral("一二三四五"));

        // Refused: a mismatch, then an empty password; each names the account.
        fill(w, "管理员口令编辑框", QStringLiteral("admin 1"));
        fill(w, "管理员复核口令编辑框", QStringLiteral("admin 2"));
        // On the first press the two 管理员 boxes differ.
        press(w, "确定按钮");
        fill(w, "管理员复核口令编辑框", QStringLiteral("admin 1"));
        // On the second press 管理员 matches, but the 用户 boxes are still empty.
        press(w, "确定按钮");
        // The texts are taken here, so the list holds just the two refusals.
        refusals = shownTexts();
        EXPECT_FALSE(QFileInfo::exists(f.globals().AccountFilePath)) << "nothing written before both are right";
        fill(w, "用户口令编辑框", QStringLiteral("用户口令"));
        fill(w, "用户复核口令编辑框", QStringLiteral("用户口令"));
        press(w, "确定按钮");
    });
    EXPECT_EQ(askedSize, QSize(358, 238)) << "no window of its own asked for the passwords";
    EXPECT_EQ(refusals, (QStringList{QStringLiteral("管理员的密码复核错误，请重新设置密码！"),
                                     QStringLiteral("用户的密码不能为空，请输入密码！")}));
    AccountFile accounts(f.state());
    EXPECT_EQ(accounts.ReadStoredPasswordDigest(QStringLiteral("管理员")),
              orvane::text::md5Hex(QStringLiteral("admin 1")));
    EXPECT_EQ(accounts.ReadStoredPasswordDigest(QStringLiteral("用户")),
              orvane::text::md5Hex(QStringLiteral("用户口令")));
    // Once the passwords are set, the login window opens as usual.
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());

    // Both accounts open with what was typed.
    choose(QStringLiteral("用户"));
    type(QStringLiteral("用户口令"));
    pressLogin();
    EXPECT_EQ(f.globals().CurrentUser, QStringLiteral("用户"));
}

TEST_F(FirstStartWithShippedDigestsTest, CancellingOrEscapeEndsTheProgramWithoutWriting) {
    const std::function<void(QWidget*)> cancels[] = {
        [](QWidget* w) { press(w, "取消按钮"); },
        [](QWidget* w) {
            fill(w, "管理员口令编辑框", QStringLiteral("typed"));
            QTest::keyClick(w->findChild<QLineEdit*>(QStringLiteral("管理员口令编辑框")), Qt::Key_Escape);
        },
    };
    for (const auto& cancel : cancels) {
        ProgramFixture start;
        start.keepShippedAccountDigests();
        bool asked = false;
        // When the timer fires, the active modal widget must be the initial-passwords window, so
        // the window is modal and shown before load returns.
        QTimer::singleShot(0, [&] {
            auto* w = QApplication::activeModalWidget();
            ASSERT_TRUE(w && w->objectName() == QStringLiteral("InitialPasswordsWindow"));
            asked = true;
            cancel(w);
        });
        QPointer<LoginWindow> login = LoginWindow::load(start.state());
        EXPECT_TRUE(asked);
        EXPECT_EQ(start.fakes().programEnd->ends, 1);
        // No account file is written at data/sysdl.dat.
        EXPECT_FALSE(QFileInfo::exists(start.programFolder() + QStringLiteral("/data/sysdl.dat")));
        EXPECT_TRUE(start.fakes().messageBoxes->shown.isEmpty());
        // The QPointer is null if the login window is already gone, so only a live window is
        // deleted.
        if (login) delete login;
    }
}

// An administrator's password chosen beforehand (by the script) leaves only the user's to ask.
TEST_F(FirstStartWithShippedDigestsTest, AsksOnlyForTheAccountsStillShipped) {
    // SetUp already ran with both digests shipped. With true only 用户's digest stays shipped, so
    // SetUp is repeated and the window must lack the 管理员 boxes.
    f.keepShippedAccountDigests(true);
    LoginTest::SetUp();
    openAnswering([&](QWidget* w) {
        EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("管理员口令编辑框")), nullptr);
        fill(w, "用户口令编辑框", QStringLiteral("u"));
        fill(w, "用户复核口令编辑框", QStringLiteral("u"));
        press(w, "确定按钮");
    });
    ASSERT_TRUE(askedSize);
    AccountFile accounts(f.state());
    EXPECT_EQ(accounts.ReadStoredPasswordDigest(QStringLiteral("管理员")),
              orvane::text::md5Hex(ProgramFixture::adminPassword()));
    EXPECT_EQ(accounts.ReadStoredPasswordDigest(QStringLiteral("用户")), orvane::text::md5Hex(QStringLiteral("u")));
}

// The name names the test instance, both in PrintTo and in the name generator below.
struct DamagedFile {
    const char* name;
    // Turns a complete account file's bytes into the damaged ones.
    std::function<QByteArray(const QByteArray&, ProgramFixture&)> damage;
};

// Lets gtest print a case by its name rather than by its bytes.
void PrintTo(const DamagedFile& c, std::ostream* os) { *os << c.name; }

class DamagedAccountFileTest : public LoginTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedAccountFileTest, SaysTheFileCannotBeReadKeepsItsBytesAndEnds) {
    f.writeDefaultAccounts();
    const QString file = f.globals().AccountFilePath;
    // The damage receives the complete file just written, so a case can cut from it.
    const QByteArray damaged = GetParam().damage(f.folder().read(QStringLiteral("data/sysdl.dat")), f);
    f.folder().write(QStringLiteral("data/sysdl.dat"), damaged);
    open();
    ASSERT_EQ(f.fakes().messageBoxes->shown.size(), 1);
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].text, orvane::core::AccountFileUnreadableText(file));
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].style, orvane::services::MessageIcon::Stop);
    EXPECT_TRUE(window->destroyedByHandler());
    EXPECT_EQ(f.fakes().programEnd->ends, 1);
    EXPECT_EQ(mainWindowLoads, 0);
    // The damaged bytes stay as they were: the program neither repairs nor replaces the file.
    EXPECT_EQ(f.folder().read(QStringLiteral("data/sysdl.dat")), damaged);
}

// A file holding these lines, written with the installation's password.
QByteArray accountsOf(ProgramFixture& f, const char* lines) {
    QFile::remove(f.globals().AccountFilePath);
    // Written with the deployment's account file password, so the file opens and only its content
    // is at fault.
    orvane::protectedfile::write(f.globals().AccountFilePath, f.state().deployment().accountFilePassword,
                                 orvane::text::toGbk(QString::fromUtf8(lines)));
    return f.folder().read(QStringLiteral("data/sysdl.dat"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedAccountFileTest,
    ::testing::Values(
        DamagedFile{"ZeroBytes", [](const QByteArray&, ProgramFixture&) { return QByteArray(); }},
        DamagedFile{"Truncated", [](const QByteArray& b, ProgramFixture&) { return b.left(b.size() - 7); }},
        DamagedFile{"Foreign",
                    [](const QByteArray&, ProgramFixture&) {
                        // The file begins with the ORVPF1 marker and two zero bytes, then carries
                        // plain text.
                        return QByteArray("ORVPF1") + QByteArray(2, '\0') + "this is not what was written there";
                    }},
        DamagedFile{"AnotherPassword",
                    [](const QByteArray&, ProgramFixture& f) {
                        QFile::remove(f.globals().AccountFilePath);
                        // A whole file, but one protected under another password.
                        orvane::protectedfile::write(f.globals().AccountFilePath, QStringLiteral("another"),
                                                     QByteArray("[x]\r\n口令=1\r\n"));
                        return f.folder().read(QStringLiteral("data/sysdl.dat"));
                    }},
        // What a first start cut short between its separate writes used to leave.
        DamagedFile{"AdministratorWithoutCategory",
                    [](const QByteArray&, ProgramFixture& f) {
                        // Well formed and readable, but the 管理员 section has no 所属分类 key.
                        return accountsOf(f, "[分类信息]\r\n管理员=真\r\n用户=假\r\n[管理员]\r\n口令=0a\r\n");
                    }}),
    [](const ::testing::TestParamInfo<DamagedFile>& info) { return std::string(info.param.name); });

// What stands in the account file's place at the start, and whether it is still there as it was.
struct NoAccountFileToRead {
    const char* name;
    std::function<void(const QString& path)> make;
    std::function<bool(const QString& path)> unchanged;
};

TEST_F(LoginTest, AccountFileThatIsNoRegularFileOfASaneSizeCannotBeReadAndStays) {
    const NoAccountFileToRead cases[] = {
        {"link to /dev/zero", [](const QString& p) { QFile::link(QStringLiteral("/dev/zero"), p); },
         [](const QString& p) { return QFileInfo(p).symLinkTarget() == QStringLiteral("/dev/zero"); }},
        // The accounts on a disk that is not mounted: never a first start.
        {"link that leads nowhere",
         [](const QString& p) { QFile::link(QStringLiteral("/nonexistent-disk/Orvane/sysdl.dat"), p); },
         [](const QString& p) {
             // A dangling link counts only when the link itself stands and its target is missing.
             return QFileInfo(p).isSymLink() && !QFileInfo::exists(p) &&
                    QFileInfo(p).symLinkTarget() == QStringLiteral("/nonexistent-disk/Orvane/sysdl.dat");
         }},
        {"a large file",
         [](const QString& p) {
             // The file begins with the newer marker and is grown to 100 MiB, so only its size
             // sets it apart.
             QFile file(p);
             file.open(QIODevice::WriteOnly);
             file.write("ORVPF2");
             file.resize(100 * 1024 * 1024);
         },
         [](const QString& p) { return QFileInfo(p).size() == 100 * 1024 * 1024; }},
    };
    for (const NoAccountFileToRead& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFixture start;
        const QString path = start.globals().AccountFilePath;
        c.make(path);
        // Each case must be set up as intended before its result counts.
        ASSERT_TRUE(c.unchanged(path));
        QPointer<LoginWindow> login = LoginWindow::load(start.state());
        ASSERT_EQ(start.fakes().messageBoxes->shown.size(), 1);
        EXPECT_EQ(start.fakes().messageBoxes->shown[0].text, orvane::core::AccountFileUnreadableText(path));
        // The message names the path with native separators.
        EXPECT_TRUE(start.fakes().messageBoxes->shown[0].text.contains(QDir::toNativeSeparators(path)));
        EXPECT_EQ(start.fakes().programEnd->ends, 1);
        // The program must neither replace nor delete what stood there.
        EXPECT_TRUE(c.unchanged(path));
        if (login) delete login;
    }
}

// Root may write any file: the mode still says that the file is not to change.
TEST_F(LoginTest, RememberFlagOfAnAccountFileWithoutWritePermissionIsReportedAndTheFileStays) {
    f.writeDefaultAccounts();
    const QString file = f.globals().AccountFilePath;
    // Mode 0440: owner and group may read, and nobody may write.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const QByteArray before = f.folder().read(QStringLiteral("data/sysdl.dat"));
    open();
    unit<QCheckBox>("选择框1")->setChecked(true);
    type(ProgramFixture::adminPassword());
    pressLogin();
    // The remember flag cannot be written, yet the login stands and the file keeps its bytes.
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("用户配置文件写入失败！")});
    EXPECT_EQ(f.globals().CurrentUser, QStringLiteral("管理员"));
    EXPECT_EQ(f.folder().read(QStringLiteral("data/sysdl.dat")), before);
    // Only the nine rwx bits are compared, which leaves out Qt's extra User bits.
    const QFileDevice::Permissions modeBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                              QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFileInfo(file).permissions() & modeBits, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
}

// An account file written by the earlier format (key by Argon2id) under the shipped password.
TEST_F(LoginTest, AccountFileOfTheEarlierFormatOpensAndComesBackInTheCurrentOneAtItsNextChange) {
    // ORVANE_TEST_DATA is a string macro that is pasted before the relative path.
    QFile fixture(QStringLiteral(ORVANE_TEST_DATA "/account/sysdl-argon2id.dat"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray earlier = fixture.readAll();
    ASSERT_TRUE(earlier.startsWith("ORVPF1"));
    f.folder().write(QStringLiteral("data/sysdl.dat"), earlier);
    const QString password = f.state().deployment().accountFilePassword;
    // The file is decrypted first to get the plain text that the rewritten file is compared
    // against.
    const QByteArray plain = orvane::protectedfile::read(f.globals().AccountFilePath, password).plain;
    ASSERT_FALSE(plain.isEmpty());

    open();
    ASSERT_EQ(unit<QComboBox>("用户组合框")->count(), 2);
    // Reading the earlier format does not rewrite it.
    EXPECT_EQ(f.folder().read(QStringLiteral("data/sysdl.dat")), earlier) << "opening changes nothing";
    unit<QCheckBox>("选择框1")->setChecked(true);
    type(ProgramFixture::adminPassword());
    pressLogin();
    ASSERT_EQ(f.globals().CurrentUser, QStringLiteral("管理员"));
    EXPECT_TRUE(f.fakes().messageBoxes->shown.isEmpty());

    const QByteArray now = f.folder().read(QStringLiteral("data/sysdl.dat"));
    // Writing the remember flag rewrites the whole file in the ORVPF2 format.
    EXPECT_TRUE(now.startsWith("ORVPF2"));
    // The expected text is the old plain text with 保存口令=真 inserted right after the first 所属分类=管理员
    // line, so no other line may move.
    QByteArray expected = plain;
    const QByteArray category = orvane::text::toGbk(QStringLiteral("所属分类=管理员\r\n"));
    expected.insert(expected.indexOf(category) + category.size(),
                    orvane::text::toGbk(QStringLiteral("保存口令=真\r\n")));
    EXPECT_EQ(orvane::protectedfile::read(f.globals().AccountFilePath, password).plain, expected);
    EXPECT_TRUE(AccountFile(f.state()).IsPasswordSaved(QStringLiteral("管理员")));
}

TEST_F(LoginTest, UnreadableFileAtAReloginClosesTheWindowAndKeepsTheUser) {
    open();
    type(ProgramFixture::adminPassword());
    pressLogin();
    ASSERT_EQ(f.globals().CurrentUser, QStringLiteral("管理员"));
    // The file is overwritten after the first login, so the next open is a re-login over a loaded
    // main window.
    f.folder().write(QStringLiteral("data/sysdl.dat"), "damaged");
    open();
    EXPECT_EQ(shownTexts(), QStringList{orvane::core::AccountFileUnreadableText(f.globals().AccountFilePath)});
    EXPECT_TRUE(window->destroyedByHandler());
    EXPECT_EQ(f.globals().CurrentUser, QStringLiteral("管理员"));
    EXPECT_EQ(f.fakes().programEnd->ends, 0);
}

TEST_F(LoginTest, FirstStartInAReadOnlyFolderSaysTheFileCannotBeWrittenAndEnds) {
    {
        // The block limits the ReadOnlyFolder's lifetime to the open() call.
        orvane::testing::ReadOnlyFolder readOnly(f.folder().file(QStringLiteral("data")));
        open();
    }
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("用户配置文件写入失败！")});
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].style, orvane::services::MessageIcon::Stop);
    EXPECT_TRUE(window->destroyedByHandler());
    EXPECT_EQ(f.fakes().programEnd->ends, 1);
    // No account file, not even a partial one, is left behind.
    EXPECT_FALSE(QFileInfo::exists(f.globals().AccountFilePath));
}

TEST_F(LoginTest, RememberFlagThatCannotBeWrittenIsReportedAndTheLoginStands) {
    f.writeDefaultAccounts();
    open();
    unit<QCheckBox>("选择框1")->setChecked(true);
    type(ProgramFixture::adminPassword());
    {
        orvane::testing::ReadOnlyFolder readOnly(f.folder().file(QStringLiteral("data")));
        // Only the login press runs while the folder is read-only, so the flag write meets it.
        pressLogin();
    }
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("用户配置文件写入失败！")});
    EXPECT_EQ(f.globals().CurrentUser, QStringLiteral("管理员"));
    EXPECT_EQ(mainWindowLoads, 1);
    // The flag stays false because the write failed.
    EXPECT_FALSE(AccountFile(f.state()).IsPasswordSaved(QStringLiteral("管理员")));
}

TEST_F(LoginTest, StartRemovesWhatInterruptedWritesLeftBehind) {
    f.writeDefaultAccounts();
    // The leftover has the temporary-copy name form, and opening the window must sweep it before
    // the accounts are read.
    const QString leftover = f.folder().write(QStringLiteral("data/sysdl.dat.tmp-1f2e3d4c"), "a full copy");
    open();
    EXPECT_FALSE(QFileInfo::exists(leftover));
    EXPECT_EQ(unit<QComboBox>("用户组合框")->count(), 2);
}

// A user without a stored digest can never log in, not even with a text that has no digest of its
// own because GBK cannot hold it (the box refuses such input, a program text may still carry it).
TEST_F(LoginTest, UserWithoutADigestIsRefusedWhateverIsTyped) {
    QString file = f.programFolder() + QStringLiteral("/data/sysdl.dat");
    // Only 所属分类 is written for 无口令, so that account has no digest.
    ASSERT_TRUE(orvane::core::WriteProtectedIniValue(file, f.state().deployment().accountFilePassword,
                                                     QStringLiteral("无口令"), QStringLiteral("所属分类"),
                                                     QStringLiteral("用户")));
    open();
    choose(QStringLiteral("无口令"));
    ASSERT_EQ(unit<QComboBox>("用户组合框")->currentText(), QStringLiteral("无口令"));
    // The three tries are an empty text, an emoji that GBK cannot hold and a zero-width joiner.
    // Three failures at a first login end the program.
    for (const QString& typed : {QString(), QStringLiteral("\U0001F600"), QStringLiteral("\u200D")}) {
        type(typed);
        pressLogin();
    }
    EXPECT_TRUE(f.globals().CurrentUser.isEmpty());
    EXPECT_EQ(mainWindowLoads, 0);
    EXPECT_EQ(f.fakes().programEnd->ends, 1);
}

TEST_F(LoginTest, UsersWithoutCategorySectionAreListedAndNoDefaultsWritten) {
    // Storing a user creates the file without the default accounts, so the list shows only alice.
    AccountFile(f.state()).StoreNewUser(QStringLiteral("alice"), orvane::text::md5Hex(QStringLiteral("pw")),
                                        QStringLiteral("用户"));
    open();
    auto* users = unit<QComboBox>("用户组合框");
    ASSERT_EQ(users->count(), 1);
    EXPECT_EQ(users->itemText(0), QStringLiteral("alice"));
    EXPECT_TRUE(AccountFile(f.state()).ReadStoredPasswordDigest(QStringLiteral("管理员")).isEmpty());
}

TEST_F(LoginTest, FocusMovesTheDefaultButtonAndSelectsThePassword) {
    open();
    auto* login = unit<QPushButton>("登录按钮");
    auto* cancel = unit<QPushButton>("取消按钮");
    // The handlers are called directly, as focus events would call them.
    window->LoginCancelButtonGotFocus();
    EXPECT_TRUE(cancel->isDefault());
    EXPECT_FALSE(login->isDefault());
    type(QStringLiteral("abc"));
    window->LoginPasswordEditGotFocus();
    EXPECT_TRUE(login->isDefault());
    EXPECT_FALSE(cancel->isDefault());
    // Focus on the password box selects its whole text, so typing replaces it.
    EXPECT_EQ(unit<QLineEdit>("口令编辑框")->selectedText(), QStringLiteral("abc"));
}

TEST_F(LoginTest, EnterPressesTheDefaultButton) {
    open();
    window->LoginPasswordEditGotFocus();
    type(ProgramFixture::adminPassword());
    // Return goes to the window and presses its default button, which is the login button after
    // the password box took focus.
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(f.globals().CurrentUser, QStringLiteral("管理员"));
}

TEST_F(FirstStartWithShippedDigestsTest, APasswordTypedLongerThanTheBoxesHoldIsRefusedWithANoticeAndLogsIn) {
    // Twelve characters, two more than the ten the boxes take.
    const QString typed = QStringLiteral("Secret-12345");
    QStringList notices;
    openAnswering([&](QWidget* w) {
        for (const char* box : {"管理员口令编辑框", "管理员复核口令编辑框", "用户口令编辑框", "用户复核口令编辑框"}) {
            auto* edit = w->findChild<QLineEdit*>(QString::fromUtf8(box));
            // A known tooltip is shown first, so a change proves that the notice appeared.
            QToolTip::showText(QPoint(0, 0), QStringLiteral("before"), edit);
            QTest::keyClicks(edit, typed);
            EXPECT_EQ(edit->text(), QStringLiteral("Secret-123")) << box;
            notices << QToolTip::text();
        }
        press(w, "确定按钮");
    });
    // All four boxes show the same notice.
    EXPECT_EQ(notices, QStringList(4, orvane::core::PasswordTooLongNotice));
    ASSERT_TRUE(window);

    // The login box takes the same keys the same way: what it holds is what was stored.
    auto* box = unit<QLineEdit>("口令编辑框");
    QToolTip::showText(QPoint(0, 0), QStringLiteral("before"), box);
    // The login box cuts the input to the same ten characters, so it matches the stored digest.
    QTest::keyClicks(box, typed);
    EXPECT_EQ(QToolTip::text(), orvane::core::PasswordTooLongNotice);
    pressLogin();
    EXPECT_EQ(f.globals().CurrentUser, QStringLiteral("管理员"));
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(LoginTest, APasswordThatFitsTheLoginBoxIsTakenWithoutANotice) {
    f.writeDefaultAccounts();
    AccountFile(f.state()).SetCurrentUserPasswordDigest(QStringLiteral("管理员"),
                                                        orvane::text::md5Hex(QStringLiteral("Secret-123")));
    open();
    auto* box = unit<QLineEdit>("口令编辑框");
    QToolTip::showText(QPoint(0, 0), QStringLiteral("before"), box);
    QTest::keyClicks(box, QStringLiteral("Secret-123"));
    // Exactly ten characters fit, so the tooltip stays as it was.
    EXPECT_EQ(QToolTip::text(), QStringLiteral("before"));
    pressLogin();
    EXPECT_EQ(f.globals().CurrentUser, QStringLiteral("管理员"));
}

// Another running copy of the program deletes the chosen user while the window is open.
TEST_F(LoginTest, LoginAsAUserDeletedMeanwhileSaysSoAndCountsNoTry) {
    f.writeDefaultAccounts();
    open();
    choose(QStringLiteral("用户"));
    // The user is deleted behind the window's back, as another running copy would do.
    ASSERT_TRUE(AccountFile(f.state()).DeleteUserSection(QStringLiteral("用户")));
    type(ProgramFixture::userPassword());
    pressLogin();
    ASSERT_EQ(f.fakes().messageBoxes->shown.size(), 1);
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].text, QStringLiteral("用户“用户”已经不存在，请选择其他用户登录！"));
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].title, QStringLiteral("错误"));
    // The try against a deleted user did not count.
    EXPECT_EQ(f.globals().FailedLoginCount, 0);
    auto* users = unit<QComboBox>("用户组合框");
    ASSERT_EQ(users->count(), 1);
    // The list is reloaded without 用户, and 管理员 is selected.
    EXPECT_EQ(users->currentText(), QStringLiteral("管理员"));

    // Two wrong passwords would end the program had the first try counted.
    for (int i = 0; i < 2; ++i) {
        type(QStringLiteral("wrong"));
        pressLogin();
    }
    EXPECT_FALSE(window->destroyedByHandler());
    type(ProgramFixture::adminPassword());
    pressLogin();
    EXPECT_EQ(f.globals().CurrentUser, QStringLiteral("管理员"));
    EXPECT_EQ(f.fakes().programEnd->ends, 0);
}

// What stands in the account file's place, and what the message must say of it.
struct UnreadableCase {
    const char* name;
    std::function<void(const QString& path)> make;
    // The text the message must contain for this case.
    QString says;
    // Whether the *.usb backup advice must appear.
    bool backupAdvice;
};

TEST_F(LoginTest, AnUnreadableAccountFileIsNamedForWhatStandsThereAndOnlyADamagedOneGetsTheBackupAdvice) {
    const UnreadableCase cases[] = {
        {"folder", [](const QString& p) { QDir().mkpath(p); }, QStringLiteral("位置上是一个文件夹"), false},
        {"link to an unmounted disk",
         [](const QString& p) { QFile::link(QStringLiteral("/nonexistent-disk/Orvane/sysdl.dat"), p); },
         QStringLiteral("/nonexistent-disk/Orvane/sysdl.dat"), false},
        {"device", [](const QString& p) { QFile::link(QStringLiteral("/dev/zero"), p); },
         QStringLiteral("不是普通文件"), false},
        {"damaged file",
         [](const QString& p) {
             QFile file(p);
             file.open(QIODevice::WriteOnly);
             file.write("ORVPF2 but nothing that opens");
         },
         QStringLiteral("已损坏"), true},
    };
    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFixture start;
        const QString path = start.globals().AccountFilePath;
        c.make(path);
        QPointer<LoginWindow> login = LoginWindow::load(start.state());
        ASSERT_EQ(start.fakes().messageBoxes->shown.size(), 1);
        const QString text = start.fakes().messageBoxes->shown[0].text;
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(path))) << text.toStdString();
        EXPECT_TRUE(text.contains(c.says)) << text.toStdString();
        // *.usb marks the backup advice, which only a damaged file gets.
        EXPECT_EQ(text.contains(QStringLiteral("*.usb")), c.backupAdvice) << text.toStdString();
        EXPECT_EQ(start.fakes().programEnd->ends, 1);
        if (login) delete login;
    }
}

// Root reads any file whatever its mode; without the capabilities that let it, it meets the mode as
// its owner does. Dropped in a child process, so that the test holds as root and as anyone.
void dropFileAccessOverrides() {
    // Version 3 of the header takes _LINUX_CAPABILITY_U32S_3 data words, and a pid of 0 means the
    // calling process.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    // If the capabilities cannot be read, nothing is dropped.
    if (syscall(SYS_capget, &header, data) != 0) return;
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        // Each capability is cleared from both the effective and the permitted set, so it cannot
        // be raised again.
        data[CAP_TO_INDEX(cap)].effective &= ~CAP_TO_MASK(cap);
        data[CAP_TO_INDEX(cap)].permitted &= ~CAP_TO_MASK(cap);
    }
    // The result of capset is not checked, so the process continues whether or not the drop took
    // hold.
    syscall(SYS_capset, &header, data);
}

TEST_F(LoginTest, AnAccountFileWithoutReadPermissionIsNamedAsSuch) {
    f.writeDefaultAccounts();
    const QString path = f.globals().AccountFilePath;
    // Mode 0200: the owner may write but nobody may read.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    // EXPECT_EXIT runs the block in a child process, so the dropped capabilities end with it, and
    // the child reports its result as exit code 0 or 1.
    EXPECT_EXIT(
        {
            dropFileAccessOverrides();
            QPointer<LoginWindow> login = LoginWindow::load(f.state());
            const QString text = f.fakes().messageBoxes->shown.value(0).text;
            const bool right = text.contains(QStringLiteral("没有读取用户配置文件的权限")) &&
                               text.contains(QDir::toNativeSeparators(path)) && !text.contains(QStringLiteral("*.usb"));
            std::_Exit(right ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(LoginTest, AnAccountFileReachedThroughALinkIsWrittenThroughItAndTheLinkStays) {
    f.writeDefaultAccounts();
    const QString path = f.globals().AccountFilePath;
    const QString elsewhere = f.folder().makeFolder(QStringLiteral("disk")) + QStringLiteral("/sysdl.dat");
    // The file is moved away, and a symlink to it takes its place.
    ASSERT_TRUE(QFile::rename(path, elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, path));
    open();
    unit<QCheckBox>("选择框1")->setChecked(true);
    type(ProgramFixture::adminPassword());
    pressLogin();
    ASSERT_EQ(f.globals().CurrentUser, QStringLiteral("管理员"));
    EXPECT_TRUE(shownTexts().isEmpty());
    // The link still points to the moved file.
    EXPECT_EQ(QFileInfo(path).symLinkTarget(), elsewhere);
    EXPECT_TRUE(AccountFile(f.state()).IsPasswordSaved(QStringLiteral("管理员")));
    // The target keeps owner read and write and gains no read for others.
    EXPECT_EQ(QFile::permissions(elsewhere) & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther),
              QFile::ReadOwner | QFile::WriteOwner);
    // data holds only sysdl.dat, so no temporary copy or replacement file is left beside the link.
    EXPECT_EQ(QDir(f.folder().file(QStringLiteral("data"))).entryList({QStringLiteral("sysdl.dat*")}, QDir::Files),
              QStringList{QStringLiteral("sysdl.dat")});
}

// The window of a re-login belongs to the main window: a window manager keeps it above its owner,
// always-on-top or not; it opens over it, moved onto the screen where it would pass its edge.
TEST_F(LoginTest, ReloginBelongsToTheMainWindowOpensOverItOnScreenAndEscapeCancels) {
    f.writeDefaultAccounts();
    mainWindow = std::make_unique<QWidget>();
    // The main window is placed far to the right, so the login window must be moved in to stay on
    // the screen.
    mainWindow->setGeometry(700, 50, 389, 538);
    mainWindow->show();
    f.state().setMainWindow(mainWindow.get());
    f.globals().CurrentUser = QStringLiteral("用户");
    const QRect area = f.fakes().desktop->availableArea();
    std::optional<QRect> placed;
    QTimer::singleShot(0, [&] {
        auto* login = qobject_cast<LoginWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(login, nullptr);
        // The window is a Dialog with the main window as its transient parent, which window
        // managers keep above that parent.
        EXPECT_EQ(login->windowType(), Qt::Dialog);
        EXPECT_EQ(login->windowHandle()->transientParent(), mainWindow->windowHandle());
        placed = login->frameGeometry();
        QTest::keyClick(login->findChild<QLineEdit*>(QStringLiteral("口令编辑框")), Qt::Key_Escape);
    });
    LoginWindow::runModal(f.state(), mainWindow.get());
    ASSERT_TRUE(placed);
    EXPECT_TRUE(area.contains(*placed)) << placed->x() << "," << placed->y();
    // The window is moved left just enough that its right edge lies on the area's right edge, and
    // it stays centred vertically on the main window.
    EXPECT_EQ(placed->right(), area.right());
    EXPECT_EQ(placed->center().y(), mainWindow->frameGeometry().center().y());
    EXPECT_EQ(f.globals().CurrentUser, QStringLiteral("用户"));
    EXPECT_EQ(f.fakes().programEnd->ends, 0);
}

// Before the main window exists, cancelling ends the program: a stray Escape does not.
TEST_F(LoginTest, EscapeAtTheFirstLoginLeavesTheWindowOpen) {
    open();
    // Escape in the password box at a first login neither closes the window nor ends the program.
    QTest::keyClick(unit<QLineEdit>("口令编辑框"), Qt::Key_Escape);
    EXPECT_FALSE(window->destroyedByHandler());
    EXPECT_EQ(f.fakes().programEnd->ends, 0);
}

}  // namespace
