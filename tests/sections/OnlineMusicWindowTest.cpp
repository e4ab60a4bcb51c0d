/*
 * Opens OnlineMusicWindow against a LoopbackHttpServer on this machine and checks the loading
 * cover, its status text, its timeouts, the collapse and expand buttons, the sponsor labels and
 * what closing releases. The fixture builds a MusicWindowHost whose openAddress records each
 * address instead of opening it. A route served as held accepts the request and answers nothing
 * until release, which keeps the page loading for as long as a test needs. Waits go through
 * QTest::qWaitFor with long limits because the web engine loads in other processes. Two helpers
 * read /proc to count the engine's page processes and this process's resident memory.
 */
#include "music/OnlineMusicWindow.h"
#include "music/Sponsors.h"
#include "support/LoopbackHttpServer.h"
#include "ui/GraphicButton.h"
#include "ui/SkinnedWindow.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <memory>

using orvane::testing::LoopbackHttpServer;
using orvane::web::OnlineMusicWindow;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// A page the web view shows; held, the server accepts its request and does not answer yet.
LoopbackHttpServer::Reply page(const QByteArray& body, bool held = false) {
    // Status 200 with the given body; silent makes the server accept the request and send no
    // reply.
    LoopbackHttpServer::Reply reply{200, body};
    reply.contentType = "text/html";
    reply.silent = held;
    return reply;
}

// The window as the music program shows it, with the player page of a server on this machine;
// the addresses it asks to open are recorded.
class OnlineMusicWindowTest : public ::testing::Test {
protected:
    // Every test can open /player, which answers at once with a small page.
    void SetUp() override { server.serve(u("/player"), page("<html><body><h1>music</h1></body></html>")); }
    // The default timeout is taken from a freshly built host, so only tests passing a value change
    // it.
    OnlineMusicWindow* open(const QUrl& playerPage, std::chrono::milliseconds pageLoadTimeout =
                                                        orvane::web::MusicWindowHost().pageLoadTimeout) {
        orvane::web::MusicWindowHost host;
        host.playerPage = playerPage;
        host.pageLoadTimeout = pageLoadTimeout;
        // Addresses are collected in opened rather than handed to anything outside the test.
        host.openAddress = [this](const QString& address) { opened << address; };
        // music is a QPointer, so it becomes null if the window deletes itself; deleting the null
        // pointer in TearDown then does nothing.
        music = new OnlineMusicWindow(host);
        music->show();
        return music;
    }
    OnlineMusicWindow* open(const QString& path = u("/player")) { return open(QUrl(server.base() + path)); }
    void TearDown() override { delete music.data(); }
    static QString status(OnlineMusicWindow* music) {
        return music->findChild<orvane::ui::TransparentLabel*>(u("透明标签2"))->text();
    }
    static QWidget* unit(OnlineMusicWindow* music, const char* name) { return music->findChild<QWidget*>(u(name)); }

    LoopbackHttpServer server;
    QPointer<OnlineMusicWindow> music;
    QStringList opened;
};

TEST_F(OnlineMusicWindowTest, TheCoverTellsTheLoadAndGoesAway) {
    server.serve(u("/held"), page({}, true));
    open(u("/held"));
    EXPECT_EQ(music->windowTitle(), u("在线音乐"));
    EXPECT_EQ(music->size(), QSize(627, 590));
    // The status is checked before the load timer has fired even once.
    EXPECT_EQ(status(music), u("载入完毕  欢迎使用在线听听！")) << "before the first tick";
    EXPECT_EQ(music->loadTimer().interval(), 200);

    // The 200 ms timer soon switches the status to the loading text while the held request waits.
    ASSERT_TRUE(QTest::qWaitFor([&] { return status(music) == u("正在载入中..."); }, 5000));
    EXPECT_TRUE(unit(music, "图片框2")->isVisible());
    server.release(u("/held"), page("<html><body>player</body></html>"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return status(music) == u("载入完毕  欢迎使用在线音乐！"); }, 20000));
    EXPECT_FALSE(unit(music, "图片框2")->isVisible());
    EXPECT_FALSE(music->loadTimer().isActive());
    EXPECT_TRUE(unit(music, "图片框启动")->isVisible()) << "the welcome stays a while";
    // The startup picture hides on its own some time after the welcome appears.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !unit(music, "图片框启动")->isVisible(); }, 10000));
}

TEST_F(OnlineMusicWindowTest, ASilentServerKeepsTheCover) {
    server.serve(u("/silent"), page({}, true));
    open(u("/silent"));
    // The browser's request has reached the server, and the window has looked at the load again
    // twice since.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests(u("/silent")) > 0; }, 20000));
    QSignalSpy ticks(&music->loadTimer(), &QTimer::timeout);
    // Stopping also when the timer stops turns a stopped timer into a failed check at once instead
    // of a long wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.count() >= 2 || !music->loadTimer().isActive(); }, 5000));
    EXPECT_EQ(status(music), u("正在载入中..."));
    EXPECT_TRUE(unit(music, "图片框启动")->isVisible());
    EXPECT_TRUE(music->loadTimer().isActive());
}

// A server that takes the connection and never answers does not keep the window loading for ever.
TEST_F(OnlineMusicWindowTest, APageNotLoadedInTimeIsSaidSo) {
    server.serve(u("/silent"), page({}, true));
    // A 2-second limit makes the message read "2 秒", the value passed here.
    open(QUrl(server.base() + u("/silent")), std::chrono::seconds(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests(u("/silent")) > 0; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !music->loadTimer().isActive(); }, 30000));
    EXPECT_EQ(status(music), u("在线音乐页面在 2 秒内没有载入，请检查网络后重新打开。"));
    EXPECT_TRUE(unit(music, "透明标签2")->isVisible());
    EXPECT_FALSE(unit(music, "图片框2")->isVisible());
    EXPECT_TRUE(unit(music, "图片框启动")->isVisible()) << "nothing to uncover";
}

// Offline, the cover does not say that the page is loading for ever.
TEST_F(OnlineMusicWindowTest, APageThatCannotBeLoadedIsSaidSo) {
    // Listening and then closing reserves a port number on which nothing listens, so the
    // connection is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QUrl refused(QStringLiteral("http://127.0.0.1:%1/player").arg(closed.serverPort()));
    closed.close();
    open(refused);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !music->loadTimer().isActive(); }, 30000));
    EXPECT_EQ(status(music), u("在线音乐页面无法载入，请检查网络后重新打开。"));
    EXPECT_TRUE(unit(music, "透明标签2")->isVisible());
    EXPECT_FALSE(unit(music, "图片框2")->isVisible());
    EXPECT_TRUE(unit(music, "图片框启动")->isVisible()) << "nothing to uncover";
}

TEST_F(OnlineMusicWindowTest, CollapseAndExpandKeepTheBrowserHeight) {
    open();
    QWidget* browser = unit(music, "搜狗_超级链接框");
    // The browser sits 9 pixels outside the window on the left and top.
    EXPECT_EQ(browser->geometry(), QRect(-9, -9, 652, 690));
    EXPECT_FALSE(unit(music, "展开按钮")->isVisible());
    EXPECT_EQ(unit(music, "隐藏按钮")->pos(), QPoint(585, 138));

    QTest::mouseClick(qobject_cast<QAbstractButton*>(unit(music, "隐藏按钮")), Qt::LeftButton);
    // Collapsing shrinks the window from 590 to 199 pixels while the browser keeps its 690-pixel
    // height.
    EXPECT_EQ(music->height(), 199);
    EXPECT_EQ(browser->height(), 690);
    EXPECT_TRUE(unit(music, "展开按钮")->isVisible());
    EXPECT_FALSE(unit(music, "隐藏按钮")->isVisible());
    // The expand button takes the hide button's place.
    EXPECT_EQ(unit(music, "展开按钮")->pos(), QPoint(585, 138));

    QTest::mouseClick(qobject_cast<QAbstractButton*>(unit(music, "展开按钮")), Qt::LeftButton);
    EXPECT_EQ(music->height(), 590);
    EXPECT_EQ(browser->height(), 690);
    EXPECT_FALSE(unit(music, "展开按钮")->isVisible());
    EXPECT_TRUE(unit(music, "隐藏按钮")->isVisible());
    EXPECT_EQ(unit(music, "隐藏按钮")->toolTip(), u("关闭歌曲列表示"));
    EXPECT_EQ(unit(music, "展开按钮")->toolTip(), u("打开歌曲列表示"));
}

TEST_F(OnlineMusicWindowTest, EachSponsorLabelAsksToOpenItsLinkWithItsTip) {
    open();
    EXPECT_EQ(music->geometry(), QRect(50, 50, 627, 590));
    const char* const labels[] = {"uusee网络电视透明标签", "皮皮播放器透明标签",      "易播影音盒透明标签",
                                  "风行Funshion透明标签1", "金山词霸透明标签",        "麦克疯透明标签",
                                  "skype透明标签",         "招商信诺人寿保险透明标签"};
    const char* const linkParts[] = {"/pop/down_new.php?u=",
                                     "/cpm/down1/index.html?operchap=210&subchap=",
                                     ":55/yb/",
                                     "/index.php?p=funshion&c=10586&sc=[subcode]",
                                     "/click__1__50002.5097__.html",
                                     "/index.php?p=mkf&c=10586",
                                     "/skype/union/?sp_id=",
                                     "/index.php?p=cignacmb&c=10586"};
    // Each click must add exactly one address, so the list size after label i is i + 1.
    for (int i = 0; i < 8; ++i) {
        QWidget* label = unit(music, labels[i]);
        ASSERT_NE(label, nullptr) << labels[i];
        EXPECT_FALSE(label->toolTip().isEmpty()) << labels[i];
        QTest::mouseClick(label, Qt::LeftButton);
        ASSERT_EQ(opened.size(), i + 1) << labels[i];
        EXPECT_TRUE(opened[i].contains(u(linkParts[i]))) << opened[i].toStdString();
        EXPECT_TRUE(orvane::web::isSponsorLink(opened[i])) << "the main program opens it";
    }
    // A right-button click must not open anything.
    QTest::mouseClick(unit(music, "uusee网络电视透明标签"), Qt::RightButton);
    QTest::mouseClick(unit(music, "风行Funshion透明标签"), Qt::LeftButton);
    EXPECT_EQ(opened.size(), 8) << "only the left button on a label with a routine opens a link";
}

namespace {

// The engine's page processes: forked by its zygote, a child of this process, they are this
// process's grandchildren.
int pageProcesses() {
    QHash<qint64, qint64> parents;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!isPid || !stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray fields = stat.readAll();
        // After the last ')' (a process name may hold one) and the space after it, the fields
        // start with the state and then the parent pid: "12 (sh) S 7 ..." gives "S 7 ...", and
        // value(1) is 7.
        parents.insert(pid, fields.mid(fields.lastIndexOf(')') + 2).split(' ').value(1).toLongLong());
    }
    int count = 0;
    for (auto it = parents.cbegin(); it != parents.cend(); ++it)
        if (parents.value(it.value()) == QCoreApplication::applicationPid()) ++count;
    return count;
}

qint64 residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

}  // namespace

// Closed, the window gives back its page and profile, and the engine's page process ends.
TEST_F(OnlineMusicWindowTest, ClosingReleasesThePageItsProfileAndThePageProcess) {
    // The resident size before opening is only recorded at the end, never asserted.
    const qint64 beforeKb = residentKb();
    open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return status(music) == u("载入完毕  欢迎使用在线音乐！"); }, 30000));
    // The wait needs at least one page process before the close can show them ending.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pageProcesses() > 0; }, 30000));
    const qint64 openKb = residentKb();
    auto* view = music->findChild<QWebEngineView*>(u("搜狗_超级链接框"));
    QPointer<QWebEnginePage> page = view->page();
    QPointer<QWebEngineProfile> profile = page->profile();
    // A profile that is not the default and is off the record belongs to this window alone, so it
    // can go with it.
    EXPECT_NE(profile.data(), QWebEngineProfile::defaultProfile());
    EXPECT_TRUE(profile->isOffTheRecord());

    music->close();
    // The window deletes itself on close, which nulls the QPointer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return music.isNull(); }, 5000));
    EXPECT_TRUE(page.isNull());
    EXPECT_TRUE(profile.isNull());
    // EXPECT rather than ASSERT, so the memory figures are still recorded if the processes linger.
    EXPECT_TRUE(QTest::qWaitFor([&] { return pageProcesses() == 0; }, 30000));
    ::testing::Test::RecordProperty("resident_kb_before", static_cast<int>(beforeKb));
    ::testing::Test::RecordProperty("resident_kb_open", static_cast<int>(openKb));
    ::testing::Test::RecordProperty("resident_kb_after_close", static_cast<int>(residentKb()));
}

}  // namespace
