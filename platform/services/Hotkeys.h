#pragma once

#include <QKeyCombination>
#include <functional>

namespace orvane::services {

// System-wide hotkeys: a key with any of Alt, Control and Shift held.
class Hotkeys {
public:
    virtual ~Hotkeys() = default;
    // Returns the new registration's identifier (> 0), or 0 when the system refused it.
    virtual int registerHotkey(QKeyCombination combination) = 0;
    virtual bool unregisterHotkey(int identifier) = 0;
    // Called with the identifier whenever a registered hotkey is pressed.
    virtual void setActivationHandler(std::function<void(int identifier)> handler) = 0;
};

}  // namespace orvane::services
