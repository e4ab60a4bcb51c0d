/*
 * Builds the text-tools panel and the separate special-tools panel that opens it, then wires each
 * button to a handler that converts the text of one box. The tool boxes named in ToolBoxes all
 * share one rectangle inside the panel. openTool shows the chosen box with its listed widgets and
 * hides the others, and the close button hides them all again. Widgets are found by object name
 * through unit, so every name in the tables must match a name given while building. The main menu
 * button stays disabled from a tool's opening until the panel's close button runs, and key presses
 * in the Martian text and the page address box reach their handlers through this panel's event
 * filter.
 */
#include "texttools/TextToolsPanel.h"

#include "mainwindow/MainWindow.h"
#include "panelparts/FormUnits.h"
#include "panelparts/PanelParts.h"
#include "program/ProgramState.h"
#include "services/MessageBoxes.h"
#include "texttools/TextConversions.h"
#include "ui/GraphicButton.h"
#include "ui/PlainTextBox.h"
#include "ui/WhiteBoxes.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace orvane::desk {

namespace {

// A row of the special-tools panel: the button's object name, its caption and its y offset. Every
// button shares x 26, width 313 and height 28.
struct SpecialToolButton {
    const char* name;
    const char* caption;
    int top;
};

// Row order must match the handlers array in buildSpecialToolsPanel, because the loop pairs the
// two by index: row 0 gets the page-source handler and row 5 the hex one.
const SpecialToolButton SpecialToolButtons[] = {
    {"网页转换源码按钮", "提取网页源码", 28},
    {"简繁体互换按钮", "简繁体互换", 64},
    {"汉字转拼音按钮", "汉字转拼音", 102},
    {"汉字与火星文互换按钮", "汉字与火星文互换", 140},
    {"数字转换汉字大写按钮", "数字转换汉字大写", 178},
    {"十六进制到十进制按钮", "十六进制到十进制", 216},
};

// The four one-pixel lines that outline the capitals number box at 6,0,340,46. The left edge is at
// x 6 and the top edge at y 0. The right edge is at x 346 (6 + 340), and the bottom edge is at y
// 46, the box's height.
const form::FrameLine CapitalsFrame[] = {{"图片框20", {6, 0, 1, 46}},
                                         {"图片框21", {6, 0, 340, 1}},
                                         {"图片框22", {346, 0, 1, 46}},
                                         {"图片框23", {6, 46, 341, 1}}};

// The object names of the tool boxes. openTool hides every one but the chosen box, and the close
// button hides them all.
const char* const ToolBoxes[] = {"图片框17", "图片框15", "图片框16", "图片框24", "图片框19", "图片框10"};

// A layout's shows list must name every text box and label the tool needs. Closing the panel hides
// all text boxes and the input label, and opening a tool shows only what is listed here.
const ToolLayout MartianTool{"汉字与火星文互换", "图片框17", {"编辑框6"}};
const ToolLayout SimpTradTool{"简繁体互换", "图片框15", {"编辑框3"}};
const ToolLayout PinyinTool{"汉字转拼音", "图片框16", {"编辑框4", "编辑框5", "透明标签11"}};
const ToolLayout HexTool{"十六进制到十进制", "图片框24", {"编辑框9", "编辑框10"}};
const ToolLayout CapitalsTool{"数字转换汉字大写", "图片框19", {"编辑框7", "编辑框8"}};

// The Martian tool's widgets that wait while its completion box is shown.
const char* const MartianWaitingUnits[] = {"编辑工具关闭按钮", "编辑框6", "汉字到火星文按钮", "火星文到汉字按钮",
                                           "汉字到火星文清除内容按钮"};

// The tables hold UTF-8 literals, so each goes through this before it becomes an object name, a
// caption or a tip.
QString u(const char* text) { return QString::fromUtf8(text); }

// The hover tips of the panel's buttons.
const struct {
    const char* button;
    const char* tip;
} HoverTips[] = {
    {"确定取网页源码按钮", "确定"},
    {"清除网址按钮", "清除网址、内容"},
    {"另存为按钮", "代码另存为"},
    {"繁体转简体清除内容按钮", "清除内容"},
    {"汉字转拼音清除内容按钮", "清除内容"},
    {"汉字到火星文清除内容按钮", "清除内容"},
    {"数字转换大写清除内容按钮", "清除内容"},
    {"完成转换关闭按钮", "关闭"},
    {"编辑工具关闭按钮", "关闭"},
};

// Applied only to QPlainTextEdit descendants in showEvent. The QLineEdit boxes get their look from
// makeWhiteBox instead.
const QString TextBoxStyle = QStringLiteral("QPlainTextEdit { background: #FFFFFF; border: 1px solid #7F9DB9; }");

}  // namespace

// The panel starts hidden. A main-menu click shows the special-tools panel, and one of that
// panel's buttons then opens this one through openTool.
TextToolsPanel::TextToolsPanel(core::MainWindow& window) : ui::PictureBox(&window), window_(window) {
    setObjectName(QStringLiteral("图片框9"));
    setPicture(QStringLiteral(":/pictures/panel_framed.svg"));
    setGeometry(400, 36, 358, 444);
    hide();
    window_.registerSectionPanel(this, core::PanelGroup::ClosedWithAppList);

    // Its text is set for each tool by openTool.
    title_ = new ui::TransparentLabel(this);
    title_->setObjectName(QStringLiteral("透明标签8"));
    title_->setTextColor(Qt::white);
    title_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    title_->setGeometry(74, 8, 214, 20);

    auto* close = window_.addButton(this, QStringLiteral("编辑工具关闭按钮"), QStringLiteral(":/pictures/close.svg"),
                                    {328, 4, 19, 17});
    connect(close, &QAbstractButton::clicked, this, [this] { TextToolsCloseButtonClick(); });

    inputLabel_ = new ui::TransparentLabel(this);
    inputLabel_->setObjectName(QStringLiteral("透明标签11"));
    inputLabel_->setText(QStringLiteral("输入汉字"));
    inputLabel_->setTextColor(Qt::white);
    QFont small = inputLabel_->font();
    small.setPixelSize(11);
    inputLabel_->setFont(small);
    inputLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    inputLabel_->setGeometry(8, 16, 60, 14);
    // Chinese stands taller than the small font's own line, which cut its characters off: the ink is
    // centred in the label instead, within the panel's title bar.
    inputLabel_->setLineSpacing(14);
    // Stays hidden until the pinyin tool lists it among the widgets its opening shows.
    inputLabel_->hide();

    // Every box is built before the hover-tip loop at the end. unit finds each tipped button by
    // name and would return null for a button not yet made.
    buildMartianBox();
    buildSimpTradBox();
    buildPinyinBox();
    buildHexBox();
    buildCapitalsBox();
    buildPageSourceBox();
    buildSpecialToolsPanel();

    connect(window_.menuButton(core::MenuButton::SpecialTools), &QAbstractButton::clicked, this,
            [this] { MainMenuSpecialToolsButtonClick(); });
    for (const auto& t : HoverTips) window_.addHoverTip(unit(t.button), u(t.tip));
}

// Made through the main window as a panel of its own, not as a child of this one, and registered
// with no panel group given.
void TextToolsPanel::buildSpecialToolsPanel() {
    specialTools_ =
        window_.addPanel(QStringLiteral("特殊工具图片框"), QStringLiteral(":/pictures/panel_plain.svg"), {363, 466});
    QWidget* panel = specialTools_;
    window_.registerSectionPanel(panel);
    // Member-function pointers in the same order as SpecialToolButtons. Each button's lambda
    // captures its own pointer and calls it on this panel.
    void (TextToolsPanel::*const handlers[])() = {
        &TextToolsPanel::SpecialToolsPageSourceButtonClick, &TextToolsPanel::SpecialToolsSimpTradButtonClick,
        &TextToolsPanel::SpecialToolsPinyinButtonClick,     &TextToolsPanel::SpecialToolsMartianButtonClick,
        &TextToolsPanel::SpecialToolsCapitalsButtonClick,   &TextToolsPanel::SpecialToolsHexButtonClick,
    };
    QFont font = panel->font();
    font.setPixelSize(13);
    // The bound 6 is the row count of both SpecialToolButtons and handlers, so adding a tool means
    // growing both tables and this bound.
    for (int i = 0; i < 6; ++i) {
        const SpecialToolButton& b = SpecialToolButtons[i];
        auto* button =
            window_.addButton(panel, u(b.name), QStringLiteral(":/pictures/okbutton.svg"), {26, b.top, 313, 28});
        button->setText(u(b.caption));
        button->setFont(font);
        connect(button, &QAbstractButton::clicked, this, [this, handler = handlers[i]] { (this->*handler)(); });
    }
}

// Every tool box takes the same rectangle, from 3,38 to 355,442 inside the 358 by 444 panel, just
// under the title. The boxes overlap, and openTool keeps only one of them shown.
QWidget* TextToolsPanel::addToolBox(const char* name) {
    auto* box = new QWidget(this);
    box->setObjectName(u(name));
    box->setGeometry(3, 38, 352, 404);
    box->hide();
    window_.registerSectionPanel(box, core::PanelGroup::ClosedWithAppList);
    return box;
}

// Gives the tool buttons the small-button picture and a 12-pixel caption. The special-tools
// buttons and the close buttons are made by window_.addButton directly.
ui::GraphicButton* TextToolsPanel::addButton(QWidget* parent, const char* name, const char* caption, QRect place) {
    auto* button = window_.addButton(parent, u(name), QStringLiteral(":/pictures/smallbutton.svg"), place);
    button->setText(u(caption));
    QFont font = button->font();
    font.setPixelSize(12);
    button->setFont(font);
    return button;
}

// Recorded in textBoxes_ so that the close handler hides it with the rest.
ui::PlainTextBox* TextToolsPanel::addTextBox(QWidget* parent, const char* name, QRect place) {
    auto* box = new ui::PlainTextBox(parent);
    box->setObjectName(u(name));
    box->setGeometry(place);
    textBoxes_.push_back(box);
    return box;
}

// Also recorded in textBoxes_. It is no QPlainTextEdit, so showEvent's styling skips it and
// makeWhiteBox gives it its look.
QLineEdit* TextToolsPanel::addLineBox(QWidget* parent, const char* name, QRect place) {
    auto* line = new QLineEdit(parent);
    line->setObjectName(u(name));
    line->setGeometry(place);
    ui::makeWhiteBox(line);
    textBoxes_.push_back(line);
    return line;
}

void TextToolsPanel::buildMartianBox() {
    QWidget* box = addToolBox("图片框17");
    martianText_ = addTextBox(box, "编辑框6", {6, 0, 340, 358});
    // The filter hands this box's key presses to TextToolsMartianEditKeyDown, which takes over
    // Ctrl+A.
    martianText_->installEventFilter(this);
    connect(addButton(box, "汉字到火星文按钮", "汉字→火星文", {78, 370, 87, 22}), &QAbstractButton::clicked, this,
            [this] { TextToolsToMartianButtonClick(); });
    connect(addButton(box, "火星文到汉字按钮", "火星文→汉字", {168, 370, 87, 22}), &QAbstractButton::clicked, this,
            [this] { TextToolsFromMartianButtonClick(); });
    connect(addButton(box, "汉字到火星文清除内容按钮", "清除", {258, 370, 34, 22}), &QAbstractButton::clicked, this,
            [this] { TextToolsMartianClearButtonClick(); });

    // The completion box is drawn over the text area at 24,120 inside the Martian box. It stays
    // hidden until a conversion ends, when convertMartian shows it at the same spot.
    martianDone_ = new ui::PictureBox(box);
    martianDone_->setObjectName(QStringLiteral("图片框18"));
    martianDone_->setPicture(QStringLiteral(":/pictures/box.svg"));
    martianDone_->setGeometry(24, 120, 270, 74);
    martianDone_->hide();
    auto* doneTitle = new ui::TransparentLabel(martianDone_);
    doneTitle->setObjectName(QStringLiteral("透明标签13"));
    doneTitle->setText(QStringLiteral("翻译耗时"));
    doneTitle->setTextColor(Qt::white);
    doneTitle->setGeometry(8, 3, 120, 18);
    martianDoneMessage_ = new ui::TransparentLabel(martianDone_);
    martianDoneMessage_->setObjectName(QStringLiteral("透明标签12"));
    martianDoneMessage_->setGeometry(16, 40, 240, 20);
    auto* doneClose = window_.addButton(martianDone_, QStringLiteral("完成转换关闭按钮"),
                                        QStringLiteral(":/pictures/close.svg"), {240, 3, 19, 19});
    connect(doneClose, &QAbstractButton::clicked, this, [this] { TextToolsDoneCloseButtonClick(); });
}

void TextToolsPanel::buildSimpTradBox() {
    // Kept in simpTradBox_ because opening this tool sets its geometry again.
    QWidget* box = simpTradBox_ = addToolBox("图片框15");
    connect(addButton(box, "简体转繁体按钮", "简体→繁体", {132, 16, 75, 22}), &QAbstractButton::clicked, this,
            [this] { TextToolsToTraditionalButtonClick(); });
    connect(addButton(box, "繁体转简体按钮", "繁体→简体", {210, 16, 75, 22}), &QAbstractButton::clicked, this,
            [this] { TextToolsToSimplifiedButtonClick(); });
    connect(addButton(box, "繁体转简体清除内容按钮", "清除", {288, 16, 34, 22}), &QAbstractButton::clicked, this,
            [this] { TextToolsSimpTradClearButtonClick(); });
    simpTradText_ = addTextBox(box, "编辑框3", {6, 48, 340, 356});
}

void TextToolsPanel::buildPinyinBox() {
    QWidget* box = addToolBox("图片框16");
    pinyinText_ = addTextBox(box, "编辑框4", {6, 0, 340, 178});
    connect(addButton(box, "汉字转拼音下一级按钮", "转换拼音", {90, 192, 75, 22}), &QAbstractButton::clicked, this,
            [this] { TextToolsPinyinConvertButtonClick(); });
    connect(addButton(box, "汉字转拼音清除内容按钮", "清除", {200, 192, 34, 22}), &QAbstractButton::clicked, this,
            [this] { TextToolsPinyinClearButtonClick(); });
    pinyinResult_ = addTextBox(box, "编辑框5", {6, 226, 340, 178});
}

void TextToolsPanel::buildHexBox() {
    QWidget* box = addToolBox("图片框24");
    hexText_ = addTextBox(box, "编辑框10", {6, 0, 340, 182});
    hexText_->setPlainText(QStringLiteral("83F822750AE896000000EB5190909083F823751D8B45FC33C9"));
    connect(addButton(box, "十六进制按钮", "转换", {150, 194, 39, 22}), &QAbstractButton::clicked, this,
            [this] { TextToolsHexConvertButtonClick(); });
    connect(addButton(box, "十六进制到十进制清除内容按钮", "清除", {250, 194, 34, 22}), &QAbstractButton::clicked, this,
            [this] { TextToolsHexClearButtonClick(); });
    hexResult_ = addTextBox(box, "编辑框9", {6, 222, 340, 182});
}

void TextToolsPanel::buildCapitalsBox() {
    QWidget* box = addToolBox("图片框19");
    capitalsNumber_ = addLineBox(box, "编辑框7", {6, 0, 340, 46});
    capitalsFrame_ = form::FrameLines(window_, box, CapitalsFrame);
    connect(addButton(box, "数字转换大写按钮", "转换", {150, 82, 39, 22}), &QAbstractButton::clicked, this,
            [this] { TextToolsToCapitalsButtonClick(); });
    connect(addButton(box, "数字转换大写清除内容按钮", "清除", {250, 82, 34, 22}), &QAbstractButton::clicked, this,
            [this] { TextToolsCapitalsClearButtonClick(); });
    capitalsResult_ = addTextBox(box, "编辑框8", {8, 136, 340, 268});
}

void TextToolsPanel::showEvent(QShowEvent* event) {
    // The outlined look goes on the boxes alone, not on the panel, so that the panel's buttons and
    // labels keep the plain style; their scroll bars take the look the style sheet gives them. It
    // is set when the panel is first seen: setting it takes Qt longer than making the boxes.
    if (!boxesStyled_) {
        // Only boxes that exist at the first show are styled. A box added later keeps the default
        // look, because the flag stops any later pass.
        for (QPlainTextEdit* box : findChildren<QPlainTextEdit*>()) box->setStyleSheet(TextBoxStyle);
        boxesStyled_ = true;
    }
    ui::PictureBox::showEvent(event);
}

// Searches all descendants by object name and returns the first match, or null. Callers use the
// result at once, so every name passed must belong to a widget this panel built.
QWidget* TextToolsPanel::unit(const char* name) const { return findChild<QWidget*>(u(name)); }

// Ctrl+A in the Martian text is consumed (true), so only the handler's select-all runs; any other
// key returns false and the edit handles it as usual. Events of the address box are only watched,
// never consumed, before going on to the base filter.
bool TextToolsPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == martianText_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        return TextToolsMartianEditKeyDown(key->key(), key->modifiers());
    }
    if (watched == pageAddress_) followPageAddressKeys(event);
    return ui::PictureBox::eventFilter(watched, event);
}

// A press adds its key to pageAddressKeysDown_. A release removes the key and only then calls the
// key-up handler. Losing focus empties the set, so a key released after focus comes back counts as
// not pressed here.
void TextToolsPanel::followPageAddressKeys(QEvent* event) {
    if (event->type() == QEvent::FocusOut) pageAddressKeysDown_.clear();
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyPress) {
        pageAddressKeysDown_.insert(key->key());
        return;
    }
    // A release whose press went elsewhere, such as the Enter that closed a message box, is no key
    // typed here.
    if (!pageAddressKeysDown_.remove(key->key())) return;
    TextToolsPageSourceUrlKeyUp(key->key(), key->modifiers());
}

void TextToolsPanel::MainMenuSpecialToolsButtonClick() { core::MainWindow::showAt(specialTools_, 13, 24); }

// Shows the panel, sets the title and hides every other tool box, then shows the chosen box and
// its listed widgets. The main menu button stays disabled until TextToolsCloseButtonClick enables
// it.
void TextToolsPanel::openTool(const ToolLayout& tool) {
    core::MainWindow::showAt(this, 16, 36);
    title_->setText(u(tool.title));
    for (const char* box : ToolBoxes) {
        // qstrcmp compares characters, not pointers, so the chosen box is skipped even when its
        // name comes from another literal.
        if (qstrcmp(box, tool.box) != 0) unit(box)->hide();
    }
    unit(tool.box)->show();
    for (const char* name : tool.shows) unit(name)->show();
    window_.mainMenuButton()->setEnabled(false);
}

void TextToolsPanel::SpecialToolsMartianButtonClick() { openTool(MartianTool); }

// Puts the box and its text back at the geometry given at build time, undoing any change made
// since.
void TextToolsPanel::SpecialToolsSimpTradButtonClick() {
    openTool(SimpTradTool);
    simpTradBox_->setGeometry(3, 38, 352, 404);
    simpTradText_->setGeometry(6, 48, 340, 356);
}

// Moves the label back to its build-time spot in the title bar.
void TextToolsPanel::SpecialToolsPinyinButtonClick() {
    openTool(PinyinTool);
    inputLabel_->move(8, 16);
}

void TextToolsPanel::SpecialToolsHexButtonClick() { openTool(HexTool); }

// The frame lines are not in CapitalsTool's shows list, so they are shown here.
void TextToolsPanel::SpecialToolsCapitalsButtonClick() {
    openTool(CapitalsTool);
    capitalsFrame_.show();
}

// Undoes openTool and more: it hides the panel, every tool box, the input label and each recorded
// text box, then enables the main menu button again.
void TextToolsPanel::TextToolsCloseButtonClick() {
    core::MainWindow::hidePanel(this);
    for (const char* box : ToolBoxes) unit(box)->hide();
    inputLabel_->hide();
    for (QWidget* box : textBoxes_) box->hide();
    window_.mainMenuButton()->setEnabled(true);
}

// The timer covers the conversion, the clipboard copy and the showing of the completion box, since
// it is read only when the message is set. For example, 3 ms gives 翻译完成。共耗时：3ms.
void TextToolsPanel::convertMartian(bool toMartian) {
    QElapsedTimer elapsed;
    elapsed.start();
    martianText_->setPlainText(texttools::ConvertMartianText(martianText_->toPlainText(), toMartian));
    // Copies the converted text, read back from the box, to the system clipboard.
    QGuiApplication::clipboard()->setText(martianText_->toPlainText());
    core::MainWindow::showAt(martianDone_, 24, 120);
    // The Martian close, text and conversion widgets stay disabled while the completion box is up,
    // until TextToolsDoneCloseButtonClick enables them.
    for (const char* name : MartianWaitingUnits) unit(name)->setEnabled(false);
    window_.mainMenuButton()->setEnabled(false);
    martianDoneMessage_->setText(QStringLiteral("翻译完成。共耗时：%1ms").arg(elapsed.elapsed()));
}

void TextToolsPanel::TextToolsToMartianButtonClick() { convertMartian(true); }
void TextToolsPanel::TextToolsFromMartianButtonClick() { convertMartian(false); }

// Re-enables only the Martian widgets. The main menu button stays disabled because the tool is
// still open.
void TextToolsPanel::TextToolsDoneCloseButtonClick() {
    martianDone_->hide();
    for (const char* name : MartianWaitingUnits) unit(name)->setEnabled(true);
}

void TextToolsPanel::TextToolsMartianClearButtonClick() { martianText_->clear(); }

// Matches only Ctrl with no other modifier, so Ctrl+Shift+A passes through. The return value tells
// eventFilter whether to consume the key.
bool TextToolsPanel::TextToolsMartianEditKeyDown(int keyCode, Qt::KeyboardModifiers modifiers) {
    if (keyCode != Qt::Key_A || modifiers != Qt::ControlModifier) return false;
    martianText_->selectAll();
    return true;
}

// Both directions replace the whole box with the converted text, so the same box holds both input
// and output.
void TextToolsPanel::TextToolsToSimplifiedButtonClick() {
    simpTradText_->setPlainText(texttools::toSimplified(simpTradText_->toPlainText()));
}

void TextToolsPanel::TextToolsToTraditionalButtonClick() {
    simpTradText_->setPlainText(texttools::toTraditional(simpTradText_->toPlainText()));
}

void TextToolsPanel::TextToolsSimpTradClearButtonClick() { simpTradText_->clear(); }

// The result goes to a second box, so the input stays for another run.
void TextToolsPanel::TextToolsPinyinConvertButtonClick() {
    pinyinResult_->setPlainText(texttools::pinyinOfText(pinyinText_->toPlainText()));
}

void TextToolsPanel::TextToolsPinyinClearButtonClick() {
    pinyinText_->clear();
    pinyinResult_->clear();
}

// Reads the input in parts and writes the decimal result in parts to a second box, leaving the
// input as it was.
void TextToolsPanel::TextToolsHexConvertButtonClick() {
    hexResult_->setPlainTextInParts(texttools::hexPairsToDecimalInParts(hexText_->textInParts()));
}

void TextToolsPanel::TextToolsHexClearButtonClick() {
    hexText_->clear();
    hexResult_->clear();
}

// Only a Written outcome shows a result, prefixed 中文：. Otherwise the result box is emptied first;
// TooLarge then gets CapitalsTooLargeText, and every other outcome gets NotANumberText.
void TextToolsPanel::TextToolsToCapitalsButtonClick() {
    const texttools::CapitalNumerals capitals = texttools::capitalNumeralsOf(capitalsNumber_->text());
    if (capitals.outcome == texttools::CapitalNumerals::Outcome::Written) {
        capitalsResult_->setPlainText(QStringLiteral("中文：") + capitals.numerals);
        return;
    }
    // A wrong value is never shown for a text that is no number or too large a number.
    capitalsResult_->clear();
    window_.state().services().messageBoxes->show(
        &window_,
        capitals.outcome == texttools::CapitalNumerals::Outcome::TooLarge ? CapitalsTooLargeText : NotANumberText,
        services::MessageIcon::Information, QStringLiteral("提示"));
}

// Clears both the typed number and the result.
void TextToolsPanel::TextToolsCapitalsClearButtonClick() {
    capitalsNumber_->clear();
    capitalsResult_->clear();
}

}  // namespace orvane::desk
