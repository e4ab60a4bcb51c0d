/*
 * Checks how the program finds, loads and refuses its plugin modules, which live in a folder named
 * after the release under modules/. Loading reports a ModuleState, and refusalText turns each
 * state into the message the user sees. Build marks of the form version+suffix are read from a
 * file's bytes, and they are used to tell this build apart from other builds, including another
 * build of the same version. ReleaseHold keeps removeReleasesOlderThan from deleting a release
 * that a running copy of the program still uses, even when that copy runs in another process. The
 * last tests send mail through the real mail module, and use the mail and sound services where no
 * module can be found.
 */
#include "modules/ModuleInterfaces.h"
#include "modules/ProgramModules.h"
#include "services/ModuleServices.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTest>
#include <cstdio>
#include <memory>

namespace orvane::modules {
namespace {

// Built from compile-time macros, this is the release folder that the built modules are expected
// to sit in.
const QString ThisRelease = QStringLiteral(ORVANE_PROGRAM_DIR "/modules/" ORVANE_DISPLAY_VERSION);

// A loopback port nobody listens on: a mail sent there fails at connecting.
quint16 closedLoopbackPort() {
    // The system chooses a free port. The server closes when it goes out of scope on return, so
    // nothing is listening there afterwards.
    QTcpServer server;
    EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
    return server.serverPort();
}

// versionOfMark(buildMark()) must give back buildVersion(), because a mark starts with its
// version.
TEST(ProgramModules, TheBuildPutsItsModulesInItsReleaseFolder) {
    EXPECT_EQ(buildVersion(), QStringLiteral(ORVANE_DISPLAY_VERSION));
    EXPECT_EQ(buildMark(), QStringLiteral(ORVANE_BUILD_MARK));
    EXPECT_EQ(versionOfMark(buildMark()), buildVersion());
    EXPECT_EQ(releaseFolder(QStringLiteral(ORVANE_PROGRAM_DIR)), ThisRelease);
    for (const char* module : {"orvane_mail", "orvane_sound"})
        EXPECT_TRUE(releaseModuleFiles().contains(QString::fromLatin1(module) + QStringLiteral(".so"))) << module;
    // State starts as Missing, so the expectations show that moduleInterface wrote Ready itself.
    ModuleState state = ModuleState::Missing;
    EXPECT_NE(moduleInterface<MailModule>(ThisRelease, QStringLiteral("orvane_mail"), state), nullptr);
    EXPECT_EQ(state, ModuleState::Ready);
    EXPECT_NE(moduleInterface<SoundModule>(ThisRelease, QStringLiteral("orvane_sound"), state), nullptr);
    EXPECT_EQ(state, ModuleState::Ready);
    // Each module offers only its own interface.
    EXPECT_EQ(moduleInterface<SoundModule>(ThisRelease, QStringLiteral("orvane_mail"), state), nullptr);
    // The mail library loads, but it does not offer the sound interface, and that is reported as
    // Unloadable, not as OtherBuild.
    EXPECT_EQ(state, ModuleState::Unloadable);
}

// Built from the same sources as another release: the program never uses anything of them.
TEST(ProgramModules, ModulesOfAnotherBuildAreRefused) {
    // Each entry ends in .so: a file that is not a library, a directory and a FIFO. Only the kind
    // of entry differs between them.
    const testing::TempFolder folder;
    folder.write(QStringLiteral("orvane_text.so"), "not a library");
    ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("folder.so"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.file(QStringLiteral("pipe.so"))).constData(), 0600), 0);
    const struct {
        QString folder;
        const char* module;
        const char* interface;
        ModuleState state;
    } cases[] = {
        {QStringLiteral(OTHER_BUILD_MODULES), "orvane_mail", ORVANE_MAIL_MODULE_IID, ModuleState::OtherBuild},
        {QStringLiteral(OTHER_BUILD_MODULES), "orvane_sound", ORVANE_SOUND_MODULE_IID, ModuleState::OtherBuild},
        // Another build of this very version.
        {QStringLiteral(TWIN_BUILD_MODULES), "orvane_mail", ORVANE_MAIL_MODULE_IID, ModuleState::OtherBuild},
        {QStringLiteral(TWIN_BUILD_MODULES), "orvane_sound", ORVANE_SOUND_MODULE_IID, ModuleState::OtherBuild},
        {folder.path(), "folder", ORVANE_MAIL_MODULE_IID, ModuleState::NotAFile},
        {folder.path(), "pipe", ORVANE_MAIL_MODULE_IID, ModuleState::NotAFile},
        {folder.path(), "orvane_text", ORVANE_MAIL_MODULE_IID, ModuleState::Unloadable},
        {folder.path(), "orvane_mail", ORVANE_MAIL_MODULE_IID, ModuleState::Missing},
        {QString(), "orvane_mail", ORVANE_MAIL_MODULE_IID, ModuleState::Missing},
    };
    // State starts as Ready, so every expected refusal must be written by loadModule. Missing
    // covers a name absent from the folder as well as an empty folder path.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        ModuleState state = ModuleState::Ready;
        EXPECT_EQ(loadModule(c.folder, QString::fromLatin1(c.module), c.interface, state), nullptr);
        EXPECT_EQ(state, c.state);
    }
}

// Ready gives an empty text. The NotAFile wording names the path and says whether it is a folder
// or a FIFO, so each path is created as that kind of entry.
TEST(ProgramModules, EachRefusalTellsTheUserWhatToDo) {
    const testing::TempFolder folder;
    const QString file = folder.file(QStringLiteral("orvane_mail.so"));
    const QString pipe = folder.file(QStringLiteral("orvane_sound.so"));
    ASSERT_TRUE(QDir().mkpath(file));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct {
        ModuleState state;
        QString file;
        QString text;
    } cases[] = {
        {ModuleState::Ready, file, {}},
        {ModuleState::Missing, file, QStringLiteral("找不到邮件模块，无法使用。请重新安装 Orvane。")},
        {ModuleState::Unloadable, file, QStringLiteral("邮件模块无法加载。请重新安装 Orvane。")},
        {ModuleState::OtherBuild, file, QStringLiteral("邮件模块不属于此版本，无法使用。请重新安装 Orvane。")},
        {ModuleState::NotAFile, file,
         QStringLiteral("邮件模块 %1 是一个文件夹，不是模块文件，无法使用。请重新安装 Orvane。").arg(file)},
        {ModuleState::NotAFile, pipe,
         QStringLiteral("邮件模块 %1 是一个命名管道（FIFO），不是模块文件，无法使用。请重新安装 Orvane。").arg(pipe)},
    };
    // The label passed in ("mail module") is the one that appears in each message.
    for (const auto& c : cases) EXPECT_EQ(refusalText(c.state, QStringLiteral("邮件模块"), c.file), c.text);
}

// The updater reads a file's build from its bytes before it installs it.
TEST(ProgramModules, AFileCarriesItsBuildMarkAmongItsBytes) {
    // The filler is 64 KB less 7 bytes, which puts the record across the 64 KB offset. The "bare
    // prefix" case is the record cut after its '=' and followed by a NUL; that false start must
    // not end the search before the real record. A record missing its last byte gives no mark.
    const testing::TempFolder folder;
    const QString mark = QStringLiteral("6.03.34+abc123");
    const QByteArray record = buildMarkRecord(mark);
    const QByteArray filler(64 * 1024 - 7, 'x');
    const struct {
        const char* what;
        QByteArray content;
        QString mark;
    } cases[] = {
        {"alone", record, mark},
        {"after other bytes", "ELF" + filler + record + "more", mark},
        {"across two parts of the reading", filler + record, mark},
        {"after the bare prefix of a reader", record.left(record.indexOf('=') + 1) + '\0' + record, mark},
        {"none", filler, {}},
        {"cut short", record.left(record.size() - 1), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // folder.write returns the path of the file it wrote, and each case overwrites the same
        // file.
        EXPECT_EQ(fileBuildMark(folder.write(QStringLiteral("file"), c.content)), c.mark);
    }
    const QStringList builtFiles = {ThisRelease + QStringLiteral("/orvane_mail.so"),
                                    ThisRelease + QStringLiteral("/orvane_sound.so"),
                                    ThisRelease + QStringLiteral("/orvane-music")};
    // Both modules and the program file in the release folder carry the mark of this build.
    for (const QString& file : builtFiles) EXPECT_EQ(fileBuildMark(file), buildMark()) << file.toStdString();
    // The twin build shares the version before '+', but its full mark differs from this build's
    // mark.
    EXPECT_EQ(fileBuildMark(QStringLiteral(TWIN_BUILD_MODULES "/orvane_mail.so")).section(QLatin1Char('+'), 0, 0),
              buildVersion());
    EXPECT_NE(fileBuildMark(QStringLiteral(TWIN_BUILD_MODULES "/orvane_mail.so")), buildMark());
    // A directory has no bytes to read, so its mark is empty.
    EXPECT_EQ(fileBuildMark(folder.path()), QString());
}

// Two copies of the program run from one folder; one upgrades it. The other one's modules stay
// while it runs, and go at a later start when no program of that release runs any more.
TEST(ProgramModules, AReleaseARunningProgramHoldsStaysUntilALaterStart) {
    const testing::TempFolder folder;
    folder.write(QStringLiteral("modules/6.03.32/orvane_mail.so"), "x");
    folder.write(QStringLiteral("modules/6.03.33/orvane_mail.so"), "x");
    const QString old = folder.file(QStringLiteral("modules/6.03.32"));
    {
        // Two holds on one release both succeed. While either hold exists, the sweep keeps
        // 6.03.32; once the block ends, the same call deletes it and keeps 6.03.33, which is not
        // older.
        const ReleaseHold running(old);
        ASSERT_TRUE(running.held());
        const ReleaseHold another(old);
        EXPECT_TRUE(another.held()) << "copies of one release share it";
        removeReleasesOlderThan(folder.path(), QStringLiteral("6.03.33"));
        EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("modules/6.03.32/orvane_mail.so"))));
    }
    removeReleasesOlderThan(folder.path(), QStringLiteral("6.03.33"));
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("modules/6.03.33/orvane_mail.so"))));
}

// The program holds its release for as long as it runs, in another process than the one that
// sweeps: a copy of this test, started to hold it and killed.
TEST(ProgramModules, AHoldEndsWithItsProcessHoweverItEnds) {
    // With ORVANE_HOLD_RELEASE set, this test runs as the holder: it takes the hold, says whether
    // it got it, and then waits in pause() until it is killed.
    const QString holdFolder = qEnvironmentVariable("ORVANE_HOLD_RELEASE");
    if (!holdFolder.isEmpty()) {
        const ReleaseHold hold(holdFolder);
        std::puts(hold.held() ? "release-held" : "release-not-held");
        std::fflush(stdout);
        ::pause();
        return;
    }
    const testing::TempFolder folder;
    folder.write(QStringLiteral("modules/6.03.32/orvane_mail.so"), "x");
    QProcess holder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ORVANE_HOLD_RELEASE"), folder.file(QStringLiteral("modules/6.03.32")));
    holder.setProcessEnvironment(environment);
    // The child runs this same binary, filtered to this one test, so it takes the holder branch.
    holder.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=ProgramModules.AHoldEndsWithItsProcessHoweverItEnds")});
    QByteArray said;
    // Output is gathered until "release-" appears, since both possible answers begin with it; only
    // then is the answer checked.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            said += holder.readAllStandardOutput();
            return said.contains("release-");
        },
        20000));
    ASSERT_TRUE(said.contains("release-held"));
    removeReleasesOlderThan(folder.path(), QStringLiteral("6.03.33"));
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("modules/6.03.32/orvane_mail.so"))));
    // kill() ends the holder without running its destructors, so the hold must go away with the
    // process itself.
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(20000));
    removeReleasesOlderThan(folder.path(), QStringLiteral("6.03.33"));
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("modules/6.03.32"))));
}

// The comparison is numeric per part: 6.3.9 is removed as older than 6.03.33, although as text it
// sorts after it. The equal release, the newer one and "notes", which is not a version, are all
// kept.
TEST(ProgramModules, OnlyOlderReleasesFoldersAreRemoved) {
    const testing::TempFolder folder;
    for (const char* name : {"6.03.32/orvane_mail.so", "6.3.9/orvane_mail.so", "6.03.33/orvane_mail.so",
                             "6.03.34/orvane_mail.so", "notes/6.03.1.txt"})
        folder.write(QStringLiteral("modules/") + QString::fromLatin1(name), "x");
    removeReleasesOlderThan(folder.path(), QStringLiteral("6.03.33"));
    EXPECT_EQ(QDir(folder.file(QStringLiteral("modules"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({"6.03.33", "6.03.34", "notes"}));
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("modules/6.03.33/orvane_mail.so"))));
}

// The connection to the closed port fails, and the error text that comes back must not contain the
// password.
TEST(ProgramModules, TheMailModuleSendsAndReportsItsFailure) {
    ModuleState state = ModuleState::Missing;
    MailModule* module = moduleInterface<MailModule>(ThisRelease, QStringLiteral("orvane_mail"), state);
    ASSERT_NE(module, nullptr);
    const std::unique_ptr<services::Mail> mail(module->createMail());
    services::MailAccount account;
    account.server = QStringLiteral("127.0.0.1");
    account.port = closedLoopbackPort();
    account.login = QStringLiteral("someone");
    account.password = QStringLiteral("secret-password");
    account.address = QStringLiteral("someone@example.org");
    account.timeoutSeconds = 5;
    services::MailMessage message;
    message.to = QStringLiteral("other@example.org");
    message.body = QStringLiteral("text");
    const services::MailResult result = mail->send(account, message);
    EXPECT_FALSE(result.accepted);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_FALSE(result.error.contains(account.password));
}

// With no module found, mail fails as NoMailModule with the same text refusalText gives for
// Missing. Sound reports the matching text through unavailable().
TEST(ProgramModules, MailAndSoundWithoutTheirModulesAreFailuresTheUserIsToldOf) {
    // The test program's own folder holds no release folder.
    services::ModuleMail mail;
    services::MailAccount account;
    account.server = QStringLiteral("127.0.0.1");
    const services::MailResult result = mail.send(account, {});
    EXPECT_FALSE(result.accepted);
    EXPECT_EQ(result.failure, services::MailFailure::NoMailModule);
    EXPECT_EQ(result.error, QStringLiteral("找不到邮件模块，无法使用。请重新安装 Orvane。"));
    services::ModuleSound sound;
    EXPECT_EQ(sound.unavailable(), QStringLiteral("找不到声音模块，无法使用。请重新安装 Orvane。"));
}

}  // namespace
}  // namespace orvane::modules
