/*
 * Registers a deferred part keyed to the notepad button; its callback creates a NotepadPanel for
 * the main window and registers it as a unit.
 */
#include "notepad/NotepadSection.h"

#include "main/MainWindow.h"
#include "notepad/NotepadPanel.h"

namespace orvane::desk {

void NotepadSection::install(core::MainWindow& window) {
    window.addDeferredPart({QStringLiteral("记事本按钮")},
                           [&window] { window.registerUnit(new NotepadPanel(window)); });
}

}  // namespace orvane::desk
