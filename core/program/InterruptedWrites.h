#pragma once

#include <QString>

namespace orvane::core {

// Removes the temporary files and lock files that writes cut short by the end of their process left
// in the program's own folders: the program folder, "data", "dll", "txt", "My background" and this
// build's modules folder, and the modules folders of older releases that no running copy of the
// program holds. This build's modules folder is held for the rest of the run. Files a live writer still holds, and
// every other folder (a user's notes among them), stay as they are.
void removeInterruptedWrites(const QString& programFolder);

}  // namespace orvane::core
