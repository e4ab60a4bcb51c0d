/*
 * Adds a user through a form with a name, a password typed twice and a category. The OK handler
 * checks the fields in a fixed order. On the first check that fails it shows a box and returns
 * focus to the field concerned. The shared UserNames list is extended and the form cleared only
 * after AccountFile::addUser reports Done. The focus handlers keep OK as the default button except
 * while Cancel has focus.
 */
#include "users/AddUserWindow.h"

#include "account/AccountFile.h"
#include "program/ProgramState.h"
#include "services/MessageBoxes.h"
#include "text/Gbk.h"
#include "ui/GbkLineEdit.h"
#include "ui/GraphicButton.h"

#include <QComboBox>

namespace orvane::core {

using services::MessageIcon;

// Square brackets, '=', CR and LF are refused, since they delimit INI sections, key/value pairs
// and lines. An empty name passes this check, because the caller refuses it earlier.
bool isUsableUserName(const QString& name) {
    for (const QChar c : name) {
        if (c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char('=') || c == QLatin1Char('\r') ||
            c == QLatin1Char('\n'))
            return false;
    }
    // A name that matches the category section under sameUserSection would share that section, so
    // it is refused as well.
    return !sameUserSection(name, QStringLiteral("分类信息"));
}

AddUserWindow::AddUserWindow(ProgramState& state)
    : UserWindow(state, QStringLiteral("AddUserWindow"), QStringLiteral("添加用户")) {
    addRowLabel(QStringLiteral("用 户 名"), 0);
    nameEdit_ = addRowEdit(QStringLiteral("用户编辑框"), 0, false);
    addRowLabel(QStringLiteral("输入密码"), 1);
    passwordEdit_ = addRowEdit(QStringLiteral("口令编辑框"), 1, true);
    addRowLabel(QStringLiteral("确定密码"), 2);
    confirmEdit_ = addRowEdit(QStringLiteral("复核口令编辑框"), 2, true);
    addRowLabel(QStringLiteral("选择权限"), 3);
    categoryCombo_ = addRowCombo(QStringLiteral("分类组合框"), 3);
    okButton_ = addFootButton(QStringLiteral("确定按钮"), QStringLiteral(":/pictures/users/ok.svg"), true);
    cancelButton_ = addFootButton(QStringLiteral("取消按钮"), QStringLiteral(":/pictures/users/cancel.svg"), false);
    setDefaultButton(okButton_);

    connect(okButton_, &QAbstractButton::clicked, this, [this] { AddUserOkButtonClick(); });
    connect(cancelButton_, &QAbstractButton::clicked, this, [this] { AddUserCancelButtonClick(); });
    for (ui::GbkLineEdit* edit : {nameEdit_, passwordEdit_, confirmEdit_}) edit->setSelectAllOnFocus(true);
    connect(nameEdit_, &ui::GbkLineEdit::gotFocus, this, [this] { AddUserNameEditGotFocus(); });
    connect(passwordEdit_, &ui::GbkLineEdit::gotFocus, this, [this] { AddUserPasswordEditGotFocus(); });
    connect(confirmEdit_, &ui::GbkLineEdit::gotFocus, this, [this] { AddUserConfirmEditGotFocus(); });
    ui::onFocus(okButton_, [this] { AddUserOkButtonGotFocus(); });
    ui::onFocus(cancelButton_, [this] { AddUserCancelButtonGotFocus(); });
}

// The combo box starts with no item chosen (index -1), which forces the user to pick a category
// before OK succeeds.
void AddUserWindow::AddUserWindowCreated() {
    showCentred();
    categoryCombo_->addItems(state_.globals().CategoryNames);
    categoryCombo_->setCurrentIndex(-1);
    nameEdit_->setFocus();
}

// The box is shown first, then focus is moved. Select-all is applied only when asked, so the typed
// text can be kept in place.
void AddUserWindow::refuse(const QString& text, services::MessageStyle style, const QString& title,
                           ui::GbkLineEdit* focus, bool selectAll) {
    state_.services().messageBoxes->show(this, text, style, title);
    focus->setFocus();
    if (selectAll) focus->selectAll();
}

void AddUserWindow::AddUserOkButtonClick() {
    Globals& g = state_.globals();
    // The untrimmed text is kept so that the "already exists" message shows exactly what was
    // typed. The trimmed name is what gets checked and stored.
    const QString typed = nameEdit_->text();
    const QString name = typed.trimmed();
    const QString error = QStringLiteral("错误");
    if (name.isEmpty()) {
        refuse(QStringLiteral("用户名不能为空，请输入用户名！"), MessageIcon::Information, error, nameEdit_, true);
        return;
    }
    // This refusal leaves the text unselected, unlike the empty-name refusal above.
    const auto refuseTaken = [&] {
        refuse(QStringLiteral("用户名“") + typed + QStringLiteral("”已经存在，请勿重复添加！"),
               MessageIcon::Information, error, nameEdit_, false);
    };
    // The account file finds a section without regard to Latin case, so a name that differs only
    // by it would write into the existing user's section.
    for (const QString& existing : g.UserNames) {
        if (sameUserSection(existing, name)) {
            refuseTaken();
            return;
        }
    }
    // Duplicates are checked before usable characters, so a taken name is reported as taken even
    // when it holds a bracket.
    if (!isUsableUserName(name)) {
        refuse(UnusableUserNameText, MessageIcon::Information, error, nameEdit_, true);
        return;
    }
    // The match is checked before emptiness. Two empty fields pass this check and are then refused
    // by the next one. This box uses the Stop icon and an empty title.
    if (passwordEdit_->text() != confirmEdit_->text()) {
        refuse(QStringLiteral("密码复核错误，请重新设置密码！"), MessageIcon::Stop, QString(), passwordEdit_, false);
        return;
    }
    if (passwordEdit_->text().isEmpty()) {
        refuse(QStringLiteral("用户口令不能为空，请重新输入用户口令！"), MessageIcon::Information, error, passwordEdit_,
               true);
        return;
    }

    // A user without a category could do nothing, and every refusal would name an empty one.
    if (categoryCombo_->currentIndex() < 0) {
        state_.services().messageBoxes->show(this, ChooseCategoryText, MessageIcon::Information, error);
        categoryCombo_->setFocus();
        return;
    }

    // The list changes only once the user is really in the file. Another running copy may have
    // added the name since the list was read: the file's own check refuses it then, and the list
    // is read again so that it shows that user too.
    AccountFile accounts(state_);
    // The password is stored as its MD5 hex digest, and the category by the text the combo box
    // shows.
    switch (accounts.addUser(name, text::md5Hex(passwordEdit_->text()), categoryCombo_->currentText())) {
        case AccountFile::UserChange::Done:
            break;
        case AccountFile::UserChange::NameTaken:
            // Reloading lets the list show the user that another copy added, before the refusal is
            // shown.
            accounts.LoadUserNames();
            refuseTaken();
            return;
        // Any other result is treated as a failed write, and the form is kept as typed so the user
        // can try again.
        default:
            state_.services().messageBoxes->show(this, AccountWriteFailedText, MessageIcon::Information, error);
            return;
    }
    // The list is extended only here, after the file holds the user.
    g.UserNames.append(name);
    state_.services().messageBoxes->show(this, UserAddedText(name), MessageIcon::Information,
                                         QStringLiteral("添加用户"));
    nameEdit_->clear();
    passwordEdit_->clear();
    confirmEdit_->clear();
    // The next user's category is chosen afresh, never taken over unseen.
    categoryCombo_->setCurrentIndex(-1);
    nameEdit_->setFocus();
}

// Cancel ends the window without touching the account file.
void AddUserWindow::AddUserCancelButtonClick() { destroyWindow(); }

void AddUserWindow::AddUserNameEditGotFocus() { setDefaultButton(okButton_); }
void AddUserWindow::AddUserPasswordEditGotFocus() { setDefaultButton(okButton_); }
void AddUserWindow::AddUserConfirmEditGotFocus() { setDefaultButton(okButton_); }
void AddUserWindow::AddUserOkButtonGotFocus() { setDefaultButton(okButton_); }
// Only Cancel's focus changes the default button. Every other field sets it back to OK.
void AddUserWindow::AddUserCancelButtonGotFocus() { setDefaultButton(cancelButton_); }

}  // namespace orvane::core
