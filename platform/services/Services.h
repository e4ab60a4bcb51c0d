#pragma once

#include "services/Desktop.h"
#include "services/Hotkeys.h"
#include "services/Mail.h"
#include "services/MessageBoxes.h"
#include "services/Power.h"
#include "services/ProgramEnd.h"
#include "services/Shell.h"
#include "services/Sound.h"
#include "services/Tray.h"
#include "services/SystemTools.h"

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
    std::unique_ptr<Power> power;
    std::unique_ptr<Tray> tray;
    std::unique_ptr<Sound> sound;
    std::unique_ptr<SystemTools> systemTools;

    // The real implementations for the platform the program was built for.
    static Services forThisDesktop();
};

}  // namespace orvane::services
