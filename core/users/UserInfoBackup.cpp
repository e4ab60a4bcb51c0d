#include "users/UserInfoBackup.h"

#include "account/AccountFile.h"
#include "files/FileReplacement.h"
#include "files/WholeFile.h"
#include "program/ProgramState.h"
#include "services/MessageBoxes.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

namespace orvane::core {

namespace {

using services::MessageIcon;

const QString BackupFailedText = QStringLiteral("用户信息备份失败！请检查你设置的备份文件是否可写。");

// The dialogs' default extension: a name typed without one gets ".usb"; the open dialog adds it
// only when no file of the typed name exists.
QString withDefaultExtension(const QString& chosen, bool mustExist) {
    if (!QFileInfo(chosen).suffix().isEmpty()) return chosen;
    if (mustExist && QFileInfo::exists(chosen)) return chosen;
    return chosen + QStringLiteral(".usb");
}

bool isLiveAccountFile(const QString& target, const QString& live) {
    const QFileInfo t(target);
    const QFileInfo l(live);
    if (!t.exists() || !l.exists()) return false;
    return t.canonicalFilePath() == l.canonicalFilePath();
}

// An existing file the user may not change (read-only, or another's) stays as it is.
bool mayReplace(const QString& target) {
    const QFileInfo info(target);
    if (!info.exists() && !info.isSymLink()) return true;
    return info.isWritable() && info.permission(QFileDevice::WriteOwner);
}

// The whole content of a regular file no larger than any account file can be (a user takes a line
// or three); nothing for anything else (a folder, a device, a pipe, a huge file), which is refused
// before any of it is read.
std::optional<QByteArray> readAccountFileCopy(const QString& path) {
    files::WholeFile whole = files::readWholeFile(path, files::SettingsFileLimit);
    if (whole.state != files::WholeFile::State::Read) return std::nullopt;
    return std::move(whole.bytes);
}

}  // namespace

void backupUserInfo(ProgramState& state, QWidget* parent) {
    // A backup carries every user's password digest; a restore can make anyone an administrator.
    if (!checkPermissionOrRefuse(state, parent)) return;
    services::Services& services = state.services();
    const QString chosen = services.fileDialogs->saveFileName(parent, QStringLiteral("请选择要备份到的文件名："),
                                                              QString(), UserBackupFilter);
    if (chosen.isEmpty()) return;
    const QString target = withDefaultExtension(chosen, false);
    const QString& live = state.globals().AccountFilePath;
    if (isLiveAccountFile(target, live) || !mayReplace(target)) {
        services.messageBoxes->show(parent, BackupFailedText, MessageIcon::Information, QStringLiteral("错误"));
        return;
    }

    const std::optional<QByteArray> bytes = readAccountFileCopy(live);
    files::FileReplacement copy(target);
    if (bytes && copy.write(*bytes) && copy.commit()) {
        services.messageBoxes->show(parent, QStringLiteral("用户信息备份完成！你可以在以后使用其还原用户信息。"),
                                    MessageIcon::Information, QStringLiteral("备份完成"));
    } else {
        services.messageBoxes->show(parent, BackupFailedText, MessageIcon::Information, QStringLiteral("备份失败"));
    }
}

void restoreUserInfo(ProgramState& state, QWidget* parent) {
    if (!checkPermissionOrRefuse(state, parent)) return;
    services::Services& services = state.services();
    if (services.messageBoxes->show(parent, RestoreQuestionText,
                                    {MessageIcon::Information, services::MessageButtons::YesNo,
                                     services::MessageDefault::Second}) != services::MessageAnswer::Yes)
        return;
    const QString chosen = services.fileDialogs->openFileName(parent, QStringLiteral("请选择备份的用户信息文件名："),
                                                              QString(), UserBackupFilter);
    if (chosen.isEmpty()) return;

    // The copy must open with this installation's password and keep a user with the right, or the
    // live file stays as it is.
    const QString path = withDefaultExtension(chosen, true);
    const std::optional<QByteArray> bytes = readAccountFileCopy(path);
    const QFileInfo info(path);
    const RestoreOutcome outcome =
        bytes ? restoreAccountFile(state.globals().AccountFilePath, state.deployment().accountFilePassword, *bytes)
        : info.isFile() && info.size() > files::SettingsFileLimit ? RestoreOutcome::TooLarge
                                                                  : RestoreOutcome::NotAnAccountFile;
    if (outcome == RestoreOutcome::Restored) {
        services.messageBoxes->show(parent, QStringLiteral("用户信息还原完成！请重新运行本程序。"),
                                    MessageIcon::Information, QStringLiteral("备份完成"));
        state.endProgram();
        return;
    }
    services.messageBoxes->show(parent, RestoreRefusedText(outcome), MessageIcon::Information,
                                QStringLiteral("备份完成"));
}

QString RestoreRefusedText(RestoreOutcome outcome) {
    const QString failed = QStringLiteral("用户信息还原失败！");
    switch (outcome) {
        case RestoreOutcome::TooLarge:
            return failed + QStringLiteral("所选文件太大，不会是用户信息备份文件。");
        case RestoreOutcome::NotAnAccountFile:
            return failed + QStringLiteral("所选文件不是用户信息备份文件。");
        case RestoreOutcome::DoesNotOpen:
            return failed + QStringLiteral("备份文件已损坏，或是用另一个用户信息文件口令写成的。");
        case RestoreOutcome::NoPrivilegedUser:
            return failed + QStringLiteral("备份文件中没有拥有管理权限的用户，还原后将无人能管理本程序。");
        case RestoreOutcome::Restored:
        case RestoreOutcome::WriteFailed:
            break;
    }
    return failed + QStringLiteral("请检查用户信息文件是否可写。");
}

}  // namespace orvane::core
