/*
 * Builds the panel of favourite web-page slots opened from the main menu. It reads captions and
 * addresses from the slots' file and writes them back through a fresh WebPagesIni on every access.
 * A left click on a slot opens its stored address, and a right release pops up that slot's menu.
 * The menu's add item opens the shared add box with only that slot's OK button shown, and the
 * slots stay disabled until the box closes; the delete item writes cleared values. The help label
 * opens the help box, which disables the slots and the main-menu button until it is closed. One
 * event filter serves the slot buttons, the help label and the main-menu panel.
 */
#include "mypages/MyPagesPanel.h"

#include "launcher/ProgramsPanel.h"
#include "mainwindow/MainWindow.h"
#include "panelparts/SiteLines.h"
#include "program/ProgramState.h"
#include "ui/GbkLineEdit.h"
#include "ui/GraphicButton.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace orvane::webpages {

namespace {

// Body text of the help box, set each time the box opens.
const QString HelpText =
    QStringLiteral("用鼠标右键点击按钮进行添加网页和删除网页操作，名称最多可输入10个字符或5个汉字。");

ui::TransparentLabel* addTitle(QWidget* parent, const QString& name, const QString& text, QRect place) {
    auto* title = ui::addTransparentLabel(parent, name, text, place);
    title->setTextColor(Qt::white);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return title;
}

// Font size and side margins are set here; each caller sets its own length limit.
ui::GbkLineEdit* addEdit(QWidget* parent, const QString& name, QRect place) {
    auto* edit = new ui::GbkLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(place);
    QFont font = edit->font();
    font.setPixelSize(12);
    edit->setFont(font);
    edit->setTextMargins(1, 0, 1, 0);
    return edit;
}

}  // namespace

// buildSlots must run before buildAddBox, which stores each slot's OK button into slots_[n - 1],
// an entry that only buildSlots appends.
MyPagesPanel::MyPagesPanel(core::MainWindow& window) : ui::PictureBox(&window), window_(window) {
    setObjectName(QStringLiteral("我的网页图片框"));
    setPicture(QStringLiteral(":/pictures/mypages/panel.svg"));
    resize(363, 466);
    move(400, 24);
    hide();
    buildSlots();
    buildHelpLabel();
    buildAddBox();
    buildHelpBox();
    // The main menu comes back over the panel while a box may still be up (the main-menu button
    // works while adding): the box stays above it.
    mainMenu_ = window_.mainMenuPanel();
    // With no main-menu panel no filter is installed, and eventFilter's first test then never
    // matches a real object.
    if (mainMenu_) mainMenu_->installEventFilter(this);
}

// The add box is raised before the help box, so when both are up the help box ends on top.
void MyPagesPanel::raiseOpenBoxes() {
    for (QWidget* box : {addBox_, helpBox_}) {
        if (box->isVisible()) box->raise();
    }
}

// Row-major with four columns: slot 6 gives x = 8 + 90 * (5 % 4) = 98 and y = 8 + 30 * (5 / 4) =
// 38.
QPoint MyPagesPanel::slotPlace(int slot) { return {8 + 90 * ((slot - 1) % 4), 8 + 30 * ((slot - 1) / 4)}; }

// Made anew per call from the state's current folders, so every read or write goes to the file
// those folders name at that moment.
WebPagesIni MyPagesPanel::file() const { return WebPagesIni(window_.state().folders()); }

// Buttons start with the cleared caption until LoadMyPagesCaptions fills them; n is captured by
// value so each lambda keeps its own slot.
void MyPagesPanel::buildSlots() {
    QFont font = this->font();
    font.setPixelSize(12);
    for (int n = 1; n <= SlotCount; ++n) {
        Slot slot;
        slot.button = new QPushButton(WebPagesIni::clearedCaption(), this);
        slot.button->setObjectName(QStringLiteral("请添加网页按钮%1").arg(n));
        slot.button->setGeometry(QRect(slotPlace(n), QSize(78, 22)));
        slot.button->setFont(font);
        slot.button->setCursor(Qt::PointingHandCursor);
        slot.button->installEventFilter(this);
        connect(slot.button, &QPushButton::clicked, this, [this, n] { MyPagesSlotClick(n); });
        slots_.append(slot);
    }
}

// The reference points into slots_, so assigning to it caches the menu for later right clicks.
QMenu* MyPagesPanel::slotMenu(int slot) {
    // Made at the slot's first right click, so that the 56 menus cost nothing at start.
    QMenu*& menu = slots_[slot - 1].menu;
    if (menu) return menu;
    // Parented to the main window, which deletes the menu with itself.
    menu = new QMenu(QStringLiteral("添%1").arg(slot), &window_);
    menu->setObjectName(QStringLiteral("添%1").arg(slot));
    connect(menu->addAction(QStringLiteral("添加网页")), &QAction::triggered, this,
            [this, slot] { MyPagesSlotAddSelected(slot); });
    connect(menu->addAction(QStringLiteral("删除网页")), &QAction::triggered, this,
            [this, slot] { MyPagesSlotDeleteSelected(slot); });
    return menu;
}

// The family list is tried in order, so the label still gets a serif CJK font where the first
// families are absent.
void MyPagesPanel::buildHelpLabel() {
    auto* help =
        ui::addTransparentLabel(this, QStringLiteral("透明标签40"), QStringLiteral("帮助"), {288, 432, 40, 24});
    QFont font = help->font();
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC")});
    font.setPixelSize(19);
    help->setFont(font);
    help->setTextColor(QColor(0x1e, 0x5f, 0x7a));
    help->setCursor(Qt::PointingHandCursor);
    help->installEventFilter(this);
    helpLabel_ = help;
}

// One add box serves every slot. Each slot has its own OK button at the same spot, all hidden, and
// MyPagesSlotAddSelected shows only the chosen one, so the click lambda knows which slot to write.
void MyPagesPanel::buildAddBox() {
    addBox_ = window_.addPanel(QStringLiteral("添加网页图片框"), QStringLiteral(":/pictures/box.svg"), {270, 74});
    addTitle(addBox_, QStringLiteral("透明标签35"), QStringLiteral("添加网页"), {8, 3, 48, 20});
    ui::addTransparentLabel(addBox_, QStringLiteral("透明标签34"), QStringLiteral("网址："), {8, 32, 36, 16});
    ui::addTransparentLabel(addBox_, QStringLiteral("透明标签39"), QStringLiteral("名称："), {8, 54, 36, 16});
    addressEdit_ = addEdit(addBox_, QStringLiteral("网址编辑框"), {48, 30, 144, 18});
    nameEdit_ = addEdit(addBox_, QStringLiteral("名称编辑框"), {48, 51, 144, 18});
    // The address is limited in characters, the name in GBK bytes.
    addressEdit_->setMaxLength(WebPagesIni::AddressLimit);
    nameEdit_->setMaxGbkBytes(WebPagesIni::CaptionLimitBytes);
    auto* close = window_.addButton(addBox_, QStringLiteral("添加网页图片框关闭按钮"),
                                    QStringLiteral(":/pictures/close.svg"), {240, 3, 19, 19});
    connect(close, &QAbstractButton::clicked, this, [this] { MyPagesAddCloseButtonClick(); });
    for (int n = 1; n <= SlotCount; ++n) {
        auto* ok = window_.addButton(addBox_, QStringLiteral("添加网页确定%1").arg(n),
                                     QStringLiteral(":/pictures/smallbutton.svg"), {208, 37, 48, 24});
        ok->setText(QStringLiteral("确定"));
        ok->hide();
        connect(ok, &QAbstractButton::clicked, this, [this, n] { MyPagesAddSlotOkClick(n); });
        slots_[n - 1].ok = ok;
    }
}

// Both labels start empty; MyPagesHelpLabelMouseDown finds them by these object names, so the
// names must stay in step.
void MyPagesPanel::buildHelpBox() {
    helpBox_ = window_.addPanel(QStringLiteral("小帮助图片框"), QStringLiteral(":/pictures/box.svg"), {270, 74});
    addTitle(helpBox_, QStringLiteral("透明标签42"), QString(), {8, 3, 24, 20});
    ui::addTransparentLabel(helpBox_, QStringLiteral("透明标签41"), QString(), {16, 32, 240, 34});
    auto* close = window_.addButton(helpBox_, QStringLiteral("小帮助图片框关闭按钮"),
                                    QStringLiteral(":/pictures/close.svg"), {240, 3, 19, 19});
    connect(close, &QAbstractButton::clicked, this, [this] { MyPagesHelpCloseButtonClick(); });
}

// Returns a 1-based slot number, or 0 for any object that is not a slot button, such as the help
// label.
int MyPagesPanel::slotOf(QObject* button) const {
    for (int i = 0; i < slots_.size(); ++i) {
        if (slots_[i].button == button) return i + 1;
    }
    return 0;
}

// Main-menu events are only observed. Every press on the help label is swallowed, whatever the
// button, while releases pass on. Left-button events on slots go on to the base filter, so clicked
// still fires and opens the address.
bool MyPagesPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mainMenu_) {
        if (event->type() == QEvent::ZOrderChange) raiseOpenBoxes();
        return ui::PictureBox::eventFilter(watched, event);
    }
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if (!press && !release) return ui::PictureBox::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (watched == helpLabel_) {
        if (press && mouse->button() == Qt::LeftButton) MyPagesHelpLabelMouseDown();
        return press;
    }
    const int slot = slotOf(watched);
    if (slot == 0 || mouse->button() != Qt::RightButton) return ui::PictureBox::eventFilter(watched, event);
    // The press is taken too, so a right press on a slot never starts dragging the window. A
    // disabled slot still sees the button here, but does not answer it.
    const QPushButton* button = slots_[slot - 1].button;
    // The release counts only inside the button's own rectangle, so dragging off the slot before
    // letting go does nothing.
    if (release && button->isEnabled() && button->rect().contains(mouse->position().toPoint()))
        MyPagesSlotRightUp(slot);
    return true;
}

// Boxes left open from an earlier visit are raised over the panel, then the captions are reloaded
// from the file, so changes made since the last visit show.
void MyPagesPanel::MainMenuMyPagesButtonClick() {
    window_.programsPanel()->hideCategoryBarAndList();
    if (QWidget* mainMenu = window_.mainMenuPanel()) mainMenu->hide();
    core::MainWindow::showAt(this, 13, 24);
    raiseOpenBoxes();
    LoadMyPagesCaptions();
    window_.hideNoPermissionNotice();
}

void MyPagesPanel::LoadMyPagesCaptions() {
    const std::optional<QStringList> captions = file().captions();
    // Refused whole, the file would show every slot as empty: the slots keep what they show.
    if (!captions) {
        reportTooLargeFile();
        return;
    }
    // captions() holds SlotCount entries, one per slot in order, so n - 1 indexes slot n.
    for (int n = 1; n <= SlotCount; ++n) slots_[n - 1].button->setText(captions->at(n - 1));
}

// The address is read from the file at click time, not cached.
void MyPagesPanel::MyPagesSlotClick(int slot) { panelparts::openSiteAddress(window_, file().address(slot)); }

void MyPagesPanel::MyPagesSlotRightUp(int slot) {
    slotMenu(slot)->popup(window_.state().services().desktop->cursorPosition());
}

// Both edits are cleared on each opening, and every slot is disabled so no other slot can be acted
// on while the box targets this one.
void MyPagesPanel::MyPagesSlotAddSelected(int slot) {
    core::MainWindow::showAt(addBox_, 64, 216);
    addressEdit_->setText(QString());
    nameEdit_->setText(QString());
    slots_[slot - 1].ok->move(208, 37);
    for (int k = 1; k <= SlotCount; ++k) slots_[k - 1].ok->setVisible(k == slot);
    DisableMyPagesSlots();
}

bool MyPagesPanel::reportTooLargeFile() const {
    return core::reportTooLarge(*window_.state().services().messageBoxes, &window_, file().fileName());
}

bool MyPagesPanel::reportWrite(ini::Stored stored, const core::WriteFailure& failure) const {
    return core::reportWrite(*window_.state().services().messageBoxes, &window_, stored, failure);
}

// On any early return the box stays open and the slots stay disabled, until OK succeeds or the
// close button is pressed.
void MyPagesPanel::MyPagesAddSlotOkClick(int slot) {
    // A copied line brings its line break along; the blanks around an address or a name are never
    // part of it.
    const QString address = addressEdit_->text().trimmed();
    const QString name = nameEdit_->text().trimmed();
    // Whatever cannot be stored leaves the slot as it was and the box open with what was typed.
    if (!panelparts::acceptSiteLines(*window_.state().services().messageBoxes, &window_, address, name)) return;
    // A file already over the limit is reported and no write is tried.
    if (reportTooLargeFile()) return;
    if (!reportWrite(file().setSlot(slot, address, name), {MyPagesSaveFailedText, MyPagesTooLargeText})) return;
    // The caption is read back from the file, so the button shows what was stored.
    refreshSlotCaption(slot);
    addBox_->hide();
    EnableMyPagesSlots();
}

// Deletes without asking; the slot gets the cleared address and caption.
void MyPagesPanel::MyPagesSlotDeleteSelected(int slot) {
    if (reportTooLargeFile()) return;
    ini::Stored stored = file().setSlot(slot, WebPagesIni::clearedAddress(), WebPagesIni::clearedCaption());
    // A file at the limit may have no room for the cleared texts where the slot's were shorter: the
    // slot is emptied instead, which takes no room.
    if (stored == ini::Stored::TooLarge) stored = file().setSlot(slot, {}, {});
    if (!reportWrite(stored, {MyPagesDeleteFailedText, MyPagesDeleteTooLargeText})) return;
    refreshSlotCaption(slot);
}

void MyPagesPanel::refreshSlotCaption(int slot) { slots_[slot - 1].button->setText(file().caption(slot)); }

void MyPagesPanel::DisableMyPagesSlots() {
    for (const Slot& slot : slots_) slot.button->setEnabled(false);
}

void MyPagesPanel::EnableMyPagesSlots() {
    for (const Slot& slot : slots_) slot.button->setEnabled(true);
}

void MyPagesPanel::MyPagesAddCloseButtonClick() {
    addBox_->hide();
    EnableMyPagesSlots();
}

// The main-menu button stays disabled until MyPagesHelpCloseButtonClick enables it again.
void MyPagesPanel::MyPagesHelpLabelMouseDown() {
    core::MainWindow::showAt(helpBox_, 64, 206);
    helpBox_->findChild<ui::TransparentLabel*>(QStringLiteral("透明标签42"))->setText(QStringLiteral("帮助"));
    helpBox_->findChild<ui::TransparentLabel*>(QStringLiteral("透明标签41"))->setText(HelpText);
    window_.mainMenuButton()->setEnabled(false);
    DisableMyPagesSlots();
}

void MyPagesPanel::MyPagesHelpCloseButtonClick() {
    helpBox_->hide();
    window_.mainMenuButton()->setEnabled(true);
    EnableMyPagesSlots();
}

}  // namespace orvane::webpages
