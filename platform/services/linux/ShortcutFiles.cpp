/*
 * Reads this desktop's two kinds of shortcut: symbolic links, followed to their last target, and
 * .desktop entries. An entry's main group is read through KeyFile, then applicationCommand turns
 * its Exec value into a program, arguments and working folder to start without a shell.
 * splitExecLine first splits by quoting, through splitQuoted, then drops or expands field codes. A
 * failure at any step gives an empty result.
 */
#include "services/linux/ShortcutFiles.h"

#include "services/linux/KeyFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace orvane::services {

QString resolveShortcutTarget(const QString& path) {
    // The same bound the system puts on a chain of links.
    constexpr int maxLinks = 40;
    QFileInfo link(path);
    if (!link.isSymLink()) return {};
    // A chain still unfinished after 40 hops, such as a loop a to b to a, gives the empty text.
    for (int hops = 0; hops < maxLinks; ++hops) {
        const QString target = link.symLinkTarget();
        if (target.isEmpty()) return {};
        link = QFileInfo(target);
        // The last target is returned whether or not it exists.
        if (!link.isSymLink()) return QDir::toNativeSeparators(target);
    }
    return {};
}

namespace {

// The Exec arguments as written, quotes removed; empty when a quote is left open.
QStringList splitQuoted(const QString& exec, bool& wellFormed) {
    // Example: "a\"b" c gives the arguments a"b and c; "" gives one empty argument. A backslash
    // outside quotes is kept as written.
    QStringList arguments;
    QString current;
    bool inQuotes = false;
    // Kept apart from whether current is empty, so a quoted empty text still counts as an
    // argument.
    bool inArgument = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (inQuotes) {
            if (c == QLatin1Char('\\') && i + 1 < exec.size() && QStringLiteral("\"`$\\").contains(exec[i + 1])) {
                current += exec[++i];
            } else if (c == QLatin1Char('"')) {
                inQuotes = false;
            } else {
                current += c;
            }
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            // A run of spaces or tabs ends at most one argument and adds no empty ones.
            if (inArgument) arguments.append(current);
            current.clear();
            inArgument = false;
        } else {
            if (c == QLatin1Char('"'))
                inQuotes = true;
            else
                current += c;
            inArgument = true;
        }
    }
    if (inArgument) arguments.append(current);
    // splitExecLine throws the list away when this is false.
    wellFormed = !inQuotes;
    return arguments;
}

// An argument equal to one of these is dropped whole, so "app %U" runs just app.
bool isFileListCode(const QString& argument) {
    static const QStringList codes{
        QStringLiteral("%f"), QStringLiteral("%F"), QStringLiteral("%u"), QStringLiteral("%U"), QStringLiteral("%d"),
        QStringLiteral("%D"), QStringLiteral("%n"), QStringLiteral("%N"), QStringLiteral("%v"), QStringLiteral("%m")};
    return codes.contains(argument);
}

}  // namespace

// Case-sensitive, so ".DESKTOP" does not match.
bool isDesktopEntryPath(const QString& path) { return path.endsWith(QLatin1String(".desktop")); }

DesktopEntry readDesktopEntry(const QString& file) {
    DesktopEntry entry;
    // Entries are a few hundred bytes; a larger file is no entry.
    constexpr qint64 MaxEntryBytes = 1 << 20;
    constexpr const char* Main = "Desktop Entry";
    KeyFile keys;
    // An unreadable, oversized or groupless file gives an entry with valid false and every field
    // empty.
    if (!keys.loadFile(file, MaxEntryBytes) || !keys.hasGroup(Main)) return entry;
    entry.valid = true;
    entry.type = keys.string(Main, "Type");
    entry.name = keys.localeString(Main, "Name", "zh_CN");
    entry.icon = keys.string(Main, "Icon");
    entry.exec = keys.string(Main, "Exec");
    entry.workingFolder = keys.string(Main, "Path");
    entry.url = keys.string(Main, "URL");
    entry.terminal = keys.boolean(Main, "Terminal");
    return entry;
}

QStringList splitExecLine(const QString& exec, const DesktopEntry& entry, const QString& file) {
    bool wellFormed = false;
    const QStringList written = splitQuoted(exec, wellFormed);
    if (!wellFormed) return {};
    QStringList arguments;
    for (const QString& argument : written) {
        if (isFileListCode(argument)) continue;
        // %i becomes two arguments, --icon and the icon, or none when the entry has no icon.
        if (argument == QLatin1String("%i")) {
            if (!entry.icon.isEmpty()) arguments << QStringLiteral("--icon") << entry.icon;
            continue;
        }
        QString expanded;
        for (qsizetype i = 0; i < argument.size(); ++i) {
            // A % ending the argument is kept, so "50%" stays as written.
            if (argument[i] != QLatin1Char('%') || i + 1 == argument.size()) {
                expanded += argument[i];
                continue;
            }
            // Example: "--title=%c" becomes "--title=" plus the name, "%%" becomes "%", and "a%fb"
            // becomes "ab".
            const QChar code = argument[++i];
            if (code == QLatin1Char('%'))
                expanded += code;
            else if (code == QLatin1Char('c'))
                expanded += entry.name;
            else if (code == QLatin1Char('k'))
                expanded += file;
            // Every other code stands for files or is deprecated: it expands to nothing.
        }
        arguments.append(expanded);
    }
    return arguments;
}

ProgramCommand applicationCommand(const DesktopEntry& entry, const QString& desktopFile) {
    // Link and other entry types give no command.
    if (!entry.valid || entry.type != QLatin1String("Application")) return {};
    QStringList arguments = splitExecLine(entry.exec, entry, desktopFile);
    // A malformed or blank Exec value gives no command.
    if (arguments.isEmpty()) return {};
    QString program = arguments.takeFirst();
    // A bare name is looked up on PATH only, never in the current folder.
    if (!program.contains(QLatin1Char('/')))
        program = QStandardPaths::findExecutable(program);
    else if (QFileInfo(program).isRelative())
        program.clear();
    // Empty here when a bare name is not on PATH, or when a path such as bin/app is relative.
    if (program.isEmpty()) return {};
    // Example: Exec "htop -d 5" with Terminal true runs the found terminal with the arguments -e,
    // htop's full path, -d and 5.
    if (entry.terminal) {
        const QString terminal = QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator"));
        // A terminal entry with no terminal emulator on PATH cannot be started.
        if (terminal.isEmpty()) return {};
        arguments.prepend(program);
        arguments.prepend(QStringLiteral("-e"));
        program = terminal;
    }
    // The working folder is passed on as written, possibly empty.
    return {program, arguments, entry.workingFolder};
}

}  // namespace orvane::services
