#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// The conversions behind the text tools. Texts of multi-line boxes come in with "\n" line breaks;
// the byte-counting tools see them as CR LF, as the boxes' text is on disk and on the clipboard.
namespace orvane::desk::texttools {

// Martian script: each character found in the source table becomes the character at the same
// position of the other table (its first occurrence decides); every other character stays.
QString ConvertMartianText(const QString& text, bool toMartian);
// The number of pairs in the shipped table and the pair at a position (for checking the data).
int martianTableSize();
QString martianPlainAt(int position);

// Simplified and traditional Chinese, character by character and by phrase.
QString toTraditional(const QString& text);
QString toSimplified(const QString& text);

// Pinyin of a text, character by character: each character GBK writes in two bytes gives its
// reading with its first letter upper case (nothing for a sign), then a blank; each run of one-byte
// characters (Latin letters, digits, ASCII signs, blanks, line breaks) is passed on as it stands,
// then a blank.
QString pinyinOfText(const QString& text);

// One hexadecimal pair ("0A", "ff") as a number; a character that is no hexadecimal digit counts 0.
int HexPairToNumber(const QByteArray& pair);
// The text's GBK bytes, every space removed, then each pair of bytes as a decimal number followed
// by ",".
QString hexPairsToDecimal(const QString& text);
// The same numbers for a text that comes a part at a time (a part never ends inside a surrogate
// pair), themselves a part at a time: each call gives the next part, an empty text after the last.
std::function<QString()> hexPairsToDecimalInParts(std::function<QString()> nextTextPart);

// The most digits the capital numerals write: with 亿亿 the largest unit, up to 10^20 - 1.
constexpr int MaximumCapitalDigits = 20;

// The whole part of a number (a fraction is dropped toward zero) in Chinese capital (financial)
// numerals, e.g. -105.7 -> "负壹佰零伍". The text is one number and nothing else, blanks around it
// aside: an optional sign, digits with an optional point and fraction, an optional exponent;
// full-width digits count as digits.
struct CapitalNumerals {
    enum class Outcome { Written, NotANumber, TooLarge };
    Outcome outcome = Outcome::NotANumber;
    QString numerals;
};
CapitalNumerals capitalNumeralsOf(const QString& text);

// A multi-line box's text with CR LF line breaks, as the box gives it to files and byte counts.
QString withCrLf(const QString& text);

}  // namespace orvane::desk::texttools
