/*
 * Builds the application-list panel as a shared list frame holding one fixed list per directory
 * category, plus the user's application-site list once SiteLists is attached. The app-centre
 * button handlers show a category's list under its title, and the selection handlers open the
 * selected row through the window. The frame's closed signal hides the hint strip and the panels
 * of the ClosedWithAppList group. A Category value indexes directoryCategories(), lists_ and both
 * handler tables alike, so these four orders must stay in step.
 */
#include "appdirectory/AppDirectory.h"

#include "appdirectory/AppDirectoryData.h"
#include "links/ListFrame.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/SharedListFrame.h"
#include "sites/SiteLists.h"
#include "ui/GraphicButton.h"

#include <QAbstractButton>
#include <QTreeWidget>

namespace orvane::web {

namespace {

enum Category { Business, Finance, Communication, Tools, Life, Entertainment, Health, Reading, Education, Games };

using Handler = void (AppDirectory::*)();
// Entry i handles Category i; both tables go to buildCatalogueLists together with
// directoryCategories(), which lists its categories in the same order.
const std::array<Handler, 10> ButtonHandlers{
    &AppDirectory::AppCentreBusinessButtonClick,      &AppDirectory::AppCentreFinanceButtonClick,
    &AppDirectory::AppCentreCommunicationButtonClick, &AppDirectory::AppCentreToolsButtonClick,
    &AppDirectory::AppCentreLifeButtonClick,          &AppDirectory::AppCentreEntertainmentButtonClick,
    &AppDirectory::AppCentreHealthButtonClick,        &AppDirectory::AppCentreReadingButtonClick,
    &AppDirectory::AppCentreEducationButtonClick,     &AppDirectory::AppCentreGamesButtonClick,
};
const std::array<Handler, 10> SelectionHandlers{
    &AppDirectory::AppListBusinessSelectionChanged,      &AppDirectory::AppListFinanceSelectionChanged,
    &AppDirectory::AppListCommunicationSelectionChanged, &AppDirectory::AppListToolsSelectionChanged,
    &AppDirectory::AppListLifeSelectionChanged,          &AppDirectory::AppListEntertainmentSelectionChanged,
    &AppDirectory::AppListHealthSelectionChanged,        &AppDirectory::AppListReadingSelectionChanged,
    &AppDirectory::AppListEducationSelectionChanged,     &AppDirectory::AppListGamesSelectionChanged,
};

}  // namespace

AppDirectory::AppDirectory(core::MainWindow& window) : QObject(&window), window_(window) {
    // The panel is added to the window with its picture at 358 by 444 and wrapped in the frame
    // together with the named child widgets it uses.
    frame_ = new core::SharedListFrame(
        window_, window_.addPanel(QStringLiteral("图片框4"), QStringLiteral(":/pictures/panel_framed.svg"), {358, 444}),
        {"透明标签9", "应用程序关闭按钮", {"图片框38", "图片框39", "图片框40", "图片框41"}});
    // Built before any list is added to the frame or its closed signal is connected.
    frame_->build();
    connect(frame_, &core::SharedListFrame::closed, this, &AppDirectory::AppListCloseButtonClick);

    // lists_ receives one list per category, indexed by Category.
    lists_ =
        buildCatalogueLists(window_, frame_->panel(), directoryCategories(), this, ButtonHandlers, SelectionHandlers);
    for (FixedLinkList* list : lists_) frame_->addList(list);
    connect(window_.appCentreButton(core::AppCentreButton::OtherApps), &QAbstractButton::clicked, this,
            &AppDirectory::AppCentreOtherAppsButtonClick);
}

QWidget* AppDirectory::panel() const { return frame_->panel(); }

// Until this is called sites_ stays null, and the other-apps button then only shows the app-centre
// panel and hides the notice.
void AppDirectory::setSiteLists(SiteLists* sites) {
    sites_ = sites;
    frame_->addList(sites_->list(SiteLists::AppSites));
}

void AppDirectory::AppCentreBusinessButtonClick() { showCategory(Business); }
void AppDirectory::AppCentreFinanceButtonClick() { showCategory(Finance); }
void AppDirectory::AppCentreCommunicationButtonClick() { showCategory(Communication); }
void AppDirectory::AppCentreToolsButtonClick() { showCategory(Tools); }
void AppDirectory::AppCentreLifeButtonClick() { showCategory(Life); }
void AppDirectory::AppCentreEntertainmentButtonClick() { showCategory(Entertainment); }
void AppDirectory::AppCentreHealthButtonClick() { showCategory(Health); }
void AppDirectory::AppCentreReadingButtonClick() { showCategory(Reading); }
void AppDirectory::AppCentreEducationButtonClick() { showCategory(Education); }
void AppDirectory::AppCentreGamesButtonClick() { showCategory(Games); }

// Example: AppCentreReadingButtonClick passes Reading (7), so the frame shows lists_[7] under the
// title of directoryCategories()[7].
void AppDirectory::showCategory(int index) {
    frame_->showList(QString::fromUtf8(directoryCategories()[index].title), lists_[index]);
}

void AppDirectory::AppCentreOtherAppsButtonClick() {
    window_.appCentrePanel()->show();
    if (sites_) {
        // The site list takes a fixed area of the frame, and it is filled only after it is shown
        // there and its hint strip is placed.
        frame_->showList(QStringLiteral("其它应用"), sites_->list(SiteLists::AppSites), QRect(5, 39, 349, 402));
        frame_->outline(2, 443);
        core::MainWindow::showAt(sites_->hintStrip(), 20, 460);
        sites_->FillOtherAppsList();
    }
    window_.hideNoPermissionNotice();
}

void AppDirectory::AppListCloseButtonClick() {
    // sites_ may still be null here, so the hint strip is hidden only when the site lists are
    // attached.
    if (sites_) sites_->hintStrip()->hide();
    // The panels other sections open over the frame go with it.
    window_.hideSectionPanels(core::PanelGroup::ClosedWithAppList);
}

void AppDirectory::AppListBusinessSelectionChanged() { openSelected(Business); }
void AppDirectory::AppListFinanceSelectionChanged() { openSelected(Finance); }
void AppDirectory::AppListCommunicationSelectionChanged() { openSelected(Communication); }
void AppDirectory::AppListToolsSelectionChanged() { openSelected(Tools); }
void AppDirectory::AppListLifeSelectionChanged() { openSelected(Life); }
void AppDirectory::AppListEntertainmentSelectionChanged() { openSelected(Entertainment); }
void AppDirectory::AppListHealthSelectionChanged() { openSelected(Health); }
void AppDirectory::AppListReadingSelectionChanged() { openSelected(Reading); }
void AppDirectory::AppListEducationSelectionChanged() { openSelected(Education); }
void AppDirectory::AppListGamesSelectionChanged() { openSelected(Games); }

// The list opens its own selected row, given the window.
void AppDirectory::openSelected(int index) { lists_[index]->openSelected(window_); }

}  // namespace orvane::web
