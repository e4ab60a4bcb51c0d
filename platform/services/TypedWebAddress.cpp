#include "services/TypedWebAddress.h"

#include "services/Shell.h"

#include <QRegularExpression>

namespace orvane::services {

QString typedWebAddress(const QString& typed) {
    const QString address = typed.trimmed();
    // The host runs up to the first path, query or fragment; it may carry a port. Host labels are
    // letters (any script, for internationalised names), digits and hyphens, so nothing before the
    // path can name another host (a "@") or another scheme.
    static const QRegularExpression wwwHost(QStringLiteral(R"(^www(\.[\p{L}\p{N}-]+)+\.?(:\d{1,5})?([/?#]|$))"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (!wwwHost.match(address).hasMatch()) return address;
    return QStringLiteral("http://") + address;
}

bool openTypedWebAddress(Shell& shell, const QString& typed) { return shell.openUrl(typedWebAddress(typed)); }

}  // namespace orvane::services
