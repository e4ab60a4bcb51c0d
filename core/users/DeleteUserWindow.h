#pragma once

#include "account/AccountFile.h"
#include "users/UserWindow.h"

namespace orvane::core {

// Deletes any user but the first of the account file.
class DeleteUserWindow : public UserWindow {
    Q_OBJECT
public:
    explicit DeleteUserWindow(ProgramState& state);

    void DeleteUserWindowCreated();
    void DeleteUserDeleteButtonClick();
    void DeleteUserCancelButtonClick();
    void DeleteUserComboGotFocus();
    void DeleteUserDeleteButtonGotFocus();
    void DeleteUserCancelButtonGotFocus();

protected:
    void created() override { DeleteUserWindowCreated(); }

private:
    // Whether a user other than this one holds the right.
    bool anotherPrivilegedUser(const QString& name);

    QComboBox* userCombo_ = nullptr;
    ui::GraphicButton* deleteButton_ = nullptr;
    ui::GraphicButton* cancelButton_ = nullptr;
};

// Refusal to delete the last user who holds the right.
inline const QString LastPrivilegedUserText =
    QStringLiteral("不能删除最后一个有管理权限的用户，否则将再没有用户可以管理本程序！");

// What the delete window says of a user that is no longer in the account file.
inline QString UserAlreadyDeletedText(const QString& name) {
    return UserGoneText(name, QStringLiteral("请勿重复删除"));
}

}  // namespace orvane::core
