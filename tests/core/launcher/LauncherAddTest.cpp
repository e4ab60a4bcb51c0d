#include "LauncherFixture.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

namespace orvane::testing {
namespace {

const QString kCommon = QStringLiteral("常用软件");
const QString kFolders = QStringLiteral("文件夹");

class LauncherAddTest : public LauncherFixture {
protected:
    // Shows the category and marks the first row, so a later reload is visible.
    void showMarked(const QString& category) {
        globals().LauncherCategory = category;
        panel_->RefreshProgramList();
        ASSERT_GT(list()->count(), 0);
        list()->item(0)->setText(QStringLiteral("marked"));
    }
    bool reloaded() const { return list()->count() == 0 || list()->item(0)->text() != QStringLiteral("marked"); }
};

TEST_F(LauncherAddTest, DroppedFilesAreAppendedInOrderAndShown) {
    globals().LauncherCategory = kCommon;
    panel_->ProgramsDropTargetFilesDropped(QStringLiteral("/opt/my tools/Edit.v2.exe\r\n/a.b/noext\r\n/x/readme"));
    EXPECT_EQ(shortcutEntries(), (QList<ShortcutEntry>{
                                     {kCommon, QStringLiteral("Edit.v2"), QStringLiteral("/opt/my tools/Edit.v2.exe")},
                                     {kCommon, QString(), QStringLiteral("/a.b/noext")},
                                     {kCommon, QString(), QStringLiteral("/x/readme")},
                                 }));
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("Edit.v2"), QString(), QString()}));
    EXPECT_EQ(rowRecords(), (QList<int>{1, 2, 3}));
}

TEST_F(LauncherAddTest, DuplicateIgnoringSpacesEndsTheWholeDropWithoutReload) {
    addEntry(kCommon, QStringLiteral("程序"), QStringLiteral("/opt/my prog.exe"));
    showMarked(kCommon);
    panel_->ProgramsDropTargetFilesDropped(QStringLiteral("/opt/new.exe\r\n/opt/myprog.exe\r\n/opt/later.exe"));
    EXPECT_EQ(shortcutEntries(), (QList<ShortcutEntry>{
                                     {kCommon, QStringLiteral("程序"), QStringLiteral("/opt/my prog.exe")},
                                     {kCommon, QStringLiteral("new"), QStringLiteral("/opt/new.exe")},
                                 }));
    EXPECT_FALSE(reloaded());
}

TEST_F(LauncherAddTest, DuplicateTestIsExactApartFromSpacesAndStaysInTheCategory) {
    addEntry(QStringLiteral("文档"), QStringLiteral("文"), QStringLiteral("/opt/app.exe"));
    addEntry(kCommon, QStringLiteral("程序"), QStringLiteral("/opt/App.exe"));
    showMarked(kCommon);
    panel_->ProgramsDropTargetFilesDropped(QStringLiteral("/opt/app.exe"));
    ASSERT_EQ(shortcutEntries().size(), 3);
    EXPECT_EQ(shortcutEntries()[2], (ShortcutEntry{kCommon, QStringLiteral("app"), QStringLiteral("/opt/app.exe")}));
    EXPECT_TRUE(reloaded());
}

TEST_F(LauncherAddTest, SameFileTwiceInOneDropIsAddedOnceWithoutReload) {
    addEntry(kCommon, QStringLiteral("旧"), QStringLiteral("/opt/old.exe"));
    showMarked(kCommon);
    panel_->ProgramsDropTargetFilesDropped(QStringLiteral("/opt/twice.exe\r\n/opt/twice.exe"));
    EXPECT_EQ(shortcutEntries().size(), 2);
    EXPECT_EQ(shortcutEntries().last().path, QStringLiteral("/opt/twice.exe"));
    EXPECT_FALSE(reloaded());
}

TEST_F(LauncherAddTest, FolderCategoryTakesNoDrops) {
    addEntry(kFolders, QStringLiteral("下载"), QStringLiteral("/home/u"));
    showMarked(kFolders);
    panel_->ProgramsDropTargetFilesDropped(QStringLiteral("/opt/a.exe"));
    EXPECT_EQ(shortcutEntries().size(), 1);
    EXPECT_FALSE(reloaded());
}

TEST_F(LauncherAddTest, WithoutCategoryTheEntryHasAnEmptyCategoryAndNothingReloads) {
    globals().LauncherCategory.clear();
    list()->addItem(QStringLiteral("marked"));
    panel_->ProgramsDropTargetFilesDropped(QStringLiteral("/opt/a.exe"));
    EXPECT_EQ(shortcutEntries(),
              (QList<ShortcutEntry>{{QString(), QStringLiteral("a"), QStringLiteral("/opt/a.exe")}}));
    EXPECT_EQ(captions(), QStringList{QStringLiteral("marked")});
}

TEST_F(LauncherAddTest, LowerCaseLnkShortcutsAreResolvedToTheirTarget) {
    const QString target = existingFile(QStringLiteral("apps/Real App.exe"));
    const QString middle = folder_.file(QStringLiteral("apps/middle"));
    const QString shortcut = folder_.file(QStringLiteral("desk/App.lnk"));
    folder_.makeFolder(QStringLiteral("desk"));
    ASSERT_TRUE(QFile::link(target, middle));
    ASSERT_TRUE(QFile::link(middle, shortcut));
    const QString capitals = folder_.file(QStringLiteral("desk/Other.LNK"));
    ASSERT_TRUE(QFile::link(target, capitals));
    const QString plainFile = existingFile(QStringLiteral("desk/plain.lnk"));

    globals().LauncherCategory = kCommon;
    panel_->ProgramsDropTargetFilesDropped(shortcut + QStringLiteral("\r\n") + capitals + QStringLiteral("\r\n") +
                                           plainFile);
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
    drop();
    EXPECT_TRUE(shortcutEntries().isEmpty());

    EXPECT_TRUE(panel_->registerDropTarget());
    EXPECT_TRUE(list()->viewport()->acceptDrops());
    drop();
    EXPECT_EQ(shortcutEntries(), (QList<ShortcutEntry>{
                                     {kCommon, QStringLiteral("one"), QStringLiteral("/opt/one.exe")},
                                     {kCommon, QStringLiteral("two"), QStringLiteral("/opt/two.exe")},
                                 }));
}

TEST_F(LauncherAddTest, AddFolderAppendsANewFolderAndShowsTheFolders) {
    globals().LauncherCategory = kFolders;
    fakes_.folderDialog->setNextFolder(QStringLiteral("/home/u/Music"));
    panel_->ProgramsAddFolderMenuSelected();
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
    EXPECT_EQ(shortcutEntries(), (QList<ShortcutEntry>{{kFolders, QStringLiteral("/"), QStringLiteral("/")}}));
}

TEST_F(LauncherAddTest, CancelledFolderDialogChangesNothing) {
    addEntry(kCommon, QStringLiteral("程序"), QStringLiteral("/opt/a.exe"));
    showMarked(kCommon);
    panel_->ProgramsAddFolderMenuSelected();
    EXPECT_EQ(shortcutEntries().size(), 1);
    EXPECT_EQ(globals().LauncherCategory, kCommon);
    EXPECT_FALSE(reloaded());
}

TEST_F(LauncherAddTest, AddFolderMenuActionRunsTheCommand) {
    globals().LauncherCategory = kFolders;
    fakes_.folderDialog->setNextFolder(QStringLiteral("/srv"));
    menu(QStringLiteral("文件夹1"))->actions().first()->trigger();
    EXPECT_EQ(shortcutEntries(), (QList<ShortcutEntry>{{kFolders, QStringLiteral("srv"), QStringLiteral("/srv")}}));
}

}  // namespace
}  // namespace orvane::testing
