/*
 * Tests the two site lists of the main window, 快速查询 and 其它应用. A site is added through an add
 * window; selecting a row opens it through the shell and stores it as a home entry in
 * dll/Setup.dll; a row is deleted from the list's menu. ListCase gathers the names, store file and
 * texts that differ between the lists, so each TEST_P runs on both. The helpers open the list,
 * trigger menu items by index (0 opens the add window, 2 deletes) and read the store back over a
 * separate SQLite connection. Failures are forced with read-only folders, failing writes, a folder
 * in place of a file and a refusing shell, and a restricted user checks the delete permission.
 */
#include "account/AccountFile.h"
#include "ini/IniFile.h"
#include "panelparts/SiteLines.h"
#include "sections/WebFixture.h"
#include "sites/AddSiteWindow.h"
#include "sites/SiteLists.h"
#include "support/FileWritesFail.h"
#include "support/ReadOnlyFolder.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTreeWidget>
#include <optional>

using orvane::testing::WebFixture;
using orvane::web::AddSiteWindow;

namespace {

// Everything that differs between the two lists: object names, the store file, the home key, the
// menu, the add window's parts and the failure text.
struct ListCase {
    const char* openButton;  // shows the list
    const char* list;
    const char* store;  // file below the program folder
    const char* homeKey;
    const char* menu;
    const char* addWindow;
    const char* okButton;
    const char* closeButton;
    const char* failure;
};

const ListCase QuickQuery{
    "快速查询按钮",          "快速查询超级列表框",      "data/Inquiry.dat",         "Inquiry",
    "删除快速查询",          "AddQuickQuerySiteWindow", "确定添加快速查询网站按钮", "关闭添加快速查询窗口按钮",
    "从快速查询中删除失败！"};
const ListCase AppSites{"其它应用按钮",
                        "其它应用超级列表框",
                        "data/Program.dat",
                        "My Navigator_Internet",
                        "删除其它应用",
                        "AddAppSiteWindow",
                        "确定添加应用程序下载网站按钮",
                        "关闭添加应用程序下载网站图片框按钮",
                        "从其它应用中删除失败！"};

// The rows of a store as its file holds them, read on a connection of the test's own.
QStringList storedRows(const QString& file) {
    // Rows come back as "title|address", ordered by 编号, which is the order they were added.
    QStringList rows;
    {
        // The connection has its own name, so it does not replace another connection. The block
        // ends the database and query objects before removeDatabase, which otherwise finds the
        // connection still in use. If the open fails, the query yields no rows.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(file);
        db.open();
        QSqlQuery q(QStringLiteral("select 标题, 地址 from Program order by 编号"), db);
        while (q.next()) rows.append(q.value(0).toString() + QLatin1Char('|') + q.value(1).toString());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return rows;
}

class SiteListTest : public ::testing::TestWithParam<ListCase> {
protected:
    explicit SiteListTest(const QString& user = QStringLiteral("管理员")) : w(user) {}

    void openList() {
        // The pointers are compared rather than the text; the parameter is a copy of AppSites, so
        // only that case matches. The app list first needs 应用程序按钮 to be shown.
        if (GetParam().openButton == AppSites.openButton) w.click("应用程序按钮");
        w.click(GetParam().openButton);
    }
    QTreeWidget* list() { return w.unitAs<QTreeWidget>(GetParam().list); }
    // Gives null when the menu is missing or the index is past its last action.
    QAction* menuItem(int index) {
        auto* menu = w.window().findChild<QMenu*>(QString::fromUtf8(GetParam().menu));
        return menu ? menu->actions().value(index) : nullptr;
    }
    AddSiteWindow* openAddWindow() {
        menuItem(0)->trigger();
        return w.window().findChild<AddSiteWindow*>(QString::fromUtf8(GetParam().addWindow));
    }
    // Types a site into a new add window and presses OK; the window, when it stayed open.
    AddSiteWindow* typeSite(const QString& name, const QString& address) {
        AddSiteWindow* window = openAddWindow();
        if (!window) return nullptr;
        window->findChild<QLineEdit*>(QStringLiteral("名称编辑框"))->setText(name);
        window->findChild<QLineEdit*>(QStringLiteral("网址编辑框"))->setText(address);
        window->findChild<QAbstractButton*>(QString::fromUtf8(GetParam().okButton))->click();
        // Flushing the deferred deletes removes a window that closed itself, so any AddSiteWindow
        // still found is one that stayed open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return w.window().findChild<AddSiteWindow*>();
    }
    void add(const QString& name, const QString& address) { EXPECT_EQ(typeSite(name, address), nullptr); }
    // Matches the title in column 1 of top-level rows; -1 when no row has it.
    int rowOf(const QString& title) {
        for (int i = 0; i < list()->topLevelItemCount(); ++i) {
            if (list()->topLevelItem(i)->text(1) == title) return i;
        }
        return -1;
    }
    QString store() { return w.program().folder().file(QString::fromUtf8(GetParam().store)); }
    QString setupIni() { return w.program().folder().file(QStringLiteral("dll/Setup.dll")); }

    WebFixture w;
};

TEST_P(SiteListTest, AddsListsOpensAndDeletesASiteWithAnApostrophe) {
    openList();
    ASSERT_TRUE(list()->isVisible());
    // Only column 1, the title, has width; columns 0 and 2 are 0 wide, and column 2 still holds
    // the address.
    EXPECT_EQ(list()->geometry(), QRect(5, 39, 349, 402));
    EXPECT_EQ(list()->columnWidth(0), 0);
    EXPECT_EQ(list()->columnWidth(1), 348);
    EXPECT_EQ(list()->columnWidth(2), 0);
    const int before = list()->topLevelItemCount();

    // Apostrophes in both title and address must be stored and read back unchanged.
    add(QStringLiteral("O'Reilly"), QStringLiteral("http://example.org/?q='x'"));
    EXPECT_EQ(list()->topLevelItemCount(), before + 1);
    const int row = rowOf(QStringLiteral("O'Reilly"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(list()->topLevelItem(row)->text(2), QStringLiteral("http://example.org/?q='x'"));
    EXPECT_TRUE(storedRows(store()).contains(QStringLiteral("O'Reilly|http://example.org/?q='x'")));
    // Adding a site selects no row and opens nothing.
    EXPECT_TRUE(list()->selectedItems().isEmpty());
    EXPECT_TRUE(w.shell().openedUrls.isEmpty());

    // Selecting the row opens its address and stores it in Setup.dll under [Home] with this list's
    // key.
    WebFixture::select(list(), row);
    ASSERT_EQ(w.shell().openedUrls, QStringList{QStringLiteral("http://example.org/?q='x'")});
    EXPECT_EQ(orvane::ini::readValue(setupIni(), QStringLiteral("Home"), QString::fromUtf8(GetParam().homeKey)),
              QStringLiteral("http://example.org/?q='x'"));

    // Item 2 deletes the selected row from both the list and the store, with no message and no
    // failure box.
    menuItem(2)->trigger();
    EXPECT_EQ(rowOf(QStringLiteral("O'Reilly")), -1);
    EXPECT_EQ(list()->topLevelItemCount(), before);
    EXPECT_FALSE(storedRows(store()).join(QLatin1Char('\n')).contains(QStringLiteral("O'Reilly")));
    EXPECT_TRUE(w.program().fakes().messageBoxes->shown.isEmpty());
    EXPECT_FALSE(w.unit("删除其它应用图片框")->isVisible());
    // Refilling the list after the delete selects nothing, so the shell is not called again.
    EXPECT_EQ(w.shell().openedUrls.size(), 1);  // the refill selects nothing
}

// The right button only opens the menu: it selects the row under it for the menu's delete without
// opening it; a left click on that row then opens it.
TEST_P(SiteListTest, ARightPressSelectsTheRowForTheMenuWithoutOpeningIt) {
    openList();
    add(QStringLiteral("甲"), QStringLiteral("http://a.example/"));
    add(QStringLiteral("乙"), QStringLiteral("http://b.example/"));
    const int first = rowOf(QStringLiteral("甲"));
    const int second = rowOf(QStringLiteral("乙"));
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    const auto pointAt = [&](int row) { return list()->visualItemRect(list()->topLevelItem(row)).center(); };

    WebFixture::select(list(), first);
    ASSERT_EQ(w.shell().openedUrls, QStringList{QStringLiteral("http://a.example/")});
    // Pressing and releasing the right button moves the selection to 乙 without opening it.
    QTest::mousePress(list()->viewport(), Qt::RightButton, {}, pointAt(second));
    QTest::mouseRelease(list()->viewport(), Qt::RightButton, {}, pointAt(second));
    EXPECT_EQ(w.shell().openedUrls.size(), 1);
    ASSERT_EQ(list()->selectedItems().size(), 1);
    EXPECT_EQ(list()->selectedItems().first()->text(1), QStringLiteral("乙"));

    // A left click on the same row then opens it.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, pointAt(second));
    EXPECT_EQ(w.shell().openedUrls,
              QStringList({QStringLiteral("http://a.example/"), QStringLiteral("http://b.example/")}));

    // Right-pressed again and deleted from the menu: that row goes, the other stays.
    QTest::mousePress(list()->viewport(), Qt::RightButton, {}, pointAt(rowOf(QStringLiteral("甲"))));
    // The delete removes the row that was right-pressed, not the one opened earlier.
    menuItem(2)->trigger();
    EXPECT_EQ(rowOf(QStringLiteral("甲")), -1);
    EXPECT_GE(rowOf(QStringLiteral("乙")), 0);
    EXPECT_EQ(w.shell().openedUrls.size(), 2);
}

TEST_P(SiteListTest, EmptyNameAndAddressMakeABlankRow) {
    openList();
    const int before = list()->topLevelItemCount();
    add(QString(), QString());
    ASSERT_EQ(list()->topLevelItemCount(), before + 1);
    // Empty title and address are stored as the row "|".
    EXPECT_TRUE(storedRows(store()).contains(QStringLiteral("|")));
}

TEST_P(SiteListTest, DeleteWithNothingSelectedShowsTheFailureBoxAndKeepsTheRows) {
    openList();
    add(QStringLiteral("A"), QStringLiteral("http://a.example/"));
    const QStringList rows = storedRows(store());
    // With nothing selected, the delete shows the failure box at (64, 238) with this list's text,
    // and the frame behind it, and removes no row.
    menuItem(2)->trigger();
    QWidget* box = w.unit("删除其它应用图片框");
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->pos(), QPoint(64, 238));
    EXPECT_EQ(w.unitAs<orvane::ui::TransparentLabel>("透明标签44")->text(), QString::fromUtf8(GetParam().failure));
    EXPECT_TRUE(w.unit("它应用中删除失败图片框")->isVisible());
    EXPECT_EQ(w.unit("它应用中删除失败图片框")->geometry(), QRect(20, 75, 350, 385));
    EXPECT_EQ(storedRows(store()), rows);
    EXPECT_EQ(list()->topLevelItemCount(), rows.size());

    // One close button hides both the box and its frame.
    w.click("关闭其它应用图片框按钮");
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(w.unit("它应用中删除失败图片框")->isVisible());
}

TEST_P(SiteListTest, ARowOpensItsOwnAddressWhenTheSetupFileCannotBeWritten) {
    openList();
    add(QStringLiteral("First"), QStringLiteral("http://first.example/"));
    add(QStringLiteral("Second"), QStringLiteral("http://second.example/"));
    WebFixture::select(list(), rowOf(QStringLiteral("First")));
    // The setup file's place is taken by a folder: no write can land there any more.
    ASSERT_TRUE(QFile::remove(setupIni()) || !QFile::exists(setupIni()));
    // With a folder at Setup.dll, every later save of the home entry fails.
    w.program().folder().makeFolder(QStringLiteral("dll/Setup.dll"));
    WebFixture::select(list(), rowOf(QStringLiteral("Second")));
    WebFixture::select(list(), rowOf(QStringLiteral("First")));
    // Each selection still opens its own address, the first one again on the third selection.
    EXPECT_EQ(w.shell().openedUrls,
              (QStringList{QStringLiteral("http://first.example/"), QStringLiteral("http://second.example/"),
                           QStringLiteral("http://first.example/")}));
    // Said once: the pages open all the same.
    const auto& shown = w.program().fakes().messageBoxes->shown;
    ASSERT_EQ(shown.size(), 1);
    // The save failure is reported once for the two selections that could not save.
    EXPECT_EQ(shown[0].text, orvane::web::HomeSaveFailedText);
}

TEST_P(SiteListTest, AnAddressTheBrowserCannotOpenIsSaid) {
    openList();
    add(QStringLiteral("Word"), QStringLiteral("example"));
    add(QStringLiteral("Empty"), QString());
    w.shell().answer = false;
    WebFixture::select(list(), rowOf(QStringLiteral("Word")));
    WebFixture::select(list(), rowOf(QStringLiteral("Empty")));
    const auto& shown = w.program().fakes().messageBoxes->shown;
    // A bare word is quoted in the message; an empty address gets its own text, which names no
    // address.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].text, QStringLiteral("无法打开网址“example”！"));
    EXPECT_EQ(shown[1].text, QStringLiteral("这个网站没有网址，无法打开！"));
}

// A pasted second line inside a name or an address is refused as the web-page slots refuse it.
TEST_P(SiteListTest, ALineBreakInsideANameOrAnAddressIsRefused) {
    openList();
    const QStringList rows = storedRows(store());
    const std::pair<QString, QString> typed[] = {
        {QStringLiteral("第一行\n第二行"), QStringLiteral("http://a.example/")},
        {QStringLiteral("A"), QStringLiteral(" http://a.example/\r\nhttp://b.example/")},
    };
    auto& shown = w.program().fakes().messageBoxes->shown;
    for (const auto& [name, address] : typed) {
        SCOPED_TRACE(name.toStdString());
        shown.clear();
        AddSiteWindow* window = typeSite(name, address);
        // The refused window stays open, keeps what was typed and leaves the store unchanged.
        ASSERT_NE(window, nullptr) << "the window stays open";
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].text, orvane::panelparts::SiteLineBreakText);
        EXPECT_EQ(shown[0].style, orvane::services::MessageIcon::Information);
        EXPECT_EQ(shown[0].title, QStringLiteral("错误"));
        EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("名称编辑框"))->text(), name);
        EXPECT_EQ(storedRows(store()), rows);
        // The window is closed and deleted before the next round, so the next typeSite finds the
        // new window and not this one.
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A whole copied line brings its line break along; a site typed as "www." and its host opens over
// http, a bare word or another scheme as it stands (the shell then refuses it).
TEST_P(SiteListTest, PastedSitesAreStoredWithoutSurroundingBlanksAndWwwOpensOverHttp) {
    openList();
    const std::tuple<QString, QString, QString, QString> sites[] = {
        {QStringLiteral(" 网易\n"), QStringLiteral("http://www.163.com/\r\n"),
         QStringLiteral("网易|http://www.163.com/"), QStringLiteral("http://www.163.com/")},
        {QStringLiteral("Bare"), QStringLiteral("\twww.example.org/a?b=1 "),
         QStringLiteral("Bare|www.example.org/a?b=1"), QStringLiteral("http://www.example.org/a?b=1")},
        {QStringLiteral("Word"), QStringLiteral("example"), QStringLiteral("Word|example"), QStringLiteral("example")},
        {QStringLiteral("Script"), QStringLiteral("javascript:alert(1)"), QStringLiteral("Script|javascript:alert(1)"),
         QStringLiteral("javascript:alert(1)")},
    };
    for (const auto& [name, address, row, opened] : sites) {
        add(name, address);
        EXPECT_TRUE(storedRows(store()).contains(row)) << row.toStdString();
        w.shell().openedUrls.clear();
        // The part of the row before '|' is the title to look for.
        WebFixture::select(list(), rowOf(row.section(QLatin1Char('|'), 0, 0)));
        EXPECT_EQ(w.shell().openedUrls, QStringList{opened});
    }
    EXPECT_TRUE(w.program().fakes().messageBoxes->shown.isEmpty());
}

// A store that refuses the new row: the window says so and stays open with what was typed.
TEST_P(SiteListTest, AnAddTheStoreRefusesKeepsTheWindowOpenAndSaysSo) {
    openList();
    const QStringList rows = storedRows(store());
    // Round 0 makes the data folder read-only; round 1 makes every write fail.
    for (int way = 0; way < 2; ++way) {
        AddSiteWindow* window = openAddWindow();
        ASSERT_NE(window, nullptr);
        window->findChild<QLineEdit*>(QStringLiteral("名称编辑框"))->setText(QStringLiteral("Lost"));
        window->findChild<QLineEdit*>(QStringLiteral("网址编辑框"))->setText(QStringLiteral("http://lost.example/"));
        {
            std::optional<orvane::testing::ReadOnlyFolder> readOnly;
            std::optional<orvane::testing::FileWritesFail> failing;
            if (way == 0)
                readOnly.emplace(w.program().folder().file(QStringLiteral("data")));  // no journal can be made
            else
                failing.emplace();  // the disk is full
            // The OK click runs while the guard lives; the guard ends with the block, before the
            // checks.
            window->findChild<QAbstractButton*>(QString::fromUtf8(GetParam().okButton))->click();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto& shown = w.program().fakes().messageBoxes->shown;
        // Each round adds one message.
        ASSERT_EQ(shown.size(), way + 1);
        EXPECT_EQ(shown[way].text, orvane::web::AddSiteFailedText);
        EXPECT_EQ(shown[way].style, orvane::services::MessageIcon::Information);
        EXPECT_EQ(shown[way].title, QStringLiteral("错误"));
        // The same window is still there, visible and keeping both texts.
        ASSERT_EQ(w.window().findChild<AddSiteWindow*>(), window) << "way " << way;
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("名称编辑框"))->text(), QStringLiteral("Lost"));
        EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("网址编辑框"))->text(),
                  QStringLiteral("http://lost.example/"));
        EXPECT_EQ(storedRows(store()), rows);
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Once the store takes writes again, the same add goes through.
    add(QStringLiteral("Lost"), QStringLiteral("http://lost.example/"));
    // Once the guards are gone, the same site is added normally.
    EXPECT_TRUE(storedRows(store()).contains(QStringLiteral("Lost|http://lost.example/")));
}

TEST_P(SiteListTest, EveryWayOfClosingTheAddWindowRestoresTheMainWindowsDragging) {
    openList();
    // For both drag settings and three ways of closing, the open add window turns dragging off and
    // closing it restores the earlier setting.
    for (bool dragging : {true, false}) {
        for (int way = 0; way < 3; ++way) {
            w.window().setDragAnywhere(dragging);
            AddSiteWindow* window = openAddWindow();
            ASSERT_NE(window, nullptr);
            EXPECT_TRUE(window->isWindow());
            // The add window is a separate window with the main window as parent, application
            // modal, 270 × 74.
            EXPECT_EQ(window->parentWidget(), &w.window());  // transient for the main window
            EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
            EXPECT_EQ(window->size(), QSize(270, 74));
            EXPECT_FALSE(w.window().dragAnywhere());
            if (way == 0) window->findChild<QAbstractButton*>(QString::fromUtf8(GetParam().okButton))->click();
            if (way == 1) window->findChild<QAbstractButton*>(QString::fromUtf8(GetParam().closeButton))->click();
            if (way == 2) window->close();  // the window manager's close
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(w.window().dragAnywhere(), dragging) << "way " << way;
            EXPECT_EQ(w.window().findChild<AddSiteWindow*>(), nullptr);
        }
    }
}

// The window opens with the keyboard in the address box. Enter adds the site once both boxes are
// filled, and before that leads to the box still empty; Escape closes it as its close button does.
TEST_P(SiteListTest, TheAddWindowIsFilledConfirmedAndClosedFromTheKeyboard) {
    openList();
    const QStringList rows = storedRows(store());
    AddSiteWindow* window = openAddWindow();
    ASSERT_NE(window, nullptr);
    auto* address = window->findChild<QLineEdit*>(QStringLiteral("网址编辑框"));
    auto* name = window->findChild<QLineEdit*>(QStringLiteral("名称编辑框"));
    EXPECT_EQ(window->focusWidget(), address);

    // Return with the address box still empty keeps the focus there.
    QTest::keyClick(address, Qt::Key_Return);  // nothing typed yet
    EXPECT_EQ(window->focusWidget(), address);
    QTest::keyClicks(address, QStringLiteral("http://keys.example/"));
    // Return with an address typed moves the focus to the name box.
    QTest::keyClick(address, Qt::Key_Return);
    EXPECT_EQ(window->focusWidget(), name);
    // A name of blanks counts as empty: Enter neither adds the site nor closes the window.
    QTest::keyClicks(name, QStringLiteral("   "));
    QTest::keyClick(name, Qt::Key_Enter);
    EXPECT_EQ(w.window().findChild<AddSiteWindow*>(), window);
    EXPECT_EQ(storedRows(store()), rows);

    QTest::keyClicks(name, QStringLiteral("Keys"));
    // With both boxes filled, Return adds the site and closes the window.
    QTest::keyClick(name, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.window().findChild<AddSiteWindow*>(), nullptr);
    EXPECT_EQ(storedRows(store()), rows + QStringList{QStringLiteral("Keys|http://keys.example/")});
    EXPECT_GE(rowOf(QStringLiteral("Keys")), 0);

    for (bool dragging : {true, false}) {
        w.window().setDragAnywhere(dragging);
        window = openAddWindow();
        ASSERT_NE(window, nullptr);
        // Escape closes without adding anything and restores dragging.
        QTest::keyClicks(window->focusWidget(), QStringLiteral("http://gone.example/"));
        QTest::keyClick(window->focusWidget(), Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(w.window().findChild<AddSiteWindow*>(), nullptr);
        EXPECT_EQ(w.window().dragAnywhere(), dragging);
    }
    // Only the Keys row was added in the whole test.
    EXPECT_EQ(storedRows(store()).size(), rows.size() + 1);
    EXPECT_TRUE(w.program().fakes().messageBoxes->shown.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(BothLists, SiteListTest, ::testing::Values(QuickQuery, AppSites));

// The same cases with the user 用户 logged in instead of 管理员.
class RestrictedSiteListTest : public SiteListTest {
protected:
    RestrictedSiteListTest() : SiteListTest(QStringLiteral("用户")) {}
};

TEST_P(RestrictedSiteListTest, AUserMayAddButNotDelete) {
    // Both list lock settings are set to "0" and the layout refreshed before the list is opened.
    w.program().setSetting(QStringLiteral("Lock"), QStringLiteral("快速查询"), QStringLiteral("0"));
    w.program().setSetting(QStringLiteral("Lock"), QStringLiteral("其它应用"), QStringLiteral("0"));
    w.window().RefreshMainWindowLayout();
    openList();
    add(QStringLiteral("Mine"), QStringLiteral("http://mine.example/"));
    const int row = rowOf(QStringLiteral("Mine"));
    ASSERT_GE(row, 0);
    WebFixture::select(list(), row);
    // The delete is refused with the permission text naming the user; the row stays in the list
    // and the store, and the failure box stays hidden.
    menuItem(2)->trigger();
    const auto& shown = w.program().fakes().messageBoxes->shown;
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, orvane::core::permissionRefusalText(QStringLiteral("用户")));
    EXPECT_EQ(shown[0].style, orvane::services::MessageIcon::Information);
    EXPECT_TRUE(shown[0].title.isEmpty());
    EXPECT_TRUE(storedRows(store()).contains(QStringLiteral("Mine|http://mine.example/")));
    EXPECT_GE(rowOf(QStringLiteral("Mine")), 0);
    EXPECT_FALSE(w.unit("删除其它应用图片框")->isVisible());
}

INSTANTIATE_TEST_SUITE_P(BothLists, RestrictedSiteListTest, ::testing::Values(QuickQuery, AppSites));

// Both lists use one failure box. Two failed deletes leave it shown once, holding the text of the
// second list.
TEST(SiteListsTogether, TwoFailedDeletesLeaveOneBoxWithTheSecondText) {
    WebFixture w;
    w.click("快速查询按钮");
    w.window().findChild<QMenu*>(QStringLiteral("删除快速查询"))->actions()[2]->trigger();
    w.click("XP工具图片框关闭按钮");
    w.click("应用程序按钮");
    w.click("其它应用按钮");
    w.window().findChild<QMenu*>(QStringLiteral("删除其它应用"))->actions()[2]->trigger();
    EXPECT_TRUE(w.unit("删除其它应用图片框")->isVisible());
    EXPECT_EQ(w.unitAs<orvane::ui::TransparentLabel>("透明标签44")->text(), QStringLiteral("从其它应用中删除失败！"));
}

}  // namespace
