#pragma once

#include "main/MainWindowSection.h"

#include <functional>

namespace orvane::web {

// The online-music window: opened from the main menu, from other sections through the handler
// "MainMenuOnlineMusicButtonClick", and at start-up when the settings ask for it.
class MusicSection : public core::MainWindowSection {
public:
    using Opener = std::function<void(core::MainWindow&)>;
    // Opens the window with the given routine; by default from the music module beside the program.
    explicit MusicSection(Opener open = openFromMusicModule);

    void install(core::MainWindow& window) override;
    void mainWindowCreated(core::MainWindow& window) override;

    // The window lives in a module of its own ("orvane_music" in the program folder), loaded the
    // first time the window opens: only it needs the web engine, whose libraries would otherwise
    // weigh on every start. A missing module opens nothing.
    static void openFromMusicModule(core::MainWindow& window);

private:
    Opener open_;
};

core::MainWindowSections musicSections();

}  // namespace orvane::web
