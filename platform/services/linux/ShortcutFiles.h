#pragma once

#include <QString>
#include <QStringList>

namespace orvane::services {

// The file a shortcut on this desktop (a symbolic link) finally points to, through any chain
// of links; the empty text when the path is not a shortcut or the chain does not end.
QString resolveShortcutTarget(const QString& path);

// The main group of a desktop entry (".desktop"), this desktop's other kind of shortcut.
struct DesktopEntry {
    bool valid = false;  // the file has a [Desktop Entry] group
    QString type;        // "Application", "Link", ...
    QString name;        // in Chinese where the entry has it
    QString icon;        // a theme icon name or an absolute file
    QString exec;        // the Exec value, string escapes undone
    QString workingFolder;
    QString url;  // of a Link entry
    bool terminal = false;
};

// True when the path names a desktop entry by its extension.
bool isDesktopEntryPath(const QString& path);

// Reads the main group of a desktop entry; an entry that is not valid when the file cannot be read.
DesktopEntry readDesktopEntry(const QString& file);

// Splits an Exec value into its arguments by the desktop-entry quoting rules and expands its field
// codes for a start without files. Empty when the value is malformed.
QStringList splitExecLine(const QString& exec, const DesktopEntry& entry, const QString& file);

// What starting an application entry runs: the program (an absolute path, found on PATH when the
// entry gives a bare name), its arguments and working folder. No shell is involved.
struct ProgramCommand {
    QString program;  // empty when the entry cannot be started
    QStringList arguments;
    QString workingFolder;
};
ProgramCommand applicationCommand(const DesktopEntry& entry, const QString& desktopFile);

}  // namespace orvane::services
