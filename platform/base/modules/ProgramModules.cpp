#include "modules/ProgramModules.h"

#include "paths/Paths.h"

#include <QLibrary>

namespace orvane::modules {

QFunctionPointer moduleFunction(const QString& folder, const QString& module, const char* function) {
    if (folder.isEmpty()) return nullptr;
    // QLibrary never unloads on destruction: what was resolved stays valid.
    QLibrary library(folder + QLatin1Char('/') + module);
    // A module uses the program's own classes: every symbol is bound at load, so a module that
    // needs what this program does not have fails to load instead of failing at its first call.
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    return library.resolve(function);
}

QFunctionPointer moduleFunction(const QString& module, const char* function) {
    return moduleFunction(paths::executableFolder(), module, function);
}

}  // namespace orvane::modules
