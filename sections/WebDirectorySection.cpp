#include "WebDirectorySection.h"

#include "appdirectory/AppDirectory.h"
#include "appdirectory/AppDirectoryData.h"
#include "links/LinkCatalogues.h"
#include "links/LinkLists.h"
#include "mainwindow/MainWindow.h"
#include "sites/SiteLists.h"

#include <QList>

namespace orvane::web {

void WebDirectorySection::install(core::MainWindow& window) {
    QList<QAbstractButton*> opening = {window.appCentreButton(core::AppCentreButton::OtherApps),
                                       window.menuButton(core::MenuButton::QuickQuery)};
    for (const auto& catalogues : {directoryCategories(), linkCatalogues()}) {
        for (const FixedCatalogue& c : catalogues) opening << window.button(c.button);
    }
    window.addDeferredPart(opening, [&window] {
        // The report lists of the site lists lie in the panels the other two build.
        auto* directory = new AppDirectory(window);
        auto* links = new LinkLists(window);
        auto* sites = new SiteLists(window, directory->panel());
        directory->setSiteLists(sites);
        links->setSiteLists(sites);
    });
}

}  // namespace orvane::web
