/*
 * Drives the user-information backup and restore through the settings panel of a running main
 * window, with fake file dialogs, message boxes and program end in place of the user. Each helper
 * queues the next file name and, for a restore, the answer to the confirming question, then opens
 * the settings menu and clicks the named button. The fixture's shown list then holds every message
 * box in order. Backups are checked byte for byte against the live data/sysdl.dat and for their
 * permissions, and restores by whether that file changed and whether the program was ended.
 */
#include "account/ProtectedIni.h"
#include "protectedfile/ProtectedFile.h"
#include "text/Gbk.h"
#include "users/UserManagement.h"
#include "users/UsersFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using orvane::testing::UsersFixture;

namespace {

// The exact question a restore asks before anything else; it is compared whole against the second
// shown message, leading spaces and CRLF breaks included.
const char* const Question =
    "    "
    "由于本程序不会对你所指定的用户信息备份文件格式进行校验，如果你指定的用户信息备份文件格式有误，将会导致现有用户信"
    "息丢失。\r\n    强烈建议你在还原用户信息之前，先备份现有用户信息。\r\n    "
    "你确定现在开始从备份文件还原用户信息吗？";

class BackupTest : public ::testing::Test {
protected:
    // The name is queued before the click, because the fake dialog hands out whatever was queued
    // when the button's handler asks for a file.
    void backup(const QString& target) {
        u.f.fakes().fileDialogs->setNextFileName(target);
        u.window->settingsPanel()->MainMenuSettingsButtonClick();
        u.click("备份用户信息按钮");
    }
    // With the default answer 5 the restore goes on to the file dialog; AnsweringNoOpensNoDialog
    // passes 6 and expects no dialog at all.
    void restore(const QString& source, int answer = 5) {
        u.f.fakes().messageBoxes->setNextAnswer(answer);
        u.f.fakes().fileDialogs->setNextFileName(source);
        u.window->settingsPanel()->MainMenuSettingsButtonClick();
        u.click("还原用户信息按钮");
    }
    // Read fresh on every call, so a test can compare the live account file before and after an
    // action.
    QByteArray live() { return u.f.folder().read(QStringLiteral("data/sysdl.dat")); }
    QString file(const char* name) { return u.f.folder().file(QString::fromUtf8(name)); }
    UsersFixture u;
};

TEST_F(BackupTest, ReplacesAnExistingTargetWithAnOwnerOnlyCopy) {
    const QString target = u.f.folder().write(QStringLiteral("old.usb"), "previous backup");
    backup(target);
    // One backup opens exactly one save dialog.
    ASSERT_EQ(u.f.fakes().fileDialogs->calls.size(), 1);
    const auto& call = u.f.fakes().fileDialogs->calls[0];
    EXPECT_TRUE(call.save);
    EXPECT_EQ(call.title, QStringLiteral("请选择要备份到的文件名："));
    EXPECT_EQ(call.filter, QStringLiteral("用户信息备份文件(*.usb);;所有文件(*.*)"));
    ASSERT_EQ(u.shown().size(), 1);
    EXPECT_EQ(u.shown()[0].text, QStringLiteral("用户信息备份完成！你可以在以后使用其还原用户信息。"));
    EXPECT_EQ(u.shown()[0].style, 64);
    EXPECT_EQ(u.shown()[0].title, QStringLiteral("备份完成"));
    // The older backup's contents are gone: the target now equals the live file byte for byte.
    EXPECT_EQ(u.f.folder().read(QStringLiteral("old.usb")), live());
    // No group or other read and no group write may remain, whatever mode the replaced file had
    // before.
    EXPECT_EQ(QFileInfo(target).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup), 0);
}

TEST_F(BackupTest, ANameWithoutExtensionGetsUsb) {
    // A chosen name without extension is written as plain.usb, and nothing is made under the bare
    // name.
    backup(file("plain"));
    EXPECT_EQ(u.f.folder().read(QStringLiteral("plain.usb")), live());
    EXPECT_FALSE(QFile::exists(file("plain")));
}

// Backing up onto the live account file itself and onto a file the owner may only read both end in
// the failure message, and neither file changes.
TEST_F(BackupTest, TheLiveFileAndAReadOnlyFileAreRefusedAndKept) {
    const QByteArray before = live();
    backup(u.accountFile());
    const QString readOnly = u.f.folder().write(QStringLiteral("ro.usb"), "keep me");
    QFile::setPermissions(readOnly, QFile::ReadOwner);
    backup(readOnly);
    ASSERT_EQ(u.shown().size(), 2);
    for (const auto& shown : u.shown()) {
        EXPECT_EQ(shown.text, QStringLiteral("用户信息备份失败！请检查你设置的备份文件是否可写。"));
        EXPECT_EQ(shown.style, 64);
        EXPECT_EQ(shown.title, QStringLiteral("错误"));
    }
    EXPECT_EQ(live(), before);
    EXPECT_EQ(u.f.folder().read(QStringLiteral("ro.usb")), QByteArray("keep me"));
}

// An account added after the backup makes the live file differ from the backup, so the restore's
// effect can be seen.
TEST_F(BackupTest, AValidRestoreReplacesTheAccountsAndEndsTheProgram) {
    const QString saved = file("saved.usb");
    backup(saved);
    orvane::core::AccountFile(u.f.state())
        .StoreNewUser(QStringLiteral("后来"), orvane::text::md5Hex("x"), QStringLiteral("用户"));
    ASSERT_NE(live(), u.f.folder().read(QStringLiteral("saved.usb")));
    restore(saved);
    // Three messages in order: the backup's completion, the restore question, and the restore's
    // completion.
    ASSERT_EQ(u.shown().size(), 3);
    EXPECT_EQ(u.shown()[1].text, QString::fromUtf8(Question));
    EXPECT_EQ(u.shown()[1].style, 324);
    EXPECT_TRUE(u.shown()[1].title.isEmpty());
    const auto& call = u.f.fakes().fileDialogs->calls.last();
    EXPECT_FALSE(call.save);
    EXPECT_EQ(call.title, QStringLiteral("请选择备份的用户信息文件名："));
    EXPECT_EQ(u.shown()[2].text, QStringLiteral("用户信息还原完成！请重新运行本程序。"));
    EXPECT_EQ(u.shown()[2].title, QStringLiteral("备份完成"));
    EXPECT_EQ(live(), u.f.folder().read(QStringLiteral("saved.usb")));
    // A valid restore ends the program once, with exit code 0.
    EXPECT_EQ(u.f.fakes().programEnd->ends, 1);
    EXPECT_EQ(u.f.fakes().programEnd->lastExitCode, 0);
}

// The open dialog offers existing files: a chosen backup file without an extension is restored as
// it is, not looked for under a name with ".usb" added.
TEST_F(BackupTest, RestoresAChosenFileWithoutExtension) {
    // The backup here is a plain copy of the live file under a name with no extension.
    ASSERT_TRUE(QFile::copy(u.accountFile(), file("saved")));
    const QByteArray before = live();
    orvane::core::AccountFile(u.f.state())
        .StoreNewUser(QStringLiteral("后来"), orvane::text::md5Hex("x"), QStringLiteral("用户"));
    ASSERT_NE(live(), before);
    restore(file("saved"));
    EXPECT_EQ(u.shown().last().text, QStringLiteral("用户信息还原完成！请重新运行本程序。"));
    EXPECT_EQ(live(), before);
}

TEST_F(BackupTest, AnsweringNoOpensNoDialog) {
    // With answer 6 the restore stops at the question: only that one message is shown, no file
    // dialog opens and the program keeps running.
    restore(file("any.usb"), 6);
    EXPECT_TRUE(u.f.fakes().fileDialogs->calls.isEmpty());
    EXPECT_EQ(u.shown().size(), 1);
    EXPECT_EQ(u.f.fakes().programEnd->ends, 0);
}

TEST_F(BackupTest, DamagedForeignEmptyOrUnprivilegedFilesAreRefusedAndTheLiveFileStays) {
    // The deployment's own password, so restricted.usb opens but holds only a category set to 假.
    const QString password = u.f.state().deployment().accountFilePassword;
    // Holds users, but none whose category has the right.
    QString restricted = file("restricted.usb");
    orvane::core::WriteProtectedIniValue(restricted, password, QStringLiteral("分类信息"), QStringLiteral("用户"),
                                         QStringLiteral("假"));
    orvane::core::WriteProtectedIniValue(restricted, password, QStringLiteral("某人"), QStringLiteral("所属分类"),
                                         QStringLiteral("用户"));
    // The same kind of content written under another password, so it cannot be opened with the
    // deployment's.
    QString foreign = file("foreign.usb");
    orvane::core::WriteProtectedIniValue(foreign, QStringLiteral("another password"), QStringLiteral("分类信息"),
                                         QStringLiteral("管理员"), QStringLiteral("真"));
    QByteArray damaged = live();
    // One byte in the middle of a copy of the live file has bits flipped, so the copy no longer
    // reads back as an account file.
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x55);
    u.f.folder().write(QStringLiteral("damaged.usb"), damaged);
    u.f.folder().write(QStringLiteral("empty.usb"), QByteArray());
    // Plain unprotected text shaped like an account file.
    u.f.folder().write(QStringLiteral("text.usb"), "[分类信息]\r\n管理员=真\r\n");

    const QByteArray before = live();
    // missing.usb is never written, so it stands for a chosen file that does not exist.
    for (const char* name : {"restricted.usb", "foreign.usb", "damaged.usb", "empty.usb", "text.usb", "missing.usb"}) {
        SCOPED_TRACE(name);
        // Clearing each round keeps index 1 as this round's outcome, after the question at index
        // 0.
        u.f.fakes().messageBoxes->shown.clear();
        restore(file(name));
        ASSERT_EQ(u.shown().size(), 2);
        EXPECT_EQ(u.shown()[1].text, QStringLiteral("用户信息还原失败！请检查你的系统并稍后再试。"));
        EXPECT_EQ(u.shown()[1].style, 64);
        EXPECT_EQ(u.shown()[1].title, QStringLiteral("备份完成"));
        EXPECT_EQ(live(), before);
    }
    EXPECT_EQ(u.f.fakes().programEnd->ends, 0);
    // No file with .restore in its name may be left in the data folder after any refused restore.
    EXPECT_EQ(
        QDir(u.f.folder().file(QStringLiteral("data"))).entryList(QDir::Files | QDir::Hidden).filter(".restore").size(),
        0);
}

}  // namespace
