/*
 * Builds one FixedLinkList per catalogue in the shared list frame's panel and binds each list's
 * menu button and selection to the handler at the same position. The Catalogue enum indexes
 * linkCatalogues(), the two handler arrays and lists_ alike. The quick-query button shows
 * SiteLists' list in the same frame, but only once setSiteLists has given a non-null pointer.
 * Closing the frame hides the sites' hint strip.
 */
#include "links/LinkLists.h"

#include "links/LinkCatalogues.h"
#include "mainwindow/MainWindow.h"
#include "sites/SiteLists.h"
#include "ui/GraphicButton.h"

#include <QAbstractButton>
#include <QTreeWidget>

namespace orvane::web {

namespace {

// Reordering this enum, the handler arrays or the catalogues in one place but not the others would
// show or open the wrong list.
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

}  // namespace

// frame_ refers to the window's single shared list frame, so showing one list there replaces
// whatever it showed before.
LinkLists::LinkLists(core::MainWindow& window) : QObject(&window), window_(window), frame_(window.listFrame()) {
    lists_ = buildCatalogueLists(window_, frame_.panel(), linkCatalogues(), this, ButtonHandlers, SelectionHandlers);
    for (FixedLinkList* list : lists_) frame_.addList(list);
    connect(&frame_, &core::SharedListFrame::closed, this, &LinkLists::LinkListCloseButtonClick);
    connect(window_.menuButton(core::MenuButton::QuickQuery), &QAbstractButton::clicked, this,
            &LinkLists::MainMenuQuickQueryButtonClick);
}

void LinkLists::MainMenuShoppingButtonClick() { showCatalogue(Shopping); }
void LinkLists::MainMenuCommonToolsButtonClick() { showCatalogue(CommonTools); }
void LinkLists::MainMenuSecurityToolsButtonClick() { showCatalogue(SecurityTools); }
void LinkLists::MainMenuMailboxButtonClick() { showCatalogue(Mailbox); }

void LinkLists::showCatalogue(int index) {
    frame_.showList(QString::fromUtf8(linkCatalogues()[index].title), lists_[index]);
}

// Without sites_, only the main menu panel is shown and the no-permission notice is hidden. The
// quick-query list gets its own rectangle, and it is filled after it has been put in the frame.
void LinkLists::MainMenuQuickQueryButtonClick() {
    core::MainWindow::showAt(window_.mainMenuPanel(), 13, 24);
    if (sites_) {
        core::MainWindow::showAt(sites_->hintStrip(), 19, 460);
        frame_.showList(QStringLiteral("快速查询"), sites_->list(SiteLists::QuickQuery), QRect(5, 39, 349, 402));
        sites_->FillQuickQueryList();
    }
    window_.hideNoPermissionNotice();
    // The hint strip lies over the bottom edge of the panel it belongs to.
    if (sites_) sites_->hintStrip()->raise();
}

void LinkLists::LinkListCloseButtonClick() {
    if (sites_) sites_->hintStrip()->hide();
}

void LinkLists::LinkListShoppingSelectionChanged() { openSelected(Shopping); }
void LinkLists::LinkListCommonToolsSelectionChanged() { openSelected(CommonTools); }
void LinkLists::LinkListSecurityToolsSelectionChanged() { openSelected(SecurityTools); }
void LinkLists::LinkListMailboxSelectionChanged() { openSelected(Mailbox); }

// Runs on every selection change, so a single click opens the address. A change that clears the
// selection finds no address and opens nothing.
void LinkLists::openSelected(int index) { lists_[index]->openSelected(window_); }

}  // namespace orvane::web
