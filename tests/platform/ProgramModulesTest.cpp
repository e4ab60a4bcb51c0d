#include "modules/ModuleInterfaces.h"
#include "modules/ProgramModules.h"
#include "services/ModuleServices.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <memory>

namespace orvane::modules {
namespace {

const QString ThisRelease = QStringLiteral(ORVANE_PROGRAM_DIR "/modules/" ORVANE_DISPLAY_VERSION);

// A loopback port nobody listens on: a mail sent there fails at connecting.
quint16 closedLoopbackPort() {
    QTcpServer server;
    EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
    return server.serverPort();
}

TEST(ProgramModules, TheBuildPutsItsModulesInItsReleaseFolder) {
    EXPECT_EQ(buildVersion(), QStringLiteral(ORVANE_DISPLAY_VERSION));
    EXPECT_EQ(releaseFolder(QStringLiteral(ORVANE_PROGRAM_DIR)), ThisRelease);
    for (const char* module : {"orvane_mail", "orvane_sound"})
        EXPECT_TRUE(releaseModuleFiles().contains(QString::fromLatin1(module) + QStringLiteral(".so"))) << module;
    ModuleState state = ModuleState::Missing;
    EXPECT_NE(moduleInterface<MailModule>(ThisRelease, QStringLiteral("orvane_mail"), state), nullptr);
    EXPECT_EQ(state, ModuleState::Ready);
    EXPECT_NE(moduleInterface<SoundModule>(ThisRelease, QStringLiteral("orvane_sound"), state), nullptr);
    EXPECT_EQ(state, ModuleState::Ready);
    // Each module offers only its own interface.
    EXPECT_EQ(moduleInterface<SoundModule>(ThisRelease, QStringLiteral("orvane_mail"), state), nullptr);
    EXPECT_EQ(state, ModuleState::Unloadable);
}

// Built from the same sources as another release: the program never uses anything of them.
TEST(ProgramModules, ModulesOfAnotherBuildAreRefused) {
    const testing::TempFolder folder;
    folder.write(QStringLiteral("orvane_text.so"), "not a library");
    const struct {
        QString folder;
        const char* module;
        const char* interface;
        ModuleState state;
    } cases[] = {
        {QStringLiteral(OTHER_BUILD_MODULES), "orvane_mail", ORVANE_MAIL_MODULE_IID, ModuleState::OtherBuild},
        {QStringLiteral(OTHER_BUILD_MODULES), "orvane_sound", ORVANE_SOUND_MODULE_IID, ModuleState::OtherBuild},
        {folder.path(), "orvane_text", ORVANE_MAIL_MODULE_IID, ModuleState::Unloadable},
        {folder.path(), "orvane_mail", ORVANE_MAIL_MODULE_IID, ModuleState::Missing},
        {QString(), "orvane_mail", ORVANE_MAIL_MODULE_IID, ModuleState::Missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        ModuleState state = ModuleState::Ready;
        EXPECT_EQ(loadModule(c.folder, QString::fromLatin1(c.module), c.interface, state), nullptr);
        EXPECT_EQ(state, c.state);
    }
}

TEST(ProgramModules, EachRefusalTellsTheUserWhatToDo) {
    const struct {
        ModuleState state;
        const char* text;
    } cases[] = {
        {ModuleState::Ready, ""},
        {ModuleState::Missing, "找不到邮件模块，无法使用。请重新安装 Orvane。"},
        {ModuleState::Unloadable, "邮件模块无法加载。请重新安装 Orvane。"},
        {ModuleState::OtherBuild, "邮件模块不属于此版本，无法使用。请重新安装 Orvane。"},
    };
    for (const auto& c : cases) EXPECT_EQ(refusalText(c.state, QStringLiteral("邮件模块")), QString::fromUtf8(c.text));
}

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
