#pragma once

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
QString platformProgramFile(const QString& designedProgram);

// The text of the entry. Every value is escaped by the entry's rules, so any path (blanks, "%",
// quotes, backslashes, Chinese characters) starts exactly that file.
QString desktopEntryText(const ProgramShortcut& shortcut);

enum class ShortcutResult { Created, NameTaken, Failed };

// Creates the entry in the folder when no file (nor link) of its name is there; an existing one
// is never replaced. A new entry may be started by its owner and read by everyone.
ShortcutResult createProgramShortcut(const QString& folder, const ProgramShortcut& shortcut);

}  // namespace orvane::services
