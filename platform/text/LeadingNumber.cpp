#include "text/LeadingNumber.h"

#include <limits>

namespace orvane::text {

namespace {

// Index of the first digit of the leading number and its sign, or -1.
qsizetype numberStart(const QString& text, bool& negative) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
    negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    if (i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) return i;
    return -1;
}

}  // namespace

qint64 leadingInteger(const QString& text) {
    bool negative = false;
    qsizetype i = numberStart(text, negative);
    if (i < 0) return 0;
    constexpr qint64 Max = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        const int digit = text[i].unicode() - '0';
        if (value > (Max - digit) / 10) {
            value = Max;  // a number too long to hold stays at the largest one
            break;
        }
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

bool startsWithNumber(const QString& text) {
    bool negative = false;
    return numberStart(text, negative) >= 0;
}

}  // namespace orvane::text
