#pragma once

#include "services/MessageBoxes.h"
#include "users/UserWindow.h"

namespace orvane::core {

// Adds a user with a password and a category; stays open for the next user.
class AddUserWindow : public UserWindow {
    Q_OBJECT
public:
    explicit AddUserWindow(ProgramState& state);

    void AddUserWindowCreated();
    void AddUserOkButtonClick();
    void AddUserCancelButtonClick();
    void AddUserNameEditGotFocus();
    void AddUserPasswordEditGotFocus();
    void AddUserConfirmEditGotFocus();
    void AddUserOkButtonGotFocus();
    void AddUserCancelButtonGotFocus();

protected:
    void created() override { AddUserWindowCreated(); }

private:
    void refuse(const QString& text, services::MessageStyle style, const QString& title, ui::GbkLineEdit* focus,
                bool selectAll);

    ui::GbkLineEdit* nameEdit_ = nullptr;
    ui::GbkLineEdit* passwordEdit_ = nullptr;
    ui::GbkLineEdit* confirmEdit_ = nullptr;
    QComboBox* categoryCombo_ = nullptr;
    ui::GraphicButton* okButton_ = nullptr;
    ui::GraphicButton* cancelButton_ = nullptr;
};

// What the add window says of a name the account file cannot hold as a user's section.
inline const QString UnusableUserNameText =
    QStringLiteral("用户名不能含有“[”、“]”、“=”或换行，也不能是“分类信息”，请重新输入用户名！");

inline const QString ChooseCategoryText = QStringLiteral("请选择新用户的权限（所属分类）！");
inline QString UserAddedText(const QString& name) {
    return QStringLiteral("用户“") + name + QStringLiteral("”已添加。");
}

// True when the account file can hold the name as a user's own section.
bool isUsableUserName(const QString& name);

}  // namespace orvane::core
