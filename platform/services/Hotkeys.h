#pragma once

#include <functional>

namespace orvane::services {

// System-wide hotkeys. Modifiers follow the program's values: 1 Alt, 2 Control, 4 Shift.
// Key codes are Windows virtual-key codes ('A'..'Z', '0'..'9', 112.. for F1.., and so on).
class Hotkeys {
public:
    virtual ~Hotkeys() = default;
    // Returns the new registration's identifier (> 0), or 0 when the system refused it.
    virtual int registerHotkey(int modifiers, int keyCode) = 0;
    virtual bool unregisterHotkey(int identifier) = 0;
    // Called with the identifier whenever a registered hotkey is pressed.
    virtual void setActivationHandler(std::function<void(int identifier)> handler) = 0;
};

}  // namespace orvane::services
