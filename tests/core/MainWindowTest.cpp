/*
 * Drives the main window through its real start-up on a test fixture whose fakes stand in for the
 * desktop, message boxes and program end, and checks what a user would see. Each fixture test
 * writes settings and accounts, calls start() to load the window, then inspects units found by
 * object name or clicks them. Parameterised suites cover start placement, section locks, broken
 * data stores and edge docking; `dockStep` is also checked alone against a screen or work area.
 * Sections written in the test file show how subsystems install panels, deferred parts, shared
 * lists and hover tips into the host window.
 */
#include "files/WholeFile.h"
#include "ini/IniFile.h"
#include "login/LoginWindow.h"
#include "mainwindow/EdgeDocking.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowLayout.h"
#include "mainwindow/MainWindowSection.h"
#include "mainwindow/SharedListFrame.h"
#include "paths/Paths.h"
#include "records/RecordTableEngine.h"
#include "support/ProgramFixture.h"
#include "support/UnusableStores.h"
#include "support/WindowUnits.h"
#include "ui/GraphicButton.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

using orvane::core::MainWindow;
using orvane::testing::ProgramFixture;

namespace {

using orvane::core::layout::SectionLock;
using orvane::core::layout::sectionLocks;

// Base fixture: it owns the program fixture `f` and the loaded window, so every derived test must
// call start() before it uses `window` or unit().
class MainWindowTest : public ::testing::Test {
protected:
    // Writes the default accounts, makes `user` current and loads the window from the fixture
    // state. It returns nullptr when loading fails, as the broken-store cases expect. The default
    // user is the one the lock tests treat as privileged: it keeps every button usable.
    MainWindow* start(const QString& user = QStringLiteral("管理员")) {
        f.writeDefaultAccounts();
        f.setCurrentUser(user);
        window = MainWindow::load(f.state());
        return window;
    }
    // Finds a unit of the window by object name. It searches nested widgets but not widgets inside
    // a child that is a window of its own, as UnitsAreFoundInThisWindowButNotInsideAWindowOfItsOwn
    // shows.
    QWidget* unit(const char* name) { return orvane::tests::unitOf(*window, name); }
    // Writes one lock value under the "Lock" section, keyed by the lock's UTF-8 key; nothing is
    // read back until the window loads or refreshes its layout.
    void setLock(const SectionLock& lock, const char* value) {
        f.setSetting(QStringLiteral("Lock"), QString::fromUtf8(lock.key), QString::fromUtf8(value));
    }

    // Fixture state: settings, accounts, the fake services and the program folder, all shared with
    // the window that start() loads.
    ProgramFixture f;
    // Null until start() succeeds; it stays null when the load fails.
    MainWindow* window = nullptr;
};

// One start-mode value and the left edge it should give on a 1024-pixel-wide desktop.
struct PlacementCase {
    const char* value;  // nullptr: no settings file at all
    int left;
};

// Parameterised on PlacementCase, so each value runs the same start-up check.
class PlacementTest : public MainWindowTest, public ::testing::WithParamInterface<PlacementCase> {};

// Only the start-mode value "0" starts the window at 636, so its 389-pixel width reaches one pixel
// past the 1024 edge, which is where dockStep docks it. Any other value, and no value at all,
// start it 9 pixels further left at 626 = 1024 - 389 - 9, a place from which it never docks.
TEST_P(PlacementTest, StartsAtTheRightEdgeByTheStartMode) {
    // A null value leaves the settings file unwritten, which differs from an empty string that is
    // written.
    if (GetParam().value) f.setSetting(QStringLiteral("Config"), QStringLiteral("隐藏启动窗口"), GetParam().value);
    // The width is set before start() because the window takes its place from the desktop during
    // loading.
    f.fakes().desktop->width = 1024;
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(window->geometry(), QRect(GetParam().left, 50, 389, 538));
}

// The check on the start-mode value is exact: "00", "" and "abc" behave as "1" does, and not as
// "0".
INSTANTIATE_TEST_SUITE_P(ScreenOf1024, PlacementTest,
                         ::testing::Values(PlacementCase{"0", 636}, PlacementCase{"1", 626}, PlacementCase{"", 626},
                                           PlacementCase{nullptr, 626}, PlacementCase{"00", 626},
                                           PlacementCase{"abc", 626}));

// One lock value and whether it leaves a section usable.
struct LockCase {
    const char* value;  // nullptr: key missing
    bool unlocked;
};

class LockRuleTest : public MainWindowTest, public ::testing::WithParamInterface<LockCase> {
protected:
    // Writes `value` into every section lock, or no lock key at all when `value` is null.
    void setAllLocks() {
        for (const SectionLock& lock : sectionLocks()) {
            if (GetParam().value) setLock(lock, GetParam().value);
        }
        // Another section of the file keeps the file itself present in the missing-key case.
        f.setSetting(QStringLiteral("Config"), QStringLiteral("总在最前"), QStringLiteral("1"));
    }
};

// A restricted user finds each locked section's button disabled and its lock picture shown. The
// application button is not among the locks, so it stays enabled whatever the values are.
TEST_P(LockRuleTest, RestrictedUserFindsLockedSectionsDisabled) {
    setAllLocks();
    ASSERT_NE(start(QStringLiteral("用户")), nullptr);
    for (const SectionLock& lock : sectionLocks()) {
        EXPECT_EQ(window->button(lock.button)->isEnabled(), GetParam().unlocked) << lock.key;
        EXPECT_EQ(unit(lock.picture)->isHidden(), GetParam().unlocked) << lock.picture;
    }
    EXPECT_TRUE(unit("应用程序按钮")->isEnabled());
}

// The default user keeps every section button enabled even when it is locked, but the lock
// pictures still follow the lock values.
TEST_P(LockRuleTest, PrivilegedUserSeesTheLocksButKeepsEveryButton) {
    setAllLocks();
    ASSERT_NE(start(), nullptr);
    for (const SectionLock& lock : sectionLocks()) {
        EXPECT_TRUE(window->button(lock.button)->isEnabled()) << lock.key;
        EXPECT_EQ(unit(lock.picture)->isHidden(), GetParam().unlocked) << lock.picture;
    }
}

// Only the exact text "0" unlocks a section: "1", "2", "00", an empty value and a missing key all
// lock it. A missing key therefore locks a section by default.
INSTANTIATE_TEST_SUITE_P(Values, LockRuleTest,
                         ::testing::Values(LockCase{"0", true}, LockCase{"1", false}, LockCase{"2", false},
                                           LockCase{"00", false}, LockCase{"", false}, LockCase{nullptr, false}));

// One key set to "0" opens only its own section. The other sections have no key, so they stay
// locked.
TEST_F(MainWindowTest, OneUnlockedSectionOpensForARestrictedUser) {
    f.setSetting(QStringLiteral("Lock"), QStringLiteral("快速查询"), QStringLiteral("0"));
    ASSERT_NE(start(QStringLiteral("用户")), nullptr);
    EXPECT_TRUE(unit("快速查询按钮")->isEnabled());
    EXPECT_TRUE(unit("快速查询锁图片按钮")->isHidden());
    EXPECT_FALSE(unit("我的程序按钮")->isEnabled());
}

// Each key of the lock settings opens its own section and no other: every section has a key, a
// button and a lock picture of its own.
TEST_F(MainWindowTest, EachLockKeyOpensOnlyItsOwnSection) {
    // Restricted user, so locked buttons really turn disabled and the check below means something.
    ASSERT_NE(start(QStringLiteral("用户")), nullptr);
    // Guards the loop from passing vacuously on an empty lock table.
    ASSERT_FALSE(sectionLocks().empty());
    for (const SectionLock& open : sectionLocks()) {
        SCOPED_TRACE(open.key);
        // Compares addresses, not keys, so each row is opened by itself even when two rows
        // happened to share a key text.
        for (const SectionLock& lock : sectionLocks()) setLock(lock, &lock == &open ? "0" : "1");
        // A refresh rereads the lock settings written just before. Without it the window would
        // keep the locks it loaded at start.
        window->RefreshMainWindowLayout();
        for (const SectionLock& lock : sectionLocks()) {
            ASSERT_NE(window->button(lock.button), nullptr) << lock.key;
            ASSERT_NE(unit(lock.picture), nullptr) << lock.picture;
            EXPECT_EQ(window->button(lock.button)->isEnabled(), &lock == &open) << lock.key;
            EXPECT_EQ(unit(lock.picture)->isHidden(), &lock == &open) << lock.picture;
        }
    }
}

// A store that is missing, empty, or a database without its table.
enum class StoreFault { Missing, Empty, TableLess };

// One broken-store case: the store's path relative to the program folder, and how it is broken.
struct StoreCase {
    const char* file;
    StoreFault fault;
};

// Parameterised on the nine store cases that storeCases() builds.
class MissingStoreTest : public MainWindowTest, public ::testing::WithParamInterface<StoreCase> {};

// A store that cannot be opened makes the load fail with one message box. That message has no icon
// and no title. The program then ends once, frees its globals once, writes none of the
// remembered-folder settings files and leaves the broken store as it was.
TEST_P(MissingStoreTest, EndsTheProgramWithItsMessageAndWritesNothing) {
    const QString name = QString::fromUtf8(GetParam().file);
    const QString file = f.folder().file(name);
    switch (GetParam().fault) {
        case StoreFault::Missing:
            QFile::remove(file);
            break;
        case StoreFault::Empty:
            f.folder().write(name, QByteArray());
            break;
        case StoreFault::TableLess:
            orvane::testing::writeDatabaseWithoutTheTable(file);
            break;
    }
    // The bytes are recorded before the load, so the test can prove afterwards that a broken store
    // is neither created nor rewritten.
    const bool existed = QFile::exists(file);
    const QByteArray before = existed ? f.folder().read(name) : QByteArray();

    // start() goes through the whole load. Its nullptr return is the failure path that the checks
    // below inspect.
    EXPECT_EQ(start(), nullptr);
    ASSERT_EQ(f.fakes().messageBoxes->shown.size(), 1);
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].text, orvane::core::storeOpenFailureText(file));
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].style, orvane::services::MessageIcon::None);
    EXPECT_TRUE(f.fakes().messageBoxes->shown[0].title.isEmpty());
    EXPECT_EQ(f.fakes().programEnd->ends, 1);
    EXPECT_EQ(f.state().freeGlobalsRuns(), 1);
    EXPECT_FALSE(QFile::exists(f.folder().file(QStringLiteral("KSJ.dll"))));
    EXPECT_FALSE(QFile::exists(f.folder().file(QStringLiteral("txt/ind.dll"))));
    EXPECT_FALSE(QFile::exists(f.folder().file(QString::fromUtf8("My background/My.dll"))));
    // The missing case must stay missing, and the empty and table-less cases must still exist
    // afterwards.
    ASSERT_EQ(QFile::exists(file), existed) << "a missing store is never created";
    if (existed) {
        EXPECT_EQ(f.folder().read(name), before);
    }
}

// Faults are the outer loop and files the inner one, giving 3 x 3 = 9 cases: indices 0 to 2 are
// Missing, 3 to 5 Empty and 6 to 8 TableLess.
std::vector<StoreCase> storeCases() {
    std::vector<StoreCase> cases;
    for (StoreFault fault : {StoreFault::Missing, StoreFault::Empty, StoreFault::TableLess}) {
        for (const char* file :
             {"data/Shortcut Path.dat", "data/Keyboard shortcuts.dat", "data/Information reminder.dat"})
            cases.push_back({file, fault});
    }
    return cases;
}

// The name joins the fault with the running index, for example "Empty3" for the first file in the
// Empty group. The array must keep the enum's order, because the enum value indexes it.
std::string storeCaseName(const ::testing::TestParamInfo<StoreCase>& info) {
    const char* const faults[] = {"Missing", "Empty", "TableLess"};
    return faults[static_cast<int>(info.param.fault)] + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(EachStore, MissingStoreTest, ::testing::ValuesIn(storeCases()), storeCaseName);

// The message names the store and what stands in its place.
TEST(OpenDatabasesTest, AStoreThatDoesNotOpenIsNamedWithWhatWasFound) {
    // Each case breaks the same store in its own way: removing it, putting a folder in its place,
    // or writing bytes that are not a database.
    const QString name = QStringLiteral("data/Keyboard shortcuts.dat");
    const struct {
        std::function<void(const ProgramFixture&)> damage;
        const char* found;
    } cases[] = {
        {[&](const ProgramFixture& f) { QFile::remove(f.folder().file(name)); }, "文件“%1”不存在。"},
        {[&](const ProgramFixture& f) {
             QFile::remove(f.folder().file(name));
             f.folder().makeFolder(name);
         },
         "“%1”是一个文件夹，不是数据库文件。"},
        {[&](const ProgramFixture& f) { f.folder().write(name, "no table"); },
         "文件“%1”不是本程序的数据库，或已损坏。"},
    };
    // A fresh fixture per case, so message boxes and files from one case never reach the next.
    for (const auto& c : cases) {
        ProgramFixture f;
        f.writeDefaultAccounts();
        f.setCurrentUser(QStringLiteral("管理员"));
        c.damage(f);
        EXPECT_EQ(MainWindow::load(f.state()), nullptr);
        ASSERT_EQ(f.fakes().messageBoxes->shown.size(), 1);
        // The text is a fixed first line followed by the case's own sentence, with %1 replaced by
        // the store's full path in the fixture folder.
        EXPECT_EQ(f.fakes().messageBoxes->shown[0].text,
                  QStringLiteral("数据库打开失败!程序关闭\n") + QString::fromUtf8(c.found).arg(f.folder().file(name)));
    }
}

// A good start writes the program folder, the program's path and its icon path into KSJ.dll. It
// also writes the notepad and background folders into their own settings files. It leaves the
// shortcut table current, and it shows the window with a mask.
TEST_F(MainWindowTest, StartWritesTheRememberedFoldersAndLeavesTheShortcutTableCurrent) {
    ASSERT_NE(start(), nullptr);
    const QString folder = f.programFolder();
    const QString ksj = f.folder().file(QStringLiteral("KSJ.dll"));
    EXPECT_EQ(orvane::ini::readValue(ksj, QStringLiteral("Config"), QStringLiteral("RecordDir")), folder);
    EXPECT_EQ(orvane::ini::readValue(ksj, QStringLiteral("Config"), QStringLiteral("L")), folder + "/Orvane.exe");
    EXPECT_EQ(orvane::ini::readValue(ksj, QStringLiteral("Config"), QStringLiteral("P")), folder + "/logo/logo.ico");
    EXPECT_EQ(orvane::ini::readValue(f.folder().file(QStringLiteral("txt/ind.dll")), QStringLiteral("Config"),
                                     QStringLiteral("RecordDir")),
              folder + "/txt");
    EXPECT_EQ(orvane::ini::readValue(f.folder().file(QStringLiteral("My background/My.dll")),
                                     QStringLiteral("background"), QStringLiteral("RecordDir")),
              folder + "/My background");
    // The record tables stay on the shortcut-path table after loading, so later code reading the
    // current table reads shortcuts.
    EXPECT_EQ(f.state().recordTables().currentAlias(), QStringLiteral("快捷方式路径"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->mask().isEmpty());
}

// A settings file whose remembered folder already matches is left byte for byte, comment and
// spacing included. KSJ.dll, however, has its stale program path L replaced and the missing icon
// path P added.
TEST_F(MainWindowTest, StartLeavesRememberedFoldersAlreadyInPlaceAsTheyAre) {
    const QByteArray folder = f.programFolder().toUtf8();
    // Written with a comment line and spaces around '=', which a rewrite would not reproduce, so
    // an unchanged file proves no write happened.
    const QByteArray inPlace = "; kept\r\n[Config]\r\nRecordDir = " + folder + "/txt\r\n";
    const QString ind = f.folder().write(QStringLiteral("txt/ind.dll"), inPlace);
    const QString ksj = f.folder().write(QStringLiteral("KSJ.dll"),
                                         "[Config]\r\nRecordDir=" + folder + "\r\nL=C:\\old\\Orvane.exe\r\n");
    ASSERT_NE(start(), nullptr);
    QFile kept(ind);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), inPlace);
    EXPECT_EQ(orvane::ini::readValue(ksj, QStringLiteral("Config"), QStringLiteral("L")), folder + "/Orvane.exe");
    EXPECT_EQ(orvane::ini::readValue(ksj, QStringLiteral("Config"), QStringLiteral("P")), folder + "/logo/logo.ico");
}

// Settings files that cannot be read or written do not stop the start-up. After the window shows,
// one message names both files with native separators, and the oversized file keeps its size.
TEST_F(MainWindowTest, RememberedFoldersThatCannotBeKeptAreToldOnceTheWindowShows) {
    // A notepad settings file over the limit, and a folder where the background's file should be.
    QByteArray tooLarge = "[Config]\r\nRecordDir=x\r\n";
    // Pads with ';' to exactly SettingsFileLimit + 1 bytes: the amount added is the limit plus one
    // minus the bytes already there.
    tooLarge.append(orvane::files::SettingsFileLimit + 1 - tooLarge.size(), ';');
    const QString ind = f.folder().write(QStringLiteral("txt/ind.dll"), tooLarge);
    const QString my = f.folder().file(QStringLiteral("My background/My.dll"));
    // Clears any file at the path, or checks none is there, so that mkpath can make a folder in
    // its place.
    ASSERT_TRUE(QFile::remove(my) || !QFile::exists(my));
    ASSERT_TRUE(QDir().mkpath(my));
    ASSERT_NE(start(), nullptr);
    const auto& shown = f.fakes().messageBoxes->shown;
    // The message comes only after the window is shown, not during start(), so the test waits up
    // to 5000 ms for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 5000));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, QStringLiteral("设置文件“%1”超过 4 MB，文件过大，无法读取！\n"
                                            "设置文件“%2”无法写入，程序的文件夹设置没有保存！")
                                 .arg(QDir::toNativeSeparators(ind), QDir::toNativeSeparators(my)));
    EXPECT_EQ(QFileInfo(ind).size(), orvane::files::SettingsFileLimit + 1);
    EXPECT_TRUE(window->isVisible());
}

// The fixture's constructor flags give a current folder that differs from the program folder. The
// window still loads, the program does not end, and the remembered folders are written under the
// current folder and not the program folder.
TEST(MainWindowFolders, ACurrentFolderWithoutStoresStillStartsAndGetsTheRememberedFolders) {
    ProgramFixture f(true, true);
    f.writeDefaultAccounts();
    f.setCurrentUser(QStringLiteral("管理员"));
    ASSERT_NE(MainWindow::load(f.state()), nullptr);
    EXPECT_EQ(f.fakes().programEnd->ends, 0);
    const QString current = f.currentFolder();
    EXPECT_EQ(orvane::ini::readValue(current + "/KSJ.dll", QStringLiteral("Config"), QStringLiteral("L")),
              current + "/Orvane.exe");
    EXPECT_EQ(orvane::ini::readValue(current + "/txt/ind.dll", QStringLiteral("Config"), QStringLiteral("RecordDir")),
              current + "/txt");
    EXPECT_FALSE(QFile::exists(f.folder().file(QStringLiteral("KSJ.dll"))));
}

// The clock label takes the fake desktop time as hh:mm:ss. The date label begins with two spaces
// and the year and also carries a lunar part and a day's name. A tick that passes midnight updates
// the time but leaves the date label's text as it was.
TEST_F(MainWindowTest, DateStripShowsTheClockAndTheDate) {
    f.fakes().desktop->clock = QDateTime(QDate(2026, 6, 25), QTime(9, 5, 7));
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(qobject_cast<QLabel*>(unit("time"))->text(), QStringLiteral("09:05:07"));
    const QString date = qobject_cast<orvane::ui::TransparentLabel*>(unit("日期"))->text();
    EXPECT_TRUE(date.startsWith(QStringLiteral("  2026年")));
    EXPECT_TRUE(date.contains(QStringLiteral("农历")));
    EXPECT_TRUE(date.endsWith(QStringLiteral("全国土地日")));
    f.fakes().desktop->clock = QDateTime(QDate(2026, 6, 26), QTime(0, 0, 1));
    // Called directly instead of waiting for the timer, so the check does not depend on real time.
    window->MainClockTimerTick();
    EXPECT_EQ(qobject_cast<QLabel*>(unit("time"))->text(), QStringLiteral("00:00:01"));
    EXPECT_EQ(qobject_cast<orvane::ui::TransparentLabel*>(unit("日期"))->text(), date);
    EXPECT_EQ(unit("主菜单按钮")->toolTip(), QStringLiteral("主菜单"));
}

// With all three start-up settings at "0", the window can be dragged anywhere, has no taskbar
// button and stays on top. The shortcut whose file is missing is removed from the store, and the
// one whose file exists is kept. Setting both flags to "1" and refreshing turns all three window
// flags round.
TEST_F(MainWindowTest, StartupSettingsDriveTheWindowFlagsAndThePurge) {
    orvane::records::RecordTableEngine tables;
    // Opens the store directly, before the window exists, so the window's start-up finds these two
    // rows.
    ASSERT_TRUE(tables.open(f.folder().file(QStringLiteral("data/Shortcut Path.dat")), QStringLiteral("t")));
    tables.append({QStringLiteral("文档"), QStringLiteral("gone"), f.folder().file(QStringLiteral("missing.txt")), 0});
    tables.append(
        {QStringLiteral("文档"), QStringLiteral("here"), f.folder().write(QStringLiteral("here.txt"), "x"), 0});
    f.setSetting(QStringLiteral("Config"), QStringLiteral("隐藏启动窗口"), QStringLiteral("0"));
    f.setSetting(QStringLiteral("Config"), QStringLiteral("总在最前"), QStringLiteral("0"));
    f.setSetting(QStringLiteral("Config"), QStringLiteral("失效快捷方式自动删除"), QStringLiteral("0"));
    ASSERT_NE(start(), nullptr);
    EXPECT_TRUE(window->dragAnywhere());
    EXPECT_FALSE(window->taskbarButton());
    EXPECT_TRUE(window->alwaysOnTop());
    // A second engine reads the file again, so the count comes from disk and not from the engine
    // that wrote the rows.
    orvane::records::RecordTableEngine after;
    ASSERT_TRUE(after.open(f.folder().file(QStringLiteral("data/Shortcut Path.dat")), QStringLiteral("t")));
    EXPECT_EQ(after.count(), 1);
    after.goFirst();
    EXPECT_EQ(after.read(QStringLiteral("名称")).toString(), QStringLiteral("here"));

    f.setSetting(QStringLiteral("Config"), QStringLiteral("隐藏启动窗口"), QStringLiteral("1"));
    f.setSetting(QStringLiteral("Config"), QStringLiteral("总在最前"), QStringLiteral("1"));
    window->RefreshMainWindowLayout();
    EXPECT_FALSE(window->dragAnywhere());
    EXPECT_TRUE(window->taskbarButton());
    EXPECT_FALSE(window->alwaysOnTop());
}

// Disabling the section group disables the listed buttons, main menu included, but not notepad or
// help. Enabling it again turns the settings button on too, since the default user has no lock
// that holds it.
TEST_F(MainWindowTest, SectionGroupSwitchLeavesNotepadAndHelpAlone) {
    ASSERT_NE(start(), nullptr);
    window->DisableSectionButtons();
    for (const char* name : {"我的程序按钮", "宝贝回家按钮", "网搜按钮", "电脑关机按钮", "主菜单按钮"})
        EXPECT_FALSE(unit(name)->isEnabled()) << name;
    EXPECT_TRUE(unit("记事本按钮")->isEnabled());
    EXPECT_TRUE(unit("帮助按钮")->isEnabled());
    window->EnableSectionButtons();
    for (const char* name : {"我的程序按钮", "程序设置按钮", "主菜单按钮"})
        EXPECT_TRUE(unit(name)->isEnabled()) << name;
}

// A restricted user, the lock value for the other-applications section, and whether its button
// ends enabled after the notice closes.
struct NoticeCase {
    const char* user;
    const char* otherAppsLock;
    bool otherAppsEnabled;
};

class NoPermissionNoticeTest : public MainWindowTest, public ::testing::WithParamInterface<NoticeCase> {};

// The notice comes from the settings button; closing it enables the application categories, but
// never one that its section lock keeps disabled for this user.
TEST_P(NoPermissionNoticeTest, ClosingTheNoticeEnablesOnlyWhatNoLockHolds) {
    f.setSetting(QStringLiteral("Lock"), QStringLiteral("程序设置"), QStringLiteral("0"));
    f.setSetting(QStringLiteral("Lock"), QStringLiteral("其它应用"), QString::fromUtf8(GetParam().otherAppsLock));
    ASSERT_NE(start(QString::fromUtf8(GetParam().user)), nullptr);
    for (const auto& button : orvane::core::layout::appCentreButtons()) unit(button.name)->setEnabled(false);
    QTest::mouseClick(qobject_cast<QAbstractButton*>(unit("程序设置按钮")), Qt::LeftButton);
    QTest::mouseClick(qobject_cast<QAbstractButton*>(unit("关闭无权提示图片框按钮")), Qt::LeftButton);

    // The closed notice is parked at x 400, the same place other hidden panels are moved to.
    EXPECT_EQ(unit("无权提示图片框")->x(), 400);
    EXPECT_EQ(unit("其它应用按钮")->isEnabled(), GetParam().otherAppsEnabled);
    for (const auto& button : orvane::core::layout::appCentreButtons()) {
        if (QString::fromUtf8(button.name) == QStringLiteral("其它应用按钮")) continue;
        EXPECT_TRUE(unit(button.name)->isEnabled()) << button.name;
    }
}

// With "1" the other-applications button stays disabled; with "0" it is enabled like all the rest.
INSTANTIATE_TEST_SUITE_P(Users, NoPermissionNoticeTest,
                         ::testing::Values(NoticeCase{"用户", "1", false}, NoticeCase{"用户", "0", true}));

// A user with the right gets the settings panel instead of the notice: his case closes the notice
// directly.
TEST_F(MainWindowTest, ClosingTheNoticeLeavesAPrivilegedUsersLockedSectionUsable) {
    // The default user's section is locked, yet closing the notice still enables its button.
    f.setSetting(QStringLiteral("Lock"), QStringLiteral("其它应用"), QStringLiteral("1"));
    ASSERT_NE(start(), nullptr);
    unit("其它应用按钮")->setEnabled(false);
    window->NoPermissionCloseButtonClick();
    EXPECT_TRUE(unit("其它应用按钮")->isEnabled());
}

// For a restricted user the locks survive closing the notice, a disable and enable of the section
// group, and a click on the main menu. The sections with no key stay locked, since a missing key
// locks.
TEST_F(MainWindowTest, TheLocksHoldAfterTheNoticeAndAfterEnablingTheGroup) {
    f.setSetting(QStringLiteral("Lock"), QStringLiteral("其它应用"), QStringLiteral("1"));
    ASSERT_NE(start(QStringLiteral("用户")), nullptr);
    EXPECT_FALSE(unit("其它应用按钮")->isEnabled());
    window->NoPermissionCloseButtonClick();
    EXPECT_FALSE(unit("其它应用按钮")->isEnabled());
    EXPECT_EQ(unit("无权提示图片框")->x(), 400);

    // Enabling the section group after a disable leaves the locked sections locked.
    window->DisableSectionButtons();
    window->EnableSectionButtons();
    EXPECT_FALSE(unit("我的程序按钮")->isEnabled());
    // The web-search button has no lock row, so enabling the group turns it on.
    EXPECT_TRUE(unit("网搜按钮")->isEnabled());
    EXPECT_TRUE(unit("主菜单按钮")->isEnabled());
    QTest::mouseClick(qobject_cast<QAbstractButton*>(unit("主菜单按钮")), Qt::LeftButton);
    EXPECT_FALSE(unit("我的程序按钮")->isEnabled());
    EXPECT_FALSE(unit("其它应用按钮")->isEnabled());
}

// The main menu button puts the window back at (626, 50) from wherever it was dragged. It shows
// the main menu panel at (13, 24) and parks the application panel, hidden, at x 400.
TEST_F(MainWindowTest, MainMenuButtonPutsTheWindowBackAndShowsTheMenu) {
    ASSERT_NE(start(), nullptr);
    QTest::mouseClick(qobject_cast<QAbstractButton*>(unit("应用程序按钮")), Qt::LeftButton);
    EXPECT_TRUE(unit("主菜单图片框")->isHidden());
    EXPECT_EQ(unit("应用程序图片框")->pos(), QPoint(13, 24));
    window->move(5, 300);
    QTest::mouseClick(qobject_cast<QAbstractButton*>(unit("主菜单按钮")), Qt::LeftButton);
    // 626 is the default start placement on the fake 1024-pixel desktop, as PlacementTest checks.
    EXPECT_EQ(window->pos(), QPoint(626, 50));
    EXPECT_FALSE(unit("主菜单图片框")->isHidden());
    EXPECT_EQ(unit("主菜单图片框")->pos(), QPoint(13, 24));
    EXPECT_TRUE(unit("应用程序图片框")->isHidden());
    EXPECT_EQ(unit("应用程序图片框")->x(), 400);
}

// The power panel opens at (16, 36) and disables the main menu button while it is open; closing it
// re-enables the button. Its exit button hides the panel and ends the program once with code 0,
// without a message box.
TEST_F(MainWindowTest, PowerPanelClosesAndItsExitButtonEndsTheProgram) {
    ASSERT_NE(start(), nullptr);
    QTest::mouseClick(qobject_cast<QAbstractButton*>(unit("电脑关机按钮")), Qt::LeftButton);
    EXPECT_EQ(unit("电脑关机图片框")->pos(), QPoint(16, 36));
    EXPECT_FALSE(unit("主菜单按钮")->isEnabled());
    QTest::mouseClick(qobject_cast<QAbstractButton*>(unit("关闭电脑关机图片框按钮")), Qt::LeftButton);
    EXPECT_TRUE(unit("电脑关机图片框")->isHidden());
    EXPECT_TRUE(unit("主菜单按钮")->isEnabled());

    QTest::mouseClick(qobject_cast<QAbstractButton*>(unit("电脑关机按钮")), Qt::LeftButton);
    QTest::mouseClick(qobject_cast<QAbstractButton*>(unit("退出程序按钮")), Qt::LeftButton);
    EXPECT_TRUE(unit("电脑关机图片框")->isHidden());
    EXPECT_EQ(f.fakes().programEnd->ends, 1);
    EXPECT_EQ(f.fakes().programEnd->lastExitCode, 0);
    EXPECT_TRUE(f.fakes().messageBoxes->shown.isEmpty());
}

// A window rectangle, the pointer position and the top-left that one dockStep should give. `area`
// is the work area, the whole 1024 x 768 screen unless a case gives one.
struct DockCase {
    QRect window;
    QPoint pointer;
    QPoint expected;
    QRect area{0, 0, 1024, 768};  // what panels and docks leave of the screen
};

// Needs no program fixture: it calls the pure dockStep function only.
class DockTest : public ::testing::TestWithParam<DockCase> {};

TEST_P(DockTest, MovesByThePointerAndTheEdges) {
    EXPECT_EQ(orvane::core::dockStep(GetParam().window, GetParam().area, GetParam().pointer), GetParam().expected);
}

// A docked window keeps 2 pixels on screen: 1022 = 1024 - 2 on the right, -387 = -(389 - 2) on the
// left, and -536 = -(538 - 2) at the top. A pointer on that visible strip brings the window back
// flush, at 635 = 1024 - 389, at 0, or at the top. The strip includes its bottom row, y = 50 + 538
// = 588. A window flush with an edge, or past it, docks when the pointer is away; at 626 it is
// inside and stays. At a corner the left edge wins, so x docks and y stays.
INSTANTIATE_TEST_SUITE_P(
    Screen1024, DockTest,
    ::testing::Values(DockCase{{636, 50, 389, 538}, {10, 10}, {1022, 50}},      // hidden start mode docks right
                      DockCase{{1022, 50, 389, 538}, {1022, 300}, {635, 50}},   // touching the strip brings it back
                      DockCase{{1022, 50, 389, 538}, {1023, 588}, {635, 50}},   // bottom bound included
                      DockCase{{1022, 50, 389, 538}, {1021, 300}, {1022, 50}},  // left of the strip: stays
                      DockCase{{635, 50, 389, 538}, {700, 300}, {635, 50}},     // pointer over it: stays
                      DockCase{{626, 50, 389, 538}, {10, 10}, {626, 50}},       // 9 pixels inside: never docks
                      DockCase{{-10, 50, 389, 538}, {900, 10}, {-387, 50}},     // left edge
                      DockCase{{-387, 50, 389, 538}, {2, 100}, {0, 50}},        // back from the left
                      DockCase{{300, 0, 389, 538}, {10, 700}, {300, -536}},     // top edge
                      DockCase{{300, -536, 389, 538}, {400, 2}, {300, 0}},      // back from the top
                      DockCase{{0, 0, 389, 538}, {900, 700}, {-387, 0}}));      // corner docks left first

// A panel along an edge of an 800 x 600 screen reserves its strip: the window docks at the panel,
// inside what it leaves, and the pointer over the panel does not count as touching the window.
const QRect RightPanel(0, 0, 776, 600), TopPanel(0, 24, 800, 576), LeftPanel(30, 0, 770, 600);
// The same rule measured against the work area: with a right panel, 774 = 776 - 2 docked and 387 =
// 776 - 389 restored. With a top panel, -512 = 24 - 536 docked and 24 restored. With a left panel,
// -357 = 30 - 387 docked and 30 restored. A pointer over the panel itself does not touch the
// window, and a window docked at 798 before the panel appeared moves to 774.
INSTANTIATE_TEST_SUITE_P(
    WorkArea, DockTest,
    ::testing::Values(DockCase{{387, 50, 389, 538}, {10, 10}, {774, 50}, RightPanel},    // docks at the panel
                      DockCase{{774, 50, 389, 538}, {775, 300}, {387, 50}, RightPanel},  // its strip brings it back
                      DockCase{{774, 50, 389, 538}, {790, 300}, {774, 50}, RightPanel},  // over the panel: stays
                      DockCase{{798, 50, 389, 538}, {10, 10}, {774, 50}, RightPanel},    // docked before the panel came
                      DockCase{{798, 50, 389, 538}, {799, 300}, {387, 50}, RightPanel},  // and touched there
                      DockCase{{300, 24, 389, 538}, {10, 590}, {300, -512}, TopPanel},   // below a top panel
                      DockCase{{300, -512, 389, 538}, {400, 25}, {300, 24}, TopPanel},
                      DockCase{{300, -512, 389, 538}, {400, 10}, {300, -512}, TopPanel},  // over the top panel
                      DockCase{{30, 50, 389, 538}, {700, 10}, {-357, 50}, LeftPanel},     // beside a left panel
                      DockCase{{-357, 50, 389, 538}, {31, 100}, {30, 50}, LeftPanel}));

// A desktop whose panels leave the area given to windows.
class PanelDesktop : public orvane::testing::FakeDesktop {
public:
    // Returns the reserved work area instead of the whole screen, so window placement and docking
    // use it.
    QRect availableArea() const override { return area; }
    QRect area;
};

// A start mode, the left edge right after start, and the left edge after one dock tick.
struct WorkAreaCase {
    const char* startMode;
    int left;        // at start
    int dockedLeft;  // after a tick with the pointer elsewhere
};

class WorkAreaPlacementTest : public MainWindowTest, public ::testing::WithParamInterface<WorkAreaCase> {};

// A panel reserving the right 24 pixels of an 800-pixel screen: the window starts against the
// panel as it would against the screen's edge, and docks only in the hidden start mode.
TEST_P(WorkAreaPlacementTest, StartsAndDocksAtThePanel) {
    // 388 = 776 - 389 + 1 in mode "0", and 378 = 776 - 389 - 9 otherwise, the same offsets as on a
    // full screen. With the pointer at (10, 10), only the first docks, to 774 = 776 - 2.
    f.setSetting(QStringLiteral("Config"), QStringLiteral("隐藏启动窗口"), QString::fromUtf8(GetParam().startMode));
    auto desktop = std::make_unique<PanelDesktop>();
    desktop->width = 800;
    desktop->height = 600;
    desktop->area = QRect(0, 0, 776, 600);
    desktop->cursor = QPoint(10, 10);
    // Replaces the fixture's desktop before start(), since the window reads the work area while it
    // loads.
    f.state().services().desktop = std::move(desktop);
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(window->geometry(), QRect(GetParam().left, 50, 389, 538));
    window->MainDockTimerTick();
    EXPECT_EQ(window->x(), GetParam().dockedLeft);
}

INSTANTIATE_TEST_SUITE_P(RightPanel, WorkAreaPlacementTest,
                         ::testing::Values(WorkAreaCase{"0", 388, 774}, WorkAreaCase{"1", 378, 378}));

// The dock timer runs every 1000 ms from the start. Each direct tick docks the window at the
// current screen's right edge or brings it back by that edge, so a screen that grows or shrinks
// moves the docked window at once. Examples: at 1280 it docks to 1278 and returns to 891 = 1280 -
// 389; at 800 it docks to 798 and returns to 411.
TEST_F(MainWindowTest, DockTimerTickFollowsThePointerAndTheScreenWidth) {
    f.setSetting(QStringLiteral("Config"), QStringLiteral("隐藏启动窗口"), QStringLiteral("0"));
    auto& desktop = *f.fakes().desktop;
    desktop.width = 1024;
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(window->pos(), QPoint(636, 50));
    EXPECT_EQ(window->dockTimer().interval(), 1000);
    EXPECT_TRUE(window->dockTimer().isActive());

    struct Step {
        int screenWidth;
        QPoint pointer;
        int left;
    };
    // Docked at the right of a screen that then grows, and again of one that shrinks: the window
    // docks at the new edge at the next tick and comes back from there (the docking rule, which
    // does not keep the old left edge).
    const Step steps[] = {
        {1024, {10, 10}, 1022}, {1024, {1023, 300}, 635}, {1024, {700, 300}, 635},
        {1024, {10, 10}, 1022}, {1280, {10, 10}, 1278},   {1280, {1279, 300}, 891},
        {1280, {10, 10}, 1278}, {800, {10, 10}, 798},     {800, {799, 100}, 411},
    };
    // The desktop fields are changed before each tick, because the tick reads the width and the
    // pointer when it runs.
    for (const Step& s : steps) {
        desktop.width = s.screenWidth;
        desktop.cursor = s.pointer;
        window->MainDockTimerTick();
        EXPECT_EQ(window->pos(), QPoint(s.left, 50)) << s.screenWidth << " " << s.pointer.x();
    }
}

// A section as a subsystem would write one: a panel of its own, a handler bound to a host button
// and a window that other sections ask the host to open; it records when it is called.
class RecordingSection : public orvane::core::MainWindowSection {
public:
    // Holds a reference to the test's log, which must outlive the section.
    explicit RecordingSection(QStringList& log) : log_(log) {}
    // Adds a panel that starts hidden. It binds the web-search button to show that panel at (13,
    // 24), and answers the window's online-music request by logging it.
    void install(MainWindow& window) override {
        log_ << QStringLiteral("install");
        QWidget* panel =
            window.addPanel(QStringLiteral("试验图片框"), QStringLiteral(":/pictures/panel.svg"), {363, 466});
        // The panel is the connection's context, so the handler goes away with the panel.
        QObject::connect(window.menuButton(orvane::core::MenuButton::WebSearch), &QAbstractButton::clicked, panel,
                         [panel] { MainWindow::showAt(panel, 13, 24); });
        QObject::connect(&window, &MainWindow::onlineMusicRequested, panel,
                         [this] { log_ << QStringLiteral("online music"); });
    }
    // Logs the window's y, which shows that placement is already done when this is called.
    void mainWindowCreated(MainWindow& window) override {
        // The start-up settings are applied by now: the window has its place.
        log_ << QStringLiteral("created at %1").arg(window.y());
    }

private:
    QStringList& log_;
};

// Every section is installed before any section hears that the window was created; two sections
// give two installs, then two created entries at y 50. A request that one section answers reaches
// every connected section, and a request with no listener does nothing.
TEST_F(MainWindowTest, InstallsSectionsThatFillItAndAnswerRequests) {
    QStringList log;
    f.state().sections = {std::make_shared<RecordingSection>(log), std::make_shared<RecordingSection>(log)};
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(log, QStringList({"install", "install", "created at 50", "created at 50"}));

    QWidget* panel = unit("试验图片框");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    // A newly added panel is hidden and parked at x 400 until something shows it.
    EXPECT_EQ(panel->x(), 400);
    QTest::mouseClick(orvane::tests::unitOf<QAbstractButton>(*window, "网搜按钮"), Qt::LeftButton);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->pos(), QPoint(13, 24));

    log.clear();
    window->requestOnlineMusic();
    window->requestMakerHomePage();
    EXPECT_EQ(log, QStringList({"online music", "online music"})) << "a request nobody answers does nothing";
}

// A section whose panel is a deferred part, opened by the web-search button; its build is logged.
// It also queues work for after the window's first paint.
class DeferredSection : public orvane::core::MainWindowSection {
public:
    explicit DeferredSection(QStringList& log) : log_(log) {}
    // Registers a part that the web-search button triggers. The part's build adds a panel, a
    // button with a hover tip, and a click handler on that same button.
    void install(MainWindow& window) override {
        // Both `this` and `window` are captured by reference, so the build must run while the
        // section and the window both exist.
        window.addDeferredPart({window.menuButton(orvane::core::MenuButton::WebSearch)}, [this, &window] {
            log_ << QStringLiteral("built");
            QWidget* panel =
                window.addPanel(QStringLiteral("试验图片框"), QStringLiteral(":/pictures/panel.svg"), {363, 466});
            // A unit with a hover tip of its section's.
            auto* ok = window.addButton(panel, QStringLiteral("确定取网页源码按钮"),
                                        QStringLiteral(":/pictures/okbutton.svg"), {10, 10, 40, 20});
            window.addHoverTip(ok, QStringLiteral("确定"));
            QObject::connect(window.menuButton(orvane::core::MenuButton::WebSearch), &QAbstractButton::clicked, panel,
                             [this, panel] {
                                 log_ << QStringLiteral("clicked");
                                 MainWindow::showAt(panel, 13, 24);
                             });
        });
    }
    void mainWindowCreated(MainWindow& window) override {
        // Queues work that the window runs only after it has been painted once.
        window.afterFirstPaint([this] { log_ << QStringLiteral("after paint"); });
    }

private:
    QStringList& log_;
};

// The first click builds the part, and the handler the build connects still receives that same
// click, so the log reads built then clicked. A second click logs only clicked, since a part is
// built once. The "after paint" entries are removed because when they arrive depends on painting.
TEST_F(MainWindowTest, DeferredPartIsBuiltByItsButtonWhichItsOwnHandlerThenReceives) {
    QStringList log;
    f.state().sections = {std::make_shared<DeferredSection>(log)};
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("试验图片框")), nullptr);
    EXPECT_FALSE(log.contains(QStringLiteral("built")));

    QTest::mouseClick(orvane::tests::unitOf<QAbstractButton>(*window, "网搜按钮"), Qt::LeftButton);
    log.removeAll(QStringLiteral("after paint"));
    EXPECT_EQ(log, QStringList({"built", "clicked"}));
    QWidget* panel = unit("试验图片框");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(unit("确定取网页源码按钮")->toolTip(), QStringLiteral("确定"));

    QTest::mouseClick(orvane::tests::unitOf<QAbstractButton>(*window, "网搜按钮"), Qt::LeftButton);
    log.removeAll(QStringLiteral("after paint"));
    EXPECT_EQ(log, QStringList({"built", "clicked", "clicked"})) << "a part is built once";
}

// Nothing but a trigger or buildDeferredParts() builds a waiting part: not the getters, not a
// refresh of the window.
TEST_F(MainWindowTest, DeferredPartsWaitForTheirTriggerOrForBuildDeferredParts) {
    // The refresh and the main menu click prove that neither builds a waiting part. The
    // settings-panel getter returns null while its part is unbuilt, and does not build it.
    QStringList log;
    f.state().sections = {std::make_shared<DeferredSection>(log)};
    ASSERT_NE(start(), nullptr);
    window->RefreshMainWindowLayout();
    QTest::mouseClick(window->mainMenuButton(), Qt::LeftButton);
    EXPECT_EQ(window->settingsPanel(), nullptr);
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("透明标签30")), nullptr);
    EXPECT_EQ(log.filter(QStringLiteral("built")).size(), 0);

    // Pressing, not clicking, is enough to build the settings panel: the part builds on press,
    // ahead of the click handlers.
    QTest::mousePress(window->menuButton(orvane::core::MenuButton::Settings), Qt::LeftButton);
    EXPECT_NE(window->settingsPanel(), nullptr) << "pressing its button builds the settings panel";
    EXPECT_EQ(log.filter(QStringLiteral("built")).size(), 0) << "and no other part";

    // Called twice to show it is idempotent: the section's part builds once in all. The shared
    // list frame's label, absent until now, is built as well.
    window->buildDeferredParts();
    window->buildDeferredParts();
    EXPECT_EQ(log.filter(QStringLiteral("built")).size(), 1);
    QWidget* panel = window->findChild<QWidget*>(QStringLiteral("试验图片框"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_NE(window->findChild<QWidget*>(QStringLiteral("透明标签30")), nullptr);
}

// Work queued for after the first paint is not run during start(); it runs once, within 5000 ms.
// Work queued after painting still runs later, never within the call that queues it.
TEST_F(MainWindowTest, WorkQueuedForAfterTheFirstPaintRunsOnceTheWindowHasBeenPainted) {
    QStringList log;
    f.state().sections = {std::make_shared<DeferredSection>(log)};
    ASSERT_NE(start(), nullptr);
    EXPECT_FALSE(log.contains(QStringLiteral("after paint")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.contains(QStringLiteral("after paint")); }, 5000));
    // Queued once painted, it still runs, and not at once.
    window->afterFirstPaint([&log] { log << QStringLiteral("late"); });
    EXPECT_FALSE(log.contains(QStringLiteral("late")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.contains(QStringLiteral("late")); }, 5000));
    EXPECT_EQ(log.filter(QStringLiteral("after paint")).size(), 1);
}

// A section with two panels of its own, one in each switch group, two lists in the shared list
// frame, and a hover tip; it keeps what it built for the test to drive.
class HostFacilitiesSection : public orvane::core::MainWindowSection {
public:
    // Registers `panel` in the default group, which the main menu closes, and `tool` in the group
    // closed with the application list. It adds two lists to the shared list frame and counts the
    // frame's closed signal.
    void install(MainWindow& window) override {
        using orvane::core::PanelGroup;
        panel = window.addPanel(QStringLiteral("试验图片框"), QStringLiteral(":/pictures/panel.svg"), {363, 466});
        window.registerSectionPanel(panel);
        tool = window.addPanel(QStringLiteral("试验工具图片框"), QStringLiteral(":/pictures/panel.svg"), {352, 404});
        window.registerSectionPanel(tool, PanelGroup::ClosedWithAppList);
        for (QListWidget*& list : lists) {
            // Each list is parented to the frame's panel before it is added, so the frame can show
            // and hide it in place.
            list = new QListWidget(window.listFrame().panel());
            window.listFrame().addList(list);
        }
        QObject::connect(&window.listFrame(), &orvane::core::SharedListFrame::closed, &window, [this] { ++closed; });
        tipped = window.addButton(panel, QStringLiteral("试验按钮"), QStringLiteral(":/pictures/okbutton.svg"),
                                  {10, 10, 40, 20});
        window.addHoverTip(tipped, QStringLiteral("试验提示"));
    }

    QWidget* panel = nullptr;
    QWidget* tool = nullptr;
    std::array<QListWidget*, 2> lists{};
    QWidget* tipped = nullptr;
    // Counts emissions of the frame's closed signal.
    int closed = 0;
};

// The main menu button hides and parks at x 400 only the default group's panels. The other group
// is hidden only by hideSectionPanels, which leaves its position unchanged.
TEST_F(MainWindowTest, MainMenuButtonHidesTheRegisteredPanelsOfItsGroupOnly) {
    auto section = std::make_shared<HostFacilitiesSection>();
    f.state().sections = {section};
    ASSERT_NE(start(), nullptr);
    MainWindow::showAt(section->panel, 13, 24);
    MainWindow::showAt(section->tool, 16, 36);
    QTest::mouseClick(window->mainMenuButton(), Qt::LeftButton);
    EXPECT_TRUE(section->panel->isHidden());
    EXPECT_EQ(section->panel->x(), 400);
    EXPECT_TRUE(section->tool->isVisible());

    window->hideSectionPanels(orvane::core::PanelGroup::ClosedWithAppList);
    EXPECT_TRUE(section->tool->isHidden());
    EXPECT_EQ(section->tool->pos(), QPoint(16, 36)) << "closing with the application list leaves it in place";
}

// Showing a list hides the frame's other lists and sizes it to the given rectangle when one is
// passed. It sets the title label, shows the frame at (16, 36) and disables the main menu. The
// frame's close button hides the frame and its lists, parks the frame at x 400, re-enables the
// main menu and emits closed once.
TEST_F(MainWindowTest, SharedListFrameShowsOneListAtATimeAndClosesThemAll) {
    auto section = std::make_shared<HostFacilitiesSection>();
    f.state().sections = {section};
    ASSERT_NE(start(), nullptr);
    // The frame's title label does not exist until a list is first shown.
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("透明标签30")), nullptr) << "built when first shown";
    orvane::core::SharedListFrame& frame = window->listFrame();
    EXPECT_EQ(frame.panel(), unit("XP工具图片框"));

    frame.showList(QStringLiteral("甲"), section->lists[0]);
    frame.showList(QStringLiteral("乙"), section->lists[1], QRect(5, 39, 349, 402));
    EXPECT_TRUE(section->lists[0]->isHidden());
    EXPECT_TRUE(section->lists[1]->isVisible());
    EXPECT_EQ(section->lists[1]->geometry(), QRect(5, 39, 349, 402));
    EXPECT_EQ(orvane::tests::unitOf<orvane::ui::TransparentLabel>(*window, "透明标签30")->text(), QStringLiteral("乙"));
    EXPECT_EQ(frame.panel()->pos(), QPoint(16, 36));
    EXPECT_TRUE(unit("图片框45")->isVisible());
    EXPECT_FALSE(window->mainMenuButton()->isEnabled());
    EXPECT_EQ(unit("XP工具图片框关闭按钮")->toolTip(), QStringLiteral("关闭"));

    QTest::mouseClick(orvane::tests::unitOf<QAbstractButton>(*window, "XP工具图片框关闭按钮"), Qt::LeftButton);
    EXPECT_TRUE(frame.panel()->isHidden());
    EXPECT_EQ(frame.panel()->x(), 400);
    EXPECT_TRUE(section->lists[1]->isHidden());
    EXPECT_TRUE(unit("XP工具图片框关闭按钮")->isHidden());
    EXPECT_TRUE(window->mainMenuButton()->isEnabled());
    EXPECT_EQ(section->closed, 1);
}

// Tips registered with addHoverTip are kept by the window, so InstallMainTooltips restores a tip
// that was cleared.
TEST_F(MainWindowTest, HoverTipsOfSectionsComeBackWhenTheWindowSetsItsTips) {
    auto section = std::make_shared<HostFacilitiesSection>();
    f.state().sections = {section};
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(section->tipped->toolTip(), QStringLiteral("试验提示"));
    section->tipped->setToolTip(QString());
    window->InstallMainTooltips();
    EXPECT_EQ(section->tipped->toolTip(), QStringLiteral("试验提示"));
}

// A framed panel is open from its showing at the framed place until it is hidden: moved elsewhere it
// stays above the main menu, and a panel merely lying at that place is not open.
TEST_F(MainWindowTest, AFramedPanelIsOpenByItsShowingNotByWhereItLies) {
    // Openness is tracked from showAt at the framed place until hidePanel. A panel moved after it
    // was shown stays open and on top, and stays open while the window is hidden and shown. A
    // panel that is only moved to (16, 36) and shown is not open.
    auto section = std::make_shared<HostFacilitiesSection>();
    f.state().sections = {section};
    ASSERT_NE(start(), nullptr);
    // A point over the main menu's first button, where an open framed panel must cover the main
    // menu.
    const QPoint overFirstButton(30, 120);
    QWidget* mainMenuPart = window->childAt(overFirstButton);
    ASSERT_NE(mainMenuPart, nullptr);

    MainWindow::showAt(section->tool, 16, 36);
    section->tool->move(16, 100);
    window->RefreshMainWindowLayout();
    EXPECT_EQ(window->openFramedPanel(), section->tool);
    EXPECT_EQ(window->childAt(overFirstButton), section->tool) << "kept above the main menu";
    window->hide();
    window->show();
    EXPECT_EQ(window->openFramedPanel(), section->tool) << "hidden with the window, not closed";

    MainWindow::hidePanel(section->tool, false);
    EXPECT_EQ(window->openFramedPanel(), nullptr);
    section->panel->move(16, 36);
    section->panel->show();
    window->RefreshMainWindowLayout();
    EXPECT_EQ(window->openFramedPanel(), nullptr);
    EXPECT_EQ(window->childAt(overFirstButton), mainMenuPart);
}

// The notice shows over whatever is open, and the buttons that open a section hide it off its place.
TEST_F(MainWindowTest, TheNoPermissionNoticeShowsOverThePanelsAndItsButtonsHideIt) {
    // The notice shows at (64, 246) on top of the open power panel and does not become the open
    // framed panel. Hiding it moves it to (472, 512), a different place from the x 400 that its
    // close button uses. A section button also hides it to (472, 512).
    ASSERT_NE(start(), nullptr);
    QWidget* notice = unit("无权提示图片框");
    QTest::mouseClick(window->menuButton(orvane::core::MenuButton::Power), Qt::LeftButton);
    window->showNoPermissionNotice();
    EXPECT_EQ(notice->pos(), QPoint(64, 246));
    EXPECT_EQ(window->childAt(QPoint(100, 270)), notice);
    EXPECT_EQ(window->openFramedPanel(), window->powerPanel()) << "the notice opens no framed panel";

    window->hideNoPermissionNotice();
    EXPECT_TRUE(notice->isHidden());
    EXPECT_EQ(notice->pos(), QPoint(472, 512));

    window->showNoPermissionNotice();
    QTest::mouseClick(window->menuButton(orvane::core::MenuButton::MyPrograms), Qt::LeftButton);
    EXPECT_TRUE(notice->isHidden());
    EXPECT_EQ(notice->pos(), QPoint(472, 512));
}

// A widget under a child with Qt::Window is not found, even with the same name. A widget nested
// two levels under the window is found.
TEST_F(MainWindowTest, UnitsAreFoundInThisWindowButNotInsideAWindowOfItsOwn) {
    ASSERT_NE(start(), nullptr);
    auto* other = new QWidget(window, Qt::Window);
    auto* inOther = new QWidget(other);
    inOther->setObjectName(QStringLiteral("试验单元"));
    EXPECT_EQ(unit("试验单元"), nullptr) << "a window of its own keeps its units";
    auto* mine = new QWidget(new QWidget(window));
    mine->setObjectName(QStringLiteral("试验单元"));
    EXPECT_EQ(unit("试验单元"), mine);
}

// Sections bind their handlers to a button by its enum value; the value must name the button of
// the layout table's row at its place, and the table must have a row for every value.
TEST_F(MainWindowTest, EachButtonEnumValueNamesItsLayoutRow) {
    using orvane::core::AppCentreButton;
    using orvane::core::MenuButton;
    // Pairs each enum value with the object name of the button that it must select.
    const std::pair<MenuButton, const char*> menu[] = {
        {MenuButton::MyPrograms, "我的程序按钮"},
        {MenuButton::LostChildren, "宝贝回家按钮"},
        {MenuButton::QuickQuery, "快速查询按钮"},
        {MenuButton::Settings, "程序设置按钮"},
        {MenuButton::SoftwareInfo, "软件信息按钮"},
        {MenuButton::Applications, "应用程序按钮"},
        {MenuButton::WindowsTools, "XP工具按钮"},
        {MenuButton::SecurityTools, "安全工具按钮"},
        {MenuButton::ChangePassword, "用户修改密码按钮"},
        {MenuButton::MyPages, "我的网页按钮"},
        {MenuButton::CommonTools, "常用工具按钮"},
        {MenuButton::SpecialTools, "特殊工具按钮"},
        {MenuButton::OnlineMusic, "在线音乐按钮"},
        {MenuButton::PhoneBook, "我的名片按钮"},
        {MenuButton::Shopping, "网上购物按钮"},
        {MenuButton::WebSearch, "网搜按钮"},
        {MenuButton::Notepad, "记事本按钮"},
        {MenuButton::Mailbox, "我的邮箱按钮"},
        {MenuButton::Weather, "天气预报按钮"},
        {MenuButton::Feedback, "信息反馈按钮"},
        {MenuButton::Help, "帮助按钮"},
        {MenuButton::Power, "电脑关机按钮"},
    };
    const std::pair<AppCentreButton, const char*> appCentre[] = {
        {AppCentreButton::Business, "商务应用按钮"},      {AppCentreButton::Finance, "财经应用按钮"},
        {AppCentreButton::Communication, "交流应用按钮"}, {AppCentreButton::Tools, "工具应用按钮"},
        {AppCentreButton::Life, "生活应用按钮"},          {AppCentreButton::Entertainment, "娱乐应用按钮"},
        {AppCentreButton::Health, "健康应用按钮"},        {AppCentreButton::Reading, "阅读应用按钮"},
        {AppCentreButton::Education, "教育应用按钮"},     {AppCentreButton::Games, "游戏应用按钮"},
        {AppCentreButton::OtherApps, "其它应用按钮"},
    };
    // The row tables are indexed by enum value, so the sizes are checked before any value is used
    // as an index.
    const auto menuRows = orvane::core::layout::sectionButtons();
    const auto appCentreRows = orvane::core::layout::appCentreButtons();
    ASSERT_EQ(std::size(menu), orvane::core::MenuButtonCount);
    ASSERT_EQ(menuRows.size(), orvane::core::MenuButtonCount);
    ASSERT_EQ(std::size(appCentre), orvane::core::AppCentreButtonCount);
    ASSERT_EQ(appCentreRows.size(), orvane::core::AppCentreButtonCount);
    ASSERT_NE(start(), nullptr);
    // Each value must index the row of that name, and the window's getter must return the unit
    // with that name.
    for (const auto& [button, name] : menu) {
        SCOPED_TRACE(name);
        EXPECT_STREQ(menuRows[static_cast<std::size_t>(button)].name, name);
        EXPECT_EQ(window->menuButton(button), orvane::tests::unitOf<QAbstractButton>(*window, name));
    }
    for (const auto& [button, name] : appCentre) {
        SCOPED_TRACE(name);
        EXPECT_STREQ(appCentreRows[static_cast<std::size_t>(button)].name, name);
        EXPECT_EQ(window->appCentreButton(button), orvane::tests::unitOf<QAbstractButton>(*window, name));
    }
}

// The phone-book button opens a window of the main window's own, as the records window does.
class OwnWindowSection : public orvane::core::MainWindowSection {
public:
    // The phone-book button opens a skinned window parented to the main window; QPointer turns
    // null if that window is deleted.
    void install(MainWindow& window) override {
        QObject::connect(window.menuButton(orvane::core::MenuButton::PhoneBook), &QAbstractButton::clicked, &window,
                         [this, &window] {
                             opened = new orvane::ui::SkinnedWindow(&window);
                             opened->resize(100, 100);
                             opened->show();
                         });
    }
    QPointer<QWidget> opened;
};

class LoginRightsTest : public MainWindowTest {
protected:
    // Locks every section with "1" and installs the phone-book section. The default user then
    // opens the phone-book window and the settings panel. After start(), each locked button's
    // clicks are recorded, and the list is cleared, so only later presses count.
    void SetUp() override {
        for (const SectionLock& lock : sectionLocks()) setLock(lock, "1");
        f.state().sections = {section};
        ASSERT_NE(start(), nullptr);
        for (const SectionLock& lock : sectionLocks())
            QObject::connect(window->button(lock.button), &QAbstractButton::clicked, window,
                             [this, key = lock.key] { opened << QString::fromUtf8(key); });
        // The administrator opens the phone book's window and the settings panel.
        QTest::mouseClick(window->menuButton(orvane::core::MenuButton::PhoneBook), Qt::LeftButton);
        QTest::mouseClick(window->menuButton(orvane::core::MenuButton::Settings), Qt::LeftButton);
        ASSERT_TRUE(section->opened && section->opened->isVisible());
        ASSERT_FALSE(unit("程序设置图片框")->isHidden());
        opened.clear();
    }
    // Logs in again through the settings panel's button as the user given, or cancels when none.
    void relogin(const QString& user = {}) {
        // The click on the relogin button opens the login window modally and does not return until
        // it closes. The zero-delay timer fires inside that modal loop, fills in the user and
        // password and logs in, or cancels when no user is given.
        QTimer::singleShot(0, [user] {
            auto* login = qobject_cast<orvane::core::LoginWindow*>(QApplication::activeModalWidget());
            ASSERT_NE(login, nullptr);
            if (user.isEmpty()) {
                login->LoginCancelButtonClick();
                return;
            }
            login->findChild<QComboBox*>(QStringLiteral("用户组合框"))->setCurrentText(user);
            login->findChild<QLineEdit*>(QStringLiteral("口令编辑框"))->setText(ProgramFixture::userPassword());
            login->LoginLoginButtonClick();
        });
        QTest::mouseClick(orvane::tests::unitOf<QAbstractButton>(*window, "重登录按钮"), Qt::LeftButton);
    }

    std::shared_ptr<OwnWindowSection> section = std::make_shared<OwnWindowSection>();
    QStringList opened;  // the locked sections whose buttons were pressed
};

// A login as the restricted user closes the phone-book window and the settings panel and leaves no
// framed panel open. It shows the main menu with its button enabled, and disables every locked
// section. Mouse clicks, Space, Return, Enter and 60 Tab presses then reach none of the locked
// buttons.
TEST_F(LoginRightsTest, ALoginAsARestrictedUserClosesWhatWasOpenAndLocksEveryLockedSection) {
    relogin(QStringLiteral("用户"));
    ASSERT_EQ(f.globals().CurrentUser, QStringLiteral("用户"));
    EXPECT_TRUE(!section->opened || section->opened->isHidden()) << "the phone book's window is gone";
    EXPECT_TRUE(unit("程序设置图片框")->isHidden());
    EXPECT_EQ(window->openFramedPanel(), nullptr);
    EXPECT_FALSE(unit("主菜单图片框")->isHidden());
    EXPECT_TRUE(unit("主菜单按钮")->isEnabled());

    // Key clicks and focus changes need the window to be the active window.
    QApplication::setActiveWindow(window);
    for (const SectionLock& lock : sectionLocks()) {
        QAbstractButton* button = window->button(lock.button);
        EXPECT_FALSE(button->isEnabled()) << lock.key;
        QTest::mouseClick(button, Qt::LeftButton);
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) QTest::keyClick(button, key);
    }
    // Tab goes round every button the user can reach, and reaches no locked one.
    window->menuButton(orvane::core::MenuButton::LostChildren)->setFocus();
    // 60 presses are enough to go round the reachable buttons more than once, so every reachable
    // button is visited.
    for (int i = 0; i < 60; ++i) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        for (const SectionLock& lock : sectionLocks()) ASSERT_NE(focused, window->button(lock.button)) << lock.key;
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    EXPECT_TRUE(opened.isEmpty()) << opened.join(QLatin1Char(' ')).toStdString();
}

// Cancelling the login keeps the same user, the open phone-book window, the settings panel and
// every section button enabled.
TEST_F(LoginRightsTest, ACancelledReloginChangesNothing) {
    relogin();
    EXPECT_EQ(f.globals().CurrentUser, QStringLiteral("管理员"));
    ASSERT_TRUE(section->opened);
    EXPECT_TRUE(section->opened->isVisible());
    EXPECT_FALSE(unit("程序设置图片框")->isHidden());
    for (const SectionLock& lock : sectionLocks()) EXPECT_TRUE(window->button(lock.button)->isEnabled()) << lock.key;
}

// Closing the main window ends the program in both start modes; the hidden one makes it a tool
// window, which Qt would not count as the last window.
class CloseModeTest : public MainWindowTest, public ::testing::WithParamInterface<const char*> {};

// In mode "0" the window has no taskbar button and in "1" it has one. Closing it in either mode
// ends the program once with exit code 0.
TEST_P(CloseModeTest, ClosingTheMainWindowEndsTheProgram) {
    f.setSetting(QStringLiteral("Config"), QStringLiteral("隐藏启动窗口"), QString::fromUtf8(GetParam()));
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(window->taskbarButton(), std::string(GetParam()) != "0");
    window->close();
    EXPECT_EQ(f.fakes().programEnd->ends, 1);
    EXPECT_EQ(f.fakes().programEnd->lastExitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(StartModes, CloseModeTest, ::testing::Values("0", "1"));

// The bare panel that lies under an open framed panel, over the rest, so that the main menu's date
// strip does not show cut through above and below it.
QWidget* framedPanelCover(MainWindow& window) {
    // Checks direct children only, and matches the cover by its empty name and its exact framed
    // geometry.
    for (QObject* child : window.children()) {
        auto* box = qobject_cast<orvane::ui::PictureBox*>(child);
        if (box && box->objectName().isEmpty() && box->geometry() == QRect(13, 24, 363, 466)) return box;
    }
    return nullptr;
}

struct CoverCase {
    const char* name;
    // Steps run around opening the power panel, so that each path to it can be checked.
    std::function<void(MainWindow&)> before;  // what the user did before opening the framed panel
    std::function<void(MainWindow&)> after;   // and after
};

class FramedPanelCoverTest : public MainWindowTest, public ::testing::WithParamInterface<CoverCase> {};

// Whichever path opens the power panel, the cover must be shown, above the main menu panel and
// directly under the power panel in the children's stacking order.
TEST_P(FramedPanelCoverTest, TheCoverLiesRightUnderTheFramedPanelAboveTheMainMenu) {
    ASSERT_NE(start(), nullptr);
    GetParam().before(*window);
    QTest::mouseClick(window->menuButton(orvane::core::MenuButton::Power), Qt::LeftButton);
    GetParam().after(*window);
    QWidget* cover = framedPanelCover(*window);
    ASSERT_NE(cover, nullptr);
    ASSERT_FALSE(cover->isHidden());
    const QObjectList& order = window->children();  // bottom to top
    EXPECT_LT(order.indexOf(window->mainMenuPanel()), order.indexOf(cover));
    EXPECT_EQ(order.indexOf(cover) + 1, order.indexOf(window->powerPanel()));
}

// The paths are: a plain open; an open after a main-menu click; an open followed by a layout
// refresh; and closing, returning to the main menu and opening again. The test names come from
// each case's `name`.
INSTANTIATE_TEST_SUITE_P(
    Paths, FramedPanelCoverTest,
    ::testing::Values(
        CoverCase{"Opened", [](MainWindow&) {}, [](MainWindow&) {}},
        CoverCase{"AfterTheMainMenuButton", [](MainWindow& w) { w.MainMenuButtonClick(); }, [](MainWindow&) {}},
        CoverCase{"LayoutRefreshedMeanwhile", [](MainWindow&) {}, [](MainWindow& w) { w.RefreshMainWindowLayout(); }},
        CoverCase{"OpenedAgain", [](MainWindow&) {},
                  [](MainWindow& w) {
                      w.PowerCloseButtonClick();
                      w.MainMenuButtonClick();
                      QTest::mouseClick(w.menuButton(orvane::core::MenuButton::Power), Qt::LeftButton);
                  }}),
    [](const ::testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.name); });

// The notice closes on Escape as its close button closes it: off its place, with the application
// centre's buttons enabled by the locks.
class NoPermissionCloseTest : public MainWindowTest, public ::testing::WithParamInterface<bool> {};

// For a restricted user with settings unlocked, the notice closes the same way whether by Escape
// on the settings button or by its close button. Either way it is hidden at x 400, the business
// button is enabled again and the locked other-applications button stays disabled.
TEST_P(NoPermissionCloseTest, EscapeClosesTheNoticeAsItsCloseButtonDoes) {
    f.setSetting(QStringLiteral("Lock"), QStringLiteral("程序设置"), QStringLiteral("0"));
    f.setSetting(QStringLiteral("Lock"), QStringLiteral("其它应用"), QStringLiteral("1"));
    ASSERT_NE(start(QStringLiteral("用户")), nullptr);
    QAbstractButton* settings = window->menuButton(orvane::core::MenuButton::Settings);
    QTest::mouseClick(settings, Qt::LeftButton);
    QWidget* notice = unit("无权提示图片框");
    ASSERT_FALSE(notice->isHidden());
    window->appCentreButton(orvane::core::AppCentreButton::Business)->setEnabled(false);
    if (GetParam())
        QTest::keyClick(settings, Qt::Key_Escape);
    else
        QTest::mouseClick(orvane::tests::unitOf<QAbstractButton>(*window, "关闭无权提示图片框按钮"), Qt::LeftButton);
    EXPECT_TRUE(notice->isHidden());
    EXPECT_EQ(notice->x(), 400);
    EXPECT_TRUE(window->appCentreButton(orvane::core::AppCentreButton::Business)->isEnabled());
    EXPECT_FALSE(window->appCentreButton(orvane::core::AppCentreButton::OtherApps)->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Ways, NoPermissionCloseTest, ::testing::Values(false, true));

// Escape with no notice open does not close the power panel and does not end the program.
TEST_F(MainWindowTest, EscapeWithoutTheNoticeLeavesThePanelsAsTheyAre) {
    ASSERT_NE(start(), nullptr);
    QTest::mouseClick(window->menuButton(orvane::core::MenuButton::Power), Qt::LeftButton);
    QTest::keyClick(window->menuButton(orvane::core::MenuButton::Power), Qt::Key_Escape);
    EXPECT_EQ(window->openFramedPanel(), window->powerPanel());
    EXPECT_EQ(f.fakes().programEnd->ends, 0);
}

}  // namespace
