/*
 * Tests the XP tools list and the page-link buttons of the desk sections, plus the desktop tools
 * service that maps tool command lines to desktop programs. WindowsToolsTest loads the main window
 * over fake services and checks that each row runs its command line once. DesktopToolsTest writes
 * small shell scripts into a temporary folder and points DesktopSystemTools at it, checking which
 * program each row resolves to, that runs really start, and how the search path is chosen. A final
 * test checks the mapping table row by row.
 */
#include "DeskSections.h"
#include "mainwindow/MainWindow.h"
#include "services/SystemTools.h"
#include "support/ProgramFixture.h"
#include "support/WindowUnits.h"
#include "tools/WindowsTools.h"
#include "ui/GraphicButton.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTest>

using orvane::core::MainWindow;
using orvane::testing::ProgramFixture;
using orvane::tests::unitOf;

namespace {

// The tools list's rows, as the program keeps them.
const auto Tools = orvane::desk::windowsTools();

// start() is kept out of SetUp so a test can replace services in f.state() before the window is
// loaded.
class WindowsToolsTest : public ::testing::Test {
protected:
    void start() {
        f.writeDefaultAccounts();
        f.setCurrentUser(QStringLiteral("管理员"));
        for (const auto& s : orvane::desk::deskSections()) f.state().sections.push_back(s);
        window = MainWindow::load(f.state());
        ASSERT_NE(window, nullptr);
    }
    // Deleting nullptr does nothing, so tests that never call start() need no special case.
    void TearDown() override { delete window; }
    QWidget* unit(const char* name) { return unitOf(*window, QString::fromUtf8(name)); }
    void click(const char* name) { unitOf<QAbstractButton>(*window, QString::fromUtf8(name))->click(); }

    ProgramFixture f;
    MainWindow* window = nullptr;
};

TEST_F(WindowsToolsTest, EachRowRunsItsCommandLineOnceWithItsMode) {
    start();
    click("XP工具按钮");
    auto* list = unitOf<QListWidget>(*window, QStringLiteral("XP工具列表框"));
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->parentWidget(), unit("XP工具图片框"));
    EXPECT_EQ(unit("XP工具图片框")->pos(), QPoint(16, 36));
    EXPECT_EQ(list->geometry(), QRect(3, 38, 352, 404));
    EXPECT_FALSE(unit("主菜单按钮")->isEnabled());
    ASSERT_EQ(list->count(), static_cast<int>(Tools.size()));
    auto& runs = f.fakes().systemTools->runs;
    for (int row = 0; row < list->count(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(list->item(row)->text(), QString::fromUtf8(Tools[row].text));
        runs.clear();
        // setCurrentRow moves the current row and selects it, as arrow keys or a click would.
        list->setCurrentRow(row);  // as the arrow keys or a click move it
        ASSERT_EQ(runs.size(), 1);
        EXPECT_EQ(runs[0].commandLine, QString::fromUtf8(Tools[row].commandLine));
        EXPECT_EQ(runs[0].showMode, Tools[row].showMode);
        list->setCurrentRow(row);
        EXPECT_EQ(runs.size(), 1);  // the selected row again starts nothing
    }
    // Tools run through the system tools service, never through the shell's program starter.
    EXPECT_TRUE(f.fakes().shell->startedPrograms.isEmpty());
}

// The real tools service over a folder of stand-ins: a row that starts nothing says why.
TEST_F(WindowsToolsTest, ARowThatStartsNothingSaysWhy) {
    orvane::testing::TempFolder tmp;
    const QString bin = tmp.makeFolder(QStringLiteral("bin"));
    // A terminal that cannot start: its interpreter does not exist.
    QFile broken(QDir(bin).filePath(QStringLiteral("xterm")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("#!/nonexistent/interpreter\n");
    broken.close();
    broken.setPermissions(broken.permissions() | QFileDevice::ExeOwner);
    // Replaced before start() so the loaded window uses the real service over this folder.
    f.state().services().systemTools = std::make_unique<orvane::services::DesktopSystemTools>(QStringList{bin});
    start();
    click("XP工具按钮");
    auto* list = unitOf<QListWidget>(*window, QStringLiteral("XP工具列表框"));

    const struct {
        int row;
        const char* text;
    } cases[] = {
        {6, "“注册表”在本系统上不可用！"},
        {7, "“组策略”在本系统上不可用！"},
        {12, "“系统医生”在本系统上不可用！"},
        {4, "“系统配置”在本系统上不可用！"},
        {18, "本机没有安装可以代替“计算器”的程序！"},
        {14, "“MS-DOS”启动失败！"},
    };
    auto& shown = f.fakes().messageBoxes->shown;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        shown.clear();
        list->setCurrentRow(c.row);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(shown[0].style, orvane::services::MessageIcon::Information);
        EXPECT_EQ(shown[0].title, QStringLiteral("提示"));
    }
}

TEST_F(WindowsToolsTest, PageLinksOpenTheirPagesAndLeaveTheWindowAsItWas) {
    start();
    click("宝贝回家按钮");
    click("天气预报按钮");
    EXPECT_EQ(f.fakes().shell->openedUrls,
              (QStringList{QStringLiteral("http://www.baobeihuijia.com/#"),
                           QStringLiteral("http://www.weather.com.cn/forecast/index.shtml")}));
    EXPECT_TRUE(unit("主菜单图片框")->isVisible());
    EXPECT_TRUE(unit("主菜单按钮")->isEnabled());
    EXPECT_FALSE(unit("XP工具图片框")->isVisible());
    EXPECT_TRUE(f.fakes().messageBoxes->shown.isEmpty());

    // Without a browser to take it, the page says it could not open.
    f.fakes().shell->answer = false;
    // The same button with a refusing shell gives one error box naming the address it tried.
    click("天气预报按钮");
    ASSERT_EQ(f.fakes().messageBoxes->shown.size(), 1);
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].text,
              QStringLiteral("无法打开网址“http://www.weather.com.cn/forecast/index.shtml”！"));
}

TEST_F(WindowsToolsTest, TheHomePageRequestOpensTheMakersHomePage) {
    start();
    EXPECT_TRUE(f.fakes().shell->openedUrls.isEmpty());
    // Nothing is opened at startup; the home page opens only when requested.
    window->requestMakerHomePage();
    EXPECT_EQ(f.fakes().shell->openedUrls, QStringList{QStringLiteral("http://www.orvane.org/")});
}

// The real tools service, with stand-in programs in a folder of its own.
class DesktopToolsTest : public ::testing::Test {
protected:
    // Writes a sh script that appends its own name and its arguments to started.log, then marks it
    // executable. Each run leaves one line, for example "nautilus /".
    QString stub(const QString& folder, const QString& name) {
        const QString file = QDir(folder).filePath(name);
        QFile script(file);
        script.open(QIODevice::WriteOnly);
        script.write(QStringLiteral("#!/bin/sh\necho \"%1 $*\" >> \"%2\"\n").arg(name, log()).toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        return file;
    }
    QString log() const { return tmp.file(QStringLiteral("started.log")); }
    orvane::testing::TempFolder tmp;
};

TEST_F(DesktopToolsTest, MappedRowsStartTheirStandInAndOthersNothing) {
    const QString bin = tmp.makeFolder(QStringLiteral("bin"));
    for (const char* name : {"gnome-calculator", "xterm", "nautilus", "gnome-disks", "nm-connection-editor", "pinta"})
        stub(bin, QString::fromUtf8(name));
    orvane::services::DesktopSystemTools tools(QStringList{bin});

    struct Expect {
        int row;
        const char* program;  // nullptr: nothing starts
        QStringList arguments;
        // Defaults to NotInstalled, so only rows with no mapping at all set NoEquivalent.
        orvane::services::ToolStart nothing = orvane::services::ToolStart::NotInstalled;  // why nothing starts
    };
    const Expect expected[] = {
        {18, "gnome-calculator", {}},
        {14, "xterm", {}},
        {2, "nautilus", {QStringLiteral("/")}},
        {5, "nautilus", {}},
        {13, "gnome-disks", {}},
        {9, "nm-connection-editor", {}},
        {17, "pinta", {}},
        {6, nullptr, {}, orvane::services::ToolStart::NoEquivalent},
        {12, nullptr, {}, orvane::services::ToolStart::NoEquivalent},
        {4, nullptr, {}, orvane::services::ToolStart::NoEquivalent},
        {7, nullptr, {}, orvane::services::ToolStart::NoEquivalent},
        {3, nullptr, {}},  // no settings program among the stand-ins
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.row);
        // Seeded with a marker so the check below proves resolve overwrote the list, even with an
        // empty one.
        QStringList arguments{QStringLiteral("unset")};
        const QString program = tools.resolve(QString::fromUtf8(Tools[e.row].commandLine), &arguments);
        if (!e.program) {
            EXPECT_TRUE(program.isEmpty());
            // Unresolved rows tell NoEquivalent (no mapping) apart from NotInstalled (mapped, but
            // no matching program in the folder), as row 3 shows.
            EXPECT_EQ(tools.run(QString::fromUtf8(Tools[e.row].commandLine), std::nullopt), e.nothing);
            continue;
        }
        EXPECT_EQ(program, QDir(bin).filePath(QString::fromUtf8(e.program)));
        EXPECT_EQ(arguments, e.arguments);
    }

    // Two real starts, straight from the argument list.
    ASSERT_EQ(tools.run(QString::fromUtf8(Tools[18].commandLine), std::nullopt), orvane::services::ToolStart::Started);
    ASSERT_EQ(tools.run(QString::fromUtf8(Tools[2].commandLine), std::nullopt), orvane::services::ToolStart::Started);
    // Processes start asynchronously; QTRY polls until both scripts have logged a line or ten
    // seconds pass.
    QTRY_VERIFY_WITH_TIMEOUT(tmp.read(QStringLiteral("started.log")).count('\n') == 2, 10000);
    const QByteArray started = tmp.read(QStringLiteral("started.log"));
    // $* is empty for the calculator, so its line ends with a space before the newline.
    EXPECT_TRUE(started.contains("gnome-calculator \n"));
    EXPECT_TRUE(started.contains("nautilus /\n"));
}

// PATH is set only around the constructor and restored before resolve, yet the script is still
// found, so the search folders are read at construction.
TEST_F(DesktopToolsTest, TheSearchPathComesFromPath) {
    const QString bin = tmp.makeFolder(QStringLiteral("path"));
    stub(bin, QStringLiteral("gucharmap"));
    const QByteArray previous = qgetenv("PATH");
    qputenv("PATH", bin.toLocal8Bit());
    orvane::services::DesktopSystemTools tools;
    qputenv("PATH", previous);
    EXPECT_EQ(tools.resolve(QString::fromUtf8(Tools[16].commandLine)), QDir(bin).filePath(QStringLiteral("gucharmap")));
    EXPECT_TRUE(tools.resolve(QString::fromUtf8(Tools[18].commandLine)).isEmpty());
    ASSERT_EQ(tools.run(QString::fromUtf8(Tools[16].commandLine), std::nullopt), orvane::services::ToolStart::Started);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(log()), 10000);
}

// Relative search entries (".", empty, "here") never reach the script in the current folder. A raw
// chkdsk never resolves, and each of its equivalents is the disk utility, so neither the chkdsk
// nor the fsck script can run.
TEST_F(DesktopToolsTest, NoRowEverResolvesInTheCurrentFolderOrToADiskCheck) {
    const QString here = tmp.makeFolder(QStringLiteral("here"));
    for (const char* name : {"gnome-calculator", "chkdsk", "fsck", "calc"}) stub(here, QString::fromUtf8(name));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(here);
    orvane::services::DesktopSystemTools relative(QStringList{QStringLiteral("."), QString(), QStringLiteral("here")});
    EXPECT_TRUE(relative.resolve(QString::fromUtf8(Tools[18].commandLine)).isEmpty());
    EXPECT_EQ(relative.run(QString::fromUtf8(Tools[18].commandLine), std::nullopt),
              orvane::services::ToolStart::NotInstalled);
    // Even with a "chkdsk" and a "fsck" on the search path, the disk-check row opens only the disk utility.
    orvane::services::DesktopSystemTools onPath(QStringList{here});
    EXPECT_TRUE(onPath.resolve(QStringLiteral("chkdsk")).isEmpty());
    for (const auto& candidate : orvane::services::desktopEquivalents(QStringLiteral("chkdsk")))
        EXPECT_EQ(candidate.program, QStringLiteral("gnome-disks"));
    QDir::setCurrent(previous);
    // No script ran, so the log file was never created.
    EXPECT_FALSE(QFile::exists(log()));
}

// Each tool must be mapped exactly when its command is not among the four listed as lacking. The
// final count ties the number of unmapped rows to the size of that list.
TEST(ToolsMapping, EveryRowHasADesktopEquivalentOrIsOneThisSystemLacks) {
    namespace Command = orvane::services::ToolCommand;
    const QStringList lacking{QString::fromUtf8(Command::SystemConfiguration), QString::fromUtf8(Command::Registry),
                              QString::fromUtf8(Command::GroupPolicy), QString::fromUtf8(Command::SystemDoctor)};
    int lacked = 0;
    for (const auto& tool : Tools) {
        SCOPED_TRACE(tool.text);
        const QString commandLine = QString::fromUtf8(tool.commandLine);
        const bool mapped = !orvane::services::desktopEquivalents(commandLine).isEmpty();
        EXPECT_NE(mapped, lacking.contains(commandLine));
        if (!mapped) ++lacked;
    }
    EXPECT_EQ(lacked, lacking.size());
}

}  // namespace
