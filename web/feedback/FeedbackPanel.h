#pragma once

#include "ui/SkinnedWindow.h"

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

    void MainMenuFeedbackButtonClick();
    void ShowFeedbackPanel();
    void FeedbackSubmitButtonClick();
    void FeedbackResultCloseButtonClick();
    void FeedbackCloseButtonClick();

private:
    void setInputsEnabled(bool enabled);
    core::MainWindow& window_;
};

}  // namespace orvane::web
