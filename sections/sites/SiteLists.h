#pragma once

#include <QObject>
#include <QString>

class QMenu;
class QTreeWidget;

namespace orvane::core {
class MainWindow;
}
namespace orvane::database {
class RecordSet;
}
namespace orvane::ui {
class PictureBox;
class TransparentLabel;
}  // namespace orvane::ui

namespace orvane::web {

class AddSiteWindow;
class SiteStores;

inline const QString HomeSaveFailedText =
    QStringLiteral("网址记录失败！请检查 dll 文件夹中的 Setup.dll 是否可写。网页仍会打开。");

// The user's two site lists: quick-query sites and application-download sites, each a table
// "Program" in its own store, shown in a report list with a pop-up menu to add and delete.
// Choosing a row remembers its address under [Home] of the setup file and opens it.
class SiteLists : public QObject {
    Q_OBJECT
public:
    enum Kind { QuickQuery, AppSites };

    // Builds the report lists into the shared list frame and the application directory's panel,
    // the hint strip and the delete-failure box.
    SiteLists(core::MainWindow& window, SiteStores& stores, QWidget* appListPanel);

    QTreeWidget* list(Kind kind) const;
    // The strip under the lists that tells how to add and delete sites (图片框5).
    ui::PictureBox* hintStrip() const { return hintStrip_; }

    void FillQuickQueryList();
    void FillOtherAppsList();
    void QuickQueryListRightClick();
    void OtherAppsListRightClick();
    void QuickQueryAddSiteMenuSelected();
    void OtherAppsAddSiteMenuSelected();
    void QuickQueryDeleteSiteMenuSelected();
    void OtherAppsDeleteSiteMenuSelected();
    void DeleteFailureCloseButtonClick();
    void QuickQueryListSelectionChanged();
    void OtherAppsListSelectionChanged();
    void OpenQuickQueryHome(const QString& address);
    void OpenAppSiteHome(const QString& address);

    // Stores a new site in the list's table, without the blanks around its name and address, and
    // refills the list; false when the store refused.
    bool addSite(Kind kind, const QString& name, const QString& address);

private:
    struct Units {
        QTreeWidget* list = nullptr;
        QMenu* menu = nullptr;
    };
    void buildList(Kind kind, QWidget* panel);
    void buildHintStrip();
    void buildDeleteFailureBox();
    void fill(Kind kind);
    void openAddWindow(Kind kind);
    void deleteSelected(Kind kind);
    void selectionChanged(Kind kind);
    database::RecordSet& records(Kind kind);

    core::MainWindow& window_;
    SiteStores& stores_;
    Units units_[2];
    ui::PictureBox* hintStrip_ = nullptr;
    QWidget* deleteBox_ = nullptr;
    ui::TransparentLabel* deleteMessage_ = nullptr;
    QWidget* deleteCover_ = nullptr;
    // A [Home] that cannot be written is said once; the pages open all the same.
    bool homeSaveFailureReported_ = false;
};

}  // namespace orvane::web
