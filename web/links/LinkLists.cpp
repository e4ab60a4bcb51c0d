/*
 * Shows the link catalogues and the quick-query list in one shared framed panel of the main
 * window. The constructor builds the frame and one FixedLinkList per catalogue, wiring each
 * main-menu button and list to its handler. A button shows its list in the frame, hides every
 * other list and disables the main menu button; the close button hides them all and enables it
 * again. A selection change opens the chosen link through the program's shell.
 */
#include "links/LinkLists.h"

#include "app/ProgramState.h"
#include "links/LinkCatalogues.h"
#include "main/MainWindow.h"
#include "sites/SiteLists.h"
#include "ui/GraphicButton.h"

#include <QAbstractButton>
#include <QTreeWidget>

namespace orvane::web {

namespace {

// These values index both lists_ and linkCatalogues(), so the handler arrays below must follow the
// same order.
enum Catalogue { Shopping, CommonTools, SecurityTools, Mailbox };

using Handler = void (LinkLists::*)();
const std::array<Handler, 4> ButtonHandlers{
    &LinkLists::MainMenuShoppingButtonClick,
    &LinkLists::MainMenuCommonToolsButtonClick,
    &LinkLists::MainMenuSecurityToolsButtonClick,
    &LinkLists::MainMenuMailboxButtonClick,
};
const std::array<Handler, 4> SelectionHandlers{
    &LinkLists::LinkListShoppingSelectionChanged,
    &LinkLists::LinkListCommonToolsSelectionChanged,
    &LinkLists::LinkListSecurityToolsSelectionChanged,
    &LinkLists::LinkListMailboxSelectionChanged,
};

// Units looked up in the window by name and hidden together with the catalogue lists.
const QString ToolsList = QStringLiteral("XP工具列表框");
const QString QuickQueryList = QStringLiteral("快速查询超级列表框");

}  // namespace

// Parented to the window, so it lives as long as the window does. The close button stays hidden
// until a list is shown.
LinkLists::LinkLists(core::MainWindow& window) : QObject(&window), window_(window) {
    QWidget* panel = window_.unit(QStringLiteral("XP工具图片框"));
    frame_ = ListFrame::build(window_, panel,
                              {"透明标签30", "XP工具图片框关闭按钮", {"图片框42", "图片框43", "图片框44", "图片框45"}});
    frame_.closeButton->hide();
    connect(frame_.closeButton, &QAbstractButton::clicked, this, &LinkLists::LinkListCloseButtonClick);

    lists_ = buildCatalogueLists(window_, panel, linkCatalogues(), this, ButtonHandlers, SelectionHandlers);
    // The quick query button is connected only if the window has such a unit.
    if (auto* quickQuery = window_.unitAs<QAbstractButton>(QStringLiteral("快速查询按钮")))
        connect(quickQuery, &QAbstractButton::clicked, this, &LinkLists::MainMenuQuickQueryButtonClick);
}

// With nullptr every list is hidden; named units the window lacks are skipped.
void LinkLists::hideListsBut(const QWidget* kept) {
    for (FixedLinkList* list : lists_) {
        if (list != kept) list->hide();
    }
    for (const QString& name : {ToolsList, QuickQueryList}) {
        QWidget* list = window_.unit(name);
        if (list && list != kept) list->hide();
    }
}

void LinkLists::MainMenuShoppingButtonClick() { showCatalogue(Shopping); }
void LinkLists::MainMenuCommonToolsButtonClick() { showCatalogue(CommonTools); }
void LinkLists::MainMenuSecurityToolsButtonClick() { showCatalogue(SecurityTools); }
void LinkLists::MainMenuMailboxButtonClick() { showCatalogue(Mailbox); }

// The chosen list is shown before the others are hidden, then placed inside the frame; the main
// menu button stays disabled until the close button is pressed.
void LinkLists::showCatalogue(int index) {
    frame_.title->setText(QString::fromUtf8(linkCatalogues()[index].title));
    core::MainWindow::showAt(frame_.panel, 16, 36);
    frame_.closeButton->show();
    FixedLinkList* shown = lists_[index];
    shown->show();
    hideListsBut(shown);
    shown->setGeometry(3, 38, 352, 404);
    frame_.outline(3, 442);
    window_.unit(QStringLiteral("主菜单按钮"))->setEnabled(false);
}

// Unlike a catalogue, quick query also shows the main menu panel and the hint strip, and refills
// the list from sites_ when that is set.
void LinkLists::MainMenuQuickQueryButtonClick() {
    core::MainWindow::showAt(window_.unit(QStringLiteral("主菜单图片框")), 13, 24);
    core::MainWindow::showAt(window_.unit(QStringLiteral("图片框5")), 19, 460);
    core::MainWindow::showAt(frame_.panel, 16, 36);
    frame_.title->setText(QStringLiteral("快速查询"));
    frame_.closeButton->show();
    QWidget* list = window_.unit(QuickQueryList);
    if (list) list->show();
    hideListsBut(list);
    if (list) list->setGeometry(5, 39, 349, 402);
    frame_.outline(3, 442);
    window_.unit(QStringLiteral("主菜单按钮"))->setEnabled(false);
    if (sites_) sites_->FillQuickQueryList();
    // The no-permission unit is hidden and moved to its place for a later showing.
    if (QWidget* noPermission = window_.unit(QStringLiteral("无权提示图片框"))) {
        noPermission->hide();
        noPermission->move(472, 512);
    }
    // The hint strip lies over the bottom edge of the panel it belongs to.
    if (QWidget* hint = window_.unit(QStringLiteral("图片框5"))) hint->raise();
}

// Undoes either kind of showing: hides the panel, the hint strip and every list, and shows and
// enables the main menu button again.
void LinkLists::LinkListCloseButtonClick() {
    core::MainWindow::hidePanel(frame_.panel);
    frame_.closeButton->hide();
    if (QWidget* hint = window_.unit(QStringLiteral("图片框5"))) hint->hide();
    hideListsBut(nullptr);
    QWidget* mainMenuButton = window_.unit(QStringLiteral("主菜单按钮"));
    mainMenuButton->show();
    mainMenuButton->setEnabled(true);
}

void LinkLists::LinkListShoppingSelectionChanged() { openSelected(Shopping); }
void LinkLists::LinkListCommonToolsSelectionChanged() { openSelected(CommonTools); }
void LinkLists::LinkListSecurityToolsSelectionChanged() { openSelected(SecurityTools); }
void LinkLists::LinkListMailboxSelectionChanged() { openSelected(Mailbox); }

// The link is opened with the shell held in the window's program state.
void LinkLists::openSelected(int index) { lists_[index]->openSelected(*window_.state().services().shell); }

}  // namespace orvane::web
