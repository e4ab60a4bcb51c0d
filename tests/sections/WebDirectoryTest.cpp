/*
 * Tests the main window's fixed link lists. Each list button is found by matching its object name
 * against the combined directory and link catalogues. The list is then shown, opening the
 * application centre first when the catalogue's button lives there, and each row is selected
 * through WebFixture::select while the fake shell records the URLs it is asked to open.
 * TellingRows pins exact addresses, search queries or silence for sampled rows. Other tests cover
 * outline geometry, closing, remembered selection, the quick-query tree refilling from its SQLite
 * store, and error boxes when the shell refuses a URL.
 */
#include "appdirectory/AppDirectoryData.h"
#include "links/FixedLinkList.h"
#include "links/LinkCatalogues.h"
#include "sections/WebFixture.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QUrl>
#include <variant>
#include <vector>

using orvane::testing::WebFixture;

namespace {

using orvane::web::FixedCatalogue;

// The buttons that show a fixed list, and the caption above the list each shows.
struct FixedList {
    // Object name of the button that shows the list; catalogueBehind matches it against each
    // catalogue's button.
    const char* button;
    // Expected caption text, compared with 透明标签9 for application-centre lists and 透明标签30 for
    // main-menu lists.
    const char* title;
};

// Fourteen entries. The first test asserts that the catalogue count equals this size, so any new
// catalogue needs a row here.
const FixedList FixedLists[] = {
    {"商务应用按钮", "商务应用"}, {"财经应用按钮", "财经应用"}, {"交流应用按钮", "交流应用"},
    {"工具应用按钮", "工具应用"}, {"生活应用按钮", "生活应用"}, {"娱乐应用按钮", "娱乐应用"},
    {"健康应用按钮", "健康应用"}, {"阅读应用按钮", "阅读应用"}, {"教育应用按钮", "教育应用"},
    {"游戏应用按钮", "游戏应用"}, {"网上购物按钮", "网上购物"}, {"常用工具按钮", "常用工具"},
    {"安全工具按钮", "安全工具"}, {"我的邮箱按钮", "我的邮箱"},
};

// The program's fixed catalogues: the application centre's and the main menu's.
std::vector<const FixedCatalogue*> catalogues() {
    // Directory categories come first, then link catalogues; both lookups return the first match,
    // so this order decides which catalogue wins if two share a button or list name.
    std::vector<const FixedCatalogue*> all;
    for (const FixedCatalogue& c : orvane::web::directoryCategories()) all.push_back(&c);
    for (const FixedCatalogue& c : orvane::web::linkCatalogues()) all.push_back(&c);
    return all;
}

// A catalogue whose button variant holds an AppCentreButton sits inside the application centre.
// The centre must be opened before that button is clicked and closed with its own close button.
bool onAppCentre(const FixedCatalogue& c) { return std::holds_alternative<orvane::core::AppCentreButton>(c.button); }

// The address a row opens; nullptr: it opens nothing; Search: the download site's
// search for the row's name.
const char Search[] = "search";
// One sampled row: list object name, row index, expected item text and expected address. Search
// rows are recognised by pointer identity with the Search array, not by string content.
struct Telling {
    const char* list;
    int row;
    const char* text;
    const char* address;
};

// Samples include blank rows (empty text, nothing opened), rows without a link, and Search rows.
// Trailing spaces in some texts are part of the item text; they are trimmed only when building the
// search query.
const Telling TellingRows[] = {
    {"商务应用列表框", 0, "鑫健酒店管理系统", "http://www.onlinedown.net/soft/102400.htm"},
    {"商务应用列表框", 8, "蓝软7000ERP生产企业管理系统(工业版) ", "http://www.onlinedown.net/soft/77233.htm"},
    {"商务应用列表框", 10, "", nullptr},
    {"商务应用列表框", 60, "", nullptr},
    {"财经应用列表框", 16, "掌上钱龙Symbian (触摸) ", "http://www.onlinedown.net/soft/107451.htm"},
    {"交流应用列表框", 1, "腾讯微博 (S60V3) ", "http://www.onlinedown.net/soft/5065.htm"},
    {"工具应用列表框", 0, "谷歌浏览器Google Chrome", "http://www.onlinedown.net/soft/7993.htm"},
    {"工具应用列表框", 14, "好 1.X浏览器", nullptr},
    {"工具应用列表框", 15, "好 2.X浏览器", nullptr},
    {"工具应用列表框", 19, "美图秀秀 2.7.0 正式版", "http://www.onlinedown.net/soft/74160.htm"},
    {"工具应用列表框", 59, "好压压缩文件管理器(HaoZip) ", Search},
    {"工具应用列表框", 79, "智能拼音输入法", "http://www.onlinedown.net/soft/76032.htm"},
    {"游戏应用列表框", 0, "木木flash小游戏合集", "http://www.onlinedown.net/soft/87187.htm"},
    {"常用工具列表框", 6, "美图秀秀", "http://www.onlinedown.net/soft/74160.htm"},
    {"常用工具列表框", 18, "WinRAR", "http://www.onlinedown.net/soft/5.htm"},
    {"常用工具列表框", 38, "中国银河证券\"双子星\"网上交易软件", "http://www.onlinedown.net/soft/16249.htm"},
    {"常用工具列表框", 50, "uusee网络电视", nullptr},
    {"常用工具列表框", 52, "易播影音盒", nullptr},
    {"常用工具列表框", 56, "QQ", "http://www.qq.com/"},
    {"常用工具列表框", 62, "小白软件管家", Search},
    {"安全工具列表框", 6, "", nullptr},
    {"安全工具列表框", 24, "", nullptr},
    {"安全工具列表框", 9, "工商银行", "http://www.icbc.com.cn/icbc/%E7%94%B5%E5%AD%90%E9%93%B6%E8%A1%8C/"},
    {"安全工具列表框", 27, "网银在线", "https://www.chinabank.com.cn/login.do"},
    {"我的邮箱列表框", 8, "QQ邮箱", "https://mail.qq.com/cgi-bin/loginpage"},
    {"我的邮箱列表框", 9, "中国联通手机邮箱", "http://mail.wo.com.cn/smsmail/login.html"},
    {"网上购物列表框", 20, "天天购物网-夏日美妆十宗“最”", "http://www.tiantian.com/"},
};

// Each test gets a fresh WebFixture, so window state, selections and recorded URLs never carry
// over between tests.
class WebDirectoryTest : public ::testing::Test {
protected:
    QAbstractButton* buttonOf(const FixedCatalogue& c) { return w.window().button(c.button); }
    // Linear search over catalogues() by button object name; returns nullptr when nothing matches,
    // which the tests assert against before using the result.
    const FixedCatalogue* catalogueBehind(const char* button) {
        for (const FixedCatalogue* c : catalogues()) {
            if (buttonOf(*c)->objectName() == QString::fromUtf8(button)) return c;
        }
        return nullptr;
    }
    // Same search keyed by the catalogue's list object name, with both sides decoded from UTF-8
    // before comparing.
    const FixedCatalogue* catalogueListedIn(const char* list) {
        for (const FixedCatalogue* c : catalogues()) {
            if (QString::fromUtf8(c->list) == QString::fromUtf8(list)) return c;
        }
        return nullptr;
    }
    // Main-menu buttons are clicked directly; application-centre buttons are reachable only after
    // 应用程序按钮 opens the centre.
    void show(const FixedCatalogue& c) {
        if (onAppCentre(c)) w.click("应用程序按钮");
        buttonOf(c)->click();
    }
    // Shows the fixed list behind the button; its catalogue, or nullptr when none is behind it.
    const FixedCatalogue* showBehind(const char* button) {
        const FixedCatalogue* c = catalogueBehind(button);
        if (c) show(*c);
        return c;
    }
    // The close button is chosen by the same split as show(): the application centre's own close
    // button, or the XP tool frame's.
    void close(const FixedCatalogue& c) { w.click(onAppCentre(c) ? "应用程序关闭按钮" : "XP工具图片框关闭按钮"); }
    WebFixture w;
};

// For every fixed list, checks the caption, list geometry, the disabled main menu while open, and
// item texts against the catalogue. For each row it checks at most one opened URL, equal to the
// catalogue row's address and not repeated on reselection.
TEST_F(WebDirectoryTest, EveryRowOfEveryListOpensAtMostOneAddressOnceAndOnlyItsOwn) {
    // Catches a catalogue whose button has no row in FixedLists; the loop below only checks the
    // other direction.
    EXPECT_EQ(catalogues().size(), std::size(FixedLists)) << "a fixed list behind a button not named here";
    for (const FixedList& l : FixedLists) {
        SCOPED_TRACE(l.button);
        const FixedCatalogue* c = catalogueBehind(l.button);
        ASSERT_NE(c, nullptr);
        show(*c);
        auto* list = w.unitAs<QListWidget>(c->list);
        ASSERT_TRUE(list->isVisible());
        EXPECT_EQ(list->geometry(), QRect(3, 38, 352, 404));
        // The main menu button stays disabled while a list is open; the end of the loop checks
        // that closing enables it again.
        EXPECT_FALSE(w.unit("主菜单按钮")->isEnabled());
        EXPECT_EQ(w.unitAs<orvane::ui::TransparentLabel>(onAppCentre(*c) ? "透明标签9" : "透明标签30")->text(),
                  QString::fromUtf8(l.title));
        ASSERT_GT(c->rows.size(), 0);
        // An exact match keeps c->rows[row] below within range for every list index.
        ASSERT_EQ(list->count(), c->rows.size());
        QStringList seen;
        for (int row = 0; row < list->count(); ++row) {
            EXPECT_EQ(list->item(row)->text(), c->rows[row].text) << row;
            // Clearing before each selection leaves opened holding only what this row triggered.
            w.shell().openedUrls.clear();
            WebFixture::select(list, row);
            const QStringList opened = w.shell().openedUrls;
            ASSERT_LE(opened.size(), 1) << row;
            if (list->item(row)->text().isEmpty()) {
                EXPECT_TRUE(opened.isEmpty()) << row;
            }
            // The row's own entry of its catalogue: its address, or nothing when it has none.
            EXPECT_EQ(opened.value(0), c->rows[row].address) << row;
            // opened.value(0) yields a default-constructed string when nothing opened, so the
            // comparison above also covers silent rows; the URL checks below run only when
            // something opened.
            if (!opened.isEmpty()) {
                // StrictMode makes invalid characters or malformed percent escapes mark the URL
                // invalid instead of being tolerated.
                const QUrl url(opened[0], QUrl::StrictMode);
                EXPECT_TRUE(url.isValid() && !url.host().isEmpty()) << row << " " << opened[0].toStdString();
                EXPECT_TRUE(url.scheme() == QStringLiteral("http") || url.scheme() == QStringLiteral("https"));
                // A row's own page: searches carry its own name.
                if (opened[0].contains(QStringLiteral("search"))) {
                    // Percent-decoding first lets a row's text, such as 小白软件管家, be found inside
                    // its encoded query string.
                    EXPECT_TRUE(
                        QUrl::fromPercentEncoding(opened[0].toUtf8()).contains(list->item(row)->text().trimmed()))
                        << row;
                }
                seen.append(opened[0]);
            }
            w.shell().openedUrls.clear();
            // Reselecting the current row changes neither the current index nor the selection, and
            // the list must not open the address a second time.
            WebFixture::select(list, row);  // the same row again
            EXPECT_TRUE(w.shell().openedUrls.isEmpty()) << row;
        }
        // The fixed links of one list never send two rows to one page, the shops' own sites apart.
        if (QString::fromUtf8(c->list) != QStringLiteral("网上购物列表框")) {
            // removeDuplicates returns how many entries it dropped; zero means no two rows of this
            // list share an address.
            EXPECT_EQ(seen.removeDuplicates(), 0);
        }
        close(*c);
        EXPECT_TRUE(w.unit("主菜单按钮")->isEnabled());
    }
}

// Search rows must open the download site's search address followed by the trimmed,
// percent-encoded text. For example, a trailing space in the text is dropped before encoding. Rows
// with an address open exactly that address, and nullptr rows open nothing.
TEST_F(WebDirectoryTest, TellingRowsOpenTheirCatalogueAddress) {
    for (const Telling& t : TellingRows) {
        SCOPED_TRACE(std::string(t.list) + " row " + std::to_string(t.row));
        const FixedCatalogue* c = catalogueListedIn(t.list);
        ASSERT_NE(c, nullptr);
        show(*c);
        auto* list = w.unitAs<QListWidget>(t.list);
        ASSERT_TRUE(list->isVisible());
        // Guards item(t.row) below against a row beyond the list.
        ASSERT_LT(t.row, list->count());
        EXPECT_EQ(list->item(t.row)->text(), QString::fromUtf8(t.text));
        w.shell().openedUrls.clear();
        WebFixture::select(list, t.row);
        // Pointer comparison: only entries that used the Search array reach this branch, whatever
        // their text.
        if (t.address == Search) {
            EXPECT_EQ(w.shell().openedUrls,
                      QStringList{QStringLiteral("http://www.onlinedown.net/search.php?searchname=") +
                                  QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(t.text).trimmed()))});
        } else if (t.address) {
            EXPECT_EQ(w.shell().openedUrls, QStringList{QString::fromUtf8(t.address)});
        } else {
            EXPECT_TRUE(w.shell().openedUrls.isEmpty());
        }
        // A list keeps its choice across close and reopen (see AListShownAgainKeepsItsChoice), so
        // the selection is cleared before the next entry for the same list.
        WebFixture::select(list, -1);
        close(*c);
    }
}

// After the other-apps tree has been shown and closed, a category button restores the category's
// own outline. For example, 图片框38 moves from x 2 to x 3 and 图片框41 from y 443 to y 442. The hint
// strip 图片框5 and the tree stay hidden.
TEST_F(WebDirectoryTest, ACategoryAfterTheOtherAppsListTakesTheCategoryOutlineAndNoHint) {
    w.click("应用程序按钮");
    w.click("其它应用按钮");
    EXPECT_TRUE(w.unit("图片框5")->isVisible());
    EXPECT_EQ(w.unit("图片框5")->pos(), QPoint(20, 460));
    EXPECT_EQ(w.unit("图片框38")->geometry(), QRect(2, 38, 1, 404));
    EXPECT_EQ(w.unit("图片框41")->geometry(), QRect(3, 443, 352, 1));
    EXPECT_EQ(w.unit("图片框4")->pos(), QPoint(16, 36));
    w.click("应用程序关闭按钮");
    EXPECT_FALSE(w.unit("图片框5")->isVisible());
    EXPECT_FALSE(w.unit("图片框4")->isVisible());
    EXPECT_TRUE(w.unit("应用程序图片框")->isVisible());
    w.click("财经应用按钮");
    EXPECT_EQ(w.unit("图片框38")->geometry(), QRect(3, 38, 1, 404));
    EXPECT_EQ(w.unit("图片框39")->geometry(), QRect(3, 38, 352, 1));
    EXPECT_EQ(w.unit("图片框40")->geometry(), QRect(355, 38, 1, 404));
    EXPECT_EQ(w.unit("图片框41")->geometry(), QRect(3, 442, 352, 1));
    EXPECT_FALSE(w.unit("图片框5")->isVisible());
    EXPECT_FALSE(w.unit("其它应用超级列表框")->isVisible());
}

// Closing the application centre over the other-apps tree hides frame 图片框4, moves it to x 400 (as
// the XP tool frame is moved on close) and enables the main menu again. A category button then
// brings back the close button and disables the menu.
TEST_F(WebDirectoryTest, TheApplicationListClosesAsTheMainMenusListFrameDoes) {
    w.click("应用程序按钮");
    w.click("其它应用按钮");
    w.click("应用程序关闭按钮");
    EXPECT_TRUE(w.unit("图片框4")->isHidden());
    EXPECT_EQ(w.unit("图片框4")->x(), 400);
    EXPECT_TRUE(w.unit("应用程序关闭按钮")->isHidden());
    EXPECT_TRUE(w.unit("其它应用超级列表框")->isHidden());
    EXPECT_TRUE(w.unit("主菜单按钮")->isEnabled());
    w.click("游戏应用按钮");
    EXPECT_FALSE(w.unit("应用程序关闭按钮")->isHidden());
    EXPECT_FALSE(w.unit("主菜单按钮")->isEnabled());
}

// Row 3 stays current after closing, showing another list, closing that and reopening, so neither
// close nor reshow resets a list's selection.
TEST_F(WebDirectoryTest, AListShownAgainKeepsItsChoice) {
    w.click("我的邮箱按钮");
    WebFixture::select(w.unitAs<QListWidget>("我的邮箱列表框"), 3);
    w.click("XP工具图片框关闭按钮");
    EXPECT_FALSE(w.unit("XP工具图片框")->isVisible());
    EXPECT_EQ(w.unit("XP工具图片框")->x(), 400);
    EXPECT_FALSE(w.unit("XP工具图片框关闭按钮")->isVisible());
    w.click("网上购物按钮");
    EXPECT_FALSE(w.unit("我的邮箱列表框")->isVisible());
    w.click("XP工具图片框关闭按钮");
    w.click("我的邮箱按钮");
    EXPECT_EQ(w.unitAs<QListWidget>("我的邮箱列表框")->currentRow(), 3);
}

TEST_F(WebDirectoryTest, QuickQueryRefillsFromItsStoreAtEveryClickAndShowsTheHint) {
    // Shown beforehand so the next check proves the quick-query button hides it.
    w.unit("无权提示图片框")->show();
    w.click("快速查询按钮");
    EXPECT_FALSE(w.unit("无权提示图片框")->isVisible());
    EXPECT_EQ(w.unit("无权提示图片框")->pos(), QPoint(472, 512));
    EXPECT_EQ(w.unit("图片框5")->pos(), QPoint(19, 460));
    EXPECT_TRUE(w.unit("图片框5")->isVisible());
    EXPECT_EQ(w.unitAs<orvane::ui::TransparentLabel>("透明标签30")->text(), QStringLiteral("快速查询"));
    auto* list = w.unitAs<QTreeWidget>("快速查询超级列表框");
    const int before = list->topLevelItemCount();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outside"));
        db.setDatabaseName(w.program().folder().file(QStringLiteral("data/Inquiry.dat")));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("insert into Program(标题,地址) values ('Outside','http://o.example/')")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("outside"));
    w.click("XP工具图片框关闭按钮");
    EXPECT_FALSE(w.unit("图片框5")->isVisible());
    w.click("快速查询按钮");
    // One more row than before shows the tree is reloaded from Inquiry.dat on each click, not
    // filled once.
    EXPECT_EQ(list->topLevelItemCount(), before + 1);
    // The catalogue buttons leave the hint strip and the notice alone.
    w.click("XP工具图片框关闭按钮");
    // Shown by hand so the check after the catalogue click proves that button leaves it visible.
    w.unit("图片框5")->show();
    w.click("安全工具按钮");
    EXPECT_TRUE(w.unit("图片框5")->isVisible());
    EXPECT_FALSE(list->isVisible());
}

// A catalogue row given as "www." and a host opens over http, as a typed site does.
TEST(FixedLinkListTest, ARowOpensItsAddressAsATypedSiteWould) {
    const orvane::web::LinkRow rows[] = {{QStringLiteral("甲"), QStringLiteral("www.example.com/a")},
                                         {QStringLiteral("乙"), QStringLiteral("http://b.example/")},
                                         {QStringLiteral("丙"), QString()}};
    WebFixture w;
    QWidget parent;
    // Built directly under a bare parent rather than inside the main window's sections.
    orvane::web::FixedLinkList list(&parent, QStringLiteral("列表"), rows);
    for (int row : {0, 1, 2}) {
        list.setCurrentRow(row);
        list.openSelected(w.window());
    }
    // Row 0 gains the http scheme, row 1 opens unchanged, and row 2, with a null address, opens
    // nothing and raises no message box.
    EXPECT_EQ(w.shell().openedUrls,
              (QStringList{QStringLiteral("http://www.example.com/a"), QStringLiteral("http://b.example/")}));
    EXPECT_TRUE(w.program().fakes().messageBoxes->shown.isEmpty());
}

// With no browser to take it, every linked row of every fixed list says which address did not
// open, over the main window, as the other sections do; a row without a link stays silent.
TEST_F(WebDirectoryTest, EveryLinkedRowTellsWhenNoBrowserOpensIt) {
    // With answer false, the fake shell still records each URL but reports failure, so openedUrls
    // shows which rows tried to open.
    w.shell().answer = false;
    auto& shown = w.program().fakes().messageBoxes->shown;
    for (const FixedList& l : FixedLists) {
        SCOPED_TRACE(l.button);
        const FixedCatalogue* c = showBehind(l.button);
        ASSERT_NE(c, nullptr);
        auto* list = w.unitAs<QListWidget>(c->list);
        int linked = 0;
        for (int row = 0; row < list->count(); ++row) {
            shown.clear();
            w.shell().openedUrls.clear();
            WebFixture::select(list, row);
            // A row that attempted nothing must not raise a message box either.
            if (w.shell().openedUrls.isEmpty()) {
                EXPECT_TRUE(shown.isEmpty()) << row;
                continue;
            }
            ++linked;
            ASSERT_EQ(shown.size(), 1) << row;
            EXPECT_EQ(shown[0].text, QStringLiteral("无法打开网址“%1”！").arg(w.shell().openedUrls[0])) << row;
            EXPECT_EQ(shown[0].title, QStringLiteral("错误"));
            // The box's parent is the main window itself.
            EXPECT_EQ(shown[0].parent.data(), static_cast<QWidget*>(&w.window()));
        }
        // Every list has at least one linked row, so a list whose links all went silent fails
        // here.
        EXPECT_GT(linked, 0);
        WebFixture::select(list, -1);
        close(*c);
    }
}

}  // namespace
