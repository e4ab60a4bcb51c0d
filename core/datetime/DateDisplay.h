#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace orvane::core {

inline const QString DatePattern = QStringLiteral("  %y年%m月%d日  \r\n农历%S年%M月%D\r\n");
// The same fields with every line break doubled, for the scheduled-shutdown window.
inline const QString ShutdownDatePattern = QStringLiteral("  %y年%m月%d日  \r\n\r\n农历%S年%M月%D\r\n\r\n");

// 09:05:07
QString timeText(const QTime& t);

// 星期日 … 星期六
QString weekdayName(const QDate& date);

// The date with its lunar date, the weekday and the day's holiday (empty on ordinary days), each line
// ended by CR LF except the holiday. Dates the lunar calendar does not cover have no lunar line.
QString dateLabelText(const QDate& date);

// The scheduled-shutdown window's date: the same lines as dateLabelText, each followed by an empty
// line, so that a day without a holiday ends with CR LF CR LF.
QString shutdownDateLabelText(const QDate& date);

}  // namespace orvane::core
