#include "program/SettingsFiles.h"

namespace orvane::core {

QString programSettingsFile(const paths::Folders& folders) {
    return paths::join(folders.programFolder, QStringLiteral("\\Program.dll"));
}

QString setupSettingsFile(const paths::Folders& folders) {
    return paths::join(folders.programFolder, QStringLiteral("\\dll\\Setup.dll"));
}

QString shortcutSettingsFile(const paths::Folders& folders) {
    return paths::join(folders.currentFolder, QStringLiteral("\\KSJ.dll"));
}

}  // namespace orvane::core
