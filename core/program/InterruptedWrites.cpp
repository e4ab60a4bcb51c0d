#include "program/InterruptedWrites.h"

#include "files/TemporaryFiles.h"
#include "modules/ProgramModules.h"
#include "paths/Paths.h"
#include "program/SettingsFiles.h"

namespace orvane::core {

void removeInterruptedWrites(const QString& programFolder) {
    for (const QString& folder : {QStringLiteral("\\"), QStringLiteral("\\data"), QStringLiteral("\\dll"),
                                  QStringLiteral("\\txt"), QStringLiteral("\\My background")}) {
        files::removeLeftoversIn(paths::join(programFolder, folder));
    }
    // Lock files by their exact names only: "txt" and "My background" hold the user's own files too.
    const paths::Folders folders{programFolder, programFolder, {}};
    for (int file = 0; file < SettingsFileCount; ++file)
        files::removeUnheldLockOf(settingsFile(static_cast<SettingsFile>(file), folders));
    files::removeUnheldLockOf(accountFile(programFolder));
    files::removeLeftoversIn(modules::releaseFolder(programFolder));
    modules::enterRelease(programFolder);
}

}  // namespace orvane::core
