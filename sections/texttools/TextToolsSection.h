#pragma once

#include "mainwindow/MainWindowSection.h"

namespace orvane::desk {

// The special-tools section: the six text tools behind the main menu's 特殊工具按钮.
class TextToolsSection : public core::MainWindowSection {
public:
    void install(core::MainWindow& window) override;
};

}  // namespace orvane::desk
