/*
 * Builds three small user windows on one base: adding a user, changing the logged-in user's
 * password and deleting a user. The base places labels, GBK edit boxes and picture buttons at
 * fixed points on the 358 x 238 skin and tracks which button Enter presses as the focus moves.
 * Each handler checks the entries in a fixed order and refuses through the message-box service. It
 * then writes the account file through AccountFile and changes the names or digest in the
 * program's globals only once that write has succeeded. The add and password windows fill
 * themselves in from their constructors, while the delete window waits for a caller to run
 * DeleteUserWindowCreated, which closes the window when there is nothing to delete.
 */
#include "users/UserWindows.h"

#include "account/AccountFile.h"
#include "app/ProgramState.h"
#include "services/MessageBoxes.h"
#include "text/Gbk.h"
#include "text/LatinCase.h"
#include "ui/GbkLineEdit.h"
#include "ui/GraphicButton.h"

#include <QComboBox>
#include <QKeyEvent>

namespace orvane::core {

namespace {

namespace MessageAnswer = services::MessageAnswer;
using services::MessageStyle::Information;
using services::MessageStyle::OkCancel;
using services::MessageStyle::Question;
using services::MessageStyle::Stop;

const QString ErrorTitle = QStringLiteral("错误");
// Besides being a section name, this text is refused as a user name by newUserNameRefusal, which
// compares it without regard to Latin case.
const QString CategorySection = QStringLiteral("分类信息");

// The rows of the two edit windows and the button pair, in window coordinates.
constexpr int LabelLeft = 44;
constexpr int EditLeft = 124;
// Four rows 27 pixels apart; labelPlace and editPlace take row indices 0 to 3 only.
constexpr int RowTop[] = {68, 95, 122, 149};
// Both buttons are 84 wide with a 20-pixel gap, so the pair spans 85 to 273 and leaves 85 pixels
// on each side of the 358-wide window.
const QRect OkPlace{85, 186, 84, 28};
const QRect CancelPlace{189, 186, 84, 28};

// A label spans x 44 to 120 and its box starts at 124, leaving a 4-pixel gap; boxes are 188 wide
// and end at 312.
QRect labelPlace(int row) { return {LabelLeft, RowTop[row], 76, 22}; }
QRect editPlace(int row) { return {EditLeft, RowTop[row], 188, 22}; }

}  // namespace

// The duplicate check runs before the character check, so an existing name always gets the
// duplicate message. The message quotes the untrimmed text, for example with "Admin" stored and "
// admin " typed, both sides upper to "ADMIN" and the refusal shows " admin ".
QString newUserNameRefusal(const QStringList& existingUsers, const QString& trimmedName, const QString& typedName) {
    for (const QString& user : existingUsers) {
        if (text::latinUpper(user) == text::latinUpper(trimmedName))
            return QStringLiteral("用户名“") + typedName + QStringLiteral("”已经存在，请勿重复添加！");
    }
    static const QString Forbidden = QStringLiteral("[]=\r\n");
    // A name is refused when it matches the category section name in any Latin case, or holds a
    // bracket, an equals sign, a line break or any other control character.
    const bool unholdable = text::latinUpper(trimmedName) == text::latinUpper(CategorySection) ||
                            std::any_of(trimmedName.begin(), trimmedName.end(), [](QChar c) {
                                return Forbidden.contains(c) || c.category() == QChar::Other_Control;
                            });
    if (unholdable) return QStringLiteral("用户名不能含有“[”、“]”、“=”或换行，也不能是“分类信息”，请重新输入用户名！");
    // An empty result is the only sign that the name may be taken.
    return {};
}

UserWindow::UserWindow(ProgramState& state, QWidget* owner, const QString& name, const QString& caption)
    : ui::SkinnedWindow(owner), state_(state) {
    setObjectName(name);
    setWindowTitle(caption);
    // Every close() in the handlers and on Escape therefore deletes the window, so nothing may use
    // it after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setBackgroundPicture(QStringLiteral(":/pictures/userwindow.svg"), QSize(358, 238));
    applyShape();
    // Children created after this inherit the 13-pixel font; the title alone switches to 16-pixel
    // bold.
    QFont font = this->font();
    font.setPixelSize(13);
    setFont(font);

    auto* title = new ui::TransparentLabel(this);
    title->setObjectName(QStringLiteral("标题标签"));
    title->setText(caption);
    title->setTextColor(Qt::white);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont titleFont = font;
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setGeometry(46, 10, 240, 25);
}

// Centres horizontally over the owner's frame and sits 140 pixels below its top: an owner at x 100
// that is 800 wide puts the window at x 100 + (800 - 358) / 2 = 321. Without an owner, Qt chooses
// the place. Modality comes from the attribute set in the constructor, so show() does not block.
void UserWindow::open() {
    if (QWidget* owner = parentWidget()) {
        const QRect frame = owner->frameGeometry();
        move(frame.x() + (frame.width() - width()) / 2, frame.y() + 140);
    }
    show();
    raise();
    activateWindow();
}

void UserWindow::addLabel(const QString& text, QRect place) {
    auto* label = new ui::TransparentLabel(this);
    label->setText(text);
    label->setTextColor(QColor(0x1d, 0x3f, 0x58));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setGeometry(place);
}

// Every box starts limited to 10 GBK bytes and selects all its text on focus, so typing into it
// replaces the old entry; password boxes echo character 42, an asterisk.
ui::GbkLineEdit* UserWindow::addEdit(const QString& name, QRect place, bool password) {
    auto* edit = new ui::GbkLineEdit(this);
    edit->setObjectName(name);
    edit->setGeometry(place);
    edit->setMaxGbkBytes(10);
    edit->setSelectAllOnFocus(true);
    if (password) {
        edit->setEchoMode(QLineEdit::Password);
        edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    }
    return edit;
}

QAbstractButton* UserWindow::addButton(const QString& name, const QString& picture, QRect place) {
    auto* button = new ui::GraphicButton(this);
    button->setObjectName(name);
    button->setPicture(picture);
    button->setGeometry(place);
    // Strong focus lets a button take the focus by Tab or click, which is what lets
    // defaultWhileFocused on a button take effect.
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

void UserWindow::defaultWhileFocused(QWidget* unit, QAbstractButton* button) {
    // Only sets the pointer, so the flag stays with this button until another registered unit gets
    // the focus or setDefaultButton moves it.
    ui::onFocus(unit, [this, button] { defaultButton_ = button; });
}

// Returns the service's answer code, which the delete handler compares with MessageAnswer::Ok.
int UserWindow::message(const QString& text, int style, const QString& title) {
    return state_.services().messageBoxes->show(this, text, style, title);
}

// The message comes first, then the focus returns to the box; the mismatch refusals pass selectAll
// false so the typed text is not marked.
void UserWindow::refuse(QLineEdit* box, const QString& text, int style, const QString& title, bool selectAll) {
    message(text, style, title);
    box->setFocus();
    if (selectAll) box->selectAll();
}

void UserWindow::keyPressEvent(QKeyEvent* event) {
    // Enter clicks the button, so the same clicked handler runs as for a mouse press; with no
    // default button, Enter falls through to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && defaultButton_) {
        defaultButton_->click();
        return;
    }
    // Escape closes the window, and with it deletes it, like the cancel buttons.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    ui::SkinnedWindow::keyPressEvent(event);
}

// --- AddUserWindow ---

AddUserWindow::AddUserWindow(ProgramState& state, QWidget* owner)
    : UserWindow(state, owner, QStringLiteral("AddUserWindow"), QStringLiteral("添加用户")) {
    addLabel(QStringLiteral("用 户 名"), labelPlace(0));
    name_ = addEdit(QStringLiteral("用户编辑框"), editPlace(0), false);
    addLabel(QStringLiteral("输入密码"), labelPlace(1));
    password_ = addEdit(QStringLiteral("口令编辑框"), editPlace(1), true);
    addLabel(QStringLiteral("确定密码"), labelPlace(2));
    confirm_ = addEdit(QStringLiteral("复核口令编辑框"), editPlace(2), true);
    addLabel(QStringLiteral("选择权限"), labelPlace(3));
    category_ = new QComboBox(this);
    category_->setObjectName(QStringLiteral("分类组合框"));
    category_->setGeometry(editPlace(3));
    QAbstractButton* ok = addButton(QStringLiteral("确定按钮"), QStringLiteral(":/pictures/userok.svg"), OkPlace);
    QAbstractButton* cancel =
        addButton(QStringLiteral("取消按钮"), QStringLiteral(":/pictures/usercancel.svg"), CancelPlace);
    connect(ok, &QAbstractButton::clicked, this, &AddUserWindow::AddUserOkButtonClick);
    connect(cancel, &QAbstractButton::clicked, this, &AddUserWindow::AddUserCancelButtonClick);
    // Enter in the name and both password boxes, or on OK, presses OK; the combo box is not
    // registered, so it leaves the flag where it was.
    for (QWidget* unit : {static_cast<QWidget*>(name_), static_cast<QWidget*>(password_),
                          static_cast<QWidget*>(confirm_), static_cast<QWidget*>(ok)})
        defaultWhileFocused(unit, ok);
    defaultWhileFocused(cancel, cancel);
    // Gives OK the flag before any focus event has set it.
    setDefaultButton(ok);
    AddUserWindowCreated();
}

void AddUserWindow::AddUserWindowCreated() {
    category_->addItems(state_.globals().CategoryNames);
    // No category is selected at first; left that way, the user is stored with an empty category.
    category_->setCurrentIndex(-1);
    name_->setFocus();
}

// Checks in order: an empty name, a refused name, a password mismatch, an empty password. Two
// empty password boxes match, so they reach the empty-password refusal.
void AddUserWindow::AddUserOkButtonClick() {
    const QString name = name_->text().trimmed();
    if (name.isEmpty()) {
        refuse(name_, QStringLiteral("用户名不能为空，请输入用户名！"), Information, ErrorTitle);
        return;
    }
    const QString refusal = newUserNameRefusal(state_.globals().UserNames, name, name_->text());
    if (!refusal.isEmpty()) {
        refuse(name_, refusal, Information, ErrorTitle);
        return;
    }
    if (password_->text() != confirm_->text()) {
        refuse(password_, QStringLiteral("密码复核错误，请重新设置密码！"), Stop, QString(), false);
        return;
    }
    if (password_->text().isEmpty()) {
        refuse(password_, QStringLiteral("用户口令不能为空，请重新输入用户口令！"), Information, ErrorTitle);
        return;
    }

    // Both values reach the file in one write, so the user counts only once the file holds them.
    const QString category = category_->currentIndex() >= 0 ? category_->currentText() : QString();
    // The trimmed name is stored with the MD5 hex of the password; on failure the in-memory list
    // stays as it was.
    if (!AccountFile(state_).StoreNewUser(name, text::md5Hex(password_->text()), category)) {
        message(QStringLiteral("用户信息写入失败，没有添加用户“") + name + QStringLiteral("”！"), Stop, ErrorTitle);
        return;
    }
    // The new name joins the list at once, so the duplicate check sees it when the next user is
    // added; the boxes are cleared and the window stays open for another entry.
    state_.globals().UserNames.append(name);
    name_->clear();
    password_->clear();
    confirm_->clear();
    name_->setFocus();
}

void AddUserWindow::AddUserCancelButtonClick() { close(); }

// --- ChangePasswordWindow ---

ChangePasswordWindow::ChangePasswordWindow(ProgramState& state, QWidget* owner)
    : UserWindow(state, owner, QStringLiteral("ChangePasswordWindow"), QStringLiteral("修改密码")) {
    addLabel(QStringLiteral("用 户 名"), labelPlace(0));
    user_ = addEdit(QStringLiteral("用户编辑框"), editPlace(0), false);
    user_->setReadOnly(true);
    // Replaces the 10-byte limit that addEdit set on this read-only box, which only shows the
    // stored name.
    user_->setMaxGbkBytes(0);
    addLabel(QStringLiteral("原 密 码"), labelPlace(1));
    old_ = addEdit(QStringLiteral("原口令编辑框"), editPlace(1), true);
    addLabel(QStringLiteral("新 密 码"), labelPlace(2));
    new_ = addEdit(QStringLiteral("新口令编辑框"), editPlace(2), true);
    addLabel(QStringLiteral("确定密码"), labelPlace(3));
    confirm_ = addEdit(QStringLiteral("复核口令编辑框"), editPlace(3), true);
    QAbstractButton* ok = addButton(QStringLiteral("确定按钮"), QStringLiteral(":/pictures/userok.svg"), OkPlace);
    QAbstractButton* cancel =
        addButton(QStringLiteral("取消按钮"), QStringLiteral(":/pictures/usercancel.svg"), CancelPlace);
    connect(ok, &QAbstractButton::clicked, this, &ChangePasswordWindow::ChangePasswordOkButtonClick);
    connect(cancel, &QAbstractButton::clicked, this, &ChangePasswordWindow::ChangePasswordCancelButtonClick);
    // The old password is checked again on each change of its text.
    connect(old_, &QLineEdit::textChanged, this, &ChangePasswordWindow::ChangePasswordOldEditTextChanged);
    for (QWidget* unit : {static_cast<QWidget*>(old_), static_cast<QWidget*>(new_), static_cast<QWidget*>(confirm_),
                          static_cast<QWidget*>(ok)})
        defaultWhileFocused(unit, ok);
    defaultWhileFocused(cancel, cancel);
    setDefaultButton(ok);
    ChangePasswordWindowCreated();
}

void ChangePasswordWindow::ChangePasswordWindowCreated() {
    Globals& globals = state_.globals();
    user_->setText(globals.CurrentUser);
    // The new-password boxes stay disabled until the old password matches the stored digest.
    new_->setEnabled(false);
    confirm_->setEnabled(false);
    // The digest is read from the file each time the window is filled in, and kept in the globals
    // for the comparisons below.
    globals.CurrentUserDigest = AccountFile(state_).ReadStoredPasswordDigest(globals.CurrentUser);
    old_->setFocus();
}

bool ChangePasswordWindow::oldPasswordKnown() const {
    // A text GBK cannot hold has no digest; its empty one must not match a user who has none.
    const QString typed = text::md5Hex(old_->text());
    return !typed.isEmpty() && typed == state_.globals().CurrentUserDigest;
}

void ChangePasswordWindow::ChangePasswordOldEditTextChanged() {
    const bool known = oldPasswordKnown();
    // Both boxes are disabled again as soon as the old text stops matching; their text stays.
    new_->setEnabled(known);
    confirm_->setEnabled(known);
}

void ChangePasswordWindow::ChangePasswordOkButtonClick() {
    Globals& globals = state_.globals();
    // Checked again here because Enter can press OK whatever the state of the boxes. The order is
    // old password, mismatch (focus to confirm), then an empty new password.
    if (!oldPasswordKnown()) {
        refuse(old_, QStringLiteral("原始口令错误，请重新输入。如果你不知道原始口令，你将无权修改。"), Information,
               QStringLiteral("警告"));
        return;
    }
    if (new_->text() != confirm_->text()) {
        refuse(confirm_, QStringLiteral("新密码复核错误，请重新设置密码！"), Stop, QString(), false);
        return;
    }
    if (new_->text().isEmpty()) {
        refuse(new_, QStringLiteral("用户口令不能为空，请重新输入用户新口令！"), Information, ErrorTitle);
        return;
    }
    const QString digest = text::md5Hex(new_->text());
    if (!AccountFile(state_).SetCurrentUserPasswordDigest(globals.CurrentUser, digest)) {
        message(QStringLiteral("用户信息写入失败，密码没有修改！"), Stop, ErrorTitle);
        return;
    }
    // The globals hold the new digest only after the file has taken it; on failure the window
    // stays open with the old digest.
    globals.CurrentUserDigest = digest;
    close();
}

void ChangePasswordWindow::ChangePasswordCancelButtonClick() { close(); }

// --- DeleteUserWindow ---

DeleteUserWindow::DeleteUserWindow(ProgramState& state, QWidget* owner)
    : UserWindow(state, owner, QStringLiteral("DeleteUserWindow"), QStringLiteral("删除用户")) {
    addLabel(QStringLiteral("请选择要删除的用户"), {LabelLeft, 80, 268, 22});
    users_ = new QComboBox(this);
    users_->setObjectName(QStringLiteral("用户组合框"));
    users_->setGeometry(LabelLeft, 110, 268, 24);
    QAbstractButton* remove =
        addButton(QStringLiteral("删除按钮"), QStringLiteral(":/pictures/userdelete.svg"), OkPlace);
    QAbstractButton* cancel =
        addButton(QStringLiteral("取消按钮"), QStringLiteral(":/pictures/usercancel.svg"), CancelPlace);
    connect(remove, &QAbstractButton::clicked, this, &DeleteUserWindow::DeleteUserDeleteButtonClick);
    connect(cancel, &QAbstractButton::clicked, this, &DeleteUserWindow::DeleteUserCancelButtonClick);
    // With the combo box focused, Enter presses cancel, so Enter deletes only when the delete
    // button itself holds the focus.
    defaultWhileFocused(users_, cancel);
    defaultWhileFocused(remove, remove);
    defaultWhileFocused(cancel, cancel);
    setDefaultButton(cancel);
}

bool DeleteUserWindow::DeleteUserWindowCreated() {
    const QStringList& names = state_.globals().UserNames;
    // The first user is never offered, so with fewer than two names there is nothing to delete.
    // Closing deletes the window; false tells the caller not to use it.
    if (names.size() < 2) {
        message(QStringLiteral("没有可以删除的用户！"), Information, ErrorTitle);
        close();
        return false;
    }
    // Combo index i is UserNames index i + 1, which the removal below depends on.
    users_->addItems(names.mid(1));
    users_->setCurrentIndex(0);
    users_->setFocus();
    return true;
}

void DeleteUserWindow::DeleteUserDeleteButtonClick() {
    const int item = users_->currentIndex();
    // An index of -1 means the combo box is empty.
    if (item < 0) return;
    const QString name = users_->currentText();
    Globals& globals = state_.globals();

    // Someone must keep the right to manage users.
    QString category;
    // Deleting a user who holds the permission is refused unless some other listed user holds it
    // too.
    if (HasPermission(state_, name, category)) {
        bool anotherPrivileged = false;
        for (const QString& user : globals.UserNames) {
            if (user != name && HasPermission(state_, user, category)) anotherPrivileged = true;
        }
        if (!anotherPrivileged) {
            message(QStringLiteral("“") + name + QStringLiteral("”是最后一个有管理权限的用户，不能删除！"), Information,
                    ErrorTitle);
            return;
        }
    }

    // Only an Ok answer goes on; cancel or closing the box leaves everything unchanged.
    if (message(QStringLiteral("真的要删除用户") + name + QStringLiteral("吗？"), Question + OkCancel,
                QStringLiteral("删除用户")) != MessageAnswer::Ok)
        return;
    // The file is changed first; if it fails, neither the list nor the combo box changes.
    if (!AccountFile(state_).DeleteUserSection(name)) {
        message(QStringLiteral("用户信息写入失败，没有删除用户“") + name + QStringLiteral("”！"), Stop, ErrorTitle);
        return;
    }
    // Shifted by one for the first user, who is not offered: with names a, b, c shown as b, c,
    // deleting c (item 1) removes index 2.
    globals.UserNames.removeAt(item + 1);
    users_->removeItem(item);
    users_->setCurrentIndex(0);
    // When the logged-in user is deleted, the program ends, and the empty-list check below is
    // skipped.
    if (name == globals.CurrentUser) {
        message(QStringLiteral("当前登录用户被删除，程序将被关闭。请重新运行本程序并以其他用户身份登录。"),
                Information);
        close();
        state_.endProgram();
        return;
    }
    // With no user left to offer, the window closes itself.
    if (users_->count() == 0) close();
}

void DeleteUserWindow::DeleteUserCancelButtonClick() { close(); }

}  // namespace orvane::core
