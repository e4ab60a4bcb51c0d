#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <optional>

// Files, digests and byte lengths speak GBK; everything inside the program is QString.
namespace orvane::text {

// The text's GBK bytes, or nothing when GBK cannot hold one of its characters (a character
// outside GBK, or one the converter would silently drop, such as a zero-width joiner or a BOM).
std::optional<QByteArray> toGbkExact(const QString& text);
bool fitsGbk(const QString& text);

// Lossy encoding for places where nothing is stored: unsupported characters become "?" or vanish.
QByteArray toGbk(const QString& text);
// Every byte that starts no GBK character (a lead byte at the very end included) reads as one U+FFFD.
QString fromGbk(const QByteArray& bytes);

// Decodes one whole piece of GBK text after another with one converter (opening one is the costly
// part), each piece as fromGbk does: a lead byte at a piece's end never takes the next piece's first.
class GbkDecoder {
public:
    QString decode(const QByteArray& bytes);

private:
    QStringDecoder decoder_{"GBK"};
};

// Number of bytes the text takes when written as GBK (two per Chinese character, one per ASCII
// character); a character GBK cannot hold is never written, so it counts nothing.
qsizetype gbkLength(const QString& text);
// MD5 of the text's GBK bytes as 32 lowercase hexadecimal digits; the empty text when GBK cannot
// hold the text, so two texts that differ only in such characters never share a digest.
QString md5Hex(const QString& text);

}  // namespace orvane::text
