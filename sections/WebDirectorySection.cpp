#include "WebDirectorySection.h"

#include "appdirectory/AppDirectory.h"
#include "appdirectory/AppDirectoryData.h"
#include "links/LinkCatalogues.h"
#include "links/LinkLists.h"
#include "mainwindow/MainWindow.h"
#include "program/ProgramState.h"
#include "sites/SiteLists.h"
#include "sites/SiteStores.h"

#include <QList>

namespace orvane::web {

void WebDirectorySection::install(core::MainWindow& window) {
    QList<QAbstractButton*> opening = {window.appCentreButton(core::AppCentreButton::OtherApps),
                                       window.menuButton(core::MenuButton::QuickQuery)};
    for (const auto& catalogues : {directoryCategories(), linkCatalogues()}) {
        for (const FixedCatalogue& c : catalogues) opening << window.button(c.button);
    }
    // The stores open with the window; the lists that show them are built at their first use.
    auto* stores = new SiteStores(&window);
    window.addDeferredPart(opening, [&window, stores] {
        // The report lists of the site lists lie in the panels the other two build.
        auto* directory = new AppDirectory(window);
        auto* links = new LinkLists(window);
        auto* sites = new SiteLists(window, *stores, directory->panel());
        directory->setSiteLists(sites);
        links->setSiteLists(sites);
    });
}

QString WebDirectorySection::openStores(core::MainWindow& window) {
    auto* stores = window.findChild<SiteStores*>(QString(), Qt::FindDirectChildrenOnly);
    const QString programFolder = window.state().folders().programFolder;
    return stores ? stores->open(programFolder) : programFolder;
}

}  // namespace orvane::web
