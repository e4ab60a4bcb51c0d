/*
 * Runs the login window. On creation it makes sure the account file's folder exists, clears
 * interrupted writes and refuses to open if the file cannot be read. When no users load, it writes
 * the default accounts, first asking for initial passwords if the file does not exist yet. A login
 * click compares the digest of the typed password with the stored one. Three failures close the
 * window; a success sets the current user, saves the remember-password choice and builds the main
 * window if there is none yet. Every closing path goes through `destroyWindow`, which hides the
 * window and schedules one deferred deletion.
 */
#include "login/LoginWindow.h"

#include "account/AccountFile.h"
#include "account/ProtectedIni.h"
#include "login/InitialPasswordsWindow.h"
#include "paths/Paths.h"
#include "program/DeploymentSettings.h"
#include "program/ProgramState.h"
#include "program/SettingsFiles.h"
#include "text/Gbk.h"
#include "ui/GbkLineEdit.h"
#include "ui/GraphicButton.h"
#include "users/UserWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace orvane::core {

namespace {

// Every item in the default lists is followed by this separator, including the last one.
const QString Separator = QStringLiteral("★§☆");
const QString DefaultUsers = QStringLiteral("管理员★§☆用户★§☆");
const QString DefaultFlags = QStringLiteral("真★§☆假★§☆");

// Splitting the default user list gives two names and a trailing empty string. `removeLast` drops
// that empty string, leaving the two names.
QStringList splitDefaultList(const QString& joined) {
    QStringList items = joined.split(Separator);
    items.removeLast();  // every item ends with the separator
    return items;
}

struct LabelRow {
    const char* name;
    const char* text;
    QRect place;
};

// Each row gives a label's object name, its text and its geometry in window pixels.
const LabelRow LoginLabels[] = {
    {"透明标签1", "用 户 名", {40, 76, 64, 24}},
    {"透明标签2", "用户密码", {40, 110, 64, 24}},
    {"透明标签3", "记住密码", {132, 139, 80, 20}},
};

}  // namespace

// Reports the first cause that applies, in this order: a link whose target is missing, a folder,
// something that is not a regular file, no read permission, and otherwise a damaged file. The
// missing-target test comes first because a missing target is also not a regular file, so it would
// otherwise be reported as a device or pipe.
QString AccountFileUnreadableText(const QString& file) {
    const QString shown = QDir::toNativeSeparators(file);
    const QFileInfo info(file);
    const QFileInfo target(writtenFile(file));
    if (info.isSymLink() && !target.exists()) {
        return QStringLiteral(
                   "用户配置文件是一个链接，它指向的位置不存在（也许那个磁盘没有挂载）！\n%1\n→ %2\n请挂载那个磁盘"
                   "或改正这个链接，再重新运行本程序。")
            .arg(shown, QDir::toNativeSeparators(target.filePath()));
    }
    if (target.isDir()) {
        return QStringLiteral("用户配置文件的位置上是一个文件夹！\n%1\n请把这个文件夹移走或改名，再重新运行本程序。")
            .arg(shown);
    }
    if (!target.isFile()) {
        return QStringLiteral("用户配置文件不是普通文件（而是设备、管道等）！\n%1\n请把它移走，再重新运行本程序。")
            .arg(shown);
    }
    if (!target.isReadable()) {
        return QStringLiteral("没有读取用户配置文件的权限！\n%1\n请检查此文件的访问权限，再重新运行本程序。")
            .arg(shown);
    }
    return QStringLiteral(
               "用户配置文件已损坏，无法读取！\n%1\n如果有备份的用户信息文件（*.usb），请把它复制到这个位置替换"
               "此文件，再重新运行本程序。")
        .arg(shown);
}

// Users and categories share the same default names, so each default user belongs to the category
// of its own name. The flags pair with the categories in order: true for the first, false for the
// second. The digests come from the deployment settings, not the shipped ones.
void setDefaultAccountLists(Globals& g, const DeploymentSettings& d) {
    g.CategoryNames = splitDefaultList(DefaultUsers);
    g.CategoryFlags = splitDefaultList(DefaultFlags);
    g.UserCategories = splitDefaultList(DefaultUsers);
    g.UserNames = splitDefaultList(DefaultUsers);
    g.UserDigests = {d.defaultAdministratorDigest, d.defaultUserDigest};
}

// Deletion on close is off, so the only deletion is the deferred one in `destroyWindow`.
LoginWindow::LoginWindow(ProgramState& state, QWidget* parent) : ui::SkinnedWindow(parent), state_(state) {
    setObjectName(QStringLiteral("LoginWindow"));
    setWindowTitle(QStringLiteral("Orvane 登录"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setBackgroundPicture(QStringLiteral(":/pictures/login.svg"), QSize(358, 238));
    buildUnits();
}

void LoginWindow::buildUnits() {
    auto* background = new ui::PictureBox(this);
    background->setObjectName(QStringLiteral("图片框2"));
    background->setPicture(QStringLiteral(":/pictures/login.svg"));
    background->setGeometry(0, 0, 358, 238);

    for (const LabelRow& d : LoginLabels) {
        auto* label = new ui::TransparentLabel(this);
        label->setObjectName(QString::fromUtf8(d.name));
        label->setText(QString::fromUtf8(d.text));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setGeometry(d.place);
    }

    userCombo_ = new QComboBox(this);
    userCombo_->setObjectName(QStringLiteral("用户组合框"));
    userCombo_->setGeometry(110, 76, 190, 24);

    passwordEdit_ = new ui::GbkLineEdit(this);
    passwordEdit_->setObjectName(QStringLiteral("口令编辑框"));
    passwordEdit_->setGeometry(110, 110, 190, 24);
    // No longer than a password can be set: what the box holds is what is checked.
    makePasswordBox(passwordEdit_);

    rememberBox_ = new QCheckBox(QStringLiteral("记住密码"), this);
    rememberBox_->setObjectName(QStringLiteral("选择框1"));
    // Only the box itself shows; the label beside it carries the words.
    rememberBox_->setGeometry(112, 141, 18, 18);

    loginButton_ = new QPushButton(QStringLiteral("登录(&I)"), this);
    loginButton_->setObjectName(QStringLiteral("登录按钮"));
    loginButton_->setGeometry(110, 180, 84, 28);
    cancelButton_ = new QPushButton(QStringLiteral("取消(&X)"), this);
    cancelButton_->setObjectName(QStringLiteral("取消按钮"));
    cancelButton_->setGeometry(216, 180, 84, 28);

    connect(userCombo_, &QComboBox::currentIndexChanged, this, [this] { LoginUserComboSelectionChanged(); });
    connect(loginButton_, &QPushButton::clicked, this, [this] { LoginLoginButtonClick(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { LoginCancelButtonClick(); });
    ui::onFocus(userCombo_, [this] { LoginUserComboGotFocus(); });
    ui::onFocus(loginButton_, [this] { LoginLoginButtonGotFocus(); });
    ui::onFocus(cancelButton_, [this] { LoginCancelButtonGotFocus(); });
    connect(passwordEdit_, &ui::GbkLineEdit::gotFocus, this, [this] { LoginPasswordEditGotFocus(); });
    passwordEdit_->setSelectAllOnFocus(true);
}

// Creation may already have called `destroyWindow`. The returned pointer is still valid until the
// deferred deletion runs.
LoginWindow* LoginWindow::load(ProgramState& state, QWidget* parent) {
    auto* window = new LoginWindow(state, parent);
    window->LoginWindowCreated();
    return window;
}

// The quit connection is made before creation runs. The wait is skipped when creation already
// destroyed the window or the program is ending.
void LoginWindow::runModal(ProgramState& state, QWidget* owner) {
    QPointer<LoginWindow> window = new LoginWindow(state, owner);
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->LoginWindowCreated();
    if (window && !window->destroyedByHandler() && !state.ending()) loop.exec();
}

void LoginWindow::LoginWindowCreated() {
    Globals& g = state_.globals();
    // No visual style to switch on: Qt widgets always carry one.
    g.AccountFilePath = accountFile(state_.folders().programFolder);
    // Collapses doubled slashes. The folder is everything before the last path part, so `a/b/c`
    // gives `a/b`, and a bare name gives an empty folder, which needs no creating.
    g.AccountFilePath.replace(QStringLiteral("//"), QStringLiteral("/"));
    const QString folder = QDir::cleanPath(g.AccountFilePath).section(QLatin1Char('/'), 0, -2);
    if (!folder.isEmpty() && !EnsureDirectoryPath(folder)) {
        state_.services().messageBoxes->show(this, QStringLiteral("创建配置文件路径失败。"),
                                             services::MessageIcon::Stop);
        state_.endProgram();
        return;
    }

    AccountFile accounts(state_);
    // Leftovers of an interrupted write are cleared before the file is judged readable or not.
    accounts.removeInterruptedWrites();
    if (accounts.cannotBeRead(splitDefaultList(DefaultUsers).first())) {
        refuseOpening(AccountFileUnreadableText(g.AccountFilePath));
        return;
    }
    accounts.LoadCategoryNames();
    // No users loaded means the defaults are written. Initial passwords are asked for only when no
    // file exists at the path yet; cancelling that prompt closes the window without a message.
    if (accounts.LoadUserNames() == 0) {
        setDefaultAccountLists(g, state_.deployment());
        if (!nameExists(g.AccountFilePath) && !chooseShippedPasswords()) {
            refuseOpening(QString());
            return;
        }
        if (!accounts.WriteDefaultAccounts(g.UserNames, g.UserDigests, g.UserCategories, g.CategoryNames,
                                           g.CategoryFlags)) {
            refuseOpening(AccountFileWriteFailedText);
            return;
        }
    }

    listUsers();
    passwordEdit_->setFocus();
    g.FailedLoginCount = 0;
    // The main window is prepared at most once, after the first paint, and only if it is not
    // loaded yet and a preparation routine is set.
    mainWindowToPrepare_ = !state_.mainWindowLoaded() && state_.mainWindowPreparation;
    LoadRememberedPassword();
    centreOverOwner(this, *state_.services().desktop);
    show();
    applyShape();
    activateWindow();
    // Focus is set again after the window is shown and activated.
    passwordEdit_->setFocus();
}

QString LoginWindow::chosenUser() const { return userCombo_->currentText(); }

void LoginWindow::listUsers() {
    // Blocking signals stops each change from reloading the remembered password; every caller then
    // loads it once.
    const QSignalBlocker block(userCombo_);
    userCombo_->clear();
    userCombo_->addItems(state_.globals().UserNames);
    userCombo_->setCurrentIndex(0);
}

void LoginWindow::LoadRememberedPassword() {
    AccountFile accounts(state_);
    const QString user = chosenUser();
    rememberBox_->setChecked(accounts.IsPasswordSaved(user));
    if (rememberBox_->isChecked()) {
        state_.globals().RememberedDigest = accounts.ReadStoredPasswordDigest(user);
        // The box shows a placeholder instead of a password. The login click treats that
        // placeholder as the remembered digest.
        passwordEdit_->setWholeText(RememberedPasswordPlaceholder);
    } else {
        passwordEdit_->clear();
    }
}

// Returns false only when the user has vanished. A failed write is reported but still lets the
// login stand.
bool LoginWindow::SaveRememberPasswordFlag() {
    switch (AccountFile(state_).WriteRememberPasswordFlag(state_.globals().CurrentUser, rememberBox_->isChecked())) {
        case AccountFile::UserChange::Done:
            return true;
        case AccountFile::UserChange::UserMissing:
            // Another running copy of the program deleted the user since the password was checked.
            return false;
        default:
            // The login itself stands; the user learns that the choice was not kept.
            state_.services().messageBoxes->show(this, AccountFileWriteFailedText, services::MessageIcon::Stop);
            return true;
    }
}

// Only the first two users are checked, against the shipped administrator and user digests in that
// order. An account whose digest the deployment already changed is not asked about. Returns true
// when nothing needs asking and false when the prompt is cancelled.
bool LoginWindow::chooseShippedPasswords() {
    Globals& g = state_.globals();
    const DeploymentSettings shipped = DeploymentSettings::shipped();
    const QString shippedDigests[] = {shipped.defaultAdministratorDigest, shipped.defaultUserDigest};
    QStringList accounts;
    for (qsizetype i = 0; i < g.UserNames.size() && i < 2; ++i) {
        if (g.UserDigests.value(i) == shippedDigests[i]) accounts.append(g.UserNames[i]);
    }
    if (accounts.isEmpty()) return true;
    const std::optional<QStringList> digests = InitialPasswordsWindow::ask(state_, accounts);
    if (!digests) return false;
    // The digests come back in the same order as `accounts`, so each is stored at its own name's
    // index in `UserNames`.
    for (qsizetype i = 0; i < accounts.size(); ++i) g.UserDigests[g.UserNames.indexOf(accounts[i])] = digests->at(i);
    return true;
}

// An empty message closes the window without showing anything.
void LoginWindow::refuseOpening(const QString& message) {
    if (!message.isEmpty()) state_.services().messageBoxes->show(this, message, services::MessageIcon::Stop);
    // Nobody can log in without the accounts; at a re-login the current user stays.
    destroyWindow();
    if (!state_.mainWindowLoaded()) state_.endProgram();
}

void LoginWindow::LoginUserComboSelectionChanged() {
    passwordEdit_->clear();
    LoadRememberedPassword();
}

void LoginWindow::LoginLoginButtonClick() {
    Globals& g = state_.globals();
    AccountFile accounts(state_);
    const QString user = chosenUser();
    // No try counts against a user another running copy of the program has deleted meanwhile.
    if (accounts.userMissing(user)) {
        refuseGoneUser(user);
        return;
    }
    const QString stored = accounts.ReadStoredPasswordDigest(user);
    const QString typed = passwordEdit_->text();
    // The placeholder stands for the remembered digest only when one was loaded. Otherwise, even
    // the placeholder text itself is hashed like any typed password.
    const QString candidate = (typed == RememberedPasswordPlaceholder && !g.RememberedDigest.isEmpty())
                                  ? g.RememberedDigest
                                  : text::md5Hex(typed);

    // A text GBK cannot hold has no digest; its empty one must not match a user who has none.
    if (candidate.isEmpty() || candidate != stored) {
        // The count starts at zero each time the window is created. On the third wrong password
        // the window closes, and the program ends if there is no main window yet.
        g.FailedLoginCount = static_cast<std::uint8_t>(g.FailedLoginCount + 1);
        if (g.FailedLoginCount >= 3) {
            state_.services().messageBoxes->show(this, QStringLiteral("用户口令不正确，请勿非法登录！"),
                                                 services::MessageIcon::Warning, QStringLiteral("错误"));
            destroyWindow();
            if (!state_.mainWindowLoaded()) state_.endProgram();
        } else {
            state_.services().messageBoxes->show(this, QStringLiteral("用户口令不正确，请重新输入！"),
                                                 services::MessageIcon::Information, QStringLiteral("错误"));
        }
        return;
    }

    const QString previousUser = g.CurrentUser;
    // The current user is set first because the remember flag is written for the current user. It
    // is restored if that user turns out to be gone.
    g.CurrentUser = user;
    if (!SaveRememberPasswordFlag()) {
        g.CurrentUser = previousUser;
        refuseGoneUser(user);
        return;
    }
    if (!state_.mainWindowLoaded() && state_.mainWindowFactory) {
        QWidget* main = state_.mainWindowFactory(state_);
        // The program can start ending while the main window is being built; then nothing more is
        // done here.
        if (state_.ending()) return;
        state_.setMainWindow(main);
    }
    destroyWindow();
    // The main window takes the keyboard focus from the login window, or its hover tips would wait
    // for a first click.
    if (QWidget* main = state_.mainWindow()) {
        main->raise();
        main->activateWindow();
    }
}

void LoginWindow::refuseGoneUser(const QString& user) {
    state_.services().messageBoxes->show(this, UserGoneText(user, QStringLiteral("请选择其他用户登录")),
                                         services::MessageIcon::Information, QStringLiteral("错误"));
    AccountFile(state_).LoadUserNames();
    listUsers();
    LoadRememberedPassword();
}

void LoginWindow::LoginCancelButtonClick() {
    destroyWindow();
    if (!state_.mainWindowLoaded()) state_.endProgram();
}

bool LoginWindow::LoginWindowQueryClose() {
    // Before the main window exists, a close ends the program and the close itself is declined;
    // once the main window exists, the close goes ahead.
    if (state_.mainWindowLoaded()) return true;
    state_.endProgram();
    return false;
}

void LoginWindow::closeEvent(QCloseEvent* event) {
    // A close that arrives after `destroyWindow` has already run is accepted without asking again.
    if (destroyed_ || LoginWindowQueryClose()) {
        event->accept();
        if (!destroyed_) destroyWindow();
    } else {
        event->ignore();
    }
}

void LoginWindow::keyPressEvent(QKeyEvent* event) {
    // Enter clicks whichever button is the default, and is consumed even when neither is.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (loginButton_->isDefault())
            loginButton_->click();
        else if (cancelButton_->isDefault())
            cancelButton_->click();
        return;
    }
    // At a re-login Escape cancels, as in any other window over the main window; before the main
    // window exists, cancelling ends the program, which takes a deliberate click.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && state_.mainWindowLoaded()) {
        LoginCancelButtonClick();
        return;
    }
    ui::SkinnedWindow::keyPressEvent(event);
}

void LoginWindow::paintEvent(QPaintEvent* event) {
    ui::SkinnedWindow::paintEvent(event);
    // Once the window is on the screen, the main window gets ready while the user types.
    if (mainWindowToPrepare_) {
        mainWindowToPrepare_ = false;
        state_.mainWindowPreparation();
    }
}

// At most one of the two buttons is the default at a time.
void LoginWindow::setDefaultButton(QPushButton* button) {
    loginButton_->setDefault(button == loginButton_);
    cancelButton_->setDefault(button == cancelButton_);
}

void LoginWindow::LoginUserComboGotFocus() { setDefaultButton(loginButton_); }
void LoginWindow::LoginLoginButtonGotFocus() { setDefaultButton(loginButton_); }
void LoginWindow::LoginCancelButtonGotFocus() { setDefaultButton(cancelButton_); }
void LoginWindow::LoginPasswordEditGotFocus() {
    setDefaultButton(loginButton_);
    passwordEdit_->selectAll();
}

void LoginWindow::destroyWindow() {
    // Safe to call more than once: the first call hides the window and schedules its deletion, so
    // handlers still running on this object can finish first.
    if (destroyed_) return;
    destroyed_ = true;
    hide();
    deleteLater();
}

}  // namespace orvane::core
