#include "WebSections.h"

#include "version/SoftwareInfoSection.h"

namespace orvane::web {

core::MainWindowSections webSections() { return {std::make_shared<SoftwareInfoSection>()}; }

}  // namespace orvane::web
