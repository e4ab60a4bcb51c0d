#pragma once

namespace orvane::core {

class ProgramState;

// Puts the program's shortcut on the desktop at every start when none is there. The window does
// its whole work in its created event and is gone when load returns; it never shows.
class CreateShortcutWindow {
public:
    explicit CreateShortcutWindow(ProgramState& state);

    static void load(ProgramState& state);

    void CreateShortcutWindowCreated();

private:
    ProgramState& state_;
};

}  // namespace orvane::core
