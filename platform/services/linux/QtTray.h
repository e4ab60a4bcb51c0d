/*
 * Tray service on QSystemTrayIcon, declared forward so only the source needs its header.
 */
#pragma once

#include "services/Tray.h"

#include <memory>

class QSystemTrayIcon;

namespace orvane::services {

class QtTray : public Tray {
public:
    QtTray();
    ~QtTray() override;
    bool available() const override;
    void show(const QString& picture, const QString& tip, std::function<void(int)> notify) override;
    void hide() override;

private:
    // Null until the first show.
    std::unique_ptr<QSystemTrayIcon> icon_;
    // The callback from the latest show.
    std::function<void(int)> notify_;
};

}  // namespace orvane::services
