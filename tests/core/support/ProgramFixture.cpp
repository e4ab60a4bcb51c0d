/*
 * Sets up a temporary program folder, optionally with its stores, plus fake services and a
 * ProgramState over them. The installation file orvane.conf holds digests of the two fixed
 * passwords and an update server at a closed local port. makeState creates a fresh state and fresh
 * fakes each time, so keepShippedAccountDigests, which rewrites orvane.conf, replaces every global
 * a test had set.
 */
#include "support/ProgramFixture.h"

#include "StoreLayout.h"
#include "account/AccountFile.h"
#include "ini/IniFile.h"
#include "login/LoginWindow.h"
#include "paths/Paths.h"
#include "text/Gbk.h"

namespace orvane::testing {

namespace {

// Appended to both installation files written here, so every variant points updates at the closed
// port.
const QString NoUpdateServer = QStringLiteral("[Update]\r\nServerAddress=http://127.0.0.1:9\r\n");

}  // namespace

ProgramFixture::ProgramFixture(bool layOutStores, bool separateCurrentFolder) {
    if (layOutStores) stores::layOutProgramFolder(folder_.path());
    // The installation's own digests, as the README tells a new user to set them.
    folder_.write(QStringLiteral("orvane.conf"),
                  (QStringLiteral("[Account]\r\nAdministratorDigest=%1\r\nUserDigest=%2\r\n")
                       .arg(text::md5Hex(adminPassword()), text::md5Hex(userPassword())) +
                   // No test reaches the shipped update server: a closed port here.
                   NoUpdateServer)
                      .toUtf8());
    // With a separate current folder, "current" is made with only its txt and My background
    // subfolders. Otherwise the program folder also serves as the current folder; the third folder
    // is always the program folder.
    const QString current = separateCurrentFolder ? folder_.makeFolder(QStringLiteral("current")) : folder_.path();
    if (separateCurrentFolder) {
        for (const char* sub : {"txt", "My background"}) folder_.makeFolder(QStringLiteral("current/") + sub);
    }
    makeState(paths::Folders{folder_.path(), current, folder_.path()});
}

// AccountFilePath is set only after InitGlobals, and is joined to the program folder from a
// backslash-style relative path.
void ProgramFixture::makeState(const paths::Folders& folders) {
    state_ = std::make_unique<core::ProgramState>(folders, fakes_.make());
    state_->InitGlobals();
    state_->globals().AccountFilePath = paths::join(folder_.path(), QStringLiteral("\\data\\sysdl.dat"));
}

// With administratorChosen only the administrator's digest is written and the user digest line is
// left out. Without it neither digest line is written.
void ProgramFixture::keepShippedAccountDigests(bool administratorChosen) {
    const QString chosen = QStringLiteral("[Account]\r\nAdministratorDigest=%1\r\n").arg(text::md5Hex(adminPassword()));
    folder_.write(QStringLiteral("orvane.conf"),
                  ((administratorChosen ? chosen : QString()) + NoUpdateServer).toUtf8());
    // The folders are copied out first, because makeState replaces the state they belong to.
    const paths::Folders folders = state_->folders();
    makeState(folders);
}

QString ProgramFixture::programIni() const { return paths::join(folder_.path(), QStringLiteral("\\Program.dll")); }

void ProgramFixture::setSetting(const QString& section, const QString& key, const QString& value) {
    ini::writeValue(programIni(), section, key, value);
}

// The default lists are built in a standalone Globals, not the state's, and only the account file
// receives them.
void ProgramFixture::writeDefaultAccounts() {
    core::Globals lists;
    core::setDefaultAccountLists(lists, state_->deployment());
    core::AccountFile(*state_).WriteDefaultAccounts(lists.UserNames, lists.UserDigests, lists.UserCategories,
                                                    lists.CategoryNames, lists.CategoryFlags);
}

}  // namespace orvane::testing
