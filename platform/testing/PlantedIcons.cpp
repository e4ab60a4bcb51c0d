/*
 * Builds small image files for tests: a solid PNG, a one-pixel PNG whose header claims another
 * size, and an icon file that wraps PNG images.
 */
#include "testing/PlantedIcons.h"

#include <QBuffer>
#include <QDataStream>
#include <QHash>
#include <QImage>
#include <QImageReader>

namespace orvane::testing {

QByteArray pngOf(QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray pngDeclaring(QSize size) {
    QByteArray bytes = pngOf(QSize(1, 1), Qt::red);
    QByteArray header;
    // QDataStream writes big-endian by default, the byte order PNG expects.
    QDataStream(&header, QIODevice::WriteOnly) << quint32(size.width()) << quint32(size.height());
    // The header's width and height follow the signature and the chunk's length and type; its CRC-32
    // covers type and data.
    bytes.replace(16, 8, header);
    quint32 crc = 0xffffffffu;
    // Bytes 12 to 28 are the header chunk's type and its 13 data bytes. The sum is taken bit by
    // bit and stored complemented.
    for (int i = 12; i < 29; ++i) {
        crc ^= static_cast<uchar>(bytes[i]);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    QByteArray sum;
    QDataStream(&sum, QIODevice::WriteOnly) << quint32(~crc);
    return bytes.replace(29, 4, sum);
}

QByteArray icoOf(const QList<QByteArray>& images) {
    QList<QByteArray> stored;
    QHash<QByteArray, quint32> offsets;
    // Data starts after the 6-byte header and one 16-byte directory entry per image, duplicates
    // included. Identical images share one offset.
    quint32 next = 6 + 16 * quint32(images.size());
    for (const QByteArray& image : images) {
        if (offsets.contains(image)) continue;
        offsets.insert(image, next);
        stored.append(image);
        next += image.size();
    }
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(images.size());
    for (const QByteArray& image : images) {
        QBuffer buffer;
        buffer.setData(image);
        buffer.open(QIODevice::ReadOnly);
        // The reader gives the size from the PNG header without decoding the image.
        const QSize size = QImageReader(&buffer, "png").size();
        // One byte a side, 0 for 256 or more.
        out << quint8(size.width() < 256 ? size.width() : 0) << quint8(size.height() < 256 ? size.height() : 0)
            << quint8(0) << quint8(0) << quint16(1) << quint16(32) << quint32(image.size()) << offsets.value(image);
    }
    // Each distinct image is written once, in order of first appearance, matching the offsets
    // computed above.
    for (const QByteArray& image : stored) out.writeRawData(image.constData(), image.size());
    return bytes;
}

}  // namespace orvane::testing
