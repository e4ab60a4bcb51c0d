/*
 * Registers a deferred part with the main window, keyed to its feedback menu button; the part
 * creates a FeedbackPanel parented to the window.
 */
#include "feedback/FeedbackSection.h"

#include "feedback/FeedbackPanel.h"
#include "mainwindow/MainWindow.h"

namespace orvane::web {

void FeedbackSection::install(core::MainWindow& window) {
    window.addDeferredPart({window.menuButton(core::MenuButton::Feedback)}, [&window] { new FeedbackPanel(window); });
}

}  // namespace orvane::web
