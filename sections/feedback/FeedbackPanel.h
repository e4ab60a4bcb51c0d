#pragma once

#include "panelparts/FormUnits.h"
#include "services/Mail.h"
#include "ui/SkinnedWindow.h"

#include <array>

class QAbstractButton;
class QLineEdit;
class QThread;

namespace orvane::core {
class MainWindow;
}

namespace orvane::ui {
class PlainTextBox;
class TransparentLabel;
}  // namespace orvane::ui

namespace orvane::web {

// The feedback panel: a suggestion, the user's e-mail address and name, sent as one mail from the
// maker's feedback account to its feedback address.
class FeedbackPanel : public ui::PictureBox {
    Q_OBJECT
public:
    explicit FeedbackPanel(core::MainWindow& window);
    // Waits for a mail still being sent: the sender uses the program's mail service.
    ~FeedbackPanel() override;

    void MainMenuFeedbackButtonClick();
    void ShowFeedbackPanel();
    void FeedbackSubmitButtonClick();
    void FeedbackResultCloseButtonClick();
    void FeedbackCloseButtonClick();

    // True while a mail is on its way.
    bool sending() const { return worker_ != nullptr; }

private:
    void setInputsEnabled(bool enabled);
    void showResult(const QString& text);
    void sent(const services::MailResult& result);
    std::array<QWidget*, 3> editBoxes() const;

    core::MainWindow& window_;
    QAbstractButton* close_ = nullptr;
    QWidget* content_ = nullptr;
    std::array<QWidget*, 3> labels_{};
    ui::PlainTextBox* suggestion_ = nullptr;
    QLineEdit* email_ = nullptr;
    QLineEdit* name_ = nullptr;
    desk::form::FrameLines frameLines_;
    QAbstractButton* submit_ = nullptr;
    ui::PictureBox* result_ = nullptr;
    ui::TransparentLabel* message_ = nullptr;
    QAbstractButton* resultClose_ = nullptr;
    QThread* worker_ = nullptr;
};

}  // namespace orvane::web
