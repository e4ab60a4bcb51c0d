#pragma once

#include <QDate>
#include <QString>

namespace orvane::core {

// The name of the holiday on this day, or an empty text. Solar rows compare the Gregorian month and
// day, lunar rows the lunar ones; the table is searched in its order and the first match wins, so a
// lunar month or day of 0 matches no lunar row.
QString holidayText(int solarMonth, int solarDay, int lunarMonth, int lunarDay);

// The holiday of a Gregorian date, its lunar date taken from the calendar conversion. Lunar rows
// match no day of a leap month.
QString holidayTextFor(const QDate& date);

}  // namespace orvane::core
