#pragma once

#include "mainwindow/MainWindowSection.h"

namespace orvane::desk {

// The notepad behind the main menu's 记事本按钮.
class NotepadSection : public core::MainWindowSection {
public:
    void install(core::MainWindow& window) override;
};

}  // namespace orvane::desk
