/*
 * Exercises the launcher's commands on ProgramsPanel: running a row, renaming, properties with GO,
 * deleting, purging invalid entries and each box's close button. Each test fills the shortcut and
 * hotkey tables through the fixture, loads a category into the list, then works the panel through
 * pop-up menu actions, box buttons, key clicks or direct slot calls. It checks the outcome in four
 * places: the tables read back from the file, the list captions, the message boxes and shell opens
 * recorded by the fakes, and the visibility, position and enabled state of the boxes and the units
 * they lock.
 */
#include "LauncherFixture.h"
#include "launcher/LauncherTables.h"
#include "paths/Paths.h"
#include "records/RecordTableEngine.h"
#include "support/FileWritesFail.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace orvane::testing {
namespace {

// Category text stored in an entry's category field; kCommon is the one showCommon loads into the
// list.
const QString kCommon = QStringLiteral("常用软件");
// Entries in this category are kept by the purge even when their path is missing, as the purge
// tests expect for "缺夹".
const QString kFolders = QStringLiteral("文件夹");
// Where every command box is expected to sit while shown; the rename box alone moves to (64, 700)
// once it closes, while the others stay here.
const QPoint kShownPlace(64, 216);

class LauncherCommandsTest : public LauncherFixture {
protected:
    // The category must be set before the refresh, because the rows shown come from it; tests call
    // this after addEntry so that selectRow can find the new captions.
    void showCommon() {
        globals().LauncherCategory = kCommon;
        panel_->RefreshProgramList();
    }
    QLineEdit* edit(const QString& name) const { return unitAs<QLineEdit>(name); }
    QAbstractButton* button(const QString& name) const { return unitAs<QAbstractButton>(name); }
    // Index is the item's place in the menu: in "弹出菜单", 0 opens rename, 1 properties and 2 delete;
    // in "操作", 0 opens the purge box.
    QAction* action(const QString& menuTitle, int index) const { return menu(menuTitle)->actions().at(index); }
    // Opens the rename box on the row with this caption, from its pop-up menu.
    void openRenameBox(const QString& caption) {
        selectRow(caption);
        action(QStringLiteral("弹出菜单"), 0)->trigger();
    }
    // True when there are no radio buttons; with some enabled and some not, both this and
    // radiosDisabled return false, so neither is the other's negation.
    bool radiosEnabled() const {
        for (QRadioButton* r : panel_->findChildren<QRadioButton*>()) {
            if (!r->isEnabled()) return false;
        }
        return true;
    }
    bool radiosDisabled() const {
        for (QRadioButton* r : panel_->findChildren<QRadioButton*>()) {
            if (r->isEnabled()) return false;
        }
        return true;
    }
};

// Every command box is expected to exist from the start as a 270 by 74 child of the host, hidden
// until its command runs.
TEST_F(LauncherCommandsTest, BoxesAreBuiltOnTheMainWindowHidden) {
    const char* boxes[] = {"重命名图片框", "图片框6", "删除快捷方式图片框", "删除无效快捷方式图片框"};
    for (const char* name : boxes) {
        QWidget* box = unit(QString::fromUtf8(name));
        ASSERT_NE(box, nullptr) << name;
        EXPECT_EQ(box->parentWidget(), host_.get()) << name;
        EXPECT_EQ(box->size(), QSize(270, 74)) << name;
        EXPECT_TRUE(box->isHidden()) << name;
    }
    EXPECT_EQ(button(QStringLiteral("查找目标"))->text(), QStringLiteral("GO"));
    EXPECT_EQ(button(QStringLiteral("属性窗口关闭按钮"))->toolTip(), QStringLiteral("关闭"));
}

// The first row is run through the list's itemActivated signal and the second through the slot
// directly. A path with a folder gets that folder as its working folder, and a bare file name gets
// an empty one.
TEST_F(LauncherCommandsTest, RunOpensThePathWithItsFolderAsWorkingFolder) {
    addEntry(kCommon, QStringLiteral("编辑器"), QStringLiteral("/opt/my tools/edit.exe"));
    addEntry(kCommon, QStringLiteral("裸名"), QStringLiteral("bare.exe"));
    showCommon();
    selectRow(QStringLiteral("编辑器"));
    emit list()->itemActivated(list()->currentItem());
    selectRow(QStringLiteral("裸名"));
    panel_->ProgramsListItemActivated();
    ASSERT_EQ(fakes_.shell->openedPaths.size(), 2);
    EXPECT_EQ(fakes_.shell->openedPaths[0].path, QStringLiteral("/opt/my tools/edit.exe"));
    EXPECT_EQ(fakes_.shell->openedPaths[0].workingFolder, QStringLiteral("/opt/my tools"));
    EXPECT_EQ(fakes_.shell->openedPaths[1].path, QStringLiteral("bare.exe"));
    EXPECT_EQ(fakes_.shell->openedPaths[1].workingFolder, QString());
}

// Without the right, both rename (menu item 0) and delete (item 2) show one Information box with
// no title. Their box stays hidden, the list stays enabled and the entry stays in the table.
TEST_F(LauncherCommandsTest, RenameAndDeleteAreRefusedWithoutTheRight) {
    logInWithPermission(false);
    addEntry(kCommon, QStringLiteral("编辑器"), QStringLiteral("/opt/edit.exe"));
    showCommon();
    const QString refusal = QStringLiteral(
        "    你所属的分类(级别)是“用户”，无执行此操作的权限，请用默认管理\r\n员或其他有此权限的用户身份重新登录！");
    struct Refused {
        int menuItem;
        const char* box;
        QString renameEditAfter;  // rename empties its edit box before it asks for the right
    };
    for (const Refused& c :
         {Refused{0, "重命名图片框", QString()}, Refused{2, "删除快捷方式图片框", QStringLiteral("old")}}) {
        SCOPED_TRACE(c.box);
        // Cleared on each pass so that the count checks only the message of this case.
        fakes_.messageBoxes->shown.clear();
        selectRow(QStringLiteral("编辑器"));
        // Filled in before each command so the case can see whether the command emptied the edit
        // box.
        edit(QStringLiteral("重命名编辑框"))->setText(QStringLiteral("old"));
        action(QStringLiteral("弹出菜单"), c.menuItem)->trigger();
        ASSERT_EQ(fakes_.messageBoxes->shown.size(), 1);
        EXPECT_EQ(fakes_.messageBoxes->shown[0].text, refusal);
        EXPECT_EQ(fakes_.messageBoxes->shown[0].style, orvane::services::MessageIcon::Information);
        EXPECT_EQ(fakes_.messageBoxes->shown[0].title, QString());
        EXPECT_TRUE(unit(QString::fromUtf8(c.box))->isHidden());
        EXPECT_TRUE(list()->isEnabled());
        EXPECT_EQ(edit(QStringLiteral("重命名编辑框"))->text(), c.renameEditAfter);
        EXPECT_EQ(shortcutEntries().size(), 1);
    }
}

// The name is stored exactly as typed, leading, inner and trailing spaces included; only the
// selected record changes, and the reloaded list shows it in the same row.
TEST_F(LauncherCommandsTest, RenameWritesTheNameAsTypedAndReloads) {
    logInWithPermission(true);
    addEntry(kCommon, QStringLiteral("编辑器"), QStringLiteral("/opt/edit.exe"));
    addEntry(kCommon, QStringLiteral("浏览器"), QStringLiteral("/opt/web.exe"));
    showCommon();
    openRenameBox(QStringLiteral("浏览器"));
    QWidget* box = unit(QStringLiteral("重命名图片框"));
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->pos(), kShownPlace);
    EXPECT_TRUE(list()->isEnabled());
    EXPECT_TRUE(fakes_.messageBoxes->shown.isEmpty());

    edit(QStringLiteral("重命名编辑框"))->setText(QStringLiteral(" 新 名 "));
    button(QStringLiteral("重命名确定"))->click();
    EXPECT_EQ(shortcutEntries()[1].name, QStringLiteral(" 新 名 "));
    EXPECT_EQ(shortcutEntries()[0].name, QStringLiteral("编辑器"));
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("编辑器"), QStringLiteral(" 新 名 ")}));
    EXPECT_TRUE(box->isHidden());
    // Closing after a confirmed rename moves the box to (64, 700), not back to the place where it
    // is shown.
    EXPECT_EQ(box->pos(), QPoint(64, 700));
}

// Typed into whatever has the keyboard, as a user types: the box must have it, and give it back to
// the list when it closes.
TEST_F(LauncherCommandsTest, TheRenameBoxTakesTheKeyboardEnterConfirmsAndEscapeCloses) {
    // An active window is needed for QApplication::focusWidget to report the edit box, so the test
    // waits for it before typing.
    logInWithPermission(true);
    addEntry(kCommon, QStringLiteral("编辑器"), QStringLiteral("/opt/edit.exe"));
    addEntry(kCommon, QStringLiteral("浏览器"), QStringLiteral("/opt/web.exe"));
    showCommon();
    host_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host_.get()));
    struct Case {
        Qt::Key key;
        const char* typed;
        QStringList captions;
    };
    // Escape drops the typed text, while Return and Enter both confirm; because opening the box
    // empties the edit, the typed text becomes the whole name.
    const Case cases[] = {
        {Qt::Key_Escape, "dropped", {QStringLiteral("编辑器"), QStringLiteral("浏览器")}},
        {Qt::Key_Return, "web", {QStringLiteral("编辑器"), QStringLiteral("web")}},
        {Qt::Key_Enter, "browser", {QStringLiteral("编辑器"), QStringLiteral("browser")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The second caption is read again on each pass because the previous case may have renamed
        // that row.
        openRenameBox(captions().at(1));
        ASSERT_EQ(QApplication::focusWidget(), edit(QStringLiteral("重命名编辑框")));
        QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(c.typed));
        QTest::keyClick(QApplication::focusWidget(), c.key);
        EXPECT_EQ(captions(), c.captions);
        EXPECT_TRUE(unit(QStringLiteral("重命名图片框"))->isHidden());
        EXPECT_EQ(QApplication::focusWidget(), list());
    }
}

// Two confirms write nothing: the first has an empty name, since opening the box empties its edit,
// and the second has a name but no selected row. The box ends hidden either way.
TEST_F(LauncherCommandsTest, RenameWritesNothingWithAnEmptyNameOrNoSelection) {
    logInWithPermission(true);
    addEntry(kCommon, QStringLiteral("编辑器"), QStringLiteral("/opt/edit.exe"));
    showCommon();
    selectRow(QStringLiteral("编辑器"));
    panel_->ProgramsRenameMenuSelected();
    button(QStringLiteral("重命名确定"))->click();

    panel_->ProgramsRenameMenuSelected();
    edit(QStringLiteral("重命名编辑框"))->setText(QStringLiteral("新"));
    list()->clearSelection();
    button(QStringLiteral("重命名确定"))->click();

    EXPECT_EQ(shortcutEntries()[0].name, QStringLiteral("编辑器"));
    EXPECT_TRUE(unit(QStringLiteral("重命名图片框"))->isHidden());
}

// Another running copy of the program deletes the entry while this one's rename box is open.
TEST_F(LauncherCommandsTest, RenameOfAnEntryAnotherCopyDeletedSaysSoAndRefreshes) {
    logInWithPermission(true);
    addEntry(kCommon, QStringLiteral("编辑器"), QStringLiteral("/opt/edit.exe"));
    addEntry(kCommon, QStringLiteral("浏览器"), QStringLiteral("/opt/web.exe"));
    showCommon();
    openRenameBox(QStringLiteral("浏览器"));
    edit(QStringLiteral("重命名编辑框"))->setText(QStringLiteral("新名"));
    {
        // A second engine on the same file, under its own alias, removes and purges record 2 so
        // that the open rename box now refers to a record that is gone. The block closes that
        // engine before the confirm.
        records::RecordTableEngine other;
        ASSERT_TRUE(other.open(paths::join(folder_.path(), core::ShortcutTableFile), QStringLiteral("other")));
        ASSERT_TRUE(other.goTo(2));
        ASSERT_TRUE(other.remove());
        ASSERT_TRUE(other.purge());
    }
    // The confirm shows the Stop box titled "错误" and reloads the list, which now holds only the
    // first entry.
    button(QStringLiteral("重命名确定"))->click();
    ASSERT_EQ(fakes_.messageBoxes->shown.size(), 1);
    EXPECT_EQ(fakes_.messageBoxes->shown[0].text, core::EntryGoneText);
    EXPECT_EQ(fakes_.messageBoxes->shown[0].style, orvane::services::MessageIcon::Stop);
    EXPECT_EQ(fakes_.messageBoxes->shown[0].title, QStringLiteral("错误"));
    EXPECT_EQ(captions(), QStringList{QStringLiteral("编辑器")});
    EXPECT_TRUE(unit(QStringLiteral("重命名图片框"))->isHidden());

    // A fresh engine reads the file itself, showing that the rename wrote nothing into the record
    // that remains.
    records::RecordTableEngine reread;
    ASSERT_TRUE(reread.open(paths::join(folder_.path(), core::ShortcutTableFile), QStringLiteral("reread")));
    ASSERT_EQ(reread.count(), 1);
    EXPECT_EQ(reread.read(core::ShortcutRecord::Name).toString(), QStringLiteral("编辑器"));
}

TEST_F(LauncherCommandsTest, ARenameTheTableRefusesSaysSoAndKeepsTheBoxOpen) {
    logInWithPermission(true);
    addEntry(kCommon, QStringLiteral("编辑器"), QStringLiteral("/opt/edit.exe"));
    showCommon();
    openRenameBox(QStringLiteral("编辑器"));
    edit(QStringLiteral("重命名编辑框"))->setText(QStringLiteral("新名"));
    {
        // Writes fail only within this block, around the confirm. The box stays open with the
        // typed name kept, and the stored name is unchanged.
        FileWritesFail full;
        button(QStringLiteral("重命名确定"))->click();
    }
    ASSERT_EQ(fakes_.messageBoxes->shown.size(), 1);
    EXPECT_EQ(fakes_.messageBoxes->shown[0].text, core::RenameFailedText);
    EXPECT_TRUE(unit(QStringLiteral("重命名图片框"))->isVisible());
    EXPECT_EQ(edit(QStringLiteral("重命名编辑框"))->text(), QStringLiteral("新名"));
    EXPECT_EQ(shortcutEntries()[0].name, QStringLiteral("编辑器"));
}

// What the shell cannot open is said, for a row run and for the properties' GO alike.
TEST_F(LauncherCommandsTest, AnOpenTheShellRefusesIsReported) {
    // With the shell refusing every open, each of the two attempts reports once: the run names the
    // path, and GO names the path's folder, /opt for /opt/edit.exe, with a Stop icon.
    addEntry(kCommon, QStringLiteral("编辑器"), QStringLiteral("/opt/edit.exe"));
    showCommon();
    fakes_.shell->answer = false;
    selectRow(QStringLiteral("编辑器"));
    panel_->ProgramsListItemActivated();
    panel_->ProgramsPropertiesMenuSelected();
    panel_->ProgramsFindTargetButtonClick();
    ASSERT_EQ(fakes_.messageBoxes->shown.size(), 2);
    EXPECT_EQ(fakes_.messageBoxes->shown[0].text, QStringLiteral("无法打开“/opt/edit.exe”！"));
    EXPECT_EQ(fakes_.messageBoxes->shown[1].text, QStringLiteral("无法打开文件夹“/opt”！"));
    EXPECT_EQ(fakes_.messageBoxes->shown[1].style, orvane::services::MessageIcon::Stop);
}

// The current category is stored at every load; a file that cannot take it is said once.
TEST_F(LauncherCommandsTest, ACategoryThatCannotBeStoredIsSaidOnce) {
    // Writes fail for the whole test, so both the load in showCommon and the load after the radio
    // click fail to store the category. The test still expects one message, and the chosen
    // category is kept in the globals.
    FileWritesFail full;
    showCommon();
    radio(kFolders)->click();
    ASSERT_EQ(fakes_.messageBoxes->shown.size(), 1);
    EXPECT_EQ(fakes_.messageBoxes->shown[0].text, core::CategorySaveFailedText);
    EXPECT_EQ(globals().LauncherCategory, kFolders);
}

// While the properties box is open, the list, the main menu button and every radio button are
// disabled; GO and the close button both restore them. Only GO opens anything: the folder of the
// entry's path, /usr/lib/web, which is why the shell sees one open after both passes.
TEST_F(LauncherCommandsTest, PropertiesLockTheLauncherUntilGoOrClose) {
    addEntry(kCommon, QStringLiteral("编辑器"), QStringLiteral("/opt/edit.exe"));
    addEntry(kCommon, QStringLiteral("浏览器"), QStringLiteral("/usr/lib/web/web.exe"));
    showCommon();
    QAbstractButton* mainMenuButton = button(QStringLiteral("主菜单按钮"));
    QWidget* box = unit(QStringLiteral("图片框6"));

    for (const char* closer : {"查找目标", "属性窗口关闭按钮"}) {
        SCOPED_TRACE(closer);
        selectRow(QStringLiteral("浏览器"));
        action(QStringLiteral("弹出菜单"), 1)->trigger();
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->pos(), kShownPlace);
        EXPECT_EQ(edit(QStringLiteral("路径"))->text(), QStringLiteral("/usr/lib/web/web.exe"));
        EXPECT_FALSE(list()->isEnabled());
        EXPECT_FALSE(mainMenuButton->isEnabled());
        EXPECT_TRUE(radiosDisabled());

        button(QString::fromUtf8(closer))->click();
        EXPECT_TRUE(box->isHidden());
        EXPECT_TRUE(list()->isEnabled());
        EXPECT_TRUE(mainMenuButton->isEnabled());
        EXPECT_TRUE(radiosEnabled());
    }
    ASSERT_EQ(fakes_.shell->openedPaths.size(), 1);
    EXPECT_EQ(fakes_.shell->openedPaths[0].path, QStringLiteral("/usr/lib/web"));
}

// GO works from the text in the path edit, not from the stored path: /srv/data/file.txt opens
// /srv/data.
TEST_F(LauncherCommandsTest, GoOpensTheFolderOfTheEditedPath) {
    addEntry(kCommon, QStringLiteral("编辑器"), QStringLiteral("/opt/edit.exe"));
    showCommon();
    selectRow(QStringLiteral("编辑器"));
    panel_->ProgramsPropertiesMenuSelected();
    edit(QStringLiteral("路径"))->setText(QStringLiteral("/srv/data/file.txt"));
    panel_->ProgramsFindTargetButtonClick();
    ASSERT_EQ(fakes_.shell->openedPaths.size(), 1);
    EXPECT_EQ(fakes_.shell->openedPaths[0].path, QStringLiteral("/srv/data"));
}

TEST_F(LauncherCommandsTest, DeleteRemovesTheEntryAndItsSharedHotkey) {
    logInWithPermission(true);
    addEntry(kCommon, QStringLiteral("编辑器"), QStringLiteral("/opt/edit.exe"), 65);
    addEntry(kCommon, QStringLiteral("再编辑"), QStringLiteral("/opt/edit.exe"), 66);
    addEntry(kCommon, QStringLiteral("浏览器"), QStringLiteral("/opt/web.exe"), 67);
    addHotkeyRecord(7, QStringLiteral("/opt/web.exe"));
    addHotkeyRecord(9, QStringLiteral("/opt/edit.exe"));
    showCommon();
    selectRow(QStringLiteral("编辑器"));

    panel_->ProgramsDeleteMenuSelected();
    QWidget* box = unit(QStringLiteral("删除快捷方式图片框"));
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->pos(), kShownPlace);
    EXPECT_FALSE(list()->isEnabled());

    button(QStringLiteral("删除快捷方式确定"))->click();
    EXPECT_EQ(shortcutEntries(), (QList<ShortcutEntry>{
                                     {kCommon, QStringLiteral("再编辑"), QStringLiteral("/opt/edit.exe"), 66},
                                     {kCommon, QStringLiteral("浏览器"), QStringLiteral("/opt/web.exe"), 67},
                                 }));
    EXPECT_EQ(hotkeyEntries(), (QList<HotkeyEntry>{{7, QStringLiteral("/opt/web.exe")}}));
    EXPECT_EQ(fakes_.hotkeys->unregistered, QList<int>{9});
    EXPECT_EQ(state().recordTables().currentAlias(), core::ShortcutTableAlias);
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("再编辑"), QStringLiteral("浏览器")}));
    EXPECT_EQ(rowRecords(), (QList<int>{1, 2}));
    EXPECT_TRUE(box->isHidden());
    EXPECT_TRUE(list()->isEnabled());
}

// Earlier versions stored what was dropped before any category was chosen without one.
TEST_F(LauncherCommandsTest, AnEntryStoredWithoutACategoryShowsInTheFirstAndCanBeDeleted) {
    logInWithPermission(true);
    addEntry(kCommon, QStringLiteral("编辑器"), QStringLiteral("/opt/edit.exe"));
    addEntry(QString(), QStringLiteral("无类"), QStringLiteral("/opt/lost.exe"));
    addEntry(QStringLiteral("文档"), QStringLiteral("报告"), QStringLiteral("/docs/r.pdf"));
    panel_->MainMenuMyProgramsButtonClick();
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("编辑器"), QStringLiteral("无类")}));

    selectRow(QStringLiteral("无类"));
    action(QStringLiteral("弹出菜单"), 2)->trigger();
    button(QStringLiteral("删除快捷方式确定"))->click();
    EXPECT_EQ(shortcutEntries(),
              (QList<ShortcutEntry>{{kCommon, QStringLiteral("编辑器"), QStringLiteral("/opt/edit.exe")},
                                    {QStringLiteral("文档"), QStringLiteral("报告"), QStringLiteral("/docs/r.pdf")}}));
    EXPECT_EQ(captions(), QStringList{QStringLiteral("编辑器")});
}

// When no hotkey record holds the deleted entry's path, nothing is unregistered and the other
// hotkey record stays.
TEST_F(LauncherCommandsTest, DeleteWithoutHotkeyRecordUnregistersNothing) {
    logInWithPermission(true);
    addEntry(kCommon, QStringLiteral("编辑器"), QStringLiteral("/opt/edit.exe"));
    addHotkeyRecord(7, QStringLiteral("/opt/web.exe"));
    showCommon();
    selectRow(QStringLiteral("编辑器"));
    panel_->ProgramsDeleteMenuSelected();
    panel_->ProgramsDeleteOkButtonClick();
    EXPECT_TRUE(shortcutEntries().isEmpty());
    EXPECT_EQ(hotkeyEntries().size(), 1);
    EXPECT_TRUE(fakes_.hotkeys->unregistered.isEmpty());
}

// Adds purge fixtures on top of the command helpers.
class LauncherPurgeTest : public LauncherCommandsTest {
protected:
    // Mixes one existing file (with hotkey 65), missing files in kCommon, in another category and
    // with an empty category, a missing path in kFolders, an existing folder, an entry with an
    // empty path, and a hotkey record for one of the missing files.
    void addMixedEntries() {
        addEntry(kCommon, QStringLiteral("在"), existingFile(QStringLiteral("a.exe")), 65);
        addEntry(kCommon, QStringLiteral("缺1"), folder_.file(QStringLiteral("gone1.exe")));
        addEntry(QStringLiteral("文档"), QStringLiteral("缺2"), folder_.file(QStringLiteral("gone2.txt")));
        addEntry(kFolders, QStringLiteral("缺夹"), folder_.file(QStringLiteral("no-such-folder")));
        addEntry(QString(), QStringLiteral("缺3"), folder_.file(QStringLiteral("gone3")));
        addEntry(QStringLiteral("游戏"), QStringLiteral("夹"), folder_.makeFolder(QStringLiteral("games")));
        addEntry(kCommon, QStringLiteral("空"), QString());
        addHotkeyRecord(3, folder_.file(QStringLiteral("gone1.exe")));
    }
    // Names in record order, across all categories.
    QStringList remainingNames() {
        QStringList names;
        for (const ShortcutEntry& entry : shortcutEntries()) names.append(entry.name);
        return names;
    }
};

// The purge keeps the existing file, the missing path in kFolders and the existing folder; it
// drops the empty path and every missing file elsewhere. The hotkey record for gone1.exe is not
// removed with its entry.
TEST_F(LauncherPurgeTest, PurgeRemovesEveryMissingFileOutsideTheFolderCategory) {
    addMixedEntries();
    core::PurgeInvalidShortcuts(state());
    EXPECT_EQ(remainingNames(), (QStringList{QStringLiteral("在"), QStringLiteral("缺夹"), QStringLiteral("夹")}));
    EXPECT_EQ(hotkeyEntries().size(), 1);
}

TEST_F(LauncherPurgeTest, PurgeBoxRunsThePurgeAndReloads) {
    addMixedEntries();
    showCommon();
    // Four rows in kCommon: "在", "缺1", "缺3" (empty category) and "空".
    ASSERT_EQ(list()->count(), 4);
    action(QStringLiteral("操作"), 0)->trigger();
    QWidget* box = unit(QStringLiteral("删除无效快捷方式图片框"));
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->pos(), kShownPlace);
    EXPECT_FALSE(list()->isEnabled());

    button(QStringLiteral("删除无效快捷方式确定"))->click();
    EXPECT_EQ(remainingNames(), (QStringList{QStringLiteral("在"), QStringLiteral("缺夹"), QStringLiteral("夹")}));
    EXPECT_EQ(captions(), QStringList{QStringLiteral("在")});
    EXPECT_TRUE(box->isHidden());
    EXPECT_TRUE(list()->isEnabled());
}

// Each box's close button drops its command: nothing is written, run or removed, and what the
// command disabled is enabled again.
TEST_F(LauncherCommandsTest, CloseButtonsDropTheirCommand) {
    logInWithPermission(true);
    const QString missing = folder_.file(QStringLiteral("gone.exe"));
    addEntry(kCommon, QStringLiteral("编辑器"), missing);
    showCommon();
    struct CloseCase {
        void (*open)(core::ProgramsPanel&);
        const char* box;
        const char* closeButton;
        QPoint closedAt;
    };
    // The lambdas capture nothing, so each converts to the plain function pointer that open holds.
    const CloseCase cases[] = {
        {[](core::ProgramsPanel& p) { p.ProgramsRenameMenuSelected(); },
         "重命名图片框",
         "重命名图片框关闭按钮",
         {64, 700}},
        {[](core::ProgramsPanel& p) { p.ProgramsPropertiesMenuSelected(); }, "图片框6", "属性窗口关闭按钮",
         kShownPlace},
        {[](core::ProgramsPanel& p) { p.ProgramsDeleteMenuSelected(); }, "删除快捷方式图片框",
         "删除快捷方式图片框关闭按钮", kShownPlace},
        {[](core::ProgramsPanel& p) { p.ProgramsPurgeMenuSelected(); }, "删除无效快捷方式图片框",
         "删除无效快捷方式图片框关闭按钮", kShownPlace},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.box);
        selectRow(QStringLiteral("编辑器"));
        c.open(*panel_);
        QWidget* box = unit(QString::fromUtf8(c.box));
        ASSERT_TRUE(box->isVisible());
        // The rename edit is filled in for every box, so that a close which still wrote a name
        // would show up in the table check.
        edit(QStringLiteral("重命名编辑框"))->setText(QStringLiteral("新"));
        button(QString::fromUtf8(c.closeButton))->click();
        EXPECT_TRUE(box->isHidden());
        EXPECT_EQ(box->pos(), c.closedAt);
        EXPECT_TRUE(list()->isEnabled());
        EXPECT_TRUE(button(QStringLiteral("主菜单按钮"))->isEnabled());
        EXPECT_TRUE(radiosEnabled());
        // The entry is unchanged, its missing path included, so even the purge box's close removed
        // nothing.
        EXPECT_EQ(shortcutEntries(), (QList<ShortcutEntry>{{kCommon, QStringLiteral("编辑器"), missing}}));
    }
    EXPECT_TRUE(fakes_.shell->openedPaths.isEmpty());
    EXPECT_TRUE(fakes_.messageBoxes->shown.isEmpty());
}

}  // namespace
}  // namespace orvane::testing
