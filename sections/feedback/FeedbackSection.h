#pragma once

#include "mainwindow/MainWindowSection.h"

namespace orvane::web {

// Feedback by mail behind the main menu's 信息反馈按钮.
class FeedbackSection : public core::MainWindowSection {
public:
    void install(core::MainWindow& window) override;
};

}  // namespace orvane::web
