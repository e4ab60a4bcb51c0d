#pragma once

#include "mainwindow/MainWindowSection.h"

namespace orvane::web::search {

// Web search: the window behind the main menu's 网搜按钮.
class SearchSection : public core::MainWindowSection {
public:
    void install(core::MainWindow& window) override;
};

}  // namespace orvane::web::search
