/*
 * Runs the logged-in user's password change. The window shows the user's name read-only and keeps
 * the new and confirm boxes disabled until the typed old password's MD5 hex digest matches the
 * digest read from the account file when the window was created. That digest lives in the shared
 * Globals as CurrentUserDigest beside CurrentUser. The OK click checks again and writes the new
 * digest through AccountFile only if the file still holds that same old digest. Depending on the
 * outcome, the window closes, reports and closes, or rereads the stored digest and refuses. Focus
 * handlers choose which button Enter presses.
 */
#include "users/ChangePasswordWindow.h"

#include "account/AccountFile.h"
#include "program/ProgramState.h"
#include "services/MessageBoxes.h"
#include "text/Gbk.h"
#include "ui/GbkLineEdit.h"
#include "ui/GraphicButton.h"

namespace orvane::core {

using services::MessageIcon;

ChangePasswordWindow::ChangePasswordWindow(ProgramState& state)
    : UserWindow(state, QStringLiteral("ChangePasswordWindow"), QStringLiteral("修改密码")) {
    addRowLabel(QStringLiteral("用 户 名"), 0);
    userEdit_ = addRowEdit(QStringLiteral("用户编辑框"), 0, false);
    userEdit_->setReadOnly(true);
    userEdit_->setFocusPolicy(Qt::NoFocus);
    addRowLabel(QStringLiteral("原 密 码"), 1);
    oldEdit_ = addRowEdit(QStringLiteral("原口令编辑框"), 1, true);
    addRowLabel(QStringLiteral("新 密 码"), 2);
    newEdit_ = addRowEdit(QStringLiteral("新口令编辑框"), 2, true);
    addRowLabel(QStringLiteral("确定密码"), 3);
    confirmEdit_ = addRowEdit(QStringLiteral("复核口令编辑框"), 3, true);
    okButton_ = addFootButton(QStringLiteral("确定按钮"), QStringLiteral(":/pictures/users/ok.svg"), true);
    cancelButton_ = addFootButton(QStringLiteral("取消按钮"), QStringLiteral(":/pictures/users/cancel.svg"), false);
    setDefaultButton(okButton_);

    connect(oldEdit_, &QLineEdit::textChanged, this, [this] { ChangePasswordOldEditTextChanged(); });
    connect(okButton_, &QAbstractButton::clicked, this, [this] { ChangePasswordOkButtonClick(); });
    connect(cancelButton_, &QAbstractButton::clicked, this, [this] { ChangePasswordCancelButtonClick(); });
    // The read-only user box is left out: it never takes focus, so only the three typed boxes
    // select their whole text on focus and a new keystroke replaces it.
    for (ui::GbkLineEdit* edit : {oldEdit_, newEdit_, confirmEdit_}) edit->setSelectAllOnFocus(true);
    connect(oldEdit_, &ui::GbkLineEdit::gotFocus, this, [this] { ChangePasswordOldEditGotFocus(); });
    connect(newEdit_, &ui::GbkLineEdit::gotFocus, this, [this] { ChangePasswordNewEditGotFocus(); });
    connect(confirmEdit_, &ui::GbkLineEdit::gotFocus, this, [this] { ChangePasswordConfirmEditGotFocus(); });
    ui::onFocus(okButton_, [this] { ChangePasswordOkButtonGotFocus(); });
    ui::onFocus(cancelButton_, [this] { ChangePasswordCancelButtonGotFocus(); });
}

void ChangePasswordWindow::ChangePasswordWindowCreated() {
    Globals& g = state_.globals();
    userEdit_->setText(g.CurrentUser);
    // These stay disabled until ChangePasswordOldEditTextChanged finds the old password right, so
    // no new password can be typed before it.
    newEdit_->setEnabled(false);
    confirmEdit_->setEnabled(false);
    // This digest serves two purposes: oldPasswordRight compares against it, and the OK click
    // passes it as the value the file must still hold.
    g.CurrentUserDigest = AccountFile(state_).ReadStoredPasswordDigest(g.CurrentUser);
    showCentred();
    oldEdit_->setFocus();
}

// A text GBK cannot hold has no digest; its empty one must not match a user who has none.
bool ChangePasswordWindow::oldPasswordRight() const {
    const QString digest = text::md5Hex(oldEdit_->text());
    return !digest.isEmpty() && digest == state_.globals().CurrentUserDigest;
}

// Runs on every keystroke in the old box, so the new boxes switch on and off as the text comes to
// match or stops matching.
void ChangePasswordWindow::ChangePasswordOldEditTextChanged() {
    const bool right = oldPasswordRight();
    newEdit_->setEnabled(right);
    confirmEdit_->setEnabled(right);
}

void ChangePasswordWindow::ChangePasswordOkButtonClick() {
    Globals& g = state_.globals();
    services::MessageBoxes& boxes = *state_.services().messageBoxes;
    // Checked again here because Enter or a click can reach this handler without any text change
    // having run.
    if (!oldPasswordRight()) {
        refuseOldPassword();
        return;
    }
    // The mismatch check comes before the empty check. With new "" and confirm "x" the user hears
    // of the mismatch; only when both are "" does the empty message show.
    if (newEdit_->text() != confirmEdit_->text()) {
        boxes.show(this, QStringLiteral("新密码复核错误，请重新设置密码！"), MessageIcon::Stop);
        confirmEdit_->setFocus();
        return;
    }
    if (newEdit_->text().isEmpty()) {
        boxes.show(this, QStringLiteral("用户口令不能为空，请重新输入用户新口令！"), MessageIcon::Information,
                   QStringLiteral("错误"));
        newEdit_->setFocus();
        newEdit_->selectAll();
        return;
    }
    // The old password is checked again against the file as it is now: another running copy of the
    // program may have changed it, or deleted the user, since this window opened.
    AccountFile accounts(state_);
    // The expected value is the digest read at creation or after the last ValueChanged, never one
    // taken from the typed text.
    switch (accounts.SetCurrentUserPasswordDigest(g.CurrentUser, text::md5Hex(newEdit_->text()), g.CurrentUserDigest)) {
        case AccountFile::UserChange::Done:
            destroyWindow();
            return;
        case AccountFile::UserChange::UserMissing:
            boxes.show(this, UserGoneText(g.CurrentUser, QStringLiteral("无法修改密码")), MessageIcon::Information,
                       QStringLiteral("错误"));
            destroyWindow();
            return;
        case AccountFile::UserChange::ValueChanged:
            // Another copy changed the password, from A to B say. The digest is reread so the
            // typed A no longer matches; the recheck then disables the new boxes before the
            // refusal.
            g.CurrentUserDigest = accounts.ReadStoredPasswordDigest(g.CurrentUser);
            ChangePasswordOldEditTextChanged();
            refuseOldPassword();
            return;
        // Any other outcome, such as a failed write, leaves the window open so the user can try
        // again.
        default:
            boxes.show(this, AccountWriteFailedText, MessageIcon::Information, QStringLiteral("错误"));
            return;
    }
}

// Focusing and selecting the old box lets the next typing replace the wrong password whole.
void ChangePasswordWindow::refuseOldPassword() {
    state_.services().messageBoxes->show(
        this, QStringLiteral("原始口令错误，请重新输入。如果你不知道原始口令，你将无权修改。"),
        MessageIcon::Information, QStringLiteral("警告"));
    oldEdit_->setFocus();
    oldEdit_->selectAll();
}

void ChangePasswordWindow::ChangePasswordCancelButtonClick() { destroyWindow(); }

// Enter in any box, or on OK, presses OK; only with Cancel focused does Enter cancel.
void ChangePasswordWindow::ChangePasswordOldEditGotFocus() { setDefaultButton(okButton_); }
void ChangePasswordWindow::ChangePasswordNewEditGotFocus() { setDefaultButton(okButton_); }
void ChangePasswordWindow::ChangePasswordConfirmEditGotFocus() { setDefaultButton(okButton_); }
void ChangePasswordWindow::ChangePasswordOkButtonGotFocus() { setDefaultButton(okButton_); }
void ChangePasswordWindow::ChangePasswordCancelButtonGotFocus() { setDefaultButton(cancelButton_); }

}  // namespace orvane::core
