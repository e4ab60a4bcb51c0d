#pragma once

#include <QString>
#include <QVariant>

namespace orvane::core {

class ProgramState;

// Aliases under which the launcher's record tables are opened.
inline const QString ShortcutTableAlias = QStringLiteral("快捷方式路径");
inline const QString HotkeyTableAlias = QStringLiteral("键盘快捷键");
inline const QString ReminderTableAlias = QStringLiteral("信息提醒");

// The table files, below the program folder.
inline const QString ShortcutTableFile = QStringLiteral("\\data\\Shortcut Path.dat");
inline const QString HotkeyTableFile = QStringLiteral("\\data\\Keyboard shortcuts.dat");

// The fields of a launcher entry (ShortcutTable).
namespace ShortcutRecord {
inline const QString Category = QStringLiteral("标签");
inline const QString Name = QStringLiteral("名称");
inline const QString Path = QStringLiteral("路径");
inline const QString Hotkey = QStringLiteral("热键");  // key code of the entry's Alt hotkey, 0 none
}  // namespace ShortcutRecord

// The fields of a registered hotkey (HotkeyTable).
namespace HotkeyRecord {
inline const QString Identifier = QStringLiteral("热键值");
inline const QString Path = QStringLiteral("路径");
}  // namespace HotkeyRecord

// The category word of folder entries, which are never checked for existence.
inline const QString FolderCategory = QStringLiteral("文件夹");

// The 热键 field holds Windows virtual-key codes (65..90 letters, 48..57 digits, 112.. F-keys,
// 18 Alt); these convert between them and the keys the program works with.
// The code stored for a key; 0 for a key without one.
int storedKeyCode(Qt::Key key);
// The key a stored code stands for; Qt::Key_unknown for a code of no key.
Qt::Key keyOfStoredCode(int code);
// The code a stored 热键 holds, rounded to the nearest whole code.
int storedKeyCode(const QVariant& stored);
// Whether a stored 热键 holds exactly this key code (a stored number off a whole code holds none).
bool hotkeyFieldEquals(const QVariant& stored, int keyCode);

// The hotkey text of a row: "ALT+" and the key's character, or "无" without a hotkey.
QString hotkeyText(const QVariant& stored);

// The folder part of a path: everything before its last separator; empty without one.
QString folderOfPath(const QString& path);

// Removes every launcher entry outside the folder category whose file no longer exists.
void PurgeInvalidShortcuts(ProgramState& state);

}  // namespace orvane::core
