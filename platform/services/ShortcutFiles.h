#pragma once

#include <QString>

namespace orvane::services {

// The file a shortcut on this desktop (a symbolic link) finally points to, through any chain
// of links; the empty text when the path is not a shortcut or the chain does not end.
QString resolveShortcutTarget(const QString& path);

}  // namespace orvane::services
