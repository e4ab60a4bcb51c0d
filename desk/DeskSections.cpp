#include "DeskSections.h"

#include "business/BusinessSection.h"

namespace orvane::desk {

core::MainWindowSections deskSections() { return {std::make_shared<BusinessSection>()}; }

}  // namespace orvane::desk
