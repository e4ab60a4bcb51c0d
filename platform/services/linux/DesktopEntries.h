#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace orvane::services {

// A program's shortcut as this desktop keeps it: a freedesktop desktop entry.
struct ProgramShortcut {
    QString name;           // the entry's file is this name followed by ".desktop"
    QString program;        // the program file the entry starts
    QString workingFolder;  // the folder it starts in
    QString icon;           // an icon file; none when empty
};

// The program file on this platform for a program named as on Windows ("...\\Orvane.exe").
QString platformProgramFile(const QString& windowsProgram);

// The entry's bytes. Every value is escaped by the entry's rules, so any path (blanks at either
// end, "%", quotes, backslashes, Chinese characters) reads back exactly and starts exactly that
// file; empty when some value cannot be written so (a NUL, say).
QByteArray desktopEntryData(const ProgramShortcut& shortcut);

enum class ShortcutResult { Created, NameTaken, Failed };

// True when the name holds something a new shortcut file must leave alone: any file (or link, or
// folder) but an empty regular file, which is what a write cut short used to leave.
bool shortcutFileTaken(const QString& path);

// Writes the file whole under a hidden temporary name beside it and only then gives it its name,
// which it takes only while shortcutFileTaken says no: a kill at any moment leaves no file, the
// whole file or a hidden temporary that the next write of the same file removes.
ShortcutResult writeShortcutFile(const QString& path, const QByteArray& bytes, QFileDevice::Permissions mode);

// Creates the entry in the folder unless the name is taken; an existing entry is never replaced.
// A new entry may be started by its owner and read by everyone.
ShortcutResult createProgramShortcut(const QString& folder, const ProgramShortcut& shortcut);

}  // namespace orvane::services
