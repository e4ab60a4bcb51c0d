#pragma once

namespace orvane::files {

// A write beyond the process's file-size limit (ulimit -f) then fails like any refused write
// instead of ending the program with SIGXFSZ. Called once at the start of each program.
void reportWritesBeyondTheSizeLimit();

}  // namespace orvane::files
