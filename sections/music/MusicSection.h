#pragma once

#include "mainwindow/MainWindowSection.h"
#include "music/MusicWindowPlugin.h"

#include <functional>

namespace orvane::web {

// The online-music window: opened from the main menu, from other sections through the handler
// "MainMenuOnlineMusicButtonClick", and at start-up when the settings ask for it.
class MusicSection : public core::MainWindowSection {
public:
    using Opener = std::function<void(core::MainWindow&)>;
    // Opens the window with the given routine; by default through the plugin beside the program.
    explicit MusicSection(Opener open = openFromMusicPlugin);

    void install(core::MainWindow& window) override;
    void mainWindowCreated(core::MainWindow& window) override;

    // Opens the music window of the main window through the plugin, which shows the player page
    // of the deployment settings and opens the addresses the user clicks through the shell.
    static void openWith(MusicWindowPlugin& plugin, core::MainWindow& window);

    // The window lives in a plugin of its own ("orvane_music" in the program folder), loaded the
    // first time the window opens. A plugin that is missing, or of another build, opens nothing.
    static void openFromMusicPlugin(core::MainWindow& window);

private:
    Opener open_;
};

core::MainWindowSections musicSections();

}  // namespace orvane::web
