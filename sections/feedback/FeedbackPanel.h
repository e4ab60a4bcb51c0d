#pragma once

#include "services/Mail.h"
#include "ui/SkinnedWindow.h"

class QThread;

namespace orvane::core {
class MainWindow;
}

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
    core::MainWindow& window_;
    QThread* worker_ = nullptr;
};

}  // namespace orvane::web
