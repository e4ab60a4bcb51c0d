#pragma once

#include <functional>

class QObject;

namespace orvane::services {

enum class PowerAction { PowerOff, Reboot, Suspend, LogOff };

// What became of a power request.
enum class PowerOutcome {
    Accepted,
    Refused,      // the system answered no (no right to it, or something holds it back)
    NoSession,    // log off: the program runs in no login session
    Unreachable,  // no system bus, no power service on it, or no answer in time
};

using PowerDone = std::function<void(PowerOutcome)>;

// Ending the session or the machine's run at once, without asking. The request returns at once;
// done runs later with the system's answer, on the thread of context, unless context is destroyed
// first.
class Power {
public:
    virtual ~Power() = default;
    virtual void request(PowerAction action, QObject* context, PowerDone done) = 0;
};

}  // namespace orvane::services
