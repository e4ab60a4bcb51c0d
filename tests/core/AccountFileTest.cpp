/*
 * Tests AccountFile and the permission helpers against a real protected file in a temporary
 * folder. The fixture writes a config naming the file password and builds a ProgramState on that
 * folder with fake services. It then points AccountFilePath at data/sysdl.dat. store() encrypts
 * GBK lines into that file and stored() decrypts them back into lines, so each test checks the
 * exact text a method leaves. Message boxes go to the fakes, where the refusal tests read them.
 */
#include "account/AccountFile.h"

#include "account/ProtectedIni.h"
#include "program/ProgramState.h"
#include "protectedfile/ProtectedFile.h"
#include "support/TempFolder.h"
#include "testing/FakeServices.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <memory>
#include <ostream>

namespace orvane::core {
namespace {

using testing::TempFolder;

// The same password goes into the config and into every store() and stored() call. A file written
// with any other password cannot be opened.
const QString kPassword = QStringLiteral("测试-account-password");

// Every line, the last included, gets "\r\n", so a stored file always ends with a line break.
QByteArray plainOf(const QStringList& lines) {
    QString text;
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    return text::toGbk(text);
}

class AccountFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write("orvane.conf",
                     plainOf({QStringLiteral("[Account]"), QStringLiteral("FilePassword=") + kPassword}));
        paths::Folders folders{folder.path(), folder.path(), folder.path()};
        state = std::make_unique<ProgramState>(folders, fakes.make());
        // Stops the test early if ProgramState did not take the password from the config, since
        // every later read would fail for that reason alone.
        ASSERT_EQ(state->deployment().accountFilePassword, kPassword);
        state->globals().AccountFilePath = path;
        // store() and the link test write into data, so the folder is made here.
        folder.makeFolder("data");
    }

    void store(const QStringList& lines) { ASSERT_TRUE(protectedfile::write(path, kPassword, plainOf(lines))); }

    // Because every line ends with "\r\n", split leaves one empty element at the end, which
    // removeLast drops. An empty file splits to a single empty string and so comes back as an
    // empty list.
    QStringList stored() {
        const protectedfile::ReadOutcome outcome = protectedfile::read(path, kPassword);
        EXPECT_EQ(outcome.result, protectedfile::OpenResult::Opened);
        QStringList lines = text::fromGbk(outcome.plain).split(QStringLiteral("\r\n"));
        lines.removeLast();
        return lines;
    }

    TempFolder folder;
    // Initialised from folder, which is declared above it and therefore built first.
    QString path = folder.file("data/sysdl.dat");
    testing::FakeServices fakes;
    std::unique_ptr<ProgramState> state;
};

// Splits on "\n" only, so the lines carry no terminator; plainOf adds "\r\n" when they are stored.
QStringList linesOf(const char* text) { return QString::fromUtf8(text).split(QLatin1Char('\n')); }

// One section per user; the category section opens the file and appears once more at the end.
const QStringList kAccounts = linesOf(
    "[分类信息]\n"
    "管理员=真\n"
    "普通用户=假\n"
    "Admin=真\n"
    "宽松=真 \n"
    "英文=true\n"
    "[admin]\n"
    "口令=aaa\n"
    "所属分类=管理员\n"
    "保存口令=真\n"
    "[guest]\n"
    "口令=bbb\n"
    "所属分类=普通用户\n"
    "[nobody]\n"
    "口令=ccc\n"
    "[lower]\n"
    "所属分类=admin\n"
    "[spaced]\n"
    "所属分类=宽松\n"
    "[english]\n"
    "所属分类=英文\n"
    "[分类信息]\n"
    "x=真");

// Only the first category section is skipped, so the trailing [分类信息] counts as a user: six user
// sections plus it give seven.
TEST_F(AccountFileTest, UserNamesAreTheSectionsAfterTheFirstCategorySection) {
    store(kAccounts);
    AccountFile accounts(*state);
    EXPECT_EQ(accounts.LoadUserNames(), 7);
    EXPECT_EQ(state->globals().UserNames,
              (QStringList{QStringLiteral("admin"), QStringLiteral("guest"), QStringLiteral("nobody"),
                           QStringLiteral("lower"), QStringLiteral("spaced"), QStringLiteral("english"),
                           QStringLiteral("分类信息")}));
}

// Written with a different password, so the file cannot be opened. LoadUserNames then returns 0
// and clears the old list, while LoadCategoryNames leaves the old categories in place.
TEST_F(AccountFileTest, UnreadableFileLeavesNoUsersAndKeepsTheCategories) {
    ASSERT_TRUE(protectedfile::write(path, QStringLiteral("other"), plainOf(kAccounts)));
    state->globals().UserNames = QStringList{QStringLiteral("old")};
    state->globals().CategoryNames = QStringList{QStringLiteral("kept")};
    AccountFile accounts(*state);
    EXPECT_EQ(accounts.LoadUserNames(), 0);
    EXPECT_TRUE(state->globals().UserNames.isEmpty());
    accounts.LoadCategoryNames();
    EXPECT_EQ(state->globals().CategoryNames, QStringList{QStringLiteral("kept")});
}

// Keys come from the first category section in file order. The "x" of the second section is not
// among them.
TEST_F(AccountFileTest, CategoryNamesAreTheKeysOfTheCategorySection) {
    store(kAccounts);
    AccountFile(*state).LoadCategoryNames();
    EXPECT_EQ(state->globals().CategoryNames,
              (QStringList{QStringLiteral("管理员"), QStringLiteral("普通用户"), QStringLiteral("Admin"),
                           QStringLiteral("宽松"), QStringLiteral("英文")}));
}

// ADMIN finds the [admin] section, so user names match without Latin case. lower has no 口令 key and
// reads as an empty string. guest has no 保存口令 key and counts as not saved.
TEST_F(AccountFileTest, ReadsDigestAndRememberFlag) {
    store(kAccounts);
    AccountFile accounts(*state);
    EXPECT_EQ(accounts.ReadStoredPasswordDigest(QStringLiteral("ADMIN")), QStringLiteral("aaa"));
    EXPECT_EQ(accounts.ReadStoredPasswordDigest(QStringLiteral("lower")), QString());
    EXPECT_TRUE(accounts.IsPasswordSaved(QStringLiteral("admin")));
    EXPECT_FALSE(accounts.IsPasswordSaved(QStringLiteral("guest")));
}

// The five lists run in parallel: user names, digests, user categories, category names and their
// flags. The file gets the category section first, then one section per user in list order.
TEST_F(AccountFileTest, WritesDefaultAccountsInOrder) {
    AccountFile accounts(*state);
    accounts.WriteDefaultAccounts(
        {QStringLiteral("管理员"), QStringLiteral("用户")}, {QStringLiteral("d1"), QStringLiteral("d2")},
        {QStringLiteral("管理员"), QStringLiteral("普通用户")}, {QStringLiteral("管理员"), QStringLiteral("普通用户")},
        {QStringLiteral("真"), QStringLiteral("假")});
    EXPECT_EQ(stored(),
              (QStringList{QStringLiteral("[分类信息]"), QStringLiteral("管理员=真"), QStringLiteral("普通用户=假"),
                           QStringLiteral("[管理员]"), QStringLiteral("口令=d1"), QStringLiteral("所属分类=管理员"),
                           QStringLiteral("[用户]"), QStringLiteral("口令=d2"), QStringLiteral("所属分类=普通用户")}));
}

// StoreNewUser creates the file when it is missing. The new digest replaces 口令 in place and 保存口令
// is appended after the existing keys. Clearing the flag rewrites the same last line as 假.
TEST_F(AccountFileTest, UserChangesReachTheFile) {
    AccountFile accounts(*state);
    accounts.StoreNewUser(QStringLiteral("新人"), QStringLiteral("d1"), QStringLiteral("普通用户"));
    accounts.WriteRememberPasswordFlag(QStringLiteral("新人"), true);
    accounts.SetCurrentUserPasswordDigest(QStringLiteral("新人"), QStringLiteral("d2"));
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("[新人]"), QStringLiteral("口令=d2"),
                                     QStringLiteral("所属分类=普通用户"), QStringLiteral("保存口令=真")}));
    accounts.WriteRememberPasswordFlag(QStringLiteral("新人"), false);
    EXPECT_FALSE(accounts.IsPasswordSaved(QStringLiteral("新人")));
    EXPECT_EQ(stored().last(), QStringLiteral("保存口令=假"));

    // Deleting the only section leaves a file with no lines.
    accounts.DeleteUserSection(QStringLiteral("新人"));
    EXPECT_TRUE(stored().isEmpty());
}

// A user's own values reach only a section the file holds at the time of the write: a user that
// another running copy deleted never comes back through them, and nothing is written.
TEST_F(AccountFileTest, AUsersValuesAreWrittenOnlyIntoHisSectionAsTheFileHoldsItThen) {
    // Built before store() runs, so the results show that each write reads the file as it is at
    // that moment.
    AccountFile accounts(*state);
    store(
        {QStringLiteral("[分类信息]"), QStringLiteral("用户=假"), QStringLiteral("[用户]"), QStringLiteral("口令=d1")});
    const QStringList before = stored();
    using Change = AccountFile::UserChange;
    EXPECT_EQ(accounts.WriteRememberPasswordFlag(QStringLiteral("走了"), true), Change::UserMissing);
    EXPECT_EQ(accounts.SetCurrentUserPasswordDigest(QStringLiteral("走了"), QStringLiteral("d2")), Change::UserMissing);
    // The third argument is the digest the caller expects to find. d0 does not match the stored
    // d1, so nothing is written and ValueChanged comes back.
    EXPECT_EQ(accounts.SetCurrentUserPasswordDigest(QStringLiteral("用户"), QStringLiteral("d2"), QStringLiteral("d0")),
              Change::ValueChanged);
    EXPECT_EQ(stored(), before);

    EXPECT_EQ(accounts.SetCurrentUserPasswordDigest(QStringLiteral("用户"), QStringLiteral("d2"), QStringLiteral("d1")),
              Change::Done);
    EXPECT_EQ(accounts.WriteRememberPasswordFlag(QStringLiteral("用户"), true), Change::Done);
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("[分类信息]"), QStringLiteral("用户=假"), QStringLiteral("[用户]"),
                                     QStringLiteral("口令=d2"), QStringLiteral("保存口令=真")}));
}

// A link whose target is missing is an account file that cannot be read, never a missing one.
TEST_F(AccountFileTest, ALinkThatLeadsNowhereIsNeitherReadAsEmptyNorWrittenOver) {
    // The link points into a folder that does not exist.
    const QString target = folder.file("unmounted/sysdl.dat");
    ASSERT_TRUE(QFile::link(target, path));
    AccountFile accounts(*state);
    EXPECT_TRUE(accounts.cannotBeRead(QStringLiteral("管理员")));
    EXPECT_FALSE(accounts.WriteDefaultAccounts({QStringLiteral("管理员")}, {QStringLiteral("d1")},
                                               {QStringLiteral("管理员")}, {QStringLiteral("管理员")},
                                               {QStringLiteral("真")}));
    EXPECT_FALSE(accounts.StoreNewUser(QStringLiteral("新人"), QStringLiteral("d1"), QStringLiteral("用户")));
    // Neither refused write replaced the link or created its target.
    EXPECT_EQ(QFileInfo(path).symLinkTarget(), target);
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(AccountFileTest, BareAccountFileNameIsNormalisedInTheGlobals) {
    // A path without folders is resolved against this folder. After the write the globals hold the
    // full path, and the file begins with the protected-file marker.
    setBareNameFolder(folder.path());
    state->globals().AccountFilePath = QStringLiteral("sysdl.dat");
    AccountFile(*state).StoreNewUser(QStringLiteral("u"), QStringLiteral("d"), QStringLiteral("c"));
    EXPECT_EQ(state->globals().AccountFilePath, folder.path() + QStringLiteral("/sysdl.dat"));
    EXPECT_EQ(folder.read("sysdl.dat").left(6), QByteArray("ORVPF2"));
}

struct PermissionCase {
    const char* name;
    QString user;
    bool allowed;
    QString category;
};

// Gives gtest the case name to print instead of a byte dump of the struct.
void PrintTo(const PermissionCase& c, std::ostream* os) { *os << c.name; }

class PermissionTest : public AccountFileTest, public ::testing::WithParamInterface<PermissionCase> {};

// category starts as "stale" to show that HasPermission always overwrites it, with an empty string
// for a user without a category or an unknown user.
TEST_P(PermissionTest, FollowsTheCategoryFlag) {
    store(kAccounts);
    const PermissionCase& c = GetParam();
    QString category = QStringLiteral("stale");
    EXPECT_EQ(HasPermission(*state, c.user, category), c.allowed);
    EXPECT_EQ(category, c.category);
}

// lower's category "admin" finds the key "Admin". The trailing blank of "真 " is trimmed. "true" is
// not 真 and so denies. The lambda turns each case's name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, PermissionTest,
    ::testing::Values(
        PermissionCase{"FlaggedTrue", QStringLiteral("admin"), true, QStringLiteral("管理员")},
        PermissionCase{"FlaggedFalse", QStringLiteral("guest"), false, QStringLiteral("普通用户")},
        PermissionCase{"NoCategory", QStringLiteral("nobody"), false, QString()},
        PermissionCase{"UnknownUser", QStringLiteral("stranger"), false, QString()},
        PermissionCase{"CategoryMatchedWithoutLatinCase", QStringLiteral("lower"), true, QStringLiteral("admin")},
        PermissionCase{"FlagWithATrailingBlankIsTrimmed", QStringLiteral("spaced"), true, QStringLiteral("宽松")},
        PermissionCase{"EnglishTrue", QStringLiteral("english"), false, QStringLiteral("英文")}),
    [](const ::testing::TestParamInfo<PermissionCase>& info) { return std::string(info.param.name); });

// nobody has no category, so the text shows empty quotes. The message uses the information icon,
// has no title and takes no parent window.
TEST_F(AccountFileTest, RefusalShowsTheMessageAsInformationWithoutTitle) {
    store(kAccounts);
    state->globals().CurrentUser = QStringLiteral("nobody");
    EXPECT_FALSE(checkPermissionOrRefuse(*state, nullptr));
    ASSERT_EQ(fakes.messageBoxes->shown.size(), 1);
    const testing::ShownMessage& shown = fakes.messageBoxes->shown.first();
    EXPECT_EQ(shown.text, QStringLiteral("    你所属的分类(级别)是“”，无执行此操作的权限，请用默认管理\r\n"
                                         "员或其他有此权限的用户身份重新登录！"));
    EXPECT_EQ(shown.style, orvane::services::MessageIcon::Information);
    EXPECT_TRUE(shown.title.isEmpty());
}

TEST_F(AccountFileTest, PermittedUserSeesNoMessage) {
    store(kAccounts);
    state->globals().CurrentUser = QStringLiteral("admin");
    EXPECT_TRUE(checkPermissionOrRefuse(*state, nullptr));
    EXPECT_TRUE(fakes.messageBoxes->shown.isEmpty());
}

// The "\r\n" sits inside a word, so callers must pass the text through unchanged.
TEST(PermissionRefusalTextTest, NamesTheCategory) {
    EXPECT_EQ(permissionRefusalText(QStringLiteral("普通用户")),
              QStringLiteral("    你所属的分类(级别)是“普通用户”，无执行此操作的权限，请用默认管理\r\n"
                             "员或其他有此权限的用户身份重新登录！"));
}

}  // namespace
}  // namespace orvane::core
