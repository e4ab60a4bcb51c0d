#pragma once

#include <QPixmap>
#include <QWidget>

namespace orvane::ui {

// Reads a picture (an image file or resource). Given a size, vector pictures are rendered at that
// size and bitmaps are scaled to it; Qt::FastTransformation keeps a bitmap's exact colours.
QPixmap loadPicture(const QString& picture, QSize size = {}, Qt::TransformationMode mode = Qt::SmoothTransformation);
// Starts drawing a vector picture at a size on a worker thread, for a window that is yet to be
// built: loadPicture then takes it from there, waiting for it if need be. Other pictures and
// pictures already made are left to loadPicture.
void preparePicture(const QString& picture, QSize size);

// A frameless top-level window drawn by its background picture and shaped by it: pixels of
// pure red (255,0,0) are transparent and cut out of the window. Optionally the window can be
// dragged by any point that no child takes (drag-anywhere). Given a parent, the window belongs to
// it: it is transient for the parent's window and stays above it.
class SkinnedWindow : public QWidget {
    Q_OBJECT
public:
    explicit SkinnedWindow(QWidget* parent = nullptr);

    // Loads the picture (an image file or resource such as ":/pictures/login.svg") and sizes
    // the window to it, or to size when given. It is drawn at the screen's pixel density.
    void setBackgroundPicture(const QString& picture, QSize size = {});
    const QPixmap& backgroundPicture() const { return background_; }
    // Applies the window shape from the picture.
    void applyShape();

    void setDragAnywhere(bool on) { dragAnywhere_ = on; }
    bool dragAnywhere() const { return dragAnywhere_; }
    // Whether the window has a taskbar button.
    void setTaskbarButton(bool on);
    bool taskbarButton() const;
    void setAlwaysOnTop(bool on);
    bool alwaysOnTop() const;

    // The shape made from a picture: every pixel that is not pure red, in the picture's
    // device-independent pixels.
    static QRegion shapeOf(const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setWindowFlagKeepingVisibility(Qt::WindowType flag, bool on);
    void drawBackground();
    QString picture_;
    QSize pictureSize_;
    QPixmap background_;
    bool dragAnywhere_ = false;
    bool dragging_ = false;
    QPoint dragOffset_;
};

// A child area drawn by a picture (the program's picture boxes and panels). The picture is made
// when the box is first painted, at its size, so a hidden panel costs nothing to create.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    void setPicture(const QString& picture);
    // The picture at its own size.
    const QPixmap& picture() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString path_;
    mutable QPixmap picture_;
    QPixmap shown_;  // the picture made for the current size
};

}  // namespace orvane::ui
