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

// True when opening the path starts it as a program: an executable file whose type is a program
// (a binary or a script with its interpreter line). The execute bit alone does not make one:
// on FAT, NTFS and exFAT mounts every document carries it.
bool opensAsProgram(const QString& path);

}  // namespace orvane::services
