#include "WebPagesSections.h"

namespace orvane::webpages {

// Contributes no sections of its own: the returned list is empty.
core::MainWindowSections webPagesSections() { return {}; }

}  // namespace orvane::webpages
