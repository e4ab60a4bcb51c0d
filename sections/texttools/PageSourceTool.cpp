#include "mainwindow/MainWindow.h"
#include "net/HttpGet.h"
#include "panelparts/PanelParts.h"
#include "program/ProgramState.h"
#include "text/Gbk.h"
#include "texttools/TextConversions.h"
#include "texttools/TextToolsPanel.h"
#include "ui/GraphicButton.h"
#include "ui/PlainTextBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cctype>
#include <utility>

namespace orvane::desk {

// What the tool's title and a message say about a fetch that did not bring the whole page; empty
// when it did.
struct FetchReport {
    QString title;
    QString message;
};

namespace {

// A page larger than this is cut; the box shows what arrived up to here.
constexpr qint64 MaxPageBytes = 16 * 1024 * 1024;
// How far into a page its <meta> charset is looked for.
constexpr qsizetype MetaSearchBytes = 4096;

const ToolLayout PageSourceTool{"提取网页源码", "图片框10", {"编辑框1", "编辑框2"}};

const form::FrameLine PageAddressFrame[] = {{"图片框11", {42, 4, 1, 20}},
                                            {"图片框12", {42, 4, 227, 1}},
                                            {"图片框13", {269, 4, 1, 20}},
                                            {"图片框14", {42, 23, 227, 1}}};

// The value after "charset=" in a header or a tag, without quotes; empty when there is none.
QByteArray charsetParameter(const QByteArray& text) {
    const QByteArray lower = text.toLower();
    qsizetype at = 0;
    while ((at = lower.indexOf("charset", at)) >= 0) {
        at += 7;
        qsizetype i = at;
        while (i < lower.size() && (lower[i] == ' ' || lower[i] == '\t')) ++i;
        if (i >= lower.size() || lower[i] != '=') continue;
        ++i;
        while (i < lower.size() && (lower[i] == ' ' || lower[i] == '\t' || lower[i] == '"' || lower[i] == '\'')) ++i;
        qsizetype end = i;
        while (end < lower.size() && (std::isalnum(static_cast<unsigned char>(lower[end])) || lower[end] == '-' ||
                                      lower[end] == '_' || lower[end] == '.' || lower[end] == ':'))
            ++end;
        if (end > i) return lower.mid(i, end - i);
    }
    return {};
}

// The charset a page declares: the reply's header first, then a <meta> near its start, then a
// UTF-8 byte-order mark; GBK when it declares none or one this system cannot convert.
QByteArray pageCharset(const QByteArray& contentType, const QByteArray& body) {
    QByteArray charset = charsetParameter(contentType);
    if (charset.isEmpty()) {
        const QByteArray head = body.left(MetaSearchBytes);
        const QByteArray lower = head.toLower();
        for (qsizetype at = lower.indexOf("<meta"); at >= 0 && charset.isEmpty(); at = lower.indexOf("<meta", at + 5))
            charset = charsetParameter(head.mid(at, lower.indexOf('>', at) - at));
    }
    if (charset.isEmpty() && body.startsWith("\xEF\xBB\xBF")) charset = "utf-8";
    // Pages labelled GB2312 are written in its superset in practice.
    if (charset == "gb2312" || charset == "x-gbk" || charset == "gbk") return "GBK";
    if (charset.isEmpty() || !QStringDecoder(charset.constData()).isValid()) return "GBK";
    return charset;
}

QString decodePage(const QByteArray& body, const QByteArray& charset) {
    if (charset == "GBK") return text::fromGbk(body);
    QStringDecoder decoder(charset.constData());
    return decoder.decode(body);
}

// The text in the charset, or nothing when the charset cannot hold all of it.
std::optional<QByteArray> encodePage(const QString& text, const QByteArray& charset) {
    if (charset == "GBK") return text::toGbkExact(text);
    QStringEncoder encoder(charset.constData());
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError() || decodePage(bytes, charset) != text) return std::nullopt;
    return bytes;
}

QString seconds(int milliseconds) { return QString::number(milliseconds / 1000.0, 'g', 3); }

const QString IncompleteTitle = QStringLiteral("提取网页源码 - 内容不完整");
const QString NotFetchedTitle = QStringLiteral("提取网页源码 - 未取到网页");

FetchReport fetchReport(const net::HttpGetResult& result, const QUrl& url, int timeoutMs) {
    const auto incomplete = [](const QString& message) { return FetchReport{IncompleteTitle, message}; };
    const auto notFetched = [](const QString& message) { return FetchReport{NotFetchedTitle, message}; };
    if (result.ok) return {};
    if (result.tooLong) return incomplete(QStringLiteral("网页超过 16 MB，只取到了前 16 MB，内容不完整！"));
    if (result.timedOut && result.status == 0)
        return notFetched(QStringLiteral("服务器 %1 秒内没有应答，未取到网页！").arg(seconds(timeoutMs)));
    if (result.timedOut)
        return incomplete(QStringLiteral("网页 %1 秒内没有收完，内容不完整！").arg(seconds(timeoutMs)));
    if (result.status >= 200 && result.status <= 299)
        return incomplete(QStringLiteral("连接在网页收完之前中断，内容不完整！"));
    switch (result.networkError) {
        case QNetworkReply::ConnectionRefusedError:
            return notFetched(QStringLiteral("服务器拒绝了连接，未取到网页！"));
        case QNetworkReply::HostNotFoundError:
            return notFetched(QStringLiteral("找不到服务器“%1”，未取到网页！").arg(url.host()));
        case QNetworkReply::TooManyRedirectsError:
            return notFetched(QStringLiteral("网页转向次数过多（循环转向），未取到网页！"));
        case QNetworkReply::InsecureRedirectError:
        case QNetworkReply::ProtocolUnknownError:
            return notFetched(QStringLiteral("网页转向了不安全或不是网页的地址，未取到网页！"));
        default:
            break;
    }
    if (result.status != 0)
        return notFetched(QStringLiteral("服务器回答 HTTP %1，未取到所要的网页！").arg(result.status));
    return notFetched(QStringLiteral("连接服务器失败，未取到网页！"));
}

}  // namespace

void TextToolsPanel::buildPageSourceBox() {
    QWidget* box = pageSourceBox_ = addToolBox("图片框10");
    auto* label = new ui::TransparentLabel(box);
    label->setObjectName(QStringLiteral("透明标签10"));
    label->setText(QStringLiteral("网址："));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont font = label->font();
    font.setPixelSize(11);
    label->setFont(font);
    label->setGeometry(8, 4, 34, 20);

    pageAddress_ = addLineBox(box, "编辑框2", {42, 4, 227, 20});
    pageAddress_->installEventFilter(this);
    pageAddressFrame_ = form::FrameLines(window_, box, PageAddressFrame);

    connect(addButton(box, "确定取网页源码按钮", "确定", {274, 3, 34, 22}), &QAbstractButton::clicked, this,
            [this] { TextToolsPageSourceFetchButtonClick(); });
    connect(addButton(box, "清除网址按钮", "清除", {312, 3, 34, 22}), &QAbstractButton::clicked, this,
            [this] { TextToolsPageSourceClearButtonClick(); });
    pageSource_ = addTextBox(box, "编辑框1", {6, 30, 340, 336});
    connect(addButton(box, "另存为按钮", "另存为", {280, 376, 51, 22}), &QAbstractButton::clicked, this,
            [this] { TextToolsPageSourceSaveAsButtonClick(); });
}

void TextToolsPanel::SpecialToolsPageSourceButtonClick() {
    pageAddress_->setText(QStringLiteral("http://"));
    openTool(PageSourceTool);
    pageSourceBox_->setGeometry(3, 38, 352, 404);
    pageSource_->setGeometry(6, 30, 340, 336);
    pageAddressFrame_.show();
}

void TextToolsPanel::fetchPageSource(const QString& typed) {
    // A second click meanwhile must not start another fetch.
    if (pageFetch_) return;
    const QUrl address(typed.trimmed(), QUrl::StrictMode);
    if (!net::isWebAddress(address)) {
        showPageSource({}, {});
        reportPageSource({NotFetchedTitle, QStringLiteral("只能提取以 http:// 或 https:// 开头的网址的源码！")});
        return;
    }
    title_->setText(QStringLiteral("提取网页源码 - 正在获取…"));
    net::HttpGetOptions options;
    options.timeoutMs = pageSourceTimeoutMs_;
    options.maxBytes = MaxPageBytes;
    // The fetch belongs to this object: deleting it (清除) ends the request and its answer.
    pageFetch_ = new QObject(this);
    net::httpGet(address, options, pageFetch_, [this, fetch = pageFetch_, address](const net::HttpGetResult& result) {
        if (fetch != pageFetch_) return;
        pageFetch_->deleteLater();
        pageFetch_ = nullptr;
        showPageSource(result.body, result.contentType);
        reportPageSource(fetchReport(result, address, pageSourceTimeoutMs_));
    });
}

void TextToolsPanel::showPageSource(const QByteArray& body, const QByteArray& contentType) {
    pageBytes_ = body;
    pageCharset_ = pageCharset(contentType, body);
    // Decoded straight into the box: the page's text never stands whole beside the box's.
    QStringDecoder decoder(pageCharset_.constData());
    pageSource_->setPlainTextInParts(ui::PlainTextBox::decodedParts(body, decoder, pageCharset_ == "GBK"));
    SetPageSourceModified(false);
}

void TextToolsPanel::reportPageSource(const FetchReport& report) {
    title_->setText(report.title.isEmpty() ? QString::fromUtf8(PageSourceTool.title) : report.title);
    if (!report.message.isEmpty())
        window_.state().services().messageBoxes->show(&window_, report.message, services::MessageIcon::Warning,
                                                      QStringLiteral("提示"));
}

void TextToolsPanel::TextToolsPageSourceFetchButtonClick() { fetchPageSource(pageAddress_->text()); }

void TextToolsPanel::TextToolsPageSourceUrlKeyUp(int keyCode, Qt::KeyboardModifiers modifiers) {
    (void)modifiers;
    if (keyCode != Qt::Key_Return && keyCode != Qt::Key_Enter) return;
    fetchPageSource(pageAddress_->text());
}

void TextToolsPanel::TextToolsPageSourceClearButtonClick() {
    // Taken out first: whatever the request still reports while it ends belongs to no fetch.
    if (QObject* fetch = std::exchange(pageFetch_, nullptr)) {
        delete fetch;
        title_->setText(QString::fromUtf8(PageSourceTool.title));
    }
    pageSource_->clear();
    pageAddress_->clear();
    pageBytes_.clear();
    pageCharset_ = "GBK";
    SetPageSourceModified(false);
}

void TextToolsPanel::TextToolsPageSourceSaveAsButtonClick() {
    const QString file = window_.state().services().fileDialogs->saveFileName(
        &window_, QStringLiteral("请输入欲另存到的文本文件名："), QString(),
        QStringLiteral("文本文件(*.txt);;所有文件(*.*)"));
    if (file.isEmpty()) return;
    SavePageSourceToFile(file);
}

void TextToolsPanel::SetPageSourceModified(bool modified) { pageSource_->document()->setModified(modified); }

void TextToolsPanel::SavePageSourceToFile(const QString& file) {
    ui::PlainTextBox* content = pageSource_;
    const bool edited = content->document()->isModified();
    SetPageSourceModified(false);

    // Unedited, the page's own bytes go back out unchanged (bytes its charset does not allow would
    // not survive the way through the box). Edited text is written in the page's charset.
    std::optional<QByteArray> bytes = pageBytes_;
    if (edited) bytes = encodePage(texttools::withCrLf(content->toPlainText()), pageCharset_);

    if (!saveTextFile(window_, file, bytes)) {
        SetPageSourceModified(edited);
        return;
    }
    pageBytes_ = *bytes;
    window_.setWindowTitle(QStringLiteral("Orvane - ") + file);
}

}  // namespace orvane::desk
