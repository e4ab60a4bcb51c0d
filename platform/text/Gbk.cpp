/*
 * Converts between QString and GBK bytes with Qt's codec classes, and builds byte counts and MD5
 * digests on the lossy encoding.
 */
#include "text/Gbk.h"

#include <QCryptographicHash>
#include <QStringDecoder>
#include <QStringEncoder>

namespace orvane::text {

QByteArray toGbk(const QString& text) {
    QStringEncoder encoder("GBK");
    return encoder.encode(text);
}

QString fromGbk(const QByteArray& bytes) {
    QStringDecoder decoder("GBK");
    return decoder.decode(bytes);
}

std::optional<QByteArray> toGbkExact(const QString& text) {
    QByteArray bytes = toGbk(text);
    // A character the encoder replaced or dropped decodes back differently, so the round trip
    // exposes it.
    if (fromGbk(bytes) != text) return std::nullopt;
    return bytes;
}

qsizetype gbkLength(const QString& text) { return toGbk(text).size(); }

QString md5Hex(const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(toGbk(text), QCryptographicHash::Md5).toHex());
}

}  // namespace orvane::text
