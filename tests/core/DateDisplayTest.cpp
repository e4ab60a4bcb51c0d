/*
 * Tests the date strip of the main window. It covers clock and weekday text, holiday lookup both
 * from a date and from raw solar and lunar numbers, and the full four-line label text. It also
 * loads the real main window with a fake clock and checks that every drawn line of the label stays
 * inside the visible strip and clear of the clock.
 */
#include "datetime/DateDisplay.h"
#include "datetime/HolidayTable.h"
#include "mainwindow/MainWindow.h"
#include "support/ProgramFixture.h"
#include "support/WindowUnits.h"
#include "ui/GraphicButton.h"

#include <gtest/gtest.h>

namespace orvane::core {
namespace {

// Each field is padded to two digits, midnight included.
TEST(DateDisplayTest, TimeHasTwoDigitFields) {
    EXPECT_EQ(timeText(QTime(9, 5, 7)), QStringLiteral("09:05:07"));
    EXPECT_EQ(timeText(QTime(23, 59, 59)), QStringLiteral("23:59:59"));
    EXPECT_EQ(timeText(QTime(0, 0, 0)), QStringLiteral("00:00:00"));
}

// Seven days in a row starting on a Sunday must map to the names in order, index 0 first.
TEST(DateDisplayTest, WeekdayNamesRunFromSunday) {
    // 2027-02-07 is a Sunday.
    const char* const names[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    for (int i = 0; i < 7; ++i) {
        const QDate date = QDate(2027, 2, 7).addDays(i);
        EXPECT_EQ(weekdayName(date), QString::fromUtf8(names[i])) << date.toString(Qt::ISODate).toStdString();
    }
}

struct DateHolidayCase {
    QDate date;
    const char* expected;
};

class HolidayForDateTest : public ::testing::TestWithParam<DateHolidayCase> {};

// holidayTextFor converts the date to its lunar month and day and looks both up. A day without a
// holiday and an invalid date give an empty string.
TEST_P(HolidayForDateTest, NamesTheDay) {
    EXPECT_EQ(holidayTextFor(GetParam().date), QString::fromUtf8(GetParam().expected));
}

// The cases cover solar-only rows, lunar-only rows and days matching two rows where the earlier
// row wins. They also cover leap months, months the calendar library misplaces, days outside the
// lunar table and the invalid date.
INSTANTIATE_TEST_SUITE_P(
    Dates, HolidayForDateTest,
    ::testing::Values(DateHolidayCase{QDate(2026, 6, 25), "全国土地日"}, DateHolidayCase{QDate(2026, 5, 2), "劳动节"},
                      DateHolidayCase{QDate(2026, 11, 21), "彝族年"},
                      // Also lunar 8/15: the earlier row wins.
                      DateHolidayCase{QDate(2020, 10, 1), "国庆节"}, DateHolidayCase{QDate(2027, 2, 7), "春节"},
                      DateHolidayCase{QDate(2026, 2, 18), "春节"},
                      // Lunar 1/1 on 14 February: 春节 comes before 情人节.
                      DateHolidayCase{QDate(2010, 2, 14), "春节"}, DateHolidayCase{QDate(2024, 2, 14), "情人节"},
                      DateHolidayCase{QDate(2026, 3, 3), "元宵节"}, DateHolidayCase{QDate(2026, 9, 25), "中秋节"},
                      DateHolidayCase{QDate(2026, 10, 18), "重阳节"}, DateHolidayCase{QDate(2025, 7, 18), "火把节"},
                      // A lunar holiday falls in its regular month only, never in the leap month
                      // of the same number.
                      DateHolidayCase{QDate(2025, 8, 17), ""}, DateHolidayCase{QDate(2026, 8, 5), ""},
                      DateHolidayCase{QDate(2052, 9, 7), "中秋节"}, DateHolidayCase{QDate(2052, 10, 7), ""},
                      // Within the months the calendar library places one day off.
                      DateHolidayCase{QDate(1978, 9, 17), "中秋节"}, DateHolidayCase{QDate(1978, 9, 16), ""},
                      DateHolidayCase{QDate(1933, 8, 14), ""}, DateHolidayCase{QDate(1933, 8, 17), "火把节"},
                      // Beyond the lunar table the solar rows still answer.
                      DateHolidayCase{QDate(1850, 6, 25), "全国土地日"}, DateHolidayCase{QDate(1850, 6, 26), ""},
                      DateHolidayCase{QDate(), ""}));

struct HolidayCase {
    int solarMonth;
    int solarDay;
    int lunarMonth;
    int lunarDay;
    const char* expected;
};

class HolidayTableTest : public ::testing::TestWithParam<HolidayCase> {};

// Takes the four numbers directly. Lunar 0 matches no lunar row, so those cases test the solar
// rows alone.
TEST_P(HolidayTableTest, FirstMatchingRowWins) {
    const HolidayCase& c = GetParam();
    EXPECT_EQ(holidayText(c.solarMonth, c.solarDay, c.lunarMonth, c.lunarDay), QString::fromUtf8(c.expected));
}

// Several rows cover a span of days, and the day just past a span gives an empty string. Where
// solar and lunar both match, the earlier row in the table decides.
INSTANTIATE_TEST_SUITE_P(Rows, HolidayTableTest,
                         ::testing::Values(HolidayCase{1, 1, 12, 8, "元旦"}, HolidayCase{1, 2, 12, 8, "腊八节"},
                                           HolidayCase{5, 1, 0, 0, "劳动节"}, HolidayCase{5, 3, 0, 0, "劳动节"},
                                           HolidayCase{5, 4, 0, 0, "青年节"}, HolidayCase{10, 3, 8, 15, "国庆节"},
                                           HolidayCase{10, 4, 8, 15, "中秋节"}, HolidayCase{9, 10, 8, 15, "教师节"},
                                           HolidayCase{9, 9, 9, 9, "毛泽东逝世纪念日"},
                                           HolidayCase{9, 8, 0, 0, "国际扫盲日"}, HolidayCase{2, 14, 1, 3, "春节"},
                                           HolidayCase{2, 14, 1, 4, "情人节"}, HolidayCase{6, 1, 5, 5, "国际儿童节"},
                                           HolidayCase{6, 2, 5, 5, "端午节"}, HolidayCase{11, 20, 0, 0, "彝族年"},
                                           HolidayCase{11, 22, 0, 0, "彝族年"}, HolidayCase{11, 23, 0, 0, ""},
                                           HolidayCase{11, 12, 0, 0, "孙中山诞辰"}, HolidayCase{5, 20, 0, 0, "母亲节"},
                                           HolidayCase{7, 29, 6, 26, "火把节"}, HolidayCase{7, 29, 6, 27, ""},
                                           HolidayCase{8, 20, 7, 7, "七夕情人节"}, HolidayCase{8, 28, 7, 15, "中元节"},
                                           HolidayCase{1, 30, 12, 24, "小年"}, HolidayCase{1, 31, 12, 25, ""},
                                           // Lunar and solar numbers are not interchangeable.
                                           HolidayCase{1, 15, 12, 15, ""}, HolidayCase{4, 3, 0, 0, ""}));

// The label has four "\r\n"-joined lines: the solar date padded with two spaces each side, the
// lunar year and day, the weekday and the holiday.
TEST(DateDisplayTest, LabelOfTheLunarNewYear) {
    EXPECT_EQ(dateLabelText(QDate(2027, 2, 6)),
              QStringLiteral("  2027年2月6日  \r\n农历丁未年正月初一\r\n星期六\r\n春节"));
}

// Without a holiday the fourth line stays empty, yet its line break is still written.
TEST(DateDisplayTest, LabelOfAnOrdinaryDayEndsWithTheLineBreak) {
    const QString text = dateLabelText(QDate(2026, 8, 4));
    EXPECT_EQ(text, QStringLiteral("  2026年8月4日  \r\n农历丙午年六月廿二\r\n星期二\r\n"));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
}

// Outside the lunar calendar the lunar line is dropped whole, leaving three lines.
TEST(DateDisplayTest, OutsideTheLunarCalendarTheLabelHasNoLunarLine) {
    EXPECT_EQ(dateLabelText(QDate(1850, 6, 25)), QStringLiteral("  1850年6月25日  \r\n星期二\r\n全国土地日"));
    EXPECT_EQ(dateLabelText(QDate(2101, 3, 1)), QStringLiteral("  2101年3月1日  \r\n星期二\r\n"));
}

// A day in a month whose lunar placement is corrected must still read as the first day of its
// lunar month.
TEST(DateDisplayTest, LabelInACorrectedMonth) {
    EXPECT_EQ(dateLabelText(QDate(1954, 11, 25)),
              QStringLiteral("  1954年11月25日  \r\n农历甲午年冬月初一\r\n星期四\r\n"));
}

// Every line of the strip, the holiday line of a four-line day included, lies inside the label and
// inside the strip that clips it, and clear of the clock beside it.
TEST(DateStripTest, EveryLineOfAFourLineHolidayIsReadable) {
    // The days cover a four-line holiday, an ordinary day, the lunar new year and a day beyond the
    // lunar table.
    for (const QDate day : {QDate(2026, 7, 1), QDate(2026, 12, 31), QDate(2027, 2, 6), QDate(1850, 6, 25)}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        testing::ProgramFixture f;
        f.writeDefaultAccounts();
        f.setCurrentUser(QStringLiteral("管理员"));
        // The fake clock is set to a moment with wide digits, and the clock-width check below
        // measures that same text.
        f.fakes().desktop->clock = QDateTime(day, QTime(23, 58, 59));
        MainWindow* window = MainWindow::load(f.state());
        ASSERT_NE(window, nullptr);
        auto* label = tests::unitOf<ui::TransparentLabel>(*window, "日期");
        ASSERT_NE(label, nullptr);
        QWidget* strip = label->parentWidget();
        // Moves the strip's rectangle into label coordinates and keeps only the part of the label
        // the strip does not clip.
        const QRect visible = label->rect().intersected(strip->rect().translated(-label->pos()));
        const QList<QRect> lines = label->lineInkRects();
        // SkipEmptyParts keeps the empty fourth line of an ordinary day from being counted, so one
        // ink rectangle is expected per written line.
        const qsizetype written = label->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size();
        ASSERT_EQ(lines.size(), written) << label->text().toStdString();
        for (int i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(visible.contains(lines[i])) << "line " << i << " at " << lines[i].y() << "+"
                                                    << lines[i].height() << " outside 0.." << visible.bottom();
            if (i > 0) {
                // Each line must start strictly below the bottom of the line above it.
                EXPECT_GT(lines[i].top(), lines[i - 1].bottom()) << "line " << i << " overlaps";
            }
        }
        const QRect clock = tests::unitOf(*window, "time")->geometry();
        const QFontMetrics clockMetrics(tests::unitOf(*window, "time")->font());
        // Measures the clock's drawn text with its font rather than using the widget's width,
        // which may be wider than the text.
        const int clockRight = clock.left() + clockMetrics.horizontalAdvance(QStringLiteral("23:58:59"));
        EXPECT_LT(clockRight, label->x() + lines[0].left());
        // Run under an X server with ORVANE_SHOT_DIR set, the test also leaves a picture of the window with each strip.
        const QString shots = qEnvironmentVariable("ORVANE_SHOT_DIR");
        if (!shots.isEmpty())
            window->grab().save(shots + QStringLiteral("/date-strip-") + day.toString(Qt::ISODate) +
                                QStringLiteral(".png"));
        // The test deletes the window it loaded before the next day builds a new fixture.
        delete window;
    }
}

}  // namespace
}  // namespace orvane::core
