#include "modules/ProgramModules.h"

#include "files/FileLock.h"
#include "files/WholeFile.h"
#include "modules/BuildMarkRecord.h"
#include "paths/Paths.h"
#include "signing/ReleaseSignature.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>
#include <algorithm>

namespace orvane::modules {

namespace {

// Adding a module to the release is one line here and one orvane_module in the build.
const char* const ModuleFiles[] = {"orvane_mail.so", "orvane_sound.so", "orvane-music"};

// Longer marks are none of ours.
constexpr qsizetype MaxMarkLength = 100;

// The lock file of a release folder, named as the program names its lock files.
QString holdFileOf(const QString& releaseFolder) {
    return files::lockFileOf(releaseFolder + QStringLiteral("/orvane-running"));
}

int openHoldFile(const QString& releaseFolder) {
    return ::open(QFile::encodeName(holdFileOf(releaseFolder)).constData(),
                  O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
}

bool isMarkText(const QByteArray& mark) {
    if (mark.isEmpty() || mark.size() > MaxMarkLength) return false;
    return std::all_of(mark.begin(), mark.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

}  // namespace

QString versionOfMark(const QString& mark) {
    const QString version = mark.section(QLatin1Char('+'), 0, 0);
    return signing::isVersionText(version) ? version : QString();
}

QByteArray buildMarkRecord(const QString& mark) {
    return QByteArrayLiteral(ORVANE_BUILD_MARK_PREFIX) + mark.toLatin1() + '\0';
}

QString fileBuildMark(const QString& file) {
    QFile f;
    if (!files::openRegularFile(f, file)) return {};
    const QByteArray prefix = QByteArrayLiteral(ORVANE_BUILD_MARK_PREFIX);
    constexpr qint64 Part = 64 * 1024;
    // What a part ends with is kept for the next, so that a record across two parts is found.
    const qsizetype keep = prefix.size() + MaxMarkLength + 1;
    QByteArray window;
    for (;;) {
        const QByteArray part = f.read(Part);
        if (part.isEmpty()) break;
        window += part;
        for (qsizetype at = window.indexOf(prefix); at >= 0; at = window.indexOf(prefix, at + 1)) {
            const qsizetype start = at + prefix.size();
            const qsizetype end = window.indexOf('\0', start);
            if (end < 0) {
                if (window.size() - start <= MaxMarkLength) break;  // the rest comes with the next part
                continue;
            }
            const QByteArray mark = window.mid(start, end - start);
            if (isMarkText(mark)) return QString::fromLatin1(mark);
        }
        if (window.size() > keep) window.remove(0, window.size() - keep);
    }
    return {};
}

QString releaseFolder(const QString& programFolder) {
    return programFolder + QStringLiteral("/modules/") + buildVersion();
}

QStringList releaseModuleFiles() {
    QStringList files;
    for (const char* file : ModuleFiles) files.append(QString::fromLatin1(file));
    return files;
}

void removeReleasesOlderThan(const QString& programFolder, const QString& version) {
    QDir modules(programFolder + QStringLiteral("/modules"));
    const QStringList folders = modules.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& folder : folders) {
        if (!signing::isVersionText(folder) || signing::compareVersions(folder, version) >= 0) continue;
        const QString path = modules.filePath(folder);
        const int fd = openHoldFile(path);
        if (fd < 0) continue;
        // Taken without waiting: a program of that release that runs keeps its folder. Held while
        // the folder goes, so that none starts on it meanwhile.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) QDir(path).removeRecursively();
        ::close(fd);
    }
}

ReleaseHold::ReleaseHold(const QString& releaseFolder) : fd_(openHoldFile(releaseFolder)) {
    if (fd_ >= 0 && ::flock(fd_, LOCK_SH | LOCK_NB) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

ReleaseHold::~ReleaseHold() {
    if (fd_ >= 0) ::close(fd_);
}

void enterRelease(const QString& programFolder) {
    runningReleaseFolder();
    static const ReleaseHold hold(releaseFolder(programFolder));
    removeReleasesOlderThan(programFolder, buildVersion());
}

QString notARegularFile(const QString& file) {
    struct stat status {};
    if (::stat(QFile::encodeName(file).constData(), &status) != 0 || S_ISREG(status.st_mode)) return {};
    if (S_ISDIR(status.st_mode)) return QStringLiteral("一个文件夹");
    if (S_ISFIFO(status.st_mode)) return QStringLiteral("一个命名管道（FIFO）");
    if (S_ISSOCK(status.st_mode)) return QStringLiteral("一个套接字");
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return QStringLiteral("一个设备文件");
    return QStringLiteral("一个特殊文件");
}

QString moduleFile(const QString& folder, const QString& module) {
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + module + QStringLiteral(".so");
}

QObject* loadModule(const QString& folder, const QString& module, const char* interfaceIid, ModuleState& state) {
    state = ModuleState::Missing;
    const QString file = moduleFile(folder, module);
    if (file.isEmpty()) return nullptr;
    if (!notARegularFile(file).isEmpty()) {
        state = ModuleState::NotAFile;
        return nullptr;
    }
    if (!QFileInfo(file).isFile()) return nullptr;
    // The loader never unloads on destruction: the plugin stays for the rest of the run.
    QPluginLoader loader(file);
    // A module uses the program's own classes: every symbol is bound at load, so a module that
    // needs what this program does not have fails to load instead of failing at its first call.
    loader.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    // The metadata is read from the file without loading it.
    const QString announced = loader.metaData().value(QStringLiteral("IID")).toString();
    const QString interface = QString::fromLatin1(interfaceIid) + QLatin1Char('/');
    if (!announced.startsWith(interface)) {
        state = ModuleState::Unloadable;
        return nullptr;
    }
    if (announced != interface + buildMark()) {
        state = ModuleState::OtherBuild;
        return nullptr;
    }
    QObject* plugin = loader.instance();
    state = plugin ? ModuleState::Ready : ModuleState::Unloadable;
    return plugin;
}

QString runningReleaseFolder() {
    // Read once, as the program starts (enterRelease): once another copy of the program has
    // upgraded the folder, the path of this one's executable leads nowhere.
    static const QString folder = [] {
        const QString programFolder = paths::executableFolder();
        return programFolder.isEmpty() ? QString() : releaseFolder(programFolder);
    }();
    return folder;
}

QString refusalText(ModuleState state, const QString& what, const QString& file) {
    switch (state) {
        case ModuleState::Ready:
            return {};
        case ModuleState::Missing:
            return QStringLiteral("找不到%1，无法使用。请重新安装 Orvane。").arg(what);
        case ModuleState::NotAFile:
            return QStringLiteral("%1 %2 是%3，不是模块文件，无法使用。请重新安装 Orvane。")
                .arg(what, QDir::toNativeSeparators(file), notARegularFile(file));
        case ModuleState::Unloadable:
            return QStringLiteral("%1无法加载。请重新安装 Orvane。").arg(what);
        case ModuleState::OtherBuild:
            return QStringLiteral("%1不属于此版本，无法使用。请重新安装 Orvane。").arg(what);
    }
    return {};
}

}  // namespace orvane::modules
