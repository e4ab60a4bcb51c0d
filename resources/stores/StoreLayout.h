#pragma once

#include <QString>

namespace orvane::stores {

// Lays out the program folder the program expects to find: its folders and its empty stores.
// Stores already there are left as they are, so a user's data survives.
bool layOutProgramFolder(const QString& programFolder);

}  // namespace orvane::stores
