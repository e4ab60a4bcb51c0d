#pragma once

#include "ui/SkinnedWindow.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace orvane::ui {
class GbkLineEdit;
}

namespace orvane::core {

class ProgramState;
struct DeploymentSettings;
struct Globals;

// The first window of the program and the window of a later re-login.
class LoginWindow : public ui::SkinnedWindow {
    Q_OBJECT
public:
    explicit LoginWindow(ProgramState& state, QWidget* parent = nullptr);

    // Builds the window and runs LoginWindowCreated, which fills it in and shows it. Returns the
    // window, which lives until one of its handlers closes it.
    static LoginWindow* load(ProgramState& state, QWidget* parent = nullptr);
    // Loads the window modally over its owner (the main window) and returns once it is gone.
    static void runModal(ProgramState& state, QWidget* owner);

    void LoginWindowCreated();
    bool LoginWindowQueryClose();
    void LoginUserComboSelectionChanged();
    void LoginLoginButtonClick();
    void LoginCancelButtonClick();
    void LoginUserComboGotFocus();
    void LoginLoginButtonGotFocus();
    void LoginCancelButtonGotFocus();
    void LoginPasswordEditGotFocus();

    void LoadRememberedPassword();
    // False, writing nothing, when the user's section is no longer in the account file.
    bool SaveRememberPasswordFlag();

    // Whether a handler has destroyed the window.
    bool destroyedByHandler() const { return destroyed_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildUnits();
    // Shows why the accounts cannot be used (when there is a message) and closes the window;
    // before the main window exists the program ends.
    void refuseOpening(const QString& message);
    // Before the first write of the account file: asks for the initial passwords of the default
    // accounts whose digest is still the shipped one and puts their digests into UserDigests. False
    // when the user cancelled.
    bool chooseShippedPasswords();
    void setDefaultButton(QPushButton* button);
    void destroyWindow();
    QString chosenUser() const;
    // Fills the user list from UserNames and chooses the first.
    void listUsers();
    // Says that another running copy of the program deleted the user, and lists the file's users.
    void refuseGoneUser(const QString& user);

    ProgramState& state_;
    QComboBox* userCombo_ = nullptr;
    ui::GbkLineEdit* passwordEdit_ = nullptr;
    QCheckBox* rememberBox_ = nullptr;
    QPushButton* loginButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    bool destroyed_ = false;
    bool mainWindowToPrepare_ = false;
};

// Fills the five account lists with the two default accounts written on first start.
void setDefaultAccountLists(Globals& g, const DeploymentSettings& d);

// What the window says when the account file exists but cannot be used, or cannot be written.
// The unreadable one is named with what stands in its place: a folder, a link to nowhere (a disk not
// mounted), a device, a file without read permission; only a damaged file gets the advice to copy a
// backup over it.
QString AccountFileUnreadableText(const QString& file);
inline const QString AccountFileWriteFailedText = QStringLiteral("用户配置文件写入失败！");

// The twelve asterisks the password box shows for a remembered password.
inline const QString RememberedPasswordPlaceholder = QStringLiteral("************");

}  // namespace orvane::core
