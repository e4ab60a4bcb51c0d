#pragma once

#include "mainwindow/MainWindowSection.h"
#include "services/Power.h"

#include <QString>

namespace orvane::desk {

// The power panel's buttons: restart, stand by, log off, scheduled shutdown and shut down.
class PowerSection : public core::MainWindowSection {
public:
    void install(core::MainWindow& window) override;
};

// The immediate power buttons: each makes its one request at once, without asking.
void PowerShutdownButtonClick(core::MainWindow& window);
void PowerRestartButtonClick(core::MainWindow& window);
void PowerLogOffButtonClick(core::MainWindow& window);
void PowerStandbyButtonClick(core::MainWindow& window);
void PowerScheduleButtonClick(core::MainWindow& window);

// What the program says when a power request did not go through; empty when it did.
QString powerFailureText(services::PowerAction action, services::PowerOutcome outcome);

}  // namespace orvane::desk
