#pragma once

#include <QString>
#include <functional>

namespace orvane::services {

// What the user did to the tray icon, numbered as the program receives it.
namespace TrayNotification {
constexpr int Menu = 1;
constexpr int Click = 2;
constexpr int DoubleClick = 3;
constexpr int MiddleClick = 4;
}  // namespace TrayNotification

// The program's icon in the desktop's notification area.
class Tray {
public:
    virtual ~Tray() = default;
    // Whether the desktop has a notification area at all.
    virtual bool available() const = 0;
    virtual void show(const QString& picture, const QString& tip, std::function<void(int)> notify) = 0;
    virtual void hide() = 0;
};

}  // namespace orvane::services
