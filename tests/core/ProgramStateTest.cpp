/*
 * Covers program-wide state and where settings are kept. `InitGlobals` must reset every global,
 * and ending the program must run the exit routine once with exit code 0, however often it is
 * asked. `DeploymentSettings` lays the keys found in `orvane.conf` over shipped defaults, and
 * treats an endless or oversized config file as missing. The settings-file helpers map each kind
 * of settings file to the program folder or to the start folder.
 */
#include "support/ProgramFixture.h"

#include "paths/Paths.h"
#include "program/SettingsFiles.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

using orvane::testing::ProgramFixture;

TEST(ProgramState, InitGlobalsStartsEveryGlobalAfresh) {
    ProgramFixture f;
    // A reference, so the changes land in the fixture's globals that `InitGlobals` must reset.
    orvane::core::Globals& before = f.globals();
    before.CurrentUser = QStringLiteral("管理员");
    before.UserNames = {QStringLiteral("管理员")};
    before.FailedLoginCount = 2;

    f.state().InitGlobals();
    const orvane::core::Globals& g = f.globals();
    EXPECT_TRUE(g.CurrentUser.isEmpty());
    EXPECT_TRUE(g.UserNames.isEmpty());
    EXPECT_EQ(g.FailedLoginCount, 0);
}

TEST(ProgramState, EndingRunsTheExitRoutineOnceAndEndsWithZero) {
    ProgramFixture f;
    // Two calls to `endProgram` and a later direct `FreeGlobals` must still add up to one run of
    // the exit routine and one end.
    f.state().endProgram();
    f.state().endProgram();
    f.state().FreeGlobals();
    EXPECT_EQ(f.state().freeGlobalsRuns(), 1);
    EXPECT_EQ(f.fakes().programEnd->ends, 1);
    EXPECT_EQ(f.fakes().programEnd->lastExitCode, 0);
}

TEST(DeploymentSettings, ShippedDefaultsApplyWhereTheInstallationSaysNothing) {
    orvane::testing::TempFolder folder;
    // The folder holds no `orvane.conf`, so this yields only the shipped defaults.
    orvane::core::DeploymentSettings shipped = orvane::core::DeploymentSettings::load(folder.path());
    ASSERT_FALSE(shipped.accountFilePassword.isEmpty());
    // Ensures the override below differs from the shipped value, so the test can tell them apart.
    ASSERT_NE(shipped.accountFilePassword, QStringLiteral("another"));

    // Only the file password is set, so both default digests must still equal the shipped ones.
    folder.write(QStringLiteral("orvane.conf"), "[account]\r\nFilePassword=another\r\n");
    orvane::core::DeploymentSettings installed = orvane::core::DeploymentSettings::load(folder.path());
    EXPECT_EQ(installed.accountFilePassword, QStringLiteral("another"));
    EXPECT_EQ(installed.defaultAdministratorDigest, shipped.defaultAdministratorDigest);
    EXPECT_EQ(installed.defaultUserDigest, shipped.defaultUserDigest);
}

// An orvane.conf that is no settings file is read as a missing one: the shipped values apply.
TEST(DeploymentSettings, SettingsFileThatIsNoSettingsFileCountsAsMissing) {
    orvane::testing::TempFolder folder;
    const QString conf = folder.file(QStringLiteral("orvane.conf"));
    const QString shipped = orvane::core::DeploymentSettings::load(folder.path()).accountFilePassword;
    // A valid header and key, so the huge-file case counts as missing because of its size and not
    // because of its content.
    const QByteArray installed = "[Account]\r\nFilePassword=another\r\n";
    // A link to `/dev/zero` is a file with no end; load must come back with the shipped values
    // rather than read forever.
    auto linkedToZero = [&] { return QFile::link(QStringLiteral("/dev/zero"), conf); };
    auto hugeFile = [&] {
        folder.write(QStringLiteral("orvane.conf"), installed);
        // Resizing pads the valid text with zero bytes up to 100 MiB.
        return QFile(conf).resize(100LL * 1024 * 1024);
    };
    // The file is removed before each maker runs, because creating a link fails when the name
    // already exists.
    for (const auto& make : {std::function<bool()>(linkedToZero), std::function<bool()>(hugeFile)}) {
        QFile::remove(conf);
        ASSERT_TRUE(make());
        EXPECT_EQ(orvane::core::DeploymentSettings::load(folder.path()).accountFilePassword, shipped);
        // The single-key lookup must fall back to the shipped value in the same way as the full
        // load.
        EXPECT_EQ(orvane::core::deploymentValue(folder.path(), orvane::core::deployment::AccountFilePassword), shipped);
    }
    // The huge file was made last; its size still being 100 MiB shows loading read it without
    // truncating or rewriting it.
    EXPECT_EQ(QFileInfo(conf).size(), 100LL * 1024 * 1024);
}

// The program's and the setup settings go with the program; what the shortcut, the notepad and the
// background pictures record goes to the folder the program was started in.
TEST(SettingsFiles, EachSettingsFileLivesInItsFolder) {
    using orvane::core::SettingsFile;
    // Fixed paths that need not exist; only the joining of names is checked.
    orvane::paths::Folders folders;
    folders.programFolder = QStringLiteral("/opt/orvane");
    folders.currentFolder = QStringLiteral("/home/user/start");
    folders.systemFolder = QStringLiteral("/etc/orvane");
    const struct {
        QString path;
        const char* expected;
    } cases[] = {
        {orvane::core::programSettingsFile(folders), "/opt/orvane/Program.dll"},
        {orvane::core::setupSettingsFile(folders), "/opt/orvane/dll/Setup.dll"},
        {orvane::core::shortcutSettingsFile(folders), "/home/user/start/KSJ.dll"},
        {orvane::core::settingsFile(SettingsFile::Notepad, folders), "/home/user/start/txt/ind.dll"},
        {orvane::core::settingsFile(SettingsFile::Background, folders), "/home/user/start/My background/My.dll"},
        {orvane::core::settingsFile(SettingsFile::WebPages, folders), "/opt/orvane/dll/TJ.dll"},
        {orvane::core::settingsFile(SettingsFile::Search, folders), "/opt/orvane/dll/ws.dll"},
        {orvane::core::settingsFile(SettingsFile::Version, folders), "/opt/orvane/sbb.dll"},
        {orvane::core::deploymentSettingsFile(folders.programFolder), "/opt/orvane/orvane.conf"},
    };
    // `fromNativeSeparators` turns Windows backslashes into slashes so one expected string serves
    // every platform.
    for (const auto& c : cases) EXPECT_EQ(QDir::fromNativeSeparators(c.path), QString::fromUtf8(c.expected));
}

TEST(ProgramState, ExecutableFolderIsTheApplicationsFolder) {
    EXPECT_EQ(orvane::paths::executableFolder(), QCoreApplication::applicationDirPath());
}
