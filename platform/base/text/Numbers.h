#pragma once

#include <QString>

namespace orvane::text {

// A text read as a number the way the program's settings were always read: leading blanks and
// tabs skipped, then the longest leading decimal number (sign, digits, fraction, exponent);
// a text that starts with no number reads as 0 ("12abc" is 12, "abc" is 0).
double leadingNumber(const QString& text);

// The leading number cut to a whole number, held to the range of int (never undefined for huge
// values or for a text like "1e999").
int leadingWholeNumber(const QString& text);

// Whether the text begins with a whole number: blanks and tabs, an optional sign, then a digit.
bool startsWithNumber(const QString& text);

}  // namespace orvane::text
