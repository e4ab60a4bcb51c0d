/*
 * Opens the quick-query store, then the application-site store, each a table "Program" in the
 * program folder's data folder; a record set is attached only after its connection opens.
 */
#include "sites/SiteStores.h"

#include "paths/Paths.h"

namespace orvane::web {

SiteStores::SiteStores(QObject* parent) : QObject(parent) {}

QString SiteStores::open(const QString& programFolder) {
    const QString table = QStringLiteral("Program");
    const QString quickQuery = paths::join(programFolder, QStringLiteral("\\data\\Inquiry.dat"));
    // A failure here returns before the application-site store is tried.
    if (!quickQueryDb_.openStore(quickQuery, table)) return quickQuery;
    quickQuery_.attach(&quickQueryDb_);
    const QString appSites = paths::join(programFolder, QStringLiteral("\\data\\Program.dat"));
    if (!appSitesDb_.openStore(appSites, table)) return appSites;
    appSites_.attach(&appSitesDb_);
    return {};
}

}  // namespace orvane::web
