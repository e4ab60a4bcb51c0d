/*
 * Checks how the programs panel fills its list for each category radio. It checks which entries
 * each category shows, how their icons are chosen, and how the chosen category word is saved to
 * and restored from the setup settings file. It also checks how an oversized setup file is
 * reported, where the panel and its list are placed, and which context menu a right click opens.
 * Each test adds entries through the fixture, then drives the panel by a click handler, a refresh
 * or real mouse clicks. It then reads back captions, row records, image indexes, globals and the
 * settings file.
 */
#include "LauncherFixture.h"
#include "files/WholeFile.h"
#include "ini/IniFile.h"
#include "launcher/LauncherTables.h"
#include "program/SettingsFiles.h"
#include "text/Gbk.h"

#include <QFile>
#include <QIcon>
#include <QTest>

namespace orvane::testing {
namespace {

// Section and key under which the setup settings file keeps the current category word; tests read
// and write them directly.
const QString kLabelSection = QStringLiteral("Label");
const QString kLabelKey = QStringLiteral("当前标签");

using RadioLoader = void (*)(core::ProgramsPanel&);

class LauncherLoadTest : public LauncherFixture {
protected:
    // The setup file's path comes from the state's folders, so tests can rewrite or inspect the
    // same file the panel uses.
    QString setupIni() { return core::setupSettingsFile(state().folders()); }
    // One or two entries per category, an entry without a category and one whose category
    // differs from a word only by a leading blank.
    void addCategoryEntries() {
        // Entries get records 1 to 10 in the order added here; CategoryCase::records below refers
        // to these numbers.
        addEntry(QStringLiteral("常用软件"), QStringLiteral("编辑器"), existingFile(QStringLiteral("bin/edit.txt")));
        addEntry(QStringLiteral("文档"), QStringLiteral("报告"), QStringLiteral("/docs/report.pdf"));
        // Record 3 has no category; the expectations show it listed under 常用软件, between records 1
        // and 4.
        addEntry(QString(), QStringLiteral("无类"), QStringLiteral("/x/none.txt"));
        addEntry(QStringLiteral("常用软件"), QStringLiteral("浏览器"), QStringLiteral("/opt/browser.exe"));
        addEntry(QStringLiteral("表格"), QStringLiteral("账目"), QStringLiteral("/docs/sheet.xls"));
        addEntry(QStringLiteral("游戏"), QStringLiteral("棋"), QStringLiteral("/games/chess.exe"));
        addEntry(QStringLiteral("文件夹"), QStringLiteral("下载"), QStringLiteral("/home/u/Downloads"));
        addEntry(QStringLiteral("其他软件"), QStringLiteral("工具"), QStringLiteral("/opt/tool.sh"));
        // Record 9: " 文档" matches no radio word, so none of the six cases in the first test lists
        // it.
        addEntry(QStringLiteral(" 文档"), QStringLiteral("空格类"), QStringLiteral("/docs/blank.doc"));
        addEntry(QStringLiteral("文档"), QStringLiteral("笔记"), QStringLiteral("/docs/notes.txt"));
    }
};

// A radio's word, the captions it must show in order, and the record numbers behind those rows.
struct CategoryCase {
    const char* word;
    QStringList captions;
    QList<int> records;
};

TEST_F(LauncherLoadTest, EachRadioLoadsExactlyItsCategoryInTableOrder) {
    addCategoryEntries();
    // 常用软件 takes records 1, 3 and 4 in table order; 文档 takes 2 and 10 but not the blank-prefixed
    // 9.
    const QList<CategoryCase> cases{
        {"常用软件", {QStringLiteral("编辑器"), QStringLiteral("无类"), QStringLiteral("浏览器")}, {1, 3, 4}},
        {"文档", {QStringLiteral("报告"), QStringLiteral("笔记")}, {2, 10}},
        {"表格", {QStringLiteral("账目")}, {5}},
        {"游戏", {QStringLiteral("棋")}, {6}},
        {"文件夹", {QStringLiteral("下载")}, {7}},
        {"其他软件", {QStringLiteral("工具")}, {8}},
    };
    for (const CategoryCase& c : cases) {
        const QString word = QString::fromUtf8(c.word);
        SCOPED_TRACE(c.word);
        // Set to 255 before each click so the check that it reads 0 afterwards proves the click
        // itself resets it.
        list()->setHotkeyDisplay(255);
        radio(word)->click();
        EXPECT_EQ(captions(), c.captions);
        EXPECT_EQ(rowRecords(), c.records);
        EXPECT_EQ(globals().LauncherCategory, word);
        // The click also stores the word in the setup file, not only in the globals.
        EXPECT_EQ(ini::readValue(setupIni(), kLabelSection, kLabelKey), word);
        EXPECT_EQ(panel_->hotkeyDisplaySetting(), 0);
    }
}

// Image 0 of a documents list is a picture of its own, so each file row's index is at least 1; the
// .txt and .pdf rows get different images.
TEST_F(LauncherLoadTest, FileEntriesGetTheirOwnIconsAfterTheFolderPicture) {
    addEntry(QStringLiteral("文档"), QStringLiteral("a"), QStringLiteral("/docs/a.txt"));
    addEntry(QStringLiteral("文档"), QStringLiteral("b"), QStringLiteral("/docs/b.pdf"));
    panel_->ProgramsDocumentsRadioClick();
    ASSERT_EQ(rowImages().size(), 2);
    EXPECT_GE(rowImages()[0], 1);
    EXPECT_GE(rowImages()[1], 1);
    EXPECT_NE(rowImages()[0], rowImages()[1]);
    EXPECT_FALSE(panel_->imageList().icon(0).isNull());
    for (int row = 0; row < list()->count(); ++row) EXPECT_FALSE(list()->item(row)->icon().isNull());
}

TEST_F(LauncherLoadTest, EntryWithoutAnyIconFallsBackToImageZero) {
    addEntry(QStringLiteral("文档"), QStringLiteral("a"), QStringLiteral("/docs/a.txt"));
    const QString theme = QIcon::themeName();
    panel_->ProgramsDocumentsRadioClick();  // settles the icon theme first
    // With a theme that does not exist no file icon is found, so the row falls back to image 0 and
    // the image list holds only that picture.
    QIcon::setThemeName(QStringLiteral("orvane-no-such-theme"));
    panel_->ProgramsDocumentsRadioClick();
    // The theme is put back before the checks, so an expectation that fails does not leave the
    // bogus theme in place.
    QIcon::setThemeName(theme);
    EXPECT_EQ(rowImages(), QList<int>{0});
    EXPECT_EQ(panel_->imageList().count(), 1);
}

// An .exe and a .txt path still both get image 0 and the image list stays at one picture, so
// folder rows never take icons from their paths.
TEST_F(LauncherLoadTest, FolderEntriesAllShowImageZeroWithoutLookingAtTheirPaths) {
    addEntry(QStringLiteral("文件夹"), QStringLiteral("程序"), QStringLiteral("/opt/app.exe"));
    addEntry(QStringLiteral("文件夹"), QStringLiteral("文本"), QStringLiteral("/docs/a.txt"));
    panel_->ProgramsFoldersRadioClick();
    EXPECT_EQ(rowImages(), (QList<int>{0, 0}));
    EXPECT_EQ(panel_->imageList().count(), 1);
    EXPECT_FALSE(panel_->imageList().icon(0).isNull());
}

// For games, image 0 is the theme's applications-games icon and the entry's own icon follows it at
// index 1 or later.
TEST_F(LauncherLoadTest, GamesStartFromTheThemeGamesIcon) {
    addEntry(QStringLiteral("游戏"), QStringLiteral("棋"), QStringLiteral("/games/chess.txt"));
    panel_->ProgramsGamesRadioClick();
    EXPECT_EQ(panel_->imageList().icon(0).name(), QStringLiteral("applications-games"));
    EXPECT_GE(rowImages().value(0), 1);
}

TEST_F(LauncherLoadTest, RestoreTakesOnlyAnExactCategoryWord) {
    addCategoryEntries();
    struct Case {
        const char* stored;
        const char* expectedCategory;  // nullptr: nothing happens
        QStringList captions;
    };
    const Case cases[] = {
        {"文档", "文档", {QStringLiteral("报告"), QStringLiteral("笔记")}},
        {"文件夹", "文件夹", {QStringLiteral("下载")}},
        {"游戏", "游戏", {QStringLiteral("棋")}},
        // The settings file drops the blanks around a value, as profile files always have.
        {" 文档", "文档", {QStringLiteral("报告"), QStringLiteral("笔记")}},
        {"文 档", nullptr, {}},
        {"文档s", nullptr, {}},
        {"", nullptr, {}},
        {"未知", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case starts with an empty list, a marker category and no radio checked.
        // Auto-exclusivity is switched off around setChecked(false), because Qt does not uncheck
        // the checked button of an auto-exclusive set.
        list()->clear();
        globals().LauncherCategory = QStringLiteral("before");
        for (QRadioButton* button : panel_->findChildren<QRadioButton*>()) {
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
        // The line as another program would have written it: the value with its blanks, unquoted.
        QFile file(setupIni());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // GBK text with CRLF lines and the raw value. " 文档" matches once trimmed, but an inner
        // blank, a trailing letter, an empty value or an unknown word leaves the category, the
        // radios and the list untouched.
        file.write(text::toGbk(QLatin1Char('[') + kLabelSection + QStringLiteral("]\r\n") + kLabelKey +
                               QLatin1Char('=') + QString::fromUtf8(c.stored) + QStringLiteral("\r\n")));
        file.close();
        panel_->RestoreLauncherCategory();
        if (c.expectedCategory) {
            const QString word = QString::fromUtf8(c.expectedCategory);
            EXPECT_EQ(globals().LauncherCategory, word);
            EXPECT_TRUE(radio(word)->isChecked());
        } else {
            EXPECT_EQ(globals().LauncherCategory, QStringLiteral("before"));
            for (QRadioButton* button : panel_->findChildren<QRadioButton*>()) EXPECT_FALSE(button->isChecked());
        }
        EXPECT_EQ(captions(), c.captions);
    }
}

// The word is written as it stands, and an empty category is written as an empty value.
TEST_F(LauncherLoadTest, SavingWritesTheCategoryUnchangedEvenWhenEmpty) {
    globals().LauncherCategory = QStringLiteral("文档");
    panel_->SaveCurrentCategory();
    EXPECT_EQ(ini::readValue(setupIni(), kLabelSection, kLabelKey), QStringLiteral("文档"));
    globals().LauncherCategory.clear();
    panel_->SaveCurrentCategory();
    EXPECT_EQ(ini::readValue(setupIni(), kLabelSection, kLabelKey), QString());
}

// Refused whole, the file would leave the list empty without a word: it is told by name.
TEST_F(LauncherLoadTest, ASetupFileOverTheLimitIsToldByName) {
    addCategoryEntries();
    QFile file(setupIni());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One byte over files::SettingsFileLimit is enough for the file to be refused.
    ASSERT_TRUE(file.resize(files::SettingsFileLimit + 1));
    file.close();
    panel_->MainMenuMyProgramsButtonClick();
    ASSERT_EQ(fakes_.messageBoxes->shown.size(), 1);
    EXPECT_EQ(fakes_.messageBoxes->shown[0].text,
              QStringLiteral("设置文件“%1”超过 4 MB，文件过大，无法读取！").arg(setupIni()));
    // Saving reads the same file, so it reports the same message a second time.
    panel_->SaveCurrentCategory();
    ASSERT_EQ(fakes_.messageBoxes->shown.size(), 2);
    EXPECT_EQ(fakes_.messageBoxes->shown[1].text, fakes_.messageBoxes->shown[0].text);
}

// " 文档" is not one of the radio words, so the refresh must keep the rows. The hand-set "marked"
// caption surviving shows the list was not rebuilt.
TEST_F(LauncherLoadTest, RefreshWithAnUnknownCategoryLeavesTheListAlone) {
    addCategoryEntries();
    panel_->ProgramsDocumentsRadioClick();
    globals().LauncherCategory = QStringLiteral(" 文档");
    list()->item(0)->setText(QStringLiteral("marked"));
    panel_->RefreshProgramList();
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("marked"), QStringLiteral("笔记")}));
}

// Before the button is clicked the panel is hidden. Afterwards it is placed, the stored 表格 radio
// is checked, and the list holds only that category's entry.
TEST_F(LauncherLoadTest, PanelStartsParkedAndTheMyProgramsButtonShowsIt) {
    EXPECT_TRUE(panel_->isHidden());

    addCategoryEntries();
    ASSERT_TRUE(ini::writeValue(setupIni(), kLabelSection, kLabelKey, QStringLiteral("表格")));
    panel_->MainMenuMyProgramsButtonClick();

    EXPECT_TRUE(unit(QStringLiteral("标签2"))->isHidden());
    EXPECT_TRUE(unit(QStringLiteral("主菜单图片框"))->isHidden());
    EXPECT_EQ(unit(QStringLiteral("主菜单图片框"))->x(), 400);
    EXPECT_TRUE(panel_->isVisible());
    EXPECT_EQ(panel_->pos(), QPoint(13, 24));
    EXPECT_TRUE(panel_->findChild<QWidget*>(QStringLiteral("图片框1"))->isVisible());
    EXPECT_TRUE(list()->isVisible());
    EXPECT_EQ(list()->geometry(), QRect(0, 32, 363, 434));
    // The fixture's counter shows the no-permission notice was hidden exactly once by the button.
    EXPECT_EQ(noPermissionNoticeHidden_, 1);
    EXPECT_TRUE(radio(QStringLiteral("表格"))->isChecked());
    EXPECT_EQ(captions(), QStringList{QStringLiteral("账目")});
}

// Whether a row is selected, the category word set before the refresh, and the title of the only
// menu that must end up visible.
struct RightClickCase {
    bool rowSelected;
    const char* category;
    const char* menu;
};

class LauncherRightClickTest : public LauncherFixture, public ::testing::WithParamInterface<RightClickCase> {};

TEST_P(LauncherRightClickTest, PopsUpTheMenuForTheSituation) {
    const RightClickCase& c = GetParam();
    addEntry(QStringLiteral("文档"), QStringLiteral("报告"), QStringLiteral("/docs/a.txt"));
    addEntry(QStringLiteral("文件夹"), QStringLiteral("下载"), QStringLiteral("/home/u"));
    addEntry(QStringLiteral("常用软件"), QStringLiteral("编辑器"), QStringLiteral("/opt/a.exe"));
    const QString category = QString::fromUtf8(c.category);
    globals().LauncherCategory = category;
    // The category is set directly and the list is rebuilt, bypassing the radio clicks.
    panel_->RefreshProgramList();
    if (c.rowSelected) list()->setCurrentRow(0);

    panel_->ProgramsListRightClick();

    // All three menus must exist, and exactly the one named by the case is visible.
    const QStringList menus{QStringLiteral("弹出菜单"), QStringLiteral("操作"), QStringLiteral("文件夹1")};
    for (const QString& title : menus) {
        ASSERT_NE(menu(title), nullptr) << title.toStdString();
        EXPECT_EQ(menu(title)->isVisible(), title == QString::fromUtf8(c.menu)) << title.toStdString();
    }
}

// With a row selected the row menu 弹出菜单 always pops up. Without one, 文件夹 gets 文件夹1 and every other
// word, the empty one included, gets 操作.
INSTANTIATE_TEST_SUITE_P(Situations, LauncherRightClickTest,
                         ::testing::Values(RightClickCase{true, "文档", "弹出菜单"},
                                           RightClickCase{true, "文件夹", "弹出菜单"},
                                           RightClickCase{false, "文档", "操作"},
                                           RightClickCase{false, "常用软件", "操作"}, RightClickCase{false, "", "操作"},
                                           RightClickCase{false, "文件夹", "文件夹1"}));

// A right click on the list itself: on a row it offers the row's commands, on an empty place the
// commands for no row, even after a row was selected before.
TEST_F(LauncherLoadTest, RightClickOnAnEmptyPlaceLeavesNoRowSelected) {
    addEntry(QStringLiteral("文件夹"), QStringLiteral("下载"), QStringLiteral("/home/u"));
    addEntry(QStringLiteral("文档"), QStringLiteral("报告"), QStringLiteral("/docs/a.txt"));
    panel_->MainMenuMyProgramsButtonClick();
    struct Case {
        RadioLoader load;
        const char* emptyPlaceMenu;
    };
    for (const Case& c : {Case{[](core::ProgramsPanel& p) { p.ProgramsFoldersRadioClick(); }, "文件夹1"},
                          Case{[](core::ProgramsPanel& p) { p.ProgramsDocumentsRadioClick(); }, "操作"}}) {
        c.load(*panel_);
        // Lays the items out now so visualItemRect returns the row's real place before the click.
        list()->doItemsLayout();
        const QPoint onRow = list()->visualItemRect(list()->item(0)).center();
        // Five pixels above the viewport's bottom lies below the single row each category shows
        // here, so this click hits no item.
        const QPoint emptyPlace(onRow.x(), list()->viewport()->height() - 5);
        QTest::mouseClick(list()->viewport(), Qt::RightButton, {}, onRow);
        EXPECT_TRUE(menu(QStringLiteral("弹出菜单"))->isVisible());
        // Closing the menus between clicks keeps one click's menu from counting as visible after
        // the next.
        closeMenus();

        QTest::mouseClick(list()->viewport(), Qt::RightButton, {}, emptyPlace);
        EXPECT_TRUE(list()->selectedItems().isEmpty());
        EXPECT_FALSE(menu(QStringLiteral("弹出菜单"))->isVisible());
        EXPECT_TRUE(menu(QString::fromUtf8(c.emptyPlaceMenu))->isVisible()) << c.emptyPlaceMenu;
        closeMenus();
    }
}

}  // namespace
}  // namespace orvane::testing
