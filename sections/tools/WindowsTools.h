#pragma once

#include "mainwindow/MainWindowSection.h"

#include <QObject>
#include <QString>
#include <optional>
#include <span>

class QListWidget;

namespace orvane::core {
class MainWindow;
}

namespace orvane::desk {

// One row of the tools list: its text and the command line that starts it.
struct WindowsTool {
    const char* text;
    const char* commandLine;
    std::optional<int> showMode;
};
std::span<const WindowsTool> windowsTools();

// The three fixed pages of the main menu and the software information.
inline constexpr char LostChildrenPage[] = "http://www.baobeihuijia.com/#";
inline constexpr char WeatherPage[] = "http://www.weather.com.cn/forecast/index.shtml";
inline constexpr char MakerHomePage[] = "http://www.orvane.org/";

// The tools list in the shared link-list panel, and the fixed web-page links.
class WindowsTools : public QObject {
    Q_OBJECT
public:
    explicit WindowsTools(core::MainWindow& window);

    void MainMenuWindowsToolsButtonClick();
    void LinkListWindowsToolsSelectionChanged();
    void MainMenuLostChildrenButtonClick();
    void MainMenuWeatherButtonClick();
    void OpenMakerHomePage();

private:
    void openPage(const char* page);

    core::MainWindow& window_;
    QListWidget* list_ = nullptr;
};

class WindowsToolsSection : public core::MainWindowSection {
public:
    void install(core::MainWindow& window) override;
};

}  // namespace orvane::desk
