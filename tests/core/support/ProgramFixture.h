#pragma once

#include "program/ProgramState.h"
#include "support/TempFolder.h"
#include "testing/FakeServices.h"

#include <QString>
#include <memory>

namespace orvane::testing {

// A fresh program folder in a temporary folder (with its shipped stores), fake services and the
// program state over both. The current folder is the program folder unless a test says otherwise.
class ProgramFixture {
public:
    // With a known administrator password: "adminpass"; the user's is "userpass".
    // A separate current folder is the subfolder "current", empty apart from its own folders.
    explicit ProgramFixture(bool layOutStores = true, bool separateCurrentFolder = false);

    core::ProgramState& state() { return *state_; }
    core::Globals& globals() { return state_->globals(); }
    FakeServices& fakes() { return fakes_; }
    const TempFolder& folder() const { return folder_; }
    QString programFolder() const { return folder_.path(); }
    QString currentFolder() const { return state_->folders().currentFolder; }
    QString programIni() const;

    // Starts afresh with an installation file that leaves the account digests at their shipped,
    // unpublished values; the administrator's only when he has none chosen.
    void keepShippedAccountDigests(bool administratorChosen = false);

    // Writes a value into the program settings file.
    void setSetting(const QString& section, const QString& key, const QString& value);
    // Runs the first-start login flow up to the defaults and logs in as this user.
    void writeDefaultAccounts();
    void setCurrentUser(const QString& user) { globals().CurrentUser = user; }

    static QString adminPassword() { return QStringLiteral("adminpass"); }
    static QString userPassword() { return QStringLiteral("userpass"); }

private:
    void makeState(const paths::Folders& folders);

    TempFolder folder_;
    FakeServices fakes_;
    std::unique_ptr<core::ProgramState> state_;
};

}  // namespace orvane::testing
