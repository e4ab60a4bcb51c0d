#include "music/MusicSection.h"

#include "app/ProgramState.h"
#include "ini/IniFile.h"
#include "main/MainWindow.h"
#include "music/OnlineMusicWindow.h"
#include "paths/Paths.h"

#include <QAbstractButton>

namespace orvane::web {

void MusicSection::install(core::MainWindow& window) {
    core::MainWindow* host = &window;
    window.setHandler(QStringLiteral("MainMenuOnlineMusicButtonClick"), [host] { OnlineMusicWindow::open(*host); });
    QObject::connect(window.unitAs<QAbstractButton>(QStringLiteral("在线音乐按钮")), &QAbstractButton::clicked, &window,
                     [host] { host->callHandler(QStringLiteral("MainMenuOnlineMusicButtonClick")); });
}

void MusicSection::mainWindowCreated(core::MainWindow& window) {
    const QString programIni = paths::join(window.state().folders().programFolder, QStringLiteral("\\Program.dll"));
    if (ini::readValue(programIni, QStringLiteral("Config"), QStringLiteral("启动")) == QStringLiteral("0"))
        OnlineMusicWindow::open(window);
}

core::MainWindowSections musicSections() { return {std::make_shared<MusicSection>()}; }

}  // namespace orvane::web
