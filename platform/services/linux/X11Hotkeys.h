#pragma once

#include "services/Hotkeys.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <cstdint>
#include <vector>

struct xcb_connection_t;

namespace orvane::services {

// System-wide hotkeys as key grabs on the X root window. Without an X connection (the offscreen
// platform, a Wayland session without XWayland) every registration is refused.
class X11Hotkeys : public QObject, public Hotkeys, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit X11Hotkeys(QObject* parent = nullptr);
    ~X11Hotkeys() override;

    int registerHotkey(QKeyCombination combination) override;
    bool unregisterHotkey(int identifier) override;
    void setActivationHandler(std::function<void(int identifier)> handler) override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Registration {
        int identifier = 0;
        std::uint16_t modifierMask = 0;
        std::uint8_t keycode = 0;
    };

    std::uint8_t keycodeFor(Qt::Key key) const;
    int newIdentifier() const;
    bool grab(std::uint16_t modifierMask, std::uint8_t keycode);
    void ungrab(std::uint16_t modifierMask, std::uint8_t keycode);

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    std::vector<Registration> registrations_;
    std::function<void(int)> handler_;
};

}  // namespace orvane::services
