#include "mainwindow/MainWindow.h"

#include "account/AccountFile.h"
#include "database/Database.h"
#include "datetime/DateDisplay.h"
#include "launcher/LauncherTables.h"
#include "launcher/ProgramsPanel.h"
#include "mainwindow/EdgeDocking.h"
#include "mainwindow/MainWindowLayout.h"
#include "mainwindow/MainWindowSection.h"
#include "mainwindow/SectionLocks.h"
#include "mainwindow/SettingsPanel.h"
#include "mainwindow/SharedListFrame.h"
#include "mainwindow/WindowPlacement.h"
#include "modules/ProgramModules.h"
#include "paths/Paths.h"
#include "program/ProgramState.h"
#include "program/Settings.h"
#include "program/SettingsFiles.h"
#include "program/WriteFailure.h"
#include "shortcut/DesktopShortcut.h"
#include "users/ChangePasswordWindow.h"

#include <QAbstractButton>
#include <QChildEvent>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <algorithm>
#include <type_traits>
#include <utility>

namespace orvane::core {

namespace {

const QString BackgroundPicture = QStringLiteral(":/pictures/main.svg");
constexpr QSize BackgroundSize(389, 538);
// Where a framed panel opens, over the main area.
constexpr QPoint FramedPlace(16, 36);

// Every start stores the same folders; a file that holds them already is not written again (the
// write sees that itself), and the settings of one section of one file go in one replacement.
// Gives what keeps the file from holding them: a settings file over the size limit, or one that
// cannot be written; empty when it holds them.
QString storeFolders(const paths::Folders& folders, const QList<std::pair<settings::Setting, QString>>& values) {
    const QString file = QDir::toNativeSeparators(settingsFile(values.first().first.file, folders));
    const WriteFailure failure{QStringLiteral("设置文件“%1”无法写入，程序的文件夹设置没有保存！").arg(file),
                               settingsFileTooLargeText(file)};
    return failure.textFor(settings::write(folders, values));
}

}  // namespace

MainWindow::MainWindow(ProgramState& state) : state_(state) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Orvane"));
    setBackgroundPicture(BackgroundPicture, BackgroundSize);
    buildUnits();
    for (const auto& section : state_.sections) section->install(*this);
}

MainWindow::~MainWindow() = default;

MainWindow* MainWindow::load(ProgramState& state) {
    auto* window = new MainWindow(state);
    state.setMainWindow(window);
    window->MainWindowCreated();
    if (state.ending()) return nullptr;
    window->show();
    return window;
}

void MainWindow::prepare() {
    // At the screen's pixel density, at which the window draws it.
    ui::preparePicture(BackgroundPicture, BackgroundSize * qGuiApp->devicePixelRatio());
    database::prepareDriver();
}

QAbstractButton* MainWindow::button(HostButton button) const {
    return std::visit(
        [this](auto which) -> QAbstractButton* {
            if constexpr (std::is_same_v<decltype(which), MenuButton>)
                return menuButton(which);
            else
                return appCentreButton(which);
        },
        button);
}

void MainWindow::registerSectionPanel(QWidget* panel, PanelGroup group) {
    sectionPanels_[static_cast<std::size_t>(group)].emplace_back(panel);
}

void MainWindow::hideSectionPanels(PanelGroup group) {
    for (const QPointer<QWidget>& panel : sectionPanels_[static_cast<std::size_t>(group)])
        hidePanel(panel, group == PanelGroup::MainMenu);
}

void MainWindow::addHoverTip(QWidget* unit, const QString& tip) {
    unit->setToolTip(tip);
    hoverTips_.emplace_back(unit, tip);
}

void MainWindow::addDeferredPart(const QList<QAbstractButton*>& triggers, std::function<void()> build) {
    const size_t index = deferredParts_.size();
    deferredParts_.push_back(std::move(build));
    for (QAbstractButton* button : triggers) {
        if (button) connect(button, &QAbstractButton::pressed, this, [this, index] { buildDeferredPart(index); });
    }
}

void MainWindow::buildDeferredParts() {
    for (size_t i = 0; i < deferredParts_.size(); ++i) buildDeferredPart(i);
}

void MainWindow::buildDeferredPart(size_t index) {
    if (index >= deferredParts_.size() || !deferredParts_[index]) return;
    // Taken out first: a part whose building leads to buildDeferredParts() is not built twice.
    const std::function<void()> build = std::exchange(deferredParts_[index], nullptr);
    build();
    // What the start gave every unit, the new ones get now.
    InstallMainTooltips();
}

void MainWindow::afterFirstPaint(std::function<void()> work) {
    if (painted_)
        QTimer::singleShot(0, this, std::move(work));
    else
        afterFirstPaint_.push_back(std::move(work));
}

bool MainWindow::event(QEvent* event) {
    // The panels are the window's own children: their showing, hiding and moving is watched.
    if (event->type() == QEvent::ChildAdded) {
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            child->installEventFilter(this);
    }
    const bool handled = ui::SkinnedWindow::event(event);
    if (event->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        QTimer::singleShot(0, this, [this] {
            for (const std::function<void()>& work : std::exchange(afterFirstPaint_, {})) work();
        });
    }
    return handled;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // A panel hidden by a handler is closed; one hidden with the whole window stays open.
    if (type == QEvent::HideToParent)
        std::erase_if(framedPanelsOpened_, [watched](const QPointer<QWidget>& panel) { return panel == watched; });
    if ((type == QEvent::Show || type == QEvent::Hide || type == QEvent::HideToParent || type == QEvent::Move ||
         type == QEvent::ZOrderChange) &&
        watched->parent() == this && watched != framedPanelCover_)
        coverPanelsAroundFramedPanel();
    return ui::SkinnedWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing the window ends the program in every start mode: the hidden start mode makes it a
    // tool window, whose closing would not count as the last window's.
    event->accept();
    state_.endProgram();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && !noPermissionPanel_->isHidden()) {
        NoPermissionCloseButtonClick();
        return;
    }
    ui::SkinnedWindow::keyPressEvent(event);
}

void MainWindow::coverPanelsAroundFramedPanel() {
    if (!framedPanelCover_) return;
    // A framed panel covers the panel under it but for a strip above and below, where the main
    // menu's date and its last row of captions would show cut through. While one is open, a bare
    // panel lies right under it, over the rest.
    const std::vector<QWidget*> open = openFramedPanels();
    if (open.empty()) {
        framedPanelCover_->hide();
        return;
    }
    framedPanelCover_->show();
    framedPanelCover_->stackUnder(open.front());
}

QWidget* MainWindow::addPanel(const QString& name, const QString& picture, QSize size) {
    auto* panel = new ui::PictureBox(this);
    panel->setObjectName(name);
    panel->setPicture(picture);
    panel->resize(size);
    panel->move(400, 24);
    panel->hide();
    return panel;
}

ui::GraphicButton* MainWindow::addButton(QWidget* parent, const QString& name, const QString& picture, QRect place) {
    return ui::addGraphicButton(parent, name, picture, place);
}

QWidget* MainWindow::addFrameLine(QWidget* parent, const QString& name) {
    auto* line = new QWidget(parent);
    line->setObjectName(name);
    // A plain fill: a style sheet per line would make Qt set up a style for each of them.
    QPalette colour = line->palette();
    colour.setColor(QPalette::Window, QColor(0x7F, 0x9D, 0xB9));
    line->setPalette(colour);
    line->setAutoFillBackground(true);
    line->hide();
    return line;
}

void MainWindow::buildUnits() {
    auto* version = new ui::TransparentLabel(this);
    version->setObjectName(QStringLiteral("透明标签1"));
    version->setText(modules::buildVersion());
    version->setTextColor(Qt::white);
    version->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    version->setGeometry(16, 1, 48, 20);

    versionButton_ =
        addButton(this, QStringLiteral("版本信息按钮"), QStringLiteral(":/pictures/version.svg"), {297, 3, 16, 16});
    addHoverTip(versionButton_, QStringLiteral("快速升级"));

    framedPanelCover_ = new ui::PictureBox(this);
    framedPanelCover_->setPicture(QStringLiteral(":/pictures/panel_plain.svg"));
    framedPanelCover_->setGeometry(13, 24, 363, 466);
    framedPanelCover_->hide();
    mainMenuPanel_ = addPanel(QStringLiteral("主菜单图片框"), QStringLiteral(":/pictures/panel.svg"), {363, 466});
    buildMainMenu(mainMenuPanel_);
    showAt(mainMenuPanel_, 13, 24);

    programsPanel_ = new ProgramsPanel(state_, this);
    registerSectionPanel(programsPanel_);

    // A panel without the main menu's date strip, whose dividing lines would show in its empty head.
    appCentrePanel_ =
        addPanel(QStringLiteral("应用程序图片框"), QStringLiteral(":/pictures/panel_plain.svg"), {363, 466});
    buildAppCentre(appCentrePanel_);
    registerSectionPanel(appCentrePanel_);
    listFrame_ = new SharedListFrame(
        *this, addPanel(QStringLiteral("XP工具图片框"), QStringLiteral(":/pictures/panel_framed.svg"), {358, 444}));
    // Its title, close button and outline wait for the first list shown in it.
    addDeferredPart({}, [frame = listFrame_] { frame->build(); });

    powerPanel_ = addPanel(QStringLiteral("电脑关机图片框"), QStringLiteral(":/pictures/panel_framed.svg"), {358, 444});
    buildPowerPanel(powerPanel_);
    noPermissionPanel_ = addPanel(QStringLiteral("无权提示图片框"), QStringLiteral(":/pictures/box.svg"), {270, 74});
    buildNoPermissionPanel(noPermissionPanel_);
    hideNoPermissionNotice();

    mainMenuButton_ =
        addButton(this, QStringLiteral("主菜单按钮"), QStringLiteral(":/pictures/mainmenu.svg"), {172, 503, 48, 22});
    addHoverTip(mainMenuButton_, QStringLiteral("主菜单"));
    settingsPart_ = deferredParts_.size();
    addDeferredPart({menuButton(MenuButton::Settings)}, [this] { settingsPanel_ = new SettingsPanel(*this); });
    connect(mainMenuButton_, &QAbstractButton::clicked, this, [this] { MainMenuButtonClick(); });
    programsPanel_->setHostUnits({dateStrip_, mainMenuPanel_, mainMenuButton_, [this] { hideNoPermissionNotice(); }});

    clockTimer_.setObjectName(QStringLiteral("时间显示"));
    clockTimer_.setInterval(1000);
    connect(&clockTimer_, &QTimer::timeout, this, [this] { MainClockTimerTick(); });
    dockTimer_.setObjectName(QStringLiteral("时钟2"));
    dockTimer_.setInterval(1000);
    docking_ = new EdgeDocking(*this, [this] { followPointer(); });
    connect(&dockTimer_, &QTimer::timeout, this, [this] { MainDockTimerTick(); });
    clockTimer_.start();
    dockTimer_.start();
}

void MainWindow::buildMainMenu(QWidget* panel) {
    auto* strip = new QLabel(panel);
    strip->setObjectName(QStringLiteral("标签2"));
    strip->setGeometry(0, 0, 363, 58);
    strip->setAttribute(Qt::WA_TranslucentBackground);
    dateStrip_ = strip;

    auto* time = timeLabel_ = new QLabel(strip);
    time->setObjectName(QStringLiteral("time"));
    time->setGeometry(10, 1, 187, 56);
    QFont clockFont = time->font();
    clockFont.setPixelSize(32);
    clockFont.setBold(true);
    time->setFont(clockFont);
    time->setStyleSheet(QStringLiteral("color: #1e5f7a; background: transparent;"));
    time->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* date = dateLabel_ = new ui::TransparentLabel(strip);
    date->setObjectName(QStringLiteral("日期"));
    date->setGeometry(176, 3, 182, 57);
    QFont dateFont = date->font();
    dateFont.setPixelSize(11);
    date->setFont(dateFont);
    date->setTextColor(QColor(0x2b, 0x58, 0x70));
    // Four lines in the 55 pixels the strip leaves visible: tighter than a CJK font's own leading.
    date->setLineSpacing(14);

    QFont captionFont = panel->font();
    captionFont.setPixelSize(12);
    std::size_t index = 0;
    for (const layout::SectionButton& b : layout::sectionButtons()) {
        const QString name = QString::fromUtf8(b.name);
        menuButtons_.at(index++) = addButton(panel, name, QString::fromUtf8(b.picture), QRect(b.place, QSize(48, 48)));
        auto* caption = new ui::TransparentLabel(panel);
        caption->setObjectName(name + QStringLiteral("标题"));
        caption->setText(QString::fromUtf8(b.caption));
        caption->setFont(captionFont);
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        caption->setGeometry(b.place.x() - 10, b.place.y() + 50, 68, 18);
    }
    addLockPictures(panel, false);

    connect(menuButton(MenuButton::MyPrograms), &QAbstractButton::clicked, this,
            [this] { programsPanel_->MainMenuMyProgramsButtonClick(); });
    connect(menuButton(MenuButton::Settings), &QAbstractButton::clicked, this, [this] {
        buildDeferredPart(settingsPart_);
        settingsPanel_->MainMenuSettingsButtonClick();
    });
    connect(menuButton(MenuButton::Applications), &QAbstractButton::clicked, this,
            [this] { MainMenuApplicationsButtonClick(); });
    connect(menuButton(MenuButton::Power), &QAbstractButton::clicked, this, [this] { MainMenuPowerButtonClick(); });
    connect(menuButton(MenuButton::ChangePassword), &QAbstractButton::clicked, this,
            [this] { MainMenuChangePasswordButtonClick(); });
}

void MainWindow::buildAppCentre(QWidget* panel) {
    QFont font = panel->font();
    font.setPixelSize(13);
    std::size_t index = 0;
    for (const layout::AppCentreButton& b : layout::appCentreButtons()) {
        auto* button = addButton(panel, QString::fromUtf8(b.name), QStringLiteral(":/pictures/okbutton.svg"),
                                 {26, b.top, 313, 27});
        button->setText(QString::fromUtf8(b.caption));
        button->setFont(font);
        appCentreButtons_.at(index++) = button;
    }
    addLockPictures(panel, true);
}

void MainWindow::buildPowerPanel(QWidget* panel) {
    auto* close = addButton(panel, QStringLiteral("关闭电脑关机图片框按钮"), QStringLiteral(":/pictures/close.svg"),
                            {328, 4, 19, 17});
    addHoverTip(close, QStringLiteral("关闭"));
    connect(close, &QAbstractButton::clicked, this, [this] { PowerCloseButtonClick(); });
    auto* exitButton =
        addButton(panel, QStringLiteral("退出程序按钮"), QStringLiteral(":/pictures/okbutton.svg"), {60, 376, 230, 39});
    exitButton->setText(QStringLiteral("退出程序"));
    connect(exitButton, &QAbstractButton::clicked, this, [this] { PowerExitProgramButtonClick(); });
}

void MainWindow::buildNoPermissionPanel(QWidget* panel) {
    auto* title = new ui::TransparentLabel(panel);
    title->setText(QStringLiteral("信息"));
    title->setTextColor(Qt::white);
    title->setGeometry(8, 3, 120, 18);
    auto* notice = new ui::TransparentLabel(panel);
    notice->setText(QStringLiteral("对不起，您无权使用该功能！"));
    notice->setGeometry(16, 32, 248, 34);
    auto* close = addButton(panel, QStringLiteral("关闭无权提示图片框按钮"), QStringLiteral(":/pictures/close.svg"),
                            {240, 3, 19, 19});
    connect(close, &QAbstractButton::clicked, this, [this] { NoPermissionCloseButtonClick(); });
}

void MainWindow::showAt(QWidget* panel, int left, int top) {
    if (!panel) return;
    if (auto* host = qobject_cast<MainWindow*>(panel->parentWidget())) host->notePanelShown(panel, {left, top});
    panel->move(left, top);
    // Raised before it shows: the showing stacks the cover of the framed panels, under the panel
    // on top by then.
    panel->raise();
    panel->show();
}

void MainWindow::hidePanel(QWidget* panel, bool moveOffPlace) {
    if (!panel) return;
    panel->hide();
    if (moveOffPlace) panel->move(400, panel->y());
}

void MainWindow::notePanelShown(QWidget* panel, QPoint place) {
    std::erase(framedPanelsOpened_, panel);
    if (place == FramedPlace) framedPanelsOpened_.emplace_back(panel);
}

std::vector<QWidget*> MainWindow::openFramedPanels() const {
    std::vector<QWidget*> open;
    // In the order of the children, which is their stacking order.
    for (QObject* child : children()) {
        auto* panel = qobject_cast<QWidget*>(child);
        if (panel && !panel->isHidden() && std::count(framedPanelsOpened_.begin(), framedPanelsOpened_.end(), panel))
            open.push_back(panel);
    }
    return open;
}

QWidget* MainWindow::openFramedPanel() const {
    for (auto opened = framedPanelsOpened_.rbegin(); opened != framedPanelsOpened_.rend(); ++opened) {
        if (*opened && !(*opened)->isHidden()) return *opened;
    }
    return nullptr;
}

void MainWindow::showNoPermissionNotice() { showAt(noPermissionPanel_, 64, 246); }

void MainWindow::hideNoPermissionNotice() {
    noPermissionPanel_->hide();
    noPermissionPanel_->move(472, 512);
}

void MainWindow::placeWindow() {
    const services::Desktop& desktop = *state_.services().desktop;
    const bool hideStartWindow = settings::isOn(state_.folders(), settings::HideStartWindow);
    // At the right edge of what panels and docks leave of the screen, where the window docks.
    const QRect available = desktop.availableArea();
    const QRect wanted(available.x() + available.width() - (hideStartWindow ? 388 : 398), 50, 389, 538);
    // On a small or strongly scaled screen the window is kept where the user can reach it, but off
    // the rows and columns that would dock it at the top or left edge; the hidden start mode reaches
    // one pixel past the right edge on purpose, to dock at once. A window taller than the screen
    // shows its bottom row, and the pointer brings the rest into view (followPointer).
    const QRect undocked = available & QRect(QPoint(1, 2), available.bottomRight());
    setGeometry(QRect(placeWithin(wanted, undocked, hideStartWindow ? 1 : 0), wanted.size()));
}

void MainWindow::applyLockRule() {
    QString category;
    if (HasPermission(state_, state_.globals().CurrentUser, category))
        ApplySectionLocksPrivileged();
    else
        ApplySectionLocksRestricted();
}

void MainWindow::MainWindowCreated() {
    applyShape();
    applyRightsOfLogin();
    if (!OpenDatabases()) return;
    programsPanel_->RegisterStoredHotkeys();

    const paths::Folders& folders = state_.folders();
    const QString current = folders.currentFolder;
    // One message per file, after the window shows: the program runs on with what it could keep.
    QStringList problems;
    const auto tell = [&problems](const QString& problem) {
        if (!problem.isEmpty() && !problems.contains(problem)) problems.append(problem);
    };
    tell(storeFolders(folders, {{settings::ShortcutStartFolder, current},
                                {settings::ShortcutProgram, paths::join(current, QStringLiteral("\\Orvane.exe"))},
                                {settings::ShortcutIcon, paths::join(current, QStringLiteral("\\logo\\logo.ico"))}}));
    tell(storeFolders(folders, {{settings::NotepadFolder, paths::join(current, QStringLiteral("\\txt"))}}));
    tell(
        storeFolders(folders, {{settings::BackgroundFolder, paths::join(current, QStringLiteral("\\My background"))}}));
    if (!problems.isEmpty())
        afterFirstPaint([this, text = problems.join(QLatin1Char('\n'))] {
            WriteFailure().show(*state_.services().messageBoxes, this, text);
        });

    placeWindow();
    InstallMainTooltips();
    UpdateDateTimeDisplay();
    ApplyStartupSettings();
    for (const auto& section : state_.sections) section->mainWindowCreated(*this);
    if (placeDesktopShortcut(state_)) afterFirstPaint([this] { tellDesktopShortcutPlaced(state_, this); });
}

void MainWindow::RefreshMainWindowLayout() {
    applyShape();
    applyLockRule();
    placeWindow();
    InstallMainTooltips();
    UpdateDateTimeDisplay();
    ApplyStartupSettings();
    showAt(mainMenuPanel_, 13, 24);
    // The main menu only becomes visible: a framed panel that is open stays above it, as its own
    // close button is what brings the main menu back.
    for (QWidget* panel : openFramedPanels()) panel->raise();
    coverPanelsAroundFramedPanel();
}

void MainWindow::ApplyStartupSettings() {
    if (settings::isOn(state_.folders(), settings::PurgeInvalidShortcuts)) PurgeInvalidShortcuts(state_);
    const bool hideStartWindow = settings::isOn(state_.folders(), settings::HideStartWindow);
    setDragAnywhere(hideStartWindow);
    setTaskbarButton(!hideStartWindow);
    setAlwaysOnTop(settings::isOn(state_.folders(), settings::AlwaysOnTop));
}

void MainWindow::MainMenuButtonClick() {
    RefreshMainWindowLayout();
    dateStrip_->show();
    showAt(mainMenuPanel_, 13, 24);
    // A panel not built yet is hidden already, and registers itself once it is built.
    hideSectionPanels(PanelGroup::MainMenu);
    mainMenuButton_->show();
}

void MainWindow::MainMenuApplicationsButtonClick() {
    hidePanel(mainMenuPanel_);
    showAt(appCentrePanel_, 13, 24);
    mainMenuButton_->show();
}

void MainWindow::NoPermissionCloseButtonClick() {
    hidePanel(noPermissionPanel_);
    const std::vector<HostButton> locked = lockedSectionButtons(state_);
    for (std::size_t i = 0; i < appCentreButtons_.size(); ++i) {
        const HostButton which = static_cast<AppCentreButton>(i);
        appCentreButtons_[i]->setEnabled(std::find(locked.begin(), locked.end(), which) == locked.end());
    }
}

void MainWindow::MainMenuPowerButtonClick() {
    showAt(powerPanel_, FramedPlace.x(), FramedPlace.y());
    mainMenuButton_->setEnabled(false);
}

void MainWindow::PowerCloseButtonClick() {
    hidePanel(powerPanel_);
    mainMenuButton_->show();
    mainMenuButton_->setEnabled(true);
}

void MainWindow::PowerExitProgramButtonClick() {
    powerPanel_->hide();
    state_.endProgram();
}

void MainWindow::MainMenuChangePasswordButtonClick() { UserWindow::runModal<ChangePasswordWindow>(state_); }

void MainWindow::UpdateDateTimeDisplay() {
    const QDateTime now = state_.services().desktop->now();
    timeLabel_->setText(timeText(now.time()));
    dateLabel_->setText(dateLabelText(now.date()));
}

void MainWindow::MainClockTimerTick() { timeLabel_->setText(timeText(state_.services().desktop->now().time())); }

void MainWindow::InstallMainTooltips() {
    for (const auto& [unit, tip] : hoverTips_) {
        if (unit) unit->setToolTip(tip);
    }
}

}  // namespace orvane::core
