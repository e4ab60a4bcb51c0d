#include "notepad/NotepadPanel.h"

#include "files/TemporaryFiles.h"
#include "files/WholeFile.h"
#include "mainwindow/MainWindow.h"
#include "panelparts/PanelParts.h"
#include "program/ProgramState.h"
#include "program/Settings.h"
#include "text/Gbk.h"
#include "ui/GraphicButton.h"
#include "ui/PlainTextBox.h"
#include "ui/WhiteBoxes.h"

#include <QFileInfo>
#include <QLineEdit>

namespace orvane::desk {

namespace {

struct NotepadButton {
    const char* name;
    const char* caption;
    int left;
};

const NotepadButton NotepadButtons[] = {
    {"新建文本按钮", "新建", 18},
    {"打开文本按钮", "打开", 128},
    {"保存文件按钮", "保存", 240},
};

const form::FrameLine TextFrame[] = {
    {"图片框56", {6, 32, 1, 306}},
    {"图片框57", {6, 32, 340, 1}},
    {"图片框58", {346, 32, 1, 306}},
    {"图片框59", {6, 338, 340, 1}},
};

const QByteArray Utf8Mark("\xEF\xBB\xBF");

// The largest file the notepad opens, and so the largest it saves.
constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;

// A save killed halfway leaves a temporary file of the note beside it, which only a save of that
// same note would clear: every folder the notepad works in is cleared of them.
void removeInterruptedSaves(const QString& file) { files::removeLeftoversIn(QFileInfo(file).absolutePath()); }

// Valid UTF-8 is exactly what survives the way there and back.
bool isUtf8(const QByteArray& bytes) { return QString::fromUtf8(bytes).toUtf8() == bytes; }

bool hasNonAscii(const QByteArray& bytes) {
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    }
    return false;
}

}  // namespace

NotepadPanel::FileFormat NotepadPanel::formatOf(const QByteArray& bytes) {
    FileFormat format;
    format.byteOrderMark = bytes.startsWith(Utf8Mark) && isUtf8(bytes.mid(3));
    format.utf8 = format.byteOrderMark || (hasNonAscii(bytes) && isUtf8(bytes));
    const qsizetype firstBreak = bytes.indexOf('\n');
    if (firstBreak >= 0) format.lineBreak = firstBreak > 0 && bytes[firstBreak - 1] == '\r' ? "\r\n" : "\n";
    return format;
}

NotepadPanel::NotepadPanel(core::MainWindow& window) : ui::PictureBox(&window), window_(window) {
    setObjectName(QStringLiteral("记事本图片框"));
    setPicture(QStringLiteral(":/pictures/panel_framed.svg"));
    setGeometry(400, 36, 358, 444);
    hide();

    auto* title = new ui::TransparentLabel(this);
    title->setObjectName(QStringLiteral("透明标签77"));
    title->setText(QStringLiteral("记事本"));
    title->setTextColor(Qt::white);
    title->setGeometry(154, 8, 80, 20);

    auto* close = window_.addButton(this, QStringLiteral("关闭记事本按钮"), QStringLiteral(":/pictures/close.svg"),
                                    {328, 4, 19, 17});
    connect(close, &QAbstractButton::clicked, this, [this] { NotepadCloseButtonClick(); });

    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("图片框68"));
    content_->setGeometry(3, 38, 352, 404);

    text_ = new ui::PlainTextBox(content_);
    text_->setObjectName(QStringLiteral("记事本编辑框"));
    text_->setGeometry(7, 32, 339, 306);
    ui::makeWhiteBox(text_);

    fileName_ = new QLineEdit(content_);
    fileName_->setObjectName(QStringLiteral("记事本编辑框2"));
    fileName_->setGeometry(296, 8, 53, 24);

    textFrame_ = form::FrameLines(window_, content_, TextFrame);

    void (NotepadPanel::*const handlers[])() = {&NotepadPanel::NotepadNewButtonClick,
                                                &NotepadPanel::NotepadOpenButtonClick,
                                                &NotepadPanel::NotepadSaveButtonClick};
    for (int i = 0; i < 3; ++i) {
        const NotepadButton& b = NotepadButtons[i];
        auto* button = window_.addButton(content_, QString::fromUtf8(b.name), QStringLiteral(":/pictures/okbutton.svg"),
                                         {b.left, 368, 89, 19});
        button->setText(QString::fromUtf8(b.caption));
        QFont font = button->font();
        font.setPixelSize(12);
        button->setFont(font);
        connect(button, &QAbstractButton::clicked, this, [this, handler = handlers[i]] { (this->*handler)(); });
    }

    connect(window_.menuButton(core::MenuButton::Notepad), &QAbstractButton::clicked, this,
            [this] { MainMenuNotepadButtonClick(); });
}

QString NotepadPanel::startFolder() const {
    return core::settings::read(window_.state().folders(), core::settings::NotepadFolder);
}

void NotepadPanel::MainMenuNotepadButtonClick() {
    // Asks first when the box still holds a changed text; kept, it shows again.
    NotepadNewButtonClick();
    core::MainWindow::showAt(this, 16, 36);
    content_->show();
    text_->show();
    textFrame_.show();
    window_.mainMenuButton()->setEnabled(false);
}

void NotepadPanel::NotepadNewButtonClick() {
    if (!mayLeaveText()) return;
    text_->clear();
    text_->document()->setModified(false);
    fileName_->clear();
    format_ = FileFormat();
}

bool NotepadPanel::mayLeaveText() {
    if (!text_->document()->isModified()) return true;
    const services::MessageAnswer answer = window_.state().services().messageBoxes->show(
        &window_, NotepadUnsavedText, {services::MessageIcon::Question, services::MessageButtons::SaveDiscardCancel},
        QStringLiteral("记事本"));
    if (answer == services::MessageAnswer::Save) return saveText();
    if (answer != services::MessageAnswer::Discard) return false;
    text_->document()->setModified(false);
    return true;
}

void NotepadPanel::NotepadOpenButtonClick() {
    const QString file = window_.state().services().fileDialogs->openFileName(
        &window_, QStringLiteral("打开"), startFolder(), QStringLiteral("文本文件(*.txt)"));
    if (file.isEmpty() || !mayLeaveText()) return;
    removeInterruptedSaves(file);

    // The whole file goes into the box on the interface thread: a file past the cap, a folder or a
    // device is refused before anything is read, and the box keeps what it holds.
    const std::optional<QByteArray> bytes = readTextFile(file);
    if (!bytes) return;
    format_ = formatOf(*bytes);
    // Decoded straight into the box, which makes CR LF one line break: the file's text never stands
    // whole beside the box's.
    QStringDecoder decoder = format_.utf8 ? QStringDecoder(QStringDecoder::Utf8) : QStringDecoder("GBK");
    const QByteArrayView text = QByteArrayView(*bytes).sliced(format_.byteOrderMark ? Utf8Mark.size() : 0);
    text_->setPlainTextInParts(ui::PlainTextBox::decodedParts(text, decoder, true));
    fileName_->setText(file);
}

std::optional<QByteArray> NotepadPanel::readTextFile(const QString& file) {
    files::WholeFile whole = files::readWholeFile(file, MaxFileBytes);
    if (whole.state == files::WholeFile::State::Read) return std::move(whole.bytes);
    window_.state().services().messageBoxes->show(
        &window_,
        whole.state == files::WholeFile::State::TooLarge ? NotepadTooLargeText : QStringLiteral("无法打开文件！"),
        services::MessageIcon::Stop, QStringLiteral("错误"));
    return std::nullopt;
}

void NotepadPanel::NotepadSaveButtonClick() {
    if (saveText()) NotepadCloseButtonClick();
}

bool NotepadPanel::saveText() {
    QString file = window_.state().services().fileDialogs->saveFileName(&window_, QStringLiteral("保存"), startFolder(),
                                                                        QStringLiteral("文本文件(*.txt)"));
    // Cancelled: the note stays open, as after a failed save.
    if (file.isEmpty()) return false;
    if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".txt");
    removeInterruptedSaves(file);
    QString text = text_->toPlainText();
    text.replace(QStringLiteral("\n"), QString::fromLatin1(format_.lineBreak));
    std::optional<QByteArray> bytes = format_.byteOrderMark ? std::optional(Utf8Mark + text.toUtf8())
                                      : format_.utf8        ? std::optional(text.toUtf8())
                                                            : text::toGbkExact(text);
    // A note GBK cannot hold (an emoji, ß) is kept in UTF-8, which the notepad reads back as such.
    if (!bytes) {
        bytes = text.toUtf8();
        format_.utf8 = true;
    }
    if (bytes->size() > MaxFileBytes) {
        window_.state().services().messageBoxes->show(&window_, NotepadSaveTooLargeText, services::MessageIcon::Stop,
                                                      QStringLiteral("错误"));
        return false;
    }
    if (!saveTextFile(window_, file, bytes)) return false;
    text_->document()->setModified(false);
    return true;
}

void NotepadPanel::NotepadCloseButtonClick() {
    if (!mayLeaveText()) return;
    hide();
    content_->hide();
    text_->hide();
    window_.mainMenuButton()->setEnabled(true);
}

}  // namespace orvane::desk
