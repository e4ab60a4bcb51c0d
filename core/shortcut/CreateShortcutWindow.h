#pragma once

class QWidget;

namespace orvane::core {

class ProgramState;

// Puts the program's shortcut on the desktop at every start when none is there. The window does
// its whole work in its created event and is gone when load returns; it never shows.
class CreateShortcutWindow {
public:
    explicit CreateShortcutWindow(ProgramState& state);

    // True when a new shortcut reached the desktop.
    static bool load(ProgramState& state);
    // The message of a new shortcut, over the window that owns it: the main window, once the user
    // sees it, rather than the login window it would otherwise cover.
    static void tellLoaded(ProgramState& state, QWidget* owner);

    void CreateShortcutWindowCreated();

private:
    ProgramState& state_;
    bool created_ = false;
};

}  // namespace orvane::core
