/*
 * Asks logind over the system D-Bus to reboot, suspend, power off or end the caller's session, and
 * reports the outcome through done without blocking. Every answer, even when there is no bus,
 * reaches done later on context's thread, never inside request. Logging off takes two calls in
 * order: GetSession turns the caller's session into an object path, then Terminate is sent to that
 * session.
 */
#include "services/linux/LogindPower.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>

namespace orvane::services {

namespace {

const QString Service = QStringLiteral("org.freedesktop.login1");
const QString ManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString ManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");
// Applies to each call separately, so logging off can wait up to twice this long.
constexpr int TimeoutMs = 5000;

// Errors that mean nobody answered, as opposed to an answer of no.
bool isUnreachable(const QDBusError& error) {
    switch (error.type()) {
        case QDBusError::NoReply:
        case QDBusError::ServiceUnknown:
        case QDBusError::NoServer:
        case QDBusError::Disconnected:
        case QDBusError::Timeout:
        case QDBusError::TimedOut:
            return true;
        default:
            return false;
    }
}

PowerOutcome outcomeOf(const QDBusPendingCall& call) {
    if (!call.isError()) return PowerOutcome::Accepted;
    // Any other error counts as an answer; an access denial, for instance, reads as Refused.
    return isUnreachable(call.error()) ? PowerOutcome::Unreachable : PowerOutcome::Refused;
}

// Sends the call and hands its answer to then on the context's thread.
void callAsync(QDBusConnection& bus, const QDBusMessage& message, QObject* context,
               std::function<void(const QDBusPendingCall&)> then) {
    // The watcher is a child of context, so it goes when context does, and the connection to
    // context keeps the handler from running after that.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, TimeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, then = std::move(then)] {
        // deleteLater only schedules the deletion, so the watcher is still valid while then reads
        // it.
        watcher->deleteLater();
        then(*watcher);
    });
}

QString managerMethod(PowerAction action) {
    switch (action) {
        case PowerAction::Reboot:
            return QStringLiteral("Reboot");
        case PowerAction::Suspend:
            return QStringLiteral("Suspend");
        // Any action other than Reboot and Suspend powers off; LogOff is handled before this is
        // called.
        default:
            return QStringLiteral("PowerOff");
    }
}

}  // namespace

void LogindPower::request(PowerAction action, QObject* context, PowerDone done) {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        // Deferred through the event loop, so done is never called before request returns, just as
        // on the asynchronous paths.
        QTimer::singleShot(0, context, [done = std::move(done)] { done(PowerOutcome::Unreachable); });
        return;
    }
    if (action != PowerAction::LogOff) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(Service, ManagerPath, ManagerInterface, managerMethod(action));
        call << false;  // not interactive: no authentication dialog
        callAsync(bus, call, context,
                  [done = std::move(done)](const QDBusPendingCall& reply) { done(outcomeOf(reply)); });
        return;
    }
    // "auto" names the caller's own session; a program started outside any session has none.
    QDBusMessage find =
        QDBusMessage::createMethodCall(Service, ManagerPath, ManagerInterface, QStringLiteral("GetSession"));
    find << QStringLiteral("auto");
    // mutable because done is moved into the handler of the second call.
    callAsync(bus, find, context, [bus, context, done = std::move(done)](const QDBusPendingCall& found) mutable {
        if (found.isError()) {
            // An error from a reachable logind is reported as NoSession: it answered but named no
            // session for the caller.
            done(isUnreachable(found.error()) ? PowerOutcome::Unreachable : PowerOutcome::NoSession);
            return;
        }
        const QDBusPendingReply<QDBusObjectPath> session = found;
        const QDBusMessage terminate = QDBusMessage::createMethodCall(Service, session.value().path(),
                                                                      QStringLiteral("org.freedesktop.login1.Session"),
                                                                      QStringLiteral("Terminate"));
        callAsync(bus, terminate, context,
                  [done = std::move(done)](const QDBusPendingCall& reply) { done(outcomeOf(reply)); });
    });
}

}  // namespace orvane::services
