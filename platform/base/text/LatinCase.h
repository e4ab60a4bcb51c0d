#pragma once

#include <QString>

namespace orvane::text {

// The text with its Latin small letters in capitals and every other character as it is: names in
// settings and account files are found without regard to Latin case only, as the Windows profile
// files do.
inline QString latinUpper(const QString& text) {
    QString folded = text;
    for (QChar& c : folded) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
    }
    return folded;
}

}  // namespace orvane::text
