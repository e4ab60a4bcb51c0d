#include "music/MusicSection.h"

#include "ini/IniFile.h"
#include "mainwindow/MainWindow.h"
#include "music/MusicPluginLoader.h"
#include "program/DeploymentSettings.h"
#include "program/ProgramState.h"
#include "program/SettingsFiles.h"

#include <QAbstractButton>

namespace orvane::web {

MusicSection::MusicSection(Opener open) : open_(std::move(open)) {}

void MusicSection::install(core::MainWindow& window) {
    core::MainWindow* host = &window;
    window.setHandler(QStringLiteral("MainMenuOnlineMusicButtonClick"), [host, open = open_] { open(*host); });
    QObject::connect(window.menuButton(core::MenuButton::OnlineMusic), &QAbstractButton::clicked, &window,
                     [host] { host->callHandler(QStringLiteral("MainMenuOnlineMusicButtonClick")); });
}

void MusicSection::mainWindowCreated(core::MainWindow& window) {
    const QString programIni = core::programSettingsFile(window.state().folders());
    if (ini::readValue(programIni, QStringLiteral("Config"), QStringLiteral("启动")) != QStringLiteral("0")) return;
    // Loading the web engine takes a while; the main window does not wait for it.
    window.afterFirstPaint([window = &window, open = open_] { open(*window); });
}

void MusicSection::openWith(MusicWindowPlugin& plugin, core::MainWindow& window) {
    services::Shell* shell = window.state().services().shell.get();
    MusicWindowHost host;
    host.parent = &window;
    host.playerPage = QUrl(core::deploymentValue(window.state().folders().programFolder, QStringLiteral("Music"),
                                                 QStringLiteral("PlayerPage")));
    host.openAddress = [shell](const QString& address) { shell->openUrl(address); };
    plugin.open(host);
}

void MusicSection::openFromMusicPlugin(core::MainWindow& window) {
    static MusicWindowPlugin* const plugin = [&window] {
        QString error;
        MusicWindowPlugin* loaded =
            loadMusicWindowPlugin(window.state().folders().programFolder + QStringLiteral("/orvane_music"), &error);
        if (!loaded) qWarning("The online-music window is not available: %s", qPrintable(error));
        return loaded;
    }();
    if (plugin) openWith(*plugin, window);
}

core::MainWindowSections musicSections() { return {std::make_shared<MusicSection>()}; }

}  // namespace orvane::web
