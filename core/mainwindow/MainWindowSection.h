#pragma once

#include "program/SectionList.h"

#include <QString>

namespace orvane::core {

class MainWindow;

// What the start says when a store does not open: that the program closes, the file, and what
// stands in its place.
QString storeOpenFailureText(const QString& file);

// How a section outside the core fills the main window.
//
// The main window is a host: it builds its own frame (main menu with the section buttons, the
// application-centre buttons, the power panel, the shared list frame, the no-permission notice)
// and knows no section. Each feature under sections/ offers one or more sections, gathered
// in lists that install together (WebSections, DeskSections, ...); the program's entry (app/main.cpp) hands them to
// ProgramEntry, which keeps them in ProgramState::sections, and every MainWindow installs them in that order while it
// is built.
//
// A section, in install():
//   - creates its panels with MainWindow::addPanel (hidden, off their place) or as widget classes
//     of its own (MyPagesPanel, ...) with the window as their parent, and keeps typed members for
//     the parts it builds; unit names are only their object names, for tests and layout tables.
//     A section finds a part by name only inside a panel it built itself (findChild on it);
//   - reaches the window's own units through typed accessors, never by their names, e.g.
//       connect(window.menuButton(MenuButton::MyPages), &QAbstractButton::clicked, ...);
//       window.mainMenuButton()->setEnabled(false);
//       window.hideNoPermissionNotice();
//   - registers its panels for switching (registerSectionPanel), its lists with the shared list
//     frame (listFrame().addList, then listFrame().showList) and the hover tips of its buttons
//     (addHoverTip); a panel it builds late is a deferred part (addDeferredPart), built when its
//     trigger button is pressed;
//   - opens what another section owns through the window's typed requests, since sections do not
//     include each other's headers: the owner connects to the signal (onlineMusicRequested,
//     makerHomePageRequested), a caller calls the request (requestOnlineMusic,
//     requestMakerHomePage); nothing happens when the owner is not installed.
// mainWindowCreated() runs at the start-up step of MainWindowCreated that belongs to the
// sections: after the start-up settings, before the desktop shortcut.
//
// Windows of a section (SearchWindow, RecordsWindow, ...) are created by its handlers with the
// main window as their parent or transient owner; the section object itself keeps no state.
// A subsystem's tests build the main window with only that subsystem's sections installed
// (ProgramState::sections set before MainWindow::load).
class MainWindowSection {
public:
    virtual ~MainWindowSection() = default;
    virtual void install(MainWindow& window) = 0;
    // Opens the stores the section keeps, at the start before anything is written. Gives the file
    // of the first that is missing or unusable, and the main window then ends the program with its
    // message naming it; empty when all of them opened.
    virtual QString openStores(MainWindow& window) {
        (void)window;
        return {};
    }
    virtual void mainWindowCreated(MainWindow& window) { (void)window; }
};

}  // namespace orvane::core
