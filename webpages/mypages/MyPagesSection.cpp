/*
 * Defers building the my-pages panel through addDeferredPart, keyed by its menu button. When
 * built, the panel is registered and that button is bound to the panel's handler.
 */
#include "mypages/MyPagesSection.h"

#include "main/MainWindow.h"
#include "mypages/MyPagesPanel.h"

#include <QAbstractButton>

namespace orvane::webpages {

void MyPagesSection::install(core::MainWindow& window) {
    const QString button = QStringLiteral("我的网页按钮");
    window.addDeferredPart({button}, [&window, button] {
        auto* panel = new MyPagesPanel(window);
        window.registerUnit(panel);
        // The panel is the connection's context, so the binding ends when the panel is destroyed.
        QObject::connect(window.unitAs<QAbstractButton>(button), &QAbstractButton::clicked, panel,
                         [panel] { panel->MainMenuMyPagesButtonClick(); });
    });
}

}  // namespace orvane::webpages
