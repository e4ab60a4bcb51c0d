#include "text/Gbk.h"

#include <QCryptographicHash>
#include <QStringDecoder>
#include <QStringEncoder>

namespace orvane::text {

std::optional<QByteArray> toGbkExact(const QString& text) {
    QStringEncoder encoder("GBK");
    QByteArray bytes = encoder.encode(text);
    // The converter drops default-ignorable characters without always flagging them, so the
    // bytes must also decode back to the very same text.
    if (encoder.hasError() || fromGbk(bytes) != text) return std::nullopt;
    return bytes;
}

bool fitsGbk(const QString& text) { return toGbkExact(text).has_value(); }

QByteArray toGbk(const QString& text) {
    QStringEncoder encoder("GBK");
    return encoder.encode(text);
}

QString fromGbk(const QByteArray& bytes) { return GbkDecoder().decode(bytes); }

QString GbkDecoder::decode(const QByteArray& bytes) {
    decoder_.resetState();
    // The converter keeps a lead byte at the end for a call that would bring its second byte, and
    // has no call that ends the text. A line feed, which no GBK character ends with, makes it decode
    // that byte as what it is then, an invalid one; the line feed is taken off again.
    QString text = decoder_.decode(bytes + '\n');
    text.chop(1);
    return text;
}

qsizetype gbkLength(const QString& text) {
    if (const std::optional<QByteArray> whole = toGbkExact(text)) return whole->size();
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype step = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        if (const std::optional<QByteArray> encoded = toGbkExact(text.mid(i, step))) bytes += encoded->size();
        i += step;
    }
    return bytes;
}

QString md5Hex(const QString& text) {
    const std::optional<QByteArray> bytes = toGbkExact(text);
    if (!bytes) return {};
    return QString::fromLatin1(QCryptographicHash::hash(*bytes, QCryptographicHash::Md5).toHex());
}

}  // namespace orvane::text
