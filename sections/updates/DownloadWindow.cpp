/*
 * Runs the skinned download window for three presets: the updater, the help program, and the main
 * program with its modules as one release. The constructor builds every widget, then routes the
 * progress, finished and failed signals to the same handlers, from the plain downloader or from a
 * ReleaseDownload for a whole release. The start button fills the shared request and starts two
 * timers: the 50 ms tick turns received bytes into thousandths, and the 1 s tick writes the labels
 * and, once done and installed, the final size and time. Widgets are looked up by object name, so
 * the names given in buildUnits must match every unit<T>() call.
 */
#include "updates/DownloadWindow.h"

#include "paths/Paths.h"
#include "signing/ReleaseSignature.h"
#include "ui/GraphicButton.h"
#include "updates/DownloadTexts.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <chrono>

// Q_INIT_RESOURCE cannot be used inside a namespace, so it is wrapped in this global function,
// which the constructor calls before the first picture is loaded.
static void registerDownloadPictures() { Q_INIT_RESOURCE(download); }

namespace orvane::download {

namespace {

// Put in front of every preset's own notice by instance(), and shown again whenever a new download
// starts.
const QString FirstNotice =
    QStringLiteral("    根据服务器及网络的繁忙状况，这需要十几秒到几分钟不等的时间，请耐心等候...\r\n");
const QString DoneText = QStringLiteral("下载完成");
const QColor TextColor(0x2e, 0x3a, 0x46);
const QColor AlarmColor(0xb0, 0x22, 0x22);

// The bool arguments come in the order closeEnds, versioned, wholeRelease, and only updater()
// passes the last one as true.
DownloadWindowParameters instance(const char* title, int titleWidth, const char* file, const char* notice,
                                  const char* finish, DownloadWindowParameters::Finish action, bool closeEnds,
                                  bool versioned, bool wholeRelease = false) {
    DownloadWindowParameters p;
    p.title = QString::fromUtf8(title);
    p.titleWidth = titleWidth;
    p.fileName = QString::fromUtf8(file);
    p.notice = FirstNotice + QString::fromUtf8(notice);
    p.finishCaption = QString::fromUtf8(finish);
    p.finish = action;
    p.closeEndsProgram = closeEnds;
    p.refusesOlderVersions = versioned;
    p.wholeRelease = wholeRelease;
    return p;
}

// The busy strip: the strip picture with a light band running across it, 31 steps of 100 ms.
class ActivityStrip : public ui::PictureBox {
public:
    // The frame counter cycles 0 to 30, one step per 100 ms, so the light band crosses the strip
    // once every 3.1 seconds.
    explicit ActivityStrip(QWidget* parent) : ui::PictureBox(parent) {
        frames_.setInterval(100);
        QObject::connect(&frames_, &QTimer::timeout, this, [this] {
            frame_ = (frame_ + 1) % 31;
            update();
        });
    }

protected:
    // The timer runs only while the strip is shown, so the hidden busy strip schedules no
    // repaints.
    void showEvent(QShowEvent*) override { frames_.start(); }
    void hideEvent(QHideEvent*) override { frames_.stop(); }
    void paintEvent(QPaintEvent* event) override {
        ui::PictureBox::paintEvent(event);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double band = width() / 5.0;
        // Frame 0 puts the band just off the left edge and frame 30 puts it just off the right;
        // for width 387 the band is 77.4 wide, and frame 15 gives left = -77.4 + 464.4 * 15 / 30 =
        // 154.8.
        const double left = -band + (width() + band) * frame_ / 30.0;
        QLinearGradient light(left, 0, left + band, 0);
        light.setColorAt(0, QColor(255, 255, 255, 0));
        light.setColorAt(0.5, QColor(255, 255, 255, 150));
        light.setColorAt(1, QColor(255, 255, 255, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(light);
        // Inset by one pixel with 6-pixel corners, drawn over the picture the base class painted.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }

private:
    QTimer frames_;
    int frame_ = 0;
};

}  // namespace

// Closes only the window at the end, and refuses a version older than the one installed.
DownloadWindowParameters DownloadWindowParameters::upgrade() {
    return instance("升级您的在线升级程序 1.03", 168, "Upgrade orv.exe",
                    "    如果您不小心中途关闭或退出，请您重新从软件信息->在线升级最新版本->点击在线升级。", "更新",
                    Finish::CloseWindow, false, true);
}

// No version floor, and the finish button then starts the help program.
DownloadWindowParameters DownloadWindowParameters::help() {
    return instance("在线更新您的帮助", 104, "help.exe",
                    "    如果您不小心中途关闭或退出，请您重新从软件信息->帮助最新版本->点击在线升级。", "查看帮助",
                    Finish::StartHelp, false, false);
}

// The only preset whose closing ends the whole program and whose download is the full release of
// program and modules.
DownloadWindowParameters DownloadWindowParameters::updater() {
    return instance("Orvane在线升级程序 1.03", 168, "Orvane.exe",
                    "    如果您不小心中途关闭或退出，请您打开Orvane文件夹，重新运行Upgrade orv.exe在线升级程序。",
                    "运行", Finish::StartMainProgram, true, true, true);
}

// buildUnits must run before DownloadWindowCreated, which finds the widgets by name, and
// registerDownloadPictures must run before the background picture is set.
DownloadWindow::DownloadWindow(DownloadWindowParameters parameters, DownloadEnvironment environment, QWidget* parent)
    : ui::SkinnedWindow(parent), parameters_(std::move(parameters)), environment_(std::move(environment)) {
    registerDownloadPictures();
    setObjectName(QStringLiteral("DownloadWindow"));
    setWindowTitle(QStringLiteral("Orvane在线升级"));
    setBackgroundPicture(QStringLiteral(":/pictures/download/downloadwindow.svg"), QSize(400, 318));
    setDragAnywhere(true);
    buildUnits();
    progressTimer_.setObjectName(QStringLiteral("时钟"));
    statusTimer_.setObjectName(QStringLiteral("时钟1"));
    connect(&progressTimer_, &QTimer::timeout, this, [this] { DownloadProgressTick(); });
    connect(&statusTimer_, &QTimer::timeout, this, [this] { DownloadStatusTick(); });
    if (parameters_.wholeRelease) {
        // ReleaseDownload keeps references to downloader_ and request_; since release_ is declared
        // after both, it is destroyed before them.
        release_ =
            std::make_unique<ReleaseDownload>(downloader_, request_, environment_.source, environment_.currentFolder);
        // For a whole release the window listens only to release_, which forwards the downloader's
        // signals itself, so the downloader is not connected here as well.
        connect(release_.get(), &ReleaseDownload::progress, this, &DownloadWindow::DownloadProgress);
        connect(release_.get(), &ReleaseDownload::finished, this, &DownloadWindow::DownloadFinished);
        connect(release_.get(), &ReleaseDownload::failed, this, &DownloadWindow::DownloadFailed);
    } else {
        net::Downloader* downloader = &downloader_;
        connect(downloader, &net::Downloader::progress, this, &DownloadWindow::DownloadProgress);
        connect(downloader, &net::Downloader::finished, this, &DownloadWindow::DownloadFinished);
        connect(downloader, &net::Downloader::failed, this, &DownloadWindow::DownloadFailed);
    }
    DownloadWindowCreated();
}

// A download never outlives the window that shows it: closing the window cancels it.
DownloadWindow::~DownloadWindow() { cancelDownload(); }

// The release cancels the downloader only while one of its files is running; the second call
// covers the single-file download.
void DownloadWindow::cancelDownload() {
    if (release_) release_->cancel();
    downloader_.cancel();
}

// Centres on the visible owner, or on the screen's free area, then keeps the window inside that
// area.
void DownloadWindow::placeOverOwner() {
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QPoint centre = owner && owner->isVisible() ? owner->frameGeometry().center() : area.center();
    QRect place(QPoint(), size());
    place.moveCenter(centre);
    // On a 1920-wide area a 400-wide window may start at 1520 at most, so a centre at 1900 (left
    // 1700) is pulled back to 1520; qMax pins a window wider than the area to the left edge.
    place.moveLeft(qBound(area.left(), place.left(), qMax(area.left(), area.right() - place.width() + 1)));
    place.moveTop(qBound(area.top(), place.top(), qMax(area.top(), area.bottom() - place.height() + 1)));
    move(place.topLeft());
}

// A steady clock, so a change of the wall clock during a download does not distort the total time.
qint64 DownloadWindow::nowTick() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The object names given here are the keys unit<T>() uses; renaming one makes its lookup return
// null.
void DownloadWindow::buildUnits() {
    QFont font = this->font();
    font.setPixelSize(12);
    setFont(font);

    auto* title = new ui::TransparentLabel(this);
    title->setObjectName(QStringLiteral("透明标签1"));
    title->setText(parameters_.title);
    title->setTextColor(Qt::white);
    QFont titleFont = font;
    titleFont.setPixelSize(13);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The title is never narrower than 200 pixels, whatever the preset asks.
    title->setGeometry(8, 4, qMax(parameters_.titleWidth, 200), 24);

    auto* minimise = new ui::GraphicButton(this);
    minimise->setObjectName(QStringLiteral("最小化按钮"));
    minimise->setPicture(QStringLiteral(":/pictures/minimize.svg"));
    minimise->setGeometry(352, 4, 19, 17);
    minimise->setToolTip(QStringLiteral("最小化"));
    connect(minimise, &QAbstractButton::clicked, this, [this] { DownloadMinimiseButtonClick(); });

    auto* close = new ui::GraphicButton(this);
    close->setObjectName(QStringLiteral("关闭按钮"));
    close->setPicture(QStringLiteral(":/pictures/close.svg"));
    close->setGeometry(371, 4, 19, 17);
    close->setToolTip(QStringLiteral("关闭"));
    connect(close, &QAbstractButton::clicked, this, [this] { DownloadCloseButtonClick(); });

    auto* notice = new ui::TransparentLabel(this);
    notice->setObjectName(QStringLiteral("透明标签2"));
    notice->setText(parameters_.notice);
    QFont noticeFont = font;
    noticeFont.setPixelSize(11);
    notice->setFont(noticeFont);
    notice->setGeometry(8, 40, 384, 68);

    // The busy and idle strips share one place; the handlers show one and hide the other.
    auto* busy = new ActivityStrip(this);
    busy->setObjectName(QStringLiteral("图片框1"));
    busy->setPicture(QStringLiteral(":/pictures/download/strip_busy.svg"));
    busy->setGeometry(6, 126, 387, 15);

    auto* idle = new ui::PictureBox(this);
    idle->setObjectName(QStringLiteral("图片框3"));
    idle->setPicture(QStringLiteral(":/pictures/download/strip_idle.svg"));
    idle->setGeometry(6, 126, 387, 15);

    struct LabelUnit {
        const char* name;
        QRect place;
        const char* text;
    };
    const LabelUnit labels[] = {
        {"标签进度", {24, 176, 160, 20}, "等待下载..."},
        {"标签大小", {200, 176, 184, 20}, "下载进度"},
        {"标签时间", {24, 200, 160, 20}, ""},
        {"标签速度", {200, 200, 184, 20}, ""},
    };
    for (const LabelUnit& l : labels) {
        auto* label = new QLabel(QString::fromUtf8(l.text), this);
        label->setObjectName(QString::fromUtf8(l.name));
        label->setGeometry(l.place);
        label->setStyleSheet(QStringLiteral("color: #2e3a46; background: transparent;"));
    }

    struct ButtonUnit {
        const char* name;
        QRect place;
        QString text;
        bool shown;
    };
    // The start and finish buttons are hidden at first; 删除按钮, captioned as the next step, and the
    // exit button are shown.
    const ButtonUnit buttons[] = {
        {"下载按钮", {0, 232, 90, 31}, QStringLiteral("下载"), false},
        {"更新中按钮", {96, 232, 90, 31}, QStringLiteral("确定"), false},
        {"删除按钮", {80, 256, 90, 31}, QStringLiteral("下一步 (&N)"), true},
        {"退出按钮", {224, 256, 90, 31}, QStringLiteral("退出"), true},
    };
    for (const ButtonUnit& b : buttons) {
        auto* button = new QPushButton(b.text, this);
        button->setObjectName(QString::fromUtf8(b.name));
        button->setGeometry(b.place);
        button->setVisible(b.shown);
    }
    // Connected after the loop, because the buttons are found by the names the loop gave them.
    connect(unit<QPushButton>("删除按钮"), &QPushButton::clicked, this, [this] { DownloadNextButtonClick(); });
    connect(unit<QPushButton>("下载按钮"), &QPushButton::clicked, this, [this] { DownloadStartButtonClick(); });
    connect(unit<QPushButton>("更新中按钮"), &QPushButton::clicked, this, [this] { DownloadFinishButtonClick(); });
    connect(unit<QPushButton>("退出按钮"), &QPushButton::clicked, this, [this] { DownloadExitButtonClick(); });
}

// The first state offers only the next step; the address and local file are worked out once here
// and reused by every start.
void DownloadWindow::DownloadWindowCreated() {
    applyShape();
    unit<QWidget>("图片框1")->hide();
    unit<QWidget>("图片框3")->show();
    unit<QWidget>("删除按钮")->show();
    unit<QWidget>("下载按钮")->hide();
    unit<QWidget>("更新中按钮")->hide();
    address_ = environment_.source.address(parameters_.fileName);
    localFile_ = paths::join(environment_.currentFolder, QStringLiteral("\\") + platformFileName(parameters_.fileName));
}

// The start button takes the place the next button leaves at 80, 256.
void DownloadWindow::DownloadNextButtonClick() {
    // The old program is not deleted here: it is replaced only once its successor has arrived
    // whole and signed, so a failed download leaves it usable.
    unit<QWidget>("删除按钮")->hide();
    QWidget* start = unit<QWidget>("下载按钮");
    start->move(80, 256);
    start->show();
    unit<QWidget>("更新中按钮")->hide();
}

// Resets what an earlier failed attempt left: the labels, the alarm colour of the notice and the
// done and installed flags.
void DownloadWindow::DownloadStartButtonClick() {
    unit<QWidget>("图片框1")->show();
    unit<QWidget>("图片框3")->hide();
    unit<QWidget>("删除按钮")->hide();
    unit<QWidget>("下载按钮")->hide();
    auto* finish = unit<QPushButton>("更新中按钮");
    finish->show();
    finish->setEnabled(false);
    finish->move(80, 256);
    // 关闭按钮 and 退出按钮 stay usable: either cancels the download and keeps the old program.
    unit<QLabel>("标签进度")->setText(QStringLiteral("等待下载..."));
    unit<QLabel>("标签时间")->clear();
    unit<QLabel>("标签速度")->clear();
    progress_ = 0;
    done_ = false;
    auto* notice = unit<ui::TransparentLabel>("透明标签2");
    notice->setText(parameters_.notice);
    notice->setTextColor(TextColor);
    installed_ = false;

    net::DownloadRequest& request = request_;
    request.address = address_;
    request.targetFile = localFile_;
    request.statement.address = environment_.source.address(parameters_.fileName + QStringLiteral(".sig"));
    request.statement.publicKey = environment_.source.publicKey;
    request.statement.signedName = parameters_.fileName;
    // An empty minimum, as for help, puts no version floor on the download.
    request.statement.minimumVersion = parameters_.refusesOlderVersions ? installedVersion() : QString();
    request.limits.maxBytes = net::MaxDownloadBytes;
    request.limits.idleTimeout = std::chrono::seconds(10);

    // Every download starts its own count.
    totalSize_ = 0;
    startTick_ = nowTick();
    // A release fills request_ itself for each file, so the address and target set above are
    // replaced there.
    if (release_)
        release_->start(request.statement.minimumVersion);
    else
        downloader_.start(request);

    unit<QWidget>("下载按钮")->setEnabled(false);
    unit<QLabel>("标签大小")->setText(QStringLiteral("正在连接下载服务器..."));
    statusTimer_.start(1000);
    progressTimer_.start(50);
}

// A total of zero or less leaves the last known total; the received count is read from the engine
// on each tick.
void DownloadWindow::DownloadProgress(qint64, qint64 total) {
    if (total > 0) totalSize_ = total;
}

// The busy strip goes at once, but the final labels wait for the status tick, which also needs
// done_.
void DownloadWindow::DownloadFinished() {
    installed_ = true;
    auto* finish = unit<QPushButton>("更新中按钮");
    finish->show();
    finish->move(80, 256);
    finish->setText(parameters_.finishCaption);
    unit<QWidget>("图片框1")->hide();
}

// For a release the message names the file being fetched when it failed.
void DownloadWindow::DownloadFailed(net::DownloadFailure failure, int httpStatus) {
    const QString file = release_ ? release_->concernedFile() : platformFileName(parameters_.fileName);
    showFailure(failureText(failure, httpStatus, file));
}

// Both timers stop first, so no later tick overwrites the failure texts.
void DownloadWindow::showFailure(const QString& text) {
    progressTimer_.stop();
    statusTimer_.stop();
    auto* notice = unit<ui::TransparentLabel>("透明标签2");
    notice->setText(text);
    notice->setTextColor(AlarmColor);
    unit<QLabel>("标签进度")->setText(QStringLiteral("下载失败"));
    done_ = false;
    unit<QLabel>("标签大小")->clear();
    unit<QLabel>("标签时间")->clear();
    unit<QLabel>("标签速度")->clear();
    unit<QWidget>("图片框1")->hide();
    unit<QWidget>("图片框3")->show();
    auto* finish = unit<QPushButton>("更新中按钮");
    // The updater's run button starts the program that stays in place.
    finish->setVisible(parameters_.finish == DownloadWindowParameters::Finish::StartMainProgram);
    finish->setEnabled(true);
    finish->setText(parameters_.finishCaption);
    unit<QWidget>("关闭按钮")->setEnabled(true);
    unit<QWidget>("退出按钮")->setEnabled(true);
}

// Integer thousandths, clamped to 0..1000: 1,536,000 of 3,145,728 bytes gives 488.
void DownloadWindow::DownloadProgressTick() {
    if (totalSize_ == 0) return;
    showProgress(static_cast<int>(qBound<qint64>(qint64(0), received() * 1000 / totalSize_, qint64(1000))));
}

// Above 990, so from 991, the download counts as complete and the labels switch to the done text;
// the status tick then waits for the install.
void DownloadWindow::showProgress(int permille) {
    progress_ = permille;
    if (progress_ <= 990) return;
    progress_ = 1000;
    done_ = true;
    unit<QLabel>("标签进度")->clear();
    unit<QLabel>("标签大小")->clear();
    unit<QLabel>("标签速度")->setText(DoneText);
}

// Also runs before any total arrives and while bytes come in, each case handled below.
void DownloadWindow::DownloadStatusTick() {
    if (done_) {
        // Done once the engine has put the verified file (or the whole release) in place and its
        // size is the total.
        if (!installed_ || (!release_ && QFileInfo(localFile_).size() != totalSize_)) return;
        unit<QLabel>("标签大小")->setText(finalSizeText(totalSize_));
        unit<QLabel>("标签时间")->setText(totalTimeText(nowTick() - startTick_));
        unit<QLabel>("标签进度")->setText(QStringLiteral("已完成：100%"));
        progressTimer_.stop();
        statusTimer_.stop();
        unit<QWidget>("更新中按钮")->setEnabled(true);
        unit<QWidget>("关闭按钮")->setEnabled(true);
        unit<QWidget>("图片框1")->hide();
        unit<QWidget>("图片框3")->show();
    } else if (totalSize_ == 0) {
        auto* finish = unit<QPushButton>("更新中按钮");
        finish->show();
        finish->move(80, 256);
        finish->setText(QStringLiteral("更新"));
        unit<QWidget>("下载按钮")->hide();
        unit<QWidget>("删除按钮")->hide();
    } else {
        unit<QLabel>("标签进度")->setText(progressText(progress_));
        unit<QLabel>("标签大小")->setText(sizeProgressText(received(), totalSize_));
        unit<QLabel>("标签速度")->setText(speedText(currentSpeed()));
        const QString left = remainingText(totalSize_, received(), transferRate());
        // An empty text keeps the last remaining-time text rather than blanking the label.
        if (!left.isEmpty()) unit<QLabel>("标签时间")->setText(left);
    }
}

// For help, Started and StartFailed both go on to close the window; any other outcome keeps it
// open with the refusal text and a disabled button.
void DownloadWindow::DownloadFinishButtonClick() {
    using Finish = DownloadWindowParameters::Finish;
    if (parameters_.finish == Finish::StartHelp) {
        const StartOutcome outcome = startVerifiedProgram(*environment_.shell, environment_.currentFolder,
                                                          QStringLiteral("help.exe"), environment_.source.publicKey);
        if (outcome != StartOutcome::Started && outcome != StartOutcome::StartFailed) {
            // The program changed since it was installed: it is not run.
            auto* notice = unit<ui::TransparentLabel>("透明标签2");
            notice->setText(startRefusalText(outcome, QStringLiteral("帮助程序"), QStringLiteral("帮助最新版本")));
            notice->setTextColor(AlarmColor);
            unit<QWidget>("更新中按钮")->setEnabled(false);
            return;
        }
    }
    closeOrEnd();
}

// The version used as the floor: the signed program in place if it is newer than this build,
// otherwise this build's version.
QString DownloadWindow::installedVersion() const {
    // The program beside us may be newer than this build (the updater installs the main program);
    // its own signed statement then says which version it is.
    signing::ReleaseStatement installed;
    const signing::Verdict verdict =
        signing::verifyInstalled(localFile_, parameters_.fileName, environment_.source.publicKey, &installed);
    if (verdict == signing::Verdict::Valid &&
        signing::compareVersions(installed.version, environment_.buildVersion) > 0)
        return installed.version;
    return environment_.buildVersion;
}

// Cancels first so nothing keeps downloading after the window goes. If the updater's program
// cannot be started, the window stays open this once.
void DownloadWindow::closeOrEnd() {
    cancelDownload();
    // startInstalledProgram returns true on any later press, so the second press ends the updater.
    if (parameters_.finish == DownloadWindowParameters::Finish::StartMainProgram && !startInstalledProgram()) return;
    // The program is ended only when the preset asks for it and an end function was given;
    // otherwise just the window closes.
    if (parameters_.closeEndsProgram && environment_.endProgram)
        environment_.endProgram();
    else
        close();
}

// Only one start is ever tried; startTried_ turns each later call into an immediate true.
bool DownloadWindow::startInstalledProgram() {
    if (startTried_) return true;
    startTried_ = true;
    const QString program = QStringLiteral("Orvane.exe");
    services::Shell& shell = *environment_.shell;
    // Once the new release is in place only its verified program runs; otherwise the one that was
    // there before runs again, so that the user is never left without the program.
    const StartOutcome outcome =
        installed_ ? startVerifiedProgram(shell, environment_.currentFolder, program, environment_.source.publicKey)
                   : download::startInstalledProgram(shell, environment_.currentFolder, program,
                                                     environment_.source.publicKey);
    if (outcome == StartOutcome::Started) return true;
    // Told once; the next press ends the updater.
    auto* notice = unit<ui::TransparentLabel>("透明标签2");
    notice->setText(startRefusalText(outcome, QStringLiteral("Orvane"), QString()));
    notice->setTextColor(AlarmColor);
    unit<QWidget>("更新中按钮")->setEnabled(false);
    return false;
}

// A release adds the bytes of its finished files to those of the file now running.
qint64 DownloadWindow::received() const { return release_ ? release_->bytesReceived() : downloader_.bytesReceived(); }

qint64 DownloadWindow::currentSpeed() const { return release_ ? release_->currentSpeed() : downloader_.currentSpeed(); }

qint64 DownloadWindow::transferRate() const { return release_ ? release_->transferRate() : downloader_.transferRate(); }

// Exit and close share one path, including the updater's attempt to start the main program.
void DownloadWindow::DownloadExitButtonClick() { closeOrEnd(); }

void DownloadWindow::DownloadCloseButtonClick() { closeOrEnd(); }

// Only minimises the window; the download and timers keep running.
void DownloadWindow::DownloadMinimiseButtonClick() { setWindowState(Qt::WindowMinimized); }

}  // namespace orvane::download
