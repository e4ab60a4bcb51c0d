#include "music/MusicSection.h"

#include "ini/IniFile.h"
#include "mainwindow/MainWindow.h"
#include "music/MusicPluginLoader.h"
#include "program/DeploymentSettings.h"
#include "program/ProgramState.h"
#include "program/SettingsFiles.h"

#include <QAbstractButton>
#include <QEvent>
#include <QTimer>

namespace orvane::web {

MusicSection::MusicSection(Opener open) : open_(std::move(open)) {}

void MusicSection::install(core::MainWindow& window) {
    core::MainWindow* host = &window;
    window.setHandler(QStringLiteral("MainMenuOnlineMusicButtonClick"), [host, open = open_] { open(*host); });
    QObject::connect(window.menuButton(core::MenuButton::OnlineMusic), &QAbstractButton::clicked, &window,
                     [host] { host->callHandler(QStringLiteral("MainMenuOnlineMusicButtonClick")); });
}

namespace {

// Opens the music window once the main window has been painted: loading the web engine takes a
// while, and the main window should not wait for it.
class OpenAfterFirstPaint : public QObject {
public:
    OpenAfterFirstPaint(core::MainWindow& window, MusicSection::Opener open)
        : QObject(&window), window_(window), open_(std::move(open)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Paint) {
            window_.removeEventFilter(this);
            QTimer::singleShot(0, &window_, [window = &window_, open = open_] { open(*window); });
            deleteLater();
        }
        return false;
    }

private:
    core::MainWindow& window_;
    MusicSection::Opener open_;
};

}  // namespace

void MusicSection::mainWindowCreated(core::MainWindow& window) {
    const QString programIni = core::programSettingsFile(window.state().folders());
    if (ini::readValue(programIni, QStringLiteral("Config"), QStringLiteral("启动")) == QStringLiteral("0"))
        new OpenAfterFirstPaint(window, open_);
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
