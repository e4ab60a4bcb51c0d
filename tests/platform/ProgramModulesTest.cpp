#include "modules/ProgramModules.h"
#include "services/ModuleServices.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <memory>

namespace orvane::modules {
namespace {

// A loopback port nobody listens on: a mail sent there fails at connecting.
quint16 closedLoopbackPort() {
    QTcpServer server;
    EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
    return server.serverPort();
}

TEST(ProgramModules, TheProgramsModulesExportTheirFactories) {
    for (const auto& [module, factory] :
         {std::pair{"orvane_mail", "orvaneCreateMail"}, std::pair{"orvane_sound", "orvaneCreateSound"}}) {
        SCOPED_TRACE(module);
        EXPECT_NE(moduleFunction(QStringLiteral(ORVANE_PROGRAM_DIR), QString::fromLatin1(module), factory), nullptr);
        EXPECT_EQ(moduleFunction(QStringLiteral(ORVANE_PROGRAM_DIR), QString::fromLatin1(module), "noSuchEntry"),
                  nullptr);
    }
}

TEST(ProgramModules, AMissingModuleOrFolderResolvesNothing) {
    const testing::TempFolder folder;
    EXPECT_EQ(moduleFunction(folder.path(), QStringLiteral("orvane_mail"), "orvaneCreateMail"), nullptr);
    EXPECT_EQ(moduleFunction(QString(), QStringLiteral("orvane_mail"), "orvaneCreateMail"), nullptr);
}

TEST(ProgramModules, TheMailModuleSendsAndReportsItsFailure) {
    const auto create = reinterpret_cast<services::Mail* (*)()>(
        moduleFunction(QStringLiteral(ORVANE_PROGRAM_DIR), QStringLiteral("orvane_mail"), "orvaneCreateMail"));
    ASSERT_NE(create, nullptr);
    const std::unique_ptr<services::Mail> mail(create());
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

TEST(ProgramModules, MailWithoutItsModuleIsAFailureNotASuccess) {
    // The test program's own folder holds no modules.
    services::ModuleMail mail;
    services::MailAccount account;
    account.server = QStringLiteral("127.0.0.1");
    const services::MailResult result = mail.send(account, {});
    EXPECT_FALSE(result.accepted);
    EXPECT_FALSE(result.error.isEmpty());
}

}  // namespace
}  // namespace orvane::modules
