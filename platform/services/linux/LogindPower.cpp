#include "services/linux/LogindPower.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>

namespace orvane::services {

namespace {

const QString Service = QStringLiteral("org.freedesktop.login1");
const QString ManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString ManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");
constexpr int TimeoutMs = 5000;

}  // namespace

bool LogindPower::callManager(const QString& method) {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) return false;
    QDBusMessage call = QDBusMessage::createMethodCall(Service, ManagerPath, ManagerInterface, method);
    call << false;  // not interactive: no authentication dialog
    return bus.call(call, QDBus::Block, TimeoutMs).type() == QDBusMessage::ReplyMessage;
}

bool LogindPower::powerOff() { return callManager(QStringLiteral("PowerOff")); }

bool LogindPower::reboot() { return callManager(QStringLiteral("Reboot")); }

bool LogindPower::suspend() { return callManager(QStringLiteral("Suspend")); }

bool LogindPower::logOff() {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) return false;
    // "auto" names the caller's own session.
    QDBusMessage find =
        QDBusMessage::createMethodCall(Service, ManagerPath, ManagerInterface, QStringLiteral("GetSession"));
    find << QStringLiteral("auto");
    const QDBusReply<QDBusObjectPath> session = bus.call(find, QDBus::Block, TimeoutMs);
    if (!session.isValid()) return false;
    const QDBusMessage terminate = QDBusMessage::createMethodCall(
        Service, session.value().path(), QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("Terminate"));
    return bus.call(terminate, QDBus::Block, TimeoutMs).type() == QDBusMessage::ReplyMessage;
}

}  // namespace orvane::services
