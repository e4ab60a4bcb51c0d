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
// the build's version, and each carries the build's mark: its version and an id drawn for the build
// ("6.03.33+k3v9q0x2m1ab"), which tells two builds of one version apart.

// The version this program was built as, as it shows it ("6.03.33").
QString buildVersion();
// This build's mark.
QString buildMark();
// The version a build mark names ("6.03.33" of "6.03.33+k3v9q0x2m1ab"); empty when it names none.
QString versionOfMark(const QString& mark);
// The bytes with which a file carries a build mark (modules/BuildMarkRecord.h).
QByteArray buildMarkRecord(const QString& mark);
// The build mark a file of a release carries among its bytes; empty when it carries none or
// cannot be read. The file is read in small parts, whatever its size.
QString fileBuildMark(const QString& file);

// The folder of this build's modules in a program folder: "<program folder>/modules/<version>".
QString releaseFolder(const QString& programFolder);

// This build's release folder beside the running program, as it was when the program started;
// empty when that folder is unknown.
QString runningReleaseFolder();

// The file names of a release's modules, as the build lays them out in the release folder and the
// update server publishes them.
QStringList releaseModuleFiles();

// Removes the module folders of releases older than version, which an upgrade leaves behind.
// Newer ones are kept: an upgrade may be filling one. So is one that a running program of its
// release holds (ReleaseHold): it goes at a later start, when none does.
void removeReleasesOlderThan(const QString& programFolder, const QString& version);

// Marks a release folder as in use while it lives: a shared lock on a lock file of the program's in
// the folder, which the system lets go when the process ends, however it ends. Another copy of the
// program started from the same folder may upgrade it meanwhile; the modules this one uses stay.
class ReleaseHold {
public:
    explicit ReleaseHold(const QString& releaseFolder);
    ~ReleaseHold();
    ReleaseHold(const ReleaseHold&) = delete;
    ReleaseHold& operator=(const ReleaseHold&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Holds this build's release folder for the rest of the run, then removes the folders of older
// releases that no running program holds.
void enterRelease(const QString& programFolder);

// What lies in a file's place when it is not a regular file: "一个文件夹", "一个命名管道（FIFO）", ...;
// empty for a regular file, or when nothing is there.
QString notARegularFile(const QString& file);

enum class ModuleState {
    Ready,
    Missing,     // no such module in the folder
    NotAFile,    // something else is in its place: a folder, a pipe
    Unloadable,  // there, but it cannot be loaded
    OtherBuild,  // its build mark names another build: never used
};

// The plugin object of the module named module (its file name without the system's suffix, such
// as "orvane_mail") in folder, loaded for the rest of the run once its metadata names the
// interface interfaceIid and this build; null, with the reason in state, otherwise. A module of
// another build is refused from its metadata, before any of its code runs.
QString moduleFile(const QString& folder, const QString& module);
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

// What the user is told when a module is not Ready; what names the module ("邮件模块"), file is the
// module's file.
QString refusalText(ModuleState state, const QString& what, const QString& file = {});

}  // namespace orvane::modules
