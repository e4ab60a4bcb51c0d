/*
 * Builds this subsystem's five sections as shared objects, in the order they are installed into
 * the main window, so moving an entry changes when it is installed.
 */
#include "DeskSections.h"

#include "notepad/NotepadSection.h"
#include "power/PowerSection.h"
#include "records/BusinessSection.h"
#include "texttools/TextToolsSection.h"
#include "tools/WindowsTools.h"

namespace orvane::desk {

core::MainWindowSections deskSections() {
    return {
        std::make_shared<TextToolsSection>(),    std::make_shared<NotepadSection>(),
        std::make_shared<BusinessSection>(),     std::make_shared<PowerSection>(),
        std::make_shared<WindowsToolsSection>(),
    };
}

}  // namespace orvane::desk
