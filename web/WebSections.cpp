#include "WebSections.h"

#include "sites/WebDirectorySection.h"

namespace orvane::web {

core::MainWindowSections webSections() { return {std::make_shared<WebDirectorySection>()}; }

}  // namespace orvane::web
