#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// The conversions behind the text tools. Texts of multi-line boxes come in with "\n" line breaks;
// the byte-counting tools see them as CR LF, as the boxes' text is on disk and on the clipboard.
namespace orvane::desk::texttools {

// Martian script: each character found in the source table becomes the character at the same
// position of the other table (its first occurrence decides); every other character stays.
QString ConvertMartianText(const QString& text, bool toMartian);
// The number of pairs in the shipped table and the pair at a position (for checking the data).
int martianTableSize();
QString martianPlainAt(int position);
QString martianLookAlikeAt(int position);

// Simplified and traditional Chinese, character by character and by phrase.
QString toTraditional(const QString& text);
QString toSimplified(const QString& text);

// Pinyin of every 2-byte GBK unit from the first byte, each with its first letter upper case and
// a blank after it; a unit that is no Chinese character has an empty pinyin.
QString pinyinOfUnits(const QString& text);

// One hexadecimal pair ("0A", "ff") as a number; a character that is no hexadecimal digit counts 0.
int HexPairToNumber(const QByteArray& pair);
// Every space removed, then each pair of bytes as a decimal number followed by ",".
QString hexPairsToDecimal(const QString& text);

// The leading number of a text cut to a 32-bit whole number the way the tool does it: fraction
// dropped toward zero, low 32 bits of the 64-bit whole number. A number outside the 64-bit range,
// an infinity or not-a-number gives 0.
std::int32_t toWrappedInt32(const QString& text);
// A whole number in Chinese capital (financial) numerals, e.g. -105 -> "负壹佰零伍".
QString capitalNumerals(std::int32_t value);

// A multi-line box's text with CR LF line breaks, as the box gives it to files and byte counts.
QString withCrLf(const QString& text);

}  // namespace orvane::desk::texttools
