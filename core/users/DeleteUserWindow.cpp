/*
 * Deletes a user from the account file. The combo lists every entry of Globals UserNames except
 * the first, so combo item i is UserNames[i + 1]. A delete is refused when the chosen user is the
 * only one with the right. Otherwise it is confirmed, removed from the file through AccountFile,
 * and only then dropped from both lists. Deleting the logged-in user ends the program, and the
 * window closes once no deletable user remains.
 */
#include "users/DeleteUserWindow.h"

#include "account/AccountFile.h"
#include "program/ProgramState.h"
#include "services/MessageBoxes.h"
#include "ui/GbkLineEdit.h"
#include "ui/GraphicButton.h"

#include <QComboBox>

namespace orvane::core {

using services::MessageIcon;

DeleteUserWindow::DeleteUserWindow(ProgramState& state)
    : UserWindow(state, QStringLiteral("DeleteUserWindow"), QStringLiteral("删除用户")) {
    auto* prompt = addRowLabel(QStringLiteral("请选择要删除的用户"), 1);
    // Label and combo are widened to span both columns: 56 + 248 = 304, where the row boxes end
    // (132 + 172).
    prompt->setGeometry(56, prompt->y(), 248, prompt->height());
    userCombo_ = addRowCombo(QStringLiteral("用户组合框"), 2);
    userCombo_->setGeometry(56, userCombo_->y(), 248, userCombo_->height());
    deleteButton_ = addFootButton(QStringLiteral("删除按钮"), QStringLiteral(":/pictures/users/delete.svg"), true);
    cancelButton_ = addFootButton(QStringLiteral("取消按钮"), QStringLiteral(":/pictures/users/cancel.svg"), false);
    // Cancel starts as the default so that Enter with the combo focused never deletes.
    setDefaultButton(cancelButton_);

    connect(deleteButton_, &QAbstractButton::clicked, this, [this] { DeleteUserDeleteButtonClick(); });
    connect(cancelButton_, &QAbstractButton::clicked, this, [this] { DeleteUserCancelButtonClick(); });
    ui::onFocus(userCombo_, [this] { DeleteUserComboGotFocus(); });
    ui::onFocus(deleteButton_, [this] { DeleteUserDeleteButtonGotFocus(); });
    ui::onFocus(cancelButton_, [this] { DeleteUserCancelButtonGotFocus(); });
}

void DeleteUserWindow::DeleteUserWindowCreated() {
    const QStringList& users = state_.globals().UserNames;
    // The first user is never offered, so with fewer than two names there is nothing to choose;
    // the window is destroyed before it is shown.
    if (users.size() < 2) {
        state_.services().messageBoxes->show(this, QStringLiteral("没有可以删除的用户！"), MessageIcon::Information,
                                             QStringLiteral("错误"));
        destroyWindow();
        return;
    }
    showCentred();
    // The combo is filled after showCentred; mid(1) drops the first name, keeping the i to i + 1
    // offset with UserNames.
    userCombo_->addItems(users.mid(1));
    userCombo_->setCurrentIndex(0);
    userCombo_->setFocus();
}

// Checks every name in UserNames, the first one included, except the one given.
bool DeleteUserWindow::anotherPrivilegedUser(const QString& name) {
    QString category;
    for (const QString& user : state_.globals().UserNames) {
        if (user != name && HasPermission(state_, user, category)) return true;
    }
    return false;
}

void DeleteUserWindow::DeleteUserDeleteButtonClick() {
    Globals& g = state_.globals();
    services::MessageBoxes& boxes = *state_.services().messageBoxes;
    const int item = userCombo_->currentIndex();
    // currentIndex is -1 when the combo is empty, and then nothing is done.
    if (item < 0) return;
    const QString name = userCombo_->currentText();
    QString category;
    // Only a user who holds the right needs another one. With admin and bob holding it, bob can be
    // deleted because admin remains; if bob is the only holder, he cannot be.
    if (HasPermission(state_, name, category) && !anotherPrivilegedUser(name)) {
        boxes.show(this, LastPrivilegedUserText, MessageIcon::Information, QStringLiteral("错误"));
        return;
    }
    if (boxes.show(this, QStringLiteral("真的要删除用户") + name + QStringLiteral("吗？"),
                   {MessageIcon::Question, services::MessageButtons::OkCancel},
                   QStringLiteral("删除用户")) != services::MessageAnswer::Ok)
        return;

    // The lists change only once the section is really gone from the file.
    AccountFile accounts(state_);
    switch (accounts.removeUser(name)) {
        case AccountFile::UserChange::Done:
            break;
        case AccountFile::UserChange::UserMissing:
            // Another running copy of the program deleted the user first: show the file's users.
            boxes.show(this, UserAlreadyDeletedText(name), MessageIcon::Information, QStringLiteral("错误"));
            // The names are reloaded from the file and the combo is rebuilt from g.UserNames, so
            // it matches what other copies left; the window closes if nobody remains.
            accounts.LoadUserNames();
            userCombo_->clear();
            userCombo_->addItems(g.UserNames.mid(1));
            userCombo_->setCurrentIndex(0);
            if (userCombo_->count() == 0) destroyWindow();
            return;
        default:
            boxes.show(this, AccountWriteFailedText, MessageIcon::Information, QStringLiteral("错误"));
            return;
    }
    // item + 1 because of the skipped first name: combo item 0 is UserNames[1].
    g.UserNames.removeAt(item + 1);
    userCombo_->removeItem(item);
    userCombo_->setCurrentIndex(0);

    // The logged-in user no longer exists in the file, so the program cannot go on as that user.
    if (name == g.CurrentUser) {
        boxes.show(this, QStringLiteral("当前登录用户被删除，程序将被关闭。请重新运行本程序并以其他用户身份登录。"),
                   MessageIcon::Information);
        state_.endProgram();
        return;
    }
    if (userCombo_->count() == 0) destroyWindow();
}

void DeleteUserWindow::DeleteUserCancelButtonClick() { destroyWindow(); }

void DeleteUserWindow::DeleteUserComboGotFocus() { setDefaultButton(cancelButton_); }
void DeleteUserWindow::DeleteUserDeleteButtonGotFocus() { setDefaultButton(deleteButton_); }
void DeleteUserWindow::DeleteUserCancelButtonGotFocus() { setDefaultButton(cancelButton_); }

}  // namespace orvane::core
