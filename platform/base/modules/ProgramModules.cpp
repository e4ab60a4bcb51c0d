#include "modules/ProgramModules.h"

#include "paths/Paths.h"
#include "signing/ReleaseSignature.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace orvane::modules {

namespace {

// Adding a module to the release is one line here and one orvane_module in the build.
const char* const ModuleFiles[] = {"orvane_mail.so", "orvane_sound.so", "orvane-music"};

}  // namespace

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
        if (signing::isVersionText(folder) && signing::compareVersions(folder, version) < 0)
            QDir(modules.filePath(folder)).removeRecursively();
    }
}

ModuleEntry moduleEntry(const QString& folder, const QString& module, const char* function) {
    ModuleEntry entry;
    if (folder.isEmpty()) return entry;
    const QString file = folder + QLatin1Char('/') + module + QStringLiteral(".so");
    if (!QFileInfo(file).isFile()) return entry;
    // QLibrary never unloads on destruction: what was resolved stays valid.
    QLibrary library(file);
    // A module uses the program's own classes: every symbol is bound at load, so a module that
    // needs what this program does not have fails to load instead of failing at its first call.
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library.load()) {
        entry.state = ModuleState::Unloadable;
        return entry;
    }
    using Mark = const char* (*)();
    const auto mark = reinterpret_cast<Mark>(library.resolve("orvaneModuleBuild"));
    if (!mark || QString::fromUtf8(mark()) != buildVersion()) {
        entry.state = ModuleState::OtherBuild;
        return entry;
    }
    entry.function = library.resolve(function);
    entry.state = entry.function ? ModuleState::Ready : ModuleState::Unloadable;
    return entry;
}

ModuleEntry moduleEntry(const QString& module, const char* function) {
    const QString programFolder = paths::executableFolder();
    if (programFolder.isEmpty()) return {};
    return moduleEntry(releaseFolder(programFolder), module, function);
}

QString refusalText(ModuleState state, const QString& what) {
    switch (state) {
        case ModuleState::Ready:
            return {};
        case ModuleState::Missing:
            return QStringLiteral("找不到%1，无法使用。请重新安装 Orvane。").arg(what);
        case ModuleState::Unloadable:
            return QStringLiteral("%1无法加载。请重新安装 Orvane。").arg(what);
        case ModuleState::OtherBuild:
            return QStringLiteral("%1不属于此版本，无法使用。请重新安装 Orvane。").arg(what);
    }
    return {};
}

}  // namespace orvane::modules
