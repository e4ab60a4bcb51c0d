#pragma once

namespace orvane::services {

// Ending the session or the machine's run at once, without asking. Each returns whether the
// request was accepted.
class Power {
public:
    virtual ~Power() = default;
    virtual bool powerOff() = 0;
    virtual bool reboot() = 0;
    virtual bool suspend() = 0;
    // Ends the session the program runs in.
    virtual bool logOff() = 0;
};

}  // namespace orvane::services
