#pragma once

#include "services/Shell.h"

namespace orvane::services {

// The shell through the desktop's own handlers: the default browser, the file manager and the
// program registered for a document's type.
class DesktopShell : public Shell {
public:
    bool openUrl(const QString& url) override;
    bool openPath(const QString& path, const QString& workingFolder = {}) override;
    bool startProgram(const QString& program, const QStringList& arguments = {},
                      const QString& workingFolder = {}) override;
};

}  // namespace orvane::services
