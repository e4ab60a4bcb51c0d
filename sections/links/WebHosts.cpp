/*
 * Assembles addresses by plain concatenation: scheme, host and path are joined with no encoding or
 * checking. Only the download-site search percent-encodes its part, the trimmed program name.
 */
#include "links/WebHosts.h"

#include <QUrl>

namespace orvane::web::hosts {

QString http(const char* host, const char* path) {
    return QStringLiteral("http://") + QString::fromUtf8(host) + QString::fromUtf8(path);
}

QString https(const char* host, const char* path) {
    return QStringLiteral("https://") + QString::fromUtf8(host) + QString::fromUtf8(path);
}

QString softPage(int pageId) {
    return QStringLiteral("http://") + QString::fromUtf8(DownloadSite) + QStringLiteral("/soft/") +
           QString::number(pageId) + QStringLiteral(".htm");
}

QString softSearch(const QString& name) {
    // toPercentEncoding encodes the name's UTF-8 bytes into ASCII, so fromLatin1 keeps the text
    // unchanged. For example, " A B " becomes "A%20B".
    return QString::fromUtf8(DownloadSiteSearch) + QString::fromLatin1(QUrl::toPercentEncoding(name.trimmed()));
}

}  // namespace orvane::web::hosts
