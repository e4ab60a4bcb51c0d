/*
 * Shows a single tray icon, made at the first show and afterwards only updated; clicks on it reach
 * the callback of the latest show as TrayNotification kinds. hide keeps the icon object, so a
 * later show reuses it and its connection.
 */
#include "services/linux/QtTray.h"

#include <QIcon>
#include <QSystemTrayIcon>

namespace orvane::services {

QtTray::QtTray() = default;

QtTray::~QtTray() = default;

bool QtTray::available() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

void QtTray::show(const QString& picture, const QString& tip, std::function<void(int)> notify) {
    // Stored even when the icon already exists: the connected lambda reads notify_ at each click,
    // so the newest callback is the one called.
    notify_ = std::move(notify);
    if (!icon_) {
        icon_ = std::make_unique<QSystemTrayIcon>();
        // The icon is the connection's context, so the connection ends when the icon is destroyed
        // with this object.
        QObject::connect(icon_.get(), &QSystemTrayIcon::activated, icon_.get(),
                         [this](QSystemTrayIcon::ActivationReason reason) {
                             // Stays 0 for Unknown and any reason not listed, and 0 is never
                             // passed on.
                             int kind = 0;
                             switch (reason) {
                                 case QSystemTrayIcon::Context:
                                     kind = TrayNotification::Menu;
                                     break;
                                 case QSystemTrayIcon::Trigger:
                                     kind = TrayNotification::Click;
                                     break;
                                 case QSystemTrayIcon::DoubleClick:
                                     kind = TrayNotification::DoubleClick;
                                     break;
                                 case QSystemTrayIcon::MiddleClick:
                                     kind = TrayNotification::MiddleClick;
                                     break;
                                 case QSystemTrayIcon::Unknown:
                                     break;
                             }
                             if (kind != 0 && notify_) notify_(kind);
                         });
    }
    icon_->setIcon(QIcon(picture));
    icon_->setToolTip(tip);
    icon_->show();
}

void QtTray::hide() {
    // Nothing to hide before the first show.
    if (icon_) icon_->hide();
}

}  // namespace orvane::services
