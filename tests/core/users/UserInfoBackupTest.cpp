/*
 * Calls backupUserInfo and restoreUserInfo directly on the program state, with no window, through
 * fake file dialogs and message boxes. Each helper queues the dialog's file name (and, for a
 * restore, a Yes to the question) before the call. Outcomes are read from the last shown message,
 * the live data/sysdl.dat against the bytes kept in SetUp, the fake program-end counter and any
 * .tmp files left beside a target. Cases cover an owner-only byte copy, refused and unwritable
 * targets, the right both actions need, and restores refused for damage, password, missing
 * privilege, size or an account file that may not change.
 */
#include "account/AccountFile.h"
#include "files/WholeFile.h"
#include "protectedfile/ProtectedFile.h"
#include "support/FileWritesFail.h"
#include "support/ProgramFixture.h"
#include "support/ReadOnlyFolder.h"
#include "text/Gbk.h"
#include "users/UserInfoBackup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace orvane::core;
using orvane::testing::ProgramFixture;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// Each failure kind has its own text, and the tests compare messages against these whole.
const QString BackupFailed = u("用户信息备份失败！请检查你设置的备份文件是否可写。");
const QString NotABackup = u("用户信息还原失败！所选文件不是用户信息备份文件。");
const QString TooLarge = u("用户信息还原失败！所选文件太大，不会是用户信息备份文件。");
const QString DoesNotOpen = u("用户信息还原失败！备份文件已损坏，或是用另一个用户信息文件口令写成的。");
const QString NoPrivilegedUser = u("用户信息还原失败！备份文件中没有拥有管理权限的用户，还原后将无人能管理本程序。");

class BackupTest : public ::testing::Test {
protected:
    // The live file's bytes are kept here as the baseline every refused action is compared
    // against.
    void SetUp() override {
        f.writeDefaultAccounts();
        f.setCurrentUser(u("管理员"));
        live = f.folder().read(u("data/sysdl.dat"));
        ASSERT_FALSE(live.isEmpty());
        backups = f.folder().makeFolder(u("backups"));
    }
    QString backupPath(const char* name) { return backups + u("/") + u(name); }
    // Empty when the file does not open, so a missing target compares equal to an empty array.
    QByteArray bytesOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The chosen name is queued first, since backupUserInfo takes it from the fake dialog during
    // the call.
    void backUpTo(const QString& chosen) {
        f.fakes().fileDialogs->setNextFileName(chosen);
        backupUserInfo(f.state(), nullptr);
    }
    // Answering Yes before queuing the file means every restore here passes the question and
    // reaches the file checks.
    void restoreFrom(const QString& chosen) {
        f.fakes().messageBoxes->setNextAnswer(orvane::services::MessageAnswer::Yes);
        f.fakes().fileDialogs->setNextFileName(chosen);
        restoreUserInfo(f.state(), nullptr);
    }
    orvane::testing::ShownMessage last() { return f.fakes().messageBoxes->shown.last(); }
    QByteArray liveNow() { return f.folder().read(u("data/sysdl.dat")); }
    // Temporary files left beside the target.
    QStringList strays(const QString& folder, const QString& target) {
        // The pattern matches the target's name followed by .tmp and anything after it, hidden
        // files included.
        return QDir(folder).entryList({target + u(".tmp*")}, QDir::Files | QDir::Hidden);
    }

    ProgramFixture f;
    QByteArray live;
    QString backups;
};

TEST_F(BackupTest, BackupCopiesTheFileByteForByteOwnerOnlyAndAddsTheExtension) {
    // The name is chosen without extension; the file appears as accounts.usb.
    backUpTo(backupPath("accounts"));
    const QString target = backupPath("accounts.usb");
    EXPECT_EQ(bytesOf(target), live);
    // Only owner read and write may be set once masked; for example a mode of 0644 masks to owner
    // read and write plus group and other read, and fails.
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(target) & (others | QFile::ReadOwner | QFile::WriteOwner),
              QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(last().text, u("用户信息备份完成！你可以在以后使用其还原用户信息。"));
    EXPECT_EQ(last().style, orvane::services::MessageIcon::Information);
    EXPECT_EQ(last().title, u("备份完成"));
    EXPECT_TRUE(strays(backups, u("accounts.usb")).isEmpty());

    const orvane::testing::FileDialogCall& dialog = f.fakes().fileDialogs->calls.last();
    EXPECT_TRUE(dialog.save);
    EXPECT_EQ(dialog.title, u("请选择要备份到的文件名："));
    EXPECT_EQ(dialog.filter, u("用户信息备份文件(*.usb);;所有文件(*)"));
}

TEST_F(BackupTest, BackupReplacesAnExistingFileAndCancelDoesNothing) {
    const QString target = f.folder().write(u("backups/old.usb"), "an older backup");
    backUpTo(target);
    EXPECT_EQ(bytesOf(target), live);
    EXPECT_EQ(last().title, u("备份完成"));

    const qsizetype shown = f.fakes().messageBoxes->shown.size();
    // With no name queued, the call must show no new message.
    backupUserInfo(f.state(), nullptr);  // the dialog is cancelled
    EXPECT_EQ(f.fakes().messageBoxes->shown.size(), shown);
}

TEST_F(BackupTest, BackupRefusesTheLiveFileAndAReadOnlyTarget) {
    backUpTo(f.globals().AccountFilePath);
    EXPECT_EQ(last().text, BackupFailed);
    EXPECT_EQ(last().title, u("错误"));
    EXPECT_EQ(liveNow(), live);
    // The refused live file keeps its bytes, and no temporary file is left beside it.
    EXPECT_TRUE(strays(f.folder().file(u("data")), u("sysdl.dat")).isEmpty());

    // Through another spelling of the same path too.
    backUpTo(f.folder().path() + u("/data/../data/sysdl.dat"));
    EXPECT_EQ(last().title, u("错误"));
    EXPECT_EQ(liveNow(), live);

    const QString readOnly = f.folder().write(u("backups/kept.usb"), "keep me");
    // Only read bits remain, so the target cannot be opened for writing.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadUser);
    backUpTo(readOnly);
    EXPECT_EQ(last().text, BackupFailed);
    EXPECT_EQ(last().title, u("错误"));
    EXPECT_EQ(bytesOf(readOnly), QByteArray("keep me"));
}

TEST_F(BackupTest, BackupThatCannotBeWrittenFailsAndLeavesNoPartialFile) {
    const QString target = f.folder().write(u("backups/old.usb"), "an older backup");
    {
        // The block limits FileWritesFail to this one backup, so the checks after it read files
        // normally.
        orvane::testing::FileWritesFail full;
        backUpTo(target);
    }
    EXPECT_EQ(last().text, BackupFailed);
    // A write that fails is titled differently from a refused target, which gets 错误 above.
    EXPECT_EQ(last().title, u("备份失败"));
    EXPECT_EQ(bytesOf(target), QByteArray("an older backup"));
    EXPECT_TRUE(strays(backups, u("old.usb")).isEmpty());

    {
        // The backups folder is locked only for this backup, which must not create new.usb.
        orvane::testing::ReadOnlyFolder locked(backups);
        backUpTo(backupPath("new.usb"));
    }
    EXPECT_EQ(last().title, u("备份失败"));
    EXPECT_FALSE(QFileInfo::exists(backupPath("new.usb")));
}

// A restore could make anyone an administrator, and a backup carries everyone's password digest:
// a user without the right gets the refusal that adding and deleting users give, and nothing else.
TEST_F(BackupTest, BackupAndRestoreNeedTheRight) {
    // An ordinary user: both calls must stop at the permission refusal before any dialog opens.
    f.setCurrentUser(u("用户"));
    const QString backup = backupPath("accounts.usb");
    backUpTo(backup);
    // A copy of the live file is planted, so the restore would succeed if the right were not
    // checked.
    ASSERT_TRUE(f.folder().write(u("backups/planted.usb"), live).size() > 0);
    restoreFrom(backupPath("planted.usb"));
    ASSERT_EQ(f.fakes().messageBoxes->shown.size(), 2);
    for (const orvane::testing::ShownMessage& m : f.fakes().messageBoxes->shown) {
        EXPECT_EQ(m.text, permissionRefusalText(u("用户")));
        EXPECT_EQ(m.style, orvane::services::MessageIcon::Information);
    }
    EXPECT_TRUE(f.fakes().fileDialogs->calls.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(backup));
    EXPECT_EQ(liveNow(), live);
    EXPECT_EQ(f.fakes().programEnd->ends, 0);
}

TEST_F(BackupTest, RestoreThroughALinkReplacesTheFileItLeadsToAndTheLinkStays) {
    const QString path = f.globals().AccountFilePath;
    const QString elsewhere = f.folder().makeFolder(u("disk")) + u("/sysdl.dat");
    // The account file is moved to another folder and a link to it put in its place; the backup is
    // taken while the moved file holds 张三, who is then deleted.
    ASSERT_TRUE(QFile::rename(path, elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, path));
    ASSERT_TRUE(AccountFile(f.state()).StoreNewUser(u("张三"), orvane::text::md5Hex(u("x")), u("管理员")));
    const QByteArray withZhang = bytesOf(elsewhere);
    backUpTo(backupPath("accounts.usb"));
    ASSERT_TRUE(AccountFile(f.state()).DeleteUserSection(u("张三")));
    ASSERT_EQ(QFileInfo(path).symLinkTarget(), elsewhere);

    restoreFrom(backupPath("accounts.usb"));
    EXPECT_EQ(last().text, u("用户信息还原完成！请重新运行本程序。"));
    // The restore writes through the link: the link still points at the moved file, which holds 张三
    // again.
    EXPECT_EQ(QFileInfo(path).symLinkTarget(), elsewhere);
    EXPECT_EQ(bytesOf(elsewhere), withZhang);
}

TEST_F(BackupTest, RestoreAsksFirstAndNoOpensNoDialog) {
    f.fakes().messageBoxes->setNextAnswer(orvane::services::MessageAnswer::No);
    restoreUserInfo(f.state(), nullptr);
    ASSERT_EQ(f.fakes().messageBoxes->shown.size(), 1);
    // The question says what is true: the file is checked first, and the program ends afterwards.
    EXPECT_EQ(last().text, RestoreQuestionText);
    EXPECT_FALSE(last().text.contains(u("不会对你所指定的用户信息备份文件格式进行校验")));
    EXPECT_TRUE(last().text.contains(u("本程序会先检查你所指定的备份文件")));
    EXPECT_TRUE(last().text.contains(u("\r\n    建议你在还原用户信息之前，先备份现有用户信息。\r\n    ")));
    // Yes and No buttons, with the second, No, as the default.
    EXPECT_EQ(last().style, orvane::services::MessageStyle(orvane::services::MessageIcon::Information,
                                                           orvane::services::MessageButtons::YesNo,
                                                           orvane::services::MessageDefault::Second));
    EXPECT_TRUE(last().title.isEmpty());
    EXPECT_TRUE(f.fakes().fileDialogs->calls.isEmpty());
}

TEST_F(BackupTest, ValidRestoreReplacesTheFileAndEndsTheProgram) {
    backUpTo(backupPath("before.usb"));
    AccountFile(f.state()).StoreNewUser(u("张三"), orvane::text::md5Hex(u("x")), u("用户"));
    ASSERT_NE(liveNow(), live);

    // The name is given without .usb, yet the restore reads the before.usb written above and the
    // live file returns to its earlier bytes.
    restoreFrom(backupPath("before"));
    EXPECT_EQ(liveNow(), live);
    EXPECT_EQ(last().text, u("用户信息还原完成！请重新运行本程序。"));
    EXPECT_EQ(last().title, u("备份完成"));
    EXPECT_EQ(f.fakes().programEnd->ends, 1);
    EXPECT_EQ(f.fakes().programEnd->lastExitCode, 0);
    EXPECT_FALSE(f.fakes().fileDialogs->calls.last().save);
    EXPECT_EQ(f.fakes().fileDialogs->calls.last().title, u("请选择备份的用户信息文件名："));
    EXPECT_TRUE(strays(f.folder().file(u("data")), u("sysdl.dat")).isEmpty());
}

TEST_F(BackupTest, RestoreRefusesWhatIsNoUsableAccountFileAndKeepsTheLiveOne) {
    const QString password = f.state().deployment().accountFilePassword;
    QByteArray damaged = live;
    // Flipping one bit of the middle byte makes the file fail to open, the same refusal as a wrong
    // password.
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x20);
    const QString foreign = backupPath("foreign.usb");
    // Written under another password: refused as a file that does not open, not as something other
    // than a backup.
    ASSERT_TRUE(orvane::protectedfile::write(foreign, u("another password"), "[分类信息]\r\n管理员=真\r\n"));
    const QString withoutAdministrator = backupPath("restricted.usb");
    // Opens with the right password, but its only category is set to 假, so no user in it holds the
    // right.
    ASSERT_TRUE(
        orvane::protectedfile::write(withoutAdministrator, password,
                                     orvane::text::toGbk(u("[分类信息]\r\n用户=假\r\n[用户]\r\n所属分类=用户\r\n"))));
    // Each case pairs a chosen path with the exact refusal expected; a folder and a missing path
    // both count as no backup.
    const struct {
        const char* label;
        QString file;
        QString refusal;
    } cases[] = {
        {"damaged", f.folder().write(u("backups/damaged.usb"), damaged), DoesNotOpen},
        {"another password", foreign, DoesNotOpen},
        {"empty", f.folder().write(u("backups/empty.usb"), QByteArray()), NotABackup},
        {"plain text", f.folder().write(u("backups/plain.usb"), "[分类信息]\r\n管理员=真\r\n"), NotABackup},
        {"no privileged user", withoutAdministrator, NoPrivilegedUser},
        {"a folder", backups, NotABackup},
        {"missing", backupPath("missing.usb"), NotABackup},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        restoreFrom(c.file);
        EXPECT_EQ(last().text, c.refusal);
        EXPECT_EQ(last().title, u("备份完成"));
        EXPECT_EQ(liveNow(), live);
        EXPECT_EQ(f.fakes().programEnd->ends, 0);
        // No temporary file may stay beside the live file after any refusal; the names found are
        // printed on failure.
        EXPECT_TRUE(strays(f.folder().file(u("data")), u("sysdl.dat")).isEmpty())
            << strays(f.folder().file(u("data")), u("sysdl.dat")).join(u(" ")).toStdString();
    }
}

// Root may write any file: the mode still says that the account file is not to change.
TEST_F(BackupTest, RestoreOverAnAccountFileThatMayNotChangeSaysSo) {
    backUpTo(backupPath("before.usb"));
    AccountFile(f.state()).StoreNewUser(u("张三"), orvane::text::md5Hex(u("x")), u("用户"));
    const QByteArray changed = liveNow();
    // Only the owner's read bit is left, so the restore refuses with the unwritable-file message
    // and the changed bytes stay.
    ASSERT_TRUE(QFile::setPermissions(f.globals().AccountFilePath, QFileDevice::ReadOwner));
    restoreFrom(backupPath("before.usb"));
    EXPECT_EQ(last().text, u("用户信息还原失败！请检查用户信息文件是否可写。"));
    EXPECT_EQ(liveNow(), changed);
    EXPECT_EQ(f.fakes().programEnd->ends, 0);
}

TEST_F(BackupTest, BackupOfTheEarlierFileFormatRestoresAsItIs) {
    QFile fixture(QStringLiteral(ORVANE_TEST_DATA "/account/sysdl-argon2id.dat"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray earlier = fixture.readAll();
    // A stored account file in an earlier format, starting with ORVPF1, is restored byte for byte
    // as it is.
    ASSERT_TRUE(earlier.startsWith("ORVPF1"));
    restoreFrom(f.folder().write(u("backups/earlier.usb"), earlier));
    EXPECT_EQ(last().text, u("用户信息还原完成！请重新运行本程序。"));
    EXPECT_EQ(liveNow(), earlier);
    EXPECT_EQ(f.fakes().programEnd->ends, 1);
}

// A valid backup of the given stored size: the live accounts and a line the reads ignore, padded.
QString paddedBackup(ProgramFixture& f, const QString& path, qint64 size) {
    const QString password = f.state().deployment().accountFilePassword;
    const QByteArray accounts = orvane::protectedfile::read(f.globals().AccountFilePath, password).plain;
    // The padding goes after the accounts on a line of its own, ending in CRLF.
    const auto writeWithPadding = [&](qint64 padding) {
        return orvane::protectedfile::write(path, password, accounts + QByteArray(padding, 'x') + "\r\n");
    };
    // The first write, with no padding, measures the stored size; the second adds the missing
    // bytes as padding. For example, a stored size of 900 and a wanted size of 1000 gives 100
    // bytes of padding. Either write failing returns an empty string.
    if (!writeWithPadding(0)) return {};
    // The cipher adds a fixed amount to the plain text.
    if (!writeWithPadding(size - QFileInfo(path).size())) return {};
    return path;
}

TEST_F(BackupTest, RestoreRefusesAFileLargerThanAnAccountFileCanBeBeforeReadingIt) {
    constexpr qint64 Limit = orvane::files::SettingsFileLimit;
    const QString huge = backupPath("huge.usb");
    {
        QFile sparse(huge);
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
        // Resizing makes a 40 GiB sparse file without writing its data, so only a refusal based on
        // size, before any reading, finishes in time.
        ASSERT_TRUE(sparse.resize(40LL * 1024 * 1024 * 1024));
    }
    const QString atTheLimit = paddedBackup(f, backupPath("limit.usb"), Limit);
    // The program never writes an account file over the limit, so this one is the file at the limit
    // with a byte more: refused for its size before its damage could tell.
    const QString overTheLimit = backupPath("over.usb");
    // over.usb is the valid file at the limit with one byte appended, Limit + 1 bytes in all.
    ASSERT_TRUE(QFile::copy(atTheLimit, overTheLimit));
    {
        QFile over(overTheLimit);
        ASSERT_TRUE(over.open(QIODevice::Append));
        ASSERT_EQ(over.write("x", 1), 1);
    }
    ASSERT_EQ(QFileInfo(atTheLimit).size(), Limit);
    ASSERT_EQ(QFileInfo(overTheLimit).size(), Limit + 1);

    // Both oversize files get the size refusal rather than a damage refusal, and change nothing.
    for (const QString& file : {huge, overTheLimit}) {
        SCOPED_TRACE(file.toStdString());
        restoreFrom(file);
        EXPECT_EQ(last().text, TooLarge);
        EXPECT_EQ(last().title, u("备份完成"));
        EXPECT_EQ(liveNow(), live);
        EXPECT_EQ(f.fakes().programEnd->ends, 0);
        EXPECT_TRUE(strays(f.folder().file(u("data")), u("sysdl.dat")).isEmpty());
    }

    // A file of exactly Limit bytes is still accepted, so the limit is inclusive.
    restoreFrom(atTheLimit);
    EXPECT_EQ(last().text, u("用户信息还原完成！请重新运行本程序。"));
    EXPECT_EQ(liveNow(), bytesOf(atTheLimit));
    EXPECT_EQ(f.fakes().programEnd->ends, 1);
}

}  // namespace
