/*
 * Builds folder paths: join appends a backslash-written relative path to a base, and Folders
 * gathers the program, current and configuration folders of the running process.
 */
#include "paths/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace orvane::paths {

// join("C:/data/", "\\sub\\a.ini") gives "C:/data/sub/a.ini"; a base of "/" gives "/sub/a.ini",
// and an empty tail returns the base unchanged.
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

}  // namespace orvane::paths
