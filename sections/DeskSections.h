#pragma once

#include "mainwindow/MainWindowSection.h"

namespace orvane::desk {

// The sections of this subsystem, in the order they are installed into the main window.
core::MainWindowSections deskSections();

}  // namespace orvane::desk
