#pragma once

#include "icons/FileIcons.h"
#include "ui/SkinnedWindow.h"

#include <QListWidget>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>

class QAbstractButton;
class QFrame;
class QLineEdit;
class QMenu;
class QRadioButton;

namespace orvane::ui {
class GraphicButton;
class TransparentLabel;
}  // namespace orvane::ui

namespace orvane::records {
class RecordTableEngine;
}

namespace orvane::core {

class ProgramState;

inline const QString RenameFailedText =
    QStringLiteral("重命名失败！请检查 data 文件夹中的 Shortcut Path.dat 是否可写。");
inline const QString EntryGoneText = QStringLiteral("这个快捷方式已经不存在了，列表已刷新。");
inline const QString CategorySaveFailedText =
    QStringLiteral("当前分类保存失败！请检查 dll 文件夹中的 Setup.dll 是否可写。");

// The launcher list (超级列表框1). Rows carry their record number, image index and the entry's
// hotkey; the list reports right clicks, keys with their modifiers and, once it is a drop target, dropped
// files.
class LauncherList : public QListWidget {
    Q_OBJECT
public:
    static constexpr int RecordRole = Qt::UserRole;
    static constexpr int ImageRole = Qt::UserRole + 1;
    static constexpr int HotkeyRole = Qt::UserRole + 2;

    explicit LauncherList(QWidget* parent = nullptr);

    void setDropTarget(bool on);
    bool isDropTarget() const { return dropTarget_; }

    // The hotkey display setting: 255 while the hotkey view shows, 0 after every load.
    int hotkeyDisplay() const { return hotkeyDisplay_; }
    void setHotkeyDisplay(int setting) { hotkeyDisplay_ = setting; }

signals:
    void rightClicked();
    // Keys that have a stored code, with the Control, Shift and Alt modifiers held.
    void keyDown(QKeyCombination key);
    void keyUp(QKeyCombination key);
    // The dropped files' full paths, one each: a name may itself hold a line break.
    void filesDropped(const QStringList& paths);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool dropTarget_ = false;
    int hotkeyDisplay_ = 0;
};

// The program launcher panel of the main window (快捷程序图片框). It builds its own units inside
// itself and its four command boxes and three pop-up menus on the main window.
class ProgramsPanel : public ui::PictureBox {
    Q_OBJECT
public:
    ProgramsPanel(ProgramState& state, QWidget* mainWindow);

    // The main window's units the panel hides or switches, and its routine that hides the
    // no-permission notice; a missing one is left alone.
    struct HostUnits {
        QWidget* dateStrip = nullptr;
        QWidget* mainMenuPanel = nullptr;
        QWidget* mainMenuButton = nullptr;
        std::function<void()> hideNoPermissionNotice;
    };
    void setHostUnits(const HostUnits& units) { host_ = units; }
    // Hides the category bar and the program list, leaving the panel itself as it is: another
    // panel opens over it.
    void hideCategoryBarAndList();

    // Handler of 我的程序按钮 in the main menu.
    void MainMenuMyProgramsButtonClick();
    // Lets files be dropped on the launcher list; false when that cannot be set up.
    bool registerDropTarget();

    void RefreshProgramList();
    void SaveCurrentCategory();
    void RestoreLauncherCategory();

    // The category loaders, one per radio button.
    void ProgramsCommonSoftwareRadioClick();
    void ProgramsDocumentsRadioClick();
    void ProgramsSpreadsheetsRadioClick();
    void ProgramsGamesRadioClick();
    void ProgramsFoldersRadioClick();
    void ProgramsOtherSoftwareRadioClick();

    void ProgramsListRightClick();
    void ProgramsListItemActivated();
    void ProgramsListKeyDown(QKeyCombination key);
    void ProgramsListKeyUp(QKeyCombination key);

    void ProgramsDropTargetFilesDropped(const QStringList& paths);
    void ProgramsAddFolderMenuSelected();

    void ProgramsRenameMenuSelected();
    void ProgramsRenameOkButtonClick();
    void ProgramsRenameCloseButtonClick();
    void ProgramsPropertiesMenuSelected();
    void ProgramsFindTargetButtonClick();
    void ProgramsPropertiesCloseButtonClick();
    void ProgramsDeleteMenuSelected();
    void ProgramsDeleteOkButtonClick();
    void ProgramsDeleteCloseButtonClick();
    void ProgramsPurgeMenuSelected();
    void ProgramsPurgeOkButtonClick();
    void ProgramsPurgeBoxCloseButtonClick();

    void RegisterProgramHotkey(const QString& path, int keyCode);
    // Registers the hotkeys the entries hold again, once the tables are open at start: a key shown
    // beside an entry works after a restart.
    void RegisterStoredHotkeys();
    // A registered hotkey was pressed: opens the entry it belongs to.
    void ProgramHotkeyPressed(int identifier);

    LauncherList* programList() const { return list_; }
    const icons::ImageList& imageList() const { return imageList_; }
    int hotkeyDisplaySetting() const;

protected:
    // Escape in the rename box closes it as its close button does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class FirstImage { FolderPicture, GamesIcon, FolderIcon };
    struct Category {
        QString word;
        QString caption;
        int left;
        int width;
        FirstImage firstImage;
    };
    static const std::array<Category, 6>& categories();

    struct CommandBox {
        ui::PictureBox* box = nullptr;
        ui::GraphicButton* closeButton = nullptr;
    };

    void buildCategoryBar();
    void buildMenus();
    void buildCommandBoxes();
    CommandBox makeCommandBox(const QString& name, const QString& titleLabelName, const QString& title,
                              const QString& closeButtonName);
    void showCommandBox(QWidget* box);

    void LoadCategory(int index);
    // With no category chosen (on first use nothing is remembered) the first one is checked and
    // loaded, so that nothing is stored without a category; whether it was.
    bool chooseFirstCategoryUnlessChosen();
    // Entries stored without a category, by a drop before any was chosen, show in the first one,
    // where they can be renamed and deleted.
    static bool entryShownIn(const QVariant& entryCategory, const QString& category);
    // Runs an entry: a desktop entry starts its application (or opens its address), anything else
    // opens through the shell.
    void openEntry(const QString& path);
    bool startEntry(const QString& path);
    void reportFailure(const QString& text);
    // Registers Alt+key; a key the system refuses is remembered as free to be given again.
    int registerAltKey(int keyCode);
    int selectedRecord() const;
    records::RecordTableEngine& shortcutTable();
    void setCommandTargetsEnabled(bool enabled);

    ProgramState& state_;
    QWidget* mainWindow_;
    HostUnits host_;
    ui::PictureBox* categoryBar_ = nullptr;
    std::array<QRadioButton*, 6> radios_{};
    LauncherList* list_ = nullptr;
    icons::ImageList imageList_;

    QMenu* rowMenu_ = nullptr;
    QMenu* operationsMenu_ = nullptr;
    QMenu* folderMenu_ = nullptr;

    ui::PictureBox* renameBox_ = nullptr;
    QLineEdit* renameEdit_ = nullptr;
    ui::PictureBox* propertiesBox_ = nullptr;
    QLineEdit* propertiesPathEdit_ = nullptr;
    ui::PictureBox* deleteBox_ = nullptr;
    ui::PictureBox* purgeBox_ = nullptr;

    // Keys stored beside entries that the system refused in this run: they do not count as taken.
    QSet<int> refusedKeys_;
    // A category that cannot be stored is said once; the list works on.
    bool categorySaveFailureReported_ = false;
};

}  // namespace orvane::core
