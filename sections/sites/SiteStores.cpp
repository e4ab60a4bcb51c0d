#include "sites/SiteStores.h"

#include "paths/Paths.h"

namespace orvane::web {

SiteStores::SiteStores(QObject* parent) : QObject(parent) {}

bool SiteStores::open(const QString& programFolder) {
    const QString table = QStringLiteral("Program");
    if (!quickQueryDb_.openStore(paths::join(programFolder, QStringLiteral("\\data\\Inquiry.dat")), table))
        return false;
    quickQuery_.attach(&quickQueryDb_);
    if (!appSitesDb_.openStore(paths::join(programFolder, QStringLiteral("\\data\\Program.dat")), table)) return false;
    appSites_.attach(&appSitesDb_);
    return true;
}

}  // namespace orvane::web
