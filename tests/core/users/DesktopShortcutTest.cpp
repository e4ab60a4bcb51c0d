#include "main/MainWindow.h"
#include "services/DesktopEntries.h"
#include "services/QtDesktop.h"
#include "services/ShortcutFiles.h"
#include "support/ProgramFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <memory>

using orvane::core::MainWindow;
using orvane::testing::ProgramFixture;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// What desktop-file-validate says of an entry; empty when it finds no error.
QString validationErrors(const QString& file) {
    QProcess validate;
    validate.start(u("desktop-file-validate"), {file});
    if (!validate.waitForFinished(30000)) return u("desktop-file-validate did not run");
    const QString out = QString::fromUtf8(validate.readAllStandardOutput() + validate.readAllStandardError());
    return validate.exitCode() == 0 && !out.contains(u("error")) ? QString() : out;
}

QString readText(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
}

// The entry as the launcher reads it (a shortcut dropped on it), with the program it starts.
struct ReadEntry {
    orvane::services::DesktopEntry entry;
    QStringList command;
};

ReadEntry readEntry(const QString& file) {
    ReadEntry read{orvane::services::readDesktopEntry(file), {}};
    read.command = orvane::services::splitExecLine(read.entry.exec, read.entry, file);
    return read;
}

class DesktopShortcutTest : public ::testing::Test {
protected:
    void SetUp() override {
        f.writeDefaultAccounts();
        f.setCurrentUser(u("管理员"));
        desktop = f.folder().makeFolder(u("home/Desktop"));
        f.fakes().desktop->desktop = desktop;
        entry = desktop + u("/Orvane.desktop");
    }
    // One start of the main window; the previous one closes first, as a program run ends.
    void startProgram() {
        window.reset();
        window.reset(MainWindow::load(f.state()));
        ASSERT_NE(window, nullptr);
    }
    int loadedMessages() {
        int count = 0;
        for (const auto& m : f.fakes().messageBoxes->shown) {
            if (m.text == u("数据加载完毕")) {
                EXPECT_EQ(m.style, 0);
                EXPECT_TRUE(m.title.isEmpty());
                ++count;
            }
        }
        return count;
    }

    ProgramFixture f;
    QString desktop;
    QString entry;
    std::unique_ptr<MainWindow> window;
};

TEST_F(DesktopShortcutTest, FirstStartMakesOneValidEntryAndLaterStartsChangeNothing) {
    startProgram();
    ASSERT_TRUE(QFileInfo(entry).isFile());
    EXPECT_EQ(QDir(desktop).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_EQ(loadedMessages(), 1);
    EXPECT_EQ(validationErrors(entry).toStdString(), "");
    const QString text = readText(entry);
    const ReadEntry read = readEntry(entry);
    EXPECT_EQ(read.command, QStringList{f.programFolder() + u("/Orvane")});
    EXPECT_EQ(read.entry.workingFolder, f.programFolder());
    EXPECT_EQ(read.entry.name, u("Orvane"));
    EXPECT_EQ(read.entry.type, u("Application"));
    EXPECT_EQ(read.entry.icon, f.programFolder() + u("/logo/orvane.svg"));
    EXPECT_TRUE(readText(read.entry.icon).contains(u("<svg")));

    startProgram();
    EXPECT_EQ(loadedMessages(), 1);
    EXPECT_EQ(readText(entry), text);
    EXPECT_EQ(QDir(desktop).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // The user deletes the shortcut: the next start makes it again and says so again.
    QFile::remove(entry);
    startProgram();
    EXPECT_EQ(loadedMessages(), 2);
    EXPECT_EQ(readText(entry), text);
}

TEST_F(DesktopShortcutTest, AForeignFileOfThatNameStays) {
    f.folder().write(u("home/Desktop/Orvane.desktop"), "someone else's file");
    startProgram();
    EXPECT_EQ(f.folder().read(u("home/Desktop/Orvane.desktop")), QByteArray("someone else's file"));
    EXPECT_EQ(loadedMessages(), 0);

    // Nor is a link of that name followed, even one that leads nowhere.
    QFile::remove(entry);
    ASSERT_TRUE(QFile::link(f.folder().file(u("elsewhere.desktop")), entry));
    startProgram();
    EXPECT_FALSE(QFileInfo::exists(f.folder().file(u("elsewhere.desktop"))));
    EXPECT_EQ(loadedMessages(), 0);
}

TEST_F(DesktopShortcutTest, WithoutADesktopFolderNothingHappens) {
    f.fakes().desktop->desktop = f.folder().file(u("home/no desktop"));
    startProgram();
    EXPECT_FALSE(QFileInfo::exists(f.folder().file(u("home/no desktop"))));
    f.fakes().desktop->desktop.clear();
    startProgram();
    EXPECT_EQ(loadedMessages(), 0);
    EXPECT_TRUE(QDir(desktop).isEmpty());
}

TEST(DesktopEntryText, AnyProgramFolderGivesAValidEntryThatStartsExactlyIt) {
    const QString folders[] = {
        u("/opt/my programs/Orvane"),      u("/home/a/100% sure/Orvane"),   u("/home/a/中文 目录/Orvane"),
        u("/home/a/q\"uo`te$HOME/Orvane"), u("/home/a/back\\slash/Orvane"),
    };
    orvane::testing::TempFolder desktop;
    for (const QString& folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        orvane::services::ProgramShortcut shortcut{u("Orvane"), folder + u("/Orvane"), folder, folder + u("/o.svg")};
        QFile::remove(desktop.file(u("Orvane.desktop")));
        ASSERT_EQ(orvane::services::createProgramShortcut(desktop.path(), shortcut),
                  orvane::services::ShortcutResult::Created);
        const QString file = desktop.file(u("Orvane.desktop"));
        EXPECT_EQ(validationErrors(file).toStdString(), "");
        const ReadEntry read = readEntry(file);
        EXPECT_EQ(read.command, QStringList{shortcut.program});
        EXPECT_EQ(read.entry.workingFolder, shortcut.workingFolder);
        EXPECT_EQ(read.entry.icon, shortcut.icon);
        EXPECT_EQ(orvane::services::createProgramShortcut(desktop.path(), shortcut),
                  orvane::services::ShortcutResult::NameTaken);
    }
}

TEST(DesktopFolder, FollowsHomeAndTheUsersFolderSettingsAndIsNeverTheHomeItself) {
    orvane::testing::TempFolder home;
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + u("/.config")).toUtf8());
    const QString plain = orvane::services::QtDesktop().desktopFolder();
    home.write(u(".config/user-dirs.dirs"), "XDG_DESKTOP_DIR=\"$HOME/桌面\"\n");
    const QString configured = orvane::services::QtDesktop().desktopFolder();
    home.write(u(".config/user-dirs.dirs"), "XDG_DESKTOP_DIR=\"$HOME/\"\n");
    const QString switchedOff = orvane::services::QtDesktop().desktopFolder();
    qputenv("HOME", savedHome);
    if (savedConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", savedConfig);
    EXPECT_EQ(plain, home.path() + u("/Desktop"));
    EXPECT_EQ(configured, home.path() + u("/桌面"));
    EXPECT_TRUE(switchedOff.isEmpty()) << switchedOff.toStdString();
}

}  // namespace
