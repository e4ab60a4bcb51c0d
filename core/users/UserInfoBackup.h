#pragma once

#include "account/AccountFile.h"

#include <QString>

class QWidget;

namespace orvane::core {

class ProgramState;

// Backup of the account file to a file of the user's choice, and restore from one; both only for a
// current user with the right, as adding and deleting users.
void backupUserInfo(ProgramState& state, QWidget* parent);
// A successful restore ends the program, so that the next start reads the restored accounts.
void restoreUserInfo(ProgramState& state, QWidget* parent);

// What a refused restore says: its cause.
QString RestoreRefusedText(RestoreOutcome outcome);

// The question before a restore.
inline const QString RestoreQuestionText = QStringLiteral(
    "    还原会用备份文件中的用户信息替换现有的全部用户信息，完成后程序将关闭。本程序会先检查你所指定的"
    "备份文件，已损坏的、不是用户信息备份的或其中没有管理权限用户的文件都不会被还原。\r\n"
    "    建议你在还原用户信息之前，先备份现有用户信息。\r\n"
    "    你确定现在开始从备份文件还原用户信息吗？");

inline const QString UserBackupFilter = QStringLiteral("用户信息备份文件(*.usb);;所有文件(*)");

}  // namespace orvane::core
