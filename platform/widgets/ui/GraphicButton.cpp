/*
 * Draws two skin widgets: a button whose face is a picture file, and a label that paints only its
 * text so the window's background shows through. GraphicButton keeps the picture's path and loads
 * it twice over: once at its own size, for the size hint, and again at the widget's size in device
 * pixels, for painting. The painted copy, and the caption colour worked out from its lightness,
 * are kept until the widget's size or the path changes. TransparentLabel either lets the painter
 * word-wrap its text, or places each line itself at a fixed spacing, through lineOrigin, which
 * lineInkRects also uses.
 */
#include "ui/GraphicButton.h"

#include <QPainter>

#include "ui/SkinnedWindow.h"

namespace orvane::ui {

namespace {

enum class Look { Normal, Hovered, Pressed, Disabled };

// SourceAtop lays the colour only over pixels that already have alpha, so a transparent corner of
// the face stays transparent.
void tint(QImage& image, const QColor& color) {
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(image.rect(), color);
}

// Writes through scanLine as 32-bit pixels; withLook converts to ARGB32 first, which makes that
// hold.
void desaturate(QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(row[x]);
            // Half the alpha makes a disabled face fade: an opaque pixel (255) becomes 127.
            row[x] = qRgba(grey, grey, grey, qAlpha(row[x]) / 2);
        }
    }
}

// The normal look hands the picture back unchanged; the others work on a converted copy.
QPixmap withLook(const QPixmap& picture, Look look) {
    if (look == Look::Normal) return picture;
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    switch (look) {
        case Look::Normal:
            break;
        case Look::Hovered:
            tint(image, QColor(255, 255, 255, 60));
            break;
        case Look::Pressed:
            tint(image, QColor(0, 0, 0, 50));
            break;
        case Look::Disabled:
            desaturate(image);
            break;
    }
    QPixmap result = QPixmap::fromImage(std::move(image));
    // Without the source's ratio, a face loaded at 1.5 device pixels per pixel would be drawn half
    // again too large.
    result.setDevicePixelRatio(picture.devicePixelRatio());
    return result;
}

// Dark text on light faces, white text on dark ones.
QColor captionColorFor(const QPixmap& picture) {
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    qint64 lightness = 0;
    qint64 weight = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Each pixel's grey counts by its alpha. Half opaque pixels of grey 200 and half
            // transparent ones average 200, which is over 150, so the caption is dark.
            lightness += qGray(row[x]) * qAlpha(row[x]);
            weight += qAlpha(row[x]);
        }
    }
    // A wholly transparent face counts as light.
    const bool lightFace = weight == 0 || lightness / weight > 150;
    return lightFace ? QColor(0x23, 0x32, 0x40) : QColor(Qt::white);
}

}  // namespace

GraphicButton::GraphicButton(QWidget* parent) : QAbstractButton(parent) { setCursor(Qt::PointingHandCursor); }

void GraphicButton::setPicture(const QString& picture) {
    // Both loaded copies are cleared so that picture() and the next paint load the new path. The
    // size hint follows the picture, hence updateGeometry.
    path_ = picture;
    picture_ = {};
    shown_ = {};
    updateGeometry();
    update();
}

const QPixmap& GraphicButton::picture() const {
    // A path that loads nothing leaves picture_ null, so it is tried again on every call.
    if (picture_.isNull() && !path_.isEmpty()) picture_ = loadPicture(path_);
    return picture_;
}

QSize GraphicButton::sizeHint() const {
    if (!picture().isNull()) return picture().size();
    const QSize textSize = fontMetrics().size(Qt::TextShowMnemonic, text());
    return textSize + QSize(16, 8);
}

void GraphicButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool pressed = isDown();
    // Pressing moves the face, the focus line and the caption one pixel down and right together.
    const QPoint shift = pressed ? QPoint(1, 1) : QPoint();

    if (!path_.isEmpty()) {
        const qreal ratio = devicePixelRatioF();
        const QSize deviceSize = size() * ratio;
        // Loads again only when the device size changes: an 80×24 widget at ratio 1.5 wants
        // 120×36. Clearing captionColor_ makes it be measured again on the new pixels.
        if (shown_.size() != deviceSize) {
            shown_ = loadPicture(path_, deviceSize);
            shown_.setDevicePixelRatio(ratio);
            captionColor_ = QColor();
        }
        // Disabled wins over pressed, and pressed over hovered.
        const Look look = !isEnabled() ? Look::Disabled
                          : pressed    ? Look::Pressed
                          : hovered_   ? Look::Hovered
                                       : Look::Normal;
        if (!shown_.isNull()) painter.drawPixmap(rect().translated(shift), withLook(shown_, look));
    }

    // With no path, or a picture that failed to load, the caption and focus line take the
    // palette's colours.
    const bool onFace = !shown_.isNull();
    if (onFace && !captionColor_.isValid()) captionColor_ = captionColorFor(shown_);
    // The keyboard's place: a dotted line just inside the edge, in the colour a caption would have.
    if (hasFocus()) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(onFace ? captionColor_ : palette().color(QPalette::ButtonText), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect().adjusted(3, 3, -4, -4).translated(shift)), 3, 3);
        painter.restore();
    }

    if (text().isEmpty()) return;
    QColor color = onFace ? captionColor_ : palette().color(QPalette::ButtonText);
    // A disabled face is drawn pale; the style's pale disabled text would vanish on it.
    if (!isEnabled())
        color = onFace ? QColor(0x5f, 0x66, 0x6d) : palette().color(QPalette::Disabled, QPalette::ButtonText);
    painter.setPen(color);
    painter.drawText(rect().translated(shift), Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

void GraphicButton::enterEvent(QEnterEvent* event) {
    // Only paintEvent reads hovered_; update() shows the new look at once.
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void GraphicButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

TransparentLabel::TransparentLabel(QWidget* parent) : QWidget(parent), color_(0x2e, 0x3a, 0x46) {}

void TransparentLabel::setText(const QString& text) {
    text_ = text;
    updateGeometry();
    update();
}

void TransparentLabel::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void TransparentLabel::setTextColor(const QColor& color) {
    color_ = color;
    update();
}

void TransparentLabel::setLineSpacing(int pixels) {
    lineSpacing_ = pixels;
    update();
}

QSize TransparentLabel::sizeHint() const { return fontMetrics().size(0, shownText()); }

// The baseline of a line: the ink of all lines together, from the highest to the lowest point any
// of them reaches, sits centred in each line's cell of lineSpacing_ pixels.
QPoint TransparentLabel::lineOrigin(int index, const QString& line) const {
    const QFontMetrics metrics = fontMetrics();
    const int spacing = lineSpacing_ > 0 ? lineSpacing_ : metrics.lineSpacing();
    QRect ink;
    for (const QString& each : shownText().split(QLatin1Char('\n'))) ink |= metrics.tightBoundingRect(each);
    const int baseline = index * spacing + (spacing - ink.height()) / 2 - ink.top();
    int x = 0;
    if (alignment_ & Qt::AlignHCenter) x = (width() - metrics.horizontalAdvance(line)) / 2;
    // When both flags are set, right alignment wins, since it is tested last.
    if (alignment_ & Qt::AlignRight) x = width() - metrics.horizontalAdvance(line);
    return {x, baseline};
}

QList<QRect> TransparentLabel::lineInkRects() const {
    QList<QRect> rects;
    const QStringList lines = shownText().split(QLatin1Char('\n'));
    const QFontMetrics metrics = fontMetrics();
    for (int i = 0; i < lines.size(); ++i) {
        // Blank lines have no ink and give no rectangle, so a rectangle's place in the list need
        // not match its line.
        if (lines[i].trimmed().isEmpty()) continue;
        rects << metrics.tightBoundingRect(lines[i]).translated(lineOrigin(i, lines[i]));
    }
    return rects;
}

QString TransparentLabel::shownText() const {
    QString shown = text_;
    // Without this, "\r\n" would leave a stray '\r' at the end of each split line.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return shown;
}

void TransparentLabel::paintEvent(QPaintEvent*) {
    if (text_.isEmpty()) return;
    QPainter painter(this);
    painter.setPen(color_);
    // Only with no spacing set is text wrapped; spaced lines are drawn one per '\n' and never
    // wrapped.
    if (lineSpacing_ <= 0) {
        painter.drawText(rect(), int(alignment_) | Qt::TextWordWrap, shownText());
        return;
    }
    const QStringList lines = shownText().split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) painter.drawText(lineOrigin(i, lines[i]), lines[i]);
}

GraphicButton* addGraphicButton(QWidget* parent, const QString& name, const QString& picture, QRect place) {
    auto* button = new GraphicButton(parent);
    button->setObjectName(name);
    button->setPicture(picture);
    button->setGeometry(place);
    return button;
}

TransparentLabel* addTransparentLabel(QWidget* parent, const QString& name, const QString& text, QRect place) {
    auto* label = new TransparentLabel(parent);
    label->setObjectName(name);
    label->setText(text);
    label->setGeometry(place);
    return label;
}

}  // namespace orvane::ui
