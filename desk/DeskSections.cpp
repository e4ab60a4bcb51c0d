#include "DeskSections.h"

#include "notepad/NotepadSection.h"
#include "texttools/TextToolsSection.h"
#include "tools/WindowsTools.h"

namespace orvane::desk {

core::MainWindowSections deskSections() {
    return {
        std::make_shared<TextToolsSection>(),
        std::make_shared<NotepadSection>(),
        std::make_shared<WindowsToolsSection>(),
    };
}

}  // namespace orvane::desk
