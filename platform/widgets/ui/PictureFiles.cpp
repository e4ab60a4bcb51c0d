/*
 * Reads a picture file's bytes through the whole-file reader, capped at PictureFileLimit, then
 * decodes every image those bytes hold from an in-memory buffer.
 */
#include "ui/PictureFiles.h"

#include "files/WholeFile.h"

#include <QBuffer>
#include <QImageReader>

namespace orvane::ui {

QByteArray pictureBytes(const QString& path) {
    files::WholeFile whole = files::readWholeFile(path, PictureFileLimit);
    // Any state other than Read yields empty bytes.
    return whole.state == files::WholeFile::State::Read ? std::move(whole.bytes) : QByteArray();
}

QList<QImage> readImages(const QString& path) {
    QByteArray bytes = pictureBytes(path);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QList<QImage> images;
    if (!reader.canRead()) return images;
    // An image count of 0 means the format does not tell: one image is read.
    const int count = qMax(1, reader.imageCount());
    for (int i = 0; i < count; ++i) {
        // Stops at the first image the reader cannot reach.
        if (i > 0 && !reader.jumpToNextImage()) break;
        QImage image = reader.read();
        // Images that fail to decode are skipped, so the list may hold fewer than count.
        if (!image.isNull()) images.append(std::move(image));
    }
    return images;
}

}  // namespace orvane::ui
