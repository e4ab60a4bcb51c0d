#pragma once

#include <memory>
#include <vector>

namespace orvane::core {

// The sections the program's entry hands to every main window it loads, in install order; what a
// section is belongs to the main window (mainwindow/MainWindowSection.h).
class MainWindowSection;
using MainWindowSections = std::vector<std::shared_ptr<MainWindowSection>>;

}  // namespace orvane::core
