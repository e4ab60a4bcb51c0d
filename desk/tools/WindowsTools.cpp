/*
 * Offers a list of system tools and starts the chosen one through the program state's system tools
 * service. Each tool has a display text, a command line and an optional show mode. WindowsTools
 * builds the hidden list inside the panel named XP工具图片框 when it is constructed, and wires the menu
 * buttons by name. The tools button shows the panel and the list; two other buttons and a click on
 * the web-site label open fixed pages through the shell service. List rows follow the table order,
 * so a row number indexes the table directly.
 */
#include "tools/WindowsTools.h"

#include "app/ProgramState.h"
#include "main/MainWindow.h"
#include "ui/GraphicButton.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QMouseEvent>

namespace orvane::desk {

namespace {

// Row order here is the list's row order, which the selection handler uses as the index. Two
// entries carry show mode 2; the others leave the mode to the service.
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

}  // namespace

std::span<const WindowsTool> windowsTools() { return Tools; }

// Parented to the main window, so Qt deletes this object with it.
WindowsTools::WindowsTools(core::MainWindow& window) : QObject(&window), window_(window) {
    list_ = new QListWidget(window_.unit(QStringLiteral("XP工具图片框")));
    list_->setObjectName(QStringLiteral("XP工具列表框"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setFrameShape(QFrame::NoFrame);
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(13);
    list_->setFont(font);
    for (const WindowsTool& tool : Tools) list_->addItem(QString::fromUtf8(tool.text));
    // Kept hidden until the tools button is clicked.
    list_->hide();
    window_.registerUnit(list_);
    // Runs on a change of selection, not on a click, so clicking the row that is already selected
    // does not start that tool again.
    connect(list_, &QListWidget::itemSelectionChanged, this, &WindowsTools::LinkListWindowsToolsSelectionChanged);

    auto bind = [this](const char* name, void (WindowsTools::*handler)()) {
        // A missing button, or one for which unitAs returns null, is skipped without a connection.
        if (auto* button = window_.unitAs<QAbstractButton>(QString::fromUtf8(name)))
            connect(button, &QAbstractButton::clicked, this, handler);
    };
    bind("XP工具按钮", &WindowsTools::MainMenuWindowsToolsButtonClick);
    bind("宝贝回家按钮", &WindowsTools::MainMenuLostChildrenButtonClick);
    bind("天气预报按钮", &WindowsTools::MainMenuWeatherButtonClick);

    // The web-site line of the software information, when that panel is there.
    if (QWidget* label = window_.unit(QStringLiteral("透明标签54"))) {
        websiteLabel_ = label;
        label->installEventFilter(this);
        label->setCursor(Qt::PointingHandCursor);
    }
}

void WindowsTools::MainMenuWindowsToolsButtonClick() {
    if (auto* title = window_.unitAs<ui::TransparentLabel>(QStringLiteral("透明标签30")))
        title->setText(QStringLiteral("XP工具"));
    QWidget* panel = window_.unit(QStringLiteral("XP工具图片框"));
    core::MainWindow::showAt(panel, 16, 36);
    if (QWidget* close = window_.unit(QStringLiteral("XP工具图片框关闭按钮"))) close->show();
    // The same panel hosts these other lists; they are hidden so that only the tools list shows.
    for (const char* name :
         {"我的邮箱列表框", "网上购物列表框", "快速查询超级列表框", "安全工具列表框", "常用工具列表框"}) {
        if (QWidget* list = window_.unit(QString::fromUtf8(name))) list->hide();
    }
    list_->show();
    list_->setGeometry(3, 38, 352, 404);
    // Four one-pixel lines frame the list: the right one at x 355 is 3 plus the width 352, and the
    // bottom one at y 442 is 38 plus the height 404.
    const struct {
        const char* name;
        QRect place;
    } border[] = {{"图片框42", {3, 38, 1, 404}},
                  {"图片框43", {3, 38, 352, 1}},
                  {"图片框44", {355, 38, 1, 404}},
                  {"图片框45", {3, 442, 352, 1}}};
    for (const auto& line : border) {
        if (QWidget* w = window_.unit(QString::fromUtf8(line.name))) {
            w->setGeometry(line.place);
            w->show();
            // Raised so the lines are drawn above the list's edges.
            w->raise();
        }
    }
    window_.unit(QStringLiteral("主菜单按钮"))->setEnabled(false);
}

void WindowsTools::LinkListWindowsToolsSelectionChanged() {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    // A cleared selection leaves nothing to run.
    if (selected.isEmpty()) return;
    const int index = list_->row(selected.first());
    // Guards against a row outside the table.
    if (index < 0 || index >= static_cast<int>(std::size(Tools))) return;
    window_.state().services().systemTools->run(QString::fromUtf8(Tools[index].commandLine), Tools[index].showMode);
}

void WindowsTools::openPage(const char* page) { window_.state().services().shell->openUrl(QString::fromUtf8(page)); }

void WindowsTools::MainMenuLostChildrenButtonClick() { openPage(LostChildrenPage); }
void WindowsTools::MainMenuWeatherButtonClick() { openPage(WeatherPage); }
void WindowsTools::SoftwareInfoWebsiteLabelMouseDown() { openPage(MakerHomePage); }

bool WindowsTools::eventFilter(QObject* watched, QEvent* event) {
    if (watched == websiteLabel_ && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        SoftwareInfoWebsiteLabelMouseDown();
    // The base filter returns false, so the press still reaches the label.
    return QObject::eventFilter(watched, event);
}

// No pointer is kept; the main window owns the object through its parent.
void WindowsToolsSection::install(core::MainWindow& window) { new WindowsTools(window); }

}  // namespace orvane::desk
