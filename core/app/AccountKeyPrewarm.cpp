#include "app/AccountKeyPrewarm.h"

#include "app/DeploymentSettings.h"
#include "login/LoginWindow.h"
#include "protectedfile/ProtectedFile.h"

#include <QThread>
#include <system_error>

namespace orvane::core {

AccountKeyPrewarm::AccountKeyPrewarm(const QString& programFolder) {
    // Qt takes the first thread that uses it for its main thread; that must be this one, not the
    // worker, or the application object refuses to deliver its events.
    QThread::currentThread();
    try {
        worker_ = std::thread([folder = programFolder] {
            if (folder.isEmpty()) return;
            // The same file and password the login window will open.
            const DeploymentSettings deployment = DeploymentSettings::load(folder);
            protectedfile::prewarmKey(AccountFilePathIn(folder), deployment.accountFilePassword);
        });
    } catch (const std::system_error&) {
        // Without a thread the login window derives the key itself, as it always can.
    }
}

AccountKeyPrewarm::~AccountKeyPrewarm() {
    if (worker_.joinable()) worker_.join();
}

}  // namespace orvane::core
