/*
 * Checks the Gregorian-to-lunar conversion and the date formatting built on it. toLunar is
 * compared with fixed known dates, with dates outside its range, and, for five months, with ICU's
 * chinese calendar; each check covers the month, the day and the leap flag. formatDate is checked
 * for filling in both solar and lunar placeholders and for writing the lunar year, month and day
 * in Chinese. A final test measures the heap around a thousand calls to formatDate, so that a
 * per-call allocation that is never released shows up as growth.
 */
#include "calendar/LunarCalendar.h"

#include <gtest/gtest.h>
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <malloc.h>
#include <memory>

namespace orvane::calendar {
namespace {

// One expected conversion. The lunar year can lag the solar one: 2027-02-05 is still lunar 2026,
// month 12, day 29, and the next day opens lunar 2027.
struct ConversionCase {
    QDate solar;
    int year;
    int month;
    int day;
    bool leapMonth;
};

class LunarConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(LunarConversionTest, MatchesTheKnownLunarDate) {
    const ConversionCase& c = GetParam();
    const LunarDate lunar = toLunar(c.solar);
    ASSERT_TRUE(lunar.valid);
    EXPECT_EQ(lunar.year, c.year);
    EXPECT_EQ(lunar.month, c.month);
    EXPECT_EQ(lunar.day, c.day);
    EXPECT_EQ(lunar.leapMonth, c.leapMonth);
}

// 2025-07-18 and 2025-08-17 both give month 6, day 24, and only leapMonth tells them apart. The
// first two cases sit on either side of a lunar new year, and 2020-02-29 is a Gregorian leap day.
INSTANTIATE_TEST_SUITE_P(KnownDates, LunarConversionTest,
                         ::testing::Values(ConversionCase{QDate(2027, 2, 6), 2027, 1, 1, false},
                                           ConversionCase{QDate(2027, 2, 5), 2026, 12, 29, false},
                                           ConversionCase{QDate(2026, 9, 25), 2026, 8, 15, false},
                                           ConversionCase{QDate(2025, 1, 29), 2025, 1, 1, false},
                                           ConversionCase{QDate(2025, 7, 18), 2025, 6, 24, false},
                                           ConversionCase{QDate(2025, 8, 17), 2025, 6, 24, true},
                                           ConversionCase{QDate(2020, 2, 29), 2020, 2, 7, false}));

// Dates on either side of the table's span, a negative year and a null QDate all give valid ==
// false rather than a made-up date.
TEST(LunarCalendarTest, DatesOutsideTheTableAreNotValid) {
    EXPECT_FALSE(toLunar(QDate(1899, 12, 31)).valid);
    EXPECT_FALSE(toLunar(QDate(2150, 6, 1)).valid);
    EXPECT_FALSE(toLunar(QDate(-44, 3, 15)).valid);
    EXPECT_FALSE(toLunar(QDate()).valid);
}

// %y, %m and %d are written without zero padding (9, not 09). The unknown %x and the lone trailing
// % are copied through unchanged.
TEST(LunarCalendarTest, FormatFillsAllSixFieldsAndKeepsTheRest) {
    EXPECT_EQ(formatDate(QDate(2026, 9, 25), QStringLiteral("公历%y-%m-%d，农历%S年%M月%D %x 100%")),
              QStringLiteral("公历2026-9-25，农历丙午年八月十五 %x 100%"));
}

struct WordingCase {
    QDate solar;
    const char* expected;
};

class LunarWordingTest : public ::testing::TestWithParam<WordingCase> {};

// The format holds only the three lunar placeholders, so the expected string is exactly the lunar
// wording and nothing else.
TEST_P(LunarWordingTest, YearMonthAndDayAreWrittenInChinese) {
    EXPECT_EQ(formatDate(GetParam().solar, QStringLiteral("%S年%M月%D")), QString::fromUtf8(GetParam().expected));
}

// The cases pick the day numbers whose wording changes form (1, 10, 15, 20, 21, 30), months 10, 11
// and 12, a leap month, and 1900-02-01 near the start of the table.
INSTANTIATE_TEST_SUITE_P(
    Wordings, LunarWordingTest,
    ::testing::Values(
        WordingCase{QDate(2027, 2, 6), "丁未年正月初一"}, WordingCase{QDate(2027, 2, 5), "丙午年腊月廿九"},
        WordingCase{QDate(2026, 12, 9), "丙午年冬月初一"}, WordingCase{QDate(2026, 11, 9), "丙午年十月初一"},
        WordingCase{QDate(2025, 8, 17), "乙巳年闰六月廿四"}, WordingCase{QDate(2027, 2, 15), "丁未年正月初十"},
        WordingCase{QDate(2026, 3, 3), "丙午年正月十五"}, WordingCase{QDate(2026, 3, 8), "丙午年正月二十"},
        WordingCase{QDate(2026, 3, 9), "丙午年正月廿一"}, WordingCase{QDate(2026, 3, 18), "丙午年正月三十"},
        WordingCase{QDate(2024, 2, 10), "甲辰年正月初一"}, WordingCase{QDate(1900, 2, 1), "庚子年正月初二"}));

// The solar fields are still filled for 1800, while each lunar placeholder becomes empty text,
// which leaves "[||]".
TEST(LunarCalendarTest, UnconvertibleDateLeavesTheLunarFieldsEmpty) {
    EXPECT_EQ(formatDate(QDate(1800, 5, 6), QStringLiteral("%y/%m/%d [%S|%M|%D]")), QStringLiteral("1800/5/6 [||]"));
}

// ICU's chinese calendar, as an independent witness: it agrees with the published tables on
// these months (it errs elsewhere, so it is no reference for every date).
LunarDate icuLunar(const QDate& date) {
    // One status is shared by every ICU call. An ICU function that receives a failed status
    // returns without acting, so the single U_SUCCESS check at the end covers the whole sequence.
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> chinese(icu::Calendar::createInstance(
        icu::TimeZone::createTimeZone("Asia/Shanghai"), icu::Locale("zh_CN@calendar=chinese"), status));
    std::unique_ptr<icu::Calendar> gregorian(icu::Calendar::createInstance(
        icu::TimeZone::createTimeZone("Asia/Shanghai"), icu::Locale("en_US@calendar=gregorian"), status));
    // clear() drops the current time the calendar was created with, so that no unset field leaks
    // into getTime.
    gregorian->clear();
    // ICU months count from zero. Using noon in Shanghai keeps the instant well inside the civil
    // day, away from the midnight on which lunar days turn.
    gregorian->set(date.year(), date.month() - 1, date.day(), 12, 0, 0);
    chinese->setTime(gregorian->getTime(status), status);
    LunarDate lunar;
    // UCAL_MONTH is zero-based, so 1 is added to match toLunar. The year is not filled in, and
    // callers compare only month, day and leap flag.
    lunar.month = chinese->get(UCAL_MONTH, status) + 1;
    lunar.day = chinese->get(UCAL_DATE, status);
    lunar.leapMonth = chinese->get(UCAL_IS_LEAP_MONTH, status) != 0;
    lunar.valid = U_SUCCESS(status);
    return lunar;
}

// The five months the calendar library places one day off: all 30 days and the days on either
// side agree with the independent calendar.
TEST(LunarCalendarTest, CorrectedMonthsAgreeWithAnIndependentCalendar) {
    // Offsets -2 to 31 cover the two days before each month, its up to 30 days, and the days after
    // it. For 1933-07-22 the loop runs from 1933-07-20 to 1933-08-22.
    for (const QDate first :
         {QDate(1933, 7, 22), QDate(1954, 11, 25), QDate(1956, 12, 2), QDate(1978, 9, 2), QDate(2060, 4, 30)}) {
        for (int offset = -2; offset <= 31; ++offset) {
            const QDate date = first.addDays(offset);
            // Each failure message then names the date it occurred on.
            SCOPED_TRACE(date.toString(Qt::ISODate).toStdString());
            const LunarDate expected = icuLunar(date);
            ASSERT_TRUE(expected.valid);
            const LunarDate lunar = toLunar(date);
            EXPECT_EQ(lunar.month, expected.month);
            EXPECT_EQ(lunar.day, expected.day);
            EXPECT_EQ(lunar.leapMonth, expected.leapMonth);
        }
    }
}

// Adds cases to the wording test at both edges of the same five months. For example, 1933-07-22 is
// the 30th of the leap fifth month and 1933-07-23 is the first of the sixth.
INSTANTIATE_TEST_SUITE_P(
    CorrectedMonths, LunarWordingTest,
    ::testing::Values(
        WordingCase{QDate(1933, 7, 21), "癸酉年闰五月廿九"}, WordingCase{QDate(1933, 7, 22), "癸酉年闰五月三十"},
        WordingCase{QDate(1933, 7, 23), "癸酉年六月初一"}, WordingCase{QDate(1933, 8, 20), "癸酉年六月廿九"},
        WordingCase{QDate(1933, 8, 21), "癸酉年七月初一"}, WordingCase{QDate(1954, 11, 24), "甲午年十月廿九"},
        WordingCase{QDate(1954, 11, 25), "甲午年冬月初一"}, WordingCase{QDate(1954, 12, 24), "甲午年冬月三十"},
        WordingCase{QDate(1954, 12, 25), "甲午年腊月初一"}, WordingCase{QDate(1956, 12, 2), "丙申年冬月初一"},
        WordingCase{QDate(1978, 9, 2), "戊午年七月三十"}, WordingCase{QDate(1978, 9, 3), "戊午年八月初一"},
        WordingCase{QDate(1978, 9, 17), "戊午年八月十五"}, WordingCase{QDate(2060, 4, 30), "庚辰年四月初一"},
        WordingCase{QDate(2060, 5, 29), "庚辰年四月三十"}, WordingCase{QDate(2060, 5, 30), "庚辰年五月初一"}));

// Converting dates leaves nothing of the calendar library's behind: the heap in use does not grow
// with the number of dates (a converter dropped with lunar_date_free loses about 1.8 KB each time).
TEST(LunarCalendarTest, ConversionsLeaveNothingBehind) {
    // The untimed first call keeps one-time allocations made on first use out of the measured
    // difference.
    formatDate(QDate(2026, 7, 1), QStringLiteral("%S%M%D"));
    // uordblks is glibc's count of bytes in allocated chunks.
    const std::size_t before = mallinfo2().uordblks;
    for (int i = 0; i < 1000; ++i) formatDate(QDate(2026, 1, 1).addDays(i), QStringLiteral("%S%M%D"));
    const std::size_t after = mallinfo2().uordblks;
    // 16 KB across 1000 calls allows about 16 bytes per call.
    EXPECT_LT(after, before + 16 * 1024) << "heap grew by " << (after - before) << " bytes";
}

}  // namespace
}  // namespace orvane::calendar
