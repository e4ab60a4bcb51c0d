#pragma once

#include "services/Power.h"

namespace orvane::services {

// Power through systemd-logind on the system bus (DBUS_SYSTEM_BUS_ADDRESS names another bus). The
// bus is reached only when a request is made, and every call waits for its answer off the caller's
// thread.
class LogindPower : public Power {
public:
    void request(PowerAction action, QObject* context, PowerDone done) override;
};

}  // namespace orvane::services
