#pragma once

class QWidget;

namespace orvane::core {

class ProgramState;

// Puts the program's shortcut on the desktop when none is there, as every start does. True when a
// new shortcut reached the desktop.
bool placeDesktopShortcut(ProgramState& state);

// The message of a new shortcut, over the window that owns it: the main window, once the user
// sees it, rather than the login window it would otherwise cover.
void tellDesktopShortcutPlaced(ProgramState& state, QWidget* owner);

}  // namespace orvane::core
