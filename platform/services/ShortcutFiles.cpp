#include "services/ShortcutFiles.h"

#include <QDir>
#include <QFileInfo>

namespace orvane::services {

QString resolveShortcutTarget(const QString& path) {
    // The same bound the system puts on a chain of links.
    constexpr int maxLinks = 40;
    QFileInfo link(path);
    if (!link.isSymLink()) return {};
    for (int hops = 0; hops < maxLinks; ++hops) {
        const QString target = link.symLinkTarget();
        if (target.isEmpty()) return {};
        link = QFileInfo(target);
        if (!link.isSymLink()) return QDir::toNativeSeparators(target);
    }
    return {};
}

}  // namespace orvane::services
