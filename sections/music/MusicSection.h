#pragma once

#include "mainwindow/MainWindowSection.h"

#include <functional>

namespace orvane::web {

// The online-music window: opened from the main menu, from other sections through the main
// window's request for it, and at start-up when the settings ask for it.
class MusicSection : public core::MainWindowSection {
public:
    using Opener = std::function<void(core::MainWindow&)>;
    // Opens the window with the given routine; by default through the music program.
    explicit MusicSection(Opener open = openMusicProgram);

    void install(core::MainWindow& window) override;
    void mainWindowCreated(core::MainWindow& window) override;

    // The window lives in a program of its own in the release folder, started when the window
    // opens; while it runs, the window comes to the front instead.
    static void openMusicProgram(core::MainWindow& window);

private:
    Opener open_;
};

core::MainWindowSections musicSections();

}  // namespace orvane::web
