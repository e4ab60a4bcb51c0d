/*
 * Drives the main window's search window through its buttons and keys, and checks two things: the
 * addresses it hands to the desktop shell, and the state file it writes below the program folder.
 * SearchTest starts a main window with only the web sections and an account logged in. It opens
 * the search window with the main window's 网搜按钮 and then finds the window's parts by object name.
 * The selected look is read from paired normal and selected buttons, and the state file is
 * compared byte for byte with an INI built in GBK. The later suites repeat this flow with an
 * unwritable state file, Escape, screen placement, a URL handler standing in for the browser, and
 * a writer that is killed while it saves.
 */
#include "WebSections.h"
#include "files/WholeFile.h"
#include "mainwindow/MainWindow.h"
#include "paths/Paths.h"
#include "search/SearchEngineTable.h"
#include "search/SearchStateIni.h"
#include "search/SearchWindow.h"
#include "sections/OwnerPlacement.h"
#include "services/linux/DesktopShell.h"
#include "support/FileWritesFail.h"
#include "support/KilledWriter.h"
#include "support/ProgramFixture.h"
#include "support/ReadOnlyFolder.h"
#include "support/WindowUnits.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <optional>

using orvane::core::MainWindow;
using orvane::testing::ProgramFixture;
using orvane::tests::unitOf;
using orvane::web::search::SearchWindow;
namespace search = orvane::web::search;

namespace {

// "中文 a&b" as the engine is told to read it: UTF-8 where the address says "ie=utf-8", GBK elsewhere.
const char* const GbkKeyword = "%D6%D0%CE%C4%20a%26b";
// Only the part before "%20a%26b" differs between the two forms: the space and the ampersand are
// escaped alike in both charsets.
const char* const Utf8Keyword = "%E4%B8%AD%E6%96%87%20a%26b";

// start() must run before open(), and every helper below needs open() to have found a window,
// because they dereference searchWindow without checking it.
class SearchTest : public ::testing::Test {
protected:
    // The sections are set on the state before MainWindow::load, so the loaded window has the web
    // sections; the result is null when load refuses to start.
    MainWindow* start() {
        f.writeDefaultAccounts();
        f.setCurrentUser(QStringLiteral("管理员"));
        f.state().sections = orvane::web::webSections();
        window = MainWindow::load(f.state());
        return window;
    }
    // Takes the first visible SearchWindow among the main window's children, so a window left
    // hidden by a close is skipped; the result also replaces searchWindow, which points the
    // helpers at a reopened window.
    SearchWindow* open() {
        QTest::mouseClick(unitOf<QAbstractButton>(*window, QStringLiteral("网搜按钮")), Qt::LeftButton);
        const auto open = window->findChildren<SearchWindow*>();
        for (SearchWindow* w : open) {
            if (w->isVisible()) return searchWindow = w;
        }
        return searchWindow = nullptr;
    }
    // findChild gives null for an unknown name, and callers dereference it, so a misspelt name
    // crashes the test instead of failing it.
    QWidget* unit(const QString& name) const { return searchWindow->findChild<QWidget*>(name); }
    void click(const QString& name) const {
        QTest::mouseClick(searchWindow->findChild<QAbstractButton*>(name), Qt::LeftButton);
    }
    // A category's normal button is named engine + word + "0按钮"; its selected twin ends in "1按钮"
    // instead, as categorySelected relies on.
    void clickCategory(const char* engine, const char* word) const {
        click(QString::fromUtf8(engine) + QString::fromUtf8(word) + QStringLiteral("0按钮"));
    }
    QLineEdit* keyword() const { return searchWindow->findChild<QLineEdit*>(QStringLiteral("编辑框1")); }
    // Return in the keyword box starts a search just as 搜索按钮 does.
    void pressEnter() const { QTest::keyClick(keyword(), Qt::Key_Return); }
    // Every address the fake shell was asked to open, in order; tests clear it to count only the
    // searches they make.
    QStringList& opened() { return f.fakes().shell->openedUrls; }

    QString stateFile() const { return orvane::paths::join(f.programFolder(), QStringLiteral("\\dll\\ws.dll")); }
    // Gives an empty array both for a missing file and for one that cannot be opened, so those
    // cases read like an empty file.
    QByteArray stateBytes() const {
        QFile file(stateFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The exact file a choice should leave: the section line, then Menu, then Engine, CRLF line
    // ends, values in GBK. Because comparisons are byte for byte, the order of the two keys and
    // the line ends are checked as well.
    static QByteArray stateOf(const char* menu, const char* engine) {
        return QByteArray("[Current label]\r\nMenu=") + orvane::text::toGbk(QString::fromUtf8(menu)) +
               "\r\nEngine=" + orvane::text::toGbk(QString::fromUtf8(engine)) + "\r\n";
    }
    // The selected look of an item: its selected button shown, its normal one hidden (also in a
    // row that is itself hidden).
    bool looksSelected(const QString& normal, const QString& selected) const {
        // isHidden is used rather than isVisible, because isVisible is false for every button of a
        // row that is itself hidden, which would make a hidden row's look unreadable.
        return unit(normal)->isHidden() && !unit(selected)->isHidden();
    }
    bool categorySelected(const char* engine, const char* word) const {
        const QString base = QString::fromUtf8(engine) + QString::fromUtf8(word);
        return looksSelected(base + QStringLiteral("0按钮"), base + QStringLiteral("1按钮"));
    }
    // Engine buttons use the suffixes "按钮_0" and "按钮_1", unlike the "0按钮"/"1按钮" of categories.
    bool engineSelected(const char* engine) const {
        const QString base = QString::fromUtf8(engine);
        return looksSelected(base + QStringLiteral("按钮_0"), base + QStringLiteral("按钮_1"));
    }
    // The tab of 高级选择夹1 is expected to follow the engine's index.
    int tabPage() const { return searchWindow->findChild<QTabWidget*>(QStringLiteral("高级选择夹1"))->currentIndex(); }
    // The indicator picture moves under the chosen category; its x is checked against the
    // category's place.
    int indicatorLeft() const { return unit(QStringLiteral("指示_图片框"))->x(); }

    ProgramFixture f;
    MainWindow* window = nullptr;
    SearchWindow* searchWindow = nullptr;
};

// Visits every category in searchCategories(). It selects the category's engine when it is not
// already chosen, then the category itself unless its place is 0. It then checks the state file,
// the selected look, the tab, the positions and the addresses searched.
TEST_F(SearchTest, EveryCategoryIsReachedByItsButtonsAndSearchesItsAddress) {
    ASSERT_NE(start(), nullptr);
    ASSERT_NE(open(), nullptr);
    ASSERT_FALSE(search::searchCategories().empty());
    for (const search::SearchCategory& c : search::searchCategories()) {
        SCOPED_TRACE(c.key);
        const search::SearchEngine& engine = search::searchEngines()[c.engine];
        // The engine click alone selects the place-0 category, which is why that category gets no
        // click of its own.
        if (!engineSelected(engine.name)) click(search::engineButtonName(engine.index, false));
        if (c.place > 0) clickCategory(engine.name, c.word);
        EXPECT_EQ(stateBytes(), stateOf(c.key, engine.name)) << stateBytes().toStdString();
        EXPECT_TRUE(categorySelected(engine.name, c.word));
        EXPECT_EQ(tabPage(), engine.index);
        // The indicator sits at 51 + 40 per place and the category button at 15 + 40 per place;
        // for place 7 that is 331 and 295.
        EXPECT_EQ(indicatorLeft(), 51 + 40 * c.place);
        EXPECT_EQ(unit(QString::fromUtf8(engine.name) + QString::fromUtf8(c.word) + QStringLiteral("0按钮"))->x(),
                  15 + 40 * c.place);

        // An empty search and one for the keyword: the same address on the category's host, the
        // second with the keyword in it, encoded as the address asks.
        opened().clear();
        // The empty search gives the category's bare address, which serves as the template for the
        // second one.
        keyword()->setText(QString());
        click(QStringLiteral("搜索按钮"));
        keyword()->setText(QStringLiteral("中文 a&b"));
        pressEnter();
        // Exactly two addresses: one per search, and the Enter press searches only once.
        ASSERT_EQ(opened().size(), 2);
        const QString empty = opened()[0];
        const QString found = opened()[1];
        const QUrl address(found);
        EXPECT_EQ(address.scheme(), QStringLiteral("http"));
        EXPECT_EQ(address.host(), QString::fromLatin1(c.host));
        // The check ignores case, since an address may spell the marker ie=UTF-8 or ie=utf-8, and
        // the charset of the keyword follows it.
        const bool utf8 = found.contains(QStringLiteral("ie=utf-8"), Qt::CaseInsensitive);
        const QString encoded = QString::fromLatin1(utf8 ? Utf8Keyword : GbkKeyword);
        const qsizetype at = found.indexOf(encoded);
        ASSERT_GE(at, 0) << found.toStdString();
        // Cutting the encoded keyword out of the second address must leave exactly the first, so
        // the keyword is inserted at one place and nothing else in the address changes.
        EXPECT_EQ(QString(found).remove(at, encoded.size()), empty);
    }
}

// The fake shell refuses the address; the search still tries once, and one error box quotes that
// address in full, with the search window as its parent.
TEST_F(SearchTest, ASearchTheDesktopCannotOpenIsToldWithItsAddress) {
    ASSERT_NE(start(), nullptr);
    ASSERT_NE(open(), nullptr);
    f.fakes().shell->answer = false;
    keyword()->setText(QStringLiteral("map"));
    pressEnter();
    ASSERT_EQ(opened().size(), 1);
    const auto& shown = f.fakes().messageBoxes->shown;
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, QStringLiteral("无法打开网址“%1”！").arg(opened()[0]));
    EXPECT_EQ(shown[0].title, QStringLiteral("错误"));
    EXPECT_EQ(shown[0].parent.data(), static_cast<QWidget*>(searchWindow));
}

// Category keys and engine names match only exactly: other case, missing or doubled spaces, a
// leading blank or an empty key all give null.
TEST_F(SearchTest, KeysAndNamesMatchExactlyOrNotAtAll) {
    EXPECT_EQ(search::categoryWithKey(QStringLiteral("soso_Search bar"))->place, 5);
    // Lookup goes by key alone, and two different keys may share a host.
    EXPECT_EQ(search::categoryWithKey(QStringLiteral("baidu_Map"))->host,
              search::categoryWithKey(QStringLiteral("Google_Web"))->host);
    for (const char* foreign : {"Baidu_News", "baidu_news", "soso_Searchbar", "soso_Search  bar", " baidu_News", ""})
        EXPECT_EQ(search::categoryWithKey(QString::fromUtf8(foreign)), nullptr) << foreign;
    // A trailing blank on an engine name is enough to find nothing.
    EXPECT_EQ(search::engineNamed(QStringLiteral("百度 ")), nullptr);

    // The window searches where the user clicked, whatever the state file holds meanwhile.
    ASSERT_NE(start(), nullptr);
    ASSERT_NE(open(), nullptr);
    clickCategory("百度", "贴吧");
    keyword()->setText(QStringLiteral("x"));
    // Before each search the file is rewritten with an unknown key, a key of another engine, or an
    // empty key, all under 谷歌; every search must still use the clicked 贴吧.
    for (const char* foreign : {"Baidu_News", "Google_Map", ""}) {
        QFile file(stateFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(stateOf(foreign, "谷歌"));
        file.close();
        pressEnter();
    }
    // The last search runs with no state file at all.
    QFile::remove(stateFile());
    pressEnter();
    // Four searches (three rewritten files and one missing file) give four identical addresses
    // with the GBK of x, which is plain x.
    EXPECT_EQ(opened(), QStringList(4, QStringLiteral("http://tieba.baidu.com/f?kw=x")));
}

// After each click the file must hold both halves of the new choice, menu first and engine second.
TEST_F(SearchTest, EachClickWritesMenuBeforeEngine) {
    ASSERT_NE(start(), nullptr);
    ASSERT_NE(open(), nullptr);
    // Opening the window writes its default choice straight away.
    EXPECT_EQ(stateBytes(), stateOf("baidu_News", "百度"));
    const std::pair<QString, QByteArray> clicks[] = {
        {QStringLiteral("雅虎按钮_0"), stateOf("Yahoo_Information", "雅虎")},
        {QStringLiteral("雅虎地图0按钮"), stateOf("Yahoo_Map", "雅虎")},
        {QStringLiteral("搜搜按钮_0"), stateOf("soso_News", "搜搜")},
        {QStringLiteral("搜搜搜吧0按钮"), stateOf("soso_Search bar", "搜搜")},
    };
    for (const auto& [button, expected] : clicks) {
        ASSERT_TRUE(QFile::remove(stateFile()));  // a fresh file keeps the order of the two writes
        // An engine click stores that engine's first category, for example 雅虎按钮_0 stores
        // Yahoo_Information; a category click stores its own key.
        click(button);
        EXPECT_EQ(stateBytes(), expected) << button.toStdString();
    }
}

// Closing discards the choice; a new window shows the defaults whatever the last one held.
TEST_F(SearchTest, ReopeningStartsAtBaiduNewsWhateverWasChosenBefore) {
    ASSERT_NE(start(), nullptr);
    ASSERT_NE(open(), nullptr);
    click(QStringLiteral("谷歌按钮_0"));
    clickCategory("谷歌", "地图");
    EXPECT_TRUE(engineSelected("谷歌"));
    EXPECT_TRUE(categorySelected("谷歌", "地图"));
    QPointer<SearchWindow> first = searchWindow;
    click(QStringLiteral("关闭按钮"));
    // The close defers deletion; flushing the deferred deletes destroys the window, which the
    // QPointer shows by turning null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());

    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(engineSelected("百度"));
    EXPECT_FALSE(engineSelected("谷歌"));
    EXPECT_TRUE(categorySelected("百度", "新闻"));
    EXPECT_TRUE(unit(QStringLiteral("百度_图片框"))->isVisible());
    EXPECT_FALSE(unit(QStringLiteral("谷歌_图片框"))->isVisible());
    EXPECT_EQ(tabPage(), 0);
    EXPECT_EQ(indicatorLeft(), 51);
    // The keyword typed in an earlier window is not carried over.
    EXPECT_EQ(keyword()->text(), QString());
    keyword()->setText(QStringLiteral("天气"));
    pressEnter();
    // The default category takes the keyword in GBK, written straight after "word=".
    EXPECT_EQ(opened(), QStringList{QStringLiteral("http://news.baidu.com/ns?cl=2&rn=20&tn=news&word=%CC%EC%C6%F8")});
    // A search leaves the keyword in the box.
    EXPECT_EQ(keyword()->text(), QStringLiteral("天气"));
}

// Choosing an engine again resets its row to place 0, even when a later category of that row was
// chosen earlier.
TEST_F(SearchTest, AnEngineClickResetsItsRowToTheFirstCategory) {
    ASSERT_NE(start(), nullptr);
    ASSERT_NE(open(), nullptr);
    click(QStringLiteral("谷歌按钮_0"));
    clickCategory("谷歌", "翻译");
    // 翻译 is at place 7: 51 + 40 × 7 = 331.
    EXPECT_EQ(indicatorLeft(), 331);
    click(QStringLiteral("百度按钮_0"));
    clickCategory("百度", "贴吧");
    // The second 谷歌 click moves the indicator back to 51 and selects 新闻, the row's place-0
    // category.
    click(QStringLiteral("谷歌按钮_0"));
    EXPECT_TRUE(categorySelected("谷歌", "新闻"));
    EXPECT_FALSE(categorySelected("谷歌", "翻译"));
    EXPECT_TRUE(unit(QStringLiteral("谷歌翻译0按钮"))->isVisible());
    EXPECT_EQ(indicatorLeft(), 51);
    // The hidden row of 百度 keeps its look.
    EXPECT_TRUE(categorySelected("百度", "贴吧"));
}

// Failed writes of the state file change nothing on screen: the clicks still choose where the
// search goes, and one window reports the failure only once.
TEST_F(SearchTest, WithTheStateFileUnwritableTheSearchGoesWhereTheUserClickedAndTheFailureIsToldOnce) {
    ASSERT_NE(start(), nullptr);
    ASSERT_NE(open(), nullptr);
    click(QStringLiteral("谷歌按钮_0"));
    clickCategory("谷歌", "地图");
    const auto& shown = f.fakes().messageBoxes->shown;
    {
        // Every file write fails while this guard lives; it is released at the end of the block.
        orvane::testing::FileWritesFail failing;
        click(QStringLiteral("有道按钮_0"));
        clickCategory("有道", "词典");
        EXPECT_TRUE(engineSelected("有道"));
        EXPECT_TRUE(categorySelected("有道", "词典"));
        keyword()->setText(QStringLiteral("map"));
        pressEnter();
        // The search follows the clicks even though none of them could be stored.
        EXPECT_EQ(opened(), QStringList{QStringLiteral("http://dict.youdao.com/search?q=map")});
        clickCategory("有道", "翻译");
        // Three failed writes (engine, 词典, 翻译) produce a single message.
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].text, search::SearchStateSaveFailedText);
        EXPECT_EQ(shown[0].style, orvane::services::MessageIcon::Information);
        EXPECT_EQ(shown[0].title, QStringLiteral("错误"));

        // A new window cannot write its default either: the restore applies what the file holds,
        // and the search goes to the category it shows.
        click(QStringLiteral("关闭按钮"));
        // A reopened window fails to write its default and says so again, making a second message:
        // the count is kept per window.
        ASSERT_NE(open(), nullptr);
        EXPECT_EQ(shown.size(), 2);
    }
    // Once the guard is gone, the file still holds the last choice that was saved. The new window
    // restored it: tab 1 and the 谷歌 row show 地图, while the engine buttons keep their default look,
    // and the search goes to 地图.
    EXPECT_EQ(stateBytes(), stateOf("Google_Map", "谷歌"));
    EXPECT_TRUE(engineSelected("百度"));
    EXPECT_EQ(tabPage(), 1);
    EXPECT_TRUE(categorySelected("谷歌", "地图"));
    EXPECT_TRUE(categorySelected("百度", "新闻"));
    opened().clear();
    keyword()->setText(QStringLiteral("map"));
    pressEnter();
    EXPECT_EQ(opened(), QStringList{QStringLiteral("http://maps.google.com/maps?q=map")});
}

// The ways an installation can refuse the state file: the search follows the clicks all the same,
// and the window says once that the choice could not be stored.
class UnwritableStateTest : public SearchTest, public ::testing::WithParamInterface<int> {};

// Three ways the state file cannot be stored: a read-only dll folder with no file, a folder where
// the file should be, and writes that all fail. In each case the first search uses the default 百度
// 新闻, the second uses the clicked 谷歌 音乐, and only one message appears.
TEST_P(UnwritableStateTest, ChoicesHoldInTheWindow) {
    ASSERT_NE(start(), nullptr);
    const QString dll = orvane::paths::join(f.programFolder(), QStringLiteral("\\dll"));
    QFile::remove(stateFile());
    std::optional<orvane::testing::ReadOnlyFolder> readOnly;
    std::optional<orvane::testing::FileWritesFail> failing;
    switch (GetParam()) {
        case 0:
            readOnly.emplace(dll);  // no state file, and none can be made
            break;
        case 1:
            // mkpath on the file's own path puts a directory there, so the file can neither be
            // opened nor written.
            ASSERT_TRUE(QDir().mkpath(stateFile()));  // a folder in the file's place
            break;
        case 2:
            failing.emplace();  // the disk is full
            break;
    }
    ASSERT_NE(open(), nullptr);
    keyword()->setText(QStringLiteral("歌"));
    pressEnter();
    click(QStringLiteral("谷歌按钮_0"));
    clickCategory("谷歌", "音乐");
    pressEnter();
    // Both addresses contain the same escaped bytes for the keyword, so the 谷歌 音乐 address also
    // receives GBK.
    EXPECT_EQ(opened(),
              QStringList({QStringLiteral("http://news.baidu.com/ns?cl=2&rn=20&tn=news&word=%B8%E8"),
                           QStringLiteral("http://www.google.com/music/search?complete=1&hl=zh-cn&q=%B8%E8")}));
    const auto& shown = f.fakes().messageBoxes->shown;
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, search::SearchStateSaveFailedText);
    // The guards are released before reading, so the read sees the disk as the window left it; an
    // empty read covers case 1 too, where the path is a folder.
    readOnly.reset();
    failing.reset();
    EXPECT_TRUE(stateBytes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ways, UnwritableStateTest, ::testing::Values(0, 1, 2));

// A state file over the size limit is told as such, by name, not as one that cannot be written.
TEST_F(SearchTest, AStateFileOverTheLimitIsToldByName) {
    ASSERT_NE(start(), nullptr);
    // One byte over SettingsFileLimit is enough for the read to be refused.
    f.folder().write(QStringLiteral("dll/ws.dll"), QByteArray(orvane::files::SettingsFileLimit + 1, ';'));
    ASSERT_NE(open(), nullptr);
    const auto& shown = f.fakes().messageBoxes->shown;
    ASSERT_EQ(shown.size(), 1);
    // The size message names the file; the write-failure message does not follow it.
    EXPECT_EQ(shown[0].text, QStringLiteral("设置文件“%1”超过 4 MB，文件过大，无法读取！").arg(stateFile()));
    // The oversized file keeps its size, so the window did not replace it with its default.
    EXPECT_EQ(QFileInfo(stateFile()).size(), orvane::files::SettingsFileLimit + 1);
}

TEST_F(SearchTest, TheWindowOpensOnceAndItsSmallButtonsWork) {
    ASSERT_NE(start(), nullptr);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(searchWindow->windowTitle(), QStringLiteral("网搜"));
    // The window has a fixed size and is not modal.
    EXPECT_EQ(searchWindow->size(), QSize(398, 168));
    EXPECT_FALSE(searchWindow->isModal());
    SearchWindow* first = searchWindow;
    // A second click on 网搜按钮 shows the same window and creates no second one.
    EXPECT_EQ(open(), first);
    EXPECT_EQ(window->findChildren<SearchWindow*>().size(), 1);

    const std::pair<const char*, const char*> tips[] = {
        {"关闭按钮", "关闭"}, {"最小化按钮", "最小化"}, {"清除按钮", "清除关键词或字"}, {"搜索按钮", "搜索"}};
    for (const auto& [button, tip] : tips)
        EXPECT_EQ(unit(QString::fromUtf8(button))->toolTip(), QString::fromUtf8(tip));

    keyword()->setText(QStringLiteral("旧词"));
    click(QStringLiteral("清除按钮"));
    EXPECT_EQ(keyword()->text(), QString());
    // Typing alone never searches; the keypad Enter searches just as Return does.
    QTest::keyClick(keyword(), Qt::Key_A);
    EXPECT_TRUE(opened().isEmpty());
    QTest::keyClick(keyword(), Qt::Key_Enter);
    EXPECT_EQ(opened(), QStringList{QStringLiteral("http://news.baidu.com/ns?cl=2&rn=20&tn=news&word=a")});
}

// The window opens with the keyboard in the keyword box; Escape closes it as the close button does,
// from the box or from the window itself.
class SearchEscapeTest : public SearchTest, public ::testing::WithParamInterface<int> {};

// Parameter 0 presses Escape in the keyword box, 1 presses it on the window, and 2 clicks the
// close button; each hides the window at once and deletes it later.
TEST_P(SearchEscapeTest, TheKeyboardStartsInTheKeywordBoxAndEscapeClosesTheWindow) {
    ASSERT_NE(start(), nullptr);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(searchWindow->focusWidget(), keyword());
    QTest::keyClicks(searchWindow->focusWidget(), QStringLiteral("abc"));
    QTest::keyClick(searchWindow->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(opened(), QStringList{QStringLiteral("http://news.baidu.com/ns?cl=2&rn=20&tn=news&word=abc")});

    QPointer<SearchWindow> closing = searchWindow;
    if (GetParam() == 0) QTest::keyClick(keyword(), Qt::Key_Escape);
    if (GetParam() == 1) QTest::keyClick(searchWindow, Qt::Key_Escape);
    if (GetParam() == 2) click(QStringLiteral("关闭按钮"));
    // Hidden straight away, while deletion waits for the deferred-delete flush below.
    EXPECT_FALSE(closing->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());
    EXPECT_TRUE(window->findChildren<SearchWindow*>().isEmpty());
    // Closing opens no address; only the search made before it counts.
    EXPECT_EQ(opened().size(), 1);

    // A reopened window starts with an empty box that has the keyboard focus.
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(keyword()->text(), QString());
    EXPECT_EQ(searchWindow->focusWidget(), keyword());
}

INSTANTIATE_TEST_SUITE_P(FromBoxWindowOrButton, SearchEscapeTest, ::testing::Values(0, 1, 2));

class SearchPlacementTest : public SearchTest, public ::testing::WithParamInterface<orvane::testing::OwnerPlaceCase> {};

// The window opens over the middle of the main window that opened it, moved only as far as keeps it
// on the screen's work area.
TEST_P(SearchPlacementTest, OpensOverTheMainWindowAndOnScreen) {
    // The screen size goes to the fake desktop before the main window loads, so both windows are
    // laid out on that screen.
    f.fakes().desktop->width = GetParam().screen.width();
    f.fakes().desktop->height = GetParam().screen.height();
    ASSERT_NE(start(), nullptr);
    // When a case gives the main window a position, it is moved there before the search window
    // opens.
    if (GetParam().ownerAt) window->move(*GetParam().ownerAt);
    ASSERT_NE(open(), nullptr);
    orvane::testing::expectPlacedOverOwner(*searchWindow, *window, GetParam().screen);
}

// One instance per case in OwnerPlaceCases.
INSTANTIATE_TEST_SUITE_P(Screens, SearchPlacementTest, ::testing::ValuesIn(orvane::testing::OwnerPlaceCases));

// Takes the place of the browser: what it records is what the desktop would hand to the browser.
class BrowserStandIn : public QObject {
    Q_OBJECT
public:
    // Each address as QUrl::toEncoded gives it, so the test compares the escaped bytes exactly as
    // the browser would receive them.
    QList<QByteArray> received;
public slots:
    // setUrlHandler calls this slot by its name, "open".
    void open(const QUrl& url) { received.append(url.toEncoded()); }
};

// One typed keyword with its expected escaped forms in GBK and in UTF-8.
struct KeywordCase {
    const char* typed;
    const char* gbk;   // as a GBK row's engine receives it
    const char* utf8;  // as a row that declares UTF-8 receives it
};

// The real shell opens through QDesktopServices; these handlers send http and https openings to
// browser instead of a browser.
class SearchKeywordTest : public SearchTest, public ::testing::WithParamInterface<KeywordCase> {
protected:
    void SetUp() override {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &browser, "open");
    }
    // Unset after each test, so no later test calls into this test's destroyed browser.
    void TearDown() override {
        for (const char* scheme : {"http", "https"}) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    BrowserStandIn browser;
};

TEST_P(SearchKeywordTest, TheEngineReceivesTheKeywordAsTypedInTheCharsetItsAddressNames) {
    ASSERT_NE(start(), nullptr);
    // The real shell, so that the address is checked as it leaves for the browser.
    f.state().services().shell = std::make_unique<orvane::services::DesktopShell>();
    ASSERT_NE(open(), nullptr);
    keyword()->setText(QString::fromUtf8(GetParam().typed));
    pressEnter();  // 百度 新闻: GBK
    click(QStringLiteral("谷歌按钮_0"));
    pressEnter();  // 谷歌 新闻: "ie=UTF-8", and a fixed text after the keyword
    click(QStringLiteral("搜搜按钮_0"));
    clickCategory("搜搜", "问问");
    pressEnter();  // 搜搜 问问: "ie=utf-8", the keyword right after "sp=S"
    // gbk and utf8 are appended raw to the expected addresses, so an empty keyword leaves each
    // address ending right where the keyword would go.
    const QByteArray gbk(GetParam().gbk);
    const QByteArray utf8(GetParam().utf8);
    // 百度 新闻 gets GBK; 谷歌 新闻 gets UTF-8 with fixed text after it; 问问 gets UTF-8 directly after
    // "sp=S".
    EXPECT_EQ(browser.received, (QList<QByteArray>{"http://news.baidu.com/ns?cl=2&rn=20&tn=news&word=" + gbk,
                                                   "http://www.google.com.hk/search?q=" + utf8 +
                                                       "&um=1&ie=UTF-8&tbo=u&tbs=nws:1&source=og&sa=N&hl=zh-cn&tab=wn",
                                                   "http://wenwen.sogou.com/z/Search.e?ie=utf-8&sp=S" + utf8}));
}

// Reserved characters are escaped and unreserved ones such as -._~ pass through unchanged. For
// example, "100%25/?" is taken literally: the % becomes %25, giving 100%2525%2F%3F.
INSTANTIATE_TEST_SUITE_P(Keywords, SearchKeywordTest,
                         ::testing::Values(KeywordCase{"涨幅10%", "%D5%C7%B7%F910%25", "%E6%B6%A8%E5%B9%8510%25"},
                                           KeywordCase{"北京#上海", "%B1%B1%BE%A9%23%C9%CF%BA%A3",
                                                       "%E5%8C%97%E4%BA%AC%23%E4%B8%8A%E6%B5%B7"},
                                           KeywordCase{"C++ 教程", "C%2B%2B%20%BD%CC%B3%CC",
                                                       "C%2B%2B%20%E6%95%99%E7%A8%8B"},
                                           KeywordCase{"a&b=c", "a%26b%3Dc", "a%26b%3Dc"},
                                           KeywordCase{" 北京 ", "%20%B1%B1%BE%A9%20", "%20%E5%8C%97%E4%BA%AC%20"},
                                           KeywordCase{"100%25/?", "100%2525%2F%3F", "100%2525%2F%3F"},
                                           KeywordCase{"A-z.0_9~", "A-z.0_9~", "A-z.0_9~"}, KeywordCase{"", "", ""}));

// The writer stores two choices in turn until it is killed.
TEST(SearchStateKilled, NeverLeavesACategoryOfAnotherEngine) {
    // The writer process is killed once for each delay it is given. After each kill, both stored
    // values must still name a known category and engine, and the category must belong to that
    // engine, so the file never pairs one choice's menu with another choice's engine.
    ProgramFixture f;
    // Reads the state file from the folders of the ProgramFixture declared above.
    const search::SearchStateIni state(f.state().folders());
    orvane::testing::killWriterAtSweptMoments(
        QStringLiteral("search-state"), f.programFolder(), 100, 30000, [&](int delay) {
            const search::SearchCategory* category = search::categoryWithKey(state.menu());
            const search::SearchEngine* engine = search::engineNamed(state.engine());
            ASSERT_NE(category, nullptr) << "killed after " << delay << " µs";
            ASSERT_NE(engine, nullptr) << "killed after " << delay << " µs";
            // category->engine is an index into searchEngines(), so equality means the menu and
            // the engine come from the same choice.
            EXPECT_EQ(category->engine, engine->index) << "killed after " << delay << " µs";
            // What a killed writer leaves of its lock is no concern here: the next writer starts clean.
            QFile::remove(orvane::paths::join(f.programFolder(), QStringLiteral("\\dll\\ws.dll.lock")));
        });
}

}  // namespace

#include "SearchTest.moc"
