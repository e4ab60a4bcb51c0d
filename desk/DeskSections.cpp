#include "DeskSections.h"

namespace orvane::desk {

core::MainWindowSections deskSections() { return {}; }

}  // namespace orvane::desk
