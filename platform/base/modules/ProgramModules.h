#pragma once

#include <QString>

namespace orvane::modules {

// Parts of the program whose libraries are large and rarely needed (mail, sound, the web engine)
// live in modules beside the program, loaded when first used, so that those libraries weigh on
// no start. A module stays loaded for the rest of the run once resolved. A module links none of
// the program's libraries: it uses the program's own copy of them (orvane_module in the build).

// The function of the module named module (its file name without the system's suffix, such as
// "orvane_mail") in folder; null when the module or the function is missing or cannot be loaded.
QFunctionPointer moduleFunction(const QString& folder, const QString& module, const char* function);

// The same, for a module beside the running program.
QFunctionPointer moduleFunction(const QString& module, const char* function);

// A module's object factory, resolved beside the running program: the object, or null.
template <class T>
T* createFromModule(const QString& module, const char* factory) {
    using Create = T* (*)();
    const auto create = reinterpret_cast<Create>(moduleFunction(module, factory));
    return create ? create() : nullptr;
}

}  // namespace orvane::modules
