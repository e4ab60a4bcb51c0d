#pragma once

#include "records/RecordsForm.h"
#include "ui/SkinnedWindow.h"

#include <QPointer>

class QMenu;
class QTreeWidget;

namespace orvane::core {
class MainWindow;
}

namespace orvane::ui {
class GraphicButton;
class TransparentLabel;
}  // namespace orvane::ui

namespace orvane::desk {

class AddRecordWindow;
class BusinessStore;

// The phone book: the business records listed, filtered by type, shown in full, added, changed
// and deleted.
class RecordsWindow : public ui::SkinnedWindow {
    Q_OBJECT
public:
    RecordsWindow(core::MainWindow& main, BusinessStore& store);

    // Opens the window, or brings the open one to the front.
    static RecordsWindow* MainMenuPhoneBookButtonClick(core::MainWindow& main, BusinessStore& store);

    core::MainWindow& mainWindow() { return main_; }
    BusinessStore& store() { return store_; }
    AddRecordWindow* addWindow() const;

    void RecordsWindowCreated();
    void FillRecordsList();
    void RequeryRecords();
    void RecordsTypeEditTextChanged();
    void RecordsListSelectionChanged();
    void RecordsListDoubleClick();
    void ShowSelectedRecordDetails();
    void RecordsListRightClick();
    void RecordsHelpLabelMouseDown();
    void RecordsHelpCloseButtonClick();
    void RecordsCloseButtonClick();
    void RecordsOnlineMusicButtonClick();

    void RecordsAddMenuSelected();
    void RecordsAddOkButtonClick();
    void RecordsAddCloseButtonClick();
    void RecordsModifyMenuSelected();
    void RecordsEditOkButtonClick();
    void RecordsEditCloseButtonClick();
    void RecordsModifyResultOkButtonClick();
    void RecordsModifyResultCloseButtonClick();
    void RecordsDeleteMenuSelected();
    void RecordsDeleteOkButtonClick();
    void RecordsCancelDeleteButtonClick();

    // Steps of the add that the add window takes when it ends.
    void endAdd();
    // Where the add window lies: over the lower half of this window, wherever this one is.
    QPoint addWindowPlace() const;
    // A window taller than the work area shows its rows under the pointer, as the main window does.
    void showRowsUnderPointer();
    QWidget* unit(const QString& name) const;
    template <typename T>
    T* unitAs(const char* name) const {
        return qobject_cast<T*>(unit(QString::fromUtf8(name)));
    }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildUnits();
    void buildPhoneBookPanel();
    void buildEditingUnits();
    void buildHelpBox();
    void runSelectAll();
    QString selectedKey() const;
    // Selects the listed record of that key, when there is one.
    void selectRecord(const QString& key);
    void resetAfterModify();
    void destroyWindow();

    core::MainWindow& main_;
    BusinessStore& store_;
    QWidget* panel_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QMenu* menu_ = nullptr;
    ui::GraphicButton* closeButton_ = nullptr;
    form::MessageBox warning_;
    form::MessageBox result_;
    // The record that the delete warning asks about.
    QString deleteKey_;
    QPointer<AddRecordWindow> addWindow_;
    QPoint place_;
    bool awaitingManager_ = false;
    bool closing_ = false;
};

}  // namespace orvane::desk
