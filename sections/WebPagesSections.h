#pragma once

#include "mainwindow/MainWindowSection.h"

namespace orvane::webpages {

// The sections of this subsystem, in the order they are installed into the main window.
core::MainWindowSections webPagesSections();

}  // namespace orvane::webpages
