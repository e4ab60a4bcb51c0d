/*
 * Builds the power panel from a table of five buttons and sends each click to the power service.
 * The four immediate actions share requestPower. Its answer callback turns a failed outcome into a
 * stop box through powerFailureText. The scheduled-shutdown button instead hides the panel and
 * opens ScheduledShutdownWindow, which also uses powerFailureText for its own answers.
 */
#include "power/PowerSection.h"

#include "mainwindow/MainWindow.h"
#include "power/ScheduledShutdownWindow.h"
#include "program/ProgramState.h"
#include "ui/GraphicButton.h"

namespace orvane::desk {

namespace {

// One row of the panel: object name, caption, top edge within the panel, and the handler its click
// calls with the main window.
struct PowerButton {
    const char* name;
    const char* caption;
    int top;
    void (*click)(core::MainWindow&);
};

// The tops step by 46 pixels, 39 of button and 7 of gap, from 54 down to 238.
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
        // The lambda copies the row's handler pointer and calls it with the window, which is also
        // the connection's context object.
        QObject::connect(button, &QAbstractButton::clicked, &window, [&window, click = b.click] { click(window); });
    }
}

QString powerFailureText(services::PowerAction action, services::PowerOutcome outcome) {
    using services::PowerAction;
    using services::PowerOutcome;
    // Any action other than the three named here, PowerOff included, is worded as shutting down.
    const QString what = action == PowerAction::Reboot    ? QStringLiteral("重新启动")
                         : action == PowerAction::Suspend ? QStringLiteral("待机")
                         : action == PowerAction::LogOff  ? QStringLiteral("注销")
                                                          : QStringLiteral("关机");
    switch (outcome) {
        case PowerOutcome::Accepted:
            return {};
        case PowerOutcome::Refused:
            return QStringLiteral("系统拒绝了%1请求！").arg(what);
        case PowerOutcome::NoSession:
            return QStringLiteral("本程序不在任何登录会话中，无法注销！");
        // Unreachable leaves the switch and takes the final return, as would any value not listed.
        case PowerOutcome::Unreachable:
            break;
    }
    return QStringLiteral("无法连接系统的电源管理服务，%1没有执行！").arg(what);
}

namespace {

void requestPower(core::MainWindow& window, services::PowerAction action) {
    // The window is captured by reference and the action by value. An Accepted outcome gives empty
    // text and shows nothing.
    window.state().services().power->request(action, &window, [&window, action](services::PowerOutcome outcome) {
        const QString failure = powerFailureText(action, outcome);
        if (failure.isEmpty()) return;
        window.state().services().messageBoxes->show(&window, failure, services::MessageIcon::Stop,
                                                     QStringLiteral("错误"));
    });
}

}  // namespace

void PowerShutdownButtonClick(core::MainWindow& window) { requestPower(window, services::PowerAction::PowerOff); }

void PowerRestartButtonClick(core::MainWindow& window) { requestPower(window, services::PowerAction::Reboot); }

void PowerLogOffButtonClick(core::MainWindow& window) { requestPower(window, services::PowerAction::LogOff); }

void PowerStandbyButtonClick(core::MainWindow& window) { requestPower(window, services::PowerAction::Suspend); }

void PowerScheduleButtonClick(core::MainWindow& window) {
    // The panel goes first, then the window opens. Then the section buttons stay disabled until
    // the window is hidden to the tray or closed.
    core::MainWindow::hidePanel(window.powerPanel());
    ScheduledShutdownWindow::load(window);
    window.DisableSectionButtons();
}

}  // namespace orvane::desk
