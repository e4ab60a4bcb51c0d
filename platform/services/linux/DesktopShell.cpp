#include "services/linux/DesktopShell.h"

#include "files/WholeFile.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace orvane::services {

namespace {

bool isProgramFile(const QFileInfo& info) { return info.isFile() && info.isExecutable(); }

bool isProgramType(const QMimeType& type) {
    for (const char* program : {"application/x-executable", "application/x-pie-executable", "application/x-sharedlib",
                                "application/vnd.appimage"}) {
        if (type.inherits(QString::fromLatin1(program))) return true;
    }
    return false;
}

// Enough of a program's start for the type database's content rules.
constexpr qint64 ProgramStartBytes = 16 * 1024;

// Relative paths are made absolute here, because the started program's working folder would
// otherwise be what they resolve against.
QString resolveProgram(const QString& program) {
    if (program.isEmpty()) return {};
    if (program.contains(QLatin1Char('/'))) return QFileInfo(program).absoluteFilePath();
    const QFileInfo local(QDir::current(), program);
    if (isProgramFile(local)) return local.absoluteFilePath();
    return QStandardPaths::findExecutable(program);
}

// Only what is written as a web address opens: a bare word is not guessed into a host, nor a path
// into a local file.
bool isWebAddress(const QUrl& url) {
    if (!url.isValid()) return false;
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("about")) return !url.path().isEmpty();
    const bool web =
        scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ftp");
    return web && !url.host().isEmpty();
}

}  // namespace

bool opensAsProgram(const QString& path) {
    const QFileInfo info(path);
    if (!isProgramFile(info)) return false;
    // Only the start of a regular file is read, whatever replaced it since it was looked at.
    const files::WholeFile start = files::readFileStart(path, ProgramStartBytes);
    if (start.state != files::WholeFile::State::Read) return false;
    return isProgramType(QMimeDatabase().mimeTypeForData(start.bytes)) || start.bytes.startsWith("#!");
}

bool DesktopShell::openUrl(const QString& url) {
    const QUrl address(url, QUrl::TolerantMode);
    if (!isWebAddress(address)) return false;
    return QDesktopServices::openUrl(address);
}

bool DesktopShell::openPath(const QString& path, const QString& workingFolder) {
    if (path.isEmpty()) return false;
    const QString file = QFileInfo(path).absoluteFilePath();
    if (opensAsProgram(file)) return QProcess::startDetached(file, {}, workingFolder);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

bool DesktopShell::startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) {
    const QString file = resolveProgram(program);
    if (file.isEmpty()) return false;
    return QProcess::startDetached(file, arguments, workingFolder);
}

}  // namespace orvane::services
