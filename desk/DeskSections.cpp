#include "DeskSections.h"

#include "tools/WindowsTools.h"

namespace orvane::desk {

core::MainWindowSections deskSections() { return {std::make_shared<WindowsToolsSection>()}; }

}  // namespace orvane::desk
