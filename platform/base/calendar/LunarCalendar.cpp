#include "calendar/LunarCalendar.h"

#include <lunar-date/lunar-date.h>

#include <QLibrary>
#include <QStringList>
#include <memory>

namespace orvane::calendar {

namespace {

// The library's own Chinese wording follows the process locale through gettext (pinyin elsewhere),
// so only its numeric fields are read and the wording is built here.
constexpr const char* NumericFormat = "%(nian) %(yue) %(ri)";
constexpr char LeapMarker = '*';
// Noon keeps the library's 子时 day boundary at 23:00 out of the way.
constexpr guint8 ConversionHour = 12;

// The library and the GLib it pulls in are opened at the first conversion, not at the program's
// start, which shows the login window before any date.
struct LunarLibrary {
    decltype(&lunar_date_new) newDate = nullptr;
    decltype(&lunar_date_set_solar_date) setSolarDate = nullptr;
    decltype(&lunar_date_strftime) format = nullptr;
    decltype(&g_free) freeText = nullptr;
    decltype(&g_error_free) freeError = nullptr;

    LunarLibrary() {
        QLibrary library(QStringLiteral("lunar-date-3.0"), 1);
        // Resolved from the library's handle, GLib's calls come from the GLib it was linked with.
        newDate = reinterpret_cast<decltype(newDate)>(library.resolve("lunar_date_new"));
        setSolarDate = reinterpret_cast<decltype(setSolarDate)>(library.resolve("lunar_date_set_solar_date"));
        format = reinterpret_cast<decltype(format)>(library.resolve("lunar_date_strftime"));
        freeText = reinterpret_cast<decltype(freeText)>(library.resolve("g_free"));
        freeError = reinterpret_cast<decltype(freeError)>(library.resolve("g_error_free"));
    }
    bool loaded() const { return newDate && setSolarDate && format && freeText && freeError; }
};

const LunarLibrary& lunarLibrary() {
    static const LunarLibrary library;
    return library;
}

// One converter per thread, kept to the program's end: a converter handed back even with
// g_object_unref (lunar_date_free leaves the object itself behind, about 1.8 KB) still leaves the
// library's own date records behind, and each new one parses the library's holiday table again.
::LunarDate* converter() {
    thread_local ::LunarDate* const date = lunarLibrary().newDate();
    return date;
}

struct GlibStringDeleter {
    void operator()(gchar* text) const { lunarLibrary().freeText(text); }
};

QString stemBranchYear(int lunarYear) {
    static const QString stems = QStringLiteral("甲乙丙丁戊己庚辛壬癸");
    static const QString branches = QStringLiteral("子丑寅卯辰巳午未申酉戌亥");
    // 4 AD was a 甲子 year.
    const int cycle = ((lunarYear - 4) % 60 + 60) % 60;
    return QString(stems[cycle % 10]) + branches[cycle % 12];
}

QString monthName(int month, bool leap) {
    static const QStringList names = {QStringLiteral("正"), QStringLiteral("二"), QStringLiteral("三"),
                                      QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六"),
                                      QStringLiteral("七"), QStringLiteral("八"), QStringLiteral("九"),
                                      QStringLiteral("十"), QStringLiteral("冬"), QStringLiteral("腊")};
    if (month < 1 || month > names.size()) return {};
    return leap ? QStringLiteral("闰") + names[month - 1] : names[month - 1];
}

QString dayName(int day) {
    static const QString digits = QStringLiteral("一二三四五六七八九十");
    if (day < 1 || day > 30) return {};
    if (day <= 10) return QStringLiteral("初") + digits[day - 1];
    if (day < 20) return QStringLiteral("十") + digits[day - 11];
    if (day == 20) return QStringLiteral("二十");
    if (day < 30) return QStringLiteral("廿") + digits[day - 21];
    return QStringLiteral("三十");
}

LunarDate libraryLunar(const QDate& date) {
    if (!date.isValid() || date.year() < 1 || date.year() > 9999 || !lunarLibrary().loaded()) return {};

    const LunarLibrary& library = lunarLibrary();
    GError* error = nullptr;
    library.setSolarDate(converter(), static_cast<GDateYear>(date.year()), static_cast<GDateMonth>(date.month()),
                         static_cast<GDateDay>(date.day()), ConversionHour, &error);
    if (error) {
        library.freeError(error);
        return {};
    }

    const std::unique_ptr<gchar, GlibStringDeleter> text(library.format(converter(), NumericFormat));
    if (!text) return {};
    QStringList fields = QString::fromUtf8(text.get()).split(QLatin1Char(' '));
    if (fields.size() != 3) return {};

    LunarDate lunar;
    lunar.leapMonth = fields[1].startsWith(QLatin1Char(LeapMarker));
    if (lunar.leapMonth) fields[1].remove(0, 1);
    bool yearOk = false;
    bool monthOk = false;
    bool dayOk = false;
    lunar.year = fields[0].toInt(&yearOk);
    lunar.month = fields[1].toInt(&monthOk);
    lunar.day = fields[2].toInt(&dayOk);
    lunar.valid =
        yearOk && monthOk && dayOk && lunar.month >= 1 && lunar.month <= 12 && lunar.day >= 1 && lunar.day <= 30;
    return lunar.valid ? lunar : LunarDate{};
}

// Months whose first day the library's table puts one day off, against the published tables. Over
// the 30 days from the date given the lunar days run from `firstDay` on in the month named; a first
// day of 0 is the last day (the 30th) of the month before, which the library names correctly.
struct MonthCorrection {
    int year, month, day;
    int lunarMonth;
    bool leap;
    int firstDay;
};

constexpr MonthCorrection Corrections[] = {
    {1933, 7, 22, 6, false, 0},    // 闰五月三十, then 六月初一 on 07-23
    {1954, 11, 25, 11, false, 1},  // 冬月初一, not 十月三十
    {1956, 12, 2, 11, false, 1},   // 冬月初一, not 十月三十
    {1978, 9, 2, 8, false, 0},     // 七月三十, then 八月初一 on 09-03
    {2060, 4, 30, 4, false, 1},    // 四月初一, not 三月三十
};
constexpr int CorrectedDays = 30;

LunarDate corrected(const QDate& date, LunarDate lunar) {
    for (const MonthCorrection& c : Corrections) {
        const qint64 offset = QDate(c.year, c.month, c.day).daysTo(date);
        if (offset < 0 || offset >= CorrectedDays) continue;
        const int day = c.firstDay + int(offset);
        if (day == 0) {
            const LunarDate before = libraryLunar(date.addDays(-1));
            lunar.month = before.month;
            lunar.leapMonth = before.leapMonth;
            lunar.day = before.day + 1;
        } else {
            lunar.month = c.lunarMonth;
            lunar.leapMonth = c.leap;
            lunar.day = day;
        }
        return lunar;
    }
    return lunar;
}

}  // namespace

LunarDate toLunar(const QDate& date) {
    const LunarDate lunar = libraryLunar(date);
    return lunar.valid ? corrected(date, lunar) : lunar;
}

QString formatDate(const QDate& date, const QString& pattern) {
    const bool solarValid = date.isValid();
    const LunarDate lunar = toLunar(date);

    QString result;
    result.reserve(pattern.size() + 16);
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != QLatin1Char('%') || i + 1 == pattern.size()) {
            result += pattern[i];
            continue;
        }
        switch (pattern[i + 1].unicode()) {
            case 'y':
                if (solarValid) result += QString::number(date.year());
                break;
            case 'm':
                if (solarValid) result += QString::number(date.month());
                break;
            case 'd':
                if (solarValid) result += QString::number(date.day());
                break;
            case 'S':
                if (lunar.valid) result += stemBranchYear(lunar.year);
                break;
            case 'M':
                if (lunar.valid) result += monthName(lunar.month, lunar.leapMonth);
                break;
            case 'D':
                if (lunar.valid) result += dayName(lunar.day);
                break;
            default:
                result += pattern[i];
                continue;
        }
        ++i;
    }
    return result;
}

}  // namespace orvane::calendar
