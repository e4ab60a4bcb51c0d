#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Files, digests and byte lengths speak GBK; everything inside the program is QString.
namespace orvane::text {

QByteArray toGbk(const QString& text);
QString fromGbk(const QByteArray& bytes);
// The text's GBK bytes, or nothing when GBK cannot hold every character of it.
std::optional<QByteArray> toGbkExact(const QString& text);
// Number of bytes the text takes in GBK (two per Chinese character, one per ASCII character).
qsizetype gbkLength(const QString& text);
// MD5 of the text's GBK bytes as 32 lowercase hexadecimal digits.
QString md5Hex(const QString& text);

}  // namespace orvane::text
