#include "DeskSections.h"

#include "business/BusinessSection.h"
#include "power/PowerSection.h"

namespace orvane::desk {

core::MainWindowSections deskSections() {
    return {std::make_shared<BusinessSection>(), std::make_shared<PowerSection>()};
}

}  // namespace orvane::desk
