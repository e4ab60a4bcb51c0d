/*
 * Builds two site lists, quick query and app sites. Each is a tree filled from its own record set
 * and driven by a right-click menu with add and delete. Rows come from a select over the Program
 * table; the id and address columns stay in each row but are drawn at zero width. Selecting a row
 * stores its address as that list's home setting and opens it in the main window. Adding goes
 * through an AddSiteWindow whose Store callback inserts the row and refills the list. A failed
 * delete shows a message box over the panel.
 */
#include "sites/SiteLists.h"

#include "account/AccountFile.h"
#include "ini/IniFile.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/SharedListFrame.h"
#include "panelparts/SiteLines.h"
#include "program/ProgramState.h"
#include "program/Settings.h"
#include "program/WriteFailure.h"
#include "sites/AddSiteWindow.h"
#include "sites/SiteStores.h"
#include "ui/GraphicButton.h"

#include <QHeaderView>
#include <QMenu>
#include <QTreeWidget>

namespace orvane::web {

namespace {

// Holds everything that tells the two lists apart, one entry per Kind.
struct SiteListLayout {
    const char* list;
    const core::settings::Setting* home;  // the address the list last opened
    const char* menu;
    const char* addItem;
    const char* deleteItem;
    const char* deleteFailure;
    AddSiteLayout window;
};

// The array is indexed directly by Kind, so the Kind values must be 0 and 1 and each must pick its
// own entry.
const SiteListLayout SiteListLayouts[2] = {
    {"快速查询超级列表框",
     &core::settings::QuickQueryHome,
     "删除快速查询",
     "添加快速查询网站",
     "删除快速查询网站",
     "从快速查询中删除失败！",
     {"AddQuickQuerySiteWindow", "添加快速查询网站", 96, "确定添加快速查询网站按钮", "关闭添加快速查询窗口按钮"}},
    {"其它应用超级列表框",
     &core::settings::AppSitesHome,
     "删除其它应用",
     "添加应用程序下载网站",
     "删除应用程序下载网站",
     "从其它应用中删除失败！",
     {"AddAppSiteWindow", "添加应用程序下载网站", 120, "确定添加应用程序下载网站按钮",
      "关闭添加应用程序下载网站图片框按钮"}},
};

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

const QString SelectAll = QStringLiteral("select * from Program");
// The placeholders are bound in order: title, then address.
const QString InsertSite = QStringLiteral("insert into Program(标题,地址) values (?,?)");
// Rows are deleted by their 编号, which is held in each list row's hidden first column.
const QString DeleteSite = QStringLiteral("delete from Program where 编号=?");

}  // namespace

SiteLists::SiteLists(core::MainWindow& window, SiteStores& stores, QWidget* appListPanel)
    : QObject(&window), window_(window), stores_(stores) {
    // The quick query list goes into the shared list frame's panel and is handed to the frame's
    // addList. The app list goes into the panel the caller passes.
    buildList(QuickQuery, window_.listFrame().panel());
    window_.listFrame().addList(units_[QuickQuery].list);
    buildList(AppSites, appListPanel);
    buildHintStrip();
    buildDeleteFailureBox();
}

QTreeWidget* SiteLists::list(Kind kind) const { return units_[kind].list; }

void SiteLists::buildList(Kind kind, QWidget* panel) {
    const SiteListLayout& d = SiteListLayouts[kind];
    Units& u = units_[kind];
    u.list = new QTreeWidget(panel);
    u.list->setObjectName(text(d.list));
    u.list->setColumnCount(3);
    u.list->setHeaderLabels({QStringLiteral("编号"), QStringLiteral("标题"), QStringLiteral("地址")});
    u.list->setRootIsDecorated(false);
    u.list->setSelectionMode(QAbstractItemView::SingleSelection);
    u.list->setUniformRowHeights(true);
    u.list->header()->setSectionResizeMode(QHeaderView::Fixed);
    u.list->header()->setStretchLastSection(false);
    // Columns 0 and 2 are zero wide. They hold each row's id and address for deleteSelected and
    // selectionChanged without showing them.
    u.list->setColumnWidth(0, 0);
    u.list->setColumnWidth(1, 348);
    u.list->setColumnWidth(2, 0);
    u.list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // CustomContextMenu makes a right click emit customContextMenuRequested, and that signal pops
    // up the list's menu.
    u.list->setContextMenuPolicy(Qt::CustomContextMenu);
    core::selectQuietlyOnRightPress(u.list);
    u.list->setGeometry(5, 39, 349, 402);
    u.list->hide();

    // The menu is parented to the main window, so Qt deletes it together with that window.
    u.menu = new QMenu(text(d.menu), &window_);
    u.menu->setObjectName(text(d.menu));
    QAction* add = u.menu->addAction(text(d.addItem));
    u.menu->addSeparator();
    QAction* remove = u.menu->addAction(text(d.deleteItem));

    if (kind == QuickQuery) {
        connect(u.list, &QWidget::customContextMenuRequested, this, &SiteLists::QuickQueryListRightClick);
        connect(add, &QAction::triggered, this, &SiteLists::QuickQueryAddSiteMenuSelected);
        connect(remove, &QAction::triggered, this, &SiteLists::QuickQueryDeleteSiteMenuSelected);
        connect(u.list, &QTreeWidget::itemSelectionChanged, this, &SiteLists::QuickQueryListSelectionChanged);
    } else {
        connect(u.list, &QWidget::customContextMenuRequested, this, &SiteLists::OtherAppsListRightClick);
        connect(add, &QAction::triggered, this, &SiteLists::OtherAppsAddSiteMenuSelected);
        connect(remove, &QAction::triggered, this, &SiteLists::OtherAppsDeleteSiteMenuSelected);
        connect(u.list, &QTreeWidget::itemSelectionChanged, this, &SiteLists::OtherAppsListSelectionChanged);
    }
}

void SiteLists::buildHintStrip() {
    hintStrip_ = new ui::PictureBox(&window_);
    hintStrip_->setObjectName(QStringLiteral("图片框5"));
    hintStrip_->setPicture(QStringLiteral(":/pictures/hintstrip.svg"));
    // The strip starts hidden; its label tells the user to right-click a list to add or delete.
    hintStrip_->setGeometry(400, 460, 351, 18);
    hintStrip_->hide();
    auto* hint = new ui::TransparentLabel(hintStrip_);
    hint->setObjectName(QStringLiteral("透明标签43"));
    hint->setText(QStringLiteral("操作提示：用鼠标右键点击列表可选择：添加和删除。"));
    hint->setTextColor(QColor(0x1e, 0x4f, 0x6e));
    hint->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    hint->setGeometry(14, 0, 296, 18);
}

void SiteLists::buildDeleteFailureBox() {
    // The cover lies over the panel behind the box, so the list takes no clicks meanwhile.
    deleteCover_ = new QWidget(&window_);
    deleteCover_->setObjectName(QStringLiteral("它应用中删除失败图片框"));
    deleteCover_->setAttribute(Qt::WA_StyledBackground);
    deleteCover_->setStyleSheet(QStringLiteral("background: rgba(234, 242, 247, 150);"));
    deleteCover_->setGeometry(20, 75, 350, 385);
    deleteCover_->hide();

    auto* box = new ui::PictureBox(&window_);
    box->setObjectName(QStringLiteral("删除其它应用图片框"));
    box->setPicture(QStringLiteral(":/pictures/box.svg"));
    box->setGeometry(16, 1008, 270, 74);
    box->hide();
    deleteBox_ = box;

    auto* title = new ui::TransparentLabel(box);
    title->setObjectName(QStringLiteral("透明标签45"));
    title->setText(QStringLiteral("信息"));
    title->setTextColor(Qt::white);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title->setGeometry(8, 3, 120, 18);

    deleteMessage_ = new ui::TransparentLabel(box);
    deleteMessage_->setObjectName(QStringLiteral("透明标签44"));
    deleteMessage_->setGeometry(16, 32, 248, 34);

    auto* close = window_.addButton(box, QStringLiteral("关闭其它应用图片框按钮"),
                                    QStringLiteral(":/pictures/close.svg"), {240, 3, 19, 19});
    connect(close, &QAbstractButton::clicked, this, &SiteLists::DeleteFailureCloseButtonClick);
    window_.addHoverTip(close, QStringLiteral("关闭"));
}

database::RecordSet& SiteLists::records(Kind kind) {
    return kind == QuickQuery ? stores_.quickQuery() : stores_.appSites();
}

void SiteLists::FillQuickQueryList() { fill(QuickQuery); }
void SiteLists::FillOtherAppsList() { fill(AppSites); }

void SiteLists::fill(Kind kind) {
    QTreeWidget* list = units_[kind].list;
    // The list is rebuilt from scratch on each call, so it shows the table as read at that moment.
    list->clear();
    database::RecordSet& set = records(kind);
    // A failed select leaves the list empty, and the record set is closed either way.
    if (set.exec(SelectAll)) {
        while (set.next()) {
            auto* item = new QTreeWidgetItem(list);
            item->setText(0, set.value(QStringLiteral("编号")).toString());
            item->setText(1, set.value(QStringLiteral("标题")).toString());
            item->setText(2, set.value(QStringLiteral("地址")).toString());
        }
    }
    set.close();
    // selectionChanged returns at once on an empty selection, so clearing here opens nothing, and
    // the next click on any row counts as a new selection.
    list->clearSelection();
    list->setCurrentItem(nullptr);
}

void SiteLists::QuickQueryListRightClick() { units_[QuickQuery].menu->popup(QCursor::pos()); }
void SiteLists::OtherAppsListRightClick() { units_[AppSites].menu->popup(QCursor::pos()); }

void SiteLists::QuickQueryAddSiteMenuSelected() { openAddWindow(QuickQuery); }
void SiteLists::OtherAppsAddSiteMenuSelected() { openAddWindow(AppSites); }

void SiteLists::openAddWindow(Kind kind) {
    // The window is parented to the main window and deletes itself when closed. Its Store callback
    // captures this object and the list's kind.
    auto* addWindow = new AddSiteWindow(
        window_, SiteListLayouts[kind].window,
        [this, kind](const QString& name, const QString& address) { return addSite(kind, name, address); });
    addWindow->open();
}

bool SiteLists::addSite(Kind kind, const QString& name, const QString& address) {
    database::RecordSet& set = records(kind);
    // A copied line brings its line break along; the blanks around a name or an address are never
    // part of it.
    const bool stored = set.exec(InsertSite, {name.trimmed(), address.trimmed()});
    set.close();
    // The list is refilled whether or not the insert worked. The result goes back to the window,
    // which stays open on false.
    fill(kind);
    return stored;
}

void SiteLists::QuickQueryDeleteSiteMenuSelected() { deleteSelected(QuickQuery); }
void SiteLists::OtherAppsDeleteSiteMenuSelected() { deleteSelected(AppSites); }

void SiteLists::deleteSelected(Kind kind) {
    // When the permission check fails, nothing else happens here, not even the failure box.
    if (!core::checkPermissionOrRefuse(window_.state(), &window_)) return;
    bool deleted = false;
    const QList<QTreeWidgetItem*> selected = units_[kind].list->selectedItems();
    if (!selected.isEmpty()) {
        bool isNumber = false;
        // The id is read from the hidden first column. A row whose id is not a number is not
        // deleted and counts as a failure.
        const qlonglong key = selected.first()->text(0).toLongLong(&isNumber);
        if (isNumber) {
            database::RecordSet& set = records(kind);
            deleted = set.exec(DeleteSite, {key});
            set.close();
        }
    }
    // A success refills the list. No selection, a non-numeric id or a failed delete each put the
    // kind's failure text in the box instead.
    if (deleted) {
        fill(kind);
        return;
    }
    deleteMessage_->setText(text(SiteListLayouts[kind].deleteFailure));
    core::MainWindow::showAt(deleteCover_, 20, 75);
    core::MainWindow::showAt(deleteBox_, 64, 238);
}

// Hides the box and the cover together, so the list takes clicks again.
void SiteLists::DeleteFailureCloseButtonClick() {
    deleteBox_->hide();
    deleteCover_->hide();
}

void SiteLists::QuickQueryListSelectionChanged() { selectionChanged(QuickQuery); }
void SiteLists::OtherAppsListSelectionChanged() { selectionChanged(AppSites); }

void SiteLists::selectionChanged(Kind kind) {
    const Units& u = units_[kind];
    const QList<QTreeWidgetItem*> selected = u.list->selectedItems();
    if (selected.isEmpty()) return;
    // The address comes from the hidden third column.
    const QString address = selected.first()->text(2);
    // Writes the address as this list's home setting. One flag serves both lists, so only the
    // first failure from either list is reported.
    const ini::Stored stored = core::settings::write(window_.state().folders(), *SiteListLayouts[kind].home, address);
    if (stored != ini::Stored::Done && !homeSaveFailureReported_) {
        homeSaveFailureReported_ = true;
        core::reportWrite(*window_.state().services().messageBoxes, &window_, stored, {HomeSaveFailedText});
    }
    // The row's own address opens even when the setup file could not take it.
    if (kind == QuickQuery)
        OpenQuickQueryHome(address);
    else
        OpenAppSiteHome(address);
}

// Both lists open their rows in the main window the same way.
void SiteLists::OpenQuickQueryHome(const QString& address) { panelparts::openSiteAddress(window_, address); }
void SiteLists::OpenAppSiteHome(const QString& address) { panelparts::openSiteAddress(window_, address); }

}  // namespace orvane::web
