#include "AllSections.h"
#include "files/FileSizeLimit.h"
#include "program/ProgramEntry.h"

int main(int argc, char** argv) {
    orvane::files::reportWritesBeyondTheSizeLimit();
    return orvane::core::ProgramEntry(argc, argv, orvane::app::allSections());
}
