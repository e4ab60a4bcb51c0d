/*
 * Builds the online-music window: a web view with a profile of its own, a cover with a load
 * message over it, a banner of sponsor labels, and buttons that fold and unfold the window. The
 * load's result is kept in pageLoad_, set by loadFinished or by the load deadline. The 200 ms load
 * timer reads that result and updates the cover, and after a good load the uncover timer hides the
 * cover two seconds later. A left press on a sponsor label reaches eventFilter, which finds the
 * label's row by its object name and passes that row's link to the host's openAddress. Later
 * methods find widgets by the object names set in the constructor.
 */
#include "music/OnlineMusicWindow.h"

#include "music/MusicProgramLink.h"
#include "music/Sponsors.h"
#include "ui/GraphicButton.h"
#include "ui/SkinnedWindow.h"

#include <QMouseEvent>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

// Kept outside the namespace, as Q_INIT_RESOURCE requires; each constructor calls it before any
// picture is set.
static void registerMusicResources() { Q_INIT_RESOURCE(music); }

namespace orvane::web {

namespace {

// The object names and captions are UTF-8 byte strings.
QString u(const char* text) { return QString::fromUtf8(text); }

template <typename T>
T* named(T* widget, const char* name) {
    widget->setObjectName(u(name));
    return widget;
}

}  // namespace

OnlineMusicWindow::OnlineMusicWindow(const MusicWindowHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window), openAddress_(host.openAddress) {
    registerMusicResources();
    setObjectName(QStringLiteral("OnlineMusicWindow"));
    // Closing the window deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    setGeometry(musiclink::DesignPlace);

    // A profile of the window's own, kept in memory only: the engine's shared default profile
    // would hold its caches and page process for as long as the program runs.
    profile_ = new QWebEngineProfile(this);
    page_ = new QWebEnginePage(profile_, this);
    browser_ = named(new QWebEngineView(this), "搜狗_超级链接框");
    browser_->setPage(page_);
    // Placed 9 pixels beyond the window's top-left corner and larger than the window, so the
    // page's edges lie outside it.
    browser_->setGeometry(-9, -9, 652, 690);
    connect(browser_, &QWebEngineView::loadFinished, this, [this](bool ok) {
        // Only the first result counts: a later loadFinished, such as one caused by the deadline's
        // stop, does not change a state already decided.
        if (pageLoad_ == PageLoad::Loading) pageLoad_ = ok ? PageLoad::Loaded : PageLoad::Failed;
    });
    // A server that takes the connection and never answers would keep the page loading for ever.
    loadDeadline_.setSingleShot(true);
    loadDeadline_.setInterval(host.pageLoadTimeout);
    connect(&loadDeadline_, &QTimer::timeout, this, [this] {
        // A page that finished loading first keeps its result.
        if (pageLoad_ != PageLoad::Loading) return;
        pageLoad_ = PageLoad::TimedOut;
        browser_->stop();
    });

    // Made before the banner, so the banner, a later sibling, is drawn above the cover's top.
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
    // A label with no text.
    named(new ui::TransparentLabel(cover), "透明标签1")->setGeometry(4, 492, 600, 20);

    auto* banner = named(new ui::PictureBox(this), "图片框1");
    banner->setPicture(QStringLiteral(":/pictures/music/banner.svg"));
    banner->setGeometry(0, 0, 629, 80);
    auto* sponsorBox = named(new QWidget(banner), "图片框3");
    sponsorBox->setGeometry(0, 0, 619, 80);
    QFont font = sponsorBox->font();
    font.setPixelSize(12);
    // Each sponsor gets a picture and a label on the same 110×30 place; only the label takes
    // clicks, through this window's event filter.
    for (const Sponsor& s : sponsors()) {
        auto* picture = named(new ui::PictureBox(sponsorBox), s.picture);
        picture->setPicture(QStringLiteral(":/pictures/music/sponsor.svg"));
        picture->setGeometry(QRect(s.place, QSize(110, 30)));
        auto* label = named(new ui::TransparentLabel(sponsorBox), s.label);
        label->setText(u(s.caption));
        label->setFont(font);
        label->setTextColor(QColor(0x1e, 0x4f, 0x73));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        label->setGeometry(QRect(s.place, QSize(110, 30)));
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
    }
    // A second label over the Funshion picture, without a routine of its own.
    auto* second = named(new ui::TransparentLabel(sponsorBox), "风行Funshion透明标签");
    second->setGeometry(136, 44, 110, 30);
    // Clicks pass through it, and its name differs from the Funshion entry's label name, so
    // eventFilter never matches it.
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
    // The cover is hidden by name once the welcome text has stayed two seconds.
    connect(&uncoverTimer_, &QTimer::timeout, this, [this] { unit("图片框启动")->hide(); });

    OnlineMusicWindowCreated();
    // The cover and timers exist before the load starts, so the first tick finds the load still
    // running.
    browser_->load(host.playerPage);
    loadDeadline_.start();
}

OnlineMusicWindow::~OnlineMusicWindow() {
    // The page before its profile, as the engine requires.
    delete browser_;
    // The view is deleted first, then the page, then the profile.
    delete page_;
    delete profile_;
}

// Null when no child has the name.
QWidget* OnlineMusicWindow::unit(const char* name) const { return findChild<QWidget*>(u(name)); }

void OnlineMusicWindow::OnlineMusicWindowCreated() {
    loadTimer_.start(200);
    setWindowTitle(QStringLiteral("在线音乐"));
    // Both buttons share the spot (585, 138); at first only the collapse button shows, since the
    // window opens unfolded.
    unit("展开按钮")->hide();
    unit("展开按钮")->move(585, 138);
    unit("隐藏按钮")->move(585, 138);
    unit("隐藏按钮")->show();
    unit("展开按钮")->setToolTip(QStringLiteral("打开歌曲列表示"));
    unit("隐藏按钮")->setToolTip(QStringLiteral("关闭歌曲列表示"));
    // The tooltips go on the sponsor labels, found by their names.
    for (const Sponsor& s : sponsors()) unit(s.label)->setToolTip(u(s.tip));
}

void OnlineMusicWindow::OnlineMusicLoadTimerTick() {
    auto* status = findChild<ui::TransparentLabel*>(QStringLiteral("透明标签2"));
    if (pageLoad_ == PageLoad::Failed || pageLoad_ == PageLoad::TimedOut) {
        // Without the page there is nothing to uncover: the cover says so instead of loading for ever.
        loadTimer_.stop();
        unit("图片框2")->hide();
        status->show();
        status->setText(pageLoad_ == PageLoad::Failed
                            ? QStringLiteral("在线音乐页面无法载入，请检查网络后重新打开。")
                            : QStringLiteral("在线音乐页面在 %1 秒内没有载入，请检查网络后重新打开。")
                                  .arg(qMax<qint64>(1, loadDeadline_.intervalAsDuration().count() / 1000)));
        return;
    }
    // After a good load the ticks stop and the cover goes once the uncover timer's two seconds
    // have passed.
    if (pageLoad_ == PageLoad::Loaded) {
        loadTimer_.stop();
        unit("图片框2")->hide();
        status->setText(QStringLiteral("载入完毕  欢迎使用在线音乐！"));
        uncoverTimer_.start();
        return;
    }
    // While the page loads, each tick shows the loading text and the busy picture.
    status->show();
    status->setText(QStringLiteral("正在载入中..."));
    unit("图片框2")->show();
}

void OnlineMusicWindow::OnlineMusicHideButtonClick() {
    unit("展开按钮")->move(585, 138);
    unit("展开按钮")->show();
    unit("隐藏按钮")->move(585, 138);
    unit("隐藏按钮")->hide();
    // Folded, the window keeps its width and 199 pixels of height; the view keeps its 690 pixels
    // and is clipped by the window.
    resize(width(), 199);
    browser_->resize(browser_->width(), 690);
}

void OnlineMusicWindow::OnlineMusicExpandButtonClick() {
    unit("展开按钮")->move(585, 138);
    unit("展开按钮")->hide();
    unit("隐藏按钮")->move(585, 138);
    unit("隐藏按钮")->show();
    // Unfolded, the window is back to its design height of 590.
    resize(width(), 590);
    browser_->resize(browser_->width(), 690);
}

void OnlineMusicWindow::openSponsorLink(int row) {
    // row is an index into sponsors(), as eventFilter passes it.
    if (openAddress_) openAddress_(u(sponsors()[row].link));
}

bool OnlineMusicWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only a left press on a label named after a sponsor row is taken and consumed; any other
    // event goes on to QWidget.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int row = 0; row < static_cast<int>(sponsors().size()); ++row) {
            if (watched->objectName() == u(sponsors()[row].label)) {
                openSponsorLink(row);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace orvane::web
