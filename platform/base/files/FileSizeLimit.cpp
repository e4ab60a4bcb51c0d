/*
 * Ignores SIGXFSZ, where defined, so oversized writes fail instead of ending.
 */
#include "files/FileSizeLimit.h"

#include <csignal>

namespace orvane::files {

void reportWritesBeyondTheSizeLimit() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace orvane::files
