#pragma once

#include <QObject>
#include <array>

namespace orvane::core {
class MainWindow;
class SharedListFrame;
}  // namespace orvane::core

namespace orvane::web {

class FixedLinkList;
class SiteLists;

// The application directory: the app centre's buttons open their category, or the user's
// application-download sites, in the application-list panel (图片框4), a list frame of its own.
class AppDirectory : public QObject {
    Q_OBJECT
public:
    explicit AppDirectory(core::MainWindow& window);
    // The site lists, once built (their report list lies in this panel).
    void setSiteLists(SiteLists* sites);
    // The application-list panel (图片框4), where the site lists put their report list.
    QWidget* panel() const;

    void AppCentreBusinessButtonClick();
    void AppCentreFinanceButtonClick();
    void AppCentreCommunicationButtonClick();
    void AppCentreToolsButtonClick();
    void AppCentreLifeButtonClick();
    void AppCentreEntertainmentButtonClick();
    void AppCentreHealthButtonClick();
    void AppCentreReadingButtonClick();
    void AppCentreEducationButtonClick();
    void AppCentreGamesButtonClick();
    void AppCentreOtherAppsButtonClick();
    // Runs when the application-list panel has been closed.
    void AppListCloseButtonClick();

    void AppListBusinessSelectionChanged();
    void AppListFinanceSelectionChanged();
    void AppListCommunicationSelectionChanged();
    void AppListToolsSelectionChanged();
    void AppListLifeSelectionChanged();
    void AppListEntertainmentSelectionChanged();
    void AppListHealthSelectionChanged();
    void AppListReadingSelectionChanged();
    void AppListEducationSelectionChanged();
    void AppListGamesSelectionChanged();

private:
    void showCategory(int index);
    void openSelected(int index);

    core::MainWindow& window_;
    SiteLists* sites_ = nullptr;
    core::SharedListFrame* frame_ = nullptr;
    std::array<FixedLinkList*, 10> lists_{};
};

}  // namespace orvane::web
