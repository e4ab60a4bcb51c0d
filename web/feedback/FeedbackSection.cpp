/*
 * Registers the feedback panel as a deferred part of the main window, built and registered by its
 * builder under the given unit name.
 */
#include "feedback/FeedbackSection.h"

#include "feedback/FeedbackPanel.h"
#include "main/MainWindow.h"

namespace orvane::web {

void FeedbackSection::install(core::MainWindow& window) {
    window.addDeferredPart({QStringLiteral("信息反馈按钮")},
                           [&window] { window.registerUnit(new FeedbackPanel(window)); });
}

}  // namespace orvane::web
