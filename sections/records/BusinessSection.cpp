#include "records/BusinessSection.h"

#include "mainwindow/MainWindow.h"
#include "records/RecordsWindow.h"

#include <QAbstractButton>

namespace orvane::desk {

void BusinessSection::install(core::MainWindow& window) {
    QObject::connect(window.menuButton(core::MenuButton::PhoneBook), &QAbstractButton::clicked, &window,
                     [&window] { RecordsWindow::MainMenuPhoneBookButtonClick(window); });
}

}  // namespace orvane::desk
