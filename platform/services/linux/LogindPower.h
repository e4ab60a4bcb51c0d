#pragma once

#include "services/Power.h"

#include <QString>

namespace orvane::services {

// Power through systemd-logind on the system bus (DBUS_SYSTEM_BUS_ADDRESS names another bus). The
// bus is reached only when a request is made.
class LogindPower : public Power {
public:
    bool powerOff() override;
    bool reboot() override;
    bool suspend() override;
    bool logOff() override;

private:
    bool callManager(const QString& method);
};

}  // namespace orvane::services
