/*
 * Tests the power section's buttons and its scheduled-shutdown window against the program's fakes.
 * The fakes stand in for the power service, message boxes, tray, sound, file dialogs and the
 * desktop clock and screen. PowerTest::start must run first: it loads a MainWindow holding only a
 * PowerSection, and every other helper dereferences main. openSchedule then fills shutdown, which
 * in, setTime and tickAt rely on. The window's own timer is normally stopped, so clock ticks
 * happen only when a test calls tickAt after moving the fake clock. Each check reads what the
 * fakes recorded: power calls, shown boxes, tray state, played sounds and stored globals.
 */
#include "mainwindow/MainWindow.h"
#include "power/PowerSection.h"
#include "power/ScheduledShutdownWindow.h"
#include "sections/OwnerPlacement.h"
#include "support/ProgramFixture.h"
#include "support/WindowUnits.h"
#include "ui/GraphicButton.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <optional>

using orvane::core::MainWindow;
using orvane::desk::ScheduledShutdownWindow;
using orvane::testing::ProgramFixture;
using orvane::tests::unitOf;

namespace {

// These five main-window buttons are the group that opening the schedule window disables.
// groupEnabled and groupDisabled read only these, so 快速查询按钮 is checked on its own in the lock
// test.
const char* const SectionGroupSample[] = {"我的程序按钮", "网搜按钮", "我的名片按钮", "电脑关机按钮", "主菜单按钮"};

// Shared fixture. Each test gets a fresh ProgramFixture, and the two raw pointers point into
// widgets that the fixture's program owns.
class PowerTest : public ::testing::Test {
protected:
    // Accounts and the current user are written into f.state() before MainWindow::load reads it.
    // The section list is replaced by a single PowerSection. The default user is "管理员"; the lock
    // test passes "用户". Callers ASSERT the result, because a null main would crash every later
    // helper.
    MainWindow* start(const QString& user = QStringLiteral("管理员")) {
        f.writeDefaultAccounts();
        f.setCurrentUser(user);
        f.state().sections = {std::make_shared<orvane::desk::PowerSection>()};
        main = MainWindow::load(f.state());
        return main;
    }
    // The ASSERT here only leaves click itself. The test then goes on with a fatal failure
    // recorded, and its later checks fail rather than crash on a missing button.
    void click(const char* name) {
        auto* button = unitOf<QAbstractButton>(*main, QString::fromUtf8(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The window's own clock is stopped unless asked: the tests tick it by the fake clock.
    ScheduledShutdownWindow* openSchedule(bool keepClock = false) {
        click("电脑关机按钮");
        click("定时关机按钮");
        shutdown = main->findChild<ScheduledShutdownWindow*>();
        if (shutdown && !keepClock) shutdown->clockTimer().stop();
        return shutdown;
    }
    // Looks up a child of the schedule window by object name and returns null when none matches.
    // It needs openSchedule to have set shutdown.
    template <typename T = QWidget>
    T* in(const char* name) {
        return shutdown->findChild<T*>(QString::fromUtf8(name));
    }
    // Types into the time box and presses "按钮1", the set button. In these tests every press shows
    // exactly one message box, success or error, plus a sound warning when one applies.
    void setTime(const QString& typed) {
        in<QLineEdit>("关机时间")->setText(typed);
        QTest::mouseClick(in<QPushButton>("按钮1"), Qt::LeftButton);
    }
    // Moves the fake clock to the given time on a fixed day, then runs the window's tick handler
    // directly. The date label keeps the day the window opened, so the day chosen here changes
    // only the clock text.
    void tickAt(const QTime& time) {
        f.fakes().desktop->clock = QDateTime(QDate(2026, 12, 14), time);
        shutdown->ScheduledShutdownClockTimerTick();
    }
    // True only when all five group buttons are enabled. A mixed state makes both this and
    // groupDisabled false. unitOf's result is dereferenced unchecked, so a renamed button crashes
    // here.
    bool groupEnabled() {
        for (const char* name : SectionGroupSample) {
            if (!unitOf(*main, QString::fromUtf8(name))->isEnabled()) return false;
        }
        return true;
    }
    // The mirror of groupEnabled: true only when none of the five is enabled.
    bool groupDisabled() {
        for (const char* name : SectionGroupSample) {
            if (unitOf(*main, QString::fromUtf8(name))->isEnabled()) return false;
        }
        return true;
    }

    // shutdown can dangle once a closed window has been removed by deferred delete. Tests call
    // openSchedule again before using it.
    ProgramFixture f;
    // Owned by the fixture's program, not by this fixture.
    MainWindow* main = nullptr;
    ScheduledShutdownWindow* shutdown = nullptr;
};

// The button's object name, and the call name the fake power service records for it.
struct ImmediateCase {
    const char* button;
    const char* call;
};

class ImmediatePowerTest : public PowerTest, public ::testing::WithParamInterface<ImmediateCase> {};

// "Without asking" means no message box at all. The button must sit inside the power panel picture
// box at 230x39, and exactly one call must be recorded.
TEST_P(ImmediatePowerTest, MakesExactlyOneRequestWithoutAsking) {
    ASSERT_NE(start(), nullptr);
    click("电脑关机按钮");
    auto* button = unitOf(*main, QString::fromUtf8(GetParam().button));
    EXPECT_EQ(button->parentWidget(), unitOf(*main, QStringLiteral("电脑关机图片框")));
    EXPECT_EQ(button->geometry().size(), QSize(230, 39));
    click(GetParam().button);
    EXPECT_EQ(f.fakes().power->calls, QStringList({GetParam().call}));
    EXPECT_TRUE(f.fakes().messageBoxes->shown.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, ImmediatePowerTest,
                         ::testing::Values(ImmediateCase{"关机按钮", "PowerOff"}, ImmediateCase{"重启按钮", "Reboot"},
                                           ImmediateCase{"注销按钮", "LogOff"}, ImmediateCase{"待机按钮", "Suspend"}));

// A button, the outcome the fake power service answers with, and the error text the window must
// show for that pair.
struct RefusalCase {
    const char* button;
    orvane::services::PowerOutcome answer;
    const char* text;
};

class PowerRefusalTest : public PowerTest, public ::testing::WithParamInterface<RefusalCase> {};

// The answer comes later than the click; the window keeps working meanwhile and then says it.
TEST_P(PowerRefusalTest, SaysTheRequestDidNotGoThrough) {
    // The first emptiness check runs straight after the click, which proves the answer is not
    // handled synchronously. qWaitFor then spins the event loop for up to 5000 ms until a box
    // appears.
    ASSERT_NE(start(), nullptr);
    f.fakes().power->answer = GetParam().answer;
    click("电脑关机按钮");
    click(GetParam().button);
    EXPECT_TRUE(f.fakes().messageBoxes->shown.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.fakes().messageBoxes->shown.isEmpty(); }, 5000));
    ASSERT_EQ(f.fakes().messageBoxes->shown.size(), 1);
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].text, QString::fromUtf8(GetParam().text));
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].style, orvane::services::MessageIcon::Stop);
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].title, QStringLiteral("错误"));
}

using orvane::services::PowerOutcome;
// Every button pairs with Refused. 注销按钮 also covers NoSession and 待机按钮 covers Unreachable. Each
// text names both the request and the way it failed.
INSTANTIATE_TEST_SUITE_P(Answers, PowerRefusalTest,
                         ::testing::Values(RefusalCase{"关机按钮", PowerOutcome::Refused, "系统拒绝了关机请求！"},
                                           RefusalCase{"重启按钮", PowerOutcome::Refused, "系统拒绝了重新启动请求！"},
                                           RefusalCase{"待机按钮", PowerOutcome::Refused, "系统拒绝了待机请求！"},
                                           RefusalCase{"注销按钮", PowerOutcome::Refused, "系统拒绝了注销请求！"},
                                           RefusalCase{"注销按钮", PowerOutcome::NoSession,
                                                       "本程序不在任何登录会话中，无法注销！"},
                                           RefusalCase{"待机按钮", PowerOutcome::Unreachable,
                                                       "无法连接系统的电源管理服务，待机没有执行！"}));

// With an Accepted answer, the two processEvents calls let any queued reply arrive before the test
// checks that no box was shown.
TEST_F(PowerTest, AnAcceptedRequestSaysNothing) {
    ASSERT_NE(start(), nullptr);
    click("电脑关机按钮");
    click("关机按钮");
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.fakes().power->calls, QStringList({"PowerOff"}));
    EXPECT_TRUE(f.fakes().messageBoxes->shown.isEmpty());
}

// All panel buttons sit at x 60. The first five tops step by 46, from 54 up to 238, and the exit
// button is further down at 376.
TEST_F(PowerTest, PanelButtonsSitAtTheirPlacesAndTheCloseButtonHasItsTip) {
    ASSERT_NE(start(), nullptr);
    const std::pair<const char*, int> tops[] = {{"重启按钮", 54},      {"待机按钮", 100}, {"注销按钮", 146},
                                                {"定时关机按钮", 192}, {"关机按钮", 238}, {"退出程序按钮", 376}};
    for (const auto& [name, top] : tops)
        EXPECT_EQ(unitOf(*main, QString::fromUtf8(name))->pos(), QPoint(60, top)) << name;
    EXPECT_EQ(unitOf(*main, QStringLiteral("关闭电脑关机图片框按钮"))->toolTip(), QStringLiteral("关闭"));
}

// The clock is set before start so the window reads a known time when it opens. keepClock keeps
// the real timer running, which lets its 1000 ms interval and active state be checked. The power
// panel is hidden while the window is shown.
TEST_F(PowerTest, ScheduleButtonOpensOneWindowAndDisablesTheSections) {
    f.fakes().desktop->clock = QDateTime(QDate(2026, 6, 25), QTime(9, 5, 7));
    ASSERT_NE(start(), nullptr);
    ASSERT_NE(openSchedule(true), nullptr);
    EXPECT_TRUE(shutdown->isVisible());
    EXPECT_EQ(shutdown->size(), QSize(580, 341));
    EXPECT_TRUE(unitOf(*main, QStringLiteral("电脑关机图片框"))->isHidden());
    EXPECT_EQ(unitOf(*main, QStringLiteral("电脑关机图片框"))->x(), 400);
    EXPECT_TRUE(groupDisabled());
    // The time label is zero-padded hh:mm:ss, so 9:05:07 shows as "09:05:07".
    EXPECT_EQ(in<QLabel>("time")->text(), QStringLiteral("09:05:07"));
    const QString date = in<orvane::ui::TransparentLabel>("日期")->text();
    // The date label starts with two spaces and the year. A blank line comes before the lunar
    // line, and the weekday and holiday lines close it, each pair joined by \r\n\r\n.
    EXPECT_TRUE(date.startsWith(QStringLiteral("  2026年"))) << date.toStdString();
    EXPECT_TRUE(date.contains(QStringLiteral("  \r\n\r\n农历")));
    EXPECT_TRUE(date.endsWith(QStringLiteral("星期四\r\n\r\n全国土地日")));
    EXPECT_EQ(in("关闭按钮")->toolTip(), QStringLiteral("关闭"));
    auto* timer = shutdown->findChild<QTimer*>(QStringLiteral("时间显示"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_TRUE(timer->isActive());

    // The clock goes on; the date keeps the day the window opened.
    tickAt(QTime(0, 0, 1));
    // tickAt moves to a different day from the one the window opened on. The time label follows
    // it, but the date text must stay exactly as first read.
    EXPECT_EQ(in<QLabel>("time")->text(), QStringLiteral("00:00:01"));
    EXPECT_EQ(in<orvane::ui::TransparentLabel>("日期")->text(), date);

    // A second press of the button brings the same window forward.
    EXPECT_EQ(ScheduledShutdownWindow::load(*main), shutdown);
    // Pressing the button again through load returns the existing window, not a second one, so the
    // window's child count stays one.
    EXPECT_EQ(main->findChildren<ScheduledShutdownWindow*>().size(), 1);
}

// Every written line of the date, the holiday last, lies inside the label and inside the task panel
// that clips it, each below the one before.
TEST_F(PowerTest, EveryLineOfTheDateWithItsHolidayIsReadable) {
    // Each of these days has a holiday, so every pass expects four lines. main starts on the first
    // pass only. The clock is set before openSchedule on each pass, so each reopened window reads
    // its own day.
    for (const QDate day : {QDate(2026, 6, 25), QDate(2026, 10, 1), QDate(2027, 2, 6), QDate(2026, 7, 1)}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        f.fakes().desktop->clock = QDateTime(day, QTime(9, 0, 0));
        if (!main) {
            ASSERT_NE(start(), nullptr);
        }
        ASSERT_NE(openSchedule(), nullptr);
        auto* label = in<orvane::ui::TransparentLabel>("日期");
        ASSERT_NE(label, nullptr);
        // Maps the parent's rect into label coordinates and keeps only the part inside the label.
        // For example, a label at (10,20) in a 100x50 parent gives (-10,-20,100,50) before the
        // intersection.
        const QRect visible = label->rect().intersected(label->parentWidget()->rect().translated(-label->pos()));
        const QList<QRect> lines = label->lineInkRects();
        // The blank separator lines are skipped by SkipEmptyParts, so only lines with ink are
        // compared against the label's ink rects.
        ASSERT_EQ(lines.size(), label->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size())
            << label->text().toStdString();
        ASSERT_EQ(lines.size(), 4) << "a day with a holiday: date, lunar date, weekday, holiday";
        for (int i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(visible.contains(lines[i])) << "line " << i << " at " << lines[i].x() << "," << lines[i].y()
                                                    << " " << lines[i].width() << "x" << lines[i].height();
            if (i > 0) {
                // QRect::bottom is top+height-1, so a strictly greater top means the two lines
                // share no pixel row.
                EXPECT_GT(lines[i].top(), lines[i - 1].bottom()) << "line " << i << " overlaps";
            }
        }
        // Closing the window and flushing deferred deletes makes the next pass's findChild find a
        // new window, not the closing one.
        shutdown->ScheduledShutdownCloseButtonClick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// On a day with no holiday, the label still ends with the \r\n\r\n separator after the weekday,
// leaving an empty last line.
TEST_F(PowerTest, ADayWithoutAHolidayEndsWithAnEmptyLine) {
    f.fakes().desktop->clock = QDateTime(QDate(2026, 12, 14), QTime(9, 0, 0));
    ASSERT_NE(start(), nullptr);
    ASSERT_NE(openSchedule(), nullptr);
    EXPECT_TRUE(in<orvane::ui::TransparentLabel>("日期")->text().endsWith(QStringLiteral("星期一\r\n\r\n")));
}

struct EntryCase {
    const char* typed;
    bool accepted;
    const char* hour;
    const char* minute;
};

class TimeEntryTest : public PowerTest, public ::testing::WithParamInterface<EntryCase> {};

// The stored hour and minute are preset to "07" and "00" so that a rejection shows as those values
// left unchanged.
TEST_P(TimeEntryTest, AcceptsOnlyARealTimeInTheBoxForm) {
    ASSERT_NE(start(), nullptr);
    ASSERT_NE(openSchedule(), nullptr);
    f.globals().ShutdownHour = QStringLiteral("07");
    f.globals().ShutdownMinute = QStringLiteral("00");
    const QString typed = QString::fromUtf8(GetParam().typed);
    setTime(typed);
    ASSERT_EQ(f.fakes().messageBoxes->shown.size(), 1);
    const auto& box = f.fakes().messageBoxes->shown[0];
    EXPECT_EQ(box.style, orvane::services::MessageIcon::None);
    if (GetParam().accepted) {
        EXPECT_EQ(box.text, QStringLiteral("设置成功！关机时间为:") + typed);
        EXPECT_EQ(box.title, QStringLiteral("恭喜恭喜"));
        EXPECT_EQ(f.globals().ShutdownHour, QString::fromUtf8(GetParam().hour));
        EXPECT_EQ(f.globals().ShutdownMinute, QString::fromUtf8(GetParam().minute));
    } else {
        EXPECT_EQ(box.text, QStringLiteral("输入错误，请按照提示输入!"));
        EXPECT_EQ(box.title, QStringLiteral("错误"));
        EXPECT_EQ(f.globals().ShutdownHour, QStringLiteral("07"));
        EXPECT_EQ(f.globals().ShutdownMinute, QStringLiteral("00"));
    }
}

// Accepted forms are two characters, a colon and two digits, with a leading space allowed for the
// hour. A missing colon, a trailing space, hour 25, minute 60, letters, empty input and a minus
// sign are all rejected.
INSTANTIATE_TEST_SUITE_P(Entries, TimeEntryTest,
                         ::testing::Values(EntryCase{"22:30", true, "22", "30"}, EntryCase{" 8:05", true, "8:", "05"},
                                           EntryCase{"00:00", true, "00", "00"}, EntryCase{"23:59", true, "23", "59"},
                                           EntryCase{"2230", false, "", ""}, EntryCase{"22:30 ", false, "", ""},
                                           EntryCase{"25:00", false, "", ""}, EntryCase{"12:60", false, "", ""},
                                           EntryCase{"ab:cd", false, "", ""}, EntryCase{"", false, "", ""},
                                           EntryCase{"-1:00", false, "", ""}, EntryCase{"时间", false, "", ""}));

// ticks run in order, one tickAt each, and firesAt is the index of the only tick that may shut
// down.
struct FiringCase {
    const char* typed;
    std::vector<QTime> ticks;
    int firesAt;  // index of the tick that fires, -1: none
};

class FiringTest : public PowerTest, public ::testing::WithParamInterface<FiringCase> {};

// A music path is set so the firing tick must also play it. Calls and sounds are cleared after
// each tick, so every tick is judged on its own.
TEST_P(FiringTest, FiresOnceAtSecondOneOfTheSetMinuteOrALaterOneOfTheHour) {
    ASSERT_NE(start(), nullptr);
    ASSERT_NE(openSchedule(), nullptr);
    in<QLineEdit>("音乐路径")->setText(QStringLiteral("/music/bell.mp3"));
    setTime(QString::fromUtf8(GetParam().typed));
    for (std::size_t i = 0; i < GetParam().ticks.size(); ++i) {
        tickAt(GetParam().ticks[i]);
        const bool fired = int(i) == GetParam().firesAt;
        EXPECT_EQ(f.fakes().power->calls, fired ? QStringList({"PowerOff"}) : QStringList())
            << GetParam().ticks[i].toString().toStdString();
        EXPECT_EQ(f.fakes().sound->played, fired ? QStringList({"/music/bell.mp3"}) : QStringList());
        f.fakes().power->calls.clear();
        f.fakes().sound->played.clear();
    }
}

// Examples for 22:30: 22:30:00 does not fire but 22:30:01 does, and when :01 is skipped, 22:31:01
// fires. 22:45:01, a later minute in the same hour, fires too. 22:29:01, 23:00:01, 21:30:01 and
// 10:30:01 never fire.
INSTANTIATE_TEST_SUITE_P(
    Clock, FiringTest,
    ::testing::Values(FiringCase{"22:30", {QTime(22, 30, 0), QTime(22, 30, 1), QTime(22, 30, 2)}, 1},
                      FiringCase{"22:30", {QTime(22, 30, 0), QTime(22, 30, 2), QTime(22, 31, 1)}, 2},
                      FiringCase{"22:30", {QTime(22, 29, 1), QTime(23, 0, 1), QTime(21, 30, 1)}, -1},
                      FiringCase{" 8:05", {QTime(8, 5, 0), QTime(8, 5, 1)}, 1},
                      FiringCase{"22:30", {QTime(22, 45, 0), QTime(22, 45, 1)}, 1},
                      FiringCase{"22:30", {QTime(10, 30, 1), QTime(0, 0, 1)}, -1}));

// A refused shutdown is not asked for again every minute: the time is dropped and the window
// says so, from the tray too.
TEST_F(PowerTest, ARefusedScheduledShutdownStopsAndSaysSo) {
    // The window is hidden to the tray before the refusal, so the error box must still appear
    // while it is out of sight.
    ASSERT_NE(start(), nullptr);
    ASSERT_NE(openSchedule(), nullptr);
    f.fakes().power->answer = PowerOutcome::Refused;
    setTime(QStringLiteral("22:30"));
    QTest::mouseClick(in<QPushButton>("按钮2"), Qt::LeftButton);
    ASSERT_TRUE(shutdown->inTray());
    // Clears the success box from setTime so that only the refusal is counted.
    f.fakes().messageBoxes->shown.clear();

    tickAt(QTime(22, 30, 1));
    // Both ticks land before the queued answer, so a request must already be in flight to stop a
    // second PowerOff.
    tickAt(QTime(22, 30, 1));  // before the answer: no second request
    EXPECT_EQ(f.fakes().power->calls, QStringList({"PowerOff"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.fakes().messageBoxes->shown.isEmpty(); }, 5000));
    ASSERT_EQ(f.fakes().messageBoxes->shown.size(), 1);
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].text, QStringLiteral("系统拒绝了关机请求！定时关机已取消。"));
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].title, QStringLiteral("Orvane-定时关机"));
    // The refusal clears the stored hour and minute. That is why later ticks in the same hour stay
    // silent.
    EXPECT_TRUE(f.state().globals().ShutdownHour.isEmpty());
    EXPECT_TRUE(f.state().globals().ShutdownMinute.isEmpty());

    for (const QTime& t : {QTime(22, 31, 1), QTime(22, 32, 1), QTime(22, 59, 1)}) tickAt(t);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.fakes().power->calls, QStringList({"PowerOff"}));
    EXPECT_EQ(f.fakes().messageBoxes->shown.size(), 1);

    // A time set again fires again once the system allows it.
    f.fakes().power->answer = PowerOutcome::Accepted;
    // The tray click shows the window again. A new time then fires at its second one, and the fake
    // now accepts.
    f.fakes().tray->notify(orvane::services::TrayNotification::Click);
    setTime(QStringLiteral("23:00"));
    tickAt(QTime(23, 0, 1));
    EXPECT_EQ(f.fakes().power->calls, QStringList({"PowerOff", "PowerOff"}));
}

// With no stored time, ticks at second one of any minute request nothing.
TEST_F(PowerTest, NoTimeSetNeverFires) {
    ASSERT_NE(start(), nullptr);
    ASSERT_NE(openSchedule(), nullptr);
    for (const QTime& t : {QTime(0, 0, 1), QTime(0, 1, 1), QTime(12, 0, 1)}) tickAt(t);
    EXPECT_TRUE(f.fakes().power->calls.isEmpty());
}

// Closing re-enables the group straight away, and the flushed deferred delete removes the window.
// The reopened window shows the stored time as "08:05" and still fires at 8:05:01.
TEST_F(PowerTest, AStoredTimeOutlivesTheWindowAndShowsWhenItOpensAgain) {
    ASSERT_NE(start(), nullptr);
    ASSERT_NE(openSchedule(), nullptr);
    setTime(QStringLiteral(" 8:05"));
    QTest::mouseClick(in<QAbstractButton>("关闭按钮"), Qt::LeftButton);
    EXPECT_TRUE(groupEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main->findChildren<ScheduledShutdownWindow*>().isEmpty());

    ASSERT_NE(openSchedule(), nullptr);
    EXPECT_EQ(in<QLineEdit>("关机时间")->text(), QStringLiteral("08:05"));
    tickAt(QTime(8, 5, 1));
    EXPECT_EQ(f.fakes().power->calls, QStringList({"PowerOff"}));
}

// Hiding shows the tray icon with its tip and picture and re-enables the group. A Menu
// notification leaves the window hidden; only Click brings it back, removes the icon and disables
// the group again.
TEST_F(PowerTest, HidesIntoTheTrayAndComesBackOnAClick) {
    ASSERT_NE(start(), nullptr);
    ASSERT_NE(openSchedule(), nullptr);
    QTest::mouseClick(in<QPushButton>("按钮2"), Qt::LeftButton);
    EXPECT_FALSE(shutdown->isVisible());
    EXPECT_TRUE(f.fakes().tray->shown);
    EXPECT_EQ(f.fakes().tray->tip, QStringLiteral("Orvane-定时关机"));
    EXPECT_FALSE(f.fakes().tray->picture.isEmpty());
    EXPECT_TRUE(groupEnabled());

    // The clock keeps watching from the tray.
    setTime(QStringLiteral("22:30"));
    tickAt(QTime(22, 30, 1));
    EXPECT_EQ(f.fakes().power->calls, QStringList({"PowerOff"}));

    f.fakes().tray->notify(orvane::services::TrayNotification::Menu);
    EXPECT_FALSE(shutdown->isVisible());
    f.fakes().tray->notify(orvane::services::TrayNotification::Click);
    EXPECT_TRUE(shutdown->isVisible());
    EXPECT_FALSE(f.fakes().tray->shown);
    EXPECT_TRUE(groupDisabled());

    // Closed from the tray by the main menu's button: the power panel's schedule button restores it.
    QTest::mouseClick(in<QPushButton>("按钮2"), Qt::LeftButton);
    // Reopening through the panel while the window sits in the tray restores that same window and
    // removes the icon.
    click("电脑关机按钮");
    click("定时关机按钮");
    EXPECT_TRUE(shutdown->isVisible());
    EXPECT_FALSE(f.fakes().tray->shown);
    EXPECT_EQ(main->findChildren<ScheduledShutdownWindow*>().size(), 1);
}

// With no tray, pressing "按钮2" leaves the window visible and the group disabled. One box explains
// this, and its text mentions 托盘.
TEST_F(PowerTest, WithoutATrayTheWindowStaysAndSaysWhy) {
    f.fakes().tray->hasTray = false;
    ASSERT_NE(start(), nullptr);
    ASSERT_NE(openSchedule(), nullptr);
    QTest::mouseClick(in<QPushButton>("按钮2"), Qt::LeftButton);
    EXPECT_TRUE(shutdown->isVisible());
    EXPECT_FALSE(f.fakes().tray->shown);
    EXPECT_TRUE(groupDisabled());
    ASSERT_EQ(f.fakes().messageBoxes->shown.size(), 1);
    EXPECT_TRUE(f.fakes().messageBoxes->shown[0].text.contains(QStringLiteral("托盘")))
        << f.fakes().messageBoxes->shown[0].text.toStdString();
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].title, QStringLiteral("Orvane-定时关机"));
}

// What the window says without a tray holds: once closed it shuts nothing down, and the time it
// kept comes back, in force, with the next opening.
TEST_F(PowerTest, WithoutATrayWhatTheWindowSaysOfClosingItHolds) {
    // The box at index 1 is the tray notice, because setTime already showed the success box at
    // index 0.
    f.fakes().tray->hasTray = false;
    ASSERT_NE(start(), nullptr);
    ASSERT_NE(openSchedule(), nullptr);
    setTime(QStringLiteral("22:30"));
    QTest::mouseClick(in<QPushButton>("按钮2"), Qt::LeftButton);
    ASSERT_EQ(f.fakes().messageBoxes->shown.size(), 2);
    EXPECT_EQ(f.fakes().messageBoxes->shown[1].text,
              QStringLiteral("桌面没有系统托盘（通知区域），窗口无法隐藏，将继续显示。关闭窗口后不会按时关机；"
                             "设好的关机时间仍然保留，再次打开定时关机时又会生效。"));

    QTest::mouseClick(in<QAbstractButton>("关闭按钮"), Qt::LeftButton);
    // The QPointer turns null when the window is deleted, which shows the clock timer belongs to
    // the window and goes with it.
    QPointer<QTimer> clock = &shutdown->clockTimer();
    EXPECT_FALSE(clock->isActive());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(clock.isNull());
    EXPECT_TRUE(main->findChildren<ScheduledShutdownWindow*>().isEmpty());
    EXPECT_TRUE(f.fakes().power->calls.isEmpty());

    // The time kept in globals fills the box again on reopening and fires at 22:30:01.
    ASSERT_NE(openSchedule(), nullptr);
    EXPECT_EQ(in<QLineEdit>("关机时间")->text(), QStringLiteral("22:30"));
    tickAt(QTime(22, 30, 1));
    EXPECT_EQ(f.fakes().power->calls, QStringList({"PowerOff"}));
}

// Escape closes the window exactly as its close button does: the sections come back, the tray
// icon goes, the set time is kept, and nothing is said.
class CloseWayTest : public PowerTest, public ::testing::WithParamInterface<bool> {};

// The parameter true sends Escape to the time box; false presses the close button. Either way the
// window is hidden and its timer stopped at once, and the window is only destroyed after the
// deferred delete is flushed.
TEST_P(CloseWayTest, EscapeClosesAsTheCloseButtonDoes) {
    ASSERT_NE(start(), nullptr);
    ASSERT_NE(openSchedule(), nullptr);
    setTime(QStringLiteral("22:30"));
    QTest::mouseClick(in<QPushButton>("按钮2"), Qt::LeftButton);
    f.fakes().tray->notify(orvane::services::TrayNotification::Click);
    ASSERT_TRUE(groupDisabled());
    f.fakes().messageBoxes->shown.clear();

    QPointer<ScheduledShutdownWindow> window = shutdown;
    if (GetParam())
        QTest::keyClick(in<QLineEdit>("关机时间"), Qt::Key_Escape);
    else
        QTest::mouseClick(in<QAbstractButton>("关闭按钮"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->clockTimer().isActive());
    EXPECT_TRUE(groupEnabled());
    EXPECT_FALSE(f.fakes().tray->shown);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(f.fakes().messageBoxes->shown.isEmpty());
    EXPECT_EQ(f.globals().ShutdownHour, QStringLiteral("22"));
    EXPECT_EQ(f.globals().ShutdownMinute, QStringLiteral("30"));
}

INSTANTIATE_TEST_SUITE_P(ByKeyOrButton, CloseWayTest, ::testing::Bool());

// The window opens with the keyboard in its time box, where Enter sets the time as 确定 does.
TEST_F(PowerTest, TheTimeIsTypedAndSetFromTheKeyboard) {
    // Focus starts in the time box. Return with "2230" gives the error box and stores nothing.
    // Keypad Enter with "22:30" stores 22 and 30, and the window stays open.
    ASSERT_NE(start(), nullptr);
    ASSERT_NE(openSchedule(), nullptr);
    auto* box = in<QLineEdit>("关机时间");
    EXPECT_EQ(shutdown->focusWidget(), box);

    QTest::keyClicks(box, QStringLiteral("2230"));
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(f.fakes().messageBoxes->shown.size(), 1);
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].text, QStringLiteral("输入错误，请按照提示输入!"));
    EXPECT_TRUE(f.globals().ShutdownHour.isEmpty());

    box->clear();
    QTest::keyClicks(box, QStringLiteral("22:30"));
    QTest::keyClick(box, Qt::Key_Enter);
    ASSERT_EQ(f.fakes().messageBoxes->shown.size(), 2);
    EXPECT_EQ(f.fakes().messageBoxes->shown[1].text, QStringLiteral("设置成功！关机时间为:22:30"));
    EXPECT_EQ(f.globals().ShutdownHour, QStringLiteral("22"));
    EXPECT_EQ(f.globals().ShutdownMinute, QStringLiteral("30"));
    EXPECT_TRUE(shutdown->isVisible());
}

// Parameterised by a screen size and an optional position for the main window.
class PlacementTest : public PowerTest, public ::testing::WithParamInterface<orvane::testing::OwnerPlaceCase> {};

// The window opens over the middle of the main window that opened it, moved only as far as keeps it
// on the screen's work area.
TEST_P(PlacementTest, OpensOverTheMainWindowAndOnScreen) {
    // The fake desktop size is set before start so the main window places itself on that screen.
    // expectPlacedOverOwner clamps the centred position. For example, on a 1024-wide screen a
    // 580-wide frame may start anywhere from x 0 to x 444.
    f.fakes().desktop->width = GetParam().screen.width();
    f.fakes().desktop->height = GetParam().screen.height();
    ASSERT_NE(start(), nullptr);
    if (GetParam().ownerAt) main->move(*GetParam().ownerAt);
    ASSERT_NE(openSchedule(), nullptr);
    orvane::testing::expectPlacedOverOwner(*shutdown, *main, GetParam().screen);
}

INSTANTIATE_TEST_SUITE_P(Screens, PlacementTest, ::testing::ValuesIn(orvane::testing::OwnerPlaceCases));

// For "用户", close() runs like closing by the window manager. It removes the tray icon and
// re-enables 主菜单, 网搜 and 快速查询, while 我的程序 and 我的名片 stay disabled.
TEST_F(PowerTest, ClosingByTheWindowManagerEnablesTheSectionsButKeepsTheLocks) {
    f.setSetting(QStringLiteral("Lock"), QStringLiteral("快速查询"), QStringLiteral("0"));
    ASSERT_NE(start(QStringLiteral("用户")), nullptr);
    ASSERT_NE(openSchedule(), nullptr);
    QTest::mouseClick(in<QPushButton>("按钮2"), Qt::LeftButton);
    f.fakes().tray->notify(orvane::services::TrayNotification::Click);
    shutdown->close();
    EXPECT_FALSE(f.fakes().tray->shown);
    EXPECT_TRUE(unitOf(*main, QStringLiteral("主菜单按钮"))->isEnabled());
    EXPECT_TRUE(unitOf(*main, QStringLiteral("网搜按钮"))->isEnabled());
    EXPECT_TRUE(unitOf(*main, QStringLiteral("快速查询按钮"))->isEnabled());
    EXPECT_FALSE(unitOf(*main, QStringLiteral("我的程序按钮"))->isEnabled());
    EXPECT_FALSE(unitOf(*main, QStringLiteral("我的名片按钮"))->isEnabled());
}

// The fake dialog hands out the queued name once, and only the first call's title and filter are
// checked. The second double-click gets nothing back, and the path is left as it was.
TEST_F(PowerTest, MusicPathIsChosenByADoubleClick) {
    ASSERT_NE(start(), nullptr);
    ASSERT_NE(openSchedule(), nullptr);
    f.fakes().fileDialogs->setNextFileName(QStringLiteral("/home/me/bell.mp3"));
    auto* path = in<QLineEdit>("音乐路径");
    QTest::mouseDClick(path, Qt::LeftButton);
    ASSERT_EQ(f.fakes().fileDialogs->calls.size(), 1);
    EXPECT_EQ(f.fakes().fileDialogs->calls[0].title, QStringLiteral("请选择背景音乐文件"));
    EXPECT_EQ(f.fakes().fileDialogs->calls[0].filter, QStringLiteral("音乐文件 (*.mp3)"));
    EXPECT_EQ(path->text(), QStringLiteral("/home/me/bell.mp3"));
    QTest::mouseDClick(path, Qt::LeftButton);  // cancelled: the path stays
    EXPECT_EQ(path->text(), QStringLiteral("/home/me/bell.mp3"));
}

// Without a sound module of this build, or without a sound output, the shutdown would come in
// silence: the user is told when the time is set with a sound, not at the shutdown.
class SilentSoundTest : public PowerTest, public ::testing::WithParamInterface<const char*> {};

// The warning appears only when a music path is set. It comes after the success box with a Warning
// icon, and the new minute is stored anyway.
TEST_P(SilentSoundTest, ASoundThatCannotPlayIsToldWhenTheTimeIsSet) {
    ASSERT_NE(start(), nullptr);
    ASSERT_NE(openSchedule(), nullptr);
    const QString refusal = QString::fromUtf8(GetParam());
    f.fakes().sound->unavailableText = refusal;
    setTime(QStringLiteral("22:30"));
    ASSERT_EQ(f.fakes().messageBoxes->shown.size(), 1);  // without a sound nothing is missed

    in<QLineEdit>("音乐路径")->setText(QStringLiteral("/home/me/bell.mp3"));
    setTime(QStringLiteral("22:31"));
    ASSERT_EQ(f.fakes().messageBoxes->shown.size(), 3);
    EXPECT_EQ(f.fakes().messageBoxes->shown[1].text, QStringLiteral("设置成功！关机时间为:22:31"));
    EXPECT_EQ(f.fakes().messageBoxes->shown[2].text, refusal);
    EXPECT_EQ(f.fakes().messageBoxes->shown[2].style, orvane::services::MessageIcon::Warning);
    EXPECT_EQ(f.globals().ShutdownMinute, QStringLiteral("31"));
}

INSTANTIATE_TEST_SUITE_P(Causes, SilentSoundTest,
                         ::testing::Values("声音模块不属于此版本，无法使用。请重新安装 Orvane。",
                                           "本机没有可用的声音输出设备，无法播放声音。"));

// Labels are found by their text among TransparentLabel children. After each press, exactly the
// matching radio is checked; pressing in the order 2, 0, 1 shows that earlier choices are cleared.
TEST_F(PowerTest, EachDayChoiceLabelChecksItsOwnRadioOnly) {
    ASSERT_NE(start(), nullptr);
    ASSERT_NE(openSchedule(), nullptr);
    const char* const labels[] = {"每 天", "周一到周六", "某 天"};
    const char* const radios[] = {"单选框4", "单选框5", "单选框6"};
    for (int pressed : {2, 0, 1}) {
        for (auto* label : shutdown->findChildren<orvane::ui::TransparentLabel*>()) {
            if (label->text() == QString::fromUtf8(labels[pressed])) QTest::mousePress(label, Qt::LeftButton);
        }
        for (int i = 0; i < 3; ++i) EXPECT_EQ(in<QRadioButton>(radios[i])->isChecked(), i == pressed) << radios[i];
    }
}

}  // namespace
