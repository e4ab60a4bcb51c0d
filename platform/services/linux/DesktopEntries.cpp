#include "services/linux/DesktopEntries.h"

#include "files/TemporaryFiles.h"
#include "services/linux/KeyFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#endif

namespace orvane::services {

namespace {

// One argument of the Exec key: quoted, with the quoting escapes and "%" doubled so it is no
// field code; the key file's string escapes are applied over that.
QString execArgument(const QString& argument) {
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
        if (c == QLatin1Char('%')) quoted += QLatin1Char('%');
    }
    return quoted + QLatin1Char('"');
}

// The Exec value that starts the program. GIO checks that the program named first exists before it
// turns "%%" back into "%", so it refuses an entry whose program path holds a "%"; such a program is
// started through the shell, which gets the path as an argument of its own and never reads it as
// a command.
QString execLine(const QString& program) {
    if (!program.contains(QLatin1Char('%'))) return execArgument(program);
    return QStringLiteral("/bin/sh -c ") + execArgument(QStringLiteral("exec \"$0\"")) + QLatin1Char(' ') +
           execArgument(program);
}

}  // namespace

QString platformProgramFile(const QString& windowsProgram) {
    QString file = QDir::fromNativeSeparators(windowsProgram);
#ifndef Q_OS_WIN
    if (file.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)) file.chop(4);
#endif
    return file;
}

QByteArray desktopEntryData(const ProgramShortcut& shortcut) {
    constexpr const char* Main = "Desktop Entry";
    struct Key {
        const char* key;
        QString value;
    };
    QList<Key> keys{
        {"Type", QStringLiteral("Application")}, {"Name", shortcut.name}, {"Exec", execLine(shortcut.program)}};
    if (!shortcut.workingFolder.isEmpty()) keys.append({"Path", shortcut.workingFolder});
    if (!shortcut.icon.isEmpty()) keys.append({"Icon", shortcut.icon});
    keys.append({"Terminal", QStringLiteral("false")});

    KeyFile entry;
    for (const Key& k : keys) entry.setString(Main, k.key, k.value);
    const QByteArray bytes = entry.data();
    KeyFile written;
    if (!written.load(bytes)) return {};
    for (const Key& k : keys) {
        if (written.string(Main, k.key) != k.value) return {};
    }
    return bytes;
}

bool shortcutFileTaken(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink()) return true;
    if (!info.exists()) return false;
    return !info.isFile() || info.size() > 0;
}

ShortcutResult writeShortcutFile(const QString& path, const QByteArray& bytes, QFileDevice::Permissions mode) {
    if (shortcutFileTaken(path)) return ShortcutResult::NameTaken;
    const QFileInfo target(path);
    // A write cut short left its temporary beside the entry; it goes with the next write.
    files::removeLeftoversOf(target.absoluteFilePath());
    files::TemporaryFile temporary(target.absoluteFilePath(), mode);
    if (!temporary.open() || !temporary.setPermissions(mode)) return ShortcutResult::Failed;
    const bool written = temporary.write(bytes);
    if (!temporary.finish() || !written) return ShortcutResult::Failed;
#ifdef Q_OS_UNIX
    const QByteArray from = QFile::encodeName(temporary.fileName());
    const QByteArray to = QFile::encodeName(target.absoluteFilePath());
    bool taken = false;
    bool placed = false;
    if (target.exists() && !shortcutFileTaken(path)) {
        // The empty file of a write cut short gives way.
        placed = ::rename(from.constData(), to.constData()) == 0;
    } else {
        placed = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0;
        if (!placed && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)) {
            // A file system without that rename: a new link fails as well on a taken name.
            placed = ::link(from.constData(), to.constData()) == 0;
            if (placed) ::unlink(from.constData());
        }
        taken = !placed && errno == EEXIST;
    }
    if (!placed) return taken ? ShortcutResult::NameTaken : ShortcutResult::Failed;
    temporary.keep();
    return ShortcutResult::Created;
#else
    return ShortcutResult::Failed;
#endif
}

ShortcutResult createProgramShortcut(const QString& folder, const ProgramShortcut& shortcut) {
    const QByteArray bytes = desktopEntryData(shortcut);
    if (bytes.isEmpty()) return ShortcutResult::Failed;
    const QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther;
    return writeShortcutFile(QDir(folder).filePath(shortcut.name + QStringLiteral(".desktop")), bytes, mode);
}

}  // namespace orvane::services
