#include "AllSections.h"
#include "entry/ProgramEntry.h"
#include "files/FileSizeLimit.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
    // glibc raises its threshold for mapping a block of its own past any large block freed, so that
    // later large blocks come from the heap, where growing one copies it and keeps both copies
    // resident: a text box's document grown by a pasted text of megabytes peaked at five times the
    // text. A fixed threshold keeps them mapped, and grows them in place.
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    orvane::files::reportWritesBeyondTheSizeLimit();
    return orvane::core::ProgramEntry(argc, argv, orvane::app::allSections());
}
