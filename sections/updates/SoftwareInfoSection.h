#pragma once

#include "mainwindow/MainWindowSection.h"
#include "program/Settings.h"
#include "ui/SkinnedWindow.h"
#include "updates/DownloadWindow.h"

#include <QPointer>
#include <functional>
#include <memory>

class QTabWidget;

namespace orvane::core {

class MainWindow;
class ProgramState;
}  // namespace orvane::core

namespace orvane::web {

inline const QString VersionTextSaveFailedText =
    QStringLiteral("版本信息保存失败！请检查程序文件夹中的 sbb.dll 是否可写。");

// The software-information panel 软件信息图片框: product texts, the version pages with the
// update server's newest version texts beside the local ones, and the buttons that download
// the updater and the help program or start the online upgrade.
class SoftwareInfoPanel : public ui::PictureBox {
    Q_OBJECT
public:
    explicit SoftwareInfoPanel(core::MainWindow& window);

    void MainMenuSoftwareInfoButtonClick();
    void MainWindowVersionInfoButtonClick();
    void SoftwareInfoCloseButtonClick();
    // Fetches the three server texts one after the other without blocking the window; done runs
    // when the last label is filled.
    void RefreshVersionLabels(std::function<void()> done = {});
    void SoftwareInfoUpdateUpgraderButtonClick();
    void SoftwareInfoHelpVersionButtonClick();
    void SoftwareInfoOnlineUpgradeButtonClick();
    void MainMenuHelpButtonClick();
    // The hidden page load when the main window is created.
    void loadStartPage();

    // The open download windows (null when closed).
    download::DownloadWindow* upgradeDownloadWindow() const { return upgradeWindow_; }
    download::DownloadWindow* helpDownloadWindow() const { return helpWindow_; }
    // True while a refresh or a recording request is under way.
    bool busy() const { return refreshing_ || recordings_ > 0; }

private:
    void build();
    QWidget* buildVersionPage(int page);
    // A server text: empty when the request failed; reached is false when no reply came at all.
    struct Fetched {
        QString text;
        bool reached = false;
    };
    void fetchText(const QString& serverName, QObject* context, std::function<void(const Fetched&)> done);
    void recordAndOpen(const QString& serverFile, const core::settings::Setting& version, bool help);
    void openDownloadWindow(bool help);
    download::UpdateSource source() const;
    template <typename T>
    T* unit(const char* name) const {
        return findChild<T*>(QString::fromUtf8(name));
    }

    core::MainWindow& window_;
    std::unique_ptr<QObject> refresh_;  // owns the callbacks of the refresh under way
    bool refreshing_ = false;
    int recordings_ = 0;
    QPointer<download::DownloadWindow> upgradeWindow_;
    QPointer<download::DownloadWindow> helpWindow_;
};

// Installs the panel and binds 软件信息按钮, 版本信息按钮 and 帮助按钮 of the host.
class SoftwareInfoSection : public core::MainWindowSection {
public:
    void install(core::MainWindow& window) override;
    void mainWindowCreated(core::MainWindow& window) override;

private:
    QPointer<SoftwareInfoPanel> panel_;
};

}  // namespace orvane::web
