/*
 * Adds the my-pages panel to the main window as a deferred part tied to the menu's my-pages
 * button; the callback makes the panel, registers it and wires the button to it.
 */
#include "mypages/MyPagesSection.h"

#include "mainwindow/MainWindow.h"
#include "mypages/MyPagesPanel.h"

#include <QAbstractButton>

namespace orvane::webpages {

void MyPagesSection::install(core::MainWindow& window) {
    QAbstractButton* button = window.menuButton(core::MenuButton::MyPages);
    window.addDeferredPart({button}, [&window, button] {
        auto* panel = new MyPagesPanel(window);
        window.registerSectionPanel(panel);
        // The panel is the connection's context, so the connection ends when the panel is
        // destroyed.
        QObject::connect(button, &QAbstractButton::clicked, panel, [panel] { panel->MainMenuMyPagesButtonClick(); });
    });
}

}  // namespace orvane::webpages
