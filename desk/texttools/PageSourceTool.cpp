/*
 * Builds and runs the page-source tool of the text tools panel: an address box, fetch and clear
 * buttons, a large text box and a Save As button. A fetch waits for an HTTP GET, keeps the raw
 * body in pageBytes_ and shows it decoded as GBK. Saving writes those raw bytes back when the box
 * is unedited, and the box text as GBK with CRLF line ends when it has been edited. The document's
 * modified flag tells these two cases apart, so each step that replaces the content clears it.
 */
#include "app/ProgramState.h"
#include "main/MainWindow.h"
#include "net/HttpGet.h"
#include "panelparts/PanelParts.h"
#include "text/Gbk.h"
#include "texttools/TextConversions.h"
#include "texttools/TextToolsPanel.h"
#include "ui/GraphicButton.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace orvane::desk {

namespace {

// A page larger than this is cut; the box shows what arrived up to here.
constexpr qint64 MaxPageBytes = 16 * 1024 * 1024;

const ToolDesign PageSourceTool{"提取网页源码", "图片框10", {"编辑框1", "编辑框2"}};

}  // namespace

void TextToolsPanel::buildPageSourceBox() {
    QWidget* box = addToolBox("图片框10");
    auto* label = new ui::TransparentLabel(box);
    label->setObjectName(QStringLiteral("透明标签10"));
    label->setText(QStringLiteral("网址："));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont font = label->font();
    font.setPixelSize(11);
    label->setFont(font);
    label->setGeometry(8, 4, 34, 20);
    window_.registerUnit(label);

    // The panel filters the address box's events, so its key presses reach the panel.
    addLineBox(box, "编辑框2", {42, 4, 227, 20})->installEventFilter(this);
    for (const char* name : {"图片框11", "图片框12", "图片框13", "图片框14"})
        window_.addFrameLine(box, QString::fromUtf8(name));

    connect(addButton(box, "确定取网页源码按钮", "确定", {274, 3, 34, 22}), &QAbstractButton::clicked, this,
            [this] { TextToolsPageSourceFetchButtonClick(); });
    connect(addButton(box, "清除网址按钮", "清除", {312, 3, 34, 22}), &QAbstractButton::clicked, this,
            [this] { TextToolsPageSourceClearButtonClick(); });
    addTextBox(box, "编辑框1", {6, 30, 340, 336});
    connect(addButton(box, "另存为按钮", "另存为", {280, 376, 51, 22}), &QAbstractButton::clicked, this,
            [this] { TextToolsPageSourceSaveAsButtonClick(); });
}

void TextToolsPanel::SpecialToolsPageSourceButtonClick() {
    window_.unitAs<QLineEdit>(QStringLiteral("编辑框2"))->setText(QStringLiteral("http://"));
    openTool(PageSourceTool);
    unit("图片框10")->setGeometry(3, 38, 352, 404);
    unit("编辑框1")->setGeometry(6, 30, 340, 336);
    // The four one-pixel lines frame the address box: left at x 42, top at y 4, right at 42 + 227
    // = 269 and bottom at 4 + 20 - 1 = 23.
    unit("图片框11")->setGeometry(42, 4, 1, 20);
    unit("图片框12")->setGeometry(42, 4, 227, 1);
    unit("图片框13")->setGeometry(269, 4, 1, 20);
    unit("图片框14")->setGeometry(42, 23, 227, 1);
    for (const char* name : {"图片框11", "图片框12", "图片框13", "图片框14"}) {
        unit(name)->show();
        unit(name)->raise();
    }
}

void TextToolsPanel::fetchPageSource(const QString& address) {
    // The fetch waits in a local event loop; a second click meanwhile must not start another.
    if (fetching_) return;
    fetching_ = true;
    net::HttpGetOptions options;
    options.timeoutMs = pageSourceTimeoutMs_;
    // 16 MiB, that is 16,777,216 bytes.
    options.maxBytes = MaxPageBytes;
    const net::HttpGetResult result = net::httpGetAndWait(QUrl(address), options);
    fetching_ = false;

    // The body is kept and shown whatever came back; nothing here checks for a failed fetch.
    pageBytes_ = result.body;
    QPlainTextEdit* content = textBox("编辑框1");
    content->setPlainText(text::fromGbk(result.body));
    // The freshly fetched page counts as unedited, so Save As writes its own bytes.
    SetPageSourceModified(false);
}

void TextToolsPanel::TextToolsPageSourceFetchButtonClick() {
    fetchPageSource(window_.unitAs<QLineEdit>(QStringLiteral("编辑框2"))->text());
}

void TextToolsPanel::TextToolsPageSourceUrlKeyUp(int keyCode, Qt::KeyboardModifiers modifiers) {
    (void)modifiers;
    // Only Enter fetches, and unlike the button it trims the address first.
    if (keyCode != Qt::Key_Return && keyCode != Qt::Key_Enter) return;
    fetchPageSource(window_.unitAs<QLineEdit>(QStringLiteral("编辑框2"))->text().trimmed());
}

void TextToolsPanel::TextToolsPageSourceClearButtonClick() {
    textBox("编辑框1")->clear();
    window_.unitAs<QLineEdit>(QStringLiteral("编辑框2"))->clear();
    // After Clear, an unedited Save As writes an empty file.
    pageBytes_.clear();
    SetPageSourceModified(false);
}

void TextToolsPanel::TextToolsPageSourceSaveAsButtonClick() {
    const QString file = window_.state().services().fileDialogs->saveFileName(
        &window_, QStringLiteral("请输入欲另存到的文本文件名："), QString(),
        QStringLiteral("文本文件(*.txt);;所有文件(*.*)"));
    // An empty name means the dialog was cancelled.
    if (file.isEmpty()) return;
    SavePageSourceToFile(file);
}

void TextToolsPanel::SetPageSourceModified(bool modified) { textBox("编辑框1")->document()->setModified(modified); }

void TextToolsPanel::SavePageSourceToFile(const QString& file) {
    QPlainTextEdit* content = textBox("编辑框1");
    // Read before the flag is cleared, so it can be restored if the save fails.
    const bool edited = content->document()->isModified();
    SetPageSourceModified(false);

    // Unedited, the page's own bytes go back out unchanged (a page in another encoding than GBK
    // would not survive the way through the box). Edited text is written as GBK.
    std::optional<QByteArray> bytes = pageBytes_;
    // When toGbkExact gives no bytes, saveTextFile writes nothing and reports the failure.
    if (edited) bytes = text::toGbkExact(texttools::withCrLf(content->toPlainText()));

    if (!saveTextFile(window_, file, bytes)) {
        // Restores the edited state, so a later save still writes the box text.
        SetPageSourceModified(edited);
        return;
    }
    // After an edited save, the saved bytes become the page bytes, so a later unedited save
    // repeats them.
    pageBytes_ = *bytes;
    window_.setWindowTitle(QStringLiteral("Orvane - ") + file);
}

}  // namespace orvane::desk
