#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Files, digests and byte lengths speak GBK; everything inside the program is QString.
namespace orvane::text {

// The text's GBK bytes, or nothing when GBK cannot hold one of its characters (a character
// outside GBK, or one the converter would silently drop, such as a zero-width joiner or a BOM).
std::optional<QByteArray> toGbkExact(const QString& text);
bool fitsGbk(const QString& text);

// Lossy encoding for places where nothing is stored: unsupported characters become "?" or vanish.
QByteArray toGbk(const QString& text);
QString fromGbk(const QByteArray& bytes);
// Number of bytes the text takes when written as GBK (two per Chinese character, one per ASCII
// character); a character GBK cannot hold is never written, so it counts nothing.
qsizetype gbkLength(const QString& text);
// MD5 of the text's GBK bytes as 32 lowercase hexadecimal digits; the empty text when GBK cannot
// hold the text, so two texts that differ only in such characters never share a digest.
QString md5Hex(const QString& text);

}  // namespace orvane::text
