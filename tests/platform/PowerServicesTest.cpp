#include "services/linux/LogindPower.h"
#include "services/linux/QtSound.h"
#include "text/Numbers.h"

#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFile>
#include <QMediaDevices>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

namespace {

struct NumberCase {
    const char* text;
    int value;
    bool number;
};

class LeadingWholeNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(LeadingWholeNumberTest, ReadsTheNumberTheTextBeginsWith) {
    const QString text = QString::fromUtf8(GetParam().text);
    EXPECT_EQ(orvane::text::leadingWholeNumber(text), GetParam().value);
    EXPECT_EQ(orvane::text::startsWithNumber(text), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Texts, LeadingWholeNumberTest,
                         ::testing::Values(NumberCase{" 8:", 8, true}, NumberCase{"8:", 8, true},
                                           NumberCase{"abc", 0, false}, NumberCase{"", 0, false},
                                           NumberCase{"05", 5, true}, NumberCase{"-5x", -5, true},
                                           NumberCase{"+3", 3, true}, NumberCase{" \t7", 7, true},
                                           NumberCase{"1.9", 1, true}, NumberCase{":30", 0, false},
                                           NumberCase{"- 1", 0, false},
                                           NumberCase{"99999999999999999999", 2147483647, true}));

// Playing with no sound device (as on the test machines) or an unreadable file is silent; a crash
// of the media backend ends this test program.
TEST(QtSoundTest, PlaysNothingWithoutADeviceOrAFileAndDoesNotFail) {
    orvane::services::QtSound sound;
    sound.play(QString());
    sound.play(QStringLiteral("/nonexistent/music.mp3"));
    QCoreApplication::processEvents();
}

// The machines the tests run on have no sound output: a sound set for later would never be heard,
// and the user is to be told so beforehand.
TEST(QtSoundTest, WithoutASoundOutputSaysThatNoSoundCanBePlayed) {
    ASSERT_TRUE(QMediaDevices::audioOutputs().isEmpty()) << "this machine has a sound output";
    orvane::services::QtSound sound;
    EXPECT_EQ(sound.unavailable(), QStringLiteral("本机没有可用的声音输出设备，无法播放声音。"));
}

// A private bus with a stand-in logind; the process's system bus is pointed at it before first use.
class LogindPowerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        ASSERT_TRUE(daemon.waitForStarted()) << "dbus-daemon is not installed";
        ASSERT_TRUE(daemon.waitForReadyRead(10000));
        const QByteArray address = daemon.readLine().trimmed();
        ASSERT_FALSE(address.isEmpty());
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", address);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QString::fromUtf8(address));
        logind.setProcessEnvironment(env);
        logind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        logind.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--template"),
                      QStringLiteral("logind"), QStringLiteral("-l"), log()});
        ASSERT_TRUE(logind.waitForStarted());

        QDBusConnection bus = QDBusConnection::systemBus();
        ASSERT_TRUE(bus.isConnected());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.login1")).value(); },
            10000))
            << "python3-dbusmock's logind did not start";
        QDBusMessage add = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("AddSession"));
        add << QStringLiteral("auto") << QStringLiteral("seat0") << 1000u << QStringLiteral("user") << true;
        ASSERT_EQ(bus.call(add).type(), QDBusMessage::ReplyMessage);
    }

    void TearDown() override {
        logind.kill();
        logind.waitForFinished();
        daemon.kill();
        daemon.waitForFinished();
    }

    QString log() const { return folder.filePath(QStringLiteral("calls.log")); }

    // The logged calls, as "Method args" without their time stamps.
    QStringList calls() const {
        QFile file(log());
        file.open(QIODevice::ReadOnly);
        QStringList lines;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (!line.trimmed().isEmpty()) lines << QString::fromUtf8(line.mid(line.indexOf(' ') + 1)).trimmed();
        }
        return lines;
    }

    QTemporaryDir folder;
    QProcess daemon;
    QProcess logind;
};

using orvane::services::PowerAction;
using orvane::services::PowerOutcome;

// Makes the request and waits for its answer, which arrives through the event loop.
std::optional<PowerOutcome> ask(orvane::services::Power& power, PowerAction action) {
    QObject context;
    std::optional<PowerOutcome> answer;
    power.request(action, &context, [&](PowerOutcome outcome) { answer = outcome; });
    EXPECT_FALSE(answer.has_value()) << "answered before the event loop ran";
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 20000)) << "no answer";
    return answer;
}

// One test in all: the process reaches its system bus once, and keeps that connection.
TEST_F(LogindPowerTest, EachRequestArrivesOnTheBusAndEachAnswerComesBack) {
    orvane::services::LogindPower power;
    for (PowerAction action : {PowerAction::PowerOff, PowerAction::Reboot, PowerAction::Suspend, PowerAction::LogOff})
        EXPECT_EQ(ask(power, action), PowerOutcome::Accepted);
    // The stand-in writes its log on its own time.
    const QStringList wanted = {QStringLiteral("PowerOff False"), QStringLiteral("Reboot False"),
                                QStringLiteral("Suspend False"), QStringLiteral("GetSession \"auto\""),
                                QStringLiteral("Terminate")};
    const auto missing = [&] {
        QStringList left;
        const QStringList logged = calls();
        for (const QString& call : wanted) {
            if (!logged.contains(call)) left << call;
        }
        return left;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return missing().isEmpty(); }, 10000))
        << missing().join(QLatin1Char(' ')).toStdString() << " missing from:\n"
        << calls().join(QLatin1Char('\n')).toStdString();

    // The stand-in's methods answer with the errors logind gives: no right to act, an action
    // already under way, and no session for a process started outside one.
    QDBusConnection bus = QDBusConnection::systemBus();
    const auto replace = [&](const char* method, const char* signature, const char* error) {
        QDBusMessage add = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("AddMethod"));
        add << QStringLiteral("org.freedesktop.login1.Manager") << QString::fromLatin1(method)
            << QString::fromLatin1(signature) << QString()
            << QStringLiteral("raise dbus.exceptions.DBusException('refused', name='%1')").arg(QLatin1String(error));
        EXPECT_EQ(bus.call(add).type(), QDBusMessage::ReplyMessage) << method;
    };
    replace("PowerOff", "b", "org.freedesktop.DBus.Error.AccessDenied");
    replace("Suspend", "b", "org.freedesktop.login1.OperationInProgress");
    replace("GetSession", "s", "org.freedesktop.login1.NoSessionForPID");
    EXPECT_EQ(ask(power, PowerAction::PowerOff), PowerOutcome::Refused);
    EXPECT_EQ(ask(power, PowerAction::Suspend), PowerOutcome::Refused);
    EXPECT_EQ(ask(power, PowerAction::LogOff), PowerOutcome::NoSession);
    EXPECT_EQ(ask(power, PowerAction::Reboot), PowerOutcome::Accepted);

    // With the stand-in gone nobody answers.
    logind.kill();
    logind.waitForFinished();
    EXPECT_EQ(ask(power, PowerAction::Reboot), PowerOutcome::Unreachable);
}

}  // namespace
