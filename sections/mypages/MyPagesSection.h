#pragma once

#include "mainwindow/MainWindowSection.h"

namespace orvane::webpages {

// My web pages: the panel behind the main menu's 我的网页按钮.
class MyPagesSection : public core::MainWindowSection {
public:
    void install(core::MainWindow& window) override;
};

}  // namespace orvane::webpages
