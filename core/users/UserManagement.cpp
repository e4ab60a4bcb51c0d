/*
 * Entry points for the user buttons on the settings page and for the main menu's password button.
 * Adding and deleting users first pass checkPermissionOrRefuse, while changing one's own password
 * needs no right. Backup copies the live account file byte for byte into the chosen file through
 * QSaveFile, with owner-only permissions. Restore reads the chosen file into a temporary file
 * beside the live one and accepts it only if it opens with the configured password and keeps a
 * user with the right. It then renames that file over the live file and ends the program.
 */
#include "users/UserManagement.h"

#include "account/AccountFile.h"
#include "account/ProtectedIni.h"
#include "app/ProgramState.h"
#include "protectedfile/ProtectedFile.h"
#include "services/MessageBoxes.h"
#include "users/UserWindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cstdio>

namespace orvane::core {

namespace {

using services::MessageStyle::Information;

const QString BackupFilter = QStringLiteral("用户信息备份文件(*.usb);;所有文件(*.*)");
const QString BackupFailed = QStringLiteral("用户信息备份失败！请检查你设置的备份文件是否可写。");
const QString RestoreFailed = QStringLiteral("用户信息还原失败！请检查你的系统并稍后再试。");
const QString RestoreTitle = QStringLiteral("备份完成");

// A thin wrapper that returns the button the user pressed, which the restore question needs.
int message(ProgramState& state, QWidget* window, const QString& text, int style, const QString& title) {
    return state.services().messageBoxes->show(window, text, style, title);
}

// A name typed without an extension gets the backup files' own.
QString withBackupExtension(const QString& chosen) {
    // An empty name stays empty, so callers can still treat it as a cancelled dialog.
    if (chosen.isEmpty() || !QFileInfo(chosen).suffix().isEmpty()) return chosen;
    return chosen + QStringLiteral(".usb");
}

// For a missing file canonicalFilePath is empty, so two missing paths would compare equal;
// absolute paths are compared instead. Only when both exist are links resolved.
bool sameFile(const QString& a, const QString& b) {
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (!first.exists() || !second.exists()) return first.absoluteFilePath() == second.absoluteFilePath();
    return first.canonicalFilePath() == second.canonicalFilePath();
}

// An account file a restore may put in place: it opens with the configured password and holds at
// least one user whose category has the right, so that someone can manage users afterwards.
bool isUsableAccountFile(ProgramState& state, QString file) {
    const QString& password = state.deployment().accountFilePassword;
    const protectedfile::ReadOutcome outcome = protectedfile::read(file, password);
    // Both a file that fails to open and one that opens to no content at all are refused before
    // its sections are read.
    if (outcome.result != protectedfile::OpenResult::Opened || outcome.plain.isEmpty()) return false;
    QStringList sections;
    if (!ReadProtectedIniSections(file, password, sections)) return false;
    // The section named 分类信息 holds the categories, not a user. A user counts when its 所属分类 value
    // names a key in that section whose value is 真.
    for (const QString& user : sections) {
        if (user == QStringLiteral("分类信息")) continue;
        const QString category = ReadProtectedIniValue(file, password, user, QStringLiteral("所属分类"));
        if (!category.isEmpty() &&
            ReadProtectedIniValue(file, password, QStringLiteral("分类信息"), category) == QStringLiteral("真"))
            return true;
    }
    return false;
}

}  // namespace

void SettingsAddUserButtonClick(ProgramState& state, QWidget* window) {
    if (!checkPermissionOrRefuse(state, window)) return;
    (new AddUserWindow(state, window))->open();
}

void SettingsDeleteUserButtonClick(ProgramState& state, QWidget* window) {
    if (!checkPermissionOrRefuse(state, window)) return;
    auto* deleteWindow = new DeleteUserWindow(state, window);
    if (deleteWindow->DeleteUserWindowCreated()) deleteWindow->open();
}

// Any logged-in user may change their own password, so there is no permission check here.
void SettingsChangePasswordButtonClick(ProgramState& state, QWidget* window) {
    (new ChangePasswordWindow(state, window))->open();
}

void MainMenuChangePasswordButtonClick(ProgramState& state, QWidget* window) {
    SettingsChangePasswordButtonClick(state, window);
}

void SettingsBackupUserInfoButtonClick(ProgramState& state, QWidget* window) {
    const QString target = withBackupExtension(state.services().fileDialogs->saveFileName(
        window, QStringLiteral("请选择要备份到的文件名："), QString(), BackupFilter));
    if (target.isEmpty()) return;
    const QString live = state.globals().AccountFilePath;
    // A target that exists but is a folder or other non-regular file is refused before anything is
    // opened.
    const QFileInfo existing(target);
    // A file marked read-only stays so, even for a user the system would let write it.
    const bool blocked = existing.exists() && (!existing.isFile() || !existing.isWritable() ||
                                               !existing.permissions().testFlag(QFile::WriteOwner));
    // The live account file itself is never chosen as its own backup, whatever path leads to it.
    if (blocked || sameFile(target, live)) {
        message(state, window, BackupFailed, Information, QStringLiteral("错误"));
        return;
    }

    QFile source(live);
    QSaveFile copy(target);
    // The copy is not opened if the source cannot be read.
    bool copied = source.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly);
    if (copied) {
        // The copy holds the accounts' digests: for the owner's eyes only.
        copy.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // write returns -1 on failure, and source.error() catches a failed readAll. commit runs
        // only after both succeed; without it QSaveFile discards its temporary file and any
        // existing target stays as it was.
        copied = copy.write(source.readAll()) >= 0 && source.error() == QFileDevice::NoError && copy.commit();
    }
    if (copied) {
        message(state, window, QStringLiteral("用户信息备份完成！你可以在以后使用其还原用户信息。"), Information,
                QStringLiteral("备份完成"));
    } else {
        message(state, window, BackupFailed, Information, QStringLiteral("备份失败"));
    }
}

void SettingsRestoreUserInfoButtonClick(ProgramState& state, QWidget* window) {
    const QString question = QStringLiteral(
        "    "
        "由于本程序不会对你所指定的用户信息备份文件格式进行校验，如果你指定的用户信息备份文件格式有误，将会导致现有用户"
        "信息丢失。\r\n    强烈建议你在还原用户信息之前，先备份现有用户信息。\r\n    "
        "你确定现在开始从备份文件还原用户信息吗？");
    if (message(state, window, question,
                Information + services::MessageStyle::YesNo + services::MessageStyle::SecondDefault,
                QString()) != services::MessageAnswer::Yes)
        return;
    QString chosen = state.services().fileDialogs->openFileName(window, QStringLiteral("请选择备份的用户信息文件名："),
                                                                QString(), BackupFilter);
    if (chosen.isEmpty()) return;
    // An existing file is taken as chosen; only a typed name that names none gets the extension.
    if (!QFileInfo::exists(chosen)) chosen = withBackupExtension(chosen);

    // The chosen bytes are checked as they will stand, in a file beside the live one, which then
    // takes the live file's place in one step.
    const QString live = state.globals().AccountFilePath;
    bool restored = false;
    QFile source(chosen);
    // The temporary file sits in the live file's own folder, so the later rename stays within one
    // file system; QTemporaryFile replaces the X's with a unique suffix.
    QTemporaryFile staged(QFileInfo(live).absolutePath() + QStringLiteral("/.restore-XXXXXX"));
    if (source.open(QIODevice::ReadOnly) && staged.open()) {
        const QByteArray bytes = source.readAll();
        staged.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The whole byte count must be written and flushed before the check, because the check
        // reads the file again by its path.
        if (source.error() == QFileDevice::NoError && staged.write(bytes) == bytes.size() && staged.flush() &&
            isUsableAccountFile(state, staged.fileName())) {
            // Closed before the rename so the file is complete and not held open when it replaces
            // the live one.
            staged.close();
            // Succeeds only when rename reports 0; if it fails the live file is untouched and the
            // staged copy is removed with the temporary object.
            restored =
                std::rename(QFile::encodeName(staged.fileName()).constData(), QFile::encodeName(live).constData()) == 0;
            // After the rename the staged name no longer belongs to this file, so the destructor
            // is kept from removing it.
            if (restored) staged.setAutoRemove(false);
        }
    }
    if (!restored) {
        message(state, window, RestoreFailed, Information, RestoreTitle);
        return;
    }
    message(state, window, QStringLiteral("用户信息还原完成！请重新运行本程序。"), Information, RestoreTitle);
    // Ends the program so that the next start reads the restored accounts.
    state.endProgram();
}

}  // namespace orvane::core
