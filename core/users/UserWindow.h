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

namespace orvane::core {

class ProgramState;

// The common frame of the small user windows: 358 x 238, the skin of the login window with the
// caption in its head, labelled rows of boxes on a card and two graphic buttons at its foot.
// Enter presses the button that holds the default flag. The main window, when there is one, owns
// the window, so it stays above it.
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

// The message for a change of the account file that did not reach it.
inline const QString AccountWriteFailedText = QStringLiteral("用户信息保存失败！请检查用户信息文件是否可写。");

}  // namespace orvane::core
