#include "WebSections.h"

namespace orvane::web {

core::MainWindowSections webSections() { return {}; }

}  // namespace orvane::web
