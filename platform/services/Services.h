#pragma once

#include "services/Desktop.h"
#include "services/Hotkeys.h"
#include "services/Mail.h"
#include "services/MessageBoxes.h"
#include "services/ProgramEnd.h"
#include "services/Shell.h"

#include <memory>

namespace orvane::services {

// Everything the program reaches outside the process through, chosen once at start.
struct Services {
    std::unique_ptr<MessageBoxes> messageBoxes;
    std::unique_ptr<ProgramEnd> programEnd;
    std::unique_ptr<Shell> shell;
    std::unique_ptr<Hotkeys> hotkeys;
    std::unique_ptr<Desktop> desktop;
    std::unique_ptr<FolderDialog> folderDialog;
    std::unique_ptr<FileDialogs> fileDialogs;
    std::unique_ptr<Mail> mail;

    // The real implementations for the platform the program was built for.
    static Services forThisDesktop();
};

}  // namespace orvane::services
