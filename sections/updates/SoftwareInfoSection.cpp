/*
 * Builds the main window's software-information panel: a tab widget of product texts, version
 * pages and update histories, assembled in build() from the tables below. Opening the panel
 * refreshes the version labels with three server texts fetched in sequence. The upgrader and help
 * buttons first record the server's version text in the settings, then open or raise one download
 * window per kind. The online-upgrade and help actions start the signed program from the current
 * folder. The section object wires the host's buttons to the panel and sends one background
 * request after the first paint.
 */
#include "updates/SoftwareInfoSection.h"

#include "mainwindow/MainWindow.h"
#include "modules/ProgramModules.h"
#include "net/HttpGet.h"
#include "panelparts/FormUnits.h"
#include "program/ProgramState.h"
#include "program/WriteFailure.h"
#include "text/Gbk.h"
#include "updates/DownloadTexts.h"
#include "updates/SoftwareInfoTexts.h"

#include <QAbstractButton>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

namespace orvane::web {

namespace {

// A tab widget's children are placed from its top left corner; a Qt page starts below the
// tab bar.
QRect inPage(int left, int top, int width, int height) { return {left - 2, top - 33, width, height}; }

// One row per version page: the tab caption and the object names of its box, labels and button,
// which later code finds by name through unit().
struct VersionPage {
    const char* caption;
    const char* box;
    const char* serverLabel;
    const char* localLabel;
    bool thisBuild;  // the local value is this build's version, not a recorded one
    const char* button;
};

// build() adds the pages by index, and the connections at its end look the buttons up by the names
// given here, so rows and names must stay in step.
const VersionPage VersionPages[] = {
    {" Orvane最新版本 ", "图片框7", "官方最新版本透明标签", "您使用的版本透明标签", true, "在线升级按钮"},
    {" 在线升级最新版本 ", "图片框49", "bbswl透明标签", "bbsbd透明标签", false, "更新在线升级版本按钮"},
    {" 帮助最新版本 ", "图片框8", "helpwl透明标签", "help透明标签", false, "帮助版本按钮"},
};

struct HistoryPage {
    const char* caption;
    const char* edit;
};

const HistoryPage HistoryPages[] = {
    {" Orvane日志 ", "Orvane编辑框"},
    {" 在线升级日志 ", "在线升级编辑框"},
    {" 帮助日志 ", "帮助编辑框"},
};

QString firstLine(const QString& text) {
    // Cuts at the first carriage return or line feed, so "2.1\r\nnotes" yields "2.1". Text with
    // neither, including empty text, comes back whole.
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return end < 0 ? text : text.left(end);
}

QPlainTextEdit* readOnlyEdit(QWidget* parent, const char* name, const QString& text, QRect place) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(QString::fromUtf8(name));
    // Windows line ends become single line feeds before display; the copy leaves the caller's text
    // untouched.
    edit->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    edit->setReadOnly(true);
    edit->setGeometry(place);
    return edit;
}

ui::TransparentLabel* label(QWidget* parent, const char* name, const QString& text, QRect place) {
    // A null name gives the label no object name, which suits the fixed captions that nothing
    // looks up later.
    return ui::addTransparentLabel(parent, name ? QString::fromUtf8(name) : QString(), text, place);
}

// A tab widget on a page of another, with a smaller caption font so that its three captions fit.
QTabWidget* nestedTabs(QTabWidget* outer, const char* name, const QString& caption) {
    // The inner tabs sit on a plain holder widget that becomes the outer page, so their geometry
    // is relative to that page.
    auto* holder = new QWidget;
    auto* tabs = new QTabWidget(holder);
    tabs->setObjectName(QString::fromUtf8(name));
    tabs->setGeometry(inPage(5, 48, 338, 344));
    QFont font = outer->font();
    font.setPixelSize(11);
    tabs->tabBar()->setFont(font);
    outer->addTab(holder, caption);
    return tabs;
}

}  // namespace

SoftwareInfoPanel::SoftwareInfoPanel(core::MainWindow& window) : ui::PictureBox(&window), window_(window) {
    setObjectName(QStringLiteral("软件信息图片框"));
    setPicture(QStringLiteral(":/pictures/panel_framed.svg"));
    resize(358, 444);
    move(400, 24);
    // Created hidden; the menu and version handlers show it.
    hide();
    build();
}

void SoftwareInfoPanel::build() {
    QFont font = this->font();
    font.setPixelSize(12);
    setFont(font);

    auto* title = label(this, "软件信息透明标签1", QStringLiteral("软件信息"), {154, 8, 60, 20});
    title->setTextColor(Qt::white);
    auto* close = window_.addButton(this, QStringLiteral("关闭软件信息图片框按钮"),
                                    QStringLiteral(":/pictures/close.svg"), {328, 4, 19, 17});
    close->setToolTip(QStringLiteral("关闭"));
    connect(close, &QAbstractButton::clicked, this, [this] { SoftwareInfoCloseButtonClick(); });

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("软件信息高级选择夹"));
    tabs->setGeometry(5, 40, 348, 400);

    auto* introPage = new QWidget;
    auto* introBox = new ui::PictureBox(introPage);
    introBox->setObjectName(QStringLiteral("图片框2"));
    introBox->setGeometry(inPage(10, 47, 328, 344));
    readOnlyEdit(introBox, "简介编辑框", softwareinfo::introduction(), {1, 1, 326, 342});
    tabs->addTab(introPage, QStringLiteral("简介"));

    auto* aboutPage = new QWidget;
    auto* aboutBox = new ui::PictureBox(aboutPage);
    aboutBox->setObjectName(QStringLiteral("图片框3"));
    aboutBox->setGeometry(inPage(10, 47, 328, 344));
    for (const softwareinfo::AboutLine& line : softwareinfo::aboutLines())
        label(aboutBox, line.unit, line.text, line.place);
    tabs->addTab(aboutPage, QStringLiteral("关于"));
    // The web-site line opens the maker's home page, pressed with the left button.
    QWidget* website = unit<QWidget>("透明标签54");
    website->setCursor(Qt::PointingHandCursor);
    desk::form::onLeftPress(website, [this] { window_.requestMakerHomePage(); });

    auto* versionTabs = nestedTabs(tabs, "软件信息高级选择夹1", QStringLiteral(" 升级信息 "));
    // The three version pages come from VersionPages by index, so the loop bound must match that
    // table's length.
    for (int page = 0; page < 3; ++page)
        versionTabs->addTab(buildVersionPage(page), QString::fromUtf8(VersionPages[page].caption));

    auto* historyTabs = nestedTabs(tabs, "软件信息高级选择夹2", QStringLiteral(" 软件升级日志 "));
    for (const HistoryPage& h : HistoryPages) {
        auto* page = new QWidget;
        auto* box = new ui::PictureBox(page);
        box->setGeometry(inPage(7, 48, 328, 296));
        const QString text =
            h.edit == HistoryPages[0].edit ? softwareinfo::versionHistory() : QStringLiteral("暂无数据");
        readOnlyEdit(box, h.edit, text, {1, 1, 326, 294});
        historyTabs->addTab(page, QString::fromUtf8(h.caption));
    }

    // These lookups need the buttons that buildVersionPage created above, so they must come after
    // the pages are added.
    connect(unit<QAbstractButton>("在线升级按钮"), &QAbstractButton::clicked, this,
            [this] { SoftwareInfoOnlineUpgradeButtonClick(); });
    connect(unit<QAbstractButton>("更新在线升级版本按钮"), &QAbstractButton::clicked, this,
            [this] { SoftwareInfoUpdateUpgraderButtonClick(); });
    connect(unit<QAbstractButton>("帮助版本按钮"), &QAbstractButton::clicked, this,
            [this] { SoftwareInfoHelpVersionButtonClick(); });
}

QWidget* SoftwareInfoPanel::buildVersionPage(int page) {
    const VersionPage& v = VersionPages[page];
    auto* holder = new QWidget;
    auto* box = new ui::PictureBox(holder);
    box->setObjectName(QString::fromUtf8(v.box));
    box->setGeometry(inPage(5, 48, 328, 288));
    label(box, nullptr, QStringLiteral("官方最新版本："), {8, 8, 96, 24});
    // The server label starts empty and is filled by RefreshVersionLabels.
    auto* server = label(box, v.serverLabel, {}, {104, 8, 200, 24});
    server->setTextColor(QColor(0xc0, 0x39, 0x2b));
    auto* line = new QFrame(box);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #9DB8CC;"));
    line->setGeometry(8, 46, 305, 1);
    label(box, nullptr, QStringLiteral("您使用的版本："), {8, 64, 96, 24});
    // Only the main program's page shows a value here, this build's version. The other local
    // labels stay empty until the refresh reads the recorded settings.
    label(box, v.localLabel, v.thisBuild ? modules::buildVersion() : QString(), {104, 64, 200, 24});
    label(box, nullptr, softwareinfo::versionNote(), {8, 112, 305, 100});
    auto* button = window_.addButton(box, QString::fromUtf8(v.button), QStringLiteral(":/pictures/okbutton.svg"),
                                     {92, 232, 136, 38});
    button->setText(QStringLiteral("在线升级"));
    return holder;
}

download::UpdateSource SoftwareInfoPanel::source() const {
    // Read afresh, as every setting is: an edited orvane.conf applies at the next request.
    const core::DeploymentSettings d = core::DeploymentSettings::load(window_.state().folders().programFolder);
    return download::UpdateSource::fromSettings(d.updateServer, d.updatePublicKey);
}

void SoftwareInfoPanel::fetchText(const QString& serverName, QObject* context,
                                  std::function<void(const Fetched&)> done) {
    net::HttpGetOptions options;
    options.timeoutMs = 10000;
    // Ten seconds and 64 KiB bound each version-text request.
    options.maxBytes = 64 * 1024;
    net::httpGet(QUrl(source().address(serverName)), options, context,
                 [done = std::move(done)](const net::HttpGetResult& r) {
                     // Any HTTP status counts as reached, so a 404 gives reached true with empty
                     // text and the label goes blank. A connection failure (status 0) gives the
                     // unreachable message instead. The body is decoded from GBK only on success.
                     done({r.ok ? text::fromGbk(r.body) : QString(), r.status != 0});
                 });
}

void SoftwareInfoPanel::MainMenuSoftwareInfoButtonClick() {
    // Index 2 is the third tab added in build(), the version information page, so the panel always
    // opens there with the first inner pages selected.
    unit<QTabWidget>("软件信息高级选择夹")->setCurrentIndex(2);
    core::MainWindow::showAt(this, 16, 36);
    unit<QWidget>("关闭软件信息图片框按钮")->show();
    unit<QTabWidget>("软件信息高级选择夹1")->setCurrentIndex(0);
    unit<QTabWidget>("软件信息高级选择夹2")->setCurrentIndex(0);
    // The menu button stays disabled while the panel is open; the close handler enables both it
    // and the version button again.
    window_.mainMenuButton()->setEnabled(false);
    RefreshVersionLabels();
}

void SoftwareInfoPanel::MainWindowVersionInfoButtonClick() {
    // Disables the version button as well, then takes the same path as the menu button.
    window_.versionButton()->setEnabled(false);
    MainMenuSoftwareInfoButtonClick();
}

void SoftwareInfoPanel::SoftwareInfoCloseButtonClick() {
    core::MainWindow::hidePanel(this);
    unit<QWidget>("关闭软件信息图片框按钮")->hide();
    window_.mainMenuButton()->setEnabled(true);
    window_.versionButton()->setEnabled(true);
}

void SoftwareInfoPanel::RefreshVersionLabels(std::function<void()> done) {
    // A newer refresh replaces one still under way: the older answers are dropped.
    refresh_ = std::make_unique<QObject>();
    // All three requests of this refresh share this one context.
    QObject* context = refresh_.get();
    refreshing_ = true;
    auto setLabel = [this](const char* name, const QString& value) {
        unit<ui::TransparentLabel>(name)->setText(value);
    };
    // Without the server the newest versions stay unknown, and the panel says why.
    auto setServerLabel = [setLabel](const char* name, const Fetched& fetched) {
        setLabel(name, fetched.reached ? fetched.text : QStringLiteral("无法连接更新服务器"));
    };
    auto localValue = [this](const core::settings::Setting& version) {
        return core::settings::read(window_.state().folders(), version);
    };
    auto finish = [this, done] {
        // deleteLater rather than an immediate delete, since finish runs inside a callback bound
        // to this very object. release first empties refresh_ so the unique_ptr does not delete it
        // a second time.
        refresh_.release()->deleteLater();
        refreshing_ = false;
        if (done) done();
    };
    // The requests run one after another, each callback sending the next. The local updater and
    // help labels are set along the way from the recorded settings, and a failed request still
    // delivers a Fetched, so the chain continues.
    fetchText(QStringLiteral("orv.txt"), context, [=, this](const Fetched& orv) {
        setServerLabel("官方最新版本透明标签", orv);
        setLabel("bbsbd透明标签", localValue(core::settings::UpdaterVersion));
        fetchText(QStringLiteral("bbs.txt"), context, [=, this](const Fetched& bbs) {
            setServerLabel("bbswl透明标签", bbs);
            setLabel("help透明标签", localValue(core::settings::HelpVersion));
            fetchText(QStringLiteral("help.txt"), context, [=](const Fetched& help) {
                setServerLabel("helpwl透明标签", help);
                finish();
            });
        });
    });
}

void SoftwareInfoPanel::recordAndOpen(const QString& serverFile, const core::settings::Setting& version, bool help) {
    // Counted before the request so that busy() reports true until the follow-up refresh finishes
    // and undoes the count.
    ++recordings_;
    fetchText(serverFile, this, [=, this](const Fetched& fetched) {
        // Only the first line is recorded: a reply cannot add keys to the settings file.
        // The download still opens: the stored text only serves the next comparison of versions.
        core::reportWrite(*window_.state().services().messageBoxes, &window_,
                          core::settings::write(window_.state().folders(), version, firstLine(fetched.text)),
                          {VersionTextSaveFailedText});
        openDownloadWindow(help);
        // The refresh after recording shows the newly stored local version beside the server's.
        RefreshVersionLabels([this] { --recordings_; });
    });
}

void SoftwareInfoPanel::SoftwareInfoUpdateUpgraderButtonClick() {
    recordAndOpen(QStringLiteral("bbs.txt"), core::settings::UpdaterVersion, false);
}

void SoftwareInfoPanel::SoftwareInfoHelpVersionButtonClick() {
    recordAndOpen(QStringLiteral("help.txt"), core::settings::HelpVersion, true);
}

void SoftwareInfoPanel::openDownloadWindow(bool help) {
    // A reference to the member, so the assignment below records the new window. The QPointer
    // turns null once the window, deleted on close, is gone, and the next click then creates a
    // fresh one.
    QPointer<download::DownloadWindow>& open = help ? helpWindow_ : upgradeWindow_;
    if (open) {
        open->showNormal();
        open->raise();
        open->activateWindow();
        return;
    }
    core::ProgramState& state = window_.state();
    download::DownloadEnvironment environment;
    environment.shell = state.services().shell.get();
    environment.currentFolder = state.folders().currentFolder;
    environment.source = source();
    auto* downloadWindow = new download::DownloadWindow(
        help ? download::DownloadWindowParameters::help() : download::DownloadWindowParameters::upgrade(),
        std::move(environment), &window_);
    downloadWindow->setObjectName(help ? QStringLiteral("HelpDownloadWindow")
                                       : QStringLiteral("UpgradeDownloadWindow"));
    downloadWindow->setAttribute(Qt::WA_DeleteOnClose);
    // When the program ends, the window's download is cancelled.
    state.whenEnding(downloadWindow, [downloadWindow] { downloadWindow->cancelDownload(); });
    downloadWindow->placeOverOwner();
    downloadWindow->show();
    open = downloadWindow;
}

void SoftwareInfoPanel::SoftwareInfoOnlineUpgradeButtonClick() {
    core::ProgramState& state = window_.state();
    const download::StartOutcome outcome = download::startVerifiedProgram(
        *state.services().shell, state.folders().currentFolder, QStringLiteral("Upgrade orv.exe"), source().publicKey);
    if (outcome == download::StartOutcome::Started) {
        // Once the upgrader has started, this program ends. Any other outcome leaves it running
        // and shows a warning text chosen by the outcome.
        state.endProgram();
        return;
    }
    state.services().messageBoxes->show(
        &window_,
        download::startRefusalText(outcome, QStringLiteral("在线升级程序"), QStringLiteral("在线升级最新版本")),
        services::MessageIcon::Warning, QStringLiteral("Orvane"));
}

void SoftwareInfoPanel::MainMenuHelpButtonClick() {
    core::ProgramState& state = window_.state();
    const download::StartOutcome outcome = download::startVerifiedProgram(
        *state.services().shell, state.folders().currentFolder, QStringLiteral("help.exe"), source().publicKey);
    // Unlike the upgrade, a started help program leaves this one running.
    if (outcome == download::StartOutcome::Started) return;
    state.services().messageBoxes->show(
        &window_, download::startRefusalText(outcome, QStringLiteral("帮助程序"), QStringLiteral("帮助最新版本")),
        services::MessageIcon::Warning, QStringLiteral("Orvane"));
}

void SoftwareInfoPanel::loadStartPage() {
    net::HttpGetOptions options;
    options.maxBytes = 256 * 1024;
    // The reply is ignored; only the request matters, and it is capped at 256 KiB.
    net::httpGet(QUrl(source().address(QStringLiteral("tj.asp"))), options, this, [](const net::HttpGetResult&) {});
}

void SoftwareInfoSection::install(core::MainWindow& window) {
    auto* panel = new SoftwareInfoPanel(window);
    // Kept as a QPointer so mainWindowCreated can tell whether the panel still exists.
    panel_ = panel;
    QObject::connect(window.menuButton(core::MenuButton::SoftwareInfo), &QAbstractButton::clicked, panel,
                     [panel] { panel->MainMenuSoftwareInfoButtonClick(); });
    QObject::connect(window.versionButton(), &QAbstractButton::clicked, panel,
                     [panel] { panel->MainWindowVersionInfoButtonClick(); });
    QObject::connect(window.menuButton(core::MenuButton::Help), &QAbstractButton::clicked, panel,
                     [panel] { panel->MainMenuHelpButtonClick(); });
}

void SoftwareInfoSection::mainWindowCreated(core::MainWindow& window) {
    if (!panel_) return;
    // Nothing the user sees waits for this request.
    window.afterFirstPaint([panel = panel_] {
        if (panel) panel->loadStartPage();
    });
}

}  // namespace orvane::web
