#pragma once

#include "database/Database.h"

#include <QObject>

namespace orvane::web {

// The stores of the user's two site lists, kept by their section for the main window's life: the
// quick-query sites and the application-download sites, each a table "Program" in its own file of
// the program folder.
class SiteStores : public QObject {
    Q_OBJECT
public:
    explicit SiteStores(QObject* parent);
    // The file of the first store that is missing or unusable; empty when both opened.
    QString open(const QString& programFolder);
    database::RecordSet& quickQuery() { return quickQuery_; }
    database::RecordSet& appSites() { return appSites_; }

private:
    database::DatabaseConnection quickQueryDb_{QStringLiteral("数据库连接3")};
    database::DatabaseConnection appSitesDb_{QStringLiteral("数据库连接2")};
    database::RecordSet quickQuery_;
    database::RecordSet appSites_;
};

}  // namespace orvane::web
