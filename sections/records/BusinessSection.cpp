/*
 * Creates the phone book's store as a child of the main window and opens the records window when
 * the main menu's phone book button is clicked.
 */
#include "records/BusinessSection.h"

#include "mainwindow/MainWindow.h"
#include "program/ProgramState.h"
#include "records/BusinessStore.h"
#include "records/RecordsWindow.h"

#include <QAbstractButton>

namespace orvane::desk {

void BusinessSection::install(core::MainWindow& window) {
    auto* store = new BusinessStore(&window);
    QObject::connect(window.menuButton(core::MenuButton::PhoneBook), &QAbstractButton::clicked, &window,
                     [&window, store] { RecordsWindow::MainMenuPhoneBookButtonClick(window, *store); });
}

QString BusinessSection::openStores(core::MainWindow& window) {
    // Looks only among the window's direct children, which is where install put the store.
    auto* store = window.findChild<BusinessStore*>(QString(), Qt::FindDirectChildrenOnly);
    return store ? store->open(window.state().folders()) : window.state().folders().programFolder;
}

}  // namespace orvane::desk
