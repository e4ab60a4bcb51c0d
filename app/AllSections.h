#pragma once

#include "mainwindow/MainWindowSection.h"

namespace orvane::app {

// The sections of every subsystem, in the order the main window installs them.
core::MainWindowSections allSections();

}  // namespace orvane::app
