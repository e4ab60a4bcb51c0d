#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace orvane::modules {

// Parts of the program whose libraries are large and rarely needed (mail, sound, the web engine)
// live in modules, loaded or started when first used, so that those libraries weigh on no start.
// A module links none of the program's libraries: it uses the program's own copy of them
// (orvane_module in the build), so it works only with the build it was made with. A release is
// therefore the program with its modules, all of one build: the modules lie in a folder named by
// the build's version, and each carries that version as its build mark.

// The version this program was built as, as it shows it ("6.03.33").
QString buildVersion();

// The folder of this build's modules in a program folder: "<program folder>/modules/<version>".
QString releaseFolder(const QString& programFolder);

// This build's release folder beside the running program; empty when that folder is unknown.
QString runningReleaseFolder();

// The file names of a release's modules, as the build lays them out in the release folder and the
// update server publishes them.
QStringList releaseModuleFiles();

// Removes the module folders of releases older than version, which an upgrade leaves when it is
// stopped after switching to the new program. Newer ones are kept: an upgrade may be filling one.
void removeReleasesOlderThan(const QString& programFolder, const QString& version);

enum class ModuleState {
    Ready,
    Missing,     // no such module in the folder
    Unloadable,  // there, but it cannot be loaded
    OtherBuild,  // its build mark names another build: never used
};

// The plugin object of the module named module (its file name without the system's suffix, such
// as "orvane_mail") in folder, loaded for the rest of the run once its metadata names the
// interface interfaceIid and this build; null, with the reason in state, otherwise. A module of
// another build is refused from its metadata, before any of its code runs.
QObject* loadModule(const QString& folder, const QString& module, const char* interfaceIid, ModuleState& state);

// A module's interface (a class declared with Q_DECLARE_INTERFACE), or null with the reason in
// state.
template <class Interface>
Interface* moduleInterface(const QString& folder, const QString& module, ModuleState& state) {
    QObject* plugin = loadModule(folder, module, qobject_interface_iid<Interface*>(), state);
    auto* offered = qobject_cast<Interface*>(plugin);
    if (plugin && !offered) state = ModuleState::Unloadable;
    return offered;
}

// What the user is told when a module is not Ready; what names the module ("邮件模块").
QString refusalText(ModuleState state, const QString& what);

}  // namespace orvane::modules
