/*
 * Wires the online-music window into the main window. install registers a named handler and routes
 * the menu button through it, and mainWindowCreated may open the window at start-up.
 * openFromMusicModule resolves the module's entry once and keeps it.
 */
#include "music/MusicSection.h"

#include "app/ProgramState.h"
#include "ini/IniFile.h"
#include "main/MainWindow.h"
#include "modules/ProgramModules.h"
#include "paths/Paths.h"

#include <QAbstractButton>

namespace orvane::web {

MusicSection::MusicSection(Opener open) : open_(std::move(open)) {}

void MusicSection::install(core::MainWindow& window) {
    core::MainWindow* host = &window;
    // The opener is captured by value, so the handler does not refer back to this section.
    window.setHandler(QStringLiteral("MainMenuOnlineMusicButtonClick"), [host, open = open_] { open(*host); });
    // The click goes through callHandler, so replacing the named handler also changes what the
    // button does.
    QObject::connect(window.unitAs<QAbstractButton>(QStringLiteral("在线音乐按钮")), &QAbstractButton::clicked, &window,
                     [host] { host->callHandler(QStringLiteral("MainMenuOnlineMusicButtonClick")); });
}

void MusicSection::mainWindowCreated(core::MainWindow& window) {
    const QString programIni = paths::join(window.state().folders().programFolder, QStringLiteral("\\Program.dll"));
    // Only a stored value of exactly "0" opens the window; a missing file or key leaves it closed.
    if (ini::readValue(programIni, QStringLiteral("Config"), QStringLiteral("启动")) == QStringLiteral("0"))
        open_(window);
}

void MusicSection::openFromMusicModule(core::MainWindow& window) {
    using Open = void (*)(core::MainWindow*);
    // A failed lookup leaves the pointer null, so each later call tries the module again.
    static Open open = nullptr;
    if (!open) {
        open = reinterpret_cast<Open>(modules::moduleFunction(
            window.state().folders().programFolder, QStringLiteral("orvane_music"), "orvaneOpenOnlineMusicWindow"));
    }
    if (open) open(&window);
}

core::MainWindowSections musicSections() { return {std::make_shared<MusicSection>()}; }

}  // namespace orvane::web
