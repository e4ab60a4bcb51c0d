/*
 * Thin helpers over a QTemporaryDir: file joins a relative path onto the folder, and the others
 * write, read or create below it.
 */
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvane::testing {

TempFolder::TempFolder() = default;

QString TempFolder::file(const QString& relative) const { return dir_.filePath(relative); }

QString TempFolder::write(const QString& relative, const QByteArray& bytes) const {
    const QString full = file(relative);
    // Creates the parent folders first; if the file cannot be opened nothing is written, yet the
    // path is still returned.
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    return full;
}

QByteArray TempFolder::read(const QString& relative) const {
    QFile f(file(relative));
    // A file that cannot be opened reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString TempFolder::makeFolder(const QString& relative) const {
    const QString full = file(relative);
    QDir().mkpath(full);
    return full;
}

}  // namespace orvane::testing
