#pragma once

namespace orvane::services {

// Ends the program's message loop. The program state calls it after its exit routine has run;
// nothing else ends the program.
class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;
    virtual void end(int exitCode) = 0;
};

}  // namespace orvane::services
