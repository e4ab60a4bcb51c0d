/*
 * Drives the 我的网页 panel of the main window through its buttons, right-click menus and edit boxes.
 * It checks what lands in the slots' file, dll\TJ.dll, where section w holds wN addresses and tN
 * captions. It also checks what the fake shell and message boxes record. The fixture loads a main
 * window with the web-pages sections as a given user, and its helpers find units by object name.
 * They also wrap the add flow of right click, menu choice, field text and 确定. Tests cover layout,
 * rereading on each opening, storing and deleting per slot, trimming and refusing line breaks, the
 * name's limit, box and help states, the section lock, the file size limit, failing writes and a
 * writer killed mid-write.
 */
#include "WebPagesSections.h"
#include "files/WholeFile.h"
#include "ini/IniFile.h"
#include "mainwindow/MainWindow.h"
#include "mypages/MyPagesPanel.h"
#include "mypages/WebPagesIni.h"
#include "panelparts/SiteLines.h"
#include "paths/Paths.h"
#include "support/FileWritesFail.h"
#include "support/KilledWriter.h"
#include "support/ProgramFixture.h"
#include "support/ReadOnlyFolder.h"
#include "support/WindowUnits.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <optional>

using orvane::core::MainWindow;
using orvane::testing::ProgramFixture;
using orvane::tests::unitOf;
using orvane::webpages::MyPagesPanel;

namespace {

// Types text key by key; QTest's key clicks know only ASCII keys.
void typeText(QWidget* widget, const QString& text) {
    // Each character goes as its own key click with Qt::Key_unknown and the character as text, so
    // a line edit takes Chinese characters through its text handling and its input limits apply.
    for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Owns the program fixture and the window it loads; window stays null until start() runs, so every
// helper below needs start() first.
class MyPagesTest : public ::testing::Test {
protected:
    // Accounts, current user and sections are set in the fixture state before loading because the
    // window reads them there; a failed load returns null, which each test asserts against.
    MainWindow* start(const QString& user = QStringLiteral("管理员")) {
        f.writeDefaultAccounts();
        f.setCurrentUser(user);
        f.state().sections = orvane::webpages::webPagesSections();
        window = MainWindow::load(f.state());
        return window;
    }
    QWidget* unit(const QString& name) const { return unitOf(*window, name); }
    // Slot buttons are named by number from 1 to SlotCount, so slot(7) looks up 请添加网页按钮7.
    QPushButton* slot(int n) const { return unitOf<QPushButton>(*window, QStringLiteral("请添加网页按钮%1").arg(n)); }
    // Each slot has its own 确定 button in the add box, named by slot number; only the one of the
    // slot being added to is shown.
    QAbstractButton* okButton(int n) const {
        return unitOf<QAbstractButton>(*window, QStringLiteral("添加网页确定%1").arg(n));
    }
    QLineEdit* edit(const char* name) const { return unitOf<QLineEdit>(*window, QString::fromUtf8(name)); }
    MyPagesPanel* panel() const { return unitOf<MyPagesPanel>(*window, QStringLiteral("我的网页图片框")); }
    void click(const char* name) const {
        QTest::mouseClick(unitOf<QAbstractButton>(*window, QString::fromUtf8(name)), Qt::LeftButton);
    }
    void openPanel() const { click("我的网页按钮"); }

    QString webPagesFile() const { return orvane::paths::join(f.programFolder(), QStringLiteral("\\dll\\TJ.dll")); }
    // Reads one key of section w: stored("w4") is slot 4's address and stored("t4") its caption.
    QString stored(const QString& key) const {
        return orvane::ini::readValue(webPagesFile(), QStringLiteral("w"), key);
    }
    // A missing or unreadable file gives empty bytes, so before-and-after comparisons still detect
    // any change.
    QByteArray fileBytes() const {
        QFile file(webPagesFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Right-clicks slot n and chooses an item of the menu that pops up.
    void choose(int n, const QString& item) const {
        // The right click must leave the slot's menu, named 添 and the slot number, visible; a
        // disabled slot pops none, so this helper fails there.
        QTest::mouseClick(slot(n), Qt::RightButton);
        QMenu* menu = window->findChild<QMenu*>(QStringLiteral("添%1").arg(n));
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->isVisible()) << "menu of slot " << n;
        EXPECT_EQ(menu->title(), QStringLiteral("添%1").arg(n));
        // The last action whose text matches is taken; none matching fails the test.
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text() == item) chosen = action;
        }
        ASSERT_NE(chosen, nullptr);
        // The menu is closed before the action runs so no popup is left open while its handler
        // shows the add box or deletes.
        menu->close();
        chosen->trigger();
    }
    // Sets both fields directly, without the key-by-key input limits, then presses that slot's 确定.
    void add(int n, const QString& address, const QString& name) const {
        choose(n, QStringLiteral("添加网页"));
        edit("网址编辑框")->setText(address);
        edit("名称编辑框")->setText(name);
        QTest::mouseClick(okButton(n), Qt::LeftButton);
    }
    // True only when every slot's enabled state equals expected; any mix gives false.
    bool slotsEnabled(bool expected) const {
        for (int n = 1; n <= MyPagesPanel::SlotCount; ++n) {
            if (slot(n)->isEnabled() != expected) return false;
        }
        return true;
    }

    ProgramFixture f;
    MainWindow* window = nullptr;
};

TEST_F(MyPagesTest, OpeningShowsThePanelInPlaceOfTheMainMenuWithItsSlotsInTheGrid) {
    ASSERT_NE(start(), nullptr);
    unit(QStringLiteral("无权提示图片框"))->show();
    openPanel();
    EXPECT_TRUE(panel()->isVisible());
    // The panel takes the main menu's place at 13,24, sized 363 by 466; the hint box is hidden and
    // moved to 472,512.
    EXPECT_EQ(panel()->geometry(), QRect(13, 24, 363, 466));
    EXPECT_FALSE(unit(QStringLiteral("主菜单图片框"))->isVisible());
    EXPECT_FALSE(unit(QStringLiteral("图片框1"))->isVisible());
    EXPECT_FALSE(unit(QStringLiteral("超级列表框1"))->isVisible());
    EXPECT_FALSE(unit(QStringLiteral("无权提示图片框"))->isVisible());
    EXPECT_EQ(unit(QStringLiteral("无权提示图片框"))->pos(), QPoint(472, 512));
    // Slots form a grid of four columns and 14 rows, 78 by 22 each, 90 apart across and 30 down
    // from 8,8. Slot 30 is row 7, column 2: 8+90, 8+7*30 = 98,218. Slot 56 is row 13, column 4:
    // 278,398.
    const std::pair<int, QPoint> places[] = {
        {1, {8, 8}}, {4, {278, 8}}, {5, {8, 38}}, {30, {98, 218}}, {56, {278, 398}}};
    for (const auto& [n, place] : places) EXPECT_EQ(slot(n)->geometry(), QRect(place, QSize(78, 22))) << n;
    EXPECT_EQ(unit(QStringLiteral("透明标签40"))->geometry(), QRect(288, 432, 40, 24));

    // Back to the main menu the panel is hidden and moved out to x 400.
    click("主菜单按钮");
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(panel()->x(), 400);
    EXPECT_TRUE(unit(QStringLiteral("主菜单图片框"))->isVisible());
}

TEST_F(MyPagesTest, EveryOpeningReadsTheCaptionsAfresh) {
    ASSERT_NE(start(), nullptr);
    openPanel();  // the shipped file: every slot cleared
    for (int n = 1; n <= MyPagesPanel::SlotCount; ++n) EXPECT_EQ(slot(n)->text(), QStringLiteral("请添加网页")) << n;
    // A cleared slot stores about:blank as its address while its caption shows 请添加网页.
    EXPECT_EQ(stored(QStringLiteral("w56")), QStringLiteral("about:blank"));

    // Written straight to the file between openings: the long caption shows whole, the zero-padded
    // key t08 is not slot 8, and t9 under another section is not slot 9.
    orvane::ini::writeValue(webPagesFile(), QStringLiteral("w"), QStringLiteral("t7"),
                            QStringLiteral("一个很长的网页名称超过十字节"));
    orvane::ini::writeValue(webPagesFile(), QStringLiteral("w"), QStringLiteral("t08"), QStringLiteral("零八"));
    orvane::ini::writeValue(webPagesFile(), QStringLiteral("x"), QStringLiteral("t9"), QStringLiteral("别处"));
    openPanel();
    EXPECT_EQ(slot(7)->text(), QStringLiteral("一个很长的网页名称超过十字节"));
    EXPECT_EQ(slot(8)->text(), QStringLiteral("请添加网页"));
    EXPECT_EQ(slot(9)->text(), QStringLiteral("请添加网页"));

    ASSERT_TRUE(QFile::remove(webPagesFile()));
    openPanel();
    // With the file gone every caption reads empty rather than 请添加网页, and a click does not
    // recreate the file.
    for (int n = 1; n <= MyPagesPanel::SlotCount; ++n) EXPECT_EQ(slot(n)->text(), QString()) << n;
    QTest::mouseClick(slot(3), Qt::LeftButton);  // a slot without a file still hands over its (empty) address
    EXPECT_EQ(f.fakes().shell->openedUrls, QStringList{QString()});
    EXPECT_FALSE(QFile::exists(webPagesFile()));
}

TEST_F(MyPagesTest, AddingAndDeletingWriteOnlyTheirSlotAndEachSlotOpensItsOwnAddress) {
    ASSERT_NE(start(), nullptr);
    openPanel();
    // First slot, end of the first row, start of the second and the last; an address with a space
    // and a query is stored as typed.
    const std::tuple<int, QString, QString> pages[] = {
        {1, QStringLiteral("https://www.example.com/"), QStringLiteral("示例")},
        {4, QStringLiteral("http://news.example.cn/a b?x=1&y=2"), QStringLiteral("新闻网站")},
        {5, QStringLiteral("http://example.org/"), QStringLiteral("abcdefghij")},
        {56, QStringLiteral("ftp://files.example.net/"), QStringLiteral("文件")},
    };
    for (const auto& [n, address, name] : pages) {
        add(n, address, name);
        EXPECT_EQ(stored(QStringLiteral("w%1").arg(n)), address);
        EXPECT_EQ(stored(QStringLiteral("t%1").arg(n)), name);
        EXPECT_EQ(slot(n)->text(), name);
    }
    // An untouched neighbour keeps the cleared values, so adding wrote only its own two keys.
    EXPECT_EQ(slot(2)->text(), QStringLiteral("请添加网页"));
    EXPECT_EQ(stored(QStringLiteral("w2")), QStringLiteral("about:blank"));

    for (const auto& [n, address, name] : pages) {
        f.fakes().shell->openedUrls.clear();
        QTest::mouseClick(slot(n), Qt::LeftButton);
        EXPECT_EQ(f.fakes().shell->openedUrls, QStringList{address}) << n;
    }

    // Deleting writes the cleared address and caption for slot 4 only; slots 5 and 56 keep theirs,
    // and slot 4 then opens about:blank.
    choose(4, QStringLiteral("删除网页"));
    EXPECT_EQ(stored(QStringLiteral("w4")), QStringLiteral("about:blank"));
    EXPECT_EQ(stored(QStringLiteral("t4")), QStringLiteral("请添加网页"));
    EXPECT_EQ(slot(4)->text(), QStringLiteral("请添加网页"));
    EXPECT_EQ(slot(5)->text(), QStringLiteral("abcdefghij"));
    EXPECT_EQ(stored(QStringLiteral("w5")), QStringLiteral("http://example.org/"));
    EXPECT_EQ(stored(QStringLiteral("t56")), QStringLiteral("文件"));
    f.fakes().shell->openedUrls.clear();
    QTest::mouseClick(slot(4), Qt::LeftButton);
    EXPECT_EQ(f.fakes().shell->openedUrls, QStringList{QStringLiteral("about:blank")});
}

TEST_F(MyPagesTest, EmptyFieldsAreStoredEmptyAndTheBoxOpensEmptyForAFilledSlot) {
    ASSERT_NE(start(), nullptr);
    openPanel();
    add(2, QStringLiteral("http://example.com/"), QStringLiteral("例子"));
    // A filled slot's box opens with empty fields, not the stored ones; confirming them empty
    // stores an empty address and caption, not the cleared values.
    choose(2, QStringLiteral("添加网页"));
    EXPECT_EQ(edit("网址编辑框")->text(), QString());
    EXPECT_EQ(edit("名称编辑框")->text(), QString());
    QTest::mouseClick(okButton(2), Qt::LeftButton);
    EXPECT_EQ(slot(2)->text(), QString());
    EXPECT_EQ(stored(QStringLiteral("w2")), QString());
    QTest::mouseClick(slot(2), Qt::LeftButton);
    EXPECT_EQ(f.fakes().shell->openedUrls, QStringList{QString()});
}

TEST_F(MyPagesTest, LineBreaksInTheFieldsNeverAddKeysOrSections) {
    ASSERT_NE(start(), nullptr);
    openPanel();
    add(3, QStringLiteral("http://example.com/"), QStringLiteral("例子"));
    const QByteArray before = fileBytes();
    const QString address = QStringLiteral("http://evil.example/\r\nw4=http://evil.example/");
    // A line break in either field refuses the whole add: the bytes stay equal, so no w4 key or
    // [x] section is injected.
    add(3, address, QStringLiteral("名\n[x]"));
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(slot(3)->text(), QStringLiteral("例子"));
    EXPECT_EQ(stored(QStringLiteral("w4")), QStringLiteral("about:blank"));
    // Refused with a word, and the box stays open with what was typed.
    const auto& shown = f.fakes().messageBoxes->shown;
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, orvane::panelparts::SiteLineBreakText);
    EXPECT_TRUE(unit(QStringLiteral("添加网页图片框"))->isVisible());
    EXPECT_EQ(edit("网址编辑框")->text(), address);
    // The slots stay disabled because the add box is still up.
    EXPECT_TRUE(slotsEnabled(false));
}

// A whole copied line brings its line break along: what is stored is the address and the name.
TEST_F(MyPagesTest, AddressesAndNamesAreStoredWithoutTheBlanksAndLineBreaksAroundThem) {
    ASSERT_NE(start(), nullptr);
    openPanel();
    // Each row is typed address, typed name, stored address, stored name. Blanks, tabs, CR LF and
    // U+3000 around the text go while blanks inside stay; an address of only a line break is
    // stored empty.
    const std::tuple<QString, QString, QString, QString> typed[] = {
        {QStringLiteral("http://www.163.com/\n"), QStringLiteral("网易\r\n"), QStringLiteral("http://www.163.com/"),
         QStringLiteral("网易")},
        {QStringLiteral(" \t http://a.example/x y\r\n"), QStringLiteral(" 甲 乙 "),
         QStringLiteral("http://a.example/x y"), QStringLiteral("甲 乙")},
        {QStringLiteral("\r\n"), QStringLiteral("\u3000名\u3000"), QString(), QStringLiteral("名")},
    };
    for (const auto& [address, name, storedAddress, storedName] : typed) {
        add(9, address, name);
        EXPECT_EQ(stored(QStringLiteral("w9")), storedAddress);
        EXPECT_EQ(stored(QStringLiteral("t9")), storedName);
        EXPECT_EQ(slot(9)->text(), storedName);
        EXPECT_FALSE(unit(QStringLiteral("添加网页图片框"))->isVisible());
    }
    // Line breaks that trimming removes are not refused, so no message shows.
    EXPECT_TRUE(f.fakes().messageBoxes->shown.isEmpty());
}

// A site typed as users do, "www." and the host, opens over http; other text goes as it is.
TEST_F(MyPagesTest, ASlotHoldingAWwwAddressOpensItOverHttp) {
    ASSERT_NE(start(), nullptr);
    openPanel();
    const std::pair<QString, QString> pages[] = {
        {QStringLiteral("www.163.com"), QStringLiteral("http://www.163.com")},
        {QStringLiteral("WWW.Example.org/a?b=1"), QStringLiteral("http://WWW.Example.org/a?b=1")},
        {QStringLiteral("example"), QStringLiteral("example")},
        {QStringLiteral("javascript:alert(1)"), QStringLiteral("javascript:alert(1)")},
    };
    for (const auto& [address, opened] : pages) {
        add(12, address, QStringLiteral("页"));
        f.fakes().shell->openedUrls.clear();
        QTest::mouseClick(slot(12), Qt::LeftButton);
        EXPECT_EQ(f.fakes().shell->openedUrls, QStringList{opened});
    }
}

TEST_F(MyPagesTest, AnAddressTheDesktopCannotOpenIsTold) {
    ASSERT_NE(start(), nullptr);
    openPanel();
    f.fakes().shell->answer = false;
    add(20, QStringLiteral("http://example.org/"), QStringLiteral("页"));
    QTest::mouseClick(slot(20), Qt::LeftButton);
    // The shell was still asked for the address, and the refusal shows one message quoting it.
    EXPECT_EQ(f.fakes().shell->openedUrls, QStringList{QStringLiteral("http://example.org/")});
    const auto& shown = f.fakes().messageBoxes->shown;
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, QStringLiteral("无法打开网址“http://example.org/”！"));
}

TEST_F(MyPagesTest, TheNameTakesFiveChineseOrTenLatinCharactersAndTheAddressAnyLength) {
    ASSERT_NE(start(), nullptr);
    openPanel();
    choose(1, QStringLiteral("添加网页"));
    // A Chinese character counts as two of the name's ten: a-b (2) + 中文 (4) + c-f (4) = 10, so the
    // rest is dropped.
    const std::pair<QString, QString> typed[] = {
        {QStringLiteral("一二三四五六"), QStringLiteral("一二三四五")},
        {QStringLiteral("abcdefghijkl"), QStringLiteral("abcdefghij")},
        {QStringLiteral("ab中文cdefgh"), QStringLiteral("ab中文cdef")},
    };
    for (const auto& [keys, kept] : typed) {
        edit("名称编辑框")->clear();
        typeText(edit("名称编辑框"), keys);
        EXPECT_EQ(edit("名称编辑框")->text(), kept);
    }
    // The address box has no such limit: 19 + 300 = 319 characters pass whole.
    const QString longAddress = QStringLiteral("http://example.com/") + QString(300, QLatin1Char('a'));
    typeText(edit("网址编辑框"), longAddress);
    EXPECT_EQ(edit("网址编辑框")->text(), longAddress);
}

TEST_F(MyPagesTest, AddBoxHelpBoxAndMainMenuButtonFollowTheirStates) {
    ASSERT_NE(start(), nullptr);
    openPanel();
    QWidget* addBox = unit(QStringLiteral("添加网页图片框"));
    QWidget* helpBox = unit(QStringLiteral("小帮助图片框"));
    QWidget* mainMenuButton = unit(QStringLiteral("主菜单按钮"));
    QWidget* helpLabel = unit(QStringLiteral("透明标签40"));

    // Adding to slot 7: only its OK button, at its place; slots off, main-menu button on.
    choose(7, QStringLiteral("添加网页"));
    EXPECT_TRUE(addBox->isVisible());
    // The add box sits at 64,216, 270 by 74; slot 7's 确定 is at 208,37 within its parent.
    EXPECT_EQ(addBox->geometry(), QRect(64, 216, 270, 74));
    for (int n = 1; n <= MyPagesPanel::SlotCount; ++n) EXPECT_EQ(okButton(n)->isVisible(), n == 7) << n;
    EXPECT_EQ(okButton(7)->geometry(), QRect(208, 37, 48, 24));
    EXPECT_TRUE(slotsEnabled(false));
    EXPECT_TRUE(mainMenuButton->isEnabled());
    // Slots are disabled while adding, so a left click opens nothing.
    QTest::mouseClick(slot(7), Qt::LeftButton);
    EXPECT_TRUE(f.fakes().shell->openedUrls.isEmpty());

    // Help while adding: both boxes, everything off; closing help enables all with the box still up.
    QTest::mousePress(helpLabel, Qt::LeftButton);
    // Help opens on a mouse press on 透明标签40; with both boxes up, even the main-menu button is off.
    EXPECT_TRUE(helpBox->isVisible());
    EXPECT_EQ(helpBox->geometry(), QRect(64, 206, 270, 74));
    EXPECT_TRUE(addBox->isVisible());
    EXPECT_FALSE(mainMenuButton->isEnabled());
    EXPECT_TRUE(slotsEnabled(false));
    EXPECT_EQ(helpBox->findChild<orvane::ui::TransparentLabel*>(QStringLiteral("透明标签41"))->text(),
              QStringLiteral("用鼠标右键点击按钮进行添加网页和删除网页操作，名称最多可输入10个字符或5个汉字。"));
    click("小帮助图片框关闭按钮");
    // Closing help enables everything although the add box is still visible.
    EXPECT_FALSE(helpBox->isVisible());
    EXPECT_TRUE(addBox->isVisible());
    EXPECT_TRUE(mainMenuButton->isEnabled());
    EXPECT_TRUE(slotsEnabled(true));

    // Another slot's "添加网页" opens the box afresh for that slot.
    edit("网址编辑框")->setText(QStringLiteral("http://left.over/"));
    // Choosing add for another slot clears text left in the address field and shows only that
    // slot's 确定.
    choose(9, QStringLiteral("添加网页"));
    EXPECT_EQ(edit("网址编辑框")->text(), QString());
    for (int n = 1; n <= MyPagesPanel::SlotCount; ++n) EXPECT_EQ(okButton(n)->isVisible(), n == 9) << n;
    EXPECT_TRUE(slotsEnabled(false));

    // The main-menu button while adding hides the panel only; reopening leaves the slots off.
    click("主菜单按钮");
    // The main-menu button hides only the panel; the add box stays, and after reopening the slots
    // are still disabled.
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_TRUE(addBox->isVisible());
    openPanel();
    EXPECT_TRUE(slotsEnabled(false));
    const QByteArray before = fileBytes();
    // Closing the add box without 确定 writes nothing, so file bytes and slot 9's caption stay.
    click("添加网页图片框关闭按钮");
    EXPECT_FALSE(addBox->isVisible());
    EXPECT_TRUE(slotsEnabled(true));
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(slot(9)->text(), QStringLiteral("请添加网页"));

    // Help alone: the main-menu button does not respond until the box is closed.
    QTest::mousePress(helpLabel, Qt::LeftButton);
    // With help alone up, the main-menu button does nothing until help closes.
    click("主菜单按钮");
    EXPECT_TRUE(panel()->isVisible());
    click("小帮助图片框关闭按钮");
    EXPECT_TRUE(mainMenuButton->isEnabled());
    EXPECT_TRUE(slotsEnabled(true));
}

TEST_F(MyPagesTest, DisabledSlotsPopUpNoMenu) {
    ASSERT_NE(start(), nullptr);
    openPanel();
    // With the add box up, and with the help box up, no slot's menu answers the right button.
    choose(7, QStringLiteral("添加网页"));
    // slotMenu gives the panel's menu for a slot; it stays hidden with the add box up and again
    // with the help box up.
    QTest::mouseClick(slot(8), Qt::RightButton);
    EXPECT_FALSE(panel()->slotMenu(8)->isVisible());
    click("添加网页图片框关闭按钮");
    QTest::mousePress(unit(QStringLiteral("透明标签40")), Qt::LeftButton);
    QTest::mouseClick(slot(3), Qt::RightButton);
    EXPECT_FALSE(panel()->slotMenu(3)->isVisible());
}

TEST_F(MyPagesTest, TheBoxesStayAboveThePanelsWhenTheMainMenuComesBetween) {
    ASSERT_NE(start(), nullptr);
    openPanel();
    choose(7, QStringLiteral("添加网页"));
    QWidget* addBox = unit(QStringLiteral("添加网页图片框"));
    // A box counts as on top when the widget at its centre is the box or a child of it, so nothing
    // covers it there.
    const auto onTop = [this](QWidget* box) {
        QWidget* at = window->childAt(box->geometry().center());
        return at == box || box->isAncestorOf(at);
    };
    EXPECT_TRUE(onTop(addBox));
    click("主菜单按钮");
    EXPECT_TRUE(onTop(addBox));
    openPanel();
    EXPECT_TRUE(onTop(addBox));
}

TEST_F(MyPagesTest, TheSectionLockKeepsThePanelClosedForARestrictedUser) {
    // With 我的网页 set to 1 in section Lock, the user 用户 gets a disabled button, and clicking it
    // leaves the main menu up.
    f.setSetting(QStringLiteral("Lock"), QStringLiteral("我的网页"), QStringLiteral("1"));
    ASSERT_NE(start(QStringLiteral("用户")), nullptr);
    EXPECT_FALSE(unit(QStringLiteral("我的网页按钮"))->isEnabled());
    openPanel();
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_TRUE(unit(QStringLiteral("主菜单图片框"))->isVisible());
}

// The settings files' limit holds every slot filled to its boxes' limits.
TEST_F(MyPagesTest, EverySlotFilledToItsBoxesLimitsFitsTheFile) {
    ASSERT_NE(start(), nullptr);
    // Stores through WebPagesIni directly on the same folders, with no panel. Every slot gets
    // AddressLimit characters of address and a five-character caption, and each store must be
    // Done.
    const orvane::webpages::WebPagesIni pages(f.state().folders());
    const QString address = QString(orvane::webpages::WebPagesIni::AddressLimit, QChar(u'网'));
    for (int n = 1; n <= MyPagesPanel::SlotCount; ++n)
        ASSERT_EQ(pages.setSlot(n, address, QStringLiteral("五个汉字啊")), orvane::ini::Stored::Done) << n;
    // The fully filled file must stay within SettingsFileLimit bytes and the last slot reads back
    // whole.
    EXPECT_LE(QFileInfo(webPagesFile()).size(), orvane::files::SettingsFileLimit);
    EXPECT_EQ(pages.address(56), address);
}

// A page that would take the file over the limit is refused with a message and what was typed
// stays; a file found over it is reported, never shown as 56 empty slots.
TEST_F(MyPagesTest, AFileAtItsSizeLimitRefusesMoreAndOneOverItIsReported) {
    ASSERT_NE(start(), nullptr);
    openPanel();
    add(1, QStringLiteral("http://a.example/"), QStringLiteral("甲"));
    // Appends section [x] with one key f whose value pads the file to 8 bytes short of
    // SettingsFileLimit.
    QByteArray filler = "\r\n[x]\r\nf=";
    filler += QByteArray(orvane::files::SettingsFileLimit - fileBytes().size() - filler.size() - 8, 'f');
    {
        QFile file(webPagesFile());
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(filler);
    }
    const QByteArray before = fileBytes();
    ASSERT_EQ(before.size(), orvane::files::SettingsFileLimit - 8);
    const auto& shown = f.fakes().messageBoxes->shown;
    // Slot 2 holds a cleared page: a longer one needs more room than is left.
    const QString longer = QStringLiteral("http://b.example/") + QString(40, QLatin1Char('b'));
    add(2, longer, QStringLiteral("乙"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, orvane::webpages::MyPagesTooLargeText);
    EXPECT_EQ(fileBytes(), before);
    // The refused add leaves both fields as typed.
    EXPECT_EQ(edit("网址编辑框")->text(), longer);
    EXPECT_EQ(edit("名称编辑框")->text(), QStringLiteral("乙"));
    click("添加网页图片框关闭按钮");

    // One byte over the limit: the next opening reports the file and keeps the captions already
    // shown, so slot 1 still reads 甲.
    QFile(webPagesFile()).resize(orvane::files::SettingsFileLimit + 1);
    click("主菜单按钮");
    openPanel();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].text, QStringLiteral("设置文件“%1”超过 4 MB，文件过大，无法读取！").arg(webPagesFile()));
    EXPECT_EQ(slot(1)->text(), QStringLiteral("甲"));

    // Neither a page added nor one deleted is stored: each says the file is too large.
    add(3, QStringLiteral("http://c.example/"), QStringLiteral("丙"));
    click("添加网页图片框关闭按钮");
    choose(1, QStringLiteral("删除网页"));
    // Adding to slot 3 and deleting slot 1 each repeat the too-large message, and the file stays
    // one byte over.
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[2].text, shown[1].text);
    EXPECT_EQ(shown[3].text, shown[1].text);
    EXPECT_EQ(slot(1)->text(), QStringLiteral("甲"));
    EXPECT_EQ(QFileInfo(webPagesFile()).size(), orvane::files::SettingsFileLimit + 1);
}

// At exactly the limit the file was read whole; deleting a page whose cleared texts are longer than
// its own still goes through, leaving the slot empty, and one with room gets the cleared texts.
TEST_F(MyPagesTest, DeletingAPageOfAFileAtTheLimitEmptiesItsSlot) {
    ASSERT_NE(start(), nullptr);
    openPanel();
    add(1, QStringLiteral("http://a/"), QStringLiteral("甲"));
    add(2, QStringLiteral("http://b.example/") + QString(40, QLatin1Char('b')), QStringLiteral("乙"));
    QByteArray filler = "\r\n[x]\r\nf=";
    // Pads the file to exactly SettingsFileLimit bytes, which is still read whole.
    filler += QByteArray(orvane::files::SettingsFileLimit - fileBytes().size() - filler.size(), 'f');
    {
        QFile file(webPagesFile());
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(filler);
    }
    ASSERT_EQ(fileBytes().size(), orvane::files::SettingsFileLimit);
    // Slot 1's page is shorter than the cleared texts, so it is emptied; slot 2's longer page
    // leaves room for them.
    choose(1, QStringLiteral("删除网页"));
    choose(2, QStringLiteral("删除网页"));
    EXPECT_TRUE(f.fakes().messageBoxes->shown.isEmpty());
    const orvane::webpages::WebPagesIni pages(f.state().folders());
    EXPECT_EQ(pages.address(1), QString());
    EXPECT_EQ(slot(1)->text(), QString());
    EXPECT_EQ(pages.address(2), orvane::webpages::WebPagesIni::clearedAddress());
    EXPECT_EQ(slot(2)->text(), orvane::webpages::WebPagesIni::clearedCaption());
    EXPECT_LE(fileBytes().size(), orvane::files::SettingsFileLimit);
}

// The ways an installation can refuse the slots' file: 确定 and 删除网页 say so, store nothing and
// leave the box open with what was typed.
class UnwritableSlotsTest : public MyPagesTest, public ::testing::WithParamInterface<int> {};

TEST_P(UnwritableSlotsTest, FailedWritesSaySoAndKeepWhatWasTyped) {
    ASSERT_NE(start(), nullptr);
    openPanel();
    add(5, QStringLiteral("http://old.example/"), QStringLiteral("旧"));
    const QByteArray before = fileBytes();
    std::optional<orvane::testing::ReadOnlyFolder> readOnly;
    std::optional<orvane::testing::FileWritesFail> failing;
    // Each parameter makes the next write fail. 0 makes the dll folder read-only, 1 makes file
    // writes fail, and 2 puts a folder where the file was.
    switch (GetParam()) {
        case 0:
            readOnly.emplace(orvane::paths::join(f.programFolder(), QStringLiteral("\\dll")));
            break;
        case 1:
            failing.emplace();  // the disk is full
            break;
        case 2:  // a folder in the file's place
            ASSERT_TRUE(QFile::remove(webPagesFile()));
            ASSERT_TRUE(QDir().mkpath(webPagesFile()));
            break;
    }
    const auto& shown = f.fakes().messageBoxes->shown;
    add(5, QStringLiteral("http://new.example/"), QStringLiteral("新"));
    // A failed add shows the save-failed text titled 错误 with an information icon. The box, slot
    // 5's 确定, both typed fields and the disabled slots all remain.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, orvane::webpages::MyPagesSaveFailedText);
    EXPECT_EQ(shown[0].style, orvane::services::MessageIcon::Information);
    EXPECT_EQ(shown[0].title, QStringLiteral("错误"));
    EXPECT_TRUE(unit(QStringLiteral("添加网页图片框"))->isVisible());
    EXPECT_TRUE(okButton(5)->isVisible());
    EXPECT_EQ(edit("网址编辑框")->text(), QStringLiteral("http://new.example/"));
    EXPECT_EQ(edit("名称编辑框")->text(), QStringLiteral("新"));
    EXPECT_TRUE(slotsEnabled(false));
    click("添加网页图片框关闭按钮");

    choose(5, QStringLiteral("删除网页"));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].text, orvane::webpages::MyPagesDeleteFailedText);
    // The failures end before reading back; with a folder in the file's place there is no file to
    // compare, so case 2 stops here.
    readOnly.reset();
    failing.reset();
    if (GetParam() == 2) return;
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(slot(5)->text(), QStringLiteral("旧"));
}

// Runs the test once for each failure case 0, 1 and 2.
INSTANTIATE_TEST_SUITE_P(Ways, UnwritableSlotsTest, ::testing::Values(0, 1, 2));

// The writer stores two pages in slot 7 in turn until it is killed.
TEST(MyPagesKilled, NeverLeavesHalfASlot) {
    // A fixture alone, with no main window; pages reads the folders the writer stores into.
    ProgramFixture f;
    const orvane::webpages::WebPagesIni pages(f.state().folders());
    const QStringList whole = {QStringLiteral("http://a.example/|甲"), QStringLiteral("http://b.example/|乙")};
    // The my-pages writer is killed at a series of moments set by the two numbers, and after each
    // kill the check runs with the delay in microseconds.
    orvane::testing::killWriterAtSweptMoments(
        QStringLiteral("my-pages"), f.programFolder(), 100, 30000, [&](int delay) {
            // Slot 7's address and caption, joined by |, must form one whole page, never one
            // page's address beside the other's caption or a torn value.
            EXPECT_TRUE(whole.contains(pages.address(7) + QLatin1Char('|') + pages.caption(7)))
                << "killed after " << delay << " µs: " << pages.address(7).toStdString() << " "
                << pages.caption(7).toStdString();
            // What a killed writer leaves of its lock is no concern here: the next writer starts clean.
            QFile::remove(orvane::paths::join(f.programFolder(), QStringLiteral("\\dll\\TJ.dll.lock")));
        });
}

}  // namespace
