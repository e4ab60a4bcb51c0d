#include "services/Services.h"

#include "services/CurlMail.h"
#include "services/DesktopShell.h"
#include "services/QtDesktop.h"
#include "services/QtMessageBoxes.h"
#include "services/X11Hotkeys.h"

namespace orvane::services {

Services Services::forThisDesktop() {
    Services services;
    services.messageBoxes = std::make_unique<QtMessageBoxes>();
    services.shell = std::make_unique<DesktopShell>();
    services.hotkeys = std::make_unique<X11Hotkeys>();
    services.desktop = std::make_unique<QtDesktop>();
    services.folderDialog = std::make_unique<QtFolderDialog>();
    services.fileDialogs = std::make_unique<QtFileDialogs>();
    services.mail = std::make_unique<CurlMail>();
    return services;
}

}  // namespace orvane::services
