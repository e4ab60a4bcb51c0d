#include "icons/IconFiles.h"

#include "ui/PictureFiles.h"

#include <QBuffer>
#include <QCache>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QtEndian>

namespace orvane::icons {

namespace {

// The size, when it has pixels and no more than an icon may declare.
QSize boundedSize(qint64 width, qint64 height) {
    if (width <= 0 || height <= 0 || width * height > MaxIconPixels) return {};
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

// The first image of the bytes in any format Qt reads but the icon formats, which hold several.
// A vector picture is drawn at the size wanted, whatever it declares; any other is decoded only
// when the size it declares is within bounds, since a format that cannot say is not bounded at all.
QImage decodeFirstImage(const QByteArray& bytes, QSize wanted) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    if (format.isEmpty() || format == "ico" || format == "cur") return {};
    const QSize declared = reader.size();
    if (format.startsWith("svg")) {
        reader.setScaledSize(declared.isEmpty() ? wanted : declared.scaled(wanted, Qt::KeepAspectRatio));
    } else if (!boundedSize(declared.width(), declared.height()).isValid()) {
        return {};
    }
    return reader.read();
}

// One image an icon or cursor file lists, with the size its own data declares.
struct IcoImage {
    int index = 0;
    QByteArray bytes;  // a view into the file's bytes
    QSize size;
    bool png = false;
};

bool isIcoFile(const QByteArray& file) {
    if (file.size() < 6) return false;
    const auto* data = reinterpret_cast<const uchar*>(file.constData());
    const quint16 type = qFromLittleEndian<quint16>(data + 2);
    return qFromLittleEndian<quint16>(data) == 0 && (type == 1 || type == 2);
}

// The first MaxIconImages images the file's directory lists whose size is within bounds. The size
// is the one the image's data declares, which is what a decoder allocates: a PNG inside says so in
// its header, a bitmap in its info header (twice its height, for the mask), and either may differ
// from the directory's one byte per side.
QList<IcoImage> icoImages(const QByteArray& file) {
    static const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);
    const auto* data = reinterpret_cast<const uchar*>(file.constData());
    const int count = qMin<int>(qFromLittleEndian<quint16>(data + 4), MaxIconImages);
    QList<IcoImage> images;
    for (int i = 0; i < count; ++i) {
        const qint64 entry = 6 + 16 * qint64(i);
        if (entry + 16 > file.size()) break;
        const qint64 length = qFromLittleEndian<quint32>(data + entry + 8);
        const qint64 offset = qFromLittleEndian<quint32>(data + entry + 12);
        if (length < 16 || offset + length > file.size()) continue;
        IcoImage image{i, QByteArray::fromRawData(file.constData() + offset, length), {}, false};
        image.png = image.bytes.startsWith(pngSignature);
        if (image.png) {
            QBuffer buffer;
            buffer.setData(image.bytes);
            buffer.open(QIODevice::ReadOnly);
            const QSize declared = QImageReader(&buffer, "png").size();
            image.size = boundedSize(declared.width(), declared.height());
        } else {
            const qint64 width = qFromLittleEndian<qint32>(data + offset + 4);
            const qint64 height = qFromLittleEndian<qint32>(data + offset + 8);
            image.size = boundedSize(qAbs(width), qAbs(height) / 2);
        }
        if (image.size.isValid()) images.append(image);
    }
    return images;
}

int extent(QSize size) { return qMax(size.width(), size.height()); }

// Whether a size is closer to the one wanted than the best so far: the smallest that covers it
// wins, and failing any, the largest.
bool closer(QSize candidate, QSize best, QSize wanted) {
    const bool covers = extent(candidate) >= extent(wanted);
    if (covers != (extent(best) >= extent(wanted))) return covers;
    return covers ? extent(candidate) < extent(best) : extent(candidate) > extent(best);
}

QImage decodeIcoImage(const QByteArray& file, QSize wanted) {
    const QList<IcoImage> images = icoImages(file);
    if (images.isEmpty()) return {};
    const IcoImage* best = &images.first();
    for (const IcoImage& image : images) {
        if (closer(image.size, best->size, wanted)) best = &image;
    }
    if (best->png) return decodeFirstImage(best->bytes, wanted);
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    return reader.jumpToImage(best->index) ? reader.read() : QImage();
}

QIcon readIconFile(const QString& path, QSize wanted) {
    // Read through the bounded reader: a pipe or device planted in the file's place gives nothing.
    const QByteArray bytes = ui::pictureBytes(path);
    QImage image = isIcoFile(bytes) ? decodeIcoImage(bytes, wanted) : decodeFirstImage(bytes, wanted);
    if (image.isNull()) return {};
    if (image.width() > wanted.width() || image.height() > wanted.height())
        image = image.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return QIcon(QPixmap::fromImage(image));
}

}  // namespace

QIcon iconOfImageFile(const QString& path, QSize size) {
    // Each icon is at most one small image; files that gave none are kept too, so a huge one is
    // not looked at again for every entry that shows it.
    static QCache<QString, QIcon> read(1024);
    const QFileInfo file(path);
    const QString key = QStringLiteral("%1\n%2x%3\n%4 %5")
                            .arg(path)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(file.lastModified().toMSecsSinceEpoch())
                            .arg(file.size());
    if (const QIcon* known = read.object(key)) return *known;
    QIcon icon = readIconFile(path, size);
    read.insert(key, new QIcon(icon));
    return icon;
}

}  // namespace orvane::icons
