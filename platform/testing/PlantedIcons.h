#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QSize>

namespace orvane::testing {

// A PNG of that size filled with one colour: a few kilobytes whatever its size.
QByteArray pngOf(QSize size, QColor colour);

// A PNG of one pixel whose header declares the size: all a decoder reads before it allocates.
QByteArray pngDeclaring(QSize size);

// An icon file whose entries hold these PNG images, in order; an image listed again is stored once
// and only pointed at again, so an icon of many entries stays small on disk.
QByteArray icoOf(const QList<QByteArray>& images);

}  // namespace orvane::testing
