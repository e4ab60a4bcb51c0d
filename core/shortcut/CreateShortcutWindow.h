#pragma once

class QWidget;

namespace orvane::core {

class ProgramState;

// Puts the program's shortcut on the desktop at every start when none is there. The window does
// its whole work in its created event and is gone when load returns; it never shows.
class CreateShortcutWindow {
public:
    CreateShortcutWindow(ProgramState& state, QWidget* messageParent);

    static void load(ProgramState& state, QWidget* messageParent);

    void CreateShortcutWindowCreated();

private:
    ProgramState& state_;
    QWidget* messageParent_;
};

}  // namespace orvane::core
