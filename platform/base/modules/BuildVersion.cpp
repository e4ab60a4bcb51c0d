// Alone in its file, so that another release of the same sources (the tests' next release) differs
// from this one in this file only.

#include "modules/ProgramModules.h"

#ifndef ORVANE_DISPLAY_VERSION
#error "ORVANE_DISPLAY_VERSION names the build"
#endif

namespace orvane::modules {

QString buildVersion() { return QStringLiteral(ORVANE_DISPLAY_VERSION); }

}  // namespace orvane::modules
