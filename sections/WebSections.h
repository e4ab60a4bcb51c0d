#pragma once

#include "mainwindow/MainWindowSection.h"

namespace orvane::web {

// The sections of this subsystem, in the order they are installed into the main window.
core::MainWindowSections webSections();

}  // namespace orvane::web
