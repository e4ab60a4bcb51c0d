/*
 * Drives the feedback panel of the main window through its named widgets and checks what reaches a
 * mail server. Each fixture test loads the window with the web sections, opens the panel with its
 * button, fills the three boxes and presses submit. submit() then waits until the result label no
 * longer shows the sending text. Tests that need real delivery replace the fixture's fake mail
 * service with CurlMail and point the deployment's conf at a loopback server. SmtpServer runs a
 * Python SMTP script whose stored mails are read back as JSON, and a bare QTcpServer serves as a
 * peer that accepts and never answers. The other tests use the fixture's fake mail service and
 * message boxes.
 */
#include "WebSections.h"
#include "ini/IniFile.h"
#include "mainwindow/MainWindow.h"
#include "modules/ProgramModules.h"
#include "paths/Paths.h"
#include "services/linux/CurlMail.h"
#include "support/ProgramFixture.h"
#include "support/TempFolder.h"
#include "support/WindowUnits.h"
#include "ui/GraphicButton.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using orvane::core::MainWindow;
using orvane::testing::ProgramFixture;
using orvane::tests::unitOf;

namespace {

// Widget names and expected texts are UTF-8 literals; every lookup and comparison goes through
// this conversion.
QString u(const char* text) { return QString::fromUtf8(text); }

// Result label texts after a successful send, after a connection failure, and while a send is
// pending; waits detect the end of a send by the label leaving SendingText.
const char* const SuccessText = "您的意见或建议已提交，感谢您给我们提出宝贝的意见或建议！";
const char* const FailureText = "连接服务器失败，请检查网络。";
const char* const SendingText = "正在提交您的意见或建议，请稍候...";

// aiosmtpd on 127.0.0.1 with AUTH required; each accepted mail lands as JSON in a folder.
class SmtpServer {
public:
    // With refuseMail the server takes the login but answers every mail with 554.
    SmtpServer(const QString& login, const QString& password, bool refuseMail = false) {
        // The script gets the inbox folder, login and password as arguments, and the optional
        // trailing refuse argument makes it refuse mail.
        process_.setProgram(QStringLiteral("/usr/bin/python3"));
        QStringList arguments = {QStringLiteral(SMTP_SERVER_SCRIPT), inbox_.path(), login, password};
        if (refuseMail) arguments.append(QStringLiteral("refuse"));
        process_.setArguments(arguments);
        process_.start();
        // The first stdout line is the port the script bound; if the process fails to start or
        // prints nothing within 20 s, port_ stays 0, which every test checks with ASSERT_GT before
        // use.
        if (process_.waitForStarted() && process_.waitForReadyRead(20000))
            port_ = QString::fromLatin1(process_.readLine()).trimmed().toInt();
    }
    // Closing stdin asks the script to end first; if it still runs after 5 s it is killed, and the
    // last wait collects its exit.
    ~SmtpServer() {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000)) process_.kill();
        process_.waitForFinished();
    }
    int port() const { return port_; }
    // Reads 0.json, 1.json and so on in order and stops at the first file that cannot be opened,
    // so a gap in the numbering hides later mails; tests use the list index as the order in which
    // the mails arrived.
    QList<QJsonObject> mails() const {
        QList<QJsonObject> found;
        for (int i = 0;; ++i) {
            QFile file(QDir(inbox_.path()).filePath(QStringLiteral("%1.json").arg(i)));
            if (!file.open(QIODevice::ReadOnly)) return found;
            found.append(QJsonDocument::fromJson(file.readAll()).object());
        }
    }

private:
    orvane::testing::TempFolder inbox_;
    QProcess process_;
    int port_ = 0;
};

class FeedbackPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        f.writeDefaultAccounts();
        f.setCurrentUser(u("管理员"));
        f.state().sections = orvane::web::webSections();
        window = MainWindow::load(f.state());
        ASSERT_NE(window, nullptr);
        click("信息反馈按钮");
    }
    QWidget* unit(const char* name) { return unitOf(*window, u(name)); }
    // Clicks through QTest so the button's signals fire as for a real left click.
    void click(const char* name) { QTest::mouseClick(unitOf<QAbstractButton>(*window, u(name)), Qt::LeftButton); }
    // Submits and waits for the result of the send, which runs off the window's thread.
    void submit() {
        click("提交按钮");
        // EXPECT rather than ASSERT: a send that outlasts 60 s is reported, and the caller's
        // checks on the label still run.
        EXPECT_TRUE(QTest::qWaitFor([&] { return resultText() != u(SendingText); }, 60000));
    }
    QLineEdit* line(const char* name) { return unitOf<QLineEdit>(*window, u(name)); }
    QPlainTextEdit* suggestion() { return unitOf<QPlainTextEdit>(*window, u("意见或建议编辑框")); }
    QString resultText() { return unitOf<orvane::ui::TransparentLabel>(*window, u("透明标签18"))->text(); }
    // Empty strings clear the boxes, as in the empty-box case.
    void fill(const QString& text, const QString& email, const QString& name) {
        suggestion()->setPlainText(text);
        line("意见提交人邮箱编辑框")->setText(email);
        line("意见提交人编辑框")->setText(name);
    }
    // The deployment's mail settings, pointed at a server on this machine.
    void useServer(int port, const QString& password) {
        // Rewrites the Mail section of the program folder's conf: loopback server, the given port
        // and password, a login matching the SmtpServer's, and the sender and recipient addresses
        // that later checks expect in from_addr and rcpt_tos.
        const QString conf = orvane::paths::join(f.programFolder(), QStringLiteral("\\orvane.conf"));
        const QString section = QStringLiteral("Mail");
        orvane::ini::writeValue(conf, section, QStringLiteral("Server"), QStringLiteral("127.0.0.1"));
        orvane::ini::writeValue(conf, section, QStringLiteral("Port"), QString::number(port));
        orvane::ini::writeValue(conf, section, QStringLiteral("Login"), QStringLiteral("feedback"));
        orvane::ini::writeValue(conf, section, QStringLiteral("Password"), password);
        orvane::ini::writeValue(conf, section, QStringLiteral("Address"), QStringLiteral("feedback@orvane.test"));
        orvane::ini::writeValue(conf, section, QStringLiteral("Recipient"), QStringLiteral("inbox@orvane.test"));
        // With CurlMail the panel sends over the network; without it the fixture's fake service
        // only records the send, as SendsWithTheShippedAccountSettings relies on.
        f.state().services().mail = std::make_unique<orvane::services::CurlMail>();
    }
    // Submits a suggestion to a peer on 127.0.0.1 that takes the connection and never answers.
    void submitToSilentPeer(QTcpServer& peer) {
        // The system picks the port, and nothing is ever written on the accepted socket, so the
        // sender waits for an SMTP greeting that never comes.
        ASSERT_TRUE(peer.listen(QHostAddress::LocalHost));
        useServer(peer.serverPort(), u("s3cret-pass"));
        fill(u("建议"), u("a@b.c"), u("赵六"));
        // A click rather than submit(), so the caller sees the panel while the send is still
        // pending.
        click("提交按钮");
    }
    // The three boxes, the close and submit buttons, and the main menu button, which the result
    // box disables together while it is shown.
    void expectInputsEnabled(bool enabled) {
        for (const char* name : {"意见或建议编辑框", "意见提交人邮箱编辑框", "意见提交人编辑框", "信息反馈关闭按钮",
                                 "提交按钮", "主菜单按钮"})
            EXPECT_EQ(unit(name)->isEnabled(), enabled) << name;
    }

    ProgramFixture f;
    MainWindow* window = nullptr;
};

TEST_F(FeedbackPanelTest, ShowsFramedAndClosingEmptiesTheBoxes) {
    // Placement of the panel and its frame lines as SetUp opened it; the main menu button stays
    // disabled while the panel is open.
    EXPECT_EQ(unit("信息反馈图片框")->geometry(), QRect(16, 36, 358, 444));
    EXPECT_TRUE(unit("信息反馈图片框")->isVisible());
    EXPECT_FALSE(unit("信息反馈网络检查图片框")->isVisible());
    EXPECT_EQ(unit("图片框33")->geometry(), QRect(80, 292, 261, 1));
    EXPECT_TRUE(unit("图片框37")->isVisible());
    EXPECT_FALSE(unit("主菜单按钮")->isEnabled());

    fill(u("建议"), u("a@b.c"), u("张三"));
    click("信息反馈关闭按钮");
    EXPECT_FALSE(unit("信息反馈图片框")->isVisible());
    EXPECT_TRUE(unit("主菜单按钮")->isEnabled());
    EXPECT_TRUE(suggestion()->toPlainText().isEmpty());
    EXPECT_TRUE(line("意见提交人邮箱编辑框")->text().isEmpty());
    EXPECT_TRUE(line("意见提交人编辑框")->text().isEmpty());
    EXPECT_EQ(unit("信息反馈图片框")->x(), 16) << "the panel is not parked";
}

TEST_F(FeedbackPanelTest, TheFeedbackMailArrivesWithReplyToTheUser) {
    SmtpServer server(QStringLiteral("feedback"), QStringLiteral("s3cret-pass"));
    ASSERT_GT(server.port(), 0);
    useServer(server.port(), QStringLiteral("s3cret-pass"));

    // The middle line is only a dot, which SMTP DATA would take as the end of the message unless
    // the sender dot-stuffs it; the expected body shows it arriving intact, with each \n sent as
    // CRLF.
    fill(u("第一行\n.\n第三行"), u("user@example.org"), u("张三"));
    submit();
    EXPECT_EQ(resultText(), u(SuccessText));
    EXPECT_TRUE(unit("信息反馈网络检查图片框")->isVisible());
    expectInputsEnabled(false);

    const QList<QJsonObject> mails = server.mails();
    ASSERT_EQ(mails.size(), 1);
    const QJsonObject& mail = mails[0];
    // from_name carries the text of the address box and from_addr the account's address; reply_to
    // is set because the box holds a plain address.
    EXPECT_EQ(mail["subject"].toString(), u("Orvane"));
    EXPECT_EQ(mail["body"].toString(),
              u("Orvane\r\n意见提交人邮箱：user@example.org\r\n意见提交人：张三\r\n意见或建议：第一行\r\n.\r\n第三行"));
    EXPECT_EQ(mail["reply_to"].toString(), u("user@example.org"));
    EXPECT_EQ(mail["mail_from"].toString(), u("feedback@orvane.test"));
    EXPECT_EQ(mail["from_addr"].toString(), u("feedback@orvane.test"));
    EXPECT_EQ(mail["from_name"].toString(), u("user@example.org"));
    EXPECT_EQ(mail["rcpt_tos"].toArray(), QJsonArray({u("inbox@orvane.test")}));

    // Closing the result box enables the inputs again without clearing them.
    click("信息反馈网络检查图片框按钮");
    EXPECT_FALSE(unit("信息反馈网络检查图片框")->isVisible());
    expectInputsEnabled(true);
    EXPECT_EQ(line("意见提交人编辑框")->text(), u("张三")) << "closing the result keeps the texts";
}

TEST_F(FeedbackPanelTest, UserInputAddsNoHeaderOrRecipient) {
    SmtpServer server(QStringLiteral("feedback"), QStringLiteral("s3cret-pass"));
    ASSERT_GT(server.port(), 0);
    useServer(server.port(), QStringLiteral("s3cret-pass"));

    // Both the address and the name carry a CRLF and a Bcc line. The checks require only the
    // configured recipient, no Bcc header and no Reply-To, and the name text must appear in the
    // body with its CRLF.
    fill(u("text"), u("x@y.z\r\nBcc: victim@else.test"), u("name\r\nBcc: x@y"));
    submit();
    EXPECT_EQ(resultText(), u(SuccessText));
    const QList<QJsonObject> mails = server.mails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0]["rcpt_tos"].toArray(), QJsonArray({u("inbox@orvane.test")}));
    for (const QJsonValue& header : mails[0]["headers"].toArray())
        EXPECT_NE(header.toArray()[0].toString().toLower(), u("bcc"));
    EXPECT_TRUE(mails[0]["reply_to"].toString().isEmpty()) << "no plain address, no Reply-To";
    EXPECT_TRUE(mails[0]["body"].toString().contains(u("意见提交人：name\r\nBcc: x@y")))
        << "the body carries the texts unchanged";

    // Empty boxes: the headings alone, and the account's address alone as the sender.
    click("信息反馈网络检查图片框按钮");
    // Default QStrings clear all three boxes.
    fill({}, {}, {});
    submit();
    ASSERT_EQ(server.mails().size(), 2);
    EXPECT_EQ(server.mails()[1]["body"].toString(), u("Orvane\r\n意见提交人邮箱：\r\n意见提交人：\r\n意见或建议："));
    EXPECT_EQ(server.mails()[1]["from_addr"].toString(), u("feedback@orvane.test"));
    EXPECT_EQ(server.mails()[1]["from_name"].toString(), QString());

    // A long non-ASCII text in the address box still arrives whole as the sender's name.
    click("信息反馈网络检查图片框按钮");
    // 120 Chinese characters plus a quoted word, longer than one RFC 2047 encoded word can hold,
    // so the From name must be split over several.
    const QString longName = QString(u("反馈")).repeated(60) + u(" \"q\"");
    fill(u("text"), longName, u("n"));
    submit();
    ASSERT_EQ(server.mails().size(), 3);
    // Python's address parser keeps the blank between two encoded words, which RFC 2047 drops.
    EXPECT_EQ(server.mails()[2]["from_name"].toString().remove(QLatin1Char(' ')),
              QString(longName).remove(QLatin1Char(' ')));
    EXPECT_EQ(server.mails()[2]["from_addr"].toString(), u("feedback@orvane.test"));
}

// An address pasted with the line around it: the mail arrives whole, with its subject, its body
// decoded and the bare address to reply to.
TEST_F(FeedbackPanelTest, APastedAddressWithItsLineBreakGivesAWellFormedMail) {
    SmtpServer server(QStringLiteral("feedback"), QStringLiteral("s3cret-pass"));
    ASSERT_GT(server.port(), 0);
    useServer(server.port(), QStringLiteral("s3cret-pass"));

    // A leading blank and a trailing newline around the address. The bare address still ends up in
    // reply_to and from_name, although isPlainMailAddress rejects the untrimmed text in the next
    // test.
    fill(u("建议"), u(" user@example.org\n"), u("张三"));
    submit();
    EXPECT_EQ(resultText(), u(SuccessText));
    const QList<QJsonObject> mails = server.mails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0]["subject"].toString(), u("Orvane"));
    EXPECT_EQ(mails[0]["reply_to"].toString(), u("user@example.org"));
    EXPECT_EQ(mails[0]["from_name"].toString(), u("user@example.org"));
    EXPECT_EQ(mails[0]["body"].toString(),
              u("Orvane\r\n意见提交人邮箱：user@example.org\r\n意见提交人：张三\r\n意见或建议：建议"));
}

// Only a whole plain address goes into a header; a line break at its end is no part of one.
TEST(PlainMailAddress, MatchesTheWholeTextOnly) {
    // Each case pairs a text with whether isPlainMailAddress accepts it: a leading or trailing
    // line break, a trailing blank, an embedded header line, the empty string and a non-ASCII
    // local part are all rejected.
    const struct {
        const char* address;
        bool plain;
    } cases[] = {
        {"user@example.org", true},    {"a.b+c@x-y.z", true},
        {"user@example.org\n", false}, {"user@example.org\r\n", false},
        {"\nuser@example.org", false}, {"user@example.org ", false},
        {"a@b\nBcc: c@d", false},      {"", false},
        {"张三@example.org", false},
    };
    for (const auto& c : cases) EXPECT_EQ(orvane::services::isPlainMailAddress(u(c.address)), c.plain) << c.address;
    // composeMail gets a Reply-To with a trailing newline directly, and its output must hold no
    // Reply-To header at all.
    orvane::services::MailAccount account;
    account.address = u("feedback@orvane.test");
    orvane::services::MailMessage message;
    message.to = u("inbox@orvane.test");
    message.replyTo = u("user@example.org\n");
    EXPECT_FALSE(orvane::services::composeMail(account, message, QDateTime::currentDateTime()).contains("Reply-To"));
}

TEST_F(FeedbackPanelTest, EachFailureSaysWhatHappenedAndKeepsTheTexts) {
    SmtpServer server(QStringLiteral("feedback"), QStringLiteral("s3cret-pass"));
    ASSERT_GT(server.port(), 0);
    SmtpServer refusing(QStringLiteral("feedback"), QStringLiteral("s3cret-pass"), true);
    ASSERT_GT(refusing.port(), 0);
    // Listening and closing at once leaves a loopback port with no listener, so the connection is
    // refused.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const int closedPort = probe.serverPort();
    probe.close();

    // A wrong password against the normal server, the right one against the refusing server, and
    // the closed port; each must give its own result text.
    const struct {
        int port;
        QString password;
        const char* text;
    } cases[] = {
        {server.port(), u("wrong"), "邮件服务器拒绝了登录，请检查反馈邮箱的帐号设置。"},        // 535 on AUTH
        {refusing.port(), u("s3cret-pass"), "邮件服务器拒绝了这封邮件，意见或建议没有提交。"},  // 554 on DATA
        {closedPort, u("s3cret-pass"), FailureText},
    };
    // All cases share one window, and after each failure the result box is closed by its button;
    // the texts must survive each failure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        useServer(c.port, c.password);
        fill(u("建议"), u("a@b.c"), u("李四"));
        submit();
        EXPECT_EQ(resultText(), u(c.text));
        expectInputsEnabled(false);
        click("信息反馈网络检查图片框按钮");
        EXPECT_EQ(suggestion()->toPlainText(), u("建议"));
        EXPECT_EQ(line("意见提交人编辑框")->text(), u("李四"));
    }
    // Neither server stored a mail, so every failure happened before a mail was accepted.
    EXPECT_TRUE(server.mails().isEmpty());
    EXPECT_TRUE(refusing.mails().isEmpty());
}

// A server that takes the connection and never answers: the window goes on working, says that the
// mail is on its way, and reports the failure once the server gives up.
TEST_F(FeedbackPanelTest, SendingRunsOffTheWindowAndReportsWhenItEnds) {
    QTcpServer silent;
    submitToSilentPeer(silent);
    // Still the sending text because submitToSilentPeer only clicked; the result box's close
    // button stays disabled while the send is pending.
    EXPECT_EQ(resultText(), u(SendingText));
    EXPECT_TRUE(unit("信息反馈网络检查图片框")->isVisible());
    expectInputsEnabled(false);
    EXPECT_FALSE(unit("信息反馈网络检查图片框按钮")->isEnabled());
    // The window's own event loop serves the connection meanwhile: the send cannot be blocking it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return silent.hasPendingConnections(); }, 20000));
    QTcpSocket* connection = silent.nextPendingConnection();
    EXPECT_EQ(resultText(), u(SendingText));
    // Aborting the accepted socket drops the connection; the send must end with the connection
    // failure text and enable the close button again.
    connection->abort();
    ASSERT_TRUE(QTest::qWaitFor([&] { return resultText() != u(SendingText); }, 60000));
    EXPECT_EQ(resultText(), u(FailureText));
    EXPECT_TRUE(unit("信息反馈网络检查图片框按钮")->isEnabled());
    click("信息反馈网络检查图片框按钮");
    expectInputsEnabled(true);
    EXPECT_EQ(line("意见提交人编辑框")->text(), u("赵六"));
}

// A server that takes the connection and never answers keeps a mail pending; ending the program
// ends the transfer at once instead of waiting for the server to give up.
TEST_F(FeedbackPanelTest, EndingTheProgramEndsAPendingMailAtOnce) {
    QTcpServer stalling;
    submitToSilentPeer(stalling);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stalling.hasPendingConnections(); }, 20000));
    QTcpSocket* connection = stalling.nextPendingConnection();

    // The fake program end counts one call, and the pending transfer must then close its
    // connection to the peer.
    f.state().endProgram();
    EXPECT_EQ(f.fakes().programEnd->ends, 1);
    // The peer sees the connection end long before the account's time-out of 30 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return connection->state() == QAbstractSocket::UnconnectedState; }, 10000));
    // The peer never sent a greeting, so the sender must have written nothing before it closed.
    const QByteArray sentData = connection->readAll();
    EXPECT_TRUE(sentData.isEmpty()) << sentData.toStdString();
    delete window;  // the panel waits for its sender, which has ended
    window = nullptr;
}

// With the fake mail service the send records the account read from the shipped settings; exactly
// one account must be recorded, and its password must never appear in the result label.
TEST_F(FeedbackPanelTest, SendsWithTheShippedAccountSettings) {
    fill(u("建议"), u("a@b.c"), u("王五"));
    submit();
    ASSERT_EQ(f.fakes().mail->accounts.size(), 1);
    const orvane::services::MailAccount& account = f.fakes().mail->accounts[0];
    EXPECT_EQ(account.password, u("prqkvm517zht"));
    EXPECT_FALSE(account.server.isEmpty());
    EXPECT_FALSE(account.address.isEmpty());
    EXPECT_FALSE(f.fakes().mail->sent[0].to.isEmpty());
    EXPECT_EQ(resultText(), u(SuccessText));
    EXPECT_FALSE(resultText().contains(account.password));
}

}  // namespace

namespace {

// Without a mail module of its own build the program sends nothing and a box says why.
TEST_F(FeedbackPanelTest, AMailModuleOfAnotherBuildIsReportedInABox) {
    // The fake returns a NoMailModule failure carrying the module's refusal text; the result label
    // shows only a short text, and the one message box shown gives the reason.
    const QString refusal =
        orvane::modules::refusalText(orvane::modules::ModuleState::OtherBuild, QStringLiteral("邮件模块"));
    f.fakes().mail->setNextResult({false, refusal, orvane::services::MailFailure::NoMailModule});
    fill(u("建议"), u("a@b.c"), u("王五"));
    submit();
    EXPECT_EQ(resultText(), u("意见或建议没有提交。"));
    ASSERT_EQ(f.fakes().messageBoxes->shown.size(), 1);
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].text, u("邮件模块不属于此版本，无法使用。请重新安装 Orvane。"));
}

}  // namespace
