#pragma once

#include "mainwindow/MainWindowSection.h"

namespace orvane::desk {

// The phone book of business records, opened by the main menu's 电话号簿 button.
class BusinessSection : public core::MainWindowSection {
public:
    void install(core::MainWindow& window) override;
    QString openStores(core::MainWindow& window) override;
};

}  // namespace orvane::desk
