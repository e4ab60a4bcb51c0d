/*
 * Lists the sections this build installs into the main window: the text tools first, then the
 * notepad.
 */
#include "DeskSections.h"

#include "notepad/NotepadSection.h"
#include "texttools/TextToolsSection.h"

namespace orvane::desk {

core::MainWindowSections deskSections() {
    return {
        std::make_shared<TextToolsSection>(),
        std::make_shared<NotepadSection>(),
    };
}

}  // namespace orvane::desk
