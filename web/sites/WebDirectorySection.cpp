/*
 * Hands the building of the directory, the link lists and the site lists to addDeferredPart, keyed
 * by every button that opens one of them. Once built, the site lists are handed to the other two.
 */
#include "sites/WebDirectorySection.h"

#include "appdirectory/AppDirectory.h"
#include "appdirectory/AppDirectoryData.h"
#include "links/LinkCatalogues.h"
#include "links/LinkLists.h"
#include "main/MainWindow.h"
#include "sites/SiteLists.h"

#include <QStringList>

namespace orvane::web {

void WebDirectorySection::install(core::MainWindow& window) {
    QStringList opening = {QStringLiteral("其它应用按钮"), QStringLiteral("快速查询按钮")};
    // The keys are the two fixed buttons plus the button of each directory category and each link
    // catalogue.
    for (const auto& catalogues : {directoryCategories(), linkCatalogues()}) {
        for (const FixedCatalogue& c : catalogues) opening << QString::fromUtf8(c.button);
    }
    window.addDeferredPart(opening, [&window] {
        // The report lists of the site lists lie in the panels the other two build.
        auto* directory = new AppDirectory(window);
        auto* links = new LinkLists(window);
        auto* sites = new SiteLists(window);
        directory->setSiteLists(sites);
        links->setSiteLists(sites);
    });
}

}  // namespace orvane::web
