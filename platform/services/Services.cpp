/*
 * Builds the service set for a Linux desktop from the implementations under services/linux,
 * together with the module-backed mail and sound.
 */
#include "services/Services.h"

#include "services/ModuleServices.h"
#include "services/linux/DesktopShell.h"
#include "services/linux/LogindPower.h"
#include "services/linux/QtDesktop.h"
#include "services/linux/QtMessageBoxes.h"
#include "services/linux/QtTray.h"
#include "services/linux/X11Hotkeys.h"

namespace orvane::services {

// The objects are made here and owned by the returned set through unique_ptr; the set is then
// moved out to the caller.
Services Services::forThisDesktop() {
    Services services;
    services.messageBoxes = std::make_unique<QtMessageBoxes>();
    services.shell = std::make_unique<DesktopShell>();
    services.hotkeys = std::make_unique<X11Hotkeys>();
    services.desktop = std::make_unique<QtDesktop>();
    services.folderDialog = std::make_unique<QtFolderDialog>();
    services.fileDialogs = std::make_unique<QtFileDialogs>();
    // ModuleMail loads nothing yet. The mail module is opened by the first send, so a missing
    // module only shows up when mail is sent.
    services.mail = std::make_unique<ModuleMail>();
    services.power = std::make_unique<LogindPower>();
    services.tray = std::make_unique<QtTray>();
    services.sound = std::make_unique<ModuleSound>();
    services.systemTools = std::make_unique<DesktopSystemTools>();
    return services;
}

}  // namespace orvane::services
