#include "program/InterruptedWrites.h"

#include "files/TemporaryFiles.h"
#include "modules/ProgramModules.h"
#include "paths/Paths.h"

namespace orvane::core {

void removeInterruptedWrites(const QString& programFolder) {
    for (const QString& folder : {QStringLiteral("\\"), QStringLiteral("\\data"), QStringLiteral("\\dll"),
                                  QStringLiteral("\\txt"), QStringLiteral("\\My background")}) {
        files::removeLeftoversIn(paths::join(programFolder, folder));
        files::removeUnheldLocksIn(paths::join(programFolder, folder));
    }
    files::removeLeftoversIn(modules::releaseFolder(programFolder));
    modules::enterRelease(programFolder);
}

}  // namespace orvane::core
