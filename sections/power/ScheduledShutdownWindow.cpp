/*
 * Runs a window that shuts the computer down at a stored time of day. load reuses an open window
 * or creates one. ScheduledShutdownWindowCreated then starts a one-second clock whose ticks test
 * shutdownDue against the hour and minute kept in the program's globals, so a set time outlives
 * the window. The OK button checks and stores that time. The hide button moves the window to the
 * tray and frees the main window's section buttons, and a tray click brings it back and locks them
 * again. Focus on the edit boxes queues balloon tips that wait until the mouse is released.
 */
#include "power/ScheduledShutdownWindow.h"

#include "datetime/DateDisplay.h"
#include "mainwindow/MainWindow.h"
#include "panelparts/FormUnits.h"
#include "panelparts/OwnedWindows.h"
#include "power/PowerSection.h"
#include "program/ProgramState.h"
#include "text/Gbk.h"
#include "text/Numbers.h"
#include "ui/GbkLineEdit.h"
#include "ui/GraphicButton.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>

namespace orvane::desk {

namespace {

const QString TrayPicture = QStringLiteral(":/pictures/desk/shutdown_tray.svg");
const QString TrayTip = QStringLiteral("Orvane-定时关机");
const QString NoTrayText = QStringLiteral(
    "桌面没有系统托盘（通知区域），窗口无法隐藏，将继续显示。关闭窗口后不会按时关机；"
    "设好的关机时间仍然保留，再次打开定时关机时又会生效。");

// Both helpers only create, name and place the widget; the Qt parent owns it.
QLabel* plainLabel(QWidget* parent, const QString& name, const QString& text, QRect place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    return label;
}

QPushButton* pushButton(QWidget* parent, const QString& name, const QString& text, QRect place) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    return button;
}

}  // namespace

// With hour and minute read as 8 and 30, this is true at 08:30:01, 08:31:01 and so on up to
// 08:59:01. It is false at 08:30:00 and from 09:00 on. An empty part means no time is set.
bool shutdownDue(const QString& hour, const QString& minute, const QTime& now) {
    if (hour.isEmpty() || minute.isEmpty()) return false;
    return text::leadingWholeNumber(hour) == now.hour() && now.minute() >= text::leadingWholeNumber(minute) &&
           now.second() == 1;
}

ScheduledShutdownWindow::ScheduledShutdownWindow(core::MainWindow& main)
    : ui::SkinnedWindow(&main), main_(main), clock_(this) {
    setObjectName(QStringLiteral("ScheduledShutdownWindow"));
    setWindowTitle(QStringLiteral("Orvane-定时关机"));
    setBackgroundPicture(QStringLiteral(":/pictures/desk/shutdown_window.svg"), QSize(580, 341));
    buildUnits();
    buildUnseenUnits();
    clock_.setObjectName(QStringLiteral("时间显示"));
    // One tick a second: shutdownDue fires only on second 1, so a slower clock could step over it.
    clock_.setInterval(1000);
    // Ticks keep their place within the second, so that no second 1 is skipped.
    clock_.setTimerType(Qt::PreciseTimer);
    connect(&clock_, &QTimer::timeout, this, [this] { ScheduledShutdownClockTimerTick(); });
}

void ScheduledShutdownWindow::buildUnits() {
    auto* title = ui::addTransparentLabel(this, QStringLiteral("透明标签1"), QStringLiteral("Orvane-定时关机"),
                                          {24, 16, 144, 32});
    title->setTextColor(Qt::white);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont titleFont = title->font();
    titleFont.setPixelSize(14);
    titleFont.setBold(true);
    title->setFont(titleFont);

    // Passing false keeps the task picture visible from the start, unlike the helper's default.
    QWidget* task = form::pictureBox(this, QStringLiteral("图片框1"),
                                     QStringLiteral(":/pictures/desk/shutdown_task.svg"), {240, 23, 279, 246}, false);
    QFont font = task->font();
    font.setPixelSize(12);
    task->setFont(font);

    auto* action = new QRadioButton(task);
    action->setObjectName(QStringLiteral("单选框2"));
    action->setGeometry(26, 24, 18, 18);
    // It starts checked. The picture box placed almost on top of it draws the skin's own radio
    // image over it.
    action->setChecked(true);
    form::pictureBox(task, QStringLiteral("图片框2"), QStringLiteral(":/pictures/desk/radio_on.svg"), {27, 27, 14, 14},
                     false);
    ui::addTransparentLabel(task, QStringLiteral("关机系统透明标签"), QStringLiteral("电脑关机"), {48, 25, 80, 18});

    // The clock label is filled by ScheduledShutdownWindowCreated and then by every tick.
    time_ = plainLabel(task, QStringLiteral("time"), {}, {144, 24, 128, 24});
    QFont clockFont(QStringLiteral("Arial Black"));
    clockFont.setPixelSize(20);
    clockFont.setBold(true);
    time_->setFont(clockFont);
    time_->setStyleSheet(QStringLiteral("color: #1e5f7a;"));

    date_ = ui::addTransparentLabel(task, QStringLiteral("日期"), {}, {144, 56, 128, 88});
    QFont dateFont = font;
    dateFont.setPixelSize(11);
    date_->setFont(dateFont);
    date_->setTextColor(QColor(0x2b, 0x58, 0x70));
    // Seven lines, the holiday last, in 88 pixels: tighter than a CJK font's own leading.
    date_->setLineSpacing(12);

    plainLabel(task, QStringLiteral("标签1"), QStringLiteral("任务时间"), {8, 112, 64, 20});
    // ScheduledShutdownOkButtonClick measures this box's text in GBK bytes.
    timeEdit_ = new ui::GbkLineEdit(task);
    timeEdit_->setObjectName(QStringLiteral("关机时间"));
    timeEdit_->setGeometry(57, 137, 56, 20);
    plainLabel(task, QStringLiteral("标签2"), QStringLiteral("背景音乐"), {8, 176, 64, 20});
    musicPath_ = new ui::GbkLineEdit(task);
    musicPath_->setObjectName(QStringLiteral("音乐路径"));
    musicPath_->setGeometry(56, 200, 58, 20);

    connect(pushButton(task, QStringLiteral("按钮1"), QStringLiteral("确定"), {176, 181, 64, 19}),
            &QPushButton::clicked, this, [this] { ScheduledShutdownOkButtonClick(); });
    connect(pushButton(task, QStringLiteral("按钮2"), QStringLiteral("隐藏"), {176, 218, 64, 19}),
            &QPushButton::clicked, this, [this] { ScheduledShutdownHideButtonClick(); });
    auto* close = form::button(this, QStringLiteral("关闭按钮"), QStringLiteral(":/pictures/desk/shutdown_close.svg"),
                               {536, 300, 28, 28});
    connect(close, &QAbstractButton::clicked, this, [this] { ScheduledShutdownCloseButtonClick(); });

    // Enter in the time box runs the same check and store as the 确定 button.
    connect(timeEdit_, &QLineEdit::returnPressed, this, [this] { ScheduledShutdownOkButtonClick(); });
    ui::onFocus(timeEdit_, [this] { ScheduledShutdownTimeEditGotFocus(); });
    ui::onFocus(musicPath_, [this] { ScheduledShutdownMusicPathGotFocus(); });
    // A double-click opens a file dialog for an mp3, and the chosen path replaces the box's text.
    form::onDoubleClick(musicPath_, [this] { ScheduledShutdownMusicPathDoubleClick(); });
}

// The window keeps these below its visible area; the time of day alone decides.
void ScheduledShutdownWindow::buildUnseenUnits() {
    // Starts at 360, below the 341-pixel-high background, so none of these shows; the four groups
    // sit at 360, 408, 456 and 504.
    int top = 360;
    for (const char* caption : {" 现在时刻 ", " 任务动作 ", " 确定任务 ", " 任务详细设置 "}) {
        auto* group = new QGroupBox(QString::fromUtf8(caption), this);
        group->setGeometry(8, top, 200, 40);
        top += 48;
    }
    auto* calendar = new QCalendarWidget(this);
    calendar->setGeometry(220, 360, 240, 160);
    auto* date = new QDateEdit(this);
    date->setObjectName(QStringLiteral("关机日期"));
    date->setGeometry(470, 360, 100, 20);
    const char* const radios[] = {"单选框4", "单选框5", "单选框6"};
    const char* const labels[] = {"每 天", "周一到周六", "某 天"};
    const std::function<void()> presses[] = {[this] { ScheduledShutdownEveryDayLabelMouseDown(); },
                                             [this] { ScheduledShutdownMonToSatLabelMouseDown(); },
                                             [this] { ScheduledShutdownSomeDayLabelMouseDown(); }};
    for (int i = 0; i < 3; ++i) {
        dayChoices_[i] = new QRadioButton(this);
        dayChoices_[i]->setObjectName(QString::fromUtf8(radios[i]));
        // With auto-exclusivity off, checkDayChoice alone decides which of the three is checked;
        // presses land on the labels, not the buttons.
        dayChoices_[i]->setAutoExclusive(false);
        dayChoices_[i]->setGeometry(470, 390 + i * 24, 18, 18);
        auto* label = ui::addTransparentLabel(this, {}, QString::fromUtf8(labels[i]), {490, 390 + i * 24, 80, 18});
        form::onLeftPress(label, presses[i]);
    }
}

ScheduledShutdownWindow* ScheduledShutdownWindow::load(core::MainWindow& main) {
    // Only direct children of the main window are searched. A window already closing is waiting
    // for deleteLater, so it is passed over and a new one is made.
    for (auto* open : main.findChildren<ScheduledShutdownWindow*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (open->closing_) continue;
        // A window waiting in the tray is brought back exactly as a tray click would, which also
        // disables the section buttons again.
        if (open->inTray_) {
            open->ScheduledShutdownWindowTrayNotify(services::TrayNotification::Click);
        } else {
            open->raise();
            open->activateWindow();
        }
        return open;
    }
    auto* window = new ScheduledShutdownWindow(main);
    // The window is placed before ScheduledShutdownWindowCreated shows it, so it never appears
    // anywhere else first.
    panelparts::placeOverOwner(*window, main);
    window->ScheduledShutdownWindowCreated();
    return window;
}

void ScheduledShutdownWindow::ScheduledShutdownWindowCreated() {
    applyShape();
    show();
    activateWindow();
    timeEdit_->setFocus();
    // The labels are filled at once rather than waiting up to a second for the first tick.
    const QDateTime now = main_.state().services().desktop->now();
    time_->setText(core::timeText(now.time()));
    date_->setText(core::shutdownDateLabelText(now.date()));
    findChild<QWidget*>(QStringLiteral("关闭按钮"))->setToolTip(QStringLiteral("关闭"));

    // A time set earlier still holds; show it, so that a pending shutdown is never out of sight.
    const core::Globals& g = main_.state().globals();
    // Example: an hour and minute read as 8 and 5 show as "08:05", each padded to two digits.
    if (!g.ShutdownHour.isEmpty() && !g.ShutdownMinute.isEmpty()) {
        timeEdit_->setText(QStringLiteral("%1:%2")
                               .arg(text::leadingWholeNumber(g.ShutdownHour), 2, 10, QLatin1Char('0'))
                               .arg(text::leadingWholeNumber(g.ShutdownMinute), 2, 10, QLatin1Char('0')));
    }

    clock_.start();
    // Moves the ticks to the middle of the second, as far as possible from its edges.
    const int millisecond = now.time().msec();
    // Example: at 200 ms the restart comes 300 ms later, at the 500 ms mark. At 700 ms it comes
    // 800 ms later, at the next 500 ms mark, and at 500 ms the delay is 0. Restarting resets the
    // interval's phase. If the window closed meanwhile, the clock is stopped and stays so.
    QTimer::singleShot((1500 - millisecond) % 1000, &clock_, [this] {
        if (clock_.isActive()) clock_.start();
    });
}

void ScheduledShutdownWindow::ScheduledShutdownClockTimerTick() {
    const QTime now = main_.state().services().desktop->now().time();
    const core::Globals& g = main_.state().globals();
    // shutdownRequested_ keeps a second request from going out while the first still awaits the
    // system's answer. The music starts before the request.
    if (!shutdownRequested_ && shutdownDue(g.ShutdownHour, g.ShutdownMinute, now)) {
        main_.state().services().sound->play(musicPath_->text());
        shutdownRequested_ = true;
        main_.state().services().power->request(services::PowerAction::PowerOff, this,
                                                [this](services::PowerOutcome outcome) { shutdownAnswered(outcome); });
    }
    // The clock label is updated on every tick, whether or not the shutdown fired.
    time_->setText(core::timeText(now));
}

// A refused shutdown would be refused again every minute of the hour: the time is dropped, and the
// user sets it again once the system allows it.
void ScheduledShutdownWindow::shutdownAnswered(services::PowerOutcome outcome) {
    // Cleared first, so even after an accepted request the next due second can request again.
    shutdownRequested_ = false;
    const QString failure = powerFailureText(services::PowerAction::PowerOff, outcome);
    if (failure.isEmpty()) return;
    core::Globals& g = main_.state().globals();
    g.ShutdownHour.clear();
    g.ShutdownMinute.clear();
    // A window waiting in the tray is hidden, so the box goes over the main window instead.
    QWidget* parent = inTray_ ? static_cast<QWidget*>(&main_) : this;
    main_.state().services().messageBoxes->show(parent, failure + QStringLiteral("定时关机已取消。"),
                                                services::MessageIcon::Stop, TrayTip);
}

void ScheduledShutdownWindow::ScheduledShutdownOkButtonClick() {
    services::MessageBoxes& boxes = *main_.state().services().messageBoxes;
    const QString typed = timeEdit_->text();
    const auto refuse = [&] {
        boxes.show(this, QStringLiteral("输入错误，请按照提示输入!"), services::MessageIcon::None,
                   QStringLiteral("错误"));
    };
    // The length is counted in GBK bytes. "08:30" is 5, so it goes on to the split below.
    if (typed.isEmpty() || text::toGbk(typed).size() != 5) return refuse();
    const QByteArray trimmed = text::toGbk(typed.trimmed());
    // Spaces are trimmed after the length check. The first two and last two bytes of what remains
    // become hour and minute: "08:30" gives "08" and "30".
    const QString hour = text::fromGbk(trimmed.left(2));
    const QString minute = text::fromGbk(trimmed.right(2));
    // Only a real time of day is taken: a text that reads as no hour would fire at midnight.
    const int h = text::leadingWholeNumber(hour);
    const int m = text::leadingWholeNumber(minute);
    // Both parts must pass startsWithNumber and read as 0 to 23 and 0 to 59.
    if (!text::startsWithNumber(hour) || !text::startsWithNumber(minute) || h < 0 || h > 23 || m < 0 || m > 59)
        return refuse();
    core::Globals& g = main_.state().globals();
    // Stored as the two texts, not as numbers; shutdownDue and ScheduledShutdownWindowCreated read
    // them back through leadingWholeNumber.
    g.ShutdownHour = hour;
    g.ShutdownMinute = minute;
    boxes.show(this, QStringLiteral("设置成功！关机时间为:") + typed, services::MessageIcon::None,
               QStringLiteral("恭喜恭喜"));
    // Told now, while the user is here, rather than at the shutdown, when nobody may be.
    if (!musicPath_->text().isEmpty()) {
        // unavailable gives a reason text, empty when playback can work, in which case nothing
        // more is said.
        const QString noSound = main_.state().services().sound->unavailable();
        if (!noSound.isEmpty()) boxes.show(this, noSound, services::MessageIcon::Warning, QStringLiteral("Orvane"));
    }
}

void ScheduledShutdownWindow::ScheduledShutdownHideButtonClick() {
    services::Tray& tray = *main_.state().services().tray;
    // Without a notification area the window could not be reached again.
    if (!tray.available()) {
        main_.state().services().messageBoxes->show(this, NoTrayText, services::MessageIcon::Information, TrayTip);
        return;
    }
    hide();
    // inTray_ is set before the icon is shown, because ScheduledShutdownWindowTrayNotify ignores
    // clicks while it is false.
    inTray_ = true;
    tray.show(TrayPicture, TrayTip, [this](int kind) { ScheduledShutdownWindowTrayNotify(kind); });
    // With this window out of sight, the main window's section buttons are usable again.
    main_.EnableSectionButtons();
}

void ScheduledShutdownWindow::ScheduledShutdownWindowTrayNotify(int kind) {
    // Only a click counts, and only while in the tray, so a repeated or late notification changes
    // nothing.
    if (kind != services::TrayNotification::Click || !inTray_) return;
    show();
    raise();
    activateWindow();
    main_.state().services().tray->hide();
    inTray_ = false;
    main_.DisableSectionButtons();
}

void ScheduledShutdownWindow::ScheduledShutdownCloseButtonClick() {
    main_.EnableSectionButtons();
    // The tray icon is hidden only when this window put it there.
    if (inTray_) main_.state().services().tray->hide();
    inTray_ = false;
    // closing_ makes load pass over this window until deleteLater removes it. The clock stops so
    // that no tick runs during that wait.
    closing_ = true;
    clock_.stop();
    hide();
    deleteLater();
}

void ScheduledShutdownWindow::keyPressEvent(QKeyEvent* event) {
    // Escape runs the full close-button teardown rather than a plain close.
    if (event->key() == Qt::Key_Escape) {
        ScheduledShutdownCloseButtonClick();
        return;
    }
    ui::SkinnedWindow::keyPressEvent(event);
}

void ScheduledShutdownWindow::closeEvent(QCloseEvent* event) {
    // A close from outside runs the button's teardown unless it already ran; the event is accepted
    // either way.
    if (!closing_) ScheduledShutdownCloseButtonClick();
    event->accept();
}

// The focus arrives inside the click or key press that moves it, and a tip hides at the next press,
// release or focus change: the tip shows once that event is over and no mouse button is down.
void ScheduledShutdownWindow::balloonTip(const QString& text) {
    // Only the latest text is kept: a second focus change before the queued call replaces it.
    pendingTip_ = text;
    QMetaObject::invokeMethod(this, &ScheduledShutdownWindow::showPendingTip, Qt::QueuedConnection);
}

void ScheduledShutdownWindow::showPendingTip() {
    // An empty text means the tip has already been shown or none is pending, and a hidden window
    // shows none.
    if (pendingTip_.isEmpty() || !isVisible()) return;
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        // With a button still held, the tip waits, and an application-wide filter watches for the
        // release.
        qApp->installEventFilter(this);
        return;
    }
    // Shown at the cursor, then cleared, so a second queued call shows nothing.
    QToolTip::showText(main_.state().services().desktop->cursorPosition(), pendingTip_, this);
    pendingTip_.clear();
}

bool ScheduledShutdownWindow::eventFilter(QObject* watched, QEvent* event) {
    // This acts only once every button is up. The filter then removes itself and queues
    // showPendingTip again, letting the release event finish first.
    if (event->type() == QEvent::MouseButtonRelease && QGuiApplication::mouseButtons() == Qt::NoButton) {
        qApp->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &ScheduledShutdownWindow::showPendingTip, Qt::QueuedConnection);
    }
    // Events are never swallowed here; every one goes on to the base filter.
    return ui::SkinnedWindow::eventFilter(watched, event);
}

void ScheduledShutdownWindow::ScheduledShutdownTimeEditGotFocus() {
    balloonTip(QStringLiteral("请输入关机时间格式为(00:00)"));
}

void ScheduledShutdownWindow::ScheduledShutdownMusicPathGotFocus() {
    balloonTip(QStringLiteral("请直接输入路径或者双击选择"));
}

void ScheduledShutdownWindow::ScheduledShutdownMusicPathDoubleClick() {
    const QString file = main_.state().services().fileDialogs->openFileName(this, QStringLiteral("请选择背景音乐文件"),
                                                                            {}, QStringLiteral("音乐文件 (*.mp3)"));
    // An empty result, as from a cancelled dialog, leaves the box as it was.
    if (!file.isEmpty()) musicPath_->setText(file);
}

void ScheduledShutdownWindow::checkDayChoice(QRadioButton* chosen) {
    // Checks the chosen button and unchecks the other two.
    for (QRadioButton* r : dayChoices_) r->setChecked(r == chosen);
}

void ScheduledShutdownWindow::ScheduledShutdownEveryDayLabelMouseDown() { checkDayChoice(dayChoices_[0]); }

void ScheduledShutdownWindow::ScheduledShutdownMonToSatLabelMouseDown() { checkDayChoice(dayChoices_[1]); }

void ScheduledShutdownWindow::ScheduledShutdownSomeDayLabelMouseDown() { checkDayChoice(dayChoices_[2]); }

}  // namespace orvane::desk
