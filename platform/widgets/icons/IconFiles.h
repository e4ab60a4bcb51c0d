#pragma once

#include <QIcon>
#include <QSize>
#include <QString>

namespace orvane::icons {

// The most pixels one image of an icon file may declare to be decoded at all: a file is no larger
// on disk for declaring a huge image, and decoding one would hold the list up and take gigabytes.
constexpr qint64 MaxIconPixels = 1024 * 1024;
// The most images of a file with several (an .ico) that are looked at for the size shown.
constexpr int MaxIconImages = 64;

// The icon an image file (an .ico, a PNG, an SVG, ...) gives at a size in device pixels: the one of
// its images closest to that size, decoded alone and scaled down to fit it. The null icon when the
// file holds no image within the bounds above. What a file gave is kept by its path, the size and
// its modification time, so showing it again reads nothing.
QIcon iconOfImageFile(const QString& path, QSize size);

}  // namespace orvane::icons
