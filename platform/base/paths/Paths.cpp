#include "paths/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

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
    if (tail.isEmpty()) return base;
    return head + QLatin1Char('/') + tail;
}

Folders Folders::fromRunningProgram() {
    Folders folders;
    folders.programFolder = QCoreApplication::applicationDirPath();
    folders.currentFolder = QDir::currentPath();
    folders.systemFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Orvane");
    return folders;
}

QString executableFolder() {
#ifdef Q_OS_WIN
    wchar_t name[32768];
    const DWORD size = GetModuleFileNameW(nullptr, name, DWORD(std::size(name)));
    if (size == 0 || size >= std::size(name)) return {};
    return QFileInfo(QString::fromWCharArray(name, int(size))).absolutePath();
#else
    // The same link the application object follows for its own folder.
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return self.isEmpty() ? QString() : QFileInfo(self).absolutePath();
#endif
}

bool enterProgramFolder() {
    const QString folder = executableFolder();
    return !folder.isEmpty() && QDir::setCurrent(folder);
}

}  // namespace orvane::paths
