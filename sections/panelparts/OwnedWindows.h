#pragma once

class QWidget;

namespace orvane::core {
class MainWindow;
}

// Where the windows that belong to the main window open.
namespace orvane::panelparts {

// Moves the window over the middle of the main window, kept within the screen's work area, so that
// it opens where the user's eye already is however far the main window lies from the centre.
void placeOverOwner(QWidget& window, core::MainWindow& owner);

}  // namespace orvane::panelparts
