#include "datetime/DateDisplay.h"

#include "calendar/LunarCalendar.h"
#include "datetime/HolidayTable.h"

#include <QStringList>

namespace orvane::core {

QString timeText(const QTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }

QString weekdayName(const QDate& date) {
    // Indexed by QDate::dayOfWeek(), which counts Monday as 1 and Sunday as 7.
    static const QStringList names = {QStringLiteral("星期一"), QStringLiteral("星期二"), QStringLiteral("星期三"),
                                      QStringLiteral("星期四"), QStringLiteral("星期五"), QStringLiteral("星期六"),
                                      QStringLiteral("星期日")};
    const int day = date.dayOfWeek();
    if (day < 1 || day > names.size()) return {};
    return names[day - 1];
}

QString dateLabelText(const QDate& date) {
    const QString lineEnd = QStringLiteral("\r\n");
    // Beyond the calendar's table there is no lunar line rather than an empty "农历年月".
    QString pattern = DatePattern;
    if (!calendar::toLunar(date).valid) pattern.truncate(pattern.indexOf(lineEnd) + lineEnd.size());
    return calendar::formatDate(date, pattern) + weekdayName(date) + lineEnd + holidayTextFor(date);
}

QString shutdownDateLabelText(const QDate& date) {
    return calendar::formatDate(date, ShutdownDatePattern) + weekdayName(date) + QStringLiteral("\r\n\r\n") +
           holidayTextFor(date);
}

}  // namespace orvane::core
