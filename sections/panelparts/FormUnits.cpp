/*
 * Helpers that build form widgets: picture boxes, graphic buttons, left-button mouse hooks, and
 * sets of frame lines kept with their places. Each mouse hook installs a watcher object owned by
 * the widget. The watcher calls its handler for left-button events of one type and lets the event
 * go on.
 */
#include "panelparts/FormUnits.h"

#include "mainwindow/MainWindow.h"
#include "ui/GraphicButton.h"
#include "ui/SkinnedWindow.h"

#include <QMouseEvent>

namespace orvane::desk::form {

namespace {

// Parented to the watched widget, so the watcher is deleted along with it.
class LeftButtonWatcher : public QObject {
public:
    LeftButtonWatcher(QWidget* widget, QEvent::Type type, std::function<void()> handler)
        : QObject(widget), type_(type), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The event type is checked before the cast; after the handler runs, the base filter
        // returns false, so the widget still gets the event.
        if (event->type() == type_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) handler_();
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type type_;
    std::function<void()> handler_;
};

}  // namespace

QWidget* pictureBox(QWidget* parent, const QString& name, const QString& picture, QRect place, bool hidden) {
    auto* box = new ui::PictureBox(parent);
    box->setObjectName(name);
    box->setPicture(picture);
    box->setGeometry(place);
    box->setHidden(hidden);
    return box;
}

ui::GraphicButton* button(QWidget* parent, const QString& name, const QString& picture, QRect place,
                          const QString& caption) {
    auto* b = new ui::GraphicButton(parent);
    b->setObjectName(name);
    b->setPicture(picture);
    b->setGeometry(place);
    b->setText(caption);
    return b;
}

void onLeftPress(QWidget* widget, std::function<void()> handler) {
    widget->installEventFilter(new LeftButtonWatcher(widget, QEvent::MouseButtonPress, std::move(handler)));
}

void onDoubleClick(QWidget* widget, std::function<void()> handler) {
    widget->installEventFilter(new LeftButtonWatcher(widget, QEvent::MouseButtonDblClick, std::move(handler)));
}

// Each line is made by the window under parent and stored with its place.
FrameLines::FrameLines(core::MainWindow& window, QWidget* parent, std::span<const FrameLine> lines) {
    for (const FrameLine& line : lines)
        lines_.emplace_back(window.addFrameLine(parent, QString::fromUtf8(line.name)), line.place);
}

// Each stored geometry is reapplied before showing, and each line is raised above the siblings
// made before it.
void FrameLines::show() const {
    for (const auto& [line, place] : lines_) {
        line->setGeometry(place);
        line->show();
        line->raise();
    }
}

}  // namespace orvane::desk::form
