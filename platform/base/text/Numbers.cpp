#include "text/Numbers.h"

#include <cmath>
#include <limits>

namespace orvane::text {

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

qsizetype skipDigits(const QString& text, qsizetype i) {
    while (i < text.size() && isDigit(text[i])) ++i;
    return i;
}

bool isSign(QChar c) { return c == QLatin1Char('+') || c == QLatin1Char('-'); }

}  // namespace

double leadingNumber(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && (text[start] == QLatin1Char(' ') || text[start] == QLatin1Char('\t'))) ++start;
    qsizetype i = start;
    if (i < text.size() && isSign(text[i])) ++i;
    const qsizetype integerStart = i;
    i = skipDigits(text, i);
    bool digits = i > integerStart;
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        const qsizetype fractionStart = i + 1;
        const qsizetype fractionEnd = skipDigits(text, fractionStart);
        // A dot counts only beside a digit on at least one side: "5." and ".5" are numbers, a lone
        // "." is not.
        if (digits || fractionEnd > fractionStart) {
            digits = true;
            i = fractionEnd;
        }
    }
    if (!digits) return 0;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype exponent = i + 1;
        if (exponent < text.size() && isSign(text[exponent])) {
            negativeExponent = text[exponent] == QLatin1Char('-');
            ++exponent;
        }
        const qsizetype exponentEnd = skipDigits(text, exponent);
        // An exponent without digits is not part of the number: "12e" and "3e-" read as 12 and 3,
        // and the sign seen is forgotten.
        if (exponentEnd > exponent) {
            i = exponentEnd;
        } else {
            negativeExponent = false;
        }
    }
    bool ok = false;
    const double value = text.mid(start, i - start).toDouble(&ok);
    if (ok) return value;
    // toDouble refuses what a double cannot hold: too small is 0, too large lies at the end its
    // sign names.
    if (negativeExponent) return 0;
    const bool negative = text[start] == QLatin1Char('-');
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

int leadingWholeNumber(const QString& text) {
    // std::trunc cuts toward zero, so "-3.9" gives -3; "1e999" reads as infinity and lands on the
    // int maximum below.
    const double value = std::trunc(leadingNumber(text));
    if (std::isnan(value)) return 0;
    if (value <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (value >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

bool startsWithNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
    if (i < text.size() && isSign(text[i])) ++i;
    // Only a digit right after the sign counts, so "+.5" is false even though leadingNumber reads
    // it as 0.5.
    return i < text.size() && isDigit(text[i]);
}

}  // namespace orvane::text
