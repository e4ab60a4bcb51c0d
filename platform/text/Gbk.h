#pragma once

#include <QByteArray>
#include <QString>

// Files, digests and byte lengths speak GBK; everything inside the program is QString.
namespace orvane::text {

QByteArray toGbk(const QString& text);
QString fromGbk(const QByteArray& bytes);
// Number of bytes the text takes in GBK (two per Chinese character, one per ASCII character).
qsizetype gbkLength(const QString& text);
// MD5 of the text's GBK bytes as 32 lowercase hexadecimal digits.
QString md5Hex(const QString& text);

}  // namespace orvane::text
