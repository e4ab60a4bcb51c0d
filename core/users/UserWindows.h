#pragma once

#include "ui/SkinnedWindow.h"

class QAbstractButton;
class QComboBox;
class QLineEdit;

namespace orvane::ui {
class GbkLineEdit;
}

namespace orvane::core {

class ProgramState;

// The common frame of the three user windows: 358 x 238, skinned, modal over the main window,
// with a title and a pair of buttons; Enter presses the button that holds the default flag.
class UserWindow : public ui::SkinnedWindow {
    Q_OBJECT
public:
    // Shows the window modally over its owner and returns at once.
    void open();

protected:
    UserWindow(ProgramState& state, QWidget* owner, const QString& name, const QString& caption);

    void addLabel(const QString& text, QRect place);
    ui::GbkLineEdit* addEdit(const QString& name, QRect place, bool password);
    QAbstractButton* addButton(const QString& name, const QString& picture, QRect place);
    // Gives the default flag to the button whenever the unit gets the focus.
    void defaultWhileFocused(QWidget* unit, QAbstractButton* button);
    int message(const QString& text, int style, const QString& title = {});
    // A refused entry: the message, then the box that needs correcting gets the focus.
    void refuse(QLineEdit* box, const QString& text, int style, const QString& title = {}, bool selectAll = true);
    void setDefaultButton(QAbstractButton* button) { defaultButton_ = button; }

    void keyPressEvent(QKeyEvent* event) override;

    ProgramState& state_;

private:
    QAbstractButton* defaultButton_ = nullptr;
};

// Adds users; only privileged users open it.
class AddUserWindow : public UserWindow {
    Q_OBJECT
public:
    AddUserWindow(ProgramState& state, QWidget* owner);
    void AddUserWindowCreated();
    void AddUserOkButtonClick();
    void AddUserCancelButtonClick();

private:
    ui::GbkLineEdit* name_ = nullptr;
    ui::GbkLineEdit* password_ = nullptr;
    ui::GbkLineEdit* confirm_ = nullptr;
    QComboBox* category_ = nullptr;
};

// Changes the password of the logged-in user.
class ChangePasswordWindow : public UserWindow {
    Q_OBJECT
public:
    ChangePasswordWindow(ProgramState& state, QWidget* owner);
    void ChangePasswordWindowCreated();
    void ChangePasswordOldEditTextChanged();
    void ChangePasswordOkButtonClick();
    void ChangePasswordCancelButtonClick();

private:
    bool oldPasswordKnown() const;

    ui::GbkLineEdit* user_ = nullptr;
    ui::GbkLineEdit* old_ = nullptr;
    ui::GbkLineEdit* new_ = nullptr;
    ui::GbkLineEdit* confirm_ = nullptr;
};

// Deletes any user but the first one.
class DeleteUserWindow : public UserWindow {
    Q_OBJECT
public:
    DeleteUserWindow(ProgramState& state, QWidget* owner);
    // False when there was no user to offer and the window closed itself.
    bool DeleteUserWindowCreated();
    void DeleteUserDeleteButtonClick();
    void DeleteUserCancelButtonClick();

private:
    QComboBox* users_ = nullptr;
};

// Why a name cannot become a user, as the message to show; empty when it can. Names are compared
// without regard to the case of Latin letters, as the account file finds its sections.
QString newUserNameRefusal(const QStringList& existingUsers, const QString& trimmedName, const QString& typedName);

}  // namespace orvane::core
