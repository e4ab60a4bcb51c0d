#pragma once

#include "ui/SkinnedWindow.h"

#include <QString>

class QAbstractButton;
class QComboBox;

namespace orvane::ui {
class GbkLineEdit;
class GraphicButton;
class TransparentLabel;
}  // namespace orvane::ui

namespace orvane::services {
class Desktop;
}

namespace orvane::core {

class ProgramState;

// The common frame of the small user windows: 358 x 238, the skin of the login window with the
// caption in its head, labelled rows of boxes on a card and two graphic buttons at its foot.
// Enter presses the button that holds the default flag, Escape closes the window as its cancel
// button does. The main window, when there is one, owns the window, so it stays above it, and the
// window opens centred over it.
class UserWindow : public ui::SkinnedWindow {
    Q_OBJECT
public:
    UserWindow(ProgramState& state, const QString& name, const QString& caption);

    // Shows a window modally over the main window: builds it, fills it in and shows it (created())
    // and returns once one of its handlers has closed it.
    template <typename Window>
    static void runModal(ProgramState& state) {
        auto* window = new Window(state);
        window->runCreatedAndWait();
    }

    bool destroyedByHandler() const { return destroyed_; }

protected:
    virtual void created() = 0;

    ui::TransparentLabel* addRowLabel(const QString& text, int row);
    ui::GbkLineEdit* addRowEdit(const QString& name, int row, bool password);
    QComboBox* addRowCombo(const QString& name, int row);
    // The two buttons at the foot: the first (OK or delete) on the left, cancel on the right.
    ui::GraphicButton* addFootButton(const QString& name, const QString& picture, bool left);

    void setDefaultButton(QAbstractButton* button);
    QAbstractButton* defaultButton() const { return default_; }
    // Hides the window and deletes it once control is back in the event loop.
    void destroyWindow();
    // Shows the window centred over its owner (the screen without one).
    void showCentred();

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // Runs created() and returns once a handler has closed the window.
    void runCreatedAndWait();

    ProgramState& state_;

private:
    QAbstractButton* default_ = nullptr;
    bool destroyed_ = false;
};

// Places a window centred over the window that owns it, or over the screen when it has none or that
// one is not shown, and always within the screen's work area.
void centreOverOwner(QWidget* window, const services::Desktop& desktop);

// The most a password holds: ten GBK bytes, ten Latin letters or digits or five Chinese characters.
constexpr int MaxPasswordBytes = 10;
// What a password box says when a typed character does not fit.
inline const QString PasswordTooLongNotice =
    QStringLiteral("密码最长10个字节（10个字母或数字，或5个汉字），多出的字符没有输入！");
// Makes an edit box a password box: asterisks for what is typed, at most MaxPasswordBytes, and a
// typed character that does not fit is refused with PasswordTooLongNotice at the box, so that
// nobody takes the shorter text for the password he typed.
void makePasswordBox(ui::GbkLineEdit* box);

// The message for a change of the account file that did not reach it.
inline const QString AccountWriteFailedText = QStringLiteral("用户信息保存失败！请检查用户信息文件是否可写。");

}  // namespace orvane::core
