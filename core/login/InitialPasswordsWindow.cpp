/*
 * Builds a window with a password box and a confirmation box for each account, checks each pair
 * when OK is clicked and hands back the MD5 hex digests. `ask` creates the window, points
 * `answer_` at its own local optional, then runs the window and waits. OK fills that optional only
 * when every pair matches and none is empty; cancel leaves it empty. The window destroys itself,
 * which is why `ask` holds it through a `QPointer`.
 */
#include "login/InitialPasswordsWindow.h"

#include "program/ProgramState.h"
#include "services/MessageBoxes.h"
#include "text/Gbk.h"
#include "ui/GbkLineEdit.h"
#include "ui/GraphicButton.h"

#include <QPointer>

namespace orvane::core {

using services::MessageIcon;

InitialPasswordsWindow::InitialPasswordsWindow(ProgramState& state, const QStringList& accounts)
    : UserWindow(state, QStringLiteral("InitialPasswordsWindow"), QStringLiteral("设置初始密码")) {
    // Each account takes two rows, one for the password and one for the confirmation, so two
    // accounts use rows 0 to 3.
    int row = 0;
    for (const QString& account : accounts) {
        AccountBoxes boxes{account};
        addRowLabel(account + QStringLiteral("密码"), row);
        boxes.password = addRowEdit(account + QStringLiteral("口令编辑框"), row++, true);
        addRowLabel(QStringLiteral("确定密码"), row);
        boxes.confirm = addRowEdit(account + QStringLiteral("复核口令编辑框"), row++, true);
        boxes_.append(boxes);
    }
    okButton_ = addFootButton(QStringLiteral("确定按钮"), QStringLiteral(":/pictures/users/ok.svg"), true);
    cancelButton_ = addFootButton(QStringLiteral("取消按钮"), QStringLiteral(":/pictures/users/cancel.svg"), false);
    setDefaultButton(okButton_);

    connect(okButton_, &QAbstractButton::clicked, this, [this] { InitialPasswordsOkButtonClick(); });
    connect(cancelButton_, &QAbstractButton::clicked, this, [this] { InitialPasswordsCancelButtonClick(); });
    for (const AccountBoxes& boxes : boxes_) {
        for (ui::GbkLineEdit* edit : {boxes.password, boxes.confirm}) {
            edit->setSelectAllOnFocus(true);
            // Focus in any box makes OK the default button, so Enter submits the whole form.
            connect(edit, &ui::GbkLineEdit::gotFocus, this, [this] { setDefaultButton(okButton_); });
        }
    }
    ui::onFocus(okButton_, [this] { setDefaultButton(okButton_); });
    ui::onFocus(cancelButton_, [this] { setDefaultButton(cancelButton_); });
}

std::optional<QStringList> InitialPasswordsWindow::ask(ProgramState& state, const QStringList& accounts) {
    std::optional<QStringList> answer;
    // `destroyWindow` can delete the window while `runCreatedAndWait` runs, so the `QPointer`
    // turns null instead of dangling.
    QPointer<InitialPasswordsWindow> window = new InitialPasswordsWindow(state, accounts);
    window->answer_ = &answer;
    window->runCreatedAndWait();
    // A window that outlives the wait must not write into `answer`, a local that goes away on
    // return.
    if (window) window->answer_ = nullptr;
    return answer;
}

void InitialPasswordsWindow::InitialPasswordsWindowCreated() {
    showCentred();
    // An empty account list builds no boxes, so there is nothing to focus.
    if (!boxes_.isEmpty()) boxes_.first().password->setFocus();
}

// The box that failed gets the focus back with its text selected, so typing replaces the wrong
// text.
void InitialPasswordsWindow::refuse(const QString& text, services::MessageStyle style, ui::GbkLineEdit* focus) {
    state_.services().messageBoxes->show(this, text, style, QStringLiteral("错误"));
    focus->setFocus();
    focus->selectAll();
}

void InitialPasswordsWindow::InitialPasswordsOkButtonClick() {
    QStringList digests;
    for (const AccountBoxes& boxes : boxes_) {
        // Mismatch is tested first, so an empty password with a non-empty confirmation reports the
        // mismatch. The first failing account stops the loop, and digests already made for earlier
        // accounts are dropped.
        if (boxes.password->text() != boxes.confirm->text()) {
            refuse(boxes.account + QStringLiteral("的密码复核错误，请重新设置密码！"), MessageIcon::Stop,
                   boxes.password);
            return;
        }
        if (boxes.password->text().isEmpty()) {
            refuse(boxes.account + QStringLiteral("的密码不能为空，请输入密码！"), MessageIcon::Information,
                   boxes.password);
            return;
        }
        digests.append(text::md5Hex(boxes.password->text()));
    }
    // `answer_` is null unless the window was started through `ask`.
    if (answer_) *answer_ = digests;
    destroyWindow();
}

void InitialPasswordsWindow::InitialPasswordsCancelButtonClick() { destroyWindow(); }

}  // namespace orvane::core
