/*
 * Creates a TextToolsPanel for the main window and registers it there as a unit.
 */
#include "texttools/TextToolsSection.h"

#include "main/MainWindow.h"
#include "texttools/TextToolsPanel.h"

namespace orvane::desk {

void TextToolsSection::install(core::MainWindow& window) {
    auto* panel = new TextToolsPanel(window);
    window.registerUnit(panel);
}

}  // namespace orvane::desk
