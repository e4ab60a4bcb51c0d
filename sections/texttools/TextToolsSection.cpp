/*
 * Installs the text tools by giving the main window a deferred part, tied to the special-tools
 * menu button, that constructs the panel.
 */
#include "texttools/TextToolsSection.h"

#include "mainwindow/MainWindow.h"
#include "texttools/TextToolsPanel.h"

namespace orvane::desk {

void TextToolsSection::install(core::MainWindow& window) {
    window.addDeferredPart({window.menuButton(core::MenuButton::SpecialTools)},
                           [&window] { new TextToolsPanel(window); });
}

}  // namespace orvane::desk
