/*
 * Centres an owned window on the main window's frame, then lets core::placeWithin pull that
 * rectangle into the desktop's available area before moving it there.
 */
#include "panelparts/OwnedWindows.h"

#include "mainwindow/MainWindow.h"
#include "mainwindow/WindowPlacement.h"
#include "program/ProgramState.h"

namespace orvane::panelparts {

void placeOverOwner(QWidget& window, core::MainWindow& owner) {
    QRect wanted(QPoint(), window.size());
    wanted.moveCenter(owner.frameGeometry().center());
    window.move(core::placeWithin(wanted, owner.state().services().desktop->availableArea()));
}

}  // namespace orvane::panelparts
