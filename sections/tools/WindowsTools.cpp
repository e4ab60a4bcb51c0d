/*
 * Fills a list in the main window's shared list frame with system tools. When the selection
 * changes, it starts the chosen tool and reports any failure in a message box. It also binds three
 * main-menu buttons and a main-window signal to fixed web pages. Each list row's index is its
 * index into Tools, and the selection handler relies on that.
 */
#include "tools/WindowsTools.h"

#include "mainwindow/MainWindow.h"
#include "mainwindow/SharedListFrame.h"
#include "panelparts/SiteLines.h"
#include "program/ProgramState.h"
#include "services/SystemTools.h"
#include "ui/GraphicButton.h"

#include <QAbstractButton>
#include <QListWidget>

namespace orvane::desk {

namespace {

namespace Command = services::ToolCommand;

// Rows appear in the list in this order. showMode is passed to run as it stands, and only two rows
// set it.
const WindowsTool Tools[] = {
    {"系统备份", Command::Backup, std::nullopt},
    {"系统还原", Command::SystemRestore, std::nullopt},
    {"我的电脑", Command::MyComputer, std::nullopt},
    {"控制面板", Command::ControlPanel, std::nullopt},
    {"系统配置", Command::SystemConfiguration, std::nullopt},
    {"资源管理器", Command::Explorer, 2},
    {"注册表", Command::Registry, std::nullopt},
    {"组策略", Command::GroupPolicy, std::nullopt},
    {"网络联接向导", Command::NetworkWizard, std::nullopt},
    {"网络联接", Command::NetworkConnections, std::nullopt},
    {"无线网络安装向导", Command::WirelessWizard, std::nullopt},
    {"远程桌面连接", Command::RemoteDesktop, std::nullopt},
    {"系统医生", Command::SystemDoctor, std::nullopt},
    {"磁盘检查", Command::DiskCheck, std::nullopt},
    {"MS-DOS", Command::CommandPrompt, std::nullopt},
    {"屏幕键盘", Command::ScreenKeyboard, std::nullopt},
    {"字符映射表", Command::CharacterMap, std::nullopt},
    {"画板", Command::Paint, 2},
    {"计算器", Command::Calculator, std::nullopt},
};

// Maps a start result to its message. Started gives an empty string, which the caller reads as
// success. StartFailed, or any value outside the listed cases, falls through to the generic
// failure text.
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

// A read-only view over the table, in list order.
std::span<const WindowsTool> windowsTools() { return Tools; }

// Parented to the window, so the window's QObject tree deletes it.
WindowsTools::WindowsTools(core::MainWindow& window) : QObject(&window), window_(window) {
    core::SharedListFrame& frame = window_.listFrame();
    list_ = new QListWidget(frame.panel());
    list_->setObjectName(QStringLiteral("XP工具列表框"));
    // Single selection, so the handler has at most one row to read.
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setFrameShape(QFrame::NoFrame);
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(13);
    list_->setFont(font);
    // Items are added in table order, which keeps each row index equal to its table index.
    for (const WindowsTool& tool : Tools) list_->addItem(QString::fromUtf8(tool.text));
    frame.addList(list_);
    connect(list_, &QListWidget::itemSelectionChanged, this, &WindowsTools::LinkListWindowsToolsSelectionChanged);

    // Connects a menu button's click to a member handler of this object.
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

// Runs on every change of selection, including when the selection is cleared. An empty selection
// or a row outside the table does nothing. Clicking the tool that is already selected changes
// nothing, so it does not start again.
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

// The three page handlers below differ only in the address they pass here.
void WindowsTools::openPage(const char* page) { panelparts::openSiteAddress(window_, QString::fromUtf8(page)); }

void WindowsTools::MainMenuLostChildrenButtonClick() { openPage(LostChildrenPage); }
void WindowsTools::MainMenuWeatherButtonClick() { openPage(WeatherPage); }
void WindowsTools::OpenMakerHomePage() { openPage(MakerHomePage); }

// The window owns the object through its QObject parent, so no pointer is kept.
void WindowsToolsSection::install(core::MainWindow& window) { new WindowsTools(window); }

}  // namespace orvane::desk
