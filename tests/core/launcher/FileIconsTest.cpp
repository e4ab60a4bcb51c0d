/*
 * Tests cover four areas: the file icon lookup that appends to an ImageList, the bounded reading
 * of PNG and ICO files, the shortcut-chain resolver, and desktop-entry parsing and command
 * building. Each test writes its inputs into a TempFolder and calls the function directly, so no
 * launcher panel is involved. GetFileIconIndex appends one image per call and returns its index.
 * Several tests therefore first add a seed image, so the lookups they make land at known positions
 * from 1 upward.
 */
#include "icons/FileIcons.h"
#include "icons/IconFiles.h"
#include "services/linux/ShortcutFiles.h"
#include "support/TempFolder.h"
#include "testing/PlantedIcons.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>

#include <sys/stat.h>

namespace orvane::testing {
namespace {

// add returns -1 for a null QIcon or QPixmap and stores nothing, so count() is 2 after four calls.
// icon() outside 0..count()-1 gives a null icon rather than failing.
TEST(FileIcons, ImageListCountsOnlyRealImages) {
    icons::ImageList list;
    EXPECT_EQ(list.add(QIcon()), -1);
    EXPECT_EQ(list.add(QPixmap()), -1);
    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::red);
    EXPECT_EQ(list.add(pixmap), 0);
    EXPECT_EQ(list.add(QIcon(pixmap)), 1);
    EXPECT_EQ(list.count(), 2);
    EXPECT_TRUE(list.icon(2).isNull());
    EXPECT_TRUE(list.icon(-1).isNull());
}

TEST(FileIcons, EveryLookupAddsAnImage) {
    icons::ImageList list;
    QPixmap first(8, 8);
    first.fill(Qt::blue);
    list.add(first);
    // Each lookup appends a new image, even for a file kind already seen. A.TXT lands at 1 and
    // b.txt at 2 behind the seed at 0, and both carry the same theme icon whatever the case of the
    // extension.
    EXPECT_EQ(icons::GetFileIconIndex(QStringLiteral("/docs/A.TXT"), list), 1);
    EXPECT_EQ(icons::GetFileIconIndex(QStringLiteral("/docs/b.txt"), list), 2);
    EXPECT_EQ(list.icon(1).name(), list.icon(2).name());
    EXPECT_EQ(icons::GetFileIconIndex(QStringLiteral("/docs/c.pdf"), list), 3);
    EXPECT_FALSE(list.icon(3).isNull());
}

TEST(FileIcons, FirstImageOfAnEmptyListIsReplacedByTheFallback) {
    icons::ImageList list;
    // On an empty list the lookup still returns 1, not 0, and the image there is the themed
    // executable icon.
    EXPECT_EQ(icons::GetFileIconIndex(QStringLiteral("/docs/a.txt"), list), 1);
    EXPECT_EQ(list.icon(1).name(), QStringLiteral("application-x-executable"));
}

TEST(FileIcons, IconFilesShowTheirOwnImage) {
    TempFolder folder;
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::green);
    const QString icon = folder.file(QStringLiteral("Green.ICO"));
    ASSERT_TRUE(image.save(icon, "ICO"));
    const QString broken = folder.write(QStringLiteral("broken.ico"), "not an icon");

    icons::ImageList list;
    list.add(QIcon(QPixmap::fromImage(image)));
    // The ICO's own green image is used rather than a theme icon for its type.
    EXPECT_EQ(icons::GetFileIconIndex(icon, list), 1);
    EXPECT_EQ(list.icon(1).pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::green));
    const int brokenIndex = icons::GetFileIconIndex(broken, list);
    // A file that only claims to be an icon still gets an image, at the next index.
    EXPECT_EQ(brokenIndex, 2);
    EXPECT_FALSE(list.icon(brokenIndex).pixmap(16, 16).isNull());
}

// Anyone who can write to the home folder can plant a pipe where an icon is read: opening it to read
// would wait for a writer that never comes. Every such entry ends with the icon a broken file gets.
TEST(FileIcons, PipesPlantedAsIconsGetTheFallbackIcon) {
    TempFolder folder;
    const auto plantPipe = [&](const char* name) {
        const QString path = folder.file(QString::fromLatin1(name));
        // mkfifo makes a named pipe that has no writer, so any blocking open for reading would
        // hang the test here.
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << name;
        return path;
    };
    const QString pipeIcon = plantPipe("pipe.png");
    const QString entryWithPipeIcon =
        folder.write(QStringLiteral("tool.desktop"),
                     ("[Desktop Entry]\nType=Application\nName=Tool\nExec=tool\nIcon=" + pipeIcon + "\n").toUtf8());
    const QString brokenIcon = folder.write(QStringLiteral("broken.ico"), "not an icon");

    icons::ImageList list;
    // The seed image at 0 makes the broken file's lookup return 1 and the four pipe lookups return
    // 2 to 5.
    list.add(QIcon(QPixmap(8, 8)));
    // The broken file's icon is the reference for what a pipe must end with.
    const QIcon fallback = list.icon(icons::GetFileIconIndex(brokenIcon, list));
    for (const QString& path :
         {plantPipe("planted.ico"), entryWithPipeIcon, plantPipe("entry.desktop"), plantPipe("noextension")}) {
        SCOPED_TRACE(path.toStdString());
        const int index = icons::GetFileIconIndex(path, list);
        ASSERT_GT(index, 0);
        EXPECT_FALSE(list.icon(index).isNull());
    }
    // Six images are stored (seed, broken, four pipes), so count() - 4 is 2: the pipe named
    // planted.ico, which must carry the same icon as the broken file.
    EXPECT_EQ(list.icon(list.count() - 4).name(), fallback.name());
    // Reading the pipe as a picture gives a null pixmap instead of blocking.
    EXPECT_TRUE(icons::pictureWithTransparentWhite(pipeIcon, QSize(4, 4)).isNull());
}

// At most one image, no larger than the size asked for.
bool bounded(const QIcon& icon, QSize size) {
    // A null icon has no sizes and passes, which lets cases that expect the default icon share
    // this check.
    const QList<QSize> sizes = icon.availableSizes();
    return sizes.size() <= 1 &&
           (sizes.isEmpty() || (sizes[0].width() <= size.width() && sizes[0].height() <= size.height()));
}

// The centre pixel of the first listed size is enough to tell which of the single-colour images
// was kept.
QColor centreColour(const QIcon& icon) {
    const QImage image = icon.pixmap(icon.availableSizes().value(0)).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Small files that declare images far too large to decode, or far too many: each gives the default
// icon or one small image, never what it declares.
TEST(IconFiles, WhatAFileDeclaresIsBoundedBeforeItIsDecoded) {
    TempFolder folder;
    // A one-colour 2048 by 2048 PNG compresses below 64 KiB, so the size of the file on disk says
    // nothing about the cost of decoding it.
    const QByteArray large = pngOf(QSize(2048, 2048), Qt::blue);
    ASSERT_LT(large.size(), 64 * 1024);
    QList<QByteArray> many;
    // With i % 200, the 400 images run from 16 to 215 pixels square, each size twice.
    for (int i = 0; i < 400; ++i) many.append(pngOf(QSize(16 + i % 200, 16 + i % 200), Qt::green));
    const struct {
        const char* name;
        QByteArray bytes;
        bool givesDefault;
    } cases[] = {
        {"declared.png", pngDeclaring(QSize(40000, 40000)), true},
        {"large.png", large, true},
        {"large.ico", icoOf({large}), true},
        {"declared.ico", icoOf({pngDeclaring(QSize(40000, 40000))}), true},
        {"many.ico", icoOf(many), false},
        {"large and small.ico", icoOf({large, pngOf(QSize(48, 48), Qt::red)}), false},
    };
    const QSize shown(32, 32);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QIcon icon = icons::iconOfImageFile(folder.write(QString::fromUtf8(c.name), c.bytes), shown);
        // Only the two ICOs that hold something usable give an image. Every case must still pass
        // bounded() at 32 by 32.
        EXPECT_EQ(icon.isNull(), c.givesDefault);
        EXPECT_TRUE(bounded(icon, shown));
    }
}

TEST(IconFiles, TheImageClosestToTheSizeShownIsTaken) {
    TempFolder folder;
    const QString file = folder.write(QStringLiteral("sizes.ico"),
                                      icoOf({pngOf(QSize(16, 16), Qt::red), pngOf(QSize(64, 64), Qt::blue),
                                             pngOf(QSize(32, 32), Qt::green), pngOf(QSize(256, 256), Qt::black)}));
    const struct {
        int shown;
        QColor colour;
    } cases[] = {{16, Qt::red}, {32, Qt::green}, {48, Qt::blue}, {64, Qt::blue}, {128, Qt::black}, {512, Qt::black}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const QIcon icon = icons::iconOfImageFile(file, QSize(c.shown, c.shown));
        EXPECT_EQ(centreColour(icon), c.colour);
        EXPECT_TRUE(bounded(icon, QSize(c.shown, c.shown)));
    }
}

TEST(IconFiles, AnIconFileChangedSinceItWasReadIsReadAgain) {
    TempFolder folder;
    const QString file = folder.write(QStringLiteral("changing.png"), pngOf(QSize(32, 32), Qt::green));
    EXPECT_EQ(centreColour(icons::iconOfImageFile(file, QSize(32, 32))), QColor(Qt::green));
    folder.write(QStringLiteral("changing.png"), pngOf(QSize(32, 32), Qt::red));
    QFile changed(file);
    ASSERT_TRUE(changed.open(QIODevice::ReadWrite));
    // The modification time is moved a minute ahead so the rewrite shows as a change even when
    // both writes fall within the same clock tick.
    ASSERT_TRUE(changed.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    changed.close();
    EXPECT_EQ(centreColour(icons::iconOfImageFile(file, QSize(32, 32))), QColor(Qt::red));
}

// An icon file as a launcher entry and as a desktop entry's Icon: the list shows the default
// icon, or a small one, whatever the file declares.
TEST(FileIcons, HugeIconFilesGiveTheListTheDefaultIcon) {
    TempFolder folder;
    const QString large = folder.write(QStringLiteral("large.png"), pngOf(QSize(2048, 2048), Qt::blue));
    const QString entry =
        folder.write(QStringLiteral("tool.desktop"),
                     ("[Desktop Entry]\nType=Application\nName=Tool\nExec=tool\nIcon=" + large + "\n").toUtf8());
    const QString largeIco = folder.write(QStringLiteral("large.ico"), icoOf({pngOf(QSize(2048, 2048), Qt::blue)}));
    const QString brokenIcon = folder.write(QStringLiteral("broken.ico"), "not an icon");

    icons::ImageList list;
    // A seed image, as in the pipe test, so the lookups below start at index 1.
    list.add(QIcon(QPixmap(8, 8)));
    const QIcon fallback = list.icon(icons::GetFileIconIndex(brokenIcon, list));
    const int icoIndex = icons::GetFileIconIndex(largeIco, list);
    // The oversized ICO ends with the same icon the broken file got.
    EXPECT_EQ(list.icon(icoIndex).name(), fallback.name());
    const QIcon entryIcon = list.icon(icons::GetFileIconIndex(entry, list));
    EXPECT_FALSE(entryIcon.isNull());
    // The entry's Icon names the 2048-pixel PNG; whatever image the list holds for it must be
    // smaller than that.
    for (const QSize& size : entryIcon.availableSizes()) EXPECT_LT(size.width(), 2048);
}

TEST(FileIcons, WhiteBecomesTransparent) {
    TempFolder folder;
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(1, 1, qRgb(10, 20, 30));
    const QString file = folder.file(QStringLiteral("p.png"));
    ASSERT_TRUE(image.save(file));
    const QImage result = icons::pictureWithTransparentWhite(file, QSize(4, 4)).toImage();
    // The RGB32 image has no alpha, so a zero alpha here shows the white pixels were made
    // transparent. The one non-white pixel keeps its exact colour.
    EXPECT_EQ(qAlpha(result.pixel(0, 0)), 0);
    EXPECT_EQ(result.pixel(1, 1), qRgb(10, 20, 30));
    EXPECT_TRUE(icons::pictureWithTransparentWhite(folder.file(QStringLiteral("none.png")), QSize(4, 4)).isNull());
}

TEST(ShortcutFiles, FollowsAChainOfLinksToTheFinalTarget) {
    TempFolder folder;
    const QString target = folder.write(QStringLiteral("real.exe"), "x");
    ASSERT_TRUE(QFile::link(target, folder.file(QStringLiteral("one"))));
    ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("one")), folder.file(QStringLiteral("two.lnk"))));
    // two.lnk points at one, which points at real.exe; the resolver follows both links to the end.
    EXPECT_EQ(services::resolveShortcutTarget(folder.file(QStringLiteral("two.lnk"))), target);
}

TEST(ShortcutFiles, PlainFilesMissingFilesAndLoopsGiveNothing) {
    TempFolder folder;
    // A regular file named .lnk and a path that does not exist both give an empty string.
    EXPECT_EQ(services::resolveShortcutTarget(folder.write(QStringLiteral("plain.lnk"), "x")), QString());
    EXPECT_EQ(services::resolveShortcutTarget(folder.file(QStringLiteral("missing.lnk"))), QString());
    ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("b.lnk")), folder.file(QStringLiteral("a.lnk"))));
    ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("a.lnk")), folder.file(QStringLiteral("b.lnk"))));
    // a.lnk and b.lnk point at each other, so following the chain never ends at a file; the result
    // is empty.
    EXPECT_EQ(services::resolveShortcutTarget(folder.file(QStringLiteral("a.lnk"))), QString());
}

TEST(ShortcutFiles, ALinkToAMissingFileStillNamesIt) {
    TempFolder folder;
    ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("gone.exe")), folder.file(QStringLiteral("dangling.lnk"))));
    // The link's target is reported even though that target does not exist.
    EXPECT_EQ(services::resolveShortcutTarget(folder.file(QStringLiteral("dangling.lnk"))),
              folder.file(QStringLiteral("gone.exe")));
}

struct ExecCase {
    const char* exec;
    QStringList arguments;  // empty: the line is malformed
};

// The cases cover the Exec rules checked here. %F, %u, %U, %d and %n vanish, even inside a word,
// as in --open=. %i becomes --icon plus the icon name, %c the entry name, %k the entry file path
// and %% a single %. Inside double quotes, backslash escapes ", $, ` and \. Shell characters such
// as ; | > stay literal. An unclosed quote gives an empty list.
TEST(DesktopEntries, ExecLinesSplitByTheirQuotingRulesAndExpandTheirCodes) {
    services::DesktopEntry entry;
    entry.name = QStringLiteral("编辑器");
    entry.icon = QStringLiteral("editor");
    const QString file = QStringLiteral("/apps/editor.desktop");
    const ExecCase cases[] = {
        {"prog %F", {QStringLiteral("prog")}},
        {"  prog   two\tthree ", {QStringLiteral("prog"), QStringLiteral("two"), QStringLiteral("three")}},
        {"\"/opt/my app/run\" --x \"say \\\"hi\\\" \\$HOME \\`id\\` \\\\\"",
         {QStringLiteral("/opt/my app/run"), QStringLiteral("--x"), QStringLiteral("say \"hi\" $HOME `id` \\")}},
        {"prog %i --name=%c %k 100%%",
         {QStringLiteral("prog"), QStringLiteral("--icon"), QStringLiteral("editor"), QStringLiteral("--name=编辑器"),
          file, QStringLiteral("100%")}},
        {"prog --open=%u %U %d %n x", {QStringLiteral("prog"), QStringLiteral("--open="), QStringLiteral("x")}},
        {"prog a;b|c>d", {QStringLiteral("prog"), QStringLiteral("a;b|c>d")}},
        {"prog \"never closed", {}},
    };
    for (const ExecCase& c : cases)
        EXPECT_EQ(services::splitExecLine(QString::fromUtf8(c.exec), entry, file), c.arguments) << c.exec;
}

TEST(DesktopEntries, TheMainGroupIsReadWithItsChineseNameAndEscapes) {
    TempFolder folder;
    const QString file = folder.write(QStringLiteral("a.desktop"),
                                      "# comment\n[Desktop Entry]\nName=Tool\nName[zh_CN]=工具\nType = Application\n"
                                      "Exec=run\\sfast %f\nIcon=tool\nPath=/srv/work\nTerminal=false\n"
                                      "[Desktop Action Other]\nName[zh_CN]=别的\nExec=other\n");
    // The reader takes Name[zh_CN] over Name, accepts spaces around "=" and turns \s into a space.
    // It reads only the [Desktop Entry] group, so the action group's Chinese name does not replace
    // 工具.
    const services::DesktopEntry entry = services::readDesktopEntry(file);
    EXPECT_TRUE(entry.valid);
    EXPECT_EQ(entry.type, QStringLiteral("Application"));
    EXPECT_EQ(entry.name, QStringLiteral("工具"));
    EXPECT_EQ(entry.exec, QStringLiteral("run fast %f"));
    EXPECT_EQ(entry.icon, QStringLiteral("tool"));
    EXPECT_EQ(entry.workingFolder, QStringLiteral("/srv/work"));
    EXPECT_FALSE(entry.terminal);

    // Keys with no [Desktop Entry] group above them make the entry invalid, as does a missing
    // file.
    EXPECT_FALSE(services::readDesktopEntry(folder.write(QStringLiteral("b.desktop"), "Name=x\nExec=y\n")).valid);
    EXPECT_FALSE(services::readDesktopEntry(folder.file(QStringLiteral("missing.desktop"))).valid);
}

TEST(DesktopEntries, TheProgramIsFoundOnThePathOnlyNeverInTheCurrentFolder) {
    TempFolder folder;
    const QString local = folder.write(QStringLiteral("orvane-local-only"), "#!/bin/sh\n");
    // The local script is made executable, so only the search rule can keep it from being found.
    QFile(local).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    const QString saved = QDir::currentPath();
    // The working folder is switched to the script's folder, so a lookup that searched the current
    // folder would find it.
    QDir::setCurrent(folder.path());
    services::DesktopEntry entry;
    entry.valid = true;
    entry.type = QStringLiteral("Application");
    const auto command = [&](const char* exec) {
        entry.exec = QString::fromUtf8(exec);
        return services::applicationCommand(entry, folder.file(QStringLiteral("e.desktop")));
    };
    // A bare name found only in the current folder, and a ./ relative path, both give no program.
    EXPECT_EQ(command("orvane-local-only").program, QString());
    EXPECT_EQ(command("./orvane-local-only").program, QString());
    EXPECT_EQ(command("sh -c true").program, QStandardPaths::findExecutable(QStringLiteral("sh")));
    EXPECT_EQ(command("sh -c true").arguments, (QStringList{QStringLiteral("-c"), QStringLiteral("true")}));
    // An absolute path to an executable file is taken as it stands.
    EXPECT_EQ(command(local.toUtf8().constData()).program, local);
    entry.type = QStringLiteral("Link");
    // A Link entry has no program to run, even when its Exec names one on the path.
    EXPECT_EQ(command("sh").program, QString());
    // Only EXPECT checks come before this line, so the working folder is always restored for later
    // tests.
    QDir::setCurrent(saved);
}

}  // namespace
}  // namespace orvane::testing
