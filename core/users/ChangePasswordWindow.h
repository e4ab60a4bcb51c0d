/*
 * Declares the password-change window. Its public handlers are each wired to a signal in the
 * constructor. created() forwards to ChangePasswordWindowCreated when the base class runs the
 * window. It holds pointers to the four edit boxes and two foot buttons, which the constructor
 * fills and which are children of the window.
 */
#pragma once

#include "users/UserWindow.h"

namespace orvane::core {

// Changes the password of the logged-in user, who must type the old one first.
class ChangePasswordWindow : public UserWindow {
    Q_OBJECT
public:
    explicit ChangePasswordWindow(ProgramState& state);

    void ChangePasswordWindowCreated();
    void ChangePasswordOldEditTextChanged();
    void ChangePasswordOkButtonClick();
    void ChangePasswordCancelButtonClick();
    void ChangePasswordOldEditGotFocus();
    void ChangePasswordNewEditGotFocus();
    void ChangePasswordConfirmEditGotFocus();
    void ChangePasswordOkButtonGotFocus();
    void ChangePasswordCancelButtonGotFocus();

protected:
    void created() override { ChangePasswordWindowCreated(); }

private:
    bool oldPasswordRight() const;
    void refuseOldPassword();

    ui::GbkLineEdit* userEdit_ = nullptr;
    ui::GbkLineEdit* oldEdit_ = nullptr;
    ui::GbkLineEdit* newEdit_ = nullptr;
    ui::GbkLineEdit* confirmEdit_ = nullptr;
    ui::GraphicButton* okButton_ = nullptr;
    ui::GraphicButton* cancelButton_ = nullptr;
};

}  // namespace orvane::core
