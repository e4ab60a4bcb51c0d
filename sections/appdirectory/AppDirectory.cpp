#include "appdirectory/AppDirectory.h"

#include "appdirectory/AppDirectoryData.h"
#include "mainwindow/MainWindow.h"
#include "program/ProgramState.h"
#include "sites/SiteLists.h"
#include "ui/GraphicButton.h"

#include <QAbstractButton>
#include <QTreeWidget>

namespace orvane::web {

namespace {

enum Category { Business, Finance, Communication, Tools, Life, Entertainment, Health, Reading, Education, Games };

using Handler = void (AppDirectory::*)();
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
    panel_ = window_.addPanel(QStringLiteral("图片框4"), QStringLiteral(":/pictures/panel_framed.svg"), {358, 444});
    QWidget* panel = panel_;
    frame_ = ListFrame::build(window_, panel,
                              {"透明标签9", "应用程序关闭按钮", {"图片框38", "图片框39", "图片框40", "图片框41"}});
    connect(frame_.closeButton, &QAbstractButton::clicked, this, &AppDirectory::AppListCloseButtonClick);

    lists_ = buildCatalogueLists(window_, panel, directoryCategories(), this, ButtonHandlers, SelectionHandlers);
    connect(window_.appCentreButton(core::AppCentreButton::OtherApps), &QAbstractButton::clicked, this,
            &AppDirectory::AppCentreOtherAppsButtonClick);
}

QWidget* AppDirectory::otherAppsList() const { return sites_ ? sites_->list(SiteLists::AppSites) : nullptr; }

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

void AppDirectory::showCategory(int index) {
    frame_.title->setText(QString::fromUtf8(directoryCategories()[index].title));
    core::MainWindow::showAt(frame_.panel, 16, 36);
    FixedLinkList* shown = lists_[index];
    shown->setGeometry(3, 38, 352, 404);
    frame_.outline(3, 442);
    for (FixedLinkList* list : lists_) list->setVisible(list == shown);
    if (QWidget* other = otherAppsList()) other->hide();
    window_.mainMenuButton()->setEnabled(false);
}

void AppDirectory::AppCentreOtherAppsButtonClick() {
    frame_.title->setText(QStringLiteral("其它应用"));
    window_.appCentrePanel()->show();
    core::MainWindow::showAt(frame_.panel, 16, 36);
    core::MainWindow::showAt(window_.unit(QStringLiteral("图片框5")), 20, 460);
    QWidget* other = otherAppsList();
    if (other) other->setGeometry(5, 39, 349, 402);
    frame_.outline(2, 443);
    for (FixedLinkList* list : lists_) list->hide();
    if (other) other->show();
    window_.mainMenuButton()->setEnabled(false);
    if (sites_) sites_->FillOtherAppsList();
    if (QWidget* noPermission = window_.noPermissionPanel()) {
        noPermission->hide();
        noPermission->move(472, 512);
    }
}

void AppDirectory::AppListCloseButtonClick() {
    if (QWidget* hint = window_.unit(QStringLiteral("图片框5"))) hint->hide();
    // The panels other sections open over the frame go with it.
    window_.hideSectionPanels(core::PanelGroup::ClosedWithAppList);
    frame_.panel->hide();
    window_.mainMenuButton()->setEnabled(true);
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

void AppDirectory::openSelected(int index) { lists_[index]->openSelected(*window_.state().services().shell); }

}  // namespace orvane::web
