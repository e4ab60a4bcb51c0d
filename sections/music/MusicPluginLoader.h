#pragma once

#include "music/MusicWindowPlugin.h"

#include <QString>

namespace orvane::web {

// The music window's plugin in file (a path, with or without the system's suffix), loaded for the
// rest of the run; null, with the reason in error, when the file is missing, is no plugin of this
// kind, or was built for another version of the program. A plugin of another version is refused
// from its metadata, before any of its code runs.
MusicWindowPlugin* loadMusicWindowPlugin(const QString& file, QString* error = nullptr);

}  // namespace orvane::web
