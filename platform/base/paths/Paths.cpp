/*
 * Finds the running program's folders and builds file paths from them. executablePath takes the
 * executable's path from the system as raw bytes. folderOfExecutable cuts that path at its last
 * slash and keeps the folder only when decoding and re-encoding give back the same bytes.
 * shownFolderOfExecutable falls back to GBK, but only to show a name. join turns backslash
 * literals into paths under a base folder.
 */
#include "paths/Paths.h"

#include "text/Gbk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <unistd.h>

#include <climits>
#endif

#ifdef Q_OS_WIN
#include <windows.h>

#include <iterator>
#endif

namespace orvane::paths {

QString join(const QString& base, const QString& backslashLiteral) {
    QString tail = backslashLiteral;
    tail.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString head = base;
    while (head.endsWith(QLatin1Char('/')) && head.size() > 1) head.chop(1);
    if (head == QLatin1String("/")) head.clear();
    while (tail.startsWith(QLatin1Char('/'))) tail.remove(0, 1);
    // An empty tail returns the base as it was given, trailing slashes included.
    if (tail.isEmpty()) return base;
    return head + QLatin1Char('/') + tail;
}

Folders Folders::fromRunningProgram() {
    Folders folders;
    folders.programFolder = executableFolder();
    folders.currentFolder = QDir::currentPath();
    folders.systemFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Orvane");
    return folders;
}

namespace {

QByteArray folderBytes(const QByteArray& executable) {
    const qsizetype slash = executable.lastIndexOf('/');
    if (slash < 0) return {};
    // Examples: "/usr/bin/app" gives "/usr/bin", "/app" gives "/", and "app" gives an empty
    // folder.
    return slash == 0 ? QByteArray("/") : executable.left(slash);
}

}  // namespace

QString folderOfExecutable(const QByteArray& executable) {
    const QByteArray folder = folderBytes(executable);
    const QString name = QFile::decodeName(folder);
    // Bytes that do not survive the round trip through the local 8-bit encoding would name a
    // different folder, so they yield no folder.
    if (folder.isEmpty() || QFile::encodeName(name) != folder) return {};
    return name;
}

QString shownFolderOfExecutable(const QByteArray& executable) {
    const QByteArray folder = folderBytes(executable);
    const QString name = folderOfExecutable(executable);
    if (!name.isEmpty()) return QDir::toNativeSeparators(name);
    text::GbkDecoder gbk;
    return QDir::toNativeSeparators(gbk.decode(folder));
}

QByteArray executablePath() {
#ifdef Q_OS_WIN
    wchar_t name[32768];
    const DWORD size = GetModuleFileNameW(nullptr, name, DWORD(std::size(name)));
    // A return equal to the buffer size means the path was cut short.
    if (size == 0 || size >= std::size(name)) return {};
    return QFile::encodeName(QDir::fromNativeSeparators(QString::fromWCharArray(name, int(size))));
#else
    // The link the application object follows for its own folder, read as the bytes it holds.
    char name[PATH_MAX];
    const ssize_t size = ::readlink("/proc/self/exe", name, sizeof name);
    // readlink does not add a terminating null. A result that fills the buffer may be cut short,
    // so it is refused.
    if (size <= 0 || size >= ssize_t(sizeof name)) return {};
    return QByteArray(name, qsizetype(size));
#endif
}

QString executableFolder() { return folderOfExecutable(executablePath()); }

bool enterProgramFolder() {
    const QString folder = executableFolder();
    return !folder.isEmpty() && QDir::setCurrent(folder);
}

}  // namespace orvane::paths
