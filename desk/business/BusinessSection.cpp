/*
 * Connects the main window's card button to RecordsWindow::MainMenuPhoneBookButtonClick, with the
 * main window as context, so Qt drops the connection when the window is destroyed.
 */
#include "business/BusinessSection.h"

#include "business/RecordsWindow.h"
#include "main/MainWindow.h"

#include <QAbstractButton>

namespace orvane::desk {

void BusinessSection::install(core::MainWindow& window) {
    QObject::connect(window.unitAs<QAbstractButton>(QStringLiteral("我的名片按钮")), &QAbstractButton::clicked, &window,
                     [&window] { RecordsWindow::MainMenuPhoneBookButtonClick(window); });
}

}  // namespace orvane::desk
