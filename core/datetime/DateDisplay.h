#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace orvane::core {

inline const QString DatePattern = QStringLiteral("  %y年%m月%d日  \r\n农历%S年%M月%D\r\n");

// 09:05:07
QString timeText(const QTime& t);

// 星期日 … 星期六
QString weekdayName(const QDate& date);

// The date with its lunar date, the weekday and the day's holiday (empty on ordinary days), each line
// ended by CR LF except the holiday. Dates the lunar calendar does not cover have no lunar line.
QString dateLabelText(const QDate& date);

}  // namespace orvane::core
