#pragma once

#include "services/ProgramEnd.h"

namespace orvane::core {

// Ends the message loop; when the loop is not running yet, the entry sees the request and does
// not start it.
class MessageLoopEnd : public services::ProgramEnd {
public:
    void end(int exitCode) override;
};

// The main program: globals, the exit routine, the login window, the message loop; returns the
// process's exit code.
int ProgramEntry(int argc, char** argv);

}  // namespace orvane::core
