#include "tools/WindowsTools.h"

#include "mainwindow/MainWindow.h"
#include "mainwindow/SharedListFrame.h"
#include "panelparts/SiteLines.h"
#include "program/ProgramState.h"
#include "ui/GraphicButton.h"

#include <QAbstractButton>
#include <QListWidget>

namespace orvane::desk {

namespace {

const WindowsTool Tools[] = {
    {"系统备份", "C:\\WINDOWS\\system32\\ntbackup.exe", std::nullopt},
    {"系统还原", "C:\\WINDOWS\\system32\\restore\\rstrui.exe", std::nullopt},
    {"我的电脑", "explorer.exe  ::{20D04FE0-3AEA-1069-A2D8-08002B30309D}  ", std::nullopt},
    {"控制面板", "C:\\WINDOWS\\system32\\control.exe", std::nullopt},
    {"系统配置", "C:\\WINDOWS\\pchealth\\helpctr\\binaries\\msconfig.exe", std::nullopt},
    {"资源管理器", "explorer.exe", 2},
    {"注册表", "C:\\WINDOWS\\regedit.exe", std::nullopt},
    {"组策略", "C:\\WINDOWS\\system32\\mmc.exe C:\\WINDOWS\\system32\\gpedit.msc", std::nullopt},
    {"网络联接向导", "C:\\WINDOWS\\system32\\rundll32.exe hnetwiz.dll,HomeNetWizardRunDll", std::nullopt},
    {"网络联接",
     "C:\\WINDOWS\\explorer.exe ::{20D04FE0-3AEA-1069-A2D8-08002B30309D}\\::{21EC2020-3AEA-1069-A2DD-08002B30309D}"
     "\\::{7007acc7-3202-11d1-aad2-00805fc1270e}",
     std::nullopt},
    {"无线网络安装向导", "C:\\WINDOWS\\system32\\rundll32.exe shell32.dll,Control_RunDLL NetSetup.cpl,@0,WNSW",
     std::nullopt},
    {"远程桌面连接", "C:\\WINDOWS\\system32\\mstsc.exe", std::nullopt},
    {"系统医生", "drwtsn32", std::nullopt},
    {"磁盘检查", "chkdsk", std::nullopt},
    {"MS-DOS", "C:\\WINDOWS\\system32\\cmd.exe", std::nullopt},
    {"屏幕键盘", "C:\\WINDOWS\\system32\\osk.exe", std::nullopt},
    {"字符映射表", "C:\\WINDOWS\\system32\\charmap.exe", std::nullopt},
    {"画板", "mspaint.exe", 2},
    {"计算器", "calc", std::nullopt},
};

QString toolFailureText(const QString& tool, services::ToolStart start) {
    switch (start) {
        case services::ToolStart::Started:
            return {};
        case services::ToolStart::NoEquivalent:
            return QStringLiteral("“%1”在本系统上不可用！").arg(tool);
        case services::ToolStart::NotInstalled:
            return QStringLiteral("本机没有安装可以代替“%1”的程序！").arg(tool);
        case services::ToolStart::StartFailed:
            break;
    }
    return QStringLiteral("“%1”启动失败！").arg(tool);
}

}  // namespace

std::span<const WindowsTool> windowsTools() { return Tools; }

WindowsTools::WindowsTools(core::MainWindow& window) : QObject(&window), window_(window) {
    core::SharedListFrame& frame = window_.listFrame();
    list_ = new QListWidget(frame.panel());
    list_->setObjectName(QStringLiteral("XP工具列表框"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setFrameShape(QFrame::NoFrame);
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(13);
    list_->setFont(font);
    for (const WindowsTool& tool : Tools) list_->addItem(QString::fromUtf8(tool.text));
    frame.addList(list_);
    connect(list_, &QListWidget::itemSelectionChanged, this, &WindowsTools::LinkListWindowsToolsSelectionChanged);

    auto bind = [this](core::MenuButton button, void (WindowsTools::*handler)()) {
        connect(window_.menuButton(button), &QAbstractButton::clicked, this, handler);
    };
    bind(core::MenuButton::WindowsTools, &WindowsTools::MainMenuWindowsToolsButtonClick);
    bind(core::MenuButton::LostChildren, &WindowsTools::MainMenuLostChildrenButtonClick);
    bind(core::MenuButton::Weather, &WindowsTools::MainMenuWeatherButtonClick);

    // The software information's web-site line asks for it.
    connect(&window_, &core::MainWindow::makerHomePageRequested, this, &WindowsTools::OpenMakerHomePage);
}

void WindowsTools::MainMenuWindowsToolsButtonClick() { window_.listFrame().showList(QStringLiteral("XP工具"), list_); }

void WindowsTools::LinkListWindowsToolsSelectionChanged() {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty()) return;
    const int index = list_->row(selected.first());
    if (index < 0 || index >= static_cast<int>(std::size(Tools))) return;
    const WindowsTool& tool = Tools[index];
    const QString failure = toolFailureText(
        QString::fromUtf8(tool.text),
        window_.state().services().systemTools->run(QString::fromUtf8(tool.commandLine), tool.showMode));
    if (!failure.isEmpty())
        window_.state().services().messageBoxes->show(&window_, failure, services::MessageIcon::Information,
                                                      QStringLiteral("提示"));
}

void WindowsTools::openPage(const char* page) { panelparts::openSiteAddress(window_, QString::fromUtf8(page)); }

void WindowsTools::MainMenuLostChildrenButtonClick() { openPage(LostChildrenPage); }
void WindowsTools::MainMenuWeatherButtonClick() { openPage(WeatherPage); }
void WindowsTools::OpenMakerHomePage() { openPage(MakerHomePage); }

void WindowsToolsSection::install(core::MainWindow& window) { new WindowsTools(window); }

}  // namespace orvane::desk
