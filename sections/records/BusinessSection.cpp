#include "business/BusinessSection.h"

#include "business/RecordsWindow.h"
#include "main/MainWindow.h"

#include <QAbstractButton>

namespace orvane::desk {

void BusinessSection::install(core::MainWindow& window) {
    QObject::connect(window.menuButton(core::MenuButton::PhoneBook), &QAbstractButton::clicked, &window,
                     [&window] { RecordsWindow::MainMenuPhoneBookButtonClick(window); });
}

}  // namespace orvane::desk
