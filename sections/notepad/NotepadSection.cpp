/*
 * Adds the notepad panel to the main window as a deferred part tied to the menu's notepad button.
 */
#include "notepad/NotepadSection.h"

#include "mainwindow/MainWindow.h"
#include "notepad/NotepadPanel.h"

namespace orvane::desk {

void NotepadSection::install(core::MainWindow& window) {
    window.addDeferredPart({window.menuButton(core::MenuButton::Notepad)}, [&window] { new NotepadPanel(window); });
}

}  // namespace orvane::desk
