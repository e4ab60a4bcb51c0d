#pragma once

#include "updates/ReleaseFiles.h"

#include <QString>

namespace orvane::updater {

// The update server and key from orvane.conf beside the program, the shipped defaults where a
// value is missing.
download::UpdateSource readUpdateSource(const QString& programFolder);

// The updater's entry: UpdaterWindow and the message loop; returns 0. The window's download goes
// with it.
int UpdaterEntry(int argc, char** argv);

}  // namespace orvane::updater
