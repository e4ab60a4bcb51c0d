#pragma once

#include "paths/Paths.h"

#include <QString>

namespace orvane::core {

// Where each INI settings file of the program lives. Every reader and writer of these files takes
// its path from here.
enum class SettingsFile {
    Program,     // the program's own settings: Program.dll in the program folder
    Setup,       // the launcher's and the site lists': dll\Setup.dll in the program folder
    Shortcut,    // where the program was started, for the desktop shortcut: KSJ.dll in that folder
    Notepad,     // the notepad's folder: txt\ind.dll in the folder the program was started in
    Background,  // the background pictures' folder: My background\My.dll in that same folder
    WebPages,    // the web-page slots: dll\TJ.dll in the program folder
    Search,      // the search window's engine and category: dll\ws.dll in the program folder
    Version,     // the version texts of the updater and the help program: sbb.dll in the program folder
};
inline constexpr int SettingsFileCount = 8;

QString settingsFile(SettingsFile file, const paths::Folders& folders);
QString programSettingsFile(const paths::Folders& folders);
QString setupSettingsFile(const paths::Folders& folders);
QString shortcutSettingsFile(const paths::Folders& folders);

// The password-protected account file: data\sysdl.dat in the program folder.
QString accountFile(const QString& programFolder);

// The installation's deployment settings (orvane.conf in the program folder), and the defaults
// the program ships with in its resources.
QString deploymentSettingsFile(const QString& programFolder);
QString shippedDeploymentSettingsFile();

}  // namespace orvane::core
