/*
 * Checks that starting the main window puts one desktop entry for the program in the user's
 * desktop folder, leaves it alone on later starts, and never overwrites or follows a file or link
 * of that name. Before each test the fixture points the fake desktop service at a made-up
 * home/Desktop folder. startProgram drops the previous window before loading a new one, so each
 * call stands for one program run. loadedMessages counts the 数据加载完毕 boxes, which the tests expect
 * once for each entry made. Entry text is checked with desktop-file-validate and by undoing its
 * escapes and Exec quoting, also for awkward program folders, and the real desktop folder lookup
 * is checked against HOME and user-dirs.dirs.
 */
#include "main/MainWindow.h"
#include "services/DesktopEntries.h"
#include "services/QtDesktop.h"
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
    // The wait is thirty seconds. A tool that is missing or hangs gives a non-empty text, so the
    // caller's comparison with an empty string fails.
    if (!validate.waitForFinished(30000)) return u("desktop-file-validate did not run");
    // Both streams are joined, so a report on either one is seen.
    const QString out = QString::fromUtf8(validate.readAllStandardOutput() + validate.readAllStandardError());
    // A zero exit code is not enough on its own: output that contains "error" anywhere also counts
    // as failure, while other output with a zero exit passes.
    return validate.exitCode() == 0 && !out.contains(u("error")) ? QString() : out;
}

QString readText(const QString& file) {
    QFile in(file);
    // A file that cannot be opened reads as empty, so a later comparison fails instead of the test
    // stopping here.
    return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
}

// The value of a key of the entry with the string escapes undone.
QString entryValue(const QString& text, const QString& key) {
    // Only the first line beginning with "key=" counts and groups are ignored, so a localized key
    // such as Name[xx] never matches Name.
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (!line.startsWith(key + QLatin1Char('='))) continue;
        const QString raw = line.mid(key.size() + 1);
        QString value;
        for (qsizetype i = 0; i < raw.size(); ++i) {
            // A lone backslash at the very end of the value is kept as it is.
            if (raw[i] != QLatin1Char('\\') || i + 1 == raw.size()) {
                value += raw[i];
                continue;
            }
            // \s, \n, \t and \r become their characters, and any other escaped character stands
            // for itself, so "a\sb\\c" gives "a b\c".
            const QChar next = raw[++i];
            value += next == QLatin1Char('s')   ? QChar(' ')
                     : next == QLatin1Char('n') ? QChar('\n')
                     : next == QLatin1Char('t') ? QChar('\t')
                     : next == QLatin1Char('r') ? QChar('\r')
                                                : next;
        }
        return value;
    }
    return {};
}

// The one argument of an Exec value, quoting and "%%" undone.
QString execProgram(const QString& exec) {
    // Only an Exec that is one double-quoted argument is accepted. Anything else gives an empty
    // string, which cannot equal the expected program path.
    if (!exec.startsWith(QLatin1Char('"')) || !exec.endsWith(QLatin1Char('"'))) return {};
    QString program;
    // The loop walks between the quotes. A backslash or a percent sign is dropped and the next
    // character is taken literally, so \" gives a quote, two backslashes give one, and "/a/100%%
    // sure" gives /a/100% sure.
    for (qsizetype i = 1; i + 1 < exec.size(); ++i) {
        if (exec[i] == QLatin1Char('\\'))
            ++i;
        else if (exec[i] == QLatin1Char('%'))
            ++i;
        program += exec[i];
    }
    return program;
}

class DesktopShortcutTest : public ::testing::Test {
protected:
    // Default accounts and a current user come first, so MainWindow::load meets a logged-in state.
    // The fake desktop service then reports the fixture's home/Desktop folder, and entry is where
    // the shortcut is expected.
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
    // The box list is never cleared between starts, so the count covers all of them. Each matching
    // box must also have style 0 and no title.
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

// The second start must leave the bytes identical and add no file. After the entry is deleted, the
// third start writes the same text and raises the count from 1 to 2.
TEST_F(DesktopShortcutTest, FirstStartMakesOneValidEntryAndLaterStartsChangeNothing) {
    startProgram();
    ASSERT_TRUE(QFileInfo(entry).isFile());
    // Hidden files count too, so a leftover temporary or lock file beside the entry would also
    // fail.
    EXPECT_EQ(QDir(desktop).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_EQ(loadedMessages(), 1);
    EXPECT_EQ(validationErrors(entry).toStdString(), "");
    const QString text = readText(entry);
    // Exec must name the program inside the fixture's program folder as its single argument.
    EXPECT_EQ(execProgram(entryValue(text, u("Exec"))), f.programFolder() + u("/Orvane"));
    EXPECT_EQ(entryValue(text, u("Path")), f.programFolder());
    EXPECT_EQ(entryValue(text, u("Name")), u("Orvane"));
    const QString icon = entryValue(text, u("Icon"));
    EXPECT_EQ(icon, f.programFolder() + u("/logo/orvane.svg"));
    // The icon path must lead to a real SVG file, not just be written into the entry.
    EXPECT_TRUE(readText(icon).contains(u("<svg")));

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
    // This text is not an entry the program wrote, so it must keep its bytes and bring no message.
    f.folder().write(u("home/Desktop/Orvane.desktop"), "someone else's file");
    startProgram();
    EXPECT_EQ(f.folder().read(u("home/Desktop/Orvane.desktop")), QByteArray("someone else's file"));
    EXPECT_EQ(loadedMessages(), 0);

    // Nor is a link of that name followed, even one that leads nowhere.
    QFile::remove(entry);
    // The link leads nowhere, so following it would make elsewhere.desktop appear.
    ASSERT_TRUE(QFile::link(f.folder().file(u("elsewhere.desktop")), entry));
    startProgram();
    EXPECT_FALSE(QFileInfo::exists(f.folder().file(u("elsewhere.desktop"))));
    EXPECT_EQ(loadedMessages(), 0);
}

TEST_F(DesktopShortcutTest, WithoutADesktopFolderNothingHappens) {
    // A desktop path to a folder that does not exist must not be created. The later empty path
    // must write nothing anywhere, and the count covers both starts.
    f.fakes().desktop->desktop = f.folder().file(u("home/no desktop"));
    startProgram();
    EXPECT_FALSE(QFileInfo::exists(f.folder().file(u("home/no desktop"))));
    f.fakes().desktop->desktop.clear();
    startProgram();
    EXPECT_EQ(loadedMessages(), 0);
    EXPECT_TRUE(QDir(desktop).isEmpty());
}

TEST(DesktopEntryText, AnyProgramFolderGivesAValidEntryThatStartsExactlyIt) {
    // The folders hold spaces, a percent sign, non-ASCII text, shell-special characters and a
    // backslash. Each must give an entry that validates and whose Exec, Path and Icon decode back
    // to exactly the inputs.
    const QString folders[] = {
        u("/opt/my programs/Orvane"),      u("/home/a/100% sure/Orvane"),   u("/home/a/中文 目录/Orvane"),
        u("/home/a/q\"uo`te$HOME/Orvane"), u("/home/a/back\\slash/Orvane"),
    };
    orvane::testing::TempFolder desktop;
    for (const QString& folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        orvane::services::ProgramShortcut shortcut{u("Orvane"), folder + u("/Orvane"), folder, folder + u("/o.svg")};
        // The entry from the previous folder is removed so that each round can expect Created.
        QFile::remove(desktop.file(u("Orvane.desktop")));
        ASSERT_EQ(orvane::services::createProgramShortcut(desktop.path(), shortcut),
                  orvane::services::ShortcutResult::Created);
        const QString file = desktop.file(u("Orvane.desktop"));
        EXPECT_EQ(validationErrors(file).toStdString(), "");
        const QString text = readText(file);
        EXPECT_EQ(execProgram(entryValue(text, u("Exec"))), shortcut.program);
        EXPECT_EQ(entryValue(text, u("Path")), shortcut.workingFolder);
        EXPECT_EQ(entryValue(text, u("Icon")), shortcut.icon);
        // A second call over the file just made must answer NameTaken rather than overwrite it.
        EXPECT_EQ(orvane::services::createProgramShortcut(desktop.path(), shortcut),
                  orvane::services::ShortcutResult::NameTaken);
    }
}

TEST(DesktopFolder, FollowsHomeAndTheUsersFolderSettings) {
    orvane::testing::TempFolder home;
    // HOME and XDG_CONFIG_HOME are saved and pointed at a temporary home, then restored before the
    // checks, so later tests get the environment back whatever these results are.
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + u("/.config")).toUtf8());
    // Without a user-dirs.dirs file the folder is $HOME/Desktop.
    const QString plain = orvane::services::QtDesktop().desktopFolder();
    // The configured value refers to $HOME, which must be expanded against the temporary home.
    home.write(u(".config/user-dirs.dirs"), "XDG_DESKTOP_DIR=\"$HOME/桌面\"\n");
    const QString configured = orvane::services::QtDesktop().desktopFolder();
    qputenv("HOME", savedHome);
    // An XDG_CONFIG_HOME that was unset is unset again rather than set to an empty value.
    if (savedConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", savedConfig);
    EXPECT_EQ(plain, home.path() + u("/Desktop"));
    EXPECT_EQ(configured, home.path() + u("/桌面"));
}

}  // namespace
