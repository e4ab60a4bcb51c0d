/*
 * Maps each SettingsFile to a path through a table that holds, per file, which folder to use and
 * the name relative to it. The name is joined to either the current folder or the program folder.
 * The account file and the deployment files are built from fixed names instead.
 */
#include "program/SettingsFiles.h"

#include <array>

namespace orvane::core {

namespace {

// An entry of the table. Its index is the SettingsFile value it describes.
struct Place {
    bool inCurrentFolder;  // rather than in the program folder
    const char* name;
};

// In the order of SettingsFile.
constexpr std::array<Place, SettingsFileCount> Places{{
    {false, "\\Program.dll"},
    {false, "\\dll\\Setup.dll"},
    {true, "\\KSJ.dll"},
    {true, "\\txt\\ind.dll"},
    {true, "\\My background\\My.dll"},
    {false, "\\dll\\TJ.dll"},
    {false, "\\dll\\ws.dll"},
    {false, "\\sbb.dll"},
}};

}  // namespace

// Places.at throws std::out_of_range when a value outside 0 to 7 is cast to SettingsFile. For
// example, Shortcut is index 2, which gives the current folder joined with "\KSJ.dll".
QString settingsFile(SettingsFile file, const paths::Folders& folders) {
    const Place& place = Places.at(static_cast<std::size_t>(file));
    return paths::join(place.inCurrentFolder ? folders.currentFolder : folders.programFolder,
                       QString::fromUtf8(place.name));
}

QString programSettingsFile(const paths::Folders& folders) { return settingsFile(SettingsFile::Program, folders); }

QString setupSettingsFile(const paths::Folders& folders) { return settingsFile(SettingsFile::Setup, folders); }

QString shortcutSettingsFile(const paths::Folders& folders) { return settingsFile(SettingsFile::Shortcut, folders); }

QString accountFile(const QString& programFolder) {
    return paths::join(programFolder, QStringLiteral("\\data\\sysdl.dat"));
}

QString deploymentSettingsFile(const QString& programFolder) {
    return paths::join(programFolder, QStringLiteral("\\orvane.conf"));
}

// This path is in the Qt resource system, as its ":/" prefix shows, not on disk.
QString shippedDeploymentSettingsFile() { return QStringLiteral(":/deployment/orvane.conf"); }

}  // namespace orvane::core
