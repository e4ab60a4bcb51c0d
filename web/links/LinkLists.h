#pragma once

#include "links/ListFrame.h"

#include <QObject>
#include <array>

namespace orvane::core {
class MainWindow;
}

namespace orvane::web {

class FixedLinkList;
class SiteLists;

// The link lists of the main menu: four fixed catalogues and the quick-query sites, shown one
// at a time in the shared link-list panel (XP工具图片框).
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
    void LinkListCloseButtonClick();

    void LinkListShoppingSelectionChanged();
    void LinkListCommonToolsSelectionChanged();
    void LinkListSecurityToolsSelectionChanged();
    void LinkListMailboxSelectionChanged();

private:
    void showCatalogue(int index);
    void openSelected(int index);
    // Every list of the panel, the tools list of the desk tools included, other than the one kept.
    void hideListsBut(const QWidget* kept);

    core::MainWindow& window_;
    SiteLists* sites_ = nullptr;
    ListFrame frame_;
    std::array<FixedLinkList*, 4> lists_{};
};

}  // namespace orvane::web
