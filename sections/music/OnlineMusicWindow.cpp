#include "music/OnlineMusicWindow.h"

#include "ui/GraphicButton.h"
#include "ui/SkinnedWindow.h"

#include <unistd.h>
#include <QMouseEvent>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

static void registerMusicResources() { Q_INIT_RESOURCE(music); }

namespace orvane::web {

namespace {

struct Sponsor {
    const char* label;
    const char* picture;
    const char* caption;
    QPoint place;
    const char* link;
    const char* tip;
};

// The partner number of the maker in these programmes is 10586.
const Sponsor Sponsors[] = {
    {"uusee网络电视透明标签",
     "uusee网络电视图片框",
     "UUSee网络电视",
     {8, 8},
     "http://union.uusee.com/pop/down_new.php?u=orvane&c=10586&d=0",
     "UUSee网络电视：基于P2P技术的网络电视播放软件，数百个电视频道与海量影视节目，画面清晰，播放流畅。"},
    {"皮皮播放器透明标签",
     "皮皮播放器图片框",
     "皮皮播放器",
     {8, 44},
     "http://www.pipi.cn/cpm/down1/index.html?operchap=210&subchap=10586",
     "皮皮高清影音：支持多种格式的高清视频播放器，边下边播，海量高清影片随点随看。"},
    {"易播影音盒透明标签",
     "易播影音盒图片框",
     "易播影音盒",
     {136, 8},
     "http://down.qvod.com:55/yb/QvodSetup_10586.exe",
     "快播（QvodPlayer）：点播与播放合一的视频播放器，支持边下载边观看，占用资源少。"},
    {"风行Funshion透明标签1",
     "风行Funshion图片框",
     "风行Funshion",
     {136, 44},
     "http://union.cpsredirect.cn/"
     "index.php?p=funshion&c=10586&sc=[subcode]&durl=http%3A%2F%2Fwww.funshion.com%2F&a=1&cc=1",
     "风行网络电影：P2P网络视频客户端，热门电影、电视剧随点随播，无需等待下载完毕。"},
    {"金山词霸透明标签",
     "金山词霸图片框",
     "金山词霸",
     {264, 8},
     "http://union.ad.iciba.com/click__1__50002.5097__.html",
     "金山词霸：权威的英汉词典与翻译服务，屏幕取词、真人发音，学习英语的好帮手。"},
    {"麦克疯透明标签",
     "麦克疯图片框",
     "麦克疯",
     {264, 48},
     "http://union.cpsredirect.cn/index.php?p=mkf&c=10586&sc=[subcode]&durl=http%3A%2F%2Fwww.mkfeng.com%2F&a=2&cc=1",
     "麦克疯：在线K歌软件，海量伴奏随时点唱，录下您的歌声与好友分享。"},
    {"skype透明标签",
     "skype图片框",
     "Skype",
     {392, 8},
     "http://skype.tom.com/skype/union/?sp_id=orvane",
     "Skype：免费的网络语音通话软件，与全球的Skype用户免费通话，也可拨打普通电话。"},
    {"招商信诺人寿保险透明标签",
     "招商信诺人寿保险图片框",
     "招商信诺人寿",
     {392, 48},
     "http://union.cpsredirect.cn/"
     "index.php?p=cignacmb&c=10586&sc=[subcode]&durl=http%3A%2F%2Fwww.cignacmb.com%2F&a=3&cc=1",
     "招商信诺人寿保险：中外合资的人寿保险公司，提供意外、健康与人寿等多种保险保障。"},
};

QString u(const char* text) { return QString::fromUtf8(text); }

template <typename T>
T* named(T* widget, const char* name) {
    widget->setObjectName(u(name));
    return widget;
}

}  // namespace

OnlineMusicWindow::OnlineMusicWindow(const MusicWindowHost& host)
    : QWidget(host.parent, Qt::Window), openAddress_(host.openAddress) {
    registerMusicResources();
    setObjectName(QStringLiteral("OnlineMusicWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setGeometry(50, 50, 627, 590);

    // The browser's helper processes cannot set up their sandbox as root.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // A profile of the window's own, kept in memory only: the engine's shared default profile
    // would hold its caches and page process for as long as the program runs.
    profile_ = new QWebEngineProfile(this);
    page_ = new QWebEnginePage(profile_, this);
    browser_ = named(new QWebEngineView(this), "搜狗_超级链接框");
    browser_->setPage(page_);
    browser_->setGeometry(-9, -9, 652, 690);
    connect(browser_, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (ok) pageLoaded_ = true;
    });

    auto* cover = named(new ui::PictureBox(this), "图片框启动");
    cover->setPicture(QStringLiteral(":/pictures/music/cover.svg"));
    cover->setGeometry(0, 34, 625, 527);
    auto* status = named(new ui::TransparentLabel(cover), "透明标签2");
    status->setText(QStringLiteral("载入完毕  欢迎使用在线听听！"));
    status->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    status->setTextColor(QColor(0x2b, 0x58, 0x70));
    status->setGeometry(118, 438, 366, 20);
    auto* busy = named(new ui::PictureBox(cover), "图片框2");
    busy->setPicture(QStringLiteral(":/pictures/music/busy.svg"));
    busy->setGeometry(288, 390, 24, 24);
    named(new ui::TransparentLabel(cover), "透明标签1")->setGeometry(4, 492, 600, 20);

    auto* banner = named(new ui::PictureBox(this), "图片框1");
    banner->setPicture(QStringLiteral(":/pictures/music/banner.svg"));
    banner->setGeometry(0, 0, 629, 80);
    auto* sponsors = named(new QWidget(banner), "图片框3");
    sponsors->setGeometry(0, 0, 619, 80);
    QFont font = sponsors->font();
    font.setPixelSize(12);
    for (const Sponsor& s : Sponsors) {
        auto* picture = named(new ui::PictureBox(sponsors), s.picture);
        picture->setPicture(QStringLiteral(":/pictures/music/sponsor.svg"));
        picture->setGeometry(QRect(s.place, QSize(110, 30)));
        auto* label = named(new ui::TransparentLabel(sponsors), s.label);
        label->setText(u(s.caption));
        label->setFont(font);
        label->setTextColor(QColor(0x1e, 0x4f, 0x73));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        label->setGeometry(QRect(s.place, QSize(110, 30)));
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
    }
    // A second label over the Funshion picture, without a routine of its own.
    auto* second = named(new ui::TransparentLabel(sponsors), "风行Funshion透明标签");
    second->setGeometry(136, 44, 110, 30);
    second->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* expand = named(new ui::GraphicButton(this), "展开按钮");
    expand->setPicture(QStringLiteral(":/pictures/music/expand.svg"));
    expand->setGeometry(553, 138, 25, 23);
    connect(expand, &QAbstractButton::clicked, this, [this] { OnlineMusicExpandButtonClick(); });
    auto* collapse = named(new ui::GraphicButton(this), "隐藏按钮");
    collapse->setPicture(QStringLiteral(":/pictures/music/collapse.svg"));
    collapse->setGeometry(585, 138, 25, 23);
    connect(collapse, &QAbstractButton::clicked, this, [this] { OnlineMusicHideButtonClick(); });

    loadTimer_.setObjectName(QStringLiteral("时钟1"));
    connect(&loadTimer_, &QTimer::timeout, this, [this] { OnlineMusicLoadTimerTick(); });
    // The welcome text stays two seconds before the cover goes; the window keeps working meanwhile.
    uncoverTimer_.setSingleShot(true);
    uncoverTimer_.setInterval(2000);
    connect(&uncoverTimer_, &QTimer::timeout, this, [this] { unit("图片框启动")->hide(); });

    OnlineMusicWindowCreated();
    browser_->load(host.playerPage);
}

OnlineMusicWindow::~OnlineMusicWindow() {
    // The page before its profile, as the engine requires.
    delete browser_;
    delete page_;
    delete profile_;
}

OnlineMusicWindow* OnlineMusicWindow::open(const MusicWindowHost& host) {
    auto* open =
        host.parent ? host.parent->findChild<OnlineMusicWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (open) {
        open->show();
        open->raise();
        open->activateWindow();
        return open;
    }
    auto* music = new OnlineMusicWindow(host);
    music->show();
    return music;
}

QWidget* OnlineMusicWindow::unit(const char* name) const { return findChild<QWidget*>(u(name)); }

void OnlineMusicWindow::OnlineMusicWindowCreated() {
    loadTimer_.start(200);
    setWindowTitle(QStringLiteral("在线音乐"));
    unit("展开按钮")->hide();
    unit("展开按钮")->move(585, 138);
    unit("隐藏按钮")->move(585, 138);
    unit("隐藏按钮")->show();
    unit("展开按钮")->setToolTip(QStringLiteral("打开歌曲列表示"));
    unit("隐藏按钮")->setToolTip(QStringLiteral("关闭歌曲列表示"));
    for (const Sponsor& s : Sponsors) unit(s.label)->setToolTip(u(s.tip));
}

void OnlineMusicWindow::OnlineMusicLoadTimerTick() {
    auto* status = findChild<ui::TransparentLabel*>(QStringLiteral("透明标签2"));
    if (pageLoaded_) {
        loadTimer_.stop();
        unit("图片框2")->hide();
        status->setText(QStringLiteral("载入完毕  欢迎使用在线音乐！"));
        uncoverTimer_.start();
        return;
    }
    status->show();
    status->setText(QStringLiteral("正在载入中..."));
    unit("图片框2")->show();
}

void OnlineMusicWindow::OnlineMusicHideButtonClick() {
    unit("展开按钮")->move(585, 138);
    unit("展开按钮")->show();
    unit("隐藏按钮")->move(585, 138);
    unit("隐藏按钮")->hide();
    resize(width(), 199);
    browser_->resize(browser_->width(), 690);
}

void OnlineMusicWindow::OnlineMusicExpandButtonClick() {
    unit("展开按钮")->move(585, 138);
    unit("展开按钮")->hide();
    unit("隐藏按钮")->move(585, 138);
    unit("隐藏按钮")->show();
    resize(width(), 590);
    browser_->resize(browser_->width(), 690);
}

void OnlineMusicWindow::openSponsorLink(int row) {
    if (openAddress_) openAddress_(u(Sponsors[row].link));
}

bool OnlineMusicWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int row = 0; row < static_cast<int>(std::size(Sponsors)); ++row) {
            if (watched->objectName() == u(Sponsors[row].label)) {
                openSponsorLink(row);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace orvane::web
