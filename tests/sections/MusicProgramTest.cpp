#include "ini/IniFile.h"
#include "mainwindow/MainWindow.h"
#include "modules/ProgramModules.h"
#include "music/MusicProcess.h"
#include "music/MusicProgramLink.h"
#include "music/MusicSection.h"
#include "music/Sponsors.h"
#include "paths/Paths.h"
#include "support/ProgramFixture.h"
#include "support/WindowUnits.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QCoreApplication>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using orvane::core::MainWindow;
using orvane::testing::ProgramFixture;
using orvane::tests::unitOf;
using orvane::web::MusicProcess;
using orvane::web::MusicSection;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }
QString link(int row) { return u(orvane::web::sponsors()[row].link); }

bool processAlive(qint64 pid) { return pid > 0 && QFile::exists(QStringLiteral("/proc/%1/stat").arg(pid)); }

// The main window with only the music section, and a music program (a stand-in of this build
// unless a test puts another in its place) in the release folder of its program folder.
class MusicProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        f.writeDefaultAccounts();
        f.setCurrentUser(u("管理员"));
        orvane::ini::writeValue(orvane::paths::join(f.programFolder(), QStringLiteral("\\orvane.conf")),
                                QStringLiteral("Music"), QStringLiteral("PlayerPage"),
                                QStringLiteral("http://127.0.0.1:9/player"));
        f.state().sections = {std::make_shared<MusicSection>()};
        log = f.folder().file(QStringLiteral("music.log"));
        qputenv("ORVANE_STAND_IN_MUSIC_LOG", log.toUtf8());
        install(QStringLiteral(STAND_IN_MUSIC_PROGRAM));
    }
    void TearDown() override {
        delete window;
        for (const char* name :
             {"ORVANE_STAND_IN_MUSIC_LOG", "ORVANE_STAND_IN_MUSIC_SAYS", "ORVANE_STAND_IN_MUSIC_LATER",
              "ORVANE_STAND_IN_MUSIC_CRASH", "ORVANE_STAND_IN_MUSIC_HANG", "ORVANE_STAND_IN_MUSIC_REPEAT"})
            qunsetenv(name);
    }
    // Puts the program given in the music program's place; an empty one takes it away.
    // "<folder>" and "<pipe>" put such a thing in its place.
    void install(const QString& program) {
        const QString file = orvane::web::musicProgramFile(f.programFolder());
        QDir().mkpath(orvane::modules::releaseFolder(f.programFolder()));
        QFile::remove(file);
        QDir(file).removeRecursively();
        if (program == u("<folder>")) {
            ASSERT_TRUE(QDir().mkpath(file));
        } else if (program == u("<pipe>")) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else if (!program.isEmpty()) {
            ASSERT_TRUE(QFile::copy(program, file));
        }
    }
    MainWindow* load() {
        window = MainWindow::load(f.state());
        return window;
    }
    void pressMusicButton() { QTest::mouseClick(unitOf<QAbstractButton>(*window, u("在线音乐按钮")), Qt::LeftButton); }
    MusicProcess& music() { return MusicProcess::of(*window); }
    QStringList logLines() const {
        QFile file(log);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    ProgramFixture f;
    MainWindow* window = nullptr;
    QString log;
};

TEST_F(MusicProgramTest, OneProgramAtATimeFromEveryOpenerEndedWithTheMainWindow) {
    ASSERT_NE(load(), nullptr);
    EXPECT_FALSE(music().running()) << "the start-up setting is not \"0\"";
    QSignalSpy shown(&music(), &MusicProcess::windowShown);
    pressMusicButton();
    ASSERT_TRUE(shown.wait(20000));
    const qint64 pid = music().processId();
    EXPECT_TRUE(processAlive(pid));
    const QStringList started = logLines();
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0], u("start --build ") + orvane::modules::buildMark() +
                              u(" --page http://127.0.0.1:9/player --place 50,50,627,590"));

    // Pressed again, from the menu or another section, the running window comes to the front.
    pressMusicButton();
    window->requestOnlineMusic();
    EXPECT_TRUE(music().running());
    EXPECT_EQ(music().processId(), pid);
    EXPECT_EQ(logLines().size(), 1);

    delete window;
    window = nullptr;
    EXPECT_FALSE(processAlive(pid));
    EXPECT_EQ(logLines().value(1), u("end 0")) << "asked to close, not killed";
    EXPECT_TRUE(f.fakes().messageBoxes->shown.isEmpty());
}

TEST_F(MusicProgramTest, ClosedItEndsQuietlyAndOpensAnewNextTime) {
    ASSERT_NE(load(), nullptr);
    QSignalSpy shown(&music(), &MusicProcess::windowShown);
    QSignalSpy ended(&music(), &MusicProcess::ended);
    pressMusicButton();
    ASSERT_TRUE(shown.wait(20000));
    music().close();
    ASSERT_TRUE(ended.wait(20000));
    EXPECT_FALSE(music().running());
    EXPECT_EQ(logLines().value(1), u("end 0"));

    pressMusicButton();
    ASSERT_TRUE(shown.wait(20000));
    EXPECT_EQ(logLines().filter(QStringLiteral("start ")).size(), 2);
    EXPECT_TRUE(f.fakes().messageBoxes->shown.isEmpty());
}

// The main program opens only the sponsor links the window shows, through its own shell, and
// drops lines that are no lines of the talk, and every address asked for before the window shows.
TEST_F(MusicProgramTest, OnlyTheSponsorLinksTheProgramAsksForAreOpened) {
    const QByteArray later = "open " + link(0).toUtf8() + "\nopen file:///etc/passwd\nopen http://127.0.0.1:9/\n" +
                             QByteArray(2 * orvane::web::musiclink::MaxLineLength, 'x') + "open " + link(1).toUtf8() +
                             "\nopen  " + link(2).toUtf8() + "\nsomething else\nopen " + link(7).toUtf8() + "\n";
    qputenv("ORVANE_STAND_IN_MUSIC_SAYS", "open " + link(3).toUtf8() + "\n");
    qputenv("ORVANE_STAND_IN_MUSIC_LATER", later + "end\n");
    ASSERT_NE(load(), nullptr);
    music().setOpenInterval(std::chrono::milliseconds(0));
    QSignalSpy shown(&music(), &MusicProcess::windowShown);
    pressMusicButton();
    ASSERT_TRUE(shown.wait(20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.fakes().shell->openedUrls.size() >= 2; }, 20000));
    EXPECT_EQ(f.fakes().shell->openedUrls, (QStringList{link(0), link(7)}));
    EXPECT_TRUE(f.fakes().messageBoxes->shown.isEmpty());
}

// A broken or hostile program floods its pipe with sponsor links: no more are opened than the user
// can have clicked, one in each open interval, and the rest are dropped.
TEST_F(MusicProgramTest, AFloodOfAddressesOpensNoMoreThanOnePerInterval) {
    // Before the window shows from the second link on, after it from the first.
    QByteArray early, later;
    for (int i = 0; i < 8; ++i) {
        early += "open " + link((i + 1) % 8).toUtf8() + "\n";
        later += "open " + link(i).toUtf8() + "\n";
    }
    qputenv("ORVANE_STAND_IN_MUSIC_SAYS", early);
    qputenv("ORVANE_STAND_IN_MUSIC_LATER", later);
    qputenv("ORVANE_STAND_IN_MUSIC_REPEAT", "375");  // 3,000 lines before the window shows, as many after
    ASSERT_NE(load(), nullptr);
    // Longer than the test runs: one address in all.
    music().setOpenInterval(std::chrono::hours(1));
    QSignalSpy shown(&music(), &MusicProcess::windowShown);
    pressMusicButton();
    ASSERT_TRUE(shown.wait(20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.fakes().shell->openedUrls.isEmpty(); }, 20000));
    // The whole flood read: the program ends once the main program closes its window.
    music().close();
    QSignalSpy ended(&music(), &MusicProcess::ended);
    ASSERT_TRUE(ended.wait(20000));
    EXPECT_EQ(f.fakes().shell->openedUrls, QStringList{link(0)});
}

// The address opens as a site's address the user clicked does: a refusal is told.
TEST_F(MusicProgramTest, ASponsorLinkNoBrowserOpensIsTold) {
    qputenv("ORVANE_STAND_IN_MUSIC_LATER", "open " + link(2).toUtf8() + "\n");
    f.fakes().shell->answer = false;
    ASSERT_NE(load(), nullptr);
    pressMusicButton();
    QList<orvane::testing::ShownMessage>& shown = f.fakes().messageBoxes->shown;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 20000));
    EXPECT_EQ(shown[0].text, u("无法打开网址“") + link(2) + u("”！"));
    EXPECT_EQ(f.fakes().shell->openedUrls, QStringList{link(2)});
}

// A program that does not show its window in time is ended, and the user is told once.
TEST_F(MusicProgramTest, AProgramThatNeverShowsItsWindowIsEndedAndTold) {
    qputenv("ORVANE_STAND_IN_MUSIC_HANG", "1");
    ASSERT_NE(load(), nullptr);
    music().setShowTimeout(std::chrono::seconds(1));
    QSignalSpy ended(&music(), &MusicProcess::ended);
    pressMusicButton();
    ASSERT_TRUE(music().running());
    const qint64 pid = music().processId();
    ASSERT_TRUE(ended.wait(20000));
    EXPECT_FALSE(processAlive(pid));
    QList<orvane::testing::ShownMessage>& shown = f.fakes().messageBoxes->shown;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 20000));
    QCoreApplication::processEvents();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, u("在线音乐程序在 1 秒内没有打开窗口，已被结束。请稍后重新打开在线音乐。"));
    EXPECT_EQ(shown[0].style, orvane::services::MessageIcon::Warning);
}

TEST_F(MusicProgramTest, EveryLabelOfTheWindowIsALinkTheMainProgramOpens) {
    for (const orvane::web::Sponsor& sponsor : orvane::web::sponsors()) {
        const QString address = u(sponsor.link);
        EXPECT_TRUE(address.startsWith(QStringLiteral("http://"))) << sponsor.link;
        EXPECT_EQ(orvane::web::musiclink::openedAddress(orvane::web::musiclink::openLine(address)), address);
    }
    EXPECT_FALSE(orvane::web::isSponsorLink(link(0) + QStringLiteral("&more")));
}

// A music program that cannot show its window is told to the user, each in its own words.
TEST_F(MusicProgramTest, AProgramThatCannotOpenItsWindowIsToldToTheUser) {
    struct Case {
        const char* what;
        QString program;  // empty: none
        bool crash;
        const char* message;
    };
    const QString notAProgram = f.folder().write(QStringLiteral("text"), "not a program\n");
    const QString place = QDir::toNativeSeparators(orvane::web::musicProgramFile(f.programFolder()));
    const Case cases[] = {
        {"missing", QString(), false, "找不到在线音乐程序，无法打开在线音乐窗口。"},
        {"of another build", QStringLiteral(OTHER_BUILD_MUSIC_PROGRAM), false, "在线音乐程序不属于此版本，无法打开。"},
        {"crashes at start", QStringLiteral(STAND_IN_MUSIC_PROGRAM), true,
         "在线音乐程序启动失败，无法打开在线音乐窗口。"},
        {"cannot start", notAProgram, false, "在线音乐程序无法启动。"},
        {"a folder in its place", u("<folder>"), false,
         "在线音乐程序 %1 是一个文件夹，不是程序文件，无法打开在线音乐窗口。请重新安装 Orvane。"},
        {"a pipe in its place", u("<pipe>"), false,
         "在线音乐程序 %1 是一个命名管道（FIFO），不是程序文件，无法打开在线音乐窗口。请重新安装 Orvane。"},
    };
    ASSERT_NE(load(), nullptr);
    QList<orvane::testing::ShownMessage>& shown = f.fakes().messageBoxes->shown;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        install(c.program);
        if (c.crash) qputenv("ORVANE_STAND_IN_MUSIC_CRASH", "1");
        shown.clear();
        pressMusicButton();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 20000));
        qunsetenv("ORVANE_STAND_IN_MUSIC_CRASH");
        EXPECT_EQ(shown[0].text, u(c.message).replace(u("%1"), place));
        EXPECT_EQ(shown[0].style, orvane::services::MessageIcon::Warning);
        EXPECT_FALSE(music().running());
    }
    EXPECT_EQ(shown.size(), 1);
}

TEST(MusicProgram, RefusesAMainProgramOfAnotherBuildBeforeItShowsAnything) {
    QProcess program;
    program.start(QStringLiteral(MUSIC_PROGRAM), {QStringLiteral("--build"), QStringLiteral("0.0.0"),
                                                  QStringLiteral("--page"), QStringLiteral("http://127.0.0.1:9/")});
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), orvane::web::musiclink::ExitOtherBuild);
    EXPECT_TRUE(program.readAllStandardError().contains("0.0.0"));
}

// Starting the music program takes a while: the main window is shown and painted first.
TEST_F(MusicProgramTest, StartsAtStartUpWhenTheSettingSaysSoAfterTheMainWindowIsShown) {
    f.setSetting(QStringLiteral("Config"), u("启动"), QStringLiteral("0"));
    int opened = 0;
    bool mainWindowShownFirst = false;
    f.state().sections = {std::make_shared<MusicSection>([&](MainWindow& host) {
        ++opened;
        mainWindowShownFirst = host.isVisible();
        MusicSection::openMusicProgram(host);
    })};
    ASSERT_NE(load(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !logLines().isEmpty(); }, 20000));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(mainWindowShownFirst);
    EXPECT_TRUE(music().running());
}

}  // namespace
