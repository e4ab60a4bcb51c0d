#pragma once

#include "main/MainWindowSection.h"

namespace orvane::web {

// The online-music window: opened from the main menu, from other sections through the handler
// "MainMenuOnlineMusicButtonClick", and at start-up when the settings ask for it.
class MusicSection : public core::MainWindowSection {
public:
    void install(core::MainWindow& window) override;
    void mainWindowCreated(core::MainWindow& window) override;
};

// The sections of the music library (kept apart: it alone needs the web engine).
core::MainWindowSections musicSections();

}  // namespace orvane::web
