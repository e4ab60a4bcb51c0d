/*
 * Names the holiday of a date from a fixed table of 54 solar and lunar rows, searched in order.
 * holidayTextFor converts the date to the lunar calendar and passes zeros in place of the lunar
 * month and day when lunar rows must not match.
 */
#include "datetime/HolidayTable.h"

#include "calendar/LunarCalendar.h"

#include <array>

namespace orvane::core {

namespace {

enum class Calendar { Solar, Lunar };

// A row matches every day of its month from firstDay to lastDay inclusive, so {Solar, 5, 1, 3}
// covers May 1 to 3.
struct Holiday {
    Calendar calendar;
    int month;
    int firstDay;
    int lastDay;
    const char* name;
};

// Order matters: the first matching row names the day.
constexpr std::array<Holiday, 54> Holidays = {{
    {Calendar::Solar, 1, 1, 1, "元旦"},           {Calendar::Solar, 5, 1, 3, "劳动节"},
    {Calendar::Solar, 10, 1, 3, "国庆节"},        {Calendar::Lunar, 1, 1, 3, "春节"},
    {Calendar::Solar, 2, 14, 14, "情人节"},       {Calendar::Solar, 3, 5, 5, "学雷锋纪念日"},
    {Calendar::Solar, 3, 8, 8, "妇女节"},         {Calendar::Solar, 3, 12, 12, "植树节"},
    {Calendar::Solar, 3, 15, 15, "消费者权益日"}, {Calendar::Solar, 4, 1, 1, "愚人节"},
    {Calendar::Solar, 4, 7, 7, "世界卫生日"},     {Calendar::Solar, 4, 22, 22, "世界地球日"},
    {Calendar::Solar, 5, 4, 4, "青年节"},         {Calendar::Solar, 5, 8, 8, "世界红十字日"},
    {Calendar::Solar, 5, 12, 12, "国际护士节"},   {Calendar::Solar, 5, 15, 15, "国际家庭日"},
    {Calendar::Solar, 5, 17, 17, "国际电信日"},   {Calendar::Solar, 6, 1, 1, "国际儿童节"},
    {Calendar::Solar, 6, 5, 5, "世界环境保护日"}, {Calendar::Solar, 6, 6, 6, "全国爱眼日"},
    {Calendar::Solar, 6, 25, 25, "全国土地日"},   {Calendar::Solar, 7, 1, 1, "香港回归中共诞辰"},
    {Calendar::Solar, 7, 7, 7, "抗战纪念日"},     {Calendar::Solar, 8, 1, 1, "建军节"},
    {Calendar::Solar, 8, 15, 15, "抗战胜利日"},   {Calendar::Solar, 9, 9, 9, "毛泽东逝世纪念日"},
    {Calendar::Solar, 9, 8, 8, "国际扫盲日"},     {Calendar::Solar, 9, 10, 10, "教师节"},
    {Calendar::Solar, 9, 27, 27, "世界旅游日"},   {Calendar::Solar, 9, 28, 28, "孔子诞辰"},
    {Calendar::Solar, 10, 6, 6, "老人节"},        {Calendar::Solar, 10, 9, 9, "世界邮政日"},
    {Calendar::Solar, 10, 14, 14, "世界标准日"},  {Calendar::Solar, 10, 16, 16, "世界粮食日"},
    {Calendar::Solar, 10, 24, 24, "联合国日"},    {Calendar::Solar, 11, 20, 22, "彝族年"},
    {Calendar::Solar, 11, 12, 12, "孙中山诞辰"},  {Calendar::Solar, 12, 5, 5, "国际志愿人员日"},
    {Calendar::Solar, 12, 20, 20, "澳门回归"},    {Calendar::Solar, 12, 25, 25, "圣诞节"},
    {Calendar::Solar, 12, 26, 26, "毛泽东诞辰"},  {Calendar::Solar, 5, 20, 20, "母亲节"},
    {Calendar::Solar, 6, 30, 30, "父亲节"},       {Calendar::Solar, 7, 30, 30, "被奴国周"},
    {Calendar::Solar, 11, 24, 24, "感恩节"},      {Calendar::Lunar, 1, 15, 15, "元宵节"},
    {Calendar::Lunar, 5, 5, 5, "端午节"},         {Calendar::Lunar, 6, 24, 26, "火把节"},
    {Calendar::Lunar, 7, 7, 7, "七夕情人节"},     {Calendar::Lunar, 7, 15, 15, "中元节"},
    {Calendar::Lunar, 8, 15, 15, "中秋节"},       {Calendar::Lunar, 9, 9, 9, "重阳节"},
    {Calendar::Lunar, 12, 8, 8, "腊八节"},        {Calendar::Lunar, 12, 24, 24, "小年"},
}};

}  // namespace

// May 4 falls past the May 1–3 row and is named by a later row. When October 1 is also lunar 8/15,
// the National Day row comes first in the table, so the Mid-Autumn row never names that day.
QString holidayText(int solarMonth, int solarDay, int lunarMonth, int lunarDay) {
    for (const Holiday& holiday : Holidays) {
        const bool solar = holiday.calendar == Calendar::Solar;
        const int month = solar ? solarMonth : lunarMonth;
        const int day = solar ? solarDay : lunarDay;
        if (month == holiday.month && day >= holiday.firstDay && day <= holiday.lastDay) {
            // The names are decoded as UTF-8.
            return QString::fromUtf8(holiday.name);
        }
    }
    // An empty text means no row matched.
    return {};
}

QString holidayTextFor(const QDate& date) {
    // An invalid date gives an empty text without a conversion.
    if (!date.isValid()) return {};
    const calendar::LunarDate lunar = calendar::toLunar(date);
    // A lunar holiday falls in its regular month only, never again in a leap month of that number.
    const bool lunarRows = lunar.valid && !lunar.leapMonth;
    // Lunar months start at 1, so passing 0 and 0 disables every lunar row while solar rows still
    // match: a date outside the lunar table still gets its January 1 holiday.
    return lunarRows ? holidayText(date.month(), date.day(), lunar.month, lunar.day)
                     : holidayText(date.month(), date.day(), 0, 0);
}

}  // namespace orvane::core
