#pragma once

#include "paths/Paths.h"

#include <QString>

namespace orvane::core {

// Where each INI settings file of the program lives. Every reader and writer of these files takes
// its path from here.

// The program's own settings (Program.dll in the program folder).
QString programSettingsFile(const paths::Folders& folders);
// The launcher's and the site lists' settings (dll\Setup.dll in the program folder).
QString setupSettingsFile(const paths::Folders& folders);
// What the desktop shortcut records about where the program was started (KSJ.dll in the folder
// it was started in).
QString shortcutSettingsFile(const paths::Folders& folders);

}  // namespace orvane::core
