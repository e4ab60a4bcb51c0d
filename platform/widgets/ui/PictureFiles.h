#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace orvane::ui {

// The most a picture file (a skin, an icon) may hold to be read at all.
constexpr qint64 PictureFileLimit = 16 * 1024 * 1024;

// A picture file's bytes, read through files::readWholeFile: only a regular file of at most
// PictureFileLimit bytes, or a compiled-in resource; empty for anything else (a pipe, a device, a
// folder), so a file someone planted can never hold the interface thread up.
QByteArray pictureBytes(const QString& path);

// Every image the file holds (the sizes of an icon file), read from those bytes; empty when there
// is none.
QList<QImage> readImages(const QString& path);

}  // namespace orvane::ui
