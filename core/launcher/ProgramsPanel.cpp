/*
 * Defines LauncherList, a list widget that reports right clicks, hotkey-relevant key presses and
 * dropped local files as signals, along with ProgramsPanel's construction, category handling and
 * list loading. The panel owns a bar of six category radios described by categories(), the list,
 * and three popup menus. The current category word lives in the globals' LauncherCategory and is
 * written to the settings on every load. LoadCategory rebuilds the list from the shortcut table,
 * tagging each row with its record number, image index and stored hotkey, which the command and
 * hotkey handlers read back. Hotkey activations reach ProgramHotkeyPressed through the handler
 * that the constructor installs.
 */
#include "launcher/ProgramsPanel.h"

#include "launcher/LauncherTables.h"
#include "paths/Paths.h"
#include "program/ProgramState.h"
#include "program/Settings.h"
#include "program/WriteFailure.h"

#include <QCursor>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QUrl>

namespace orvane::core {

namespace {

// Built once on first use and shared by every later load.
QPixmap launcherFolderPicture() {
    static const QPixmap picture =
        icons::pictureWithTransparentWhite(QStringLiteral(":/pictures/folder.svg"), QSize(32, 32));
    return picture;
}

// Rows keep their 32 x 32 image place even when a theme has an icon only in a smaller size, so
// every caption starts at the same place.
class FixedImageDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // After the base options are filled in, an item with an icon always gets the view's full icon
    // size as its decoration size.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->features & QStyleOptionViewItem::HasDecoration) {
            if (const auto* view = qobject_cast<const QAbstractItemView*>(parent()))
                option->decorationSize = view->iconSize();
        }
    }
};

// True when at least one URL is a local file; non-local URLs are dropped later in dropEvent.
bool hasLocalFiles(const QMimeData* data) {
    if (!data || !data->hasUrls()) return false;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) return true;
    }
    return false;
}

}  // namespace

LauncherList::LauncherList(QWidget* parent) : QListWidget(parent) {
    setViewMode(QListView::ListMode);
    setIconSize(QSize(32, 32));
    setItemDelegate(new FixedImageDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    // The list is only a drop target, never a drag source.
    setDragEnabled(false);
}

// Item views receive drops on their viewport, so both the widget and the viewport are switched.
void LauncherList::setDropTarget(bool on) {
    dropTarget_ = on;
    setAcceptDrops(on);
    viewport()->setAcceptDrops(on);
}

void LauncherList::mousePressEvent(QMouseEvent* event) {
    // A click on an empty place leaves no row selected, as on a report list, so that the menus for
    // no selected row (purge, add a folder) can be reached; the view itself would keep the row.
    if (!indexAt(event->position().toPoint()).isValid()) clearSelection();
    // rightClicked is emitted after the base handler, so the selection already reflects the click
    // when ProgramsListRightClick picks its menu.
    QListWidget::mousePressEvent(event);
    if (event->button() == Qt::RightButton) emit rightClicked();
}

void LauncherList::keyPressEvent(QKeyEvent* event) {
    const auto key = static_cast<Qt::Key>(event->key());
    // Only Control, Shift and Alt are kept, so Meta or keypad flags cannot turn Alt+key into
    // another combination.
    Qt::KeyboardModifiers modifiers = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    // Some platforms report the Alt key's own press as held Alt; that press is not Alt+key. The
    // X server reports a modifier's press without the modifier itself, so Shift or Control pressed
    // while Alt is held would read as Alt+Shift alone, a key no hotkey can be made of.
    if (key == Qt::Key_Alt) modifiers &= ~Qt::AltModifier;
    if (key == Qt::Key_Shift) modifiers |= Qt::ShiftModifier;
    if (key == Qt::Key_Control) modifiers |= Qt::ControlModifier;
    // Only keys that have a stored code reach the panel.
    if (storedKeyCode(key) != 0) emit keyDown(QKeyCombination(modifiers, key));
    // Alt+key assigns a hotkey; it must not also move the selection by keyboard search.
    if (modifiers == Qt::AltModifier) {
        event->accept();
        return;
    }
    // Everything except Alt+key keeps the list's normal keyboard handling.
    QListWidget::keyPressEvent(event);
}

void LauncherList::keyReleaseEvent(QKeyEvent* event) {
    const auto key = static_cast<Qt::Key>(event->key());
    // Auto-repeated releases are skipped, so the Alt release refresh runs once per real release.
    if (storedKeyCode(key) != 0 && !event->isAutoRepeat())
        emit keyUp(
            QKeyCombination(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier), key));
    QListWidget::keyReleaseEvent(event);
}

// Drags are accepted only while the list is a drop target and carries at least one local file.
void LauncherList::dragEnterEvent(QDragEnterEvent* event) {
    if (dropTarget_ && hasLocalFiles(event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void LauncherList::dragMoveEvent(QDragMoveEvent* event) {
    if (dropTarget_ && hasLocalFiles(event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void LauncherList::dropEvent(QDropEvent* event) {
    if (!dropTarget_ || !hasLocalFiles(event->mimeData())) {
        event->ignore();
        return;
    }
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        // Native separators make dropped paths match stored paths and the QDir::separator() search
        // in folderOfPath.
        if (url.isLocalFile()) paths.append(QDir::toNativeSeparators(url.toLocalFile()));
    }
    event->acceptProposedAction();
    emit filesDropped(paths);
}

// Each category's stored word, radio caption, left edge and width on the bar, and the first image
// of its list. The order matches CategoryIndex and the loaders in buildCategoryBar.
const std::array<ProgramsPanel::Category, 6>& ProgramsPanel::categories() {
    static const std::array<Category, 6> table{{
        {QStringLiteral("常用软件"), QStringLiteral(" 常用"), 32, 48, FirstImage::FolderPicture},
        {QStringLiteral("文档"), QStringLiteral(" 文档"), 80, 48, FirstImage::FolderPicture},
        {QStringLiteral("表格"), QStringLiteral(" 表格"), 128, 48, FirstImage::FolderPicture},
        {QStringLiteral("游戏"), QStringLiteral(" 游戏"), 176, 48, FirstImage::GamesIcon},
        {QStringLiteral("文件夹"), QStringLiteral(" 文件夹"), 224, 57, FirstImage::FolderIcon},
        {QStringLiteral("其他软件"), QStringLiteral(" 其他"), 280, 48, FirstImage::FolderPicture},
    }};
    return table;
}

namespace {
// These indices must follow the order of the categories() table.
enum CategoryIndex { CommonSoftware, Documents, Spreadsheets, Games, Folders, OtherSoftware };
}

ProgramsPanel::ProgramsPanel(ProgramState& state, QWidget* mainWindow)
    : ui::PictureBox(mainWindow), state_(state), mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("快捷程序图片框"));
    setPicture(QStringLiteral(":/pictures/panel.svg"));
    setGeometry(400, 24, 363, 466);
    // The panel starts hidden; MainMenuMyProgramsButtonClick moves it into place and shows it.
    hide();

    buildCategoryBar();

    list_ = new LauncherList(this);
    list_->setObjectName(QStringLiteral("超级列表框1"));
    // This is the initial height; opening the panel resizes the list to 434.
    list_->setGeometry(0, 32, 363, 216);
    connect(list_, &LauncherList::rightClicked, this, &ProgramsPanel::ProgramsListRightClick);
    connect(list_, &QListWidget::itemActivated, this, [this] { ProgramsListItemActivated(); });
    connect(list_, &LauncherList::keyDown, this, &ProgramsPanel::ProgramsListKeyDown);
    connect(list_, &LauncherList::keyUp, this, &ProgramsPanel::ProgramsListKeyUp);
    connect(list_, &LauncherList::filesDropped, this, &ProgramsPanel::ProgramsDropTargetFilesDropped);

    buildMenus();
    buildCommandBoxes();

    // The handler is installed only when a hotkeys service exists. The QPointer makes a press
    // after the panel is destroyed do nothing.
    if (state_.services().hotkeys) {
        state_.services().hotkeys->setActivationHandler([panel = QPointer<ProgramsPanel>(this)](int identifier) {
            if (panel) panel->ProgramHotkeyPressed(identifier);
        });
    }
}

void ProgramsPanel::buildCategoryBar() {
    categoryBar_ = new ui::PictureBox(this);
    categoryBar_->setObjectName(QStringLiteral("图片框1"));
    categoryBar_->setPicture(QStringLiteral(":/pictures/categorybar.svg"));
    categoryBar_->setGeometry(0, 0, 363, 32);
    using Loader = void (ProgramsPanel::*)();
    // Indexed like categories(), so radio i loads category i.
    const std::array<Loader, 6> loaders{
        &ProgramsPanel::ProgramsCommonSoftwareRadioClick, &ProgramsPanel::ProgramsDocumentsRadioClick,
        &ProgramsPanel::ProgramsSpreadsheetsRadioClick,   &ProgramsPanel::ProgramsGamesRadioClick,
        &ProgramsPanel::ProgramsFoldersRadioClick,        &ProgramsPanel::ProgramsOtherSoftwareRadioClick,
    };
    // The captions carry their own leading blank as the gap to their indicator; with no further
    // spacing each caption fits its place and sits clearly closer to its own dot than to the next.
    QFont captionFont = categoryBar_->font();
    captionFont.setPixelSize(12);
    categoryBar_->setFont(captionFont);
    categoryBar_->setStyleSheet(
        QStringLiteral("QRadioButton { spacing: 0px; } QRadioButton::indicator { width: 11px; height: 11px; }"));
    for (std::size_t i = 0; i < categories().size(); ++i) {
        const Category& category = categories()[i];
        auto* radio = new QRadioButton(category.caption, categoryBar_);
        radio->setObjectName(category.word);
        radio->setGeometry(category.left, 4, category.width, 24);
        connect(radio, &QRadioButton::clicked, this, loaders[i]);
        // radios_ keeps the same indices, which lets RestoreLauncherCategory and
        // chooseFirstCategoryUnlessChosen check a radio by category index.
        radios_[i] = radio;
    }
}

void ProgramsPanel::buildMenus() {
    auto makeMenu = [this](const QString& title) {
        // The menus are parented to the main window, not to the panel.
        auto* menu = new QMenu(title, mainWindow_);
        menu->setObjectName(title);
        return menu;
    };
    rowMenu_ = makeMenu(QStringLiteral("弹出菜单"));
    connect(rowMenu_->addAction(QStringLiteral("重命名(&S)")), &QAction::triggered, this,
            &ProgramsPanel::ProgramsRenameMenuSelected);
    connect(rowMenu_->addAction(QStringLiteral("属性(&R)")), &QAction::triggered, this,
            &ProgramsPanel::ProgramsPropertiesMenuSelected);
    connect(rowMenu_->addAction(QStringLiteral("删除(&D)")), &QAction::triggered, this,
            &ProgramsPanel::ProgramsDeleteMenuSelected);

    operationsMenu_ = makeMenu(QStringLiteral("操作"));
    connect(operationsMenu_->addAction(QStringLiteral("删除无效快捷方式")), &QAction::triggered, this,
            &ProgramsPanel::ProgramsPurgeMenuSelected);

    folderMenu_ = makeMenu(QStringLiteral("文件夹1"));
    connect(folderMenu_->addAction(QStringLiteral("加入文件夹")), &QAction::triggered, this,
            &ProgramsPanel::ProgramsAddFolderMenuSelected);
}

void ProgramsPanel::hideCategoryBarAndList() {
    categoryBar_->hide();
    list_->hide();
}

// Selects the shortcut alias on every call, so callers get the engine positioned on that table;
// the result of select is not checked.
records::RecordTableEngine& ProgramsPanel::shortcutTable() {
    records::RecordTableEngine& tables = state_.recordTables();
    tables.select(ShortcutTableAlias);
    return tables;
}

// The first selected row's record number, or 0 when no row is selected; selection is single.
int ProgramsPanel::selectedRecord() const {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? 0 : selected.first()->data(LauncherList::RecordRole).toInt();
}

int ProgramsPanel::hotkeyDisplaySetting() const { return list_->hotkeyDisplay(); }

// Reports whether the list actually took the drop target setting.
bool ProgramsPanel::registerDropTarget() {
    list_->setDropTarget(true);
    return list_->isDropTarget();
}

void ProgramsPanel::MainMenuMyProgramsButtonClick() {
    if (QWidget* dateStrip = host_.dateStrip) dateStrip->hide();
    if (QWidget* mainMenu = host_.mainMenuPanel) {
        mainMenu->hide();
        // The main menu is parked at x 400, where the panel itself sits while hidden.
        mainMenu->move(400, mainMenu->y());
    }
    move(13, 24);
    show();
    categoryBar_->show();
    list_->setGeometry(0, 32, 363, 434);
    list_->show();
    if (host_.hideNoPermissionNotice) host_.hideNoPermissionNotice();
    RestoreLauncherCategory();
    // A file refused whole was told as such; a category chosen now could not be kept in it.
    if (settings::tooLarge(state_.folders(), SettingsFile::Setup)) return;
    // chooseFirstCategoryUnlessChosen loads common software itself when no category matches;
    // otherwise the chosen category is reloaded here.
    if (!chooseFirstCategoryUnlessChosen()) RefreshProgramList();
}

// Returns true only when it had to choose and load the first category.
bool ProgramsPanel::chooseFirstCategoryUnlessChosen() {
    const QString& current = state_.globals().LauncherCategory;
    for (const Category& category : categories()) {
        if (current == category.word) return false;
    }
    radios_[CommonSoftware]->setChecked(true);
    ProgramsCommonSoftwareRadioClick();
    return true;
}

// An entry with an empty stored category shows under common software. For example, a valid empty
// value with that word gives true, while an invalid value (a removed record) gives false for every
// nonempty category.
bool ProgramsPanel::entryShownIn(const QVariant& entryCategory, const QString& category) {
    const QString stored = entryCategory.toString();
    // A record another running copy removed since reads as no value at all, not as an empty one.
    return stored == category ||
           (entryCategory.isValid() && stored.isEmpty() && category == categories()[CommonSoftware].word);
}

void ProgramsPanel::RefreshProgramList() {
    // The six words are distinct, so at most one matches; an unknown word leaves the list
    // unchanged.
    static const std::array<int, 6> order{Documents, Spreadsheets, OtherSoftware, Games, CommonSoftware, Folders};
    const QString& current = state_.globals().LauncherCategory;
    for (int index : order) {
        if (current == categories()[index].word) {
            LoadCategory(index);
            return;
        }
    }
}

void ProgramsPanel::SaveCurrentCategory() {
    const ini::Stored stored =
        settings::write(state_.folders(), settings::LauncherCategory, state_.globals().LauncherCategory);
    // A failed save is reported only once for each panel, though it is retried on every load.
    if (stored == ini::Stored::Done || categorySaveFailureReported_) return;
    categorySaveFailureReported_ = true;
    reportWrite(*state_.services().messageBoxes, mainWindow_, stored,
                {CategorySaveFailedText, settingsFileTooLargeText(setupSettingsFile(state_.folders()))});
}

void ProgramsPanel::RestoreLauncherCategory() {
    // Refused whole, the file would leave the list empty without a word.
    if (reportTooLarge(*state_.services().messageBoxes, mainWindow_, setupSettingsFile(state_.folders()))) return;
    // The words are distinct, so the order decides nothing. When the stored word matches none of
    // them, nothing is chosen, and the caller's chooseFirstCategoryUnlessChosen falls back to
    // common software.
    static const std::array<int, 6> order{Folders, Games, CommonSoftware, OtherSoftware, Spreadsheets, Documents};
    for (int index : order) {
        const QString& word = categories()[index].word;
        if (settings::read(state_.folders(), settings::LauncherCategory) == word) {
            state_.globals().LauncherCategory = word;
            radios_[index]->setChecked(true);
            RefreshProgramList();
            return;
        }
    }
}

void ProgramsPanel::ProgramsCommonSoftwareRadioClick() { LoadCategory(CommonSoftware); }
void ProgramsPanel::ProgramsDocumentsRadioClick() { LoadCategory(Documents); }
void ProgramsPanel::ProgramsSpreadsheetsRadioClick() { LoadCategory(Spreadsheets); }
void ProgramsPanel::ProgramsGamesRadioClick() { LoadCategory(Games); }
void ProgramsPanel::ProgramsFoldersRadioClick() { LoadCategory(Folders); }
void ProgramsPanel::ProgramsOtherSoftwareRadioClick() { LoadCategory(OtherSoftware); }

// Clears the list and the hotkey view, saves the category, and starts a fresh image list whose
// first image, index 0, is the fallback for every row.
void ProgramsPanel::LoadCategory(int index) {
    const Category& category = categories()[index];
    list_->clear();
    list_->setHotkeyDisplay(0);
    state_.globals().LauncherCategory = category.word;
    SaveCurrentCategory();
    imageList_ = icons::ImageList(QSize(32, 32));

    switch (category.firstImage) {
        case FirstImage::FolderPicture:
            // When the folder picture cannot be added, the load ends here with the list left
            // empty; updates are disabled only further down.
            if (imageList_.add(launcherFolderPicture()) < 0) return;
            break;
        case FirstImage::GamesIcon:
            imageList_.add(icons::themeIcon(QStringLiteral("applications-games")));
            break;
        case FirstImage::FolderIcon:
            imageList_.add(icons::themeIcon(QStringLiteral("folder")));
            break;
    }

    // Folder entries all show image 0 and never ask for a file icon.
    const bool folderEntries = category.firstImage == FirstImage::FolderIcon;
    list_->setUpdatesEnabled(false);
    records::RecordTableEngine& tables = shortcutTable();
    tables.goFirst();
    const int total = tables.count();
    for (int i = 0; i < total; ++i) {
        if (entryShownIn(tables.read(ShortcutRecord::Category), category.word)) {
            int image = 0;
            if (!folderEntries) {
                image = icons::GetFileIconIndex(tables.read(ShortcutRecord::Path).toString(), imageList_);
                // A -1 from GetFileIconIndex falls back to image 0.
                if (image == -1) image = 0;
            }
            auto* row = new QListWidgetItem(tables.read(ShortcutRecord::Name).toString());
            // The record number lets the handlers goTo this entry later; selectedRecord reads it
            // back.
            row->setData(LauncherList::RecordRole, tables.recordNumber());
            row->setData(LauncherList::ImageRole, image);
            // The raw stored value is kept, and hotkeyText converts it only while Alt is held.
            row->setData(LauncherList::HotkeyRole, tables.read(ShortcutRecord::Hotkey));
            list_->addItem(row);
        }
        tables.skip();
    }
    // Icons are set after the walk, once the image list holds every image the rows refer to.
    for (int row = 0; row < list_->count(); ++row) {
        QListWidgetItem* item = list_->item(row);
        item->setIcon(imageList_.icon(item->data(LauncherList::ImageRole).toInt()));
    }
    list_->setUpdatesEnabled(true);
}

// With a row selected, the row menu opens. With no selection, the operations menu opens outside
// the folder category and the add-folder menu inside it.
void ProgramsPanel::ProgramsListRightClick() {
    QMenu* menu = folderMenu_;
    if (selectedRecord() != 0) {
        menu = rowMenu_;
    } else if (state_.globals().LauncherCategory != FolderCategory) {
        menu = operationsMenu_;
    }
    menu->popup(QCursor::pos());
}

}  // namespace orvane::core
