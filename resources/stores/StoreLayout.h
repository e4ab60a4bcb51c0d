#pragma once

#include <QString>

namespace orvane::stores {

// Lays out the program folder the program expects to find: its folders, its empty stores and
// the settings files it ships with. Files already there are left as they are, so a user's data
// survives.
bool layOutProgramFolder(const QString& programFolder);

}  // namespace orvane::stores
