/*
 * Builds a program state with the default accounts written and loaded, a chosen current user and
 * that user's main window. Tests then drive the window by clicking buttons found by object name,
 * find open dialogs by type, and read back stored account values and the message boxes shown.
 */
#pragma once

#include "account/AccountFile.h"
#include "main/MainWindow.h"
#include "settings/SettingsPanel.h"
#include "support/ProgramFixture.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QString>

namespace orvane::testing {

// The main window of a logged-in user, the account lists loaded as the login leaves them.
class UsersFixture {
public:
    explicit UsersFixture(const QString& user = QStringLiteral("管理员")) {
        f.writeDefaultAccounts();
        // The accounts are loaded before the user is set and the window is built, so the window
        // starts from the lists as they stand after login.
        reload();
        f.setCurrentUser(user);
        window = core::MainWindow::load(f.state());
    }
    // The window is deleted in the destructor body, before member f is destroyed, so the state it
    // was loaded from is still alive then.
    ~UsersFixture() { delete window; }

    void reload() {
        core::AccountFile accounts(f.state());
        accounts.LoadCategoryNames();
        accounts.LoadUserNames();
    }
    // A new AccountFile is built on every call, so the value is read from the state as it is at
    // that moment.
    QString value(const QString& section, const QString& key) {
        return core::AccountFile(f.state()).readValue(section, key);
    }
    void click(const char* button) {
        window->findChild<QAbstractButton*>(QString::fromUtf8(button))->click();
        // Flushes the deferred deletions the click posted, so dialogs closed with deleteLater are
        // gone before the test looks for them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <typename T>
    T* open() {
        return window->findChild<T*>();
    }
    const QList<ShownMessage>& shown() { return f.fakes().messageBoxes->shown; }
    QString accountFile() const { return f.folder().file(QStringLiteral("data/sysdl.dat")); }

    ProgramFixture f;
    core::MainWindow* window = nullptr;
};

}  // namespace orvane::testing
