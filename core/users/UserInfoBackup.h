#pragma once

#include <QString>

class QWidget;

namespace orvane::core {

class ProgramState;

// Backup of the account file to a file of the user's choice, and restore from one.
void BackupUserInfo(ProgramState& state, QWidget* parent);
// A successful restore ends the program, so that the next start reads the restored accounts.
void RestoreUserInfo(ProgramState& state, QWidget* parent);

inline const QString UserBackupFilter = QStringLiteral("用户信息备份文件(*.usb);;所有文件(*)");

}  // namespace orvane::core
