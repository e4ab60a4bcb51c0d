#include "AllSections.h"
#include "entry/ProgramEntry.h"
#include "files/FileSizeLimit.h"

int main(int argc, char** argv) {
    orvane::files::reportWritesBeyondTheSizeLimit();
    return orvane::core::ProgramEntry(argc, argv, orvane::app::allSections());
}
