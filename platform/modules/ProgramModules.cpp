#include "modules/ProgramModules.h"

#include "paths/Paths.h"

#include <QLibrary>

namespace orvane::modules {

QFunctionPointer moduleFunction(const QString& folder, const QString& module, const char* function) {
    if (folder.isEmpty()) return nullptr;
    // QLibrary never unloads on destruction: what was resolved stays valid.
    QLibrary library(folder + QLatin1Char('/') + module);
    return library.resolve(function);
}

QFunctionPointer moduleFunction(const QString& module, const char* function) {
    return moduleFunction(paths::executableFolder(), module, function);
}

}  // namespace orvane::modules
