#pragma once

#include "mypages/WebPagesIni.h"
#include "program/WriteFailure.h"
#include "ui/SkinnedWindow.h"

#include <QList>

class QAbstractButton;
class QMenu;
class QPushButton;

namespace orvane::ui {
class GbkLineEdit;
}

namespace orvane::core {
class MainWindow;
}

namespace orvane::webpages {

inline const QString MyPagesSaveFailedText = QStringLiteral("网页保存失败！请检查 dll 文件夹中的 TJ.dll 是否可写。");
inline const QString MyPagesDeleteFailedText = QStringLiteral("网页删除失败！请检查 dll 文件夹中的 TJ.dll 是否可写。");
inline const QString MyPagesTooLargeText =
    QStringLiteral("网页保存失败！dll 文件夹中的 TJ.dll 将超过 4 MB，请缩短网址。");
inline const QString MyPagesDeleteTooLargeText = QStringLiteral("网页删除失败！dll 文件夹中的 TJ.dll 将超过 4 MB。");

// The 56 favourite web-page slots of the main window, with the add box and the help box that
// the window carries beside the panel. Each slot has its own button, menu and OK button, all
// served by the same routines given the slot's number (1 to 56).
class MyPagesPanel : public ui::PictureBox {
    Q_OBJECT
public:
    static constexpr int SlotCount = WebPagesIni::SlotCount;

    explicit MyPagesPanel(core::MainWindow& window);

    // Where slot N lies in the panel: four columns, fourteen rows.
    static QPoint slotPlace(int slot);

    void MainMenuMyPagesButtonClick();
    void LoadMyPagesCaptions();

    void MyPagesSlotClick(int slot);
    void MyPagesSlotRightUp(int slot);
    void MyPagesSlotAddSelected(int slot);
    void MyPagesSlotDeleteSelected(int slot);
    void MyPagesAddSlotOkClick(int slot);
    void refreshSlotCaption(int slot);

    void DisableMyPagesSlots();
    void EnableMyPagesSlots();
    void MyPagesAddCloseButtonClick();
    void MyPagesHelpLabelMouseDown();
    void MyPagesHelpCloseButtonClick();

    QMenu* slotMenu(int slot);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Slot {
        QPushButton* button = nullptr;
        QMenu* menu = nullptr;
        QAbstractButton* ok = nullptr;
    };

    void buildSlots();
    void buildHelpLabel();
    void buildAddBox();
    void buildHelpBox();
    int slotOf(QObject* button) const;
    void raiseOpenBoxes();
    WebPagesIni file() const;
    // Says so when the slots' file is over the size limit and so refused whole; true when it is.
    bool reportTooLargeFile() const;
    // Tells the failure a write of the slots' file met, if any; true when it was stored.
    bool reportWrite(ini::Stored stored, const core::WriteFailure& failure) const;

    core::MainWindow& window_;
    QList<Slot> slots_;
    QWidget* helpLabel_ = nullptr;
    QWidget* addBox_ = nullptr;
    ui::GbkLineEdit* addressEdit_ = nullptr;
    ui::GbkLineEdit* nameEdit_ = nullptr;
    QWidget* helpBox_ = nullptr;
    QWidget* mainMenu_ = nullptr;
};

}  // namespace orvane::webpages
