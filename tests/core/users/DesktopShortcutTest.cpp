#include "ini/IniFile.h"
#include "mainwindow/MainWindow.h"
#include "services/linux/DesktopEntries.h"
#include "services/linux/QtDesktop.h"
#include "services/linux/ShortcutFiles.h"
#include "shortcut/DesktopShortcut.h"
#include "support/KilledProcess.h"
#include "support/ProgramFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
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

// The command of an entry that starts the program: the program itself, or, where its path holds a
// "%", the shell given the path as the name it runs.
QStringList commandStarting(const QString& program) {
    if (!program.contains(QLatin1Char('%'))) return {program};
    return {u("/bin/sh"), u("-c"), u("exec \"$0\""), program};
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
    // It returns once the window has been painted, when the message of a new shortcut comes.
    void startProgram() {
        window.reset();
        window.reset(MainWindow::load(f.state()));
        ASSERT_NE(window, nullptr);
        bool painted = false;
        window->afterFirstPaint([&painted] { painted = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return painted; }, 10000));
    }
    int loadedMessages() {
        int count = 0;
        for (const auto& m : f.fakes().messageBoxes->shown) {
            if (m.text == u("数据加载完毕")) {
                EXPECT_EQ(m.style, orvane::services::MessageIcon::None);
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
    // Over the main window, which the user sees by then, not over the login window.
    EXPECT_EQ(f.fakes().messageBoxes->shown.last().parent.data(), window.get());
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

// The empty entry of a write cut short counts as none: the next start makes the whole entry.
TEST_F(DesktopShortcutTest, AnEmptyEntryIsMadeWhole) {
    f.folder().write(u("home/Desktop/Orvane.desktop"), "");
    f.folder().write(u("logo/orvane.svg"), "");
    startProgram();
    EXPECT_EQ(loadedMessages(), 1);
    EXPECT_EQ(validationErrors(entry).toStdString(), "");
    EXPECT_EQ(readEntry(entry).command, QStringList{f.programFolder() + u("/Orvane")});
    EXPECT_TRUE(readText(f.programFolder() + u("/logo/orvane.svg")).contains(u("<svg")));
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

// The desktop folder that the user's settings name is made when it is missing; with the desktop
// switched off (no folder to use), or a file in the folder's place, nothing is made.
TEST_F(DesktopShortcutTest, AMissingDesktopFolderIsMadeAndWithoutOneNothingHappens) {
    const QString missing = f.folder().file(u("home/new/桌面"));
    f.fakes().desktop->desktop = missing;
    startProgram();
    EXPECT_TRUE(QFileInfo(missing + u("/Orvane.desktop")).isFile());
    EXPECT_EQ(loadedMessages(), 1);

    f.folder().write(u("home/a file"), "not a folder");
    f.fakes().desktop->desktop = f.folder().file(u("home/a file"));
    startProgram();
    EXPECT_EQ(f.folder().read(u("home/a file")), QByteArray("not a folder"));
    f.fakes().desktop->desktop.clear();
    startProgram();
    EXPECT_EQ(loadedMessages(), 1);
    EXPECT_TRUE(QDir(desktop).isEmpty());
}

// Entries for program folders with characters that the entry's quoting and field codes treat
// specially start through GIO, as a desktop starts them: each starts a stand-in program in its
// folder, which notes the path it was started by.
TEST(DesktopEntryText, GioStartsTheEntryOfAnyProgramFolder) {
    const char* const folders[] = {"100% sure", "%f and %%", "my programs", " edge ",   "q\"uo'te",
                                   "$HOME",     "`id`",      "a\\b$(id)%",  "中文 目录"};
    orvane::testing::TempFolder root;
    const QString desktop = root.makeFolder(u("desktop"));
    for (const char* name : folders) {
        SCOPED_TRACE(name);
        const QString folder = root.makeFolder(u(name));
        const QString program = folder + u("/Orvane");
        root.write(QDir(root.path()).relativeFilePath(program), "#!/bin/sh\nprintf '%s' \"$0\" > \"$0.started\"\n");
        ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString file = desktop + u("/Orvane.desktop");
        QFile::remove(file);
        ASSERT_EQ(orvane::services::createProgramShortcut(desktop, {u("Orvane"), program, folder, {}}),
                  orvane::services::ShortcutResult::Created);
        EXPECT_EQ(validationErrors(file).toStdString(), "");

        QProcess gio;
        gio.start(u("gio"), {u("launch"), file});
        ASSERT_TRUE(gio.waitForFinished(30000));
        EXPECT_EQ(gio.exitCode(), 0) << gio.readAllStandardError().toStdString();
        const QString note = program + u(".started");
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(note).size() > 0; }, 30000));
        QFile in(note);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(in.readAll()), program);
    }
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
        EXPECT_EQ(read.command, commandStarting(shortcut.program));
        EXPECT_EQ(read.entry.workingFolder, shortcut.workingFolder);
        EXPECT_EQ(read.entry.icon, shortcut.icon);
        EXPECT_EQ(orvane::services::createProgramShortcut(desktop.path(), shortcut),
                  orvane::services::ShortcutResult::NameTaken);
    }
}

// Every value of an entry reads back exactly as it was written, white space at either end of any
// kind included, and the entry stays valid.
TEST(DesktopEntryText, EveryValueReadsBackExactlyWithWhiteSpaceAtEitherEnd) {
    const QString spaces[] = {u(" "),      u("  "),     u("\t"), u("\n"), u("\r"),  u("\r\n"), u(" \t "), u("\u00a0"),
                              u("\u3000"), u("\u2003"), u("\v"), u("\\"), u("\\s"), u("%"),    u("\"")};
    orvane::testing::TempFolder desktop;
    for (const QString& space : spaces) {
        for (const bool leading : {true, false}) {
            const auto edged = [&](const QString& value) { return leading ? space + value : value + space; };
            SCOPED_TRACE((leading ? "leading " : "trailing ") + space.toUtf8().toPercentEncoding().toStdString());
            // Name is a plain value; Path and Icon are folders and files whose own names carry
            // the white space; the program's folder too, inside the quoted Exec argument.
            const orvane::services::ProgramShortcut shortcut{
                edged(u("Orvane 工具")), u("/opt/") + edged(u("新 程序")) + u("/Orvane"),
                u("/opt/") + edged(u("新 程序")), u("/opt/图标/") + edged(u("o.svg"))};
            // The entry's file is named after it.
            const QString file = QDir(desktop.path()).filePath(shortcut.name + u(".desktop"));
            ASSERT_EQ(orvane::services::createProgramShortcut(desktop.path(), shortcut),
                      orvane::services::ShortcutResult::Created);
            const ReadEntry read = readEntry(file);
            EXPECT_EQ(read.entry.name, shortcut.name);
            EXPECT_EQ(read.command, commandStarting(shortcut.program));
            EXPECT_EQ(read.entry.workingFolder, shortcut.workingFolder);
            EXPECT_EQ(read.entry.icon, shortcut.icon);
            if (space != u("\v")) {
                EXPECT_EQ(validationErrors(file).toStdString(), "");
            }
            QFile::remove(file);
        }
    }
}

// A value that no entry can carry is refused rather than written so that it reads back otherwise.
TEST(DesktopEntryText, AValueThatCannotReadBackIsNotWritten) {
    orvane::testing::TempFolder desktop;
    for (const QString& name : {u("\fOrvane"), u("Orv") + QChar(0) + u("ane")}) {
        const orvane::services::ProgramShortcut shortcut{name, u("/opt/Orvane/Orvane"), u("/opt/Orvane"), {}};
        EXPECT_TRUE(orvane::services::desktopEntryData(shortcut).isEmpty());
        EXPECT_EQ(orvane::services::createProgramShortcut(desktop.path(), shortcut),
                  orvane::services::ShortcutResult::Failed);
    }
    EXPECT_TRUE(QDir(desktop.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

struct LocalisedCase {
    const char* names;  // the Name lines of the entry
    const char* shown;  // the name read
};

// Entries written by others: the Chinese name where there is one, else the plain one; values keep
// their escaped white space.
TEST(DesktopEntryText, LocalisedNamesAreReadForChinese) {
    const LocalisedCase cases[] = {
        {"Name=Tool\nName[zh_CN]=工具\nName[de]=Werkzeug\n", "工具"},
        {"Name[zh]=工具箱\nName=Tool\n", "工具箱"},
        {"Name=Tool\nName[zh_TW]=工具\n", "Tool"},
        {"Name=Tool\nName[zh_CN]=\\s工具\\t\n", " 工具\t"},
        {"Name=\\s\\sTool  \n", "  Tool  "},
        {"Name=Tool\nName[zh_CN]=\n", "Tool"},
    };
    orvane::testing::TempFolder folder;
    for (const LocalisedCase& c : cases) {
        const QString file =
            folder.write(u("a.desktop"), QByteArray("[Desktop Entry]\nType=Application\nExec=true\n") + c.names);
        EXPECT_EQ(orvane::services::readDesktopEntry(file).name, u(c.shown)) << c.names;
    }
}

// What is no entry is never read whole: a link to an endless device, or a file far too large.
TEST(DesktopEntryText, OnlyARegularFileOfAnEntrysSizeIsRead) {
    orvane::testing::TempFolder folder;
    const QString endless = folder.file(u("zero.desktop"));
    ASSERT_TRUE(QFile::link(u("/dev/zero"), endless));
    EXPECT_FALSE(orvane::services::readDesktopEntry(endless).valid);
    const QString large = folder.write(u("large.desktop"), "[Desktop Entry]\nName=x\n" + QByteArray(2 << 20, '#'));
    EXPECT_FALSE(orvane::services::readDesktopEntry(large).valid);
}

// A program start killed at any moment of making the entry and its icon: the next start leaves
// the whole entry and the whole icon, and nothing else on the desktop.
TEST_F(DesktopShortcutTest, AStartKilledAtAnyMomentLeavesAWholeEntryAfterTheNextStart) {
    // What the main window records right before it makes the shortcut.
    const QString folder = f.programFolder();
    ASSERT_TRUE(orvane::ini::writeValue(folder + u("/KSJ.dll"), u("Config"), u("L"), folder + u("/Orvane.exe")));
    ASSERT_TRUE(orvane::ini::writeValue(folder + u("/KSJ.dll"), u("Config"), u("RecordDir"), folder));
    orvane::core::placeDesktopShortcut(f.state());
    const QByteArray whole = f.folder().read(u("home/Desktop/Orvane.desktop"));
    const QString icon = folder + u("/logo/orvane.svg");
    const QByteArray wholeIcon = f.folder().read(u("logo/orvane.svg"));
    ASSERT_FALSE(whole.isEmpty());
    ASSERT_FALSE(wholeIcon.isEmpty());

    // Kills spread over the writer's rounds, a little under a round apart so that they fall on
    // ever other moments of it.
    int cutShort = 0;
    constexpr int Kills = 200;
    for (int kill = 0; kill < Kills; ++kill) {
        const int delay = 1000 + kill * 173;
        const orvane::testing::KilledRun run =
            orvane::testing::runAndKillAfter(u(DESKTOP_ENTRY_WRITER), {folder, desktop, u("0")}, delay, true);
        ASSERT_TRUE(run.started);
        ASSERT_FALSE(run.finished) << "the writer ended on its own, exit code " << run.exitCode;
        if (QFileInfo(entry).exists() && QFileInfo(entry).size() < whole.size()) ++cutShort;

        orvane::core::placeDesktopShortcut(f.state());
        ASSERT_EQ(f.folder().read(u("home/Desktop/Orvane.desktop")), whole) << "killed after " << delay << " µs";
        ASSERT_EQ(f.folder().read(u("logo/orvane.svg")), wholeIcon) << "killed after " << delay << " µs";
        ASSERT_EQ(QDir(desktop).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{u("Orvane.desktop")})
            << "killed after " << delay << " µs";
    }
    ::testing::Test::RecordProperty("entries_cut_short", cutShort);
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
