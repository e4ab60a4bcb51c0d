/*
 * Connects the main menu's web-search button to the search window's static handler, so each click
 * opens a window or raises the open one.
 */
#include "search/SearchSection.h"

#include "mainwindow/MainWindow.h"
#include "search/SearchWindow.h"

#include <QAbstractButton>

namespace orvane::web::search {

void SearchSection::install(core::MainWindow& window) {
    QObject::connect(window.menuButton(core::MenuButton::WebSearch), &QAbstractButton::clicked, &window,
                     [&window] { SearchWindow::MainMenuWebSearchButtonClick(window); });
}

}  // namespace orvane::web::search
