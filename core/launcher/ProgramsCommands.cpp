/*
 * Builds the launcher panel's four command boxes (rename, properties, delete, purge) and handles
 * their buttons, as well as opening an entry when its row is activated. Each box is a hidden
 * picture box parked at commandBoxOffPlace; showCommandBox moves it to commandBoxPlace and raises
 * it, and its OK or close handler hides it again. While the delete or purge box is open, the list
 * is disabled. The properties box also disables the main menu button and the category radios
 * through setCommandTargetsEnabled. Handlers find their entry through selectedRecord, the record
 * number stored on the selected row, and reach it in the table that shortcutTable selects.
 */
#include "account/AccountFile.h"
#include "launcher/LauncherTables.h"
#include "launcher/ProgramsPanel.h"
#include "program/ProgramState.h"
#include "services/linux/ShortcutFiles.h"
#include "ui/GraphicButton.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

namespace orvane::core {

namespace {

// Where an open command box sits on the main window; every box opens at this place.
const QPoint commandBoxPlace(64, 216);
// Far below the visible area, so a box that is parked here stays out of sight even when it is
// shown.
const QPoint commandBoxOffPlace(64, 700);

// A small captioned picture button placed inside a box; the caller connects its click.
ui::GraphicButton* makeCaptionButton(QWidget* parent, const QString& name, const QString& caption, QRect place) {
    auto* button = new ui::GraphicButton(parent);
    button->setObjectName(name);
    button->setPicture(QStringLiteral(":/pictures/smallbutton.svg"));
    button->setText(caption);
    button->setGeometry(place);
    return button;
}

// Every box uses the same framed strip below its title row, so edits and buttons are placed
// relative to this frame.
QFrame* makeShapeBox(QWidget* parent, const QString& name) {
    auto* shape = new QFrame(parent);
    shape->setObjectName(name);
    shape->setFrameShape(QFrame::Box);
    shape->setGeometry(8, 32, 256, 35);
    return shape;
}

QLineEdit* makeEdit(QWidget* parent, const QString& name, int width) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(8, 8, width, 18);
    return edit;
}

}  // namespace

// Creates a titled box with its close button at the top right. The caller keeps the box and
// connects the close button, which is returned alongside it.
ProgramsPanel::CommandBox ProgramsPanel::makeCommandBox(const QString& name, const QString& titleLabelName,
                                                        const QString& title, const QString& closeButtonName) {
    CommandBox made;
    made.box = new ui::PictureBox(mainWindow_);
    made.box->setObjectName(name);
    made.box->setPicture(QStringLiteral(":/pictures/box.svg"));
    // Each box starts parked and hidden, 270 x 74, until showCommandBox brings it up.
    made.box->setGeometry(QRect(commandBoxOffPlace, QSize(270, 74)));
    made.box->hide();
    ui::addTransparentLabel(made.box, titleLabelName, title, QRect(8, 3, 200, 20));
    made.closeButton = new ui::GraphicButton(made.box);
    made.closeButton->setObjectName(closeButtonName);
    made.closeButton->setPicture(QStringLiteral(":/pictures/close.svg"));
    made.closeButton->setGeometry(240, 3, 19, 19);
    return made;
}

void ProgramsPanel::buildCommandBoxes() {
    const CommandBox rename = makeCommandBox(QStringLiteral("重命名图片框"), QStringLiteral("透明标签6"),
                                             QStringLiteral("重命名"), QStringLiteral("重命名图片框关闭按钮"));
    renameBox_ = rename.box;
    QFrame* renameShape = makeShapeBox(renameBox_, QStringLiteral("外形框1"));
    // The width of 184 leaves room for the OK button, which starts at x 200 in the same frame.
    renameEdit_ = makeEdit(renameShape, QStringLiteral("重命名编辑框"), 184);
    auto* renameOk =
        makeCaptionButton(renameShape, QStringLiteral("重命名确定"), QStringLiteral("确定"), QRect(200, 5, 48, 24));
    connect(renameOk, &QAbstractButton::clicked, this, &ProgramsPanel::ProgramsRenameOkButtonClick);
    connect(rename.closeButton, &QAbstractButton::clicked, this, &ProgramsPanel::ProgramsRenameCloseButtonClick);
    // Return in the edit confirms the name, the same as clicking OK.
    connect(renameEdit_, &QLineEdit::returnPressed, this, &ProgramsPanel::ProgramsRenameOkButtonClick);
    // The filter lets eventFilter catch Escape so that it closes the box.
    renameEdit_->installEventFilter(this);

    const CommandBox properties = makeCommandBox(QStringLiteral("图片框6"), QStringLiteral("透明标签5"),
                                                 QStringLiteral("属性"), QStringLiteral("属性窗口关闭按钮"));
    propertiesBox_ = properties.box;
    properties.closeButton->setToolTip(QStringLiteral("关闭"));
    QFrame* propertiesShape = makeShapeBox(propertiesBox_, QStringLiteral("外形框2"));
    propertiesPathEdit_ = makeEdit(propertiesShape, QStringLiteral("路径"), 200);
    auto* findTarget =
        makeCaptionButton(propertiesShape, QStringLiteral("查找目标"), QStringLiteral("GO"), QRect(216, 5, 32, 24));
    connect(findTarget, &QAbstractButton::clicked, this, &ProgramsPanel::ProgramsFindTargetButtonClick);
    connect(properties.closeButton, &QAbstractButton::clicked, this,
            &ProgramsPanel::ProgramsPropertiesCloseButtonClick);

    const CommandBox remove = makeCommandBox(QStringLiteral("删除快捷方式图片框"), QStringLiteral("透明标签21"),
                                             QStringLiteral("信息"), QStringLiteral("删除快捷方式图片框关闭按钮"));
    deleteBox_ = remove.box;
    ui::addTransparentLabel(deleteBox_, QStringLiteral("透明标签22"), QStringLiteral("要删除快捷方式吗?"),
                            QRect(16, 32, 176, 34));
    auto* deleteOk = makeCaptionButton(deleteBox_, QStringLiteral("删除快捷方式确定"), QStringLiteral("确定"),
                                       QRect(208, 37, 48, 24));
    connect(deleteOk, &QAbstractButton::clicked, this, &ProgramsPanel::ProgramsDeleteOkButtonClick);
    connect(remove.closeButton, &QAbstractButton::clicked, this, &ProgramsPanel::ProgramsDeleteCloseButtonClick);

    const CommandBox purge = makeCommandBox(QStringLiteral("删除无效快捷方式图片框"), QStringLiteral("透明标签24"),
                                            QStringLiteral("信息"), QStringLiteral("删除无效快捷方式图片框关闭按钮"));
    purgeBox_ = purge.box;
    ui::addTransparentLabel(purgeBox_, QStringLiteral("透明标签23"), QStringLiteral("您确定要删除无效快捷方式吗？"),
                            QRect(16, 32, 176, 34));
    auto* purgeOk = makeCaptionButton(purgeBox_, QStringLiteral("删除无效快捷方式确定"), QStringLiteral("确定"),
                                      QRect(208, 37, 48, 24));
    connect(purgeOk, &QAbstractButton::clicked, this, &ProgramsPanel::ProgramsPurgeOkButtonClick);
    connect(purge.closeButton, &QAbstractButton::clicked, this, &ProgramsPanel::ProgramsPurgeBoxCloseButtonClick);
}

// The box is moved before it is shown so it never appears at its parked place; raise puts it above
// the list.
void ProgramsPanel::showCommandBox(QWidget* box) {
    box->move(commandBoxPlace);
    box->show();
    box->raise();
}

// The main menu button is optional in the host and is skipped when it is null.
void ProgramsPanel::setCommandTargetsEnabled(bool enabled) {
    list_->setEnabled(enabled);
    if (QWidget* mainMenuButton = host_.mainMenuButton) mainMenuButton->setEnabled(enabled);
    for (QRadioButton* radio : radios_) radio->setEnabled(enabled);
}

void ProgramsPanel::ProgramsListItemActivated() {
    const int record = selectedRecord();
    // Record 0 means no row is selected.
    if (record == 0) return;
    records::RecordTableEngine& tables = shortcutTable();
    tables.goTo(record);
    openEntry(tables.read(ShortcutRecord::Path).toString());
}

void ProgramsPanel::openEntry(const QString& path) {
    // Any failure from startEntry is reported with the path in the message.
    if (!startEntry(path)) reportFailure(QStringLiteral("无法打开“%1”！").arg(path));
}

// For a desktop entry of type Link, its URL is opened. Any other valid desktop entry has its
// command run, in the command's working folder or else the entry file's own folder. An entry with
// no program fails. An invalid desktop entry, or any other path, is handed to the shell to open
// with its folder as the working folder.
bool ProgramsPanel::startEntry(const QString& path) {
    services::Shell& shell = *state_.services().shell;
    if (services::isDesktopEntryPath(path)) {
        const services::DesktopEntry entry = services::readDesktopEntry(path);
        if (entry.valid) {
            if (entry.type == QLatin1String("Link")) return shell.openUrl(entry.url);
            const services::ProgramCommand command = services::applicationCommand(entry, path);
            if (command.program.isEmpty()) return false;
            return shell.startProgram(command.program, command.arguments,
                                      command.workingFolder.isEmpty() ? folderOfPath(path) : command.workingFolder);
        }
    }
    return shell.openPath(path, folderOfPath(path));
}

void ProgramsPanel::reportFailure(const QString& text) {
    state_.services().messageBoxes->show(mainWindow_, text, services::MessageIcon::Stop, QStringLiteral("错误"));
}

void ProgramsPanel::ProgramsRenameMenuSelected() {
    renameEdit_->clear();
    // The edit is cleared first, so a refused user leaves no old text behind for the next opening.
    if (!checkPermissionOrRefuse(state_, mainWindow_)) return;
    showCommandBox(renameBox_);
    // The whole text is selected so that typing replaces it.
    renameEdit_->setFocus(Qt::PopupFocusReason);
    renameEdit_->selectAll();
}

void ProgramsPanel::ProgramsRenameOkButtonClick() {
    const int record = selectedRecord();
    // With no selection or an empty name, the box just closes and nothing is written.
    if (record != 0 && !renameEdit_->text().isEmpty()) {
        records::RecordTableEngine& tables = shortcutTable();
        // The write is tried only when the record can be reached.
        const bool written = tables.goTo(record) && tables.write(ShortcutRecord::Name, renameEdit_->text());
        // Another running copy may have deleted the entry since the list was filled.
        if (!written && tables.read(ShortcutRecord::Path).isValid()) {
            reportFailure(RenameFailedText);
            return;
        }
        RefreshProgramList();
        ProgramsRenameCloseButtonClick();
        if (!written) reportFailure(EntryGoneText);
        return;
    }
    ProgramsRenameCloseButtonClick();
}

void ProgramsPanel::ProgramsRenameCloseButtonClick() {
    // Focus is read before hiding, because hiding the focused edit moves the focus away; the focus
    // goes back to the list only if the edit had it.
    const bool hadKeyboard = renameEdit_->hasFocus();
    renameBox_->hide();
    // Parked again so the next showCommandBox starts from the same state.
    renameBox_->move(commandBoxOffPlace);
    if (hadKeyboard) list_->setFocus(Qt::OtherFocusReason);
}

// Escape in the rename edit closes the box and is consumed; every other event goes to the base
// filter.
bool ProgramsPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == renameEdit_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        ProgramsRenameCloseButtonClick();
        return true;
    }
    return ui::PictureBox::eventFilter(watched, event);
}

void ProgramsPanel::ProgramsPropertiesMenuSelected() {
    records::RecordTableEngine& tables = shortcutTable();
    const int record = selectedRecord();
    QString path;
    // With no selection, or a record that cannot be reached, the box still opens, showing an empty
    // path.
    if (record != 0 && tables.goTo(record)) path = tables.read(ShortcutRecord::Path).toString();
    showCommandBox(propertiesBox_);
    propertiesPathEdit_->setText(path);
    // The list, main menu button and radios stay disabled until GO or close is clicked.
    setCommandTargetsEnabled(false);
}

void ProgramsPanel::ProgramsFindTargetButtonClick() {
    // The folder comes from the edit's current text, so any change typed into the path is what
    // gets opened.
    const QString folder = folderOfPath(propertiesPathEdit_->text());
    if (!state_.services().shell->openPath(folder)) reportFailure(QStringLiteral("无法打开文件夹“%1”！").arg(folder));
    // The box closes whether or not the folder opened.
    propertiesBox_->hide();
    setCommandTargetsEnabled(true);
}

void ProgramsPanel::ProgramsPropertiesCloseButtonClick() {
    propertiesBox_->hide();
    setCommandTargetsEnabled(true);
}

void ProgramsPanel::ProgramsDeleteMenuSelected() {
    if (!checkPermissionOrRefuse(state_, mainWindow_)) return;
    shortcutTable().goFirst();
    list_->setEnabled(false);
    showCommandBox(deleteBox_);
}

void ProgramsPanel::ProgramsDeleteOkButtonClick() {
    const int record = selectedRecord();
    records::RecordTableEngine& tables = shortcutTable();
    if (record != 0 && tables.goTo(record)) {
        // The path is read before the record is removed, because it is needed to find the entry's
        // hotkey afterwards.
        const QString deletedPath = tables.read(ShortcutRecord::Path).toString();
        tables.remove();
        tables.purge();
        // Only the first hotkey record with the same path is removed, and its identifier is
        // unregistered with the hotkeys service.
        if (tables.select(HotkeyTableAlias)) {
            tables.goFirst();
            if (tables.findForward([&] { return tables.read(HotkeyRecord::Path).toString() == deletedPath; })) {
                const int identifier = tables.read(HotkeyRecord::Identifier).toInt();
                tables.remove();
                tables.purge();
                state_.services().hotkeys->unregisterHotkey(identifier);
            }
        }
        // The shortcut table is selected again after working in the hotkey table, as the other
        // handlers expect.
        tables.select(ShortcutTableAlias);
        RefreshProgramList();
    }
    // The box closes and the list is re-enabled even when no record was deleted.
    deleteBox_->hide();
    list_->setEnabled(true);
}

void ProgramsPanel::ProgramsDeleteCloseButtonClick() {
    deleteBox_->hide();
    list_->setEnabled(true);
}

void ProgramsPanel::ProgramsPurgeMenuSelected() {
    list_->setEnabled(false);
    showCommandBox(purgeBox_);
}

void ProgramsPanel::ProgramsPurgeOkButtonClick() {
    // Removes, in the shortcut table, every non-folder entry whose file is missing; the list is
    // then reloaded from the table.
    PurgeInvalidShortcuts(state_);
    RefreshProgramList();
    list_->setEnabled(true);
    purgeBox_->hide();
}

void ProgramsPanel::ProgramsPurgeBoxCloseButtonClick() {
    list_->setEnabled(true);
    purgeBox_->hide();
}

}  // namespace orvane::core
