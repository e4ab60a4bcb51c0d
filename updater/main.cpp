/*
 * Turns on reporting of writes beyond the file-size limit, then runs the updater.
 */
#include "UpdaterProgram.h"
#include "files/FileSizeLimit.h"

int main(int argc, char** argv) {
    orvane::files::reportWritesBeyondTheSizeLimit();
    return orvane::updater::UpdaterEntry(argc, argv);
}
