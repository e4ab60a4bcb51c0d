#pragma once

#include <QString>

namespace orvane::core {

// Removes what writes cut short by the end of their process left behind: the temporary files in the
// program's own folders (the program folder, "data", "dll", "txt", "My background" and this build's
// modules folder), the lock files beside the settings files and the account file, and the modules
// folders of older releases that no running copy of the program holds. This build's modules folder
// is held for the rest of the run. Files a live writer still holds, any other "*.lock" (a user's
// note of that name) and every other folder stay as they are. The program starts from its own
// folder, so the settings files of the start folder lie there too.
void removeInterruptedWrites(const QString& programFolder);

}  // namespace orvane::core
