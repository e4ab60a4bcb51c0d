/*
 * Drives the text-tools panel through a loaded main window. Each control is found by its object
 * name and clicked as a user would click it, then the boxes, the caption, the clipboard and the
 * messages recorded by the fixture's fake message boxes are checked. The page-source tests serve
 * pages from a loopback HTTP server and wait for each background fetch to end before checking.
 * Their cases cover charset detection, cut-short and failed fetches, cancelling, trimmed
 * addresses, and saving either in the page's own charset or as GBK. File dialogs are fakes as
 * well, and each is handed its next file name before a save.
 */
#include "mainwindow/MainWindow.h"
#include "support/LoopbackHttpServer.h"
#include "support/ProgramFixture.h"
#include "support/WindowUnits.h"
#include "text/Gbk.h"
#include "texttools/TextToolsPanel.h"
#include "texttools/TextToolsSection.h"
#include "ui/GraphicButton.h"
#include "ui/PlainTextBox.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringEncoder>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <functional>

using orvane::core::MainWindow;
using orvane::desk::TextToolsPanel;
using orvane::testing::LoopbackHttpServer;
using orvane::testing::ProgramFixture;
using orvane::tests::unitOf;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

class TextToolsPanelTest : public ::testing::Test {
protected:
    // Loads a main window holding only the text-tools section, as user 管理员, with the default
    // accounts. The panel is the unit named 图片框9. An ASSERT failing here ends the test before any
    // step uses a null window or panel.
    void SetUp() override {
        f.writeDefaultAccounts();
        f.setCurrentUser(u("管理员"));
        f.state().sections = {std::make_shared<orvane::desk::TextToolsSection>()};
        window = MainWindow::load(f.state());
        ASSERT_NE(window, nullptr);
        panel = qobject_cast<TextToolsPanel*>(unit("图片框9"));
        ASSERT_NE(panel, nullptr);
    }
    QWidget* unit(const char* name) { return unitOf(*window, u(name)); }
    void click(const char* name) {
        auto* button = qobject_cast<QAbstractButton*>(unit(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The box's own text, as PlainTextBox gives it.
    orvane::ui::PlainTextBox* box(const char* name) { return qobject_cast<orvane::ui::PlainTextBox*>(unit(name)); }
    QLineEdit* line(const char* name) { return qobject_cast<QLineEdit*>(unit(name)); }
    // 透明标签8 is the panel's caption. Tests compare it with each tool's name and with the status
    // suffixes a fetch adds.
    QString title() { return unitOf<orvane::ui::TransparentLabel>(*window, u("透明标签8"))->text(); }
    QByteArray readFile(const QString& path) {
        QFile file(path);
        // A missing file reads as "<missing>", which differs from any expected bytes, including an
        // empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    ProgramFixture f;
    MainWindow* window = nullptr;
    TextToolsPanel* panel = nullptr;
};

// button opens the tool, title is the caption it must show, box is the one tool box that must be
// visible, and edits are the text controls inside that box.
struct ToolCase {
    const char* button;
    const char* title;
    const char* box;
    std::vector<const char*> edits;
};

TEST_F(TextToolsPanelTest, EachButtonOpensItsToolAloneAndClosingKeepsTheTexts) {
    const ToolCase tools[] = {
        {"网页转换源码按钮", "提取网页源码", "图片框10", {"编辑框1", "编辑框2"}},
        {"简繁体互换按钮", "简繁体互换", "图片框15", {"编辑框3"}},
        {"汉字转拼音按钮", "汉字转拼音", "图片框16", {"编辑框4", "编辑框5"}},
        {"汉字与火星文互换按钮", "汉字与火星文互换", "图片框17", {"编辑框6"}},
        {"数字转换汉字大写按钮", "数字转换汉字大写", "图片框19", {"编辑框7", "编辑框8"}},
        {"十六进制到十进制按钮", "十六进制到十进制", "图片框24", {"编辑框9", "编辑框10"}},
    };
    // All six tool boxes. Opening any tool must show only its own box among these.
    const char* const boxes[] = {"图片框10", "图片框15", "图片框16", "图片框17", "图片框19", "图片框24"};
    click("特殊工具按钮");
    EXPECT_TRUE(unit("特殊工具图片框")->isVisible());
    EXPECT_EQ(unit("汉字到火星文清除内容按钮")->toolTip(), u("清除内容"));
    EXPECT_EQ(unit("另存为按钮")->toolTip(), u("代码另存为"));
    // The special-tools page opens at a fixed place and size inside the window.
    EXPECT_EQ(unit("特殊工具图片框")->geometry(), QRect(13, 24, 363, 466));

    for (const ToolCase& tool : tools) {
        SCOPED_TRACE(tool.button);
        click(tool.button);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->geometry(), QRect(16, 36, 358, 444));
        EXPECT_EQ(title(), u(tool.title));
        // Exactly one box is visible: the one whose name matches the tool's own.
        for (const char* b : boxes) EXPECT_EQ(unit(b)->isVisible(), qstrcmp(b, tool.box) == 0) << b;
        for (const char* e : tool.edits) EXPECT_TRUE(unit(e)->isVisible()) << e;
        // The main-menu button stays disabled for as long as a tool is open.
        EXPECT_FALSE(unit("主菜单按钮")->isEnabled());
        // 透明标签11 is visible only while the pinyin tool (图片框16) is open.
        EXPECT_EQ(unit("透明标签11")->isVisible(), qstrcmp(tool.box, "图片框16") == 0);

        click("编辑工具关闭按钮");
        EXPECT_FALSE(panel->isVisible());
        EXPECT_TRUE(unit("主菜单按钮")->isEnabled());
        // isVisibleTo checks that each edit is hidden inside its own box, not merely hidden
        // because the whole panel has closed.
        for (const char* e : tool.edits) EXPECT_FALSE(unit(e)->isVisibleTo(unit(tool.box))) << e;
    }

    // Texts stay across closing; only the page-source tool sets its address again.
    box("编辑框3")->setPlainText(u("简体"));
    line("编辑框2")->setText(u("http://example.invalid/"));
    click("编辑工具关闭按钮");
    click("简繁体互换按钮");
    EXPECT_EQ(box("编辑框3")->toPlainText(), u("简体"));
    click("网页转换源码按钮");
    EXPECT_EQ(line("编辑框2")->text(), u("http://"));
}

TEST_F(TextToolsPanelTest, MartianConversionFillsTheClipboardAndWaitsForTheDoneBox) {
    click("特殊工具按钮");
    click("汉字与火星文互换按钮");
    box("编辑框6")->setPlainText(u("他在用字 ok"));
    click("汉字到火星文按钮");
    // 他在用字 becomes 彵茬鼡芓. The blank and the letters stay as they are.
    EXPECT_EQ(box("编辑框6")->toPlainText(), u("彵茬鼡芓 ok"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u("彵茬鼡芓 ok"));
    // The done box 图片框18 appears, and its message ends with the elapsed time in ms.
    EXPECT_TRUE(unit("图片框18")->isVisible());
    const QString message = unitOf<orvane::ui::TransparentLabel>(*window, u("透明标签12"))->text();
    EXPECT_TRUE(message.startsWith(u("翻译完成。共耗时：")) && message.endsWith(u("ms"))) << message.toStdString();
    // While the done box shows, every control of the tool and the main-menu button are disabled.
    for (const char* name : {"编辑工具关闭按钮", "编辑框6", "汉字到火星文按钮", "火星文到汉字按钮",
                             "汉字到火星文清除内容按钮", "主菜单按钮"})
        EXPECT_FALSE(unit(name)->isEnabled()) << name;

    click("完成转换关闭按钮");
    EXPECT_FALSE(unit("图片框18")->isVisible());
    for (const char* name :
         {"编辑工具关闭按钮", "编辑框6", "汉字到火星文按钮", "火星文到汉字按钮", "汉字到火星文清除内容按钮"})
        EXPECT_TRUE(unit(name)->isEnabled()) << name;
    // Closing the done box gives the tool's controls back. The main menu stays disabled because
    // the panel itself is still open.
    EXPECT_FALSE(unit("主菜单按钮")->isEnabled());

    click("火星文到汉字按钮");
    EXPECT_EQ(box("编辑框6")->toPlainText(), u("他在用字 ok"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u("他在用字 ok"));
    click("完成转换关闭按钮");

    // Ctrl+A in the box selects all of its text before the clear button is clicked.
    QTest::keyClick(box("编辑框6"), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(box("编辑框6")->textCursor().selectedText(), u("他在用字 ok"));
    click("汉字到火星文清除内容按钮");
    EXPECT_TRUE(box("编辑框6")->toPlainText().isEmpty());
}

TEST_F(TextToolsPanelTest, ToolButtonsConvertTheirBoxesAndClearButtonsEmptyThem) {
    click("特殊工具按钮");
    click("简繁体互换按钮");
    box("编辑框3")->setPlainText(u("发展"));
    click("简体转繁体按钮");
    // The conversion is by phrase, so 发 in 发展 becomes 發.
    EXPECT_EQ(box("编辑框3")->toPlainText(), u("發展"));
    click("繁体转简体按钮");
    EXPECT_EQ(box("编辑框3")->toPlainText(), u("发展"));
    click("繁体转简体清除内容按钮");
    EXPECT_TRUE(box("编辑框3")->toPlainText().isEmpty());

    click("汉字转拼音按钮");
    box("编辑框4")->setPlainText(u("拼音"));
    // An old value in the pinyin box must be replaced, not added to.
    box("编辑框5")->setPlainText(u("old"));
    click("汉字转拼音下一级按钮");
    EXPECT_EQ(box("编辑框5")->toPlainText(), u("Pīn Yīn "));
    click("汉字转拼音清除内容按钮");
    EXPECT_TRUE(box("编辑框4")->toPlainText().isEmpty() && box("编辑框5")->toPlainText().isEmpty());

    click("十六进制到十进制按钮");
    // The hex tool opens with box 10 already holding the same hex string as the long HexTest row.
    EXPECT_EQ(box("编辑框10")->toPlainText(), u("83F822750AE896000000EB5190909083F823751D8B45FC33C9"));
    box("编辑框10")->setPlainText(u("0A ff"));
    click("十六进制按钮");
    // The decimal result goes to box 9, in the same form the conversion tests expect.
    EXPECT_EQ(box("编辑框9")->toPlainText(), u("10,255,"));
    click("十六进制到十进制清除内容按钮");
    EXPECT_TRUE(box("编辑框10")->toPlainText().isEmpty() && box("编辑框9")->toPlainText().isEmpty());

    click("数字转换汉字大写按钮");
    // 图片框23 is a one-pixel-high line, 341 wide, in the capitals tool.
    EXPECT_EQ(unit("图片框23")->geometry(), QRect(6, 46, 341, 1));
    line("编辑框7")->setText(u("-12.9"));
    click("数字转换大写按钮");
    // The result carries the 中文： prefix, and only the integer part is written, cut toward zero.
    EXPECT_EQ(box("编辑框8")->toPlainText(), u("中文：负壹拾贰"));
    click("数字转换大写清除内容按钮");
    EXPECT_TRUE(line("编辑框7")->text().isEmpty() && box("编辑框8")->toPlainText().isEmpty());
}

// A text that is no number, or a number beyond what the numerals write, gets a message and no value.
TEST_F(TextToolsPanelTest, CapitalsSayWhyInsteadOfShowingAWrongValue) {
    click("特殊工具按钮");
    click("数字转换汉字大写按钮");
    const struct {
        const char* input;
        QString message;  // empty: the numerals are shown
        const char* shown;
    } cases[] = {
        {"3000000000", {}, "中文：叁拾亿"},
        {"1,000", orvane::desk::NotANumberText, ""},
        {"123456789012345678901", orvane::desk::CapitalsTooLargeText, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        // Messages are counted from here, so each case checks only what its own click added.
        const qsizetype before = f.fakes().messageBoxes->shown.size();
        // An old result is set first, so a refusal must actively empty the box rather than leave
        // the old numerals showing.
        box("编辑框8")->setPlainText(u("中文：旧的结果"));
        line("编辑框7")->setText(u(c.input));
        click("数字转换大写按钮");
        EXPECT_EQ(box("编辑框8")->toPlainText(), u(c.shown));
        if (c.message.isEmpty()) {
            EXPECT_EQ(f.fakes().messageBoxes->shown.size(), before);
            continue;
        }
        ASSERT_EQ(f.fakes().messageBoxes->shown.size(), before + 1);
        EXPECT_EQ(f.fakes().messageBoxes->shown.last().text, c.message);
        EXPECT_EQ(f.fakes().messageBoxes->shown.last().title, u("提示"));
    }
}

class PageSourceTest : public TextToolsPanelTest {
protected:
    // Each page-source test starts with the page-source tool already open.
    void SetUp() override {
        TextToolsPanelTest::SetUp();
        click("特殊工具按钮");
        click("网页转换源码按钮");
    }
    // Each fetch runs in the background; these wait for its end.
    void fetchByButton(const QString& address) {
        line("编辑框2")->setText(address);
        click("确定取网页源码按钮");
        waitForFetch();
    }
    void fetchByEnter(const QString& address) {
        line("编辑框2")->setText(address);
        QTest::keyClick(line("编辑框2"), Qt::Key_Return);
        waitForFetch();
    }
    void waitForFetch() {
        // Polls until the panel reports no running fetch, for at most 120 s. If the wait runs out,
        // the ASSERT ends the test.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->fetchingPageSource(); }, 120000));
    }
    // As if the user had typed it: the box counts as edited.
    void typeContent(const QString& text) {
        box("编辑框1")->setPlainText(text);
        // Saving treats a modified document as edited text to encode. The cases below show that
        // unedited content is saved as the fetched bytes, unchanged.
        box("编辑框1")->document()->setModified(true);
    }
    QString saveAs(const char* name) {
        // Saves land in the fixture's folder. The fake dialog is told the name before the button
        // is clicked.
        const QString path = f.folder().path() + QLatin1Char('/') + u(name);
        f.fakes().fileDialogs->setNextFileName(path);
        click("另存为按钮");
        return path;
    }
    LoopbackHttpServer server;
};

TEST_F(PageSourceTest, ShowsTheBodyAsGbkAndSavesItsBytesUnchanged) {
    const QByteArray gbkPage = orvane::text::toGbk(u("<html>中文网页\r\n</html>"));
    const QByteArray utf8Page = u("<p>汉字 ünï</p>\n").toUtf8();
    server.serve(u("/gbk"), LoopbackHttpServer::Reply{200, gbkPage});
    server.serve(u("/utf8"), LoopbackHttpServer::Reply{200, utf8Page});

    fetchByButton(server.base() + u("/gbk"));
    // With no charset declared, the body is read as GBK, and its CR LF is shown as a single line
    // break.
    EXPECT_EQ(box("编辑框1")->toPlainText(), u("<html>中文网页\n</html>"));
    QString path = saveAs("gbk.txt");
    EXPECT_EQ(readFile(path), gbkPage);
    // A successful save puts the saved path in the window title.
    EXPECT_EQ(window->windowTitle(), u("Orvane - ") + path);

    // The Enter key fetches too, and the blanks around the address are trimmed before the request.
    fetchByEnter(u("  ") + server.base() + u("/utf8") + u(" "));
    // An undeclared UTF-8 page is still read as GBK, yet saving it unedited writes its original
    // bytes back.
    EXPECT_EQ(box("编辑框1")->toPlainText(), orvane::text::fromGbk(utf8Page)) << "shown as its bytes read as GBK";
    path = saveAs("utf8.txt");
    EXPECT_EQ(readFile(path), utf8Page);
    EXPECT_EQ(f.fakes().fileDialogs->calls.last().title, u("请输入欲另存到的文本文件名："));
    EXPECT_TRUE(f.fakes().fileDialogs->calls.last().save);
    EXPECT_EQ(server.requestedPaths(), QStringList({u("/gbk"), u("/utf8")}));
}

// contentType is the header the server sends. The page text is encoded in charset before it is
// served, and an edited save must use that same charset.
struct CharsetCase {
    const char* what;
    QByteArray contentType;
    QByteArray page;      // its text before it is encoded
    const char* charset;  // the page's charset, in which it is sent and an edit is saved
};

// QStringEncoder looks the charset up by its name, as written in the table.
QByteArray encoded(const QString& text, const char* charset) {
    QStringEncoder encoder(charset);
    return encoder.encode(text);
}

// A charset in the header wins over a meta tag, a gb2312 label is treated as GBK, and an unknown
// or undeclared charset falls back to GBK.
const CharsetCase CharsetCases[] = {
    {"header", "text/html; charset=UTF-8", "<p>汉字 ünï</p>", "UTF-8"},
    {"quoted header", "text/html;charset=\"utf-8\"", "<p>汉字</p>", "UTF-8"},
    {"meta charset", "text/html", "<html><head><META charset='utf-8'></head>汉字</html>", "UTF-8"},
    {"meta http-equiv", "text/html",
     "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\n<p>汉字</p>", "UTF-8"},
    {"header before meta", "text/html; charset=utf-8", "<meta charset=\"gbk\"><p>汉字</p>", "UTF-8"},
    {"gb2312 label", "text/html; charset=gb2312", "<p>汉字 镕</p>", "GBK"},
    {"latin-1", "text/html; charset=ISO-8859-1", "<p>café</p>", "ISO-8859-1"},
    {"no-break space and line separator", "text/html; charset=utf-8", "<p>a\u00a0b\u2028c</p>\n\u00a0", "UTF-8"},
    {"none declared", "text/html", "<p>汉字</p>", "GBK"},
    {"unknown charset", "text/html; charset=x-no-such", "<p>汉字</p>", "GBK"},
};

class PageCharsetTest : public PageSourceTest, public ::testing::WithParamInterface<CharsetCase> {};

TEST_P(PageCharsetTest, ShownInTheDeclaredCharsetAndSavedInIt) {
    const CharsetCase& c = GetParam();
    const QString page = u(c.page);
    const QByteArray bytes = encoded(page, c.charset);
    LoopbackHttpServer::Reply reply{200, bytes};
    reply.contentType = c.contentType;
    server.serve(u("/page"), reply);

    fetchByButton(server.base() + u("/page"));
    EXPECT_EQ(box("编辑框1")->toPlainText(), page);
    EXPECT_EQ(readFile(saveAs("unedited.txt")), bytes) << "the bytes as fetched";

    box("编辑框1")->moveCursor(QTextCursor::End);
    QTest::keyClicks(box("编辑框1"), u("x"));
    box("编辑框1")->appendPlainText(u("é"));
    // keyClicks adds x at the end, and appendPlainText adds é as a new paragraph. The save writes
    // every line break as CR LF, encoded in the page's charset.
    const QString edited = QString(page + u("x\né")).replace(u("\n"), u("\r\n"));
    EXPECT_EQ(readFile(saveAs("edited.txt")), encoded(edited, c.charset));
    EXPECT_TRUE(f.fakes().messageBoxes->shown.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Declarations, PageCharsetTest, ::testing::ValuesIn(CharsetCases));

TEST_F(PageSourceTest, AnEditThePageCharsetCannotHoldIsRefused) {
    // The body is café in ISO-8859-1, where 0xE9 is é.
    LoopbackHttpServer::Reply reply{200, "<p>caf\xE9</p>"};
    reply.contentType = "text/html; charset=iso-8859-1";
    server.serve(u("/latin"), reply);
    fetchByButton(server.base() + u("/latin"));
    // 汉字 cannot be written in ISO-8859-1, so the save must be refused and no file created.
    box("编辑框1")->appendPlainText(u("汉字"));
    const QString path = saveAs("latin.txt");
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(f.fakes().messageBoxes->shown.size(), 1);
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].text, u("保存文件失败！"));
}

// timeoutMs is handed to the panel before the fetch, shownBytes is the length of the text that
// must be shown, and title is the caption that must follow.
struct CutShortCase {
    const char* what;
    LoopbackHttpServer::Reply reply;
    int timeoutMs;
    qsizetype shownBytes;
    const char* message;
    const char* title = "提取网页源码 - 内容不完整";
};

class PageCutShortTest : public PageSourceTest, public ::testing::WithParamInterface<CutShortCase> {};

// A page that did not arrive whole says so, and which limit ended it.
TEST_P(PageCutShortTest, SaysThePageIsIncompleteAndWhy) {
    const CutShortCase& c = GetParam();
    server.serve(u("/page"), c.reply);
    panel->setPageSourceTimeout(c.timeoutMs);
    fetchByButton(server.base() + u("/page"));
    // All these pages are ASCII, so the count of characters shown equals the count of bytes
    // received.
    EXPECT_EQ(box("编辑框1")->toPlainText().size(), c.shownBytes);
    ASSERT_EQ(f.fakes().messageBoxes->shown.size(), 1);
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].text, u(c.message));
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].style, orvane::services::MessageIcon::Warning);
    EXPECT_EQ(title(), u(c.title));

    // The next whole page clears the mark.
    panel->setPageSourceTimeout(15000);
    server.serve(u("/whole"), LoopbackHttpServer::Reply{200, "whole"});
    fetchByButton(server.base() + u("/whole"));
    EXPECT_EQ(title(), u("提取网页源码"));
    EXPECT_EQ(f.fakes().messageBoxes->shown.size(), 1);
}

// Sends 100 bytes in 10-byte chunks spaced 60 s apart. With the 3 s limit, only the first chunk
// arrives.
LoopbackHttpServer::Reply stalling() {
    LoopbackHttpServer::Reply reply{200, QByteArray(100, 'a')};
    reply.chunkBytes = 10;
    reply.chunkIntervalMs = 60000;
    return reply;
}

// Each line is 63 bytes plus its line break, 64 in all. 16 MiB / 64 + 1 = 262145 lines, which is
// 16 MiB plus 64 bytes: one line beyond the cap. The shown text is then exactly 16*1024*1024
// characters.
QByteArray overTheCap() {
    QByteArray line(63, 'a');
    line += '\n';
    return line.repeated(16 * 1024 * 1024 / 64 + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, PageCutShortTest,
    ::testing::Values(
        CutShortCase{"over the cap",
                     {200, overTheCap()},
                     60000,
                     16 * 1024 * 1024,
                     "网页超过 16 MB，只取到了前 16 MB，内容不完整！"},
        CutShortCase{"stalled", stalling(), 3000, 10, "网页 3 秒内没有收完，内容不完整！"},
        CutShortCase{
            "silent", {200, {}, -1, true}, 3000, 0, "服务器 3 秒内没有应答，未取到网页！", "提取网页源码 - 未取到网页"},
        CutShortCase{"closed early", {200, "0123456789", 4}, 15000, 4, "连接在网页收完之前中断，内容不完整！"}));

TEST_F(PageSourceTest, TheCaptionShowsAFetchIsRunning) {
    server.serve(u("/held"), LoopbackHttpServer::Reply{200, {}, -1, true});
    QString during;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Polls every 10 ms. Once the held request has reached the server, it records the caption
        // a single time and then releases the reply.
        if (server.requests(u("/held")) == 1 && during.isEmpty()) {
            during = title();
            server.release(u("/held"), LoopbackHttpServer::Reply{200, "done"});
        }
    });
    poll.start(10);
    fetchByButton(server.base() + u("/held"));
    EXPECT_EQ(during, u("提取网页源码 - 正在获取…"));
    EXPECT_EQ(title(), u("提取网页源码"));
    EXPECT_EQ(box("编辑框1")->toPlainText(), u("done"));
    EXPECT_TRUE(f.fakes().messageBoxes->shown.isEmpty());
}

// Select-all plus typing x replaces "abc". The appended 汉 starts a new line, so the saved GBK
// bytes hold x, CR LF and 汉.
TEST_F(PageSourceTest, EditedTextIsSavedAsGbkWithCrLfAndEmptyContentEmptiesTheFile) {
    server.serve(u("/page"), LoopbackHttpServer::Reply{200, "abc"});
    fetchByButton(server.base() + u("/page"));
    box("编辑框1")->selectAll();
    QTest::keyClicks(box("编辑框1"), u("x"));
    box("编辑框1")->appendPlainText(u("汉"));
    QString path = saveAs("edited.txt");
    EXPECT_EQ(readFile(path), orvane::text::toGbk(u("x\r\n汉")));
    // Saving again without editing writes what was saved.
    path = saveAs("again.txt");
    EXPECT_EQ(readFile(path), orvane::text::toGbk(u("x\r\n汉")));

    // 清除网址 empties both the content and the address. Saving afterwards writes an empty file and
    // still puts the path in the title.
    click("清除网址按钮");
    EXPECT_TRUE(box("编辑框1")->toPlainText().isEmpty() && line("编辑框2")->text().isEmpty());
    path = saveAs("again.txt");
    EXPECT_EQ(readFile(path), QByteArray());
    EXPECT_EQ(window->windowTitle(), u("Orvane - ") + path);
}

TEST_F(PageSourceTest, FailuresLeaveWhateverBodyArrived) {
    server.serve(u("/missing"), LoopbackHttpServer::Reply{404, "<h1>no such page</h1>"});
    server.serve(u("/silent"), LoopbackHttpServer::Reply{200, {}, -1, true});

    fetchByButton(server.base() + u("/missing"));
    // A 404 still shows the body that arrived.
    EXPECT_EQ(box("编辑框1")->toPlainText(), u("<h1>no such page</h1>"));

    // A 300 ms limit makes the silent server's fetch end with nothing shown.
    panel->setPageSourceTimeout(300);
    fetchByButton(server.base() + u("/silent"));
    EXPECT_TRUE(box("编辑框1")->toPlainText().isEmpty());

    // Only http and https are fetched.
    const QString secret = f.folder().path() + u("/secret.txt");
    QFile file(secret);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("local file");
    file.close();
    box("编辑框1")->setPlainText(u("before"));
    fetchByButton(QUrl::fromLocalFile(secret).toString());
    // The file address is not fetched and the box is emptied. The server's record below shows that
    // no request was made for it.
    EXPECT_TRUE(box("编辑框1")->toPlainText().isEmpty());
    EXPECT_EQ(server.requestedPaths(), QStringList({u("/missing"), u("/silent")}));
}

// A pasted address often brings blanks or a line break along: both triggers fetch it trimmed.
TEST_F(PageSourceTest, TheButtonAndEnterFetchTheAddressTrimmed) {
    server.serve(u("/p"), LoopbackHttpServer::Reply{200, "page"});
    fetchByButton(u(" ") + server.base() + u("/p\t"));
    EXPECT_EQ(box("编辑框1")->toPlainText(), u("page"));
    box("编辑框1")->clear();
    fetchByEnter(u("  ") + server.base() + u("/p "));
    EXPECT_EQ(box("编辑框1")->toPlainText(), u("page"));
    // Both fetches reach the server as /p, with the blanks and the tab gone.
    EXPECT_EQ(server.requestedPaths(), QStringList({u("/p"), u("/p")}));
    EXPECT_TRUE(f.fakes().messageBoxes->shown.isEmpty());
}

// Enter on the message box about a failed fetch closes it; its release, which then reaches the
// address box, fetches nothing.
TEST_F(PageSourceTest, EnterThatClosesTheMessageFetchesNothingMore) {
    server.serve(u("/broken"), LoopbackHttpServer::Reply{500, {}});
    QLineEdit* address = line("编辑框2");
    int boxes = 0;
    // On the first message, a Return key release is posted to the address box, as if the Enter
    // that closed the message reached it.
    f.fakes().messageBoxes->setOnShow([&](const auto&) {
        if (++boxes == 1) QCoreApplication::postEvent(address, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, {}));
    });
    fetchByEnter(server.base() + u("/broken"));
    // Delivers the posted release now. The fetch state and the counts below then show that it
    // started nothing.
    QCoreApplication::sendPostedEvents(address);
    EXPECT_FALSE(panel->fetchingPageSource());
    waitForFetch();
    EXPECT_EQ(server.requests(u("/broken")), 1);
    EXPECT_EQ(f.fakes().messageBoxes->shown.size(), 1);
}

struct NotFetchedCase {
    const char* what;
    std::function<QString(LoopbackHttpServer&)> address;
    const char* message;
};

class PageNotFetchedTest : public PageSourceTest, public ::testing::WithParamInterface<NotFetchedCase> {};

// Whatever kept the page from arriving is said, and the box keeps nothing of an earlier page.
TEST_P(PageNotFetchedTest, SaysWhyNoPageCame) {
    const NotFetchedCase& c = GetParam();
    // An earlier text is set first, so the test proves a failure empties the box.
    box("编辑框1")->setPlainText(u("earlier page"));
    fetchByButton(c.address(server));
    EXPECT_TRUE(box("编辑框1")->toPlainText().isEmpty());
    ASSERT_EQ(f.fakes().messageBoxes->shown.size(), 1);
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].text, u(c.message));
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].style, orvane::services::MessageIcon::Warning);
    EXPECT_EQ(title(), u("提取网页源码 - 未取到网页"));
}

QString closedPort(LoopbackHttpServer&) {
    // The probe takes a free local port and gives it up when it is destroyed on return, so the
    // fetch finds nothing listening there.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return QStringLiteral("http://127.0.0.1:%1/page").arg(probe.serverPort());
}

QString redirectLoop(LoopbackHttpServer& server) {
    // /loop redirects to itself, so the fetch keeps following redirects until it gives up on the
    // loop.
    LoopbackHttpServer::Reply loop{302, {}};
    loop.headers = "Location: /loop\r\n";
    server.serve(u("/loop"), loop);
    return server.base() + u("/loop");
}

QString serverError(LoopbackHttpServer& server) {
    server.serve(u("/broken"), LoopbackHttpServer::Reply{500, {}});
    return server.base() + u("/broken");
}

INSTANTIATE_TEST_SUITE_P(
    Failures, PageNotFetchedTest,
    ::testing::Values(NotFetchedCase{"refused", closedPort, "服务器拒绝了连接，未取到网页！"},
                      NotFetchedCase{"redirect loop", redirectLoop, "网页转向次数过多（循环转向），未取到网页！"},
                      NotFetchedCase{"server error", serverError, "服务器回答 HTTP 500，未取到所要的网页！"},
                      NotFetchedCase{"file address", [](LoopbackHttpServer&) { return u("file:///etc/hostname"); },
                                     "只能提取以 http:// 或 https:// 开头的网址的源码！"},
                      NotFetchedCase{"no address", [](LoopbackHttpServer&) { return u("http://"); },
                                     "只能提取以 http:// 或 https:// 开头的网址的源码！"}));

// 清除 during a fetch ends it: the box stays empty when the page would have come.
TEST_F(PageSourceTest, ClearDuringAFetchCancelsIt) {
    server.serve(u("/held"), LoopbackHttpServer::Reply{200, {}, -1, true});
    QStringList shownTexts;
    // Records every text the box ever shows, so the late page can be proved never to appear, even
    // briefly.
    QObject::connect(box("编辑框1"), &QPlainTextEdit::textChanged,
                     [&] { shownTexts.append(box("编辑框1")->toPlainText()); });
    line("编辑框2")->setText(server.base() + u("/held"));
    click("确定取网页源码按钮");
    // Waits until the server holds the request, so the clear lands on a fetch that is really
    // running.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests(u("/held")) == 1; }, 10000));
    EXPECT_TRUE(panel->fetchingPageSource());
    click("清除网址按钮");
    EXPECT_FALSE(panel->fetchingPageSource());
    EXPECT_EQ(title(), u("提取网页源码"));
    EXPECT_TRUE(line("编辑框2")->text().isEmpty());
    // The held reply is released after the cancel. Had the cancel not taken effect, this is the
    // text that could have shown.
    server.release(u("/held"), LoopbackHttpServer::Reply{200, "late page"});

    // The next fetch works as ever, and the held page never shows.
    server.serve(u("/next"), LoopbackHttpServer::Reply{200, "next page"});
    fetchByButton(server.base() + u("/next"));
    EXPECT_EQ(box("编辑框1")->toPlainText(), u("next page"));
    EXPECT_FALSE(shownTexts.contains(u("late page")));
    EXPECT_TRUE(f.fakes().messageBoxes->shown.isEmpty());
}

TEST_F(PageSourceTest, AFailedSaveReportsAndKeepsTheContent) {
    typeContent(u("kept"));
    // The folder does not exist, so the file cannot be created.
    f.fakes().fileDialogs->setNextFileName(f.folder().path() + u("/no/such/folder/x.txt"));
    window->setWindowTitle(u("Orvane"));
    click("另存为按钮");
    ASSERT_EQ(f.fakes().messageBoxes->shown.size(), 1);
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].text, u("保存文件失败！"));
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].style, orvane::services::MessageIcon::Stop);
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].title, u("错误"));
    EXPECT_EQ(box("编辑框1")->toPlainText(), u("kept"));
    // The failed save keeps both the content and the window title as they were.
    EXPECT_EQ(window->windowTitle(), u("Orvane"));

    // Text GBK cannot hold is refused rather than written with question marks.
    typeContent(u("emoji 😀"));
    const QString path = saveAs("emoji.txt");
    EXPECT_FALSE(QFile::exists(path));
    // The refused emoji save adds a second message.
    EXPECT_EQ(f.fakes().messageBoxes->shown.size(), 2);

    // A cancelled dialog writes nothing.
    click("另存为按钮");
    EXPECT_EQ(f.fakes().messageBoxes->shown.size(), 2);
}

}  // namespace
