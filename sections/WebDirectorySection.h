#pragma once

#include "mainwindow/MainWindowSection.h"

namespace orvane::web {

// The web directory of the main window: the user's site lists, the application directory and
// the link lists.
class WebDirectorySection : public core::MainWindowSection {
public:
    void install(core::MainWindow& window) override;
    QString openStores(core::MainWindow& window) override;
};

}  // namespace orvane::web
