/*
 * Builds the main window's settings panel with three tabs: start-up options, section locks and
 * user management. The Options and Locks tables drive building, loading and saving alike. Each
 * row's combo box is created under the row's object name and found again by that name, and the two
 * setting overloads map a row to its on/off switch. Opening checks the permission and the settings
 * file, then loads each box from the value in effect. Confirming a page writes only the changed
 * switches in one write, reapplies the locks and layout, and closes the panel.
 */
#include "mainwindow/SettingsPanel.h"

#include "account/AccountFile.h"
#include "login/LoginWindow.h"
#include "mainwindow/MainWindow.h"
#include "program/ProgramState.h"
#include "program/Settings.h"
#include "program/WriteFailure.h"
#include "services/MessageBoxes.h"
#include "ui/GraphicButton.h"
#include "users/AddUserWindow.h"
#include "users/ChangePasswordWindow.h"
#include "users/DeleteUserWindow.h"
#include "users/UserInfoBackup.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

namespace orvane::core {

namespace {

// One row of the options page: the label text and place, the combo box name and place, the switch
// it edits, and the two item texts, with the switch-on text first.
struct OptionRow {
    const char* label;
    QPoint labelPlace;
    const char* combo;
    QRect comboPlace;
    const settings::Switch* setting;
    const char* items[2];
};

// In the order the panel loads and saves them.
const OptionRow Options[] = {
    {"是否隐藏启动窗口：",
     {24, 23},
     "隐藏启动窗口组合框",
     {152, 25, 129, 20},
     &settings::HideStartWindow,
     {"打开隐藏启动窗口", "关闭隐藏启动窗口"}},
    {"是否自动删除失效快捷方式：",
     {24, 101},
     "删除失效快捷方式组合框",
     {200, 102, 55, 20},
     &settings::PurgeInvalidShortcuts,
     {"自动", "手动"}},
    {"窗口是否在最前面：", {24, 62}, "总在最前组合框", {152, 64, 55, 20}, &settings::AlwaysOnTop, {"最前", "默认"}},
    {"是否自启动在线音乐：",
     {24, 136},
     "在线音乐组合框",
     {160, 136, 55, 20},
     &settings::StartMusicAtStart,
     {"启动", "关闭"}},
};

// One lock combo box. Its key names the section's [Lock] setting, and the box's first item, key
// plus 解锁, is the switch on, meaning unlocked, as sectionUnlocked reads it.
struct LockRow {
    const char* combo;
    QPoint place;
    const char* key;
};

const LockRow Locks[] = {
    {"快捷程序组合框", {24, 40}, "快捷程序"},  {"快速查询组合框", {24, 72}, "快速查询"},
    {"程序设置组合框", {24, 104}, "程序设置"}, {"其它应用组合框", {184, 40}, "其它应用"},
    {"我的网页组合框", {184, 72}, "我的网页"}, {"电话号簿组合框", {184, 104}, "电话号簿"},
};

// These overloads let the generic load and save code take either table. A lock row's switch is
// built from its key on each call.
const settings::Switch& setting(const OptionRow& row) { return *row.setting; }
settings::Switch setting(const LockRow& row) { return settings::sectionLock(QString::fromUtf8(row.key)); }

// Each box's first item is its switch on, the second off. A box shows what is in effect, whatever
// the file holds (a missing key, a value that is no index), so that confirming an unchanged page
// changes nothing.
constexpr int OnItem = 0;
constexpr int OffItem = 1;

// Every page's confirm button sits at the same place, (96,296), 136 x 38.
ui::GraphicButton* okButton(QWidget* page, const QString& name) {
    auto* button = new ui::GraphicButton(page);
    button->setObjectName(name);
    button->setPicture(QStringLiteral(":/pictures/okbutton.svg"));
    button->setText(QStringLiteral("确定"));
    button->setGeometry(96, 296, 136, 38);
    return button;
}

}  // namespace

SettingsPanel::SettingsPanel(MainWindow& window) : ui::PictureBox(&window), window_(window) {
    setObjectName(QStringLiteral("程序设置图片框"));
    setPicture(QStringLiteral(":/pictures/panel_framed.svg"));
    setGeometry(400, 36, 358, 444);
    // The panel starts hidden, and its close button shows only while the panel is open.
    hide();

    auto* title = new ui::TransparentLabel(this);
    title->setObjectName(QStringLiteral("基本设置透明标签"));
    title->setText(QStringLiteral("程序设置"));
    title->setTextColor(Qt::white);
    title->setGeometry(154, 8, 80, 20);

    closeButton_ = ui::addGraphicButton(this, QStringLiteral("关闭程序设置图片框按钮"),
                                        QStringLiteral(":/pictures/close.svg"), {328, 4, 19, 17});
    closeButton_->hide();
    connect(closeButton_, &QAbstractButton::clicked, this, [this] { SettingsCloseButtonClick(); });

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("设置高级选择夹"));
    tabs_->setGeometry(5, 40, 348, 400);
    struct Page {
        const char* name;
        const char* tab;
    };
    const Page pages[] = {{"图片框50", "设置"}, {"图片框51", "权限"}, {"图片框53", "用户"}};
    QWidget* made[3] = {};
    for (int i = 0; i < 3; ++i) {
        // Created without a parent; addTab gives each page to the tab widget.
        made[i] = new QWidget;
        made[i]->setObjectName(QString::fromUtf8(pages[i].name));
        tabs_->addTab(made[i], QString::fromUtf8(pages[i].tab));
    }
    buildOptionsPage(made[0]);
    buildLocksPage(made[1]);
    buildUsersPage(made[2]);
}

void SettingsPanel::buildOptionsPage(QWidget* page) {
    for (const OptionRow& o : Options) {
        auto* label = new QLabel(QString::fromUtf8(o.label), page);
        label->move(o.labelPlace);
        label->adjustSize();
        auto* box = new QComboBox(page);
        box->setObjectName(QString::fromUtf8(o.combo));
        box->addItems({QString::fromUtf8(o.items[0]), QString::fromUtf8(o.items[1])});
        // Each box is four pixels taller than its row's rectangle.
        box->setGeometry(o.comboPlace.adjusted(0, 0, 0, 4));
    }
    connect(okButton(page, QStringLiteral("确定设置按钮")), &QAbstractButton::clicked, this,
            [this] { SettingsOptionsOkButtonClick(); });
}

void SettingsPanel::buildLocksPage(QWidget* page) {
    auto* label = new QLabel(QStringLiteral("请选择需要加锁的程序（加锁后普通用户无法使用）："), page);
    label->move(8, 0);
    label->adjustSize();
    for (const LockRow& l : Locks) {
        const QString key = QString::fromUtf8(l.key);
        auto* box = new QComboBox(page);
        box->setObjectName(QString::fromUtf8(l.combo));
        // The items are built from the key, so the unlocked item is first at OnItem and the locked
        // item second.
        box->addItems({key + QStringLiteral("解锁"), key + QStringLiteral("加锁")});
        box->setGeometry(QRect(l.place, QSize(121, 24)));
    }
    connect(okButton(page, QStringLiteral("确定权限设置按钮")), &QAbstractButton::clicked, this,
            [this] { SettingsLocksOkButtonClick(); });
}

void SettingsPanel::buildUsersPage(QWidget* page) {
    auto* relogin = new ui::GraphicButton(page);
    relogin->setObjectName(QStringLiteral("重登录按钮"));
    relogin->setPicture(QStringLiteral(":/pictures/okbutton.svg"));
    relogin->setText(QStringLiteral("重新登录"));
    relogin->setGeometry(96, 40, 136, 38);
    connect(relogin, &QAbstractButton::clicked, this, [this] { SettingsReloginButtonClick(); });

    struct UserButton {
        const char* name;
        const char* caption;
        void (SettingsPanel::*handler)();
    };
    const UserButton userButtons[] = {
        {"添加用户按钮", "添加用户", &SettingsPanel::SettingsAddUserButtonClick},
        {"删除用户按钮", "删除用户", &SettingsPanel::SettingsDeleteUserButtonClick},
        {"修改密码按钮", "修改密码", &SettingsPanel::SettingsChangePasswordButtonClick},
        {"备份用户信息按钮", "备份用户信息", &SettingsPanel::SettingsBackupUserInfoButtonClick},
        {"还原用户信息按钮", "还原用户信息", &SettingsPanel::SettingsRestoreUserInfoButtonClick},
    };
    int top = 88;
    for (const UserButton& b : userButtons) {
        auto* button = ui::addGraphicButton(page, QString::fromUtf8(b.name), QStringLiteral(":/pictures/okbutton.svg"),
                                            {96, top, 136, 38});
        button->setText(QString::fromUtf8(b.caption));
        // Each lambda captures its own button's handler by value.
        connect(button, &QAbstractButton::clicked, this, [this, handler = b.handler] { (this->*handler)(); });
        // The five buttons stack 48 pixels apart, at tops 88, 136, 184, 232 and 280.
        top += 48;
    }
}

// findChild searches the panel recursively by object name. Every row's combo name must therefore
// exist, since the load and save code uses the result directly.
QComboBox* SettingsPanel::combo(const QString& name) const { return findChild<QComboBox*>(name); }

void SettingsPanel::MainMenuSettingsButtonClick() {
    ProgramState& state = window_.state();
    // Each opening starts on the options tab.
    tabs_->setCurrentIndex(0);
    QString category;
    if (!HasPermission(state, state.globals().CurrentUser, category)) {
        window_.showNoPermissionNotice();
        return;
    }
    // Refused whole, the file would show as the defaults: the panel stays shut instead.
    if (reportTooLarge(*state.services().messageBoxes, &window_, programSettingsFile(state.folders()))) return;
    MainWindow::showAt(this, 16, 36);
    closeButton_->show();

    // Works for both tables: a switch that is on selects the first item, any other value the
    // second.
    const auto load = [this, &state](const auto& rows) {
        for (const auto& row : rows)
            combo(QString::fromUtf8(row.combo))
                ->setCurrentIndex(settings::isOn(state.folders(), setting(row)) ? OnItem : OffItem);
    };
    load(Locks);
    load(Options);

    window_.hideNoPermissionNotice();
    // The main-menu button stays disabled while the panel is open; hidePanel enables it again.
    window_.mainMenuButton()->setEnabled(false);
}

void SettingsPanel::hidePanel() {
    MainWindow::hidePanel(this);
    closeButton_->hide();
    window_.mainMenuButton()->setEnabled(true);
}

template <typename Rows>
void SettingsPanel::savePage(const Rows& rows) {
    ProgramState& state = window_.state();
    // The panel may have stayed open across a re-login: the user saving now must hold the right.
    if (!checkPermissionOrRefuse(state, &window_)) {
        SettingsCloseButtonClick();
        return;
    }
    // One write for the whole page: a failure leaves every stored choice as it was. Only a choice
    // that differs from what is in effect is written, so an unchanged page leaves the file alone.
    QList<std::pair<settings::Setting, QString>> values;
    for (const auto& row : rows) {
        const bool on = combo(QString::fromUtf8(row.combo))->currentIndex() == OnItem;
        // For example, if a box shows on and the setting in effect is on, nothing is added for
        // that row; only rows that differ from the value in effect are written.
        if (on != settings::isOn(state.folders(), setting(row)))
            values.append({setting(row).setting, settings::switchValue(on)});
    }
    // The panel stays open with the user's choice, so it can be saved again or closed.
    if (!reportWrite(*state.services().messageBoxes, &window_, settings::write(state.folders(), values),
                     {SettingsSaveFailedText,
                      settingsFileTooLargeText(programSettingsFile(state.folders())),
                      services::MessageIcon::Stop,
                      {}}))
        return;
    // Applied as permitted because the saver holds the right: lock pictures follow the new
    // settings while every section button stays enabled.
    window_.ApplySectionLocksPrivileged();
    window_.RefreshMainWindowLayout();
    hidePanel();
}

void SettingsPanel::SettingsOptionsOkButtonClick() { savePage(Options); }

void SettingsPanel::SettingsLocksOkButtonClick() { savePage(Locks); }

void SettingsPanel::SettingsCloseButtonClick() {
    hidePanel();
    // Closing without saving still reapplies the locks and layout from what is stored.
    window_.ApplySectionLocksPrivileged();
    window_.RefreshMainWindowLayout();
}

void SettingsPanel::SettingsReloginButtonClick() {
    LoginWindow::runModal(window_.state(), &window_);
    // Runs after the modal login returns. If the user changed, everything open, this panel
    // included, is closed and the locks are applied for the new user.
    window_.applyRightsOfLogin();
}

void SettingsPanel::SettingsAddUserButtonClick() {
    // Adding and deleting users require the right here; changing a password, backing up and
    // restoring are called without that check.
    if (checkPermissionOrRefuse(window_.state(), &window_)) UserWindow::runModal<AddUserWindow>(window_.state());
}

void SettingsPanel::SettingsDeleteUserButtonClick() {
    if (checkPermissionOrRefuse(window_.state(), &window_)) UserWindow::runModal<DeleteUserWindow>(window_.state());
}

void SettingsPanel::SettingsChangePasswordButtonClick() { UserWindow::runModal<ChangePasswordWindow>(window_.state()); }

void SettingsPanel::SettingsBackupUserInfoButtonClick() { backupUserInfo(window_.state(), &window_); }

void SettingsPanel::SettingsRestoreUserInfoButtonClick() { restoreUserInfo(window_.state(), &window_); }

}  // namespace orvane::core
