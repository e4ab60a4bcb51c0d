/*
 * Tests add launcher entries by dropping files and by choosing a folder, through a LauncherFixture
 * that builds the panel with a fake shell and a fake folder dialog. Each test sets
 * globals().LauncherCategory before calling a panel handler, because additions go to the category
 * shown. The results are then read back two ways: from the stored shortcut table (shortcutEntries)
 * and from the list's rows (captions). showMarked and reloaded tell whether a handler rebuilt the
 * list or left it alone.
 */
#include "LauncherFixture.h"
#include "launcher/LauncherTables.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QStandardPaths>
#include <QUrl>

namespace orvane::testing {
namespace {

// The launcher's category names: the general program category and the folder category. Drops into
// the folder category are refused.
const QString kCommon = QStringLiteral("常用软件");
const QString kFolders = QStringLiteral("文件夹");

class LauncherAddTest : public LauncherFixture {
protected:
    // Shows the category and marks the first row, so a later reload is visible.
    void showMarked(const QString& category) {
        globals().LauncherCategory = category;
        panel_->RefreshProgramList();
        // The ASSERT only leaves this helper, so a caller that needs the mark must have entries in
        // the category already.
        ASSERT_GT(list()->count(), 0);
        list()->item(0)->setText(QStringLiteral("marked"));
    }
    // A rebuild recreates every row, so the marked text is gone; an empty list also counts as
    // rebuilt.
    bool reloaded() const { return list()->count() == 0 || list()->item(0)->text() != QStringLiteral("marked"); }
};

TEST_F(LauncherAddTest, DroppedFilesAreAppendedInOrderAndShown) {
    globals().LauncherCategory = kCommon;
    // Only the last extension is stripped, so Edit.v2.exe gives Edit.v2. Dots in a folder name, as
    // in /a.b/noext, are ignored.
    panel_->ProgramsDropTargetFilesDropped(
        {QStringLiteral("/opt/my tools/Edit.v2.exe"), QStringLiteral("/a.b/noext"), QStringLiteral("/x/readme")});
    EXPECT_EQ(shortcutEntries(), (QList<ShortcutEntry>{
                                     {kCommon, QStringLiteral("Edit.v2"), QStringLiteral("/opt/my tools/Edit.v2.exe")},
                                     {kCommon, QStringLiteral("noext"), QStringLiteral("/a.b/noext")},
                                     {kCommon, QStringLiteral("readme"), QStringLiteral("/x/readme")},
                                 }));
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("Edit.v2"), QStringLiteral("noext"), QStringLiteral("readme")}));
    // The rows follow the stored records 1, 2 and 3, in the order the files were dropped.
    EXPECT_EQ(rowRecords(), (QList<int>{1, 2, 3}));
}

// The caption is the file name without its last extension; a name without one, or whose only dot
// starts it, is the caption as it stands.
TEST_F(LauncherAddTest, EveryDroppedFileGetsACaption) {
    const struct {
        const char* path;
        const char* caption;
    } cases[] = {
        {"/usr/bin/xdotool", "xdotool"}, {"/home/me/.profile", ".profile"}, {"/home/me/.config.bak", ".config"},
        {"/srv/a.tar.gz", "a.tar"},      {"/opt/v1.2/run", "run"},          {"/tmp/trailing.", "trailing"},
        {"/home/me/笔记.txt", "笔记"},
    };
    globals().LauncherCategory = kCommon;
    // One drop per file, so each caption is appended after the previous one.
    for (const auto& c : cases) panel_->ProgramsDropTargetFilesDropped({QString::fromUtf8(c.path)});
    QStringList expected;
    for (const auto& c : cases) expected.append(QString::fromUtf8(c.caption));
    EXPECT_EQ(captions(), expected);
}

// A duplicate in the category shown, compared with spaces removed, ends the whole drop: what
// came before it stays, nothing after it is added, and the list is not reloaded.
struct DuplicateCase {
    const char* name;
    // The files dropped in one call, in order.
    QStringList dropped;
    // The paths expected among the entries stored after the two seeded ones.
    QStringList addedPaths;
    // Whether the list is expected to be rebuilt after the drop.
    bool reloads;
};

TEST_F(LauncherAddTest, NearDuplicatesEndTheDrop) {
    // my prog.exe is stored in the category shown. myprog, and my  prog with its extra spaces,
    // both match it once spaces are removed. When the duplicate comes mid-drop, new.exe stays but
    // later.exe is never added, and the list is not rebuilt even though new.exe was stored.
    const DuplicateCase cases[] = {
        {"differs only in spaces, in the middle of a drop",
         {QStringLiteral("/opt/new.exe"), QStringLiteral("/opt/myprog.exe"), QStringLiteral("/opt/later.exe")},
         {QStringLiteral("/opt/new.exe")},
         false},
        {"the same file twice in one drop",
         {QStringLiteral("/opt/twice.exe"), QStringLiteral("/opt/twice.exe")},
         {QStringLiteral("/opt/twice.exe")},
         false},
        {"spaces added rather than removed", {QStringLiteral("/opt/my  prog .exe")}, {}, false},
        {"another letter case is no duplicate",
         {QStringLiteral("/opt/My prog.exe")},
         {QStringLiteral("/opt/My prog.exe")},
         true},
        {"a duplicate of another category only",
         {QStringLiteral("/opt/app.exe")},
         {QStringLiteral("/opt/app.exe")},
         true},
    };
    for (const DuplicateCase& c : cases) {
        SCOPED_TRACE(c.name);
        state().recordTables().select(core::ShortcutTableAlias);
        // The table is emptied one record at a time so each case starts from the same two seeded
        // entries; remove is followed by purge before the count is read again.
        while (state().recordTables().count() > 0) {
            state().recordTables().goFirst();
            state().recordTables().remove();
            state().recordTables().purge();
        }
        addEntry(QStringLiteral("文档"), QStringLiteral("文"), QStringLiteral("/opt/app.exe"));
        // One entry in another category and one in the category shown, so both duplicate rules are
        // exercised.
        addEntry(kCommon, QStringLiteral("程序"), QStringLiteral("/opt/my prog.exe"));
        showMarked(kCommon);
        panel_->ProgramsDropTargetFilesDropped(c.dropped);
        QStringList added;
        // mid(2) skips the two seeded entries.
        for (const ShortcutEntry& entry : shortcutEntries().mid(2)) {
            EXPECT_EQ(entry.category, kCommon);
            added.append(entry.path);
        }
        EXPECT_EQ(added, c.addedPaths);
        EXPECT_EQ(reloaded(), c.reloads);
    }
}

TEST_F(LauncherAddTest, AFileNameHoldingALineBreakIsOneEntry) {
    globals().LauncherCategory = kCommon;
    const QString crlf = QStringLiteral("/opt/two\r\nlines.txt");
    const QString lf = QStringLiteral("/opt/one\nbreak.pdf");
    panel_->ProgramsDropTargetFilesDropped({crlf, lf});
    // A line break inside a file name stays in both the caption and the path, so each name stays
    // one entry.
    EXPECT_EQ(shortcutEntries(), (QList<ShortcutEntry>{
                                     {kCommon, QStringLiteral("two\r\nlines"), crlf},
                                     {kCommon, QStringLiteral("one\nbreak"), lf},
                                 }));

    // The same names dropped on the list arrive as one path each.
    ASSERT_TRUE(panel_->registerDropTarget());
    // Switching category keeps this second drop of the same names from being taken as duplicates
    // of the first.
    globals().LauncherCategory = QStringLiteral("文档");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(crlf), QUrl::fromLocalFile(lf)});
    // The drag-enter event goes first, because a viewport that has not accepted the enter gets no
    // drop.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list()->viewport(), &enter);
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list()->viewport(), &event);
    // Each local URL gives one path, so two entries are added to the two already stored.
    ASSERT_EQ(shortcutEntries().size(), 4);
    EXPECT_EQ(shortcutEntries()[2].path, crlf);
    EXPECT_EQ(shortcutEntries()[3].path, lf);
}

TEST_F(LauncherAddTest, ADroppedDesktopEntryShowsItsNameAndRunsItsApplication) {
    // The entry exercises %% inside quotes, a quoted argument with a space, %U dropped and %c
    // replaced by the localized name; the action group must not affect it.
    const QString entry = folder_.write(QStringLiteral("desk/editor.desktop"),
                                        "[Desktop Entry]\nType=Application\nName=Editor\nName[zh_CN]=编辑器\n"
                                        "Icon=accessories-text-editor\n"
                                        "Exec=sh -c \"echo %%; exit 0\" \"two words\" %U --name=%c\n"
                                        "[Desktop Action New]\nName=Other\nExec=other\n");
    globals().LauncherCategory = kCommon;
    panel_->ProgramsDropTargetFilesDropped({entry});
    EXPECT_EQ(shortcutEntries(), (QList<ShortcutEntry>{{kCommon, QStringLiteral("编辑器"), entry}}));
    EXPECT_EQ(captions(), QStringList{QStringLiteral("编辑器")});

    selectRow(QStringLiteral("编辑器"));
    panel_->ProgramsListItemActivated();
    // Activating a desktop entry starts its command rather than opening the file.
    EXPECT_TRUE(fakes_.shell->openedPaths.isEmpty());
    ASSERT_EQ(fakes_.shell->startedPrograms.size(), 1);
    const StartedProgram& started = fakes_.shell->startedPrograms[0];
    EXPECT_EQ(started.program, QStandardPaths::findExecutable(QStringLiteral("sh")));
    EXPECT_EQ(started.arguments, (QStringList{QStringLiteral("-c"), QStringLiteral("echo %; exit 0"),
                                              QStringLiteral("two words"), QStringLiteral("--name=编辑器")}));
    // The entry has no Path key, and the program starts in the folder holding the entry file.
    EXPECT_EQ(started.workingFolder, folder_.file(QStringLiteral("desk")));
}

TEST_F(LauncherAddTest, DesktopEntriesThatStartNothingRunNothingAndLinksOpenTheirAddress) {
    const QString link = folder_.write(QStringLiteral("desk/site.desktop"),
                                       "[Desktop Entry]\nType=Link\nName=站点\nURL=https://example.org/a\n");
    const QString broken = folder_.write(QStringLiteral("desk/broken.desktop"),
                                         "[Desktop Entry]\nType=Application\nName=坏\nExec=\"never closed\n");
    const QString missing = folder_.write(QStringLiteral("desk/missing.desktop"),
                                          "[Desktop Entry]\nType=Application\nName=无\nExec=orvane-no-such-program\n");
    globals().LauncherCategory = kCommon;
    panel_->ProgramsDropTargetFilesDropped({link, broken, missing});
    for (const char* name : {"站点", "坏", "无"}) {
        selectRow(QString::fromUtf8(name));
        panel_->ProgramsListItemActivated();
    }
    // The Link entry opens its URL. The broken and the unfound Exec start nothing and do not fall
    // back to opening the entry file.
    EXPECT_EQ(fakes_.shell->openedUrls, QStringList{QStringLiteral("https://example.org/a")});
    EXPECT_TRUE(fakes_.shell->startedPrograms.isEmpty());
    EXPECT_TRUE(fakes_.shell->openedPaths.isEmpty());
}

TEST_F(LauncherAddTest, FolderCategoryTakesNoDrops) {
    addEntry(kFolders, QStringLiteral("下载"), QStringLiteral("/home/u"));
    showMarked(kFolders);
    panel_->ProgramsDropTargetFilesDropped({QStringLiteral("/opt/a.exe")});
    EXPECT_EQ(shortcutEntries().size(), 1);
    // The drop into the folder category stores nothing and leaves the list as it was.
    EXPECT_FALSE(reloaded());
}

// On a first start no category is remembered. Opening the launcher then shows the first one, and a
// drop that comes before any category is chosen goes there too: an entry stored without a
// category would show nowhere.
class LauncherFirstStartTest : public LauncherAddTest, public ::testing::WithParamInterface<bool> {};

// Run with GetParam() true, the launcher is opened first and picks the first category. Run with
// false, the drop itself has to choose it. Both runs must end with 常用软件 checked and the entry
// shown.
TEST_P(LauncherFirstStartTest, ADropLandsInTheFirstCategoryAndShowsThere) {
    ASSERT_TRUE(globals().LauncherCategory.isEmpty());
    if (GetParam()) {
        panel_->MainMenuMyProgramsButtonClick();
        EXPECT_EQ(globals().LauncherCategory, kCommon);
        EXPECT_TRUE(radio(kCommon)->isChecked());
    }
    panel_->ProgramsDropTargetFilesDropped({QStringLiteral("/opt/a.exe")});
    EXPECT_EQ(shortcutEntries(), (QList<ShortcutEntry>{{kCommon, QStringLiteral("a"), QStringLiteral("/opt/a.exe")}}));
    EXPECT_EQ(captions(), QStringList{QStringLiteral("a")});
    EXPECT_TRUE(radio(kCommon)->isChecked());
}

// Runs the first-start test both with and without opening the launcher first.
INSTANTIATE_TEST_SUITE_P(LauncherOpenedOrNot, LauncherFirstStartTest, ::testing::Bool());

TEST_F(LauncherAddTest, LowerCaseLnkShortcutsAreResolvedToTheirTarget) {
    const QString target = existingFile(QStringLiteral("apps/Real App.exe"));
    const QString middle = folder_.file(QStringLiteral("apps/middle"));
    const QString shortcut = folder_.file(QStringLiteral("desk/App.lnk"));
    folder_.makeFolder(QStringLiteral("desk"));
    ASSERT_TRUE(QFile::link(target, middle));
    ASSERT_TRUE(QFile::link(middle, shortcut));
    const QString capitals = folder_.file(QStringLiteral("desk/Other.LNK"));
    // Only the lower-case .lnk extension is followed, so Other.LNK is stored under its own path
    // and caption.
    ASSERT_TRUE(QFile::link(target, capitals));
    const QString plainFile = existingFile(QStringLiteral("desk/plain.lnk"));

    globals().LauncherCategory = kCommon;
    panel_->ProgramsDropTargetFilesDropped({shortcut, capitals, plainFile});
    // The chain through middle ends at Real App.exe, which gives the path and the caption. The
    // regular file named plain.lnk is expected as an entry with an empty caption and path.
    EXPECT_EQ(shortcutEntries(), (QList<ShortcutEntry>{
                                     {kCommon, QStringLiteral("Real App"), target},
                                     {kCommon, QStringLiteral("Other"), capitals},
                                     {kCommon, QString(), QString()},
                                 }));
}

TEST_F(LauncherAddTest, DropOnTheListReachesTheHandlerOnlyOnceRegistered) {
    globals().LauncherCategory = kCommon;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/opt/one.exe")), QUrl(QStringLiteral("https://example.org/")),
                  QUrl::fromLocalFile(QStringLiteral("/opt/two.exe"))});
    auto drop = [&] {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list()->viewport(), &enter);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list()->viewport(), &event);
    };
    // Before registration the viewport takes no drops, so nothing is stored.
    drop();
    EXPECT_TRUE(shortcutEntries().isEmpty());

    EXPECT_TRUE(panel_->registerDropTarget());
    EXPECT_TRUE(list()->viewport()->acceptDrops());
    drop();
    // The web address is skipped; the two local files are added in their order.
    EXPECT_EQ(shortcutEntries(), (QList<ShortcutEntry>{
                                     {kCommon, QStringLiteral("one"), QStringLiteral("/opt/one.exe")},
                                     {kCommon, QStringLiteral("two"), QStringLiteral("/opt/two.exe")},
                                 }));
}

TEST_F(LauncherAddTest, AddFolderAppendsANewFolderAndShowsTheFolders) {
    globals().LauncherCategory = kFolders;
    fakes_.folderDialog->setNextFolder(QStringLiteral("/home/u/Music"));
    panel_->ProgramsAddFolderMenuSelected();
    // The dialog is opened once, with this title. The new folder's caption is the last part of its
    // path.
    EXPECT_EQ(fakes_.folderDialog->titles, QStringList{QStringLiteral("选择要加入的文件夹")});
    EXPECT_EQ(shortcutEntries(),
              (QList<ShortcutEntry>{{kFolders, QStringLiteral("Music"), QStringLiteral("/home/u/Music")}}));
    EXPECT_EQ(captions(), QStringList{QStringLiteral("Music")});
}

TEST_F(LauncherAddTest, AddFolderComparesPathsExactlyAcrossCategories) {
    addEntry(kCommon, QStringLiteral("文"), QStringLiteral("/home/u/Docs"));
    globals().LauncherCategory = kFolders;
    for (const char* chosen : {"/home/u/Docs", "/home/u/docs", "/home/u/Docs "}) {
        fakes_.folderDialog->setNextFolder(QString::fromUtf8(chosen));
        // Paths are compared exactly and across categories. /home/u/Docs already exists under 常用软件
        // and is skipped, while the lower-case and trailing-space variants are added.
        panel_->ProgramsAddFolderMenuSelected();
    }
    EXPECT_EQ(shortcutEntries(), (QList<ShortcutEntry>{
                                     {kCommon, QStringLiteral("文"), QStringLiteral("/home/u/Docs")},
                                     {kFolders, QStringLiteral("docs"), QStringLiteral("/home/u/docs")},
                                     {kFolders, QStringLiteral("Docs "), QStringLiteral("/home/u/Docs ")},
                                 }));
}

TEST_F(LauncherAddTest, RootFolderIsNamedByItsWholePath) {
    globals().LauncherCategory = kFolders;
    fakes_.folderDialog->setNextFolder(QStringLiteral("/"));
    panel_->ProgramsAddFolderMenuSelected();
    // "/" has no last part, so the whole path becomes the caption.
    EXPECT_EQ(shortcutEntries(), (QList<ShortcutEntry>{{kFolders, QStringLiteral("/"), QStringLiteral("/")}}));
}

TEST_F(LauncherAddTest, CancelledFolderDialogChangesNothing) {
    addEntry(kCommon, QStringLiteral("程序"), QStringLiteral("/opt/a.exe"));
    showMarked(kCommon);
    // No folder was queued on the fake dialog, so it behaves as cancelled: nothing is stored, the
    // category stays and the list is not rebuilt.
    panel_->ProgramsAddFolderMenuSelected();
    EXPECT_EQ(shortcutEntries().size(), 1);
    EXPECT_EQ(globals().LauncherCategory, kCommon);
    EXPECT_FALSE(reloaded());
}

TEST_F(LauncherAddTest, AddFolderMenuActionRunsTheCommand) {
    globals().LauncherCategory = kFolders;
    fakes_.folderDialog->setNextFolder(QStringLiteral("/srv"));
    // The first action of the 文件夹1 menu runs the same add-folder command.
    menu(QStringLiteral("文件夹1"))->actions().first()->trigger();
    EXPECT_EQ(shortcutEntries(), (QList<ShortcutEntry>{{kFolders, QStringLiteral("srv"), QStringLiteral("/srv")}}));
}

}  // namespace
}  // namespace orvane::testing
