#pragma once

#include <QDate>
#include <QString>

namespace orvane::calendar {

struct LunarDate {
    int year = 0;
    int month = 0;
    int day = 0;
    bool leapMonth = false;
    bool valid = false;
};

// Dates the conversion table does not cover (roughly before 1900 or after 2100) come back not valid.
LunarDate toLunar(const QDate& date);

// Fills %y, %m, %d with the Gregorian year, month and day, and %S, %M, %D with the lunar year (丙午),
// month (正, 冬, 腊, 闰四) and day (初一 … 三十). Everything else is copied as it stands; the lunar
// fields stay empty where the date cannot be converted.
QString formatDate(const QDate& date, const QString& pattern);

}  // namespace orvane::calendar
