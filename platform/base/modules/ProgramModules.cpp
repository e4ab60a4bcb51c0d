#include "modules/ProgramModules.h"

#include "paths/Paths.h"
#include "signing/ReleaseSignature.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>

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

QObject* loadModule(const QString& folder, const QString& module, const char* interfaceIid, ModuleState& state) {
    state = ModuleState::Missing;
    if (folder.isEmpty()) return nullptr;
    const QString file = folder + QLatin1Char('/') + module + QStringLiteral(".so");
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
    if (announced != interface + buildVersion()) {
        state = ModuleState::OtherBuild;
        return nullptr;
    }
    QObject* plugin = loader.instance();
    state = plugin ? ModuleState::Ready : ModuleState::Unloadable;
    return plugin;
}

QString runningReleaseFolder() {
    const QString programFolder = paths::executableFolder();
    return programFolder.isEmpty() ? QString() : releaseFolder(programFolder);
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
