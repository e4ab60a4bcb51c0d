#pragma once

#include <QString>

namespace orvane::text {

// The whole number a text begins with, read as the program's settings and entries have always been
// read: leading blanks are skipped, a sign is taken, then decimal digits up to the first other
// character (" 8:" reads 8, "-5x" reads -5); a text without such a beginning reads 0.
qint64 leadingInteger(const QString& text);

// Whether the text begins with a number by the same rule (blanks, an optional sign, a digit).
bool startsWithNumber(const QString& text);

}  // namespace orvane::text
