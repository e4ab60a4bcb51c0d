#include "power/PowerSection.h"

#include "mainwindow/MainWindow.h"
#include "power/ScheduledShutdownWindow.h"
#include "program/ProgramState.h"
#include "ui/GraphicButton.h"

namespace orvane::desk {

namespace {

struct PowerButton {
    const char* name;
    const char* caption;
    int top;
    void (*click)(core::MainWindow&);
};

const PowerButton PowerButtons[] = {
    {"重启按钮", "重新启动", 54, PowerRestartButtonClick},
    {"待机按钮", "待机", 100, PowerStandbyButtonClick},
    {"注销按钮", "注销", 146, PowerLogOffButtonClick},
    {"定时关机按钮", "定时关机", 192, PowerScheduleButtonClick},
    {"关机按钮", "关闭计算机", 238, PowerShutdownButtonClick},
};

}  // namespace

void PowerSection::install(core::MainWindow& window) {
    QWidget* panel = window.powerPanel();
    auto* title = new ui::TransparentLabel(panel);
    title->setText(QStringLiteral("退出选择"));
    title->setTextColor(Qt::white);
    // Centred over the panel like every other panel's title.
    title->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    title->setGeometry(128, 8, 100, 20);
    for (const PowerButton& b : PowerButtons) {
        auto* button = window.addButton(panel, QString::fromUtf8(b.name), QStringLiteral(":/pictures/okbutton.svg"),
                                        {60, b.top, 230, 39});
        button->setText(QString::fromUtf8(b.caption));
        QObject::connect(button, &QAbstractButton::clicked, &window, [&window, click = b.click] { click(window); });
    }
}

void PowerShutdownButtonClick(core::MainWindow& window) { window.state().services().power->powerOff(); }

void PowerRestartButtonClick(core::MainWindow& window) { window.state().services().power->reboot(); }

void PowerLogOffButtonClick(core::MainWindow& window) { window.state().services().power->logOff(); }

void PowerStandbyButtonClick(core::MainWindow& window) { window.state().services().power->suspend(); }

void PowerScheduleButtonClick(core::MainWindow& window) {
    core::MainWindow::hidePanel(window.powerPanel());
    ScheduledShutdownWindow::load(window);
    window.DisableSectionButtons();
}

}  // namespace orvane::desk
