/*
 * Lists this subsystem's sections, which is a single MyPagesSection.
 */
#include "WebPagesSections.h"

#include "mypages/MyPagesSection.h"

namespace orvane::webpages {

core::MainWindowSections webPagesSections() { return {std::make_shared<MyPagesSection>()}; }

}  // namespace orvane::webpages
