#pragma once

#include "links/ListFrame.h"
#include "mainwindow/SharedListFrame.h"

#include <QObject>
#include <array>

namespace orvane::core {
class MainWindow;
}

namespace orvane::web {

class FixedLinkList;
class SiteLists;

// The link lists of the main menu: four fixed catalogues and the quick-query sites, shown one
// at a time in the main window's shared list frame.
class LinkLists : public QObject {
    Q_OBJECT
public:
    explicit LinkLists(core::MainWindow& window);
    void setSiteLists(SiteLists* sites) { sites_ = sites; }

    void MainMenuShoppingButtonClick();
    void MainMenuCommonToolsButtonClick();
    void MainMenuSecurityToolsButtonClick();
    void MainMenuMailboxButtonClick();
    void MainMenuQuickQueryButtonClick();
    // Runs when the shared list frame has been closed.
    void LinkListCloseButtonClick();

    void LinkListShoppingSelectionChanged();
    void LinkListCommonToolsSelectionChanged();
    void LinkListSecurityToolsSelectionChanged();
    void LinkListMailboxSelectionChanged();

private:
    void showCatalogue(int index);
    void openSelected(int index);

    core::MainWindow& window_;
    SiteLists* sites_ = nullptr;
    core::SharedListFrame& frame_;
    std::array<FixedLinkList*, 4> lists_{};
};

}  // namespace orvane::web
