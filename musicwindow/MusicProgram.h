#pragma once

#include "music/MusicWindowHost.h"

#include <QString>
#include <functional>

class QWidget;

namespace orvane::music {

// Makes the music window for the host: the real window, or a stand-in in tests.
using MusicWindowFactory = std::function<QWidget*(const web::MusicWindowHost& host)>;

// The music program's entry, for the main program of the build ownBuild only: checks the
// arguments the main program gave, shows the window at its place, reports to the main program and
// ends when the window closes or the main program no longer wants it. Returns the exit code.
int MusicProgramEntry(int argc, char** argv, const QString& ownBuild, const MusicWindowFactory& makeWindow);

}  // namespace orvane::music
