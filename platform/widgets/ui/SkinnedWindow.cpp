#include "ui/SkinnedWindow.h"

#include "ui/PictureFiles.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QHash>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <QThreadPool>
#include <QWindow>
#include <future>
#include <memory>
#include <vector>

namespace orvane::ui {

namespace {

// Opaque pure red; in a premultiplied picture an opaque pixel has the same value.
constexpr QRgb kTransparentKey = qRgba(255, 0, 0, 255);

using Runs = std::vector<int>;  // start and end of each run of shape pixels in a row

// Fills runs from one row, reusing its storage: the shape is made row by row for the whole picture.
void shapeRuns(const QRgb* row, int width, Runs& runs) {
    runs.clear();
    int x = 0;
    while (x < width) {
        while (x < width && row[x] == kTransparentKey) ++x;
        const int start = x;
        while (x < width && row[x] != kTransparentKey) ++x;
        if (x > start) runs.insert(runs.end(), {start, x});
    }
}

void appendBand(QList<QRect>& rects, const Runs& runs, int top, int height) {
    for (size_t i = 0; i + 1 < runs.size(); i += 2) rects.append(QRect(runs[i], top, runs[i + 1] - runs[i], height));
}

// Told by the name, as the image reader itself first does, so that a cached picture is found
// without opening the file.
bool hasVectorName(const QString& picture) {
    return picture.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive) ||
           picture.endsWith(QLatin1String(".svgz"), Qt::CaseInsensitive);
}

// Drawn as the image reader's vector plugin draws it, pixel for pixel, without the reader's search
// through the image-format plugins, which the first picture of a start would otherwise pay for.
QImage drawVector(const QString& picture, QSize size) {
    QSvgRenderer renderer(pictureBytes(picture));
    if (!renderer.isValid()) return {};
    QImage image(size.isValid() ? size : renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// Many widgets share a picture at one size (panels, close and OK buttons, locks): each is decoded
// once. A vector picture is drawn at the size asked for, never scaled, so the mode makes no other
// picture of it.
QString pictureKey(const QString& picture, QSize size, Qt::TransformationMode mode) {
    return QStringLiteral("orvane:%1:%2x%3:%4")
        .arg(picture)
        .arg(size.width())
        .arg(size.height())
        .arg(hasVectorName(picture) ? -1 : int(mode));
}

// Vector pictures being drawn on worker threads, by their keys; only the user-interface thread
// reads and changes the table.
QHash<QString, std::shared_future<QImage>>& preparedPictures() {
    static QHash<QString, std::shared_future<QImage>> prepared;
    return prepared;
}

// The program's end tears the font and paint set-up down before the worker threads are stopped:
// a picture still being drawn is finished first.
void finishPreparedPictures() {
    for (const std::shared_future<QImage>& drawn : std::as_const(preparedPictures())) drawn.wait();
}

QImage takePrepared(const QString& key) {
    const auto found = preparedPictures().constFind(key);
    if (found == preparedPictures().constEnd()) return {};
    QImage image = found->get();
    preparedPictures().erase(found);
    return image;
}

}  // namespace

void preparePicture(const QString& picture, QSize size) {
    if (!hasVectorName(picture)) return;
    const QString key = pictureKey(picture, size, Qt::SmoothTransformation);
    QPixmap made;
    if (preparedPictures().contains(key) || QPixmapCache::find(key, &made)) return;
    static const bool finishedAtEnd = [] {
        if (QCoreApplication* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, &finishPreparedPictures);
        return true;
    }();
    Q_UNUSED(finishedAtEnd);
    auto drawn = std::make_shared<std::promise<QImage>>();
    preparedPictures().insert(key, drawn->get_future().share());
    // The application waits for its global pool when it ends, so no drawing outlives it.
    QThreadPool::globalInstance()->start([drawn, picture, size] { drawn->set_value(drawVector(picture, size)); });
}

QPixmap loadPicture(const QString& picture, QSize size, Qt::TransformationMode mode) {
    const bool namedVector = hasVectorName(picture);
    const QString key = pictureKey(picture, size, mode);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached)) return cached;
    QImage image = namedVector ? takePrepared(key) : QImage();
    if (image.isNull() && namedVector) image = drawVector(picture, size);
    bool vector = !image.isNull();
    if (!vector) {
        QByteArray bytes = pictureBytes(picture);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        // Vector pictures are drawn at the size; bitmap readers would scale without asking for the mode.
        vector = reader.format().startsWith("svg");
        if (vector && size.isValid()) reader.setScaledSize(size);
        image = reader.read();
    }
    if (image.isNull()) return {};
    if (size.isValid() && image.size() != size) image = image.scaled(size, Qt::IgnoreAspectRatio, mode);
    cached = QPixmap::fromImage(std::move(image));
    // A picture whose name belies its content is made afresh each time rather than shared wrongly.
    if (vector == namedVector) QPixmapCache::insert(key, cached);
    return cached;
}

// A window with an owner is a dialog of it: Qt marks only dialog-like windows transient for their
// parent (WM_TRANSIENT_FOR under X), and only so does a window manager keep the window above its
// owner when the owner is raised.
SkinnedWindow::SkinnedWindow(QWidget* parent)
    : QWidget(parent, (parent ? Qt::Dialog : Qt::Window) | Qt::FramelessWindowHint) {}

void SkinnedWindow::setBackgroundPicture(const QString& picture, QSize size) {
    picture_ = picture;
    pictureSize_ = size.isValid() ? size : loadPicture(picture).size();
    drawBackground();
    resize(pictureSize_);
    update();
}

void SkinnedWindow::drawBackground() {
    const qreal ratio = devicePixelRatioF();
    // The shape comes from the exact key colour, which a smoothing scale would blur away.
    background_ = loadPicture(picture_, pictureSize_ * ratio, Qt::FastTransformation);
    background_.setDevicePixelRatio(ratio);
}

void SkinnedWindow::applyShape() { setMask(shapeOf(background_)); }

void SkinnedWindow::setTaskbarButton(bool on) {
    // Changing the window type re-creates the native window; every layout refresh asks again.
    if (taskbarButton() == on) return;
    const bool visible = isVisible();
    const Qt::WindowFlags flags = (windowFlags() & ~Qt::WindowType_Mask) | (on ? Qt::Window : Qt::Tool);
    setWindowFlags(flags);
    if (visible) show();
}

bool SkinnedWindow::taskbarButton() const { return windowType() != Qt::Tool; }

void SkinnedWindow::setAlwaysOnTop(bool on) { setWindowFlagKeepingVisibility(Qt::WindowStaysOnTopHint, on); }

bool SkinnedWindow::alwaysOnTop() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

void SkinnedWindow::setWindowFlagKeepingVisibility(Qt::WindowType flag, bool on) {
    if (windowFlags().testFlag(flag) == on) return;
    const bool visible = isVisible();
    setWindowFlag(flag, on);
    if (visible) show();
}

QRegion SkinnedWindow::shapeOf(const QPixmap& picture) {
    QImage image = picture.toImage();
    // A window's shape has whole device-independent pixels: each takes the pixel at its centre.
    if (picture.devicePixelRatio() != 1)
        image = image.scaled(picture.deviceIndependentSize().toSize(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // An opaque pixel reads the same premultiplied or not, and only opaque red is cut out.
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_ARGB32_Premultiplied &&
        image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    // Rows with identical runs are merged into one band; QRegion::setRects wants exactly such
    // y-x sorted bands, which spares the cost of uniting thousands of one-pixel-high rectangles.
    QList<QRect> rects;
    Runs bandRuns;
    Runs runs;
    int bandTop = 0;
    for (int y = 0; y < image.height(); ++y) {
        shapeRuns(reinterpret_cast<const QRgb*>(image.constScanLine(y)), image.width(), runs);
        if (runs == bandRuns) continue;
        appendBand(rects, bandRuns, bandTop, y - bandTop);
        std::swap(bandRuns, runs);
        bandTop = y;
    }
    appendBand(rects, bandRuns, bandTop, image.height() - bandTop);

    QRegion region;
    if (!rects.isEmpty()) region.setRects(rects.constData(), int(rects.size()));
    return region;
}

void SkinnedWindow::paintEvent(QPaintEvent*) {
    if (!picture_.isEmpty() && background_.devicePixelRatio() != devicePixelRatioF()) drawBackground();
    if (background_.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(rect(), background_);
}

void SkinnedWindow::mousePressEvent(QMouseEvent* event) {
    if (dragAnywhere_ && event->button() == Qt::LeftButton) {
        dragging_ = true;
        dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void SkinnedWindow::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ && event->buttons().testFlag(Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - dragOffset_);
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void SkinnedWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (dragging_ && event->button() == Qt::LeftButton) {
        dragging_ = false;
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::setPicture(const QString& picture) {
    path_ = picture;
    picture_ = {};
    shown_ = {};
    update();
}

const QPixmap& PictureBox::picture() const {
    if (picture_.isNull() && !path_.isEmpty()) picture_ = loadPicture(path_);
    return picture_;
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (path_.isEmpty()) return;
    const qreal ratio = devicePixelRatioF();
    const QSize deviceSize = size() * ratio;
    if (shown_.size() != deviceSize) {
        shown_ = loadPicture(path_, deviceSize);
        shown_.setDevicePixelRatio(ratio);
    }
    if (shown_.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(rect(), shown_);
}

}  // namespace orvane::ui
