/*
 * Tests the main window's software-information panel against a loopback HTTP server and fake
 * services. The fixture writes the server address and a freshly made public key into the program's
 * conf file, then loads a main window with the web sections and finds the panel by object name.
 * Each test clicks buttons by object name and waits for the panel's busy flag to drop. It then
 * checks label texts, the version ini, download windows, fake shell starts, message boxes and
 * program-end counts. Signatures are made with the fixture's secret key, so each test can make the
 * program's check pass or fail.
 */
#include "WebSections.h"
#include "ini/IniFile.h"
#include "mainwindow/MainWindow.h"
#include "modules/ProgramModules.h"
#include "paths/Paths.h"
#include "signing/ReleaseSignature.h"
#include "support/FileWritesFail.h"
#include "support/LoopbackHttpServer.h"
#include "support/ProgramFixture.h"
#include "support/WindowUnits.h"
#include "text/Gbk.h"
#include "ui/GraphicButton.h"
#include "updates/DownloadWindow.h"
#include "updates/SoftwareInfoSection.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

using orvane::core::MainWindow;
using orvane::testing::LoopbackHttpServer;
using orvane::testing::ProgramFixture;
using orvane::tests::unitOf;
using namespace orvane;

namespace {

// Members are built in declaration order (server, keys, f) before the constructor body runs, so
// the body can already use server.base() and the public key.
class SoftwareInfoTest : public ::testing::Test {
protected:
    // Update settings, accounts and the current user are written before MainWindow::load, so the
    // window starts from a prepared program folder.
    SoftwareInfoTest() : keys(signing::makeKeyPair()) {
        setUpdate(server.base(), QString::fromLatin1(keys.publicKey.toBase64()));
        f.writeDefaultAccounts();
        f.setCurrentUser(QStringLiteral("管理员"));
        f.state().sections = web::webSections();
        window = MainWindow::load(f.state());
        panel = unitOf<web::SoftwareInfoPanel>(*window, QStringLiteral("软件信息图片框"));
    }
    // An empty key here is how the NoKey case clears the public key after the window is loaded.
    // That case still expects the missing-key message, so the key is read when the upgrade button
    // is pressed.
    void setUpdate(const QString& address, const QString& key) {
        const QString conf = paths::join(f.programFolder(), QStringLiteral("\\orvane.conf"));
        ini::writeValue(conf, QStringLiteral("Update"), QStringLiteral("ServerAddress"), address);
        ini::writeValue(conf, QStringLiteral("Update"), QStringLiteral("PublicKey"), key);
    }
    // Every version text the panel asks for lives under this path prefix. The body is sent as raw
    // bytes, so callers pass GBK, as the first test does with text::toGbk.
    void serveText(const char* file, const QByteArray& gbk) {
        server.serve(QStringLiteral("/Tollis/Update/orv/") + QString::fromUtf8(file), gbk);
    }
    QString text(const char* name) { return unitOf<ui::TransparentLabel>(*window, QString::fromUtf8(name))->text(); }
    void click(const char* name) { unitOf<QAbstractButton>(*window, QString::fromUtf8(name))->click(); }
    // Polls for up to 10 seconds and returns false on timeout. Callers ASSERT on it, so a stuck
    // request ends the test instead of letting it read half-filled labels.
    bool settle() {
        return QTest::qWaitFor([&] { return !panel->busy(); }, 10000);
    }
    // Reads the recorded versions from sbb.dll in the program folder, which the panel keeps as an
    // ini file with sections v1 and v2.
    QString versionIni(const char* section, const char* key) {
        return ini::readValue(paths::join(f.programFolder(), QStringLiteral("\\sbb.dll")), QString::fromUtf8(section),
                              QString::fromUtf8(key));
    }
    // Writes the updater and its .sig statement for "Upgrade orv.exe" 6.3.33. Passing
    // signedContent that differs from content gives a signature that does not match the file,
    // which is how the BadSignature case is built.
    void installUpdater(const QByteArray& content, const QByteArray& signedContent) {
        f.folder().write(QStringLiteral("Upgrade orv"), content);
        f.folder().write(QStringLiteral("Upgrade orv.sig"),
                         signing::signStatement(signing::describe(QStringLiteral("Upgrade orv.exe"),
                                                                  QStringLiteral("6.3.33"), signedContent),
                                                keys.secretKey));
    }

    // Serves the replies set with serve() and counts the requests made for each path.
    LoopbackHttpServer server;
    signing::KeyPair keys;
    ProgramFixture f;
    MainWindow* window = nullptr;
    web::SoftwareInfoPanel* panel = nullptr;
};

}  // namespace

TEST_F(SoftwareInfoTest, OpeningShowsTheServerTextsBesideTheRecordedOnes) {
    serveText("orv.txt", text::toGbk(QStringLiteral(" 6.04.01\r\n（测试版）")));
    serveText("bbs.txt", "1.05");
    serveText("help.txt", "2.10");
    const QString ini = paths::join(f.programFolder(), QStringLiteral("\\sbb.dll"));
    ini::writeValue(ini, QStringLiteral("v1"), QStringLiteral("bbsbd"), QStringLiteral("1.03"));
    ini::writeValue(ini, QStringLiteral("v2"), QStringLiteral("help"), QStringLiteral("2.01"));

    click("软件信息按钮");
    EXPECT_TRUE(panel->isVisible());
    // Opening places the panel at (16, 36); closing it later also moves it to x 400 besides hiding
    // it.
    EXPECT_EQ(panel->pos(), QPoint(16, 36));
    EXPECT_EQ(unitOf<QTabWidget>(*window, QStringLiteral("软件信息高级选择夹"))->currentIndex(), 2);
    EXPECT_EQ(unitOf<QTabWidget>(*window, QStringLiteral("软件信息高级选择夹1"))->currentIndex(), 0);
    EXPECT_FALSE(unitOf(*window, QStringLiteral("主菜单按钮"))->isEnabled());
    EXPECT_TRUE(unitOf(*window, QStringLiteral("版本信息按钮"))->isEnabled());
    // The requests run while the window keeps working.
    EXPECT_TRUE(panel->busy());
    // Settling waits for every request to finish, so the labels below hold their final texts.
    ASSERT_TRUE(settle());

    // The served text is decoded from GBK and shown as is, keeping the leading space and the CRLF.
    EXPECT_EQ(text("官方最新版本透明标签"), QStringLiteral(" 6.04.01\r\n（测试版）"));
    EXPECT_EQ(text("bbswl透明标签"), QStringLiteral("1.05"));
    EXPECT_EQ(text("helpwl透明标签"), QStringLiteral("2.10"));
    EXPECT_EQ(text("bbsbd透明标签"), QStringLiteral("1.03"));
    EXPECT_EQ(text("help透明标签"), QStringLiteral("2.01"));
    EXPECT_EQ(text("您使用的版本透明标签"), modules::buildVersion());
    // Opening the panel requests each text exactly once.
    EXPECT_EQ(server.requests(QStringLiteral("/Tollis/Update/orv/orv.txt")), 1);

    click("关闭软件信息图片框按钮");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->x(), 400);
    EXPECT_TRUE(unitOf(*window, QStringLiteral("主菜单按钮"))->isEnabled());
}

TEST_F(SoftwareInfoTest, AFailingServerShowsNoTextAndAnUnreachableOneIsNamed) {
    serveText("orv.txt", "6.04.01");
    server.serve(QStringLiteral("/Tollis/Update/orv/bbs.txt"), LoopbackHttpServer::Reply{404, "Not Found page"});
    click("软件信息按钮");
    ASSERT_TRUE(settle());
    EXPECT_EQ(text("官方最新版本透明标签"), QStringLiteral("6.04.01"));
    EXPECT_EQ(text("bbswl透明标签"), QString());  // a 404 page is not a version text
    EXPECT_EQ(text("helpwl透明标签"), QString());

    // After close() the port refuses connections, which the panel reports differently from a 404
    // reply.
    server.close();
    const QString ini = paths::join(f.programFolder(), QStringLiteral("\\sbb.dll"));
    ini::writeValue(ini, QStringLiteral("v1"), QStringLiteral("bbsbd"), QStringLiteral("1.03"));
    click("软件信息按钮");
    ASSERT_TRUE(settle());
    // The port refuses the connection: each server value says so, the recorded ones stay.
    for (const char* label : {"官方最新版本透明标签", "bbswl透明标签", "helpwl透明标签"})
        EXPECT_EQ(text(label), QStringLiteral("无法连接更新服务器")) << label;
    EXPECT_EQ(text("bbsbd透明标签"), QStringLiteral("1.03"));
    EXPECT_EQ(text("您使用的版本透明标签"), modules::buildVersion());
}

TEST_F(SoftwareInfoTest, VersionButtonDisablesItselfUntilThePanelCloses) {
    click("版本信息按钮");
    EXPECT_FALSE(unitOf(*window, QStringLiteral("版本信息按钮"))->isEnabled());
    EXPECT_TRUE(panel->isVisible());
    // The version button's tooltip is checked while the panel is open.
    EXPECT_EQ(unitOf(*window, QStringLiteral("版本信息按钮"))->toolTip(), QStringLiteral("快速升级"));
    ASSERT_TRUE(settle());
    click("关闭软件信息图片框按钮");
    EXPECT_TRUE(unitOf(*window, QStringLiteral("版本信息按钮"))->isEnabled());
    EXPECT_TRUE(unitOf(*window, QStringLiteral("主菜单按钮"))->isEnabled());
}

TEST_F(SoftwareInfoTest, RecordingButtonStoresTheFirstLineAndOpensOneDownloadWindow) {
    // The second and third lines look like ini content. Only the first line, 1.06, is recorded, so
    // v2/help stays empty.
    serveText("bbs.txt", "1.06\r\n[v2]\r\nhelp=forged");
    window->move(100, 40);  // wholly on the screen, so the window can stand centred over it
    click("软件信息按钮");
    ASSERT_TRUE(settle());
    click("更新在线升级版本按钮");
    ASSERT_TRUE(settle());
    EXPECT_EQ(versionIni("v1", "bbsbd"), QStringLiteral("1.06"));
    EXPECT_EQ(versionIni("v2", "help"), QString());
    EXPECT_EQ(text("bbsbd透明标签"), QStringLiteral("1.06"));
    download::DownloadWindow* first = panel->upgradeDownloadWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    // Over the main window, as its own secondary window, not in a corner of the screen.
    EXPECT_EQ(first->parentWidget(), window);
    // The download window's centre must lie within 2 pixels of the main window's centre.
    EXPECT_LE((first->frameGeometry().center() - window->frameGeometry().center()).manhattanLength(), 2);
    EXPECT_EQ(first->localFile(), paths::join(f.currentFolder(), QStringLiteral("\\Upgrade orv")));

    // A second press records the newer text and brings up the same window.
    serveText("bbs.txt", "1.07");
    click("更新在线升级版本按钮");
    ASSERT_TRUE(settle());
    EXPECT_EQ(versionIni("v1", "bbsbd"), QStringLiteral("1.07"));
    // The same pointer comes back, so a second press reuses the open download window instead of
    // making another.
    EXPECT_EQ(panel->upgradeDownloadWindow(), first);

    // Without an answer the recorded text becomes empty; the help window opens all the same.
    serveText("help.txt", "2.2");
    click("帮助版本按钮");
    ASSERT_TRUE(settle());
    EXPECT_EQ(versionIni("v2", "help"), QStringLiteral("2.2"));
    server.close();
    click("帮助版本按钮");
    ASSERT_TRUE(settle());
    // With the server closed, the recorded help version is overwritten with an empty text, not
    // left at 2.2.
    EXPECT_EQ(versionIni("v2", "help"), QString());
    ASSERT_NE(panel->helpDownloadWindow(), nullptr);
    EXPECT_EQ(panel->helpDownloadWindow()->objectName(), QStringLiteral("HelpDownloadWindow"));
}

TEST_F(SoftwareInfoTest, AVersionTextThatCannotBeRecordedIsToldAndTheDownloadWindowOpensAllTheSame) {
    serveText("help.txt", "2.3");
    click("软件信息按钮");
    ASSERT_TRUE(settle());
    {
        // File writes fail only while this object lives, so the ini write fails inside the block
        // and later writes work again.
        orvane::testing::FileWritesFail failing;
        click("帮助版本按钮");
        ASSERT_TRUE(settle());
    }
    EXPECT_EQ(versionIni("v2", "help"), QString());
    const auto& shown = f.fakes().messageBoxes->shown;
    // The failed write gives exactly one message, with the save-failed text, and the download
    // window is still shown.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, web::VersionTextSaveFailedText);
    ASSERT_NE(panel->helpDownloadWindow(), nullptr);
    EXPECT_TRUE(panel->helpDownloadWindow()->isVisible());
}

// The program's end does not wait for a download window to close: the download stops and the
// installed program stays as it was.
TEST_F(SoftwareInfoTest, EndingCancelsRunningDownloads) {
    // The installed updater's content is the one the test later expects to find unchanged.
    installUpdater("updater", "updater");
    const QByteArray newer(400000, 'n');
    server.serve(
        QStringLiteral("/Tollis/Update/orv/Upgrade orv.exe.sig"),
        signing::signStatement(signing::describe(QStringLiteral("Upgrade orv.exe"), QStringLiteral("6.3.34"), newer),
                               keys.secretKey));
    // A 400000-byte body for the new updater, with further Reply options; the test below only
    // needs some bytes to arrive before the end.
    server.serve(QStringLiteral("/Tollis/Update/orv/Upgrade orv.exe"),
                 LoopbackHttpServer::Reply{200, newer, -1, false, 1000, 100});
    serveText("bbs.txt", "1.06");
    click("软件信息按钮");
    ASSERT_TRUE(settle());
    click("更新在线升级版本按钮");
    ASSERT_TRUE(settle());
    download::DownloadWindow* upgrade = panel->upgradeDownloadWindow();
    ASSERT_NE(upgrade, nullptr);
    // The window's delete button is pressed before its download button, and the wait below makes
    // sure the transfer is underway before the program ends.
    upgrade->findChild<QAbstractButton*>(QStringLiteral("删除按钮"))->click();
    upgrade->findChild<QAbstractButton*>(QStringLiteral("下载按钮"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return upgrade->downloader().bytesReceived() > 0; }, 10000));

    // Ending is called while the download runs. The downloader must be stopped, and the installed
    // updater must still hold "updater", not a partial new file.
    f.state().endProgram();
    EXPECT_FALSE(upgrade->downloader().running());
    EXPECT_EQ(f.folder().read(QStringLiteral("Upgrade orv")), QByteArray("updater"));
}

// One row per upgrade run. install writes the updater, validSignature picks matching or different
// signed content, withKey false clears the public key, and shellStarts is the fake shell's answer.
struct UpgradeCase {
    const char* name;
    bool install;
    bool validSignature;
    bool withKey;
    bool shellStarts;
    bool started;         // the shell was asked
    const char* message;  // empty: no message
};

class OnlineUpgradeTest : public SoftwareInfoTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(OnlineUpgradeTest, EndsTheProgramOnlyWhenTheVerifiedUpdaterStarted) {
    const UpgradeCase& c = GetParam();
    // Clearing the key after the window is loaded still takes effect, because the key is read at
    // the button press.
    if (!c.withKey) setUpdate(server.base(), QString());
    if (c.install) installUpdater("updater", c.validSignature ? QByteArray("updater") : QByteArray("other"));
    f.fakes().shell->answer = c.shellStarts;
    click("软件信息按钮");
    click("在线升级按钮");

    // The program ends only when the shell was asked and reported success. In StartFails the shell
    // is asked but answers false, so a warning shows and nothing ends.
    const bool ended = c.started && c.shellStarts;
    EXPECT_EQ(f.fakes().programEnd->ends, ended ? 1 : 0);
    EXPECT_EQ(f.state().ending(), ended);
    // Only Signed and StartFails reach the shell; every other case is stopped by a check before
    // any start.
    ASSERT_EQ(f.fakes().shell->startedPrograms.size(), c.started ? 1 : 0);
    if (c.started) {
        EXPECT_EQ(f.fakes().shell->startedPrograms[0].program,
                  paths::join(f.currentFolder(), QStringLiteral("\\Upgrade orv")));
        EXPECT_TRUE(f.fakes().shell->startedPrograms[0].arguments.isEmpty());
    }
    // An empty message in the row means no message box at all; otherwise exactly one warning box
    // whose text contains the row's text.
    if (QString::fromUtf8(c.message).isEmpty()) {
        EXPECT_TRUE(f.fakes().messageBoxes->shown.isEmpty());
    } else {
        ASSERT_EQ(f.fakes().messageBoxes->shown.size(), 1);
        EXPECT_TRUE(f.fakes().messageBoxes->shown[0].text.contains(QString::fromUtf8(c.message)))
            << f.fakes().messageBoxes->shown[0].text.toStdString();
        EXPECT_EQ(f.fakes().messageBoxes->shown[0].style, orvane::services::MessageIcon::Warning);
    }
}

// The name lambda turns each row's name into the test's suffix, such as
// Cases/OnlineUpgradeTest.EndsTheProgramOnlyWhenTheVerifiedUpdaterStarted/Signed.
INSTANTIATE_TEST_SUITE_P(Cases, OnlineUpgradeTest,
                         ::testing::Values(UpgradeCase{"Signed", true, true, true, true, true, ""},
                                           UpgradeCase{"Missing", false, true, true, true, false, "找不到在线升级程序"},
                                           UpgradeCase{"BadSignature", true, false, true, true, false, "签名无效"},
                                           UpgradeCase{"NoKey", true, true, false, true, false, "没有配置更新公钥"},
                                           UpgradeCase{"StartFails", true, true, true, false, true, "无法启动"}),
                         [](const ::testing::TestParamInfo<UpgradeCase>& info) {
                             return std::string(info.param.name);
                         });

// An updater laid out without its statement (as the run command does) is not signed, which is not
// the same as a signature that does not match.
TEST_F(SoftwareInfoTest, AnUnsignedUpdaterIsReportedAsNotSigned) {
    // Only the file is written, with no .sig beside it, so the not-signed message is expected
    // rather than the bad-signature one.
    f.folder().write(QStringLiteral("Upgrade orv"), "updater");
    click("软件信息按钮");
    click("在线升级按钮");
    EXPECT_TRUE(f.fakes().shell->startedPrograms.isEmpty());
    EXPECT_EQ(f.fakes().programEnd->ends, 0);
    ASSERT_EQ(f.fakes().messageBoxes->shown.size(), 1);
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].text,
              QStringLiteral("在线升级程序没有签名，无法验证，没有启动。请先在软件信息->在线升级最新版本中重新下载。"));
}

TEST_F(SoftwareInfoTest, HelpButtonStartsOnlyASignedHelpProgram) {
    // With no help program in the folder, pressing the button shows a message and starts nothing.
    click("帮助按钮");
    EXPECT_TRUE(f.fakes().shell->startedPrograms.isEmpty());
    ASSERT_EQ(f.fakes().messageBoxes->shown.size(), 1);
    EXPECT_TRUE(f.fakes().messageBoxes->shown[0].text.contains(QStringLiteral("找不到帮助程序")));

    // The statement describes "help.exe" 1.0 over the same bytes as the file, so it matches and
    // the help program is started.
    f.folder().write(QStringLiteral("help"), "help program");
    f.folder().write(
        QStringLiteral("help.sig"),
        signing::signStatement(signing::describe(QStringLiteral("help.exe"), QStringLiteral("1.0"), "help program"),
                               keys.secretKey));
    click("帮助按钮");
    ASSERT_EQ(f.fakes().shell->startedPrograms.size(), 1);
    EXPECT_EQ(f.fakes().shell->startedPrograms[0].program, paths::join(f.currentFolder(), QStringLiteral("\\help")));
    // Starting the help program does not end the program, unlike a started updater.
    EXPECT_EQ(f.fakes().programEnd->ends, 0);
}

// No button is clicked: loading the main window in the fixture is enough to request tj.asp once.
TEST_F(SoftwareInfoTest, StartPageIsLoadedWithTheMainWindow) {
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return server.requests(QStringLiteral("/Tollis/Update/orv/tj.asp")) == 1; }, 5000));
}

TEST_F(SoftwareInfoTest, WebsiteLineRequestsTheHomePageOnALeftPress) {
    QSignalSpy requests(window, &MainWindow::makerHomePageRequested);
    QWidget* line = unitOf(*window, QStringLiteral("透明标签54"));
    // A right press must not emit the signal; only the left press does, once.
    QTest::mouseClick(line, Qt::RightButton);
    EXPECT_EQ(requests.count(), 0);
    QTest::mouseClick(line, Qt::LeftButton);
    EXPECT_EQ(requests.count(), 1);
    EXPECT_EQ(line->cursor().shape(), Qt::PointingHandCursor);
}
