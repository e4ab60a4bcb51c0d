#include "sites/WebDirectorySection.h"

#include "appdirectory/AppDirectory.h"
#include "links/LinkLists.h"
#include "sites/SiteLists.h"

namespace orvane::web {

void WebDirectorySection::install(core::MainWindow& window) {
    // The report lists of the site lists lie in the panels the other two build.
    auto* directory = new AppDirectory(window);
    auto* links = new LinkLists(window);
    auto* sites = new SiteLists(window);
    directory->setSiteLists(sites);
    links->setSiteLists(sites);
}

}  // namespace orvane::web
