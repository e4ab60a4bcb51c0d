#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace orvane::ui {

// A button drawn by a picture, with a lighter look under the mouse, a pressed look, a greyed look
// when disabled and a dotted outline while it has the keyboard focus. An optional caption is drawn centred on it. The
// picture is made when the button is first painted, at its size, so a button on a hidden panel costs nothing to create.
class GraphicButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit GraphicButton(QWidget* parent = nullptr);
    void setPicture(const QString& picture);
    // The picture at its own size.
    const QPixmap& picture() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString path_;
    mutable QPixmap picture_;
    QPixmap shown_;  // the picture made for the current size
    QColor captionColor_;
    bool hovered_ = false;
};

// A label without a background of its own: the picture behind it shows through.
class TransparentLabel : public QWidget {
    Q_OBJECT
public:
    explicit TransparentLabel(QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const { return text_; }
    void setAlignment(Qt::Alignment alignment);
    void setTextColor(const QColor& color);
    // Lines set this many pixels apart instead of the font's own spacing, for several lines in a
    // label too low for CJK fonts' generous leading; lines are then never wrapped. 0: the font's.
    void setLineSpacing(int pixels);
    // Where each line's ink lands, in the label's coordinates (with a line spacing set).
    QList<QRect> lineInkRects() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString shownText() const;
    QPoint lineOrigin(int index, const QString& line) const;
    QString text_;
    int lineSpacing_ = 0;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignTop;
    QColor color_;
};

// A graphic button or a transparent label made with its object name at its place.
GraphicButton* addGraphicButton(QWidget* parent, const QString& name, const QString& picture, QRect place);
TransparentLabel* addTransparentLabel(QWidget* parent, const QString& name, const QString& text, QRect place);

}  // namespace orvane::ui
