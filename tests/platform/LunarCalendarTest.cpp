#include "calendar/LunarCalendar.h"

#include <gtest/gtest.h>

namespace orvane::calendar {
namespace {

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

INSTANTIATE_TEST_SUITE_P(KnownDates, LunarConversionTest,
                         ::testing::Values(ConversionCase{QDate(2027, 2, 6), 2027, 1, 1, false},
                                           ConversionCase{QDate(2027, 2, 5), 2026, 12, 29, false},
                                           ConversionCase{QDate(2026, 9, 25), 2026, 8, 15, false},
                                           ConversionCase{QDate(2025, 1, 29), 2025, 1, 1, false},
                                           ConversionCase{QDate(2025, 7, 18), 2025, 6, 24, false},
                                           ConversionCase{QDate(2025, 8, 17), 2025, 6, 24, true},
                                           ConversionCase{QDate(2020, 2, 29), 2020, 2, 7, false}));

TEST(LunarCalendarTest, DatesOutsideTheTableAreNotValid) {
    EXPECT_FALSE(toLunar(QDate(1899, 12, 31)).valid);
    EXPECT_FALSE(toLunar(QDate(2150, 6, 1)).valid);
    EXPECT_FALSE(toLunar(QDate(-44, 3, 15)).valid);
    EXPECT_FALSE(toLunar(QDate()).valid);
}

TEST(LunarCalendarTest, FormatFillsAllSixFieldsAndKeepsTheRest) {
    EXPECT_EQ(formatDate(QDate(2026, 9, 25), QStringLiteral("公历%y-%m-%d，农历%S年%M月%D %x 100%")),
              QStringLiteral("公历2026-9-25，农历丙午年八月十五 %x 100%"));
}

struct WordingCase {
    QDate solar;
    const char* expected;
};

class LunarWordingTest : public ::testing::TestWithParam<WordingCase> {};

TEST_P(LunarWordingTest, YearMonthAndDayAreWrittenInChinese) {
    EXPECT_EQ(formatDate(GetParam().solar, QStringLiteral("%S年%M月%D")), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Wordings, LunarWordingTest,
    ::testing::Values(
        WordingCase{QDate(2027, 2, 6), "丁未年正月初一"}, WordingCase{QDate(2027, 2, 5), "丙午年腊月廿九"},
        WordingCase{QDate(2026, 12, 9), "丙午年冬月初一"}, WordingCase{QDate(2026, 11, 9), "丙午年十月初一"},
        WordingCase{QDate(2025, 8, 17), "乙巳年闰六月廿四"}, WordingCase{QDate(2027, 2, 15), "丁未年正月初十"},
        WordingCase{QDate(2026, 3, 3), "丙午年正月十五"}, WordingCase{QDate(2026, 3, 8), "丙午年正月二十"},
        WordingCase{QDate(2026, 3, 9), "丙午年正月廿一"}, WordingCase{QDate(2026, 3, 18), "丙午年正月三十"},
        WordingCase{QDate(2024, 2, 10), "甲辰年正月初一"}, WordingCase{QDate(1900, 2, 1), "庚子年正月初二"}));

TEST(LunarCalendarTest, UnconvertibleDateLeavesTheLunarFieldsEmpty) {
    EXPECT_EQ(formatDate(QDate(1800, 5, 6), QStringLiteral("%y/%m/%d [%S|%M|%D]")), QStringLiteral("1800/5/6 [||]"));
}

}  // namespace
}  // namespace orvane::calendar
